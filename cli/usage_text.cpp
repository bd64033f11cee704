/*
 * Turns the table behind modeTable() into the texts that tell a user how to call the program: the
 * usage line, --help, the synopsis lines and the completion words. Each function walks the table
 * from its start, so the order of rows is the order of output. modeArguments() spells out what
 * follows a mode's option, and modeSynopsis() puts the option before it for the synopsis, the
 * usage line and --help. usageErrorMessage() stands apart: it fills the error kept in Options with
 * values in the wanted language. Nothing is stored between calls.
 */
#include "cli/usage_text.h"

#include "text/command_texts.h"
#include "text/language_table.h"
#include "text/message_text.h"

#include <algorithm>

namespace cli {
namespace {

using T = text::CommandText;

// The arguments of a mode as usage shows them, after its option.
std::string modeArguments(const ModeRow& row)
{
    // The pieces are appended in the order a user reads them: flags, format, value, options of
    // earlier rows, operands and last -o. An empty field or an absent flag adds nothing, so a row
    // with none of them gives an empty string.
    std::string text;
    if (row.has(takesStrict))
        text += " [--strict]";
    if (row.has(takesWithFileName))
        text += " [-H]";
    if (row.takesFormat())
        text += " [--format=" + std::string(row.formats) + "]";
    // The value stands once as required and once as a repeatable group. An option --x with a value
    // V gives " V [--x V]...".
    if (!row.value.empty())
        text += " " + std::string(row.value) + " [" + std::string(row.option) + " " + std::string(row.value) + "]...";
    // The options of the mode's rows before this one go with it.
    for (const ModeRow& earlier : modeTable()) {
        // Rows are compared by address, so `row` must be a reference into modeTable() itself. With
        // a copy the loop would find no end here and would also add the row's own option and the
        // later ones of its mode.
        if (&earlier == &row)
            break;
        if (earlier.mode == row.mode && !earlier.value.empty())
            text += " [" + std::string(earlier.option) + " " + std::string(earlier.value) + "]...";
    }
    if (!row.operandNames.empty())
        text += " " + std::string(row.operandNames);
    if (row.has(takesOut))
        text += " [-o OUT]";
    return text;
}

std::string modeSynopsis(const ModeRow& row)
{
    return std::string(row.option) + modeArguments(row);
}

} // namespace

std::vector<std::string> optionWords()
{
    // Rows may lack an option or a short name, and these gaps are skipped so that no empty word is
    // offered. formatWords() removes repeats among its own words; the others are added just as
    // they come.
    std::vector<std::string> words;
    for (const ModeRow& row : modeTable()) {
        if (!row.option.empty())
            words.emplace_back(row.option);
        if (!row.shortName.empty())
            words.emplace_back(row.shortName);
    }
    // The options parse() takes besides the modes'.
    for (const char* word : {"--lang", "-o", "--output", "--strict", "-H", "--with-filename", "--files-from", "-0", "--null"})
        words.emplace_back(word);
    for (const std::string& word : formatWords())
        words.push_back(word);
    words.emplace_back("--");
    return words;
}

std::vector<std::string> formatWords()
{
    std::vector<std::string> words;
    for (const ModeRow& row : modeTable()) {
        // Splits the formats at '|'. For "a|bc", `bar` is 1, giving --format=a, and two characters
        // are dropped; for the remaining "bc", find() returns npos, which min() turns into 2,
        // giving --format=bc. The second min() keeps remove_prefix() within the view, so the loop
        // ends on an empty rest.
        std::string_view rest = row.formats;
        while (!rest.empty()) {
            const std::size_t bar = std::min(rest.find('|'), rest.size());
            const std::string word = "--format=" + std::string(rest.substr(0, bar));
            // Several modes may take the same format; the word stays where it was first met.
            if (std::find(words.begin(), words.end(), word) == words.end())
                words.push_back(word);
            rest.remove_prefix(std::min(bar + 1, rest.size()));
        }
    }
    return words;
}

std::vector<std::string> languageWords()
{
    std::vector<std::string> words;
    for (const auto& [name, index] : languageCodes)
        words.emplace_back(name);
    return words;
}

std::vector<std::string> synopsisLines()
{
    std::vector<std::string> lines;
    for (const ModeRow& row : modeTable()) {
        std::string line(programName);
        // The window and the immediate modes are shown without --lang, in keeping with the help
        // entry for that option.
        if (row.mode != Mode::Window && !row.has(immediate))
            line += " [--lang " + std::string(languageChoice) + "]";
        // A window row is described by its operands alone, without an option in front.
        line += row.mode == Mode::Window ? " " + std::string(row.operandNames) : " " + modeSynopsis(row);
        lines.push_back(line);
    }
    return lines;
}

std::string usageLine()
{
    return usageLine(text::English);
}

std::string usageLine(int language)
{
    // No blank is put between the translated word and the program name, so the text for T::Usage
    // has to end with its own separator.
    std::string line = std::string(text::commandText(T::Usage, language)) + std::string(programName);
    std::string modes;
    // Window operands go straight into the line while the other modes are collected apart. The
    // window form therefore comes first and the modes share one pair of parentheses, wherever the
    // rows stand in the table.
    for (const ModeRow& row : modeTable()) {
        if (row.mode == Mode::Window)
            line += " " + std::string(row.operandNames);
        else
            modes += (modes.empty() ? "" : " | ") + modeSynopsis(row);
    }
    return line + " | [--lang " + std::string(languageChoice) + "] (" + modes + ")";
}

std::string helpText()
{
    constexpr std::size_t column = 26;
    std::string text = usageLine() + "\n\n"
                       "Edits the configuration of a Travin amplifier and its Bendur outlet unit,\n"
                       "kept in a 1024-byte .tvc configuration file.\n\n";
    // Appends one entry to `text`, with the help starting at column 26. A head of 22 characters
    // still fits, as two blanks before it and two after make 26; one of 23 puts the help on the
    // next line.
    auto entry = [&](const std::string& head, std::string_view help) {
        std::string line = "  " + head;
        if (line.size() + 2 > column)
            line += "\n" + std::string(column, ' ');
        else
            line += std::string(column - line.size(), ' ');
        // A line break inside the help is followed by the same indent, so help texts in the table
        // carry no indentation of their own.
        for (char c : help) {
            line += c;
            if (c == '\n')
                line += std::string(column, ' ');
        }
        text += line + "\n";
    };
    bool languageShown = false;
    for (const ModeRow& row : modeTable()) {
        // The options shared by several modes are described once, just ahead of the first
        // immediate row. Without such a row in the table they would not appear at all.
        if (row.has(immediate) && !languageShown) {
            entry("--lang " + std::string(languageChoice),
                  "with every mode but the editor window: switch the language first, as a click\n"
                  "on its flag does (the factory language is German); --report and --pdf show the\n"
                  "page in that language, the file itself is not changed; messages follow it,\n"
                  "else LC_ALL, LC_MESSAGES or LANG when they name one of the four, else English");
            // Gathers the options of the modes that take -o, joined by " and ", so the help
            // follows the table. The search in the text built so far keeps a mode with several
            // rows from being named again.
            std::string outModes;
            for (const ModeRow& taking : modeTable())
                if (taking.has(takesOut) && outModes.find(taking.option) == std::string::npos)
                    outModes += (outModes.empty() ? "" : " and ") + std::string(taking.option);
            entry("--files-from LIST",
                  "with the modes that take FILE...: also the files named in LIST ('-': standard\n"
                  "input), one a line, as find prints them; also --files-from=LIST");
            entry("-0, --null", "the names of LIST each end in a NUL byte, as find writes them for xargs -0");
            entry("-o OUT, --output OUT",
                  "with " + outModes + " (one FILE): write OUT and leave FILE as it is;\n"
                  "also --output=OUT");
            languageShown = true;
        }
        std::string head = row.mode == Mode::Window ? std::string(row.operandNames) : modeSynopsis(row);
        if (!row.shortName.empty())
            head = std::string(row.shortName) + ", " + head;
        entry(head, row.help);
    }
    text += "\nExit status, the same for every mode (several files: the highest):\n";
    for (const ExitStatusRow& status : exitStatusTable()) {
        std::string meaning(status.meaning);
        // Wrapped at the last blank before 72 columns.
        std::string wrapped;
        std::size_t start = 0;
        // A piece holds at most 70 characters, as rfind() also accepts a blank at start + 70. A
        // meaning of 100 characters with blanks at 65 and 72 is cut at 65; the next piece starts
        // at 66, and its 34 characters end the loop.
        while (meaning.size() - start > 70) {
            std::size_t cut = meaning.rfind(' ', start + 70);
            // Without a blank to cut at, the rest stays on one line. Going on with npos would set
            // `start` back to 0 and repeat the text without end.
            if (cut == std::string::npos || cut <= start)
                break;
            wrapped += meaning.substr(start, cut - start) + "\n      ";
            start = cut + 1;
        }
        wrapped += meaning.substr(start);
        // Two blanks, a one-digit status and three blanks make six columns, which is the indent
        // given to wrapped lines above.
        text += "  " + std::to_string(status.status) + "   " + wrapped + "\n";
    }
    text += "\n"
            "One setting across a folder of sites, then a check of all of them, each in one call:\n"
            "  " + std::string(programName) + " --set displayBrightness=bright sites/*.tvc\n"
            "  " + std::string(programName) + " --lint sites/*.tvc\n\n"
            "In the editor: Ctrl+D (\"Compare with file...\", also in the print window) shows the\n"
            "differences between the configuration and a file as a page of the print window; the\n"
            "print window's \"Export PDF...\" (Ctrl+E) saves the shown page as PDF; on the source list,\n"
            "Ctrl+C, Ctrl+V and the context menu copy a source's setup (routing, bridges, levels,\n"
            "outlet actions; not its name) and paste it into the selected or into all sources.\n";
    return text;
}

std::string usageErrorMessage(const Options& options, int language)
{
    std::vector<std::string> values;
    // The first form that is present wins: words to translate, then a non-empty list joined in the
    // language, then the text as given, which messageText() receives with a size limit. The values
    // keep the order of errorValues.
    for (const UsageValue& value : options.errorValues)
        values.push_back(value.words        ? std::string(text::commandText(*value.words, language))
                         : value.list.empty() ? text::messageText(value.given, text::messageExcerptBytes)
                                              : text::commandList(value.list, value.joiner, language));
    return text::commandMessage(options.errorText, language, values);
}

} // namespace cli
