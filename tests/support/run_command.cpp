/*
 * Runs a program, waits for it and returns its exit code with the bytes of both output streams. On
 * Windows the streams go through files in the temporary folder. Elsewhere the child is forked with
 * two pipes, which the parent drains with poll until both end or the deadline passes; only then
 * does it collect the child's status. runShell is a thin layer that builds a /bin/sh command for
 * runCommand.
 */
#include "support/run_command.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace testsupport {

#if defined(_WIN32)
namespace {

// Wraps an argument in quotes and escapes those inside it: a"b becomes "a\"b".
std::string quotedForCmd(const std::string& arg)
{
    std::string q = "\"";
    for (char c : arg)
        q += c == '"' ? std::string("\\\"") : std::string(1, c);
    return q + "\"";
}

std::string readWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

// Through the command interpreter, standard output and error into files;
// the environment and the time limit are not applied here.
CommandRun runCommand(const std::vector<std::string>& argv, const CommandSetup& setup)
{
    CommandRun run;
    if (argv.empty())
        return run;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path out = folder / "travin-run.out";
    const std::filesystem::path err = folder / "travin-run.err";
    // The /d switch lets cd change the drive too, and && keeps the program from running when the
    // folder cannot be entered.
    std::string command = setup.folder.empty() ? std::string() : "cd /d " + quotedForCmd(setup.folder) + " && ";
    for (const std::string& arg : argv)
        command += quotedForCmd(arg) + " ";
    command += ">" + quotedForCmd(out.string()) + " 2>" + quotedForCmd(err.string());
    command += " <" + quotedForCmd(setup.input.empty() ? "NUL" : setup.input);
    // The command interpreter strips one outer pair of quotes, so an extra pair goes around the
    // whole line to keep the inner ones intact.
    run.exitCode = std::system(("\"" + command + "\"").c_str());
    run.out = readWhole(out);
    run.err = readWhole(err);
    return run;
}
#else
CommandRun runCommand(const std::vector<std::string>& argv, const CommandSetup& setup)
{
    CommandRun run;
    if (argv.empty())
        return run;
    int out[2];
    int err[2];
    // Close-on-exec keeps the pipe's original descriptors out of the started program; the copies
    // that dup2 makes lack the flag and stay open as its output streams.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return run;
    }
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // The exec call finds the end of the argument list by this null pointer.
    arguments.push_back(nullptr);
    // The child's environment, made here: after fork only calls that are safe
    // in a copy of a process with threads are made.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    for (const std::string& setting : setup.environment) {
        // A setting without '=' gives npos here, so the whole text is the name.
        const std::string name = setting.substr(0, setting.find('='));
        // The '=' is part of the comparison, so "LANG=C" drops "LANG=de" but leaves "LANGUAGE=en".
        // Removing the old entry first avoids having the name twice.
        environment.erase(std::remove_if(environment.begin(), environment.end(),
                                         [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; }),
                          environment.end());
        if (setting.find('=') != std::string::npos)
            environment.push_back(setting);
    }
    // These pointers refer into the strings of environment, which must not change from here on.
    // They are what the program receives; execvpe itself searches for argv[0] along the PATH of
    // the test process.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string input = setup.input.empty() ? "/dev/null" : setup.input;

    const pid_t child = ::fork();
    if (child == 0) {
        // Opened before the change of folder, so a relative input path counts from the test's own
        // folder. Failed preparations end the child with 126 and a failed exec with 127, which the
        // caller sees as ordinary exit codes.
        const int stdinFd = ::open(input.c_str(), O_RDONLY);
        if (stdinFd < 0 || ::dup2(stdinFd, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0)
            ::_exit(126);
        if (!setup.folder.empty() && ::chdir(setup.folder.c_str()) != 0)
            ::_exit(126);
        ::signal(SIGPIPE, SIG_DFL);
        ::execvpe(arguments[0], arguments.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // No child was started, so only the read ends are left to close. The parent's write ends are
    // already closed: while it held them, the streams would never reach their end.
    if (child < 0) {
        ::close(out[0]);
        ::close(err[0]);
        return run;
    }

    // Both streams are read as they come, so that a full pipe never stops the child.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setup.timeoutSeconds);
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    int open = 2;
    bool timedOut = false;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Less than a millisecond left is cut to 0 and counts as time up. The check also keeps a
        // negative value from poll, which would take it as waiting without limit.
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        const int ready = ::poll(streams, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        // Nothing to read yet; the top of the loop decides whether the time is up.
        if (ready <= 0)
            continue;
        for (int s = 0; s < 2; ++s) {
            // Other events than POLLIN count too: a closed pipe may report only a hang-up, and the
            // read that returns 0 is what ends the stream.
            if (streams[s].fd < 0 || streams[s].revents == 0)
                continue;
            char buffer[65536];
            const ssize_t n = ::read(streams[s].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[s]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(streams[s].fd);
                // poll skips entries with a negative descriptor, and the clean-up below sees that
                // this one is already closed.
                streams[s].fd = -1;
                --open;
            }
        }
    }
    if (timedOut)
        ::kill(child, SIGKILL);
    // After a timeout one or both streams can still be open.
    for (pollfd& stream : streams)
        if (stream.fd >= 0)
            ::close(stream.fd);
    int status = 0;
    // A signal can interrupt the wait. Without the retry status would stay 0, which reads as a
    // normal exit with code 0.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

#endif

// The shell takes the word after the script as $0, so zero has to come before args; otherwise the
// first argument would be missing from $1.
CommandRun runShell(const std::string& script, const std::string& zero, const std::vector<std::string>& args,
                    const CommandSetup& setup)
{
    std::vector<std::string> argv = {"/bin/sh", "-c", script, zero};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv, setup);
}

} // namespace testsupport
