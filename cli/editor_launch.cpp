/*
 * Hands the whole command line to a separate editor program when the mode calls for it.
 * needsEditor reads that from the mode's row; runEditor then asks runningProgram for this
 * program's path, lets findEditor try each of editorPlaces() from that path's folder, and starts
 * the first hit. POSIX replaces the process, while Windows starts a child, waits and passes its
 * exit status on. Paths travel as byte strings, UTF-8 on Windows, and become wide strings just at
 * the system calls.
 */
#include "cli/editor_launch.h"

#include "text/message_text.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <system_error>

#if defined(_WIN32)
#include <filesystem>
#include <windows.h>
#include <shellapi.h>
#else
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif
#endif

// The editor's file name and its place relative to this program's installed
// folder, from the build (the defaults are those of a build without them).
#ifndef TRAVIN_EDITOR_NAME
#define TRAVIN_EDITOR_NAME "travin-config-editor"
#endif
#ifndef TRAVIN_EDITOR_FROM_BINDIR
#define TRAVIN_EDITOR_FROM_BINDIR "../libexec/travin-config/" TRAVIN_EDITOR_NAME
#endif

namespace cli {
namespace {

#if defined(_WIN32)
std::string utf8(const wchar_t* text)
{
    // With -1 as the input length the count includes the terminating zero: "é" gives 3, two bytes
    // and the zero. An empty text gives 1 and a failed conversion 0, so both end as an empty
    // string.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    bytes.pop_back(); // the terminating zero
    return bytes;
}

bool isExecutableFile(const std::string& path)
{
    // The error-code overload makes a missing or unreachable path answer false instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}
#else
bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    // The regular-file test is needed beside X_OK, because a directory with search permission
    // passes access() too.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string resolved(const std::string& path)
{
    char buffer[PATH_MAX];
    // A path that realpath cannot resolve comes back unchanged, so the caller still has a folder
    // to search from.
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}
#endif

std::string folderOf(const std::string& path)
{
#if defined(_WIN32)
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
    // "tool" gives ".", "/tool" gives "/" and "/usr/bin/tool" gives "/usr/bin". Without the slash
    // == 0 case, a program in the root would yield an empty folder.
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool needsEditor(Mode mode)
{
    // A mode without a row counts as not needing the editor, so main() runs it without a window.
    const ModeRow* row = modeRow(mode);
    return row && row->has(byEditor);
}

std::vector<std::string> commandLineArguments(int argc, char* argv[])
{
#if defined(_WIN32)
    (void)argc;
    (void)argv;
    std::vector<std::string> arguments;
    int count = 0;
    // The wide command line is read because argv on Windows is in the ANSI code page, which cannot
    // hold every file name. The array is one block, released once each argument has been copied;
    // if splitting fails, the list stays empty.
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.push_back(utf8(wide[i]));
        ::LocalFree(wide);
    }
    return arguments;
#else
    return std::vector<std::string>(argv, argv + argc);
#endif
}

std::vector<std::string> editorPlaces()
{
#if defined(_WIN32)
    return {TRAVIN_EDITOR_FROM_BINDIR ".exe", TRAVIN_EDITOR_NAME ".exe"};
#else
    return {TRAVIN_EDITOR_FROM_BINDIR, TRAVIN_EDITOR_NAME};
#endif
}

std::string findEditor(const std::string& programPath)
{
    const std::string folder = folderOf(programPath);
    for (const std::string& place : editorPlaces()) {
        // From "/usr/bin/tool" the default first place becomes
        // "/usr/bin/../libexec/travin-config/travin-config-editor". The ".." counts from the real
        // program's folder, which is why runningProgram resolves links first.
        const std::string candidate = folder + "/" + place;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

std::string runningProgram(const char* argv0)
{
#if defined(_WIN32)
    (void)argv0;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A result equal to the buffer size means the path was cut off, so the buffer doubles
        // (260, 520, 1040, ...) until the length is smaller than it.
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return utf8(path.c_str());
        }
        path.resize(path.size() * 2);
    }
#else
#if defined(__linux__)
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0)
        return std::string(buffer, static_cast<std::size_t>(length));
#elif defined(__APPLE__)
    char buffer[PATH_MAX];
    std::uint32_t size = sizeof buffer;
    if (::_NSGetExecutablePath(buffer, &size) == 0)
        return resolved(buffer);
#endif
    // Without /proc: argv[0] as the shell found it.
    if (!argv0 || !*argv0)
        return {};
    const std::string name = argv0;
    // A name with a slash was not searched along PATH; it is relative to the current directory, so
    // this must run before anything changes that directory.
    if (name.find('/') != std::string::npos)
        return resolved(name);
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    // The <= lets an empty last entry count. For "/bin:" the first pass tries "/bin" and sets
    // start to 5, the string's size; the second finds an empty entry, which stands for the current
    // directory. An empty or unset PATH also gives one pass over ".".
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        if (isExecutableFile(folder + "/" + name))
            return resolved(folder + "/" + name);
        start = end + 1;
    }
    return {};
#endif
}

int runEditor(int argc, char* argv[], int language)
{
    const std::string self = runningProgram(argc > 0 ? argv[0] : nullptr);
    const std::string editor = self.empty() ? std::string() : findEditor(self);
    if (editor.empty()) {
        // The message names the folders that were tried, falling back on programName when the
        // program's own path is unknown.
        std::vector<std::string> looked;
        for (const std::string& place : editorPlaces())
            looked.push_back(folderOf(self.empty() ? std::string(programName) : self) + '/' + place);
        std::cerr << programName << ": "
                  << text::commandMessage(text::CommandText::EditorMissing, language,
                                          {text::commandList(looked, text::CommandText::ListAnd, language)})
                  << '\n';
        return exitFileError;
    }
#if defined(_WIN32)
    // The same command line, as the system gave it, and the same standard handles.
    std::wstring commandLine = ::GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The three handles count just with this flag, and they reach the child because CreateProcessW
    // is called with inheritance on (TRUE).
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const std::wstring program = std::filesystem::u8path(editor).wstring();
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        std::cerr << programName << ": "
                  << text::commandMessage(text::CommandText::CannotStart, language,
                                          {text::messageFileName(editor), std::system_category().message(static_cast<int>(::GetLastError()))})
                  << '\n';
        return exitFileError;
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    // Stays 1, a failure, if the exit code cannot be read.
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(status);
#else
    std::vector<char*> arguments(argv, argv + argc);
    std::string name(programName);
    if (arguments.empty())
        arguments.push_back(name.data()); // Qt needs a program name
    arguments.push_back(nullptr);
    ::execv(editor.c_str(), arguments.data());
    // Reached when execv failed, since a successful call does not return. errno is saved at once
    // because building and writing the message may change it.
    const int error = errno;
    std::cerr << programName << ": "
              << text::commandMessage(text::CommandText::CannotStart, language,
                                      {text::messageFileName(editor), std::generic_category().message(error)})
              << '\n';
    return exitFileError;
#endif
}

} // namespace cli
