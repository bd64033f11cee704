#pragma once
// The command-line modes around the line form of a configuration: --keys and
// --textconv (--export --format=lines is run with --export, text_commands.h).
// Standard library only: no window toolkit.

#include "cli/command_line.h"

#include <iosfwd>

namespace cli {

// Runs --keys or --textconv. Returns the exit status (ExitStatus): --textconv
// exits 0 also for a file that does not load, which it shows byte by byte,
// so that git can show every version of a file in its history.
int runLineCommand(const Options& options, std::ostream& out, std::ostream& err);

} // namespace cli
