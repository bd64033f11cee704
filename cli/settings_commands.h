#pragma once
// --get and --set over several keys and configuration files in one call, and
// --set-from, which reads the assignments of --set from a file of lines
// (core::textform::readAssignmentLines). Standard library only: no window toolkit.

#include "cli/command_line.h"

#include <iosfwd>

namespace cli {

// --get KEY [--get KEY]... FILE...: each value on a line, in the order asked
// (a string without quotes), led by "FILE: " when there are several files;
// with --format=json one object {KEY: value}, or {FILE: {KEY: value}} for
// several files. A key the text form does not have is refused (exit 1) for
// every file before any is read; a file that does not load is said on `err`
// and left out, the others are still printed. Returns the highest status.
int runGet(const Options& options, std::ostream& out, std::ostream& err);

// --set KEY=VALUE... and --set-from LINES... on FILE...: the assignments are
// read and checked once (those of --set-from first, in the order given, then
// those of --set, so that a later one of a key wins), then each file is
// locked, read, changed all or nothing and written back (-o: to OUT, with
// one FILE only), several files at once. Each failure is one line on `err`
// that names its file (and the assignments file and line a refusal is
// about); the other files are still changed. Returns the highest status.
int runSet(const Options& options, std::ostream& out, std::ostream& err);

} // namespace cli
