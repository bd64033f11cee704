// Measures what whole calls of programs cost, side by side: every round runs
// each command once, in turn, as its own process (standard streams on
// /dev/null), and times it from the start of the process to its end.
//
//   call_cost [--at-most RATIO] [--files LIST] ROUNDS COMMAND [-- COMMAND ...]
//
// Prints for each command the median wall time of a call and the median of the
// rounds' ratios to the first command. Exits 1 when a call fails, or when a
// command's ratio exceeds RATIO.
//
// With --files, LIST names a file of paths, one a line: in a command, the
// argument "{}" makes it a call for each path (timed together, one after
// another), and "{}..." stands for all the paths in one call.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Command = std::vector<char*>;

// One call's wall time in microseconds, or a negative value when it failed.
double timedCall(const Command& command, int devNull)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, devNull, 1);
    posix_spawn_file_actions_adddup2(&actions, devNull, 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, command[0], &actions, nullptr, command.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// A command's wall time: one call, or with "{}" a call for each of `paths`,
// and "{}..." replaced by all of them. Negative when a call failed.
double timedCommand(const Command& command, const std::vector<std::string>& paths, int devNull)
{
    Command all;
    bool each = false;
    for (char* word : command) {
        if (word && std::strcmp(word, "{}...") == 0) {
            for (const std::string& path : paths)
                all.push_back(const_cast<char*>(path.c_str()));
        } else {
            each = each || (word && std::strcmp(word, "{}") == 0);
            all.push_back(word);
        }
    }
    if (!each)
        return timedCall(all, devNull);
    double total = 0;
    for (const std::string& path : paths) {
        Command one = all;
        std::replace_if(one.begin(), one.end(), [](char* word) { return word && std::strcmp(word, "{}") == 0; },
                        const_cast<char*>(path.c_str()));
        const double t = timedCall(one, devNull);
        if (t < 0)
            return t;
        total += t;
    }
    return total;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    double atMost = 0;
    int first = 1;
    if (argc > first + 1 && std::strcmp(argv[first], "--at-most") == 0) {
        atMost = std::atof(argv[first + 1]);
        first += 2;
    }
    std::vector<std::string> paths;
    if (argc > first + 1 && std::strcmp(argv[first], "--files") == 0) {
        std::ifstream list(argv[first + 1]);
        for (std::string line; std::getline(list, line);)
            if (!line.empty())
                paths.push_back(line);
        first += 2;
    }
    const int rounds = argc > first + 1 ? std::atoi(argv[first]) : 0;
    std::vector<Command> commands(1);
    for (int i = first + 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            commands.emplace_back();
        else
            commands.back().push_back(argv[i]);
    }
    if (rounds < 1 || std::any_of(commands.begin(), commands.end(), [](const Command& c) { return c.empty(); })) {
        std::fprintf(stderr, "usage: call_cost [--at-most RATIO] [--files LIST] ROUNDS COMMAND [-- COMMAND ...]\n");
        return 2;
    }
    for (Command& command : commands)
        command.push_back(nullptr);
    const int devNull = open("/dev/null", O_WRONLY);

    std::vector<std::vector<double>> times(commands.size());
    for (int round = 0; round <= rounds; ++round) { // round 0 warms the file cache
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const double t = timedCommand(commands[c], paths, devNull);
            if (t < 0) {
                std::fprintf(stderr, "call_cost: %s failed\n", commands[c][0]);
                return 1;
            }
            if (round > 0)
                times[c].push_back(t);
        }
    }
    int status = 0;
    for (std::size_t c = 0; c < commands.size(); ++c) {
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round)
            ratios.push_back(times[c][round] / times[0][round]);
        const double ratio = median(ratios);
        const bool over = c > 0 && atMost > 0 && ratio > atMost; // the first is the yardstick
        if (over)
            status = 1;
        std::printf("  %9.3f ms %6.2fx", median(times[c]) / 1000, ratio);
        for (std::size_t i = 0; i + 1 < commands[c].size() && i < 3; ++i) {
            const char* word = commands[c][i];
            const char* slash = std::strrchr(word, '/');
            std::printf(" %s", slash ? slash + 1 : word);
        }
        std::printf("%s%s\n", commands[c].size() > 4 ? " ..." : "",
                    over ? "  (over the goal)" : "");
    }
    return status;
}
