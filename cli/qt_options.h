#pragma once
// Which of the program's arguments are meant for Qt. Qt reads its own options
// (-style, -platform, -reverse, ...) anywhere on the command line, so a file
// named "-reverse" would mirror the window. Qt is given only the program name
// and the Qt options that come before the program's own arguments; everything
// from the first other argument on is the program's.

#include <string>
#include <vector>

namespace cli {

struct SplitArguments {
    std::vector<std::string> qt;      // the program name, then the leading Qt options with their values
    std::vector<std::string> program; // the rest, for cli::parse
};

// `argv` with the program name first.
SplitArguments splitQtOptions(const std::vector<std::string>& argv);

// Whether the Qt options choose a platform plugin (-platform NAME).
bool choosesPlatform(const std::vector<std::string>& qtOptions);

} // namespace cli
