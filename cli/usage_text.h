#pragma once
// What the command line shows of its mode table (command_line.h): the usage
// line, --help, the synopsis of the manual page and the words of the bash
// completion, and a usage error. Standard library only.

#include "cli/command_line.h"

#include <string>
#include <vector>

namespace cli {

// The usage line in English, and --help.
std::string usageLine();
std::string helpText();
// Every option word the program takes, as the bash completion offers them:
// the modes' options and the options that go with them.
std::vector<std::string> optionWords();
// The values of --lang ("en", ...).
std::vector<std::string> languageWords();
// The --format=VALUE words of every mode that takes --format, as the completion offers them.
std::vector<std::string> formatWords();

// The synopsis of every mode, one line each ("travin-config --get KEY FILE").
std::vector<std::string> synopsisLines();

// The usage error of `options` in `language`.
std::string usageErrorMessage(const Options& options, int language);

// The usage line, after its first word in `language`.
std::string usageLine(int language);

} // namespace cli
