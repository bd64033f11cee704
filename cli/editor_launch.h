#pragma once
// The command a user types, travin-config, runs the modes that need no window
// itself, without the window toolkit. The editor window, --report and --pdf
// belong to the editor program installed beside it (as git hands its
// sub-commands to helper programs): it is given the very same arguments, and
// on POSIX systems it replaces this process, so that exit status, standard
// streams and signals pass straight through.

#include "cli/command_line.h"

#include <string>
#include <vector>

namespace cli {

// Whether a mode is the editor program's (the window, --report, --pdf).
bool needsEditor(Mode mode);

// The command-line arguments, the program name first: the bytes the system
// gave on POSIX systems, UTF-8 on Windows (as the document code takes paths).
std::vector<std::string> commandLineArguments(int argc, char* argv[]);

// The places the editor program is looked for, relative to the folder of the
// running program, in order: where an installation puts it, then the same
// folder (the build tree).
std::vector<std::string> editorPlaces();

// The editor program for the program at `programPath`: the first of
// editorPlaces() that is an executable file; empty when none is.
std::string findEditor(const std::string& programPath);

// The running program's own path, links resolved (/proc/self/exe, else
// argv[0] as found along PATH).
std::string runningProgram(const char* argv0);

// Runs the editor with `argv` unchanged. On POSIX systems the editor replaces
// this process and the call returns only when that fails, after one line on
// standard error, with exitFileError (the editor program is missing or cannot
// be started; the line in `language`, messageLanguage()). On Windows it waits for the editor and
// returns its exit status.
int runEditor(int argc, char* argv[], int language);

} // namespace cli
