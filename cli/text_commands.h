#pragma once
// The command-line modes around the configuration's text form: --export,
// --import, --schema, --get and --set, and the JSON output of --diff.
// Standard library only: no window toolkit.

#include "cli/command_line.h"

#include <iosfwd>

namespace cli {

// Runs --export, --import, --schema, --get or --set. Returns the exit status
// (ExitStatus); every message is one line on `err` that names the file it is
// about.
int runTextCommand(const Options& options, std::ostream& out, std::ostream& err);

// --check with one or more files: one line on `err` for each that does not
// load, nothing for the others. Returns the highest exit status of them:
// exitDone when all load, exitRefused when one is no configuration,
// exitFileError when one cannot be read.
int runCheck(const Options& options, std::ostream& err);

} // namespace cli
