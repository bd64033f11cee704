#pragma once
// The command-line modes around the configuration's text form: --export,
// --import, --schema, --get and --set, and the JSON output of --diff.
// Standard library only: no window toolkit.

#include "cli/command_line.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

enum class TextOption {
    NotMine, // not an option of these modes
    Taken,   // understood; `i` is at its last argument
    Error,   // wrong usage; `error` says why
};

// Parses the option at args[i] when it belongs to these modes (--export FILE,
// --import TEXT OUT, --schema, --get KEY FILE, --set KEY=VALUE, -o OUT,
// --format=json|text). `havePath` tells and records whether a file was given.
TextOption parseTextOption(const std::vector<std::string>& args, std::size_t& i, Options& options, bool& havePath,
                           std::string& error);

// --format=json or --format=text; false for anything else.
bool takeFormat(const std::string& arg, Options& options);

// Runs --export, --import, --schema, --get or --set. Returns the exit code:
// 0 success, 1 failure (one line on `err` says why, nothing was written), 2 usage.
int runTextCommand(const Options& options, std::ostream& out, std::ostream& err);

// --check with one or more files: one line on `err` for each that does not
// load, nothing for the others. Returns 0 when all load, else 1.
int runCheck(const Options& options, std::ostream& err);

} // namespace cli
