#include "cli/command_line.h"

#include "cli/diff_command.h"
#include "cli/line_commands.h"
#include "cli/text_commands.h"
#include "core/config_file.h"
#include "core/config_image.h"
#include "cli/lint_command.h"
#include "text/language_switch.h"
#include "text/language_table.h"

#include "build_info.h"

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <system_error>
#include <utility>

namespace cli {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 4> languageCodes = {{
    {"en", text::English},
    {"de", text::German},
    {"fr", text::French},
    {"es", text::Spanish},
}};
constexpr std::string_view languageChoice = "en|de|fr|es";

int runHelp(const Options&, std::ostream& out, std::ostream&)
{
    out << helpText();
    return exitDone;
}

int runVersion(const Options&, std::ostream& out, std::ostream&)
{
    out << programName << ' ' << TRAVIN_VERSION << '\n';
    return exitDone;
}

int runWriteDefaults(const Options& options, std::ostream&, std::ostream& err)
{
    core::ConfigModel model = startupModel(options.language);
    return saveModel(options.path, model, {}, err);
}

int runCheckFiles(const Options& options, std::ostream&, std::ostream& err)
{
    return runCheck(options, err);
}

using O = Options;

} // namespace

const std::vector<ExitStatusRow>& exitStatusTable()
{
    static const std::vector<ExitStatusRow> table = {
        {exitDone, "done; --diff: the files are the same"},
        {exitRefused, "refused, nothing changed: a key, value, text or file content that is not"
                      " accepted, an OUT that is the input; --check: a file does not load;"
                      " --diff: the files differ"},
        {exitUsage, "wrong usage; --diff: any trouble, as diff"},
        {exitFileError, "a file could not be read or written (the system's reason: missing, permission,"
                        " disk full, device, loop of links, lock not obtained), nothing changed"},
        {exitUnconfirmed, "the change is in place, but the system could not confirm it on disk"},
    };
    return table;
}

// Adding a mode: a value of Mode, a row here, and its runner (or the editor's
// code in ui/main/main.cpp). The parser, the usage line, --help, the manual's
// synopsis and the bash completion follow from the row.
const std::vector<ModeRow>& modeTable()
{
    static const std::vector<ModeRow> table = {
        {Mode::Window, "", "", "", nullptr, {&O::path}, "[--] [FILE...]", "",
         moreOperands | operandsOptional | byEditor, nullptr,
         "open the editor with FILE loaded (of several, the first); '--' ends the options:\n"
         "what follows is a file, even if it starts with '-'"},
        {Mode::WriteDefaults, "--write-defaults", "", "", nullptr, {&O::path}, "OUT", "exactly one file: OUT", noFlags,
         runWriteDefaults, "write the factory configuration to OUT ('-': standard output)"},
        {Mode::Check, "--check", "", "", nullptr, {&O::path}, "FILE...", "one or more files", moreOperands,
         runCheckFiles,
         "load each FILE ('-': standard input) as the editor does: one line on standard\n"
         "error for each that does not load"},
        {Mode::Report, "--report", "", "", nullptr, {&O::path}, "FILE", "exactly one file", byEditor, nullptr,
         "print the report of FILE (HTML, UTF-8) as the print window shows it"},
        {Mode::Diff, "--diff", "", "", nullptr, {&O::path, &O::otherPath}, "A B", "two files: A B", noFlags, runDiff,
         "print every setting that differs from A to B, one line each, in the report's\n"
         "words (\"Display: Brightness = medium \xE2\x86\x92 bright\"); the language is --lang's,\n"
         "else A's; --format=json: a JSON array of {\"key\", \"a\", \"b\"}", "json|text"},
        {Mode::Pdf, "--pdf", "", "", nullptr, {&O::outPath, &O::path}, "OUT FILE", "two files: OUT FILE", byEditor,
         nullptr,
         "write the report of FILE as the print window prints it to the PDF file OUT\n"
         "(A4, or Letter where that is the paper; 0.5 inch margins); no display needed;\n"
         "OUT is replaced only once it is complete, a device or pipe is written to\n"
         "('-': standard output); never FILE"},
        {Mode::Export, "--export", "", "", nullptr, {&O::path}, "FILE", "exactly one file", noFlags, runTextCommand,
         "print the configuration of FILE as JSON text, one setting a line; --format=lines:\n"
         "\"KEY = VALUE\" lines, the keys of --keys with JSON values", "json|lines"},
        {Mode::TextConv, "--textconv", "", "", nullptr, {&O::path}, "FILE", "exactly one file", noFlags, runLineCommand,
         "print FILE for git's diff.<driver>.textconv: as --export --format=lines, or,\n"
         "for a file that does not load, its fault and its bytes in hex; exit 0 either way"},
        {Mode::Import, "--import", "", "", nullptr, {&O::path, &O::outPath}, "TEXT OUT",
         "a text and a file to write: TEXT OUT (TEXT may be - for standard input)", noFlags, runTextCommand,
         "write the configuration the JSON TEXT describes ('-': standard input) to OUT;\n"
         "OUT is written only when the whole text is valid; never TEXT"},
        {Mode::Schema, "--schema", "", "", nullptr, {}, "", "", takesStrict, runTextCommand,
         "print the JSON Schema that every export meets (--strict: only what the editor\n"
         "writes)"},
        {Mode::Keys, "--keys", "", "", nullptr, {}, "", "", noFlags, runLineCommand,
         "print every key of --get and --set, one a line, in the order of the export"},
        {Mode::Get, "--get", "", "", nullptr, {&O::key, &O::path}, "KEY FILE", "a key and a file: KEY FILE", noFlags,
         runTextCommand, "print one setting, e.g. --get sources.3.name site.tvc"},
        {Mode::Set, "--set", "", "KEY=VALUE", &O::assignments, {&O::path}, "FILE", "KEY=VALUE and a file", takesOut,
         runTextCommand,
         "change settings (several --set apply together or not at all) in FILE, or write\n"
         "OUT and leave FILE as it is; keys as in --export: language, displayBrightness,\n"
         "sources.2.name, sources.4.zoneB, ..."},
        {Mode::Lint, "--lint", "", "", nullptr, {&O::path}, "FILE...", "one or more files",
         moreOperands | takesStrict, runLint,
         "check files before they reach a site: a line a finding, \"FILE: KEY: error|\n"
         "warning: MESSAGE\"; --format=json: a JSON array; exit 1 on an error\n"
         "(--strict: on any finding)", "json|text"},
        {Mode::Help, "--help", "-h", "", nullptr, {}, "", "", immediate, runHelp, "show this text"},
        {Mode::Version, "--version", "", "", nullptr, {}, "", "", immediate, runVersion,
         "show the name and version of the program"},
    };
    return table;
}

const ModeRow* modeRow(Mode mode)
{
    for (const ModeRow& row : modeTable())
        if (row.mode == mode)
            return &row;
    return nullptr;
}

namespace {

Options usageError(std::string message)
{
    Options options;
    options.mode = Mode::UsageError;
    options.error = std::move(message);
    return options;
}

const ModeRow* rowOfOption(const std::string& arg)
{
    for (const ModeRow& row : modeTable())
        if (!row.option.empty() && (arg == row.option || (!row.shortName.empty() && arg == row.shortName)))
            return &row;
    return nullptr;
}

// "--set" for the modes that take -o, "--diff" for --format: the modes a
// general option goes with, from the table.
std::string modesThat(const std::function<bool(const ModeRow&)>& takes)
{
    std::vector<std::string_view> names;
    for (const ModeRow& row : modeTable())
        if (takes(row))
            names.push_back(row.option);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    return list;
}

std::string modesThat(ModeFlag flag)
{
    return modesThat([flag](const ModeRow& row) { return row.has(flag); });
}

// "json or text": the values of --format a mode takes.
std::string formatChoice(const ModeRow& row)
{
    std::string text(row.formats);
    const std::size_t bar = text.rfind('|');
    if (bar != std::string::npos)
        text.replace(bar, 1, " or ");
    for (std::size_t at; (at = text.find('|')) != std::string::npos;)
        text.replace(at, 1, ", ");
    return text;
}

bool formatTaken(const ModeRow& row, const std::string& format)
{
    const std::string bars = "|" + std::string(row.formats) + "|";
    return !format.empty() && bars.find("|" + format + "|") != std::string::npos;
}

std::string allModeOptions()
{
    std::vector<std::string_view> names;
    for (const ModeRow& row : modeTable())
        if (!row.option.empty() && !row.has(immediate))
            names.push_back(row.option);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
    return list;
}

// The arguments of a mode as usage shows them, after its option.
std::string modeArguments(const ModeRow& row)
{
    std::string text;
    if (row.has(takesStrict))
        text += " [--strict]";
    if (row.takesFormat())
        text += " [--format=" + std::string(row.formats) + "]";
    if (!row.value.empty())
        text += " " + std::string(row.value) + " [" + std::string(row.option) + " " + std::string(row.value) + "]...";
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

core::ConfigModel startupModel(int language)
{
    core::ConfigModel model;
    core::SetDefaults(model);
    text::renameDefaultMemories(model, model.languageIndex);
    if (text::isLanguage(language))
        text::selectLanguage(model, language);
    return model;
}

Options parse(const std::vector<std::string>& args)
{
    Options options;
    const ModeRow* row = nullptr; // the mode chosen by its option
    std::vector<std::string> operands;
    bool optionsEnded = false;
    bool outGiven = false;
    bool formatGiven = false;
    bool strictGiven = false;
    bool languageGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--lang" || arg.rfind("--lang=", 0) == 0) {
            std::string code;
            if (arg == "--lang") {
                if (!value(code))
                    return usageError("--lang needs a language: en, de, fr or es");
            } else {
                code = arg.substr(7);
            }
            options.language = -1;
            for (const auto& [name, index] : languageCodes)
                if (code == name)
                    options.language = index;
            if (options.language < 0)
                return usageError("unknown language '" + code + "': use en, de, fr or es");
            languageGiven = true;
            continue;
        }
        if (arg == "-o" || arg == "--output") {
            if (outGiven || !value(options.outPath))
                return usageError(arg + " needs one file");
            outGiven = true;
            continue;
        }
        if (arg == "--strict") {
            options.strict = true;
            strictGiven = true;
            continue;
        }
        if (arg.rfind("--format", 0) == 0) {
            if (arg.rfind("--format=", 0) != 0)
                return usageError("--format takes a value: --format=json");
            options.format = arg.substr(9);
            options.jsonFormat = options.format == "json";
            formatGiven = true;
            continue;
        }
        // A mode's option, with the value it takes (--set KEY=VALUE, --set=KEY=VALUE).
        const std::size_t equals = arg.find('=');
        const std::string name = arg.rfind("--", 0) == 0 && equals != std::string::npos ? arg.substr(0, equals) : arg;
        const ModeRow* chosen = rowOfOption(name);
        if (!chosen || (name != arg && chosen->value.empty()))
            return usageError("unknown option '" + arg + "'");
        if (chosen->has(immediate)) {
            options.mode = chosen->mode;
            return options;
        }
        if (row && row != chosen)
            return usageError("choose only one of " + allModeOptions());
        if (row == chosen && chosen->value.empty())
            return usageError(arg + " is given twice");
        row = chosen;
        if (!chosen->value.empty()) {
            std::string given;
            if (name != arg)
                given = arg.substr(equals + 1);
            else if (!value(given))
                return usageError(arg + " needs " + std::string(chosen->value));
            if (given.find('=') == std::string::npos)
                return usageError(std::string(chosen->option) + " needs " + std::string(chosen->value) + ", not '" +
                                  given + "'");
            (options.*(chosen->values)).push_back(given);
        }
    }
    if (!row)
        row = modeRow(Mode::Window);
    options.mode = row->mode;

    const std::size_t slots = row->operands.size();
    if (operands.size() < slots && !row->has(operandsOptional))
        return usageError(std::string(row->option) + " needs " + std::string(row->needs));
    if (operands.size() > slots && !row->has(moreOperands))
        return usageError("too many arguments: " + std::string(row->option) + " takes " +
                          (slots == 0 ? std::string("no file") : std::string(row->needs)));
    for (std::size_t k = 0; k < operands.size(); ++k) {
        if (k < slots)
            options.*(row->operands[k]) = operands[k];
        else
            options.morePaths.push_back(operands[k]);
    }
    if (outGiven && !row->has(takesOut))
        return usageError("-o goes with " + modesThat(takesOut) + " only");
    if (formatGiven && !row->takesFormat())
        return usageError("--format goes with " + modesThat([](const ModeRow& r) { return r.takesFormat(); }) + " only");
    if (formatGiven && !formatTaken(*row, options.format))
        return usageError("--format takes " + formatChoice(*row) + " with " + std::string(row->option) + ", not '"
                          + options.format + "'");
    if (strictGiven && !row->has(takesStrict))
        return usageError("--strict goes with " + modesThat(takesStrict) + " only");
    if (row->mode == Mode::Window && languageGiven)
        return usageError("--lang goes with a mode: " + allModeOptions() + "; the editor shows the file's language");
    return options;
}

std::vector<std::string> optionWords()
{
    std::vector<std::string> words;
    for (const ModeRow& row : modeTable()) {
        if (!row.option.empty())
            words.emplace_back(row.option);
        if (!row.shortName.empty())
            words.emplace_back(row.shortName);
    }
    // The options parse() takes besides the modes'.
    for (const char* word : {"--lang", "-o", "--output"})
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
        std::string_view rest = row.formats;
        while (!rest.empty()) {
            const std::size_t bar = std::min(rest.find('|'), rest.size());
            const std::string word = "--format=" + std::string(rest.substr(0, bar));
            if (std::find(words.begin(), words.end(), word) == words.end())
                words.push_back(word);
            rest.remove_prefix(std::min(bar + 1, rest.size()));
        }
    }
    return words;
}

std::vector<std::string> synopsisLines()
{
    std::vector<std::string> lines;
    for (const ModeRow& row : modeTable()) {
        std::string line(programName);
        if (row.mode != Mode::Window && !row.has(immediate))
            line += " [--lang " + std::string(languageChoice) + "]";
        line += row.mode == Mode::Window ? " " + std::string(row.operandNames) : " " + modeSynopsis(row);
        lines.push_back(line);
    }
    return lines;
}

std::string usageLine()
{
    std::string line = "usage: " + std::string(programName);
    std::string modes;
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
    auto entry = [&](const std::string& head, std::string_view help) {
        std::string line = "  " + head;
        if (line.size() + 2 > column)
            line += "\n" + std::string(column, ' ');
        else
            line += std::string(column - line.size(), ' ');
        for (char c : help) {
            line += c;
            if (c == '\n')
                line += std::string(column, ' ');
        }
        text += line + "\n";
    };
    bool languageShown = false;
    for (const ModeRow& row : modeTable()) {
        if (row.has(immediate) && !languageShown) {
            entry("--lang " + std::string(languageChoice),
                  "with every mode but the editor window: switch the language first, as a click\n"
                  "on its flag does (the factory language is German); --report and --pdf show the\n"
                  "page in that language, the file itself is not changed; messages follow it");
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
        while (meaning.size() - start > 70) {
            std::size_t cut = meaning.rfind(' ', start + 70);
            if (cut == std::string::npos || cut <= start)
                break;
            wrapped += meaning.substr(start, cut - start) + "\n      ";
            start = cut + 1;
        }
        wrapped += meaning.substr(start);
        text += "  " + std::to_string(status.status) + "   " + wrapped + "\n";
    }
    text += "\n"
            "One setting across a folder of sites:\n"
            "  for f in sites/*.tvc; do " + std::string(programName) + " --set displayBrightness=bright \"$f\"; done\n\n"
            "In the editor: Ctrl+D (\"Compare with file...\", also in the print window) shows the\n"
            "differences between the configuration and a file as a page of the print window; the\n"
            "print window's \"Export PDF...\" (Ctrl+E) saves the shown page as PDF; on the source list,\n"
            "Ctrl+C, Ctrl+V and the context menu copy a source's setup (routing, bridges, levels,\n"
            "outlet actions; not its name) and paste it into the selected or into all sources.\n";
    return text;
}

int reportLoadFailure(const core::LoadResult& result, const std::string& path, int language, std::ostream& err)
{
    switch (result.status) {
    case core::LoadStatus::Loaded:
        return exitDone;
    case core::LoadStatus::HeaderFault:
        err << programName << ": " << path << ": " << text::tr(result.fault, language) << '\n';
        return exitRefused;
    case core::LoadStatus::Missing:
        err << programName << ": cannot load " << path << ": "
            << std::make_error_code(std::errc::no_such_file_or_directory).message() << '\n';
        return exitFileError;
    case core::LoadStatus::IoError:
        err << programName << ": cannot load " << path << ": " << result.reason << '\n';
        // Read whole, but too short for a configuration: its content is refused.
        return result.tooShort ? exitRefused : exitFileError;
    }
    return exitFileError;
}

int outputStatus(const core::OutputResult& result)
{
    if (result.ok)
        return exitDone;
    if (result.sameAsInput || result.notRegularFile)
        return exitRefused;
    return result.unconfirmed ? exitUnconfirmed : exitFileError;
}

int saveModel(const std::string& path, core::ConfigModel& model, const std::string& input, std::ostream& err,
              const core::FileLock* held)
{
    core::FillSDdata(model);
    const core::OutputResult written = core::writeOutputFile(path, model.configImage.data(), model.configImage.size(),
                                                             core::FileKinds::Any, input, nullptr, held);
    if (!written.ok)
        err << programName << ": cannot save " << path << ": " << core::outputFailureText(written) << '\n';
    return outputStatus(written);
}

int messageLanguage(const Options& options)
{
    return startupModel(options.language).languageIndex;
}

int outputFailureStatus(Mode mode)
{
    return mode == Mode::Diff ? int(diffTrouble) : int(exitFileError);
}

int runWithoutWindow(const Options& options, std::ostream& out, std::ostream& err)
{
    if (options.mode == Mode::UsageError) {
        err << programName << ": " << options.error << '\n' << usageLine() << '\n';
        return exitUsage;
    }
    const ModeRow* row = modeRow(options.mode);
    if (!row || !row->run) {
        err << programName << ": this mode needs the editor window\n";
        return exitUsage;
    }
    return row->run(options, out, err);
}

} // namespace cli
