// A tool of the build: fills the parts of the manual page and of the bash
// completion that come from the command line's mode table (command_line.h),
// so that neither keeps a copy of it.
//
//   travin_cli_docs manual TEMPLATE OUT      {{synopsis}}, {{exit-statuses}}
//   travin_cli_docs completion TEMPLATE OUT  {{option-words}}, {{options-without-arguments}},
//                                            {{format-words}}, {{mode-formats}}, {{languages}},
//                                            {{strict-modes}}, {{other-modes}}

#include "cli/command_line.h"
#include "cli/usage_text.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Roman for brackets, bars, dots and '='; bold for what is typed as it
// stands (options, language codes); italic for what stands for a value.
std::string roff(const std::string& text)
{
    std::string out;
    char font = 'R';
    for (char c : text) {
        const char wanted = (c >= 'A' && c <= 'Z') ? 'I' : ((c >= 'a' && c <= 'z') || c == '-') ? 'B' : 'R';
        if (wanted != font && !(c == '-' && font == 'I')) {
            out += std::string("\\f") + wanted;
            font = wanted;
        }
        out += c == '-' ? std::string("\\-") : c == '\\' ? std::string("\\e") : std::string(1, c);
    }
    return font == 'R' ? out : out + "\\fR";
}

std::string manualSynopsis()
{
    std::string text;
    bool first = true;
    for (const std::string& line : cli::synopsisLines()) {
        if (!first)
            text += ".br\n";
        first = false;
        text += roff(line) + "\n";
    }
    return text;
}

std::string manualExitStatuses()
{
    std::string text;
    for (const cli::ExitStatusRow& row : cli::exitStatusTable()) {
        std::string meaning(row.meaning);
        meaning[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(meaning[0])));
        std::string escaped;
        for (char c : meaning)
            escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        text += ".TP\n.B " + std::to_string(row.status) + "\n" + escaped + ".\n";
    }
    return text;
}

std::string joined(const std::vector<std::string>& list)
{
    std::string words;
    for (const std::string& word : list)
        words += (words.empty() ? "" : " ") + word;
    return words;
}

// The values of --format each mode takes: the cases of a bash case statement.
std::string modeFormats()
{
    std::string cases;
    for (const cli::ModeRow& row : cli::modeTable()) {
        if (!row.takesFormat())
            continue;
        std::string values(row.formats);
        for (char& c : values)
            c = c == '|' ? ' ' : c;
        cases += "    " + std::string(row.option) + ") echo " + values + " ;;\n";
    }
    return cases;
}

// The modes that take nothing after their option: a case pattern of bash.
std::string optionsWithoutArguments()
{
    std::string pattern;
    for (const cli::ModeRow& row : cli::modeTable())
        if (!row.option.empty() && row.operands.empty() && row.value.empty())
            pattern += (pattern.empty() ? "" : " | ") + std::string(row.option);
    return pattern;
}

// The modes that take --strict, and the others: case patterns of bash.
std::string modesTakingStrict(bool takes)
{
    std::string pattern;
    for (const cli::ModeRow& row : cli::modeTable()) {
        if (row.option.empty() || row.has(cli::takesStrict) != takes)
            continue;
        pattern += (pattern.empty() ? "" : " | ") + std::string(row.option);
        if (!row.value.empty())
            pattern += " | " + std::string(row.option) + "=*";
    }
    return pattern;
}

void replaceAll(std::string& text, const std::string& token, const std::string& by)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: travin_cli_docs manual|completion TEMPLATE OUT\n";
        return 2;
    }
    const std::string kind = argv[1];
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    if (!in) {
        std::cerr << "travin_cli_docs: cannot read " << argv[2] << '\n';
        return 1;
    }
    if (kind == "manual") {
        // Whole lines: the token and its line break.
        replaceAll(text, "{{synopsis}}\n", manualSynopsis());
        replaceAll(text, "{{exit-statuses}}\n", manualExitStatuses());
    } else if (kind == "completion") {
        replaceAll(text, "{{option-words}}", joined(cli::optionWords()));
        replaceAll(text, "{{languages}}", joined(cli::languageWords()));
        replaceAll(text, "{{options-without-arguments}}", optionsWithoutArguments());
        replaceAll(text, "{{strict-modes}}", modesTakingStrict(true));
        replaceAll(text, "{{other-modes}}", modesTakingStrict(false));
        replaceAll(text, "{{format-words}}", joined(cli::formatWords()));
        replaceAll(text, "{{mode-formats}}\n", modeFormats());
    } else {
        std::cerr << "travin_cli_docs: unknown kind " << kind << '\n';
        return 2;
    }
    if (text.find("{{") != std::string::npos) {
        std::cerr << "travin_cli_docs: " << argv[2] << " holds a token this tool does not fill\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "travin_cli_docs: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
