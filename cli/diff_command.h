#pragma once
// travin-config --diff A B: the differences between two configuration files.

#include "cli/command_line.h"

#include <iosfwd>

namespace cli {

// Loads `options.path` (A) and `options.otherPath` (B) as the editor would
// and prints every difference from A to B to `out`, in the language of
// --lang, else A's. Returns 0 when they are the same (nothing printed), 1 when
// they differ, 2 when a file does not load (its message goes to `err`).
int runDiff(const Options& options, std::ostream& out, std::ostream& err);

} // namespace cli
