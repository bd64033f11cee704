#pragma once
// travin-config --lint [--strict] [--lang L] [--format=json] FILE...: the
// checks of core/lint.h for many configuration files in one call.
// Standard library only: no window toolkit.

#include "cli/command_line.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Checks each file: one line a finding on `out`, "FILE: KEY: SEVERITY: MESSAGE"
// (with --format=json one array of {"file", "key", "severity", "message"}).
// A file that does not load is an error finding with an empty key. Returns 0
// when no file has an error (with --strict: no finding at all), 1 when one
// has, 2 for wrong usage, 3 when a file cannot be read (its message on `err`).
int runLint(const Options& options, std::ostream& out, std::ostream& err);

} // namespace cli
