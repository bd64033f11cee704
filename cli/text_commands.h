#pragma once
// The command-line modes around the configuration's text form: --export,
// --import and --schema (--get and --set: cli/settings_commands.h), and --check.
// Standard library only: no window toolkit.

#include "cli/command_line.h"

#include <iosfwd>
#include <string>

namespace cli {

// Reads a whole text file, or standard input for "-", of at most 1 MiB. On
// failure `reason` says why, and `status` whether the system could not read
// it (exitFileError) or the text is refused as too long (exitRefused).
bool readText(const std::string& path, std::string& text, std::string& reason, int& status);

// Runs --export, --import or --schema. Returns the exit status
// (ExitStatus); every message is one line on `err` that names the file it is
// about.
int runTextCommand(const Options& options, std::ostream& out, std::ostream& err);

// --check with one or more files: one line on `err` for each that does not
// load, nothing for the others. Returns the highest exit status of them:
// exitDone when all load, exitRefused when one is no configuration,
// exitFileError when one cannot be read.
int runCheck(const Options& options, std::ostream& err);

} // namespace cli
