#pragma once
// The command-line modes around the configuration's text form: --export,
// --import and --schema (--get and --set: cli/settings_commands.h), and --check.
// Standard library only: no window toolkit.

#include "cli/command_line.h"
#include "text/language_table.h"

#include <cstddef>
#include <iosfwd>
#include <string>

namespace cli {

// Runs --export, --import or --schema. Returns the exit status
// (ExitStatus); every message is one line on `err` that names the file it is
// about.
int runTextCommand(const Options& options, std::ostream& out, std::ostream& err);

// --check with one or more files: one line on `err` for each that does not
// load, nothing for the others. Returns the highest exit status of them:
// exitDone when all load, exitRefused when one is no configuration,
// exitFileError when one cannot be read.
int runCheck(const Options& options, std::ostream& err);

// A text the command line reads (a JSON text, a file shown byte by byte) is
// refused beyond this length; an export has about 10 KB.
constexpr std::size_t maxTextBytes = 1 << 20;

// Reads a whole file, or standard input for "-", into `text`. On failure
// `reason` says why and `status` whether the system could not read it
// (exitFileError) or it is longer than maxTextBytes (exitRefused); the
// program's own reason in `language`, the system's in its words.
bool readText(const std::string& path, std::string& text, std::string& reason, int& status,
              int language = text::English);

} // namespace cli
