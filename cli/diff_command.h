#pragma once
// travin-config --diff A B: the differences between two configuration files.

#include "cli/command_line.h"

#include <iosfwd>

namespace cli {

// --diff's exit statuses are diff's: same, different, trouble of any kind
// (a file that does not load, output that cannot be written, wrong usage).
enum DiffStatus : int { diffSame = 0, diffDifferent = 1, diffTrouble = 2 };

// Loads `options.path` (A) and `options.otherPath` (B) as the editor would
// and prints every difference from A to B to `out`, in the language of
// --lang, else A's. Returns diffSame (nothing printed), diffDifferent or
// diffTrouble (a file does not load; its message goes to `err`).
int runDiff(const Options& options, std::ostream& out, std::ostream& err);

} // namespace cli
