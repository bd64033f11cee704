/*
 * Turns the program's arguments into an Options value and runs the mode they ask for when it needs
 * no window. parse gathers the arguments in one pass and then checks them against the row of the
 * chosen mode, since an option may stand before the mode's own. It prints nothing: a mistake comes
 * back as Options with Mode::UsageError, which runWithoutWindow turns into a message and
 * exitUsage. runWithoutWindow also reads the list of --files-from, which parse leaves unopened,
 * before it calls the row's runner. The tables are built on first use and constant afterwards, so
 * pointers to their rows stay valid.
 */
#include "cli/command_line.h"

#include "cli/diff_command.h"
#include "cli/line_commands.h"
#include "cli/lint_command.h"
#include "cli/run_services.h"
#include "cli/settings_commands.h"
#include "cli/text_commands.h"
#include "cli/usage_text.h"
#include "core/config_file.h"
#include "core/config_image.h"
#include "core/language_switch.h"
#include "text/command_texts.h"
#include "text/language_table.h"
#include "text/message_text.h"

#include "build_info.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <system_error>
#include <utility>

namespace cli {
namespace {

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
    // The model gets the raw --lang value, which is -1 when none was given, while the messages of
    // saveModel use messageLanguage, which falls back to the environment.
    core::ConfigModel model = startupModel(options.language);
    return saveModel(options.path, model, {}, err, nullptr, messageLanguage(options));
}

// Adapts runCheck to the ModeRunner signature; its findings go to the error stream, so the output
// stream is left unused.
int runCheckFiles(const Options& options, std::ostream&, std::ostream& err)
{
    return runCheck(options, err);
}

using O = Options;
using T = text::CommandText;

// The language a locale name such as "fr_CA.UTF-8" names, or -1.
int localeLanguage(std::string_view locale)
{
    // Cuts at the first of '_', '.' and '@': "fr_CA.UTF-8" leaves "fr". Without any of them
    // find_first_of gives npos and the whole name is kept, so "de" works too, while "C.UTF-8"
    // leaves "C", which matches no code.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [name, language] : languageCodes)
        if (code == name)
            return language;
    return -1;
}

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
    // A row with a `value` must also set `values`, because parse writes through that member
    // pointer without a test. A row with operands that are not optional needs its `needs` text for
    // the usage error. A mode with two rows, as Mode::Set has, must give both the same operands,
    // flags and runner, since parse checks against the row used last and modeRow finds the first.
    static const std::vector<ModeRow> table = {
        {Mode::Window, "", "", "", nullptr, {&O::path}, "[--] [FILE...]", {},
         moreOperands | operandsOptional | byEditor, nullptr,
         "open the editor with FILE loaded (of several, the first); '--' ends the options:\n"
         "what follows is a file, even if it starts with '-'"},
        {Mode::WriteDefaults, "--write-defaults", "", "", nullptr, {&O::path}, "OUT", T::NeedOneOut, noFlags,
         runWriteDefaults, "write the factory configuration to OUT ('-': standard output)"},
        {Mode::Check, "--check", "", "", nullptr, {&O::path}, "FILE...", T::NeedFiles, moreOperands,
         runCheckFiles,
         "load each FILE ('-': standard input) as the editor does: one line on standard\n"
         "error for each that does not load"},
        {Mode::Report, "--report", "", "", nullptr, {&O::path}, "FILE", T::NeedOneFile, byEditor, nullptr,
         "print the report of FILE (HTML, UTF-8) as the print window shows it"},
        {Mode::Diff, "--diff", "", "", nullptr, {&O::path, &O::otherPath}, "A B", T::NeedTwoFiles, noFlags, runDiff,
         "print every setting that differs from A to B, one line each, in the report's\n"
         "words (\"Display: Brightness = medium \xE2\x86\x92 bright\"); the language is --lang's,\n"
         "else A's; --format=json: a JSON array of {\"key\", \"a\", \"b\"}", "json|text"},
        {Mode::Pdf, "--pdf", "", "", nullptr, {&O::outPath, &O::path}, "OUT FILE", T::NeedOutAndFile, byEditor,
         nullptr,
         "write the report of FILE as the print window prints it to the PDF file OUT\n"
         "(A4, or Letter where that is the paper; 0.5 inch margins); no display needed;\n"
         "OUT is replaced only once it is complete, a device or pipe is written to\n"
         "('-': standard output); never FILE"},
        {Mode::Export, "--export", "", "", nullptr, {&O::path}, "FILE", T::NeedOneFile, noFlags, runTextCommand,
         "print the configuration of FILE as JSON text, one setting a line; --format=lines:\n"
         "\"KEY = VALUE\" lines, the keys of --keys with JSON values", "json|lines"},
        {Mode::TextConv, "--textconv", "", "", nullptr, {&O::path}, "FILE", T::NeedOneFile, noFlags, runLineCommand,
         "print FILE for git's diff.<driver>.textconv: as --export --format=lines, or,\n"
         "for a file that does not load, its fault and its bytes in hex; exit 0 either way"},
        {Mode::Import, "--import", "", "", nullptr, {&O::path, &O::outPath}, "TEXT OUT",
         T::NeedTextAndOut, noFlags, runTextCommand,
         "write the configuration the JSON TEXT describes ('-': standard input) to OUT;\n"
         "OUT is written only when the whole text is valid; never TEXT"},
        {Mode::Schema, "--schema", "", "", nullptr, {}, "", {}, takesStrict, runTextCommand,
         "print the JSON Schema that every export meets (--strict: only what the editor\n"
         "writes)"},
        {Mode::SiteSchema, "--site-schema", "", "", nullptr, {}, "", {}, noFlags, runTextCommand,
         "print the JSON Schema of a site file, the site details kept beside a\n"
         "configuration (FILE.site)"},
        {Mode::Keys, "--keys", "", "", nullptr, {}, "", {}, noFlags, runLineCommand,
         "print every key of --get and --set, one a line, in the order of the export"},
        {Mode::Get, "--get", "", "KEY", &O::keys, {&O::path}, "FILE...", T::NeedKeyAndFile,
         moreOperands | takesWithFileName, runGet,
         "print settings, one a line in the order asked (\"FILE: \" first with several\n"
         "files), e.g. --get sources.3.name site.tvc; --format=json: {KEY: value}, with\n"
         "several files {FILE: {KEY: value}}; -H, --with-filename: as with several files\n"
         "also for one; --format=csv or tsv: a table, a header row (file, then each KEY)\n"
         "and a row for each file",
         "json|text|csv|tsv"},
        {Mode::Set, "--set", "", "KEY=VALUE", &O::assignments, {&O::path}, "FILE...", T::NeedAssignmentAndFile,
         moreOperands | takesOut, runSet,
         "change settings (several --set apply together or not at all) in each FILE, or\n"
         "write OUT (one FILE only) and leave FILE as it is; keys as in --export:\n"
         "language, displayBrightness, sources.2.name, sources.4.zoneB, ...; each file\n"
         "is changed on its own: one that fails leaves the others changed"},
        {Mode::Set, "--set-from", "", "LINES", &O::assignmentFiles, {&O::path}, "FILE...", T::NeedLinesAndFile,
         moreOperands | takesOut, runSet,
         "the same with the settings of LINES ('-': standard input): one KEY = VALUE a\n"
         "line, VALUE in JSON (\"bright\", 6, true), # comments; with --set too, LINES\n"
         "come first and a later value of a key wins"},
        {Mode::Lint, "--lint", "", "", nullptr, {&O::path}, "FILE...", T::NeedFiles,
         moreOperands | takesStrict, runLint,
         "check files before they reach a site: a line a finding, \"FILE: KEY: error|\n"
         "warning: MESSAGE\"; --format=json: a JSON array; exit 1 on an error\n"
         "(--strict: on any finding)", "json|text"},
        {Mode::Help, "--help", "-h", "", nullptr, {}, "", {}, immediate, runHelp, "show this text"},
        {Mode::Version, "--version", "", "", nullptr, {}, "", {}, immediate, runVersion,
         "show the name and version of the program"},
    };
    return table;
}

// A linear search, so for Mode::Set it gives the --set row even when the call used --set-from;
// both name runSet, so the dispatch in runWithoutWindow comes out the same.
const ModeRow* modeRow(Mode mode)
{
    for (const ModeRow& row : modeTable())
        if (row.mode == mode)
            return &row;
    return nullptr;
}

namespace {

// A usage error: its message in English in `error`, and what makes it in
// any language (usageErrorMessage).
Options usageError(int language, text::CommandText id, std::vector<UsageValue> values = {})
{
    // Starts from fresh Options, so nothing parsed before the mistake survives except the
    // language. A --lang that stands after the mistake has not been read yet and does not affect
    // the message.
    Options options;
    options.mode = Mode::UsageError;
    options.language = language;
    options.errorText = id;
    options.errorValues = std::move(values);
    // Must come last: the message is made from the errorText and errorValues set just above.
    options.error = usageErrorMessage(options, text::English);
    return options;
}

const ModeRow* rowOfOption(const std::string& arg)
{
    // The window's row has an empty option and most rows have an empty shortName; both tests keep
    // an empty string from matching them. Names are compared whole, so abbreviations such as
    // "--vers" find nothing.
    for (const ModeRow& row : modeTable())
        if (!row.option.empty() && (arg == row.option || (!row.shortName.empty() && arg == row.shortName)))
            return &row;
    return nullptr;
}

// "--set" for the modes that take -o, "--diff, --export or --lint" for
// --format: the modes a general option goes with, from the table.
UsageValue modesThat(const std::function<bool(const ModeRow&)>& takes)
{
    UsageValue names{{}, {}, T::ListOr, {}};
    // Goes by rows, not modes: for takesOut the list holds both --set and --set-from. A condition
    // that also holds for the window's row would add an empty name, so the caller has to exclude
    // that row.
    for (const ModeRow& row : modeTable())
        if (takes(row))
            names.list.emplace_back(row.option);
    return names;
}

UsageValue modesThat(ModeFlag flag)
{
    return modesThat([flag](const ModeRow& row) { return row.has(flag); });
}

// "json or text": the values of --format a mode takes.
UsageValue formatChoice(const ModeRow& row)
{
    UsageValue choice{{}, {}, T::ListOr, {}};
    std::string_view rest = row.formats;
    while (!rest.empty()) {
        // For "json|text" the first bar is at 4, which gives "json" and removes 5 characters. Then
        // no bar is found, min turns npos into the remaining length 4, "text" is added and
        // removing min(5, 4) characters ends the loop. Without the two min calls the last step
        // would remove more than is left.
        const std::size_t bar = std::min(rest.find('|'), rest.size());
        choice.list.emplace_back(rest.substr(0, bar));
        rest.remove_prefix(std::min(bar + 1, rest.size()));
    }
    return choice;
}

bool formatTaken(const ModeRow& row, const std::string& format)
{
    // The bars on both sides keep a part of a name from matching: "js" is found in "json|text",
    // but "|js|" is not found in "|json|text|". An empty format is refused separately, because for
    // a row without formats both strings would be "||".
    const std::string bars = "|" + std::string(row.formats) + "|";
    return !format.empty() && bars.find("|" + format + "|") != std::string::npos;
}

UsageValue allModeOptions()
{
    // Leaves out the window, which has no option to name, and --help and --version, which end the
    // parsing at once and so cannot clash with another mode.
    UsageValue names{{}, {}, T::ListAnd, {}};
    for (const ModeRow& row : modeTable())
        if (!row.option.empty() && !row.has(immediate))
            names.list.emplace_back(row.option);
    return names;
}

UsageValue given(std::string text) { return UsageValue{std::move(text), {}, T::ListAnd, {}}; }

} // namespace

Options parse(const std::vector<std::string>& args)
{
    Options options;
    // With --set and --set-from in one call this ends up as the row of the later one.
    const ModeRow* row = nullptr; // the mode chosen by its option
    std::vector<std::string> operands;
    bool optionsEnded = false;
    // These flags record that an option was seen, so that it can be checked against the mode once
    // the mode is known. The stored value alone would not do for --format: "--format=" leaves it
    // empty although it was given.
    bool outGiven = false;
    bool formatGiven = false;
    bool strictGiven = false;
    bool fileNameGiven = false;
    bool filesFromGiven = false;
    bool languageGiven = false;
    // A mode's option whose value comes after the options the usage puts between
    // them ("--get [--format=json|text] KEY"): the next operand.
    const ModeRow* awaiting = nullptr;
    // Takes `assignment` as the value of `chosen`'s option; a usage error when it is not one.
    auto takeValue = [&](const ModeRow& chosen, const std::string& assignment) {
        // The row's value text is also the rule: "KEY=VALUE" holds a '=', so the argument must
        // hold one, while "KEY" and "LINES" ask for none.
        const bool takesAssignment = chosen.value.find('=') != std::string_view::npos;
        if (takesAssignment && assignment.find('=') == std::string::npos)
            return usageError(options.language, T::NeedsValueNot,
                              {given(std::string(chosen.option)), given(std::string(chosen.value)), given(assignment)});
        // Catches "--get --lint", where the key was forgotten. A single "-" passes, since for
        // --set-from it means standard input. KEY=VALUE arguments are not tested for a leading
        // '-', only for their '='.
        if (!takesAssignment && assignment.size() > 1 && assignment[0] == '-')
            return usageError(options.language, T::OptionAsValue,
                              {given(std::string(chosen.option)), given(std::string(chosen.value)), given(assignment)});
        (options.*(chosen.values)).push_back(assignment);
        // Default Options stand for success: their mode is Window, and callers look only for
        // Mode::UsageError.
        return Options{};
    };
    // The options the usage shows between a mode's option and its value.
    auto goesBetween = [&](const ModeRow& chosen, const std::string& next) {
        // Decided by the row's own flags and formats. Of the rows that take a value only --get has
        // any of these, so "--set --strict" is read as a value and refused for its missing '='.
        return (chosen.has(takesStrict) && next == "--strict")
               || (chosen.has(takesWithFileName) && (next == "-H" || next == "--with-filename"))
               || (chosen.takesFormat() && (next == "--format" || next.rfind("--format=", 0) == 0));
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it again. At the end of the arguments it returns false and leaves `into` as it was.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        // A lone "-" counts as an operand, as it names standard input or output. The test for an
        // empty argument has to come before arg[0] is looked at.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (awaiting) {
                // "--get --format=json KEY": the value after the options between.
                const Options refused = takeValue(*awaiting, arg);
                if (refused.mode == Mode::UsageError)
                    return refused;
                // Only one operand is the value; those after it are files. "--get --format=json
                // language a.tvc" puts "language" into keys and "a.tvc" into operands.
                awaiting = nullptr;
                continue;
            }
            operands.push_back(arg);
            continue;
        }
        // While a value is due, only the options that go between are let through. This stands
        // before the test for "--", so "--" does not end the options here but is refused as well.
        if (awaiting && !goesBetween(*awaiting, arg))
            return usageError(options.language, T::OptionAsValue,
                              {given(std::string(awaiting->option)), given(std::string(awaiting->value)), given(arg)});
        if (arg == "--") {
            // From here on the first test of the loop takes every argument as an operand, a second
            // "--" included.
            optionsEnded = true;
            continue;
        }
        if (arg == "--lang" || arg.rfind("--lang=", 0) == 0) {
            std::string code;
            if (arg == "--lang") {
                if (!value(code))
                    return usageError(options.language, T::LangNeedsValue);
            } else {
                // 7 is the length of "--lang=". Nothing after the '=' gives an empty code, which
                // is refused below as unknown.
                code = arg.substr(7);
            }
            // Reset first, so that an unknown code does not keep the language of an earlier
            // --lang. The error below then carries -1, and its message follows the environment. Of
            // several valid --lang options the last one counts.
            options.language = -1;
            for (const auto& [name, index] : languageCodes)
                if (code == name)
                    options.language = index;
            if (options.language < 0)
                return usageError(options.language, T::UnknownLanguage, {given(code)});
            languageGiven = true;
            continue;
        }
        if (arg == "-o" || arg == "--output" || arg.rfind("--output=", 0) == 0) {
            // -o OUT, --output OUT, --output=OUT
            const bool joined = arg.rfind("--output=", 0) == 0;
            if (joined)
                options.outPath = arg.substr(9);
            // The order of the tests matters: value() is called only for the separate form and
            // only the first time, as it consumes an argument. A second -o is refused rather than
            // replacing the first.
            if (outGiven || (joined ? options.outPath.empty() : !value(options.outPath)))
                return usageError(options.language, T::NeedsOneFile, {given(joined ? "--output" : arg)});
            outGiven = true;
            continue;
        }
        if (arg == "--files-from" || arg.rfind("--files-from=", 0) == 0) {
            const bool joined = arg != "--files-from";
            if (joined)
                options.filesFrom = arg.substr(13);
            // As with -o, a second list or an empty joined name is refused. Only the name is
            // stored here; runWithoutWindow opens the file.
            if (filesFromGiven || (joined ? options.filesFrom.empty() : !value(options.filesFrom)))
                return usageError(options.language, T::NeedsOneFile, {given("--files-from")});
            filesFromGiven = true;
            continue;
        }
        if (arg == "-0" || arg == "--null") {
            options.nullSeparated = true;
            continue;
        }
        if (arg == "-H" || arg == "--with-filename") {
            options.withFileName = true;
            fileNameGiven = true;
            continue;
        }
        if (arg == "--strict") {
            options.strict = true;
            strictGiven = true;
            continue;
        }
        // Takes whatever begins with "--format", so "--formats" is reported as a format without
        // its value and not as an unknown option. Whether the mode knows the format is checked
        // after the loop, when the mode is certain.
        if (arg.rfind("--format", 0) == 0) {
            // --format=json, or --format json
            if (arg == "--format" ? !value(options.format) : arg.rfind("--format=", 0) != 0)
                return usageError(options.language, T::FormatNeedsValue);
            if (arg != "--format")
                options.format = arg.substr(9);
            // Set again for each --format, so the last one decides both fields and they stay in
            // step.
            options.jsonFormat = options.format == "json";
            formatGiven = true;
            continue;
        }
        // A mode's option, with the value it takes (--set KEY=VALUE, --set=KEY=VALUE).
        const std::size_t equals = arg.find('=');
        // Splits at the first '=' only: "--set=language=de" gives the name "--set" and leaves
        // "language=de" as the value. Options with a single dash are not split, so "-h=x" stays
        // whole and is unknown.
        const std::string name = arg.rfind("--", 0) == 0 && equals != std::string::npos ? arg.substr(0, equals) : arg;
        const ModeRow* chosen = rowOfOption(name);
        // A value joined to an option that takes none, as in "--diff=x", is an unknown option too.
        if (!chosen || (name != arg && chosen->value.empty()))
            return usageError(options.language, T::UnknownOption, {given(arg)});
        // Arguments after --help or --version are not examined, but a mistake before them has
        // already been returned: "--help --bad" shows the help, "--bad --help" is a usage error.
        if (chosen->has(immediate)) {
            options.mode = chosen->mode;
            return options;
        }
        // Compares modes, not rows, which is what lets --set and --set-from go together.
        if (row && row->mode != chosen->mode)
            return usageError(options.language, T::OnlyOneMode, {allModeOptions()});
        // Only an option without a value is refused when repeated; --get, --set and --set-from add
        // a further value each time.
        if (row == chosen && chosen->value.empty())
            return usageError(options.language, T::GivenTwice, {given(arg)});
        row = chosen;
        if (!chosen->value.empty()) {
            std::string assignment;
            // In "--get -H KEY FILE" the value is not the next argument, so the row is remembered
            // and the loop goes on to read -H. With the joined form, "--get=KEY", the value is
            // already there.
            if (name == arg && i + 1 < args.size() && goesBetween(*chosen, args[i + 1])) {
                awaiting = chosen;
                continue;
            }
            if (name != arg)
                assignment = arg.substr(equals + 1);
            else if (!value(assignment))
                return usageError(options.language, T::NeedsValue, {given(arg), given(std::string(chosen->value))});
            const Options refused = takeValue(*chosen, assignment);
            if (refused.mode == Mode::UsageError)
                return refused;
        }
    }
    // The arguments ended before the value came, as in "--get --format=json".
    if (awaiting)
        return usageError(options.language, T::NeedsValue,
                          {given(std::string(awaiting->option)), given(std::string(awaiting->value))});
    // Without a mode's option the checks below run against the window's row, so --strict or -o
    // alone is refused as belonging to other modes.
    if (!row)
        row = modeRow(Mode::Window);
    options.mode = row->mode;

    const std::size_t slots = row->operands.size();
    // The format first: "--format a.tvc" took the file as the format.
    if (formatGiven && !row->takesFormat())
        return usageError(options.language, T::GoesWithOnly,
                          {given("--format"), modesThat([](const ModeRow& r) { return r.takesFormat(); })});
    // The check above ensures that the row has formats, so the list in the message is not empty.
    // The choice differs by mode: --diff takes "text", --export does not.
    if (formatGiven && !formatTaken(*row, options.format))
        return usageError(options.language, T::FormatChoice,
                          {formatChoice(*row), given(std::string(row->option)), given(options.format)});
    // Empty for rows without `needs`, but not used for them: they either take no operands, which
    // has its own message below, or are the window's, which accepts any number.
    const UsageValue need{{}, {}, T::ListAnd, row->needs};
    // The modes that take FILE...: --files-from gives them their files.
    auto takesFileList = [](const ModeRow& r) { return r.has(moreOperands) && r.mode != Mode::Window; };
    if (filesFromGiven && !takesFileList(*row))
        return usageError(options.language, T::GoesWithOnly, {given("--files-from"), modesThat(takesFileList)});
    if (options.nullSeparated && !filesFromGiven)
        return usageError(options.language, T::GoesWithOnly, {given("-0"), given("--files-from")});
    // Standard input can be read through only once, so it cannot supply the list of names and also
    // a FILE or the LINES of --set-from.
    if (options.filesFrom == "-"
        && (std::count(operands.begin(), operands.end(), "-") > 0
            || std::count(options.assignmentFiles.begin(), options.assignmentFiles.end(), "-") > 0))
        return usageError(options.language, T::FilesFromStandardInput);
    // With --files-from the last operand may be missing, since the list supplies it: --check has
    // one slot, and 0 operands + 1 equals 1. Whether the list really holds a name shows only when
    // it is read.
    if (operands.size() < slots && !row->has(operandsOptional) && !(filesFromGiven && operands.size() + 1 == slots))
        return usageError(options.language, T::Needs, {given(std::string(row->option)), need});
    if (operands.size() > slots && !row->has(moreOperands))
        return slots == 0 ? usageError(options.language, T::TooManyNoFile, {given(std::string(row->option))})
                          : usageError(options.language, T::TooMany, {given(std::string(row->option)), need});
    // Fills the fields in the row's order: "--pdf out.pdf a.tvc" sets outPath, then path. Operands
    // beyond the slots, possible only with moreOperands, go to morePaths, so "--check a b c" gives
    // path a and morePaths b, c.
    for (std::size_t k = 0; k < operands.size(); ++k) {
        if (k < slots)
            options.*(row->operands[k]) = operands[k];
        else
            options.morePaths.push_back(operands[k]);
    }
    if (outGiven && !row->has(takesOut))
        return usageError(options.language, T::GoesWithOnly, {given("-o"), modesThat(takesOut)});
    // Needs morePaths, so it follows the loop above. It sees only the files named as arguments;
    // those of --files-from are checked in runWithoutWindow.
    if (outGiven && !options.morePaths.empty())
        return usageError(options.language, T::OutputWithSeveralFiles);
    if (fileNameGiven && !row->has(takesWithFileName))
        return usageError(options.language, T::GoesWithOnly, {given("-H"), modesThat(takesWithFileName)});
    if (strictGiven && !row->has(takesStrict))
        return usageError(options.language, T::GoesWithOnly, {given("--strict"), modesThat(takesStrict)});
    if (row->mode == Mode::Window && languageGiven)
        return usageError(options.language, T::LangWithWindow, {allModeOptions()});
    return options;
}

int messageLanguage(const Options& options)
{
    if (text::isLanguage(options.language))
        return options.language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is not empty settles the matter, even when its language is not
        // known: LC_ALL=C with LANG=de_DE gives English, not German. An empty variable counts as
        // not set.
        if (value && *value) {
            const int language = localeLanguage(value);
            return language >= 0 ? language : text::English;
        }
    }
    return text::English;
}

namespace {

// The files of --files-from after those given: its names, one a line or, with
// -0, each ended by NUL; empty names are none. False, with the message said,
// when the list cannot be read.
bool readFileList(Options& options, std::ostream& err, int& status)
{
    std::string text;
    std::string reason;
    const int language = messageLanguage(options);
    // readText gets `status` by reference, and the caller returns it as the exit status when this
    // fails.
    if (!readText(options.filesFrom, text, reason, status, language)) {
        const std::string source = options.filesFrom == "-" ? std::string(text::commandText(T::StandardInput, language))
                                                            : text::messageFileName(options.filesFrom);
        err << programName << ": " << text::commandMessage(T::CannotRead, language, {source, reason}) << '\n';
        return false;
    }
    const char end = options.nullSeparated ? '\0' : '\n';
    for (std::size_t at = 0; at < text.size();) {
        // The last name needs no end mark: min turns npos into the text's length, and `at` then
        // lies past the end and stops the loop. For "a", two line breaks and "b" the stops are 1,
        // 2 and 4, and the empty name between is skipped.
        const std::size_t stop = std::min(text.find(end, at), text.size());
        std::string name = text.substr(at, stop - at);
        at = stop + 1;
        if (name.empty())
            continue;
        // Keeps the rule that path holds the first file: with no FILE argument the first name of
        // the list goes there, otherwise the names follow the given files in morePaths.
        if (options.path.empty())
            options.path = std::move(name);
        else
            options.morePaths.push_back(std::move(name));
    }
    return true;
}

} // namespace

int runWithoutWindow(const Options& given, std::ostream& out, std::ostream& err)
{
    // A copy, because readFileList adds the names of the list and the caller's Options are const.
    Options options = given;
    if (!options.filesFrom.empty() && options.mode != Mode::UsageError) {
        int status = exitDone;
        if (!readFileList(options, err, status))
            return status;
        if (options.path.empty()) // an empty list: no file to do anything with
            return exitDone;
        // Repeats the check of parse, which could not know how many names the list holds. It comes
        // before the runner, so with -o and a list of two files nothing is written.
        if (!options.outPath.empty() && !options.morePaths.empty()) {
            const int language = messageLanguage(options);
            err << programName << ": " << text::commandText(T::OutputWithSeveralFiles, language) << '\n'
                << usageLine(language) << '\n';
            return exitUsage;
        }
    }
    const int language = messageLanguage(options);
    if (options.mode == Mode::UsageError) {
        // The message is made again in the reader's language from errorText and errorValues; the
        // English text in options.error is not used here.
        err << programName << ": " << usageErrorMessage(options, language) << '\n' << usageLine(language) << '\n';
        return exitUsage;
    }
    const ModeRow* row = modeRow(options.mode);
    // Rows flagged byEditor have no runner: the window, --report and --pdf end here with exitUsage
    // when they are passed to this function.
    if (!row || !row->run) {
        err << programName << ": " << text::commandText(T::NeedsWindow, language) << '\n';
        return exitUsage;
    }
    return row->run(options, out, err);
}

} // namespace cli
