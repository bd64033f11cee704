#include "cli/command_line.h"

#include "cli/text_commands.h"
#include "core/config_file.h"
#include "cli/diff_command.h"
#include "cli/lint_command.h"
#include "text/language_switch.h"
#include "text/language_table.h"

#include "build_info.h"

#include <array>
#include <ostream>
#include <system_error>
#include <utility>

namespace cli {
namespace {

constexpr std::string_view programName = "travin-config";
constexpr const char* oneModeOnly = "choose only one of --write-defaults, --check, --report, --diff and --pdf";

constexpr std::array<std::pair<std::string_view, int>, 4> languageCodes = {{
    {"en", text::English},
    {"de", text::German},
    {"fr", text::French},
    {"es", text::Spanish},
}};

Options usageError(std::string message)
{
    Options options;
    options.mode = Mode::UsageError;
    options.error = std::move(message);
    return options;
}

bool setMode(Options& options, Mode mode)
{
    if (options.mode != Mode::Window)
        return false;
    options.mode = mode;
    return true;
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

bool takeValue(const std::vector<std::string>& args, std::size_t& i, std::string& into)
{
    if (i + 1 >= args.size())
        return false;
    into = args[++i];
    return true;
}

Options parse(const std::vector<std::string>& args)
{
    Options options;
    bool havePath = false;
    bool optionsEnded = false;
    bool extraPaths = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) { return takeValue(args, i, into); };
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            // The editor opens the first file it is given; the modes without
            // a window take exactly one (--check: any number).
            if (havePath) {
                extraPaths = true;
                options.morePaths.push_back(arg);
            } else {
                options.path = arg;
            }
            havePath = true;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            options.mode = Mode::Help;
            return options;
        } else if (arg == "--version") {
            options.mode = Mode::Version;
            return options;
        } else if (arg == "--lang" || arg.rfind("--lang=", 0) == 0) {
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
        } else if (arg == "--diff" || arg == "--pdf") {
            const bool diff = arg == "--diff";
            if (!setMode(options, diff ? Mode::Diff : Mode::Pdf))
                return usageError(oneModeOnly);
            std::string first;
            std::string second;
            if (diff && i + 1 < args.size() && args[i + 1].rfind("--format", 0) == 0 && !takeFormat(args[++i], options))
                return usageError("--format takes json or text: --format=json");
            if (havePath || !value(first) || !value(second))
                return usageError(arg + (diff ? " needs two files: A B" : " needs two files: OUT FILE"));
            if (diff) {
                options.path = first;
                options.otherPath = second;
            } else {
                options.outPath = first;
                options.path = second;
            }
            havePath = true;
        } else if (arg == "--write-defaults" || arg == "--check" || arg == "--report") {
            const Mode mode = arg == "--check" ? Mode::Check : arg == "--report" ? Mode::Report : Mode::WriteDefaults;
            if (!setMode(options, mode))
                return usageError(oneModeOnly);
            if (havePath || !value(options.path))
                return usageError(arg + (mode == Mode::Check ? " needs one or more files" : " needs exactly one file"));
            havePath = true;
        } else if (parseLintOption(arg, options)) {
            if (options.mode == Mode::UsageError)
                return usageError("choose only one mode");
        } else {
            std::string error;
            const TextOption text = parseTextOption(args, i, options, havePath, error);
            if (text == TextOption::Error)
                return usageError(error);
            if (text == TextOption::NotMine)
                return usageError("unknown option '" + arg + "'");
        }
    }
    if (options.strict && options.mode != Mode::Lint && options.mode != Mode::Schema)
        return usageError("--strict goes with --lint or --schema");
    if (extraPaths && options.mode != Mode::Window && options.mode != Mode::Check && options.mode != Mode::Lint)
        return usageError("too many arguments");
    if (options.mode == Mode::Window && options.language >= 0)
        return usageError("--lang goes with --write-defaults, --check, --report, --diff, --pdf or --lint");
    return options;
}

std::string usageLine()
{
    return "usage: travin-config [--] [FILE...] | [--lang en|de|fr|es] (--write-defaults OUT | --check FILE | --report FILE"
           " | --diff A B | --pdf OUT FILE | --lint [--strict] [--format=json] FILE...) | --help | --version";
}

std::string helpText()
{
    return usageLine() + "\n\n"
           "Edits the configuration of a Travin amplifier and its Bendur outlet unit,\n"
           "kept in a 1024-byte .tvc configuration file.\n\n"
           "  FILE                    open the editor with FILE loaded (of several, the first)\n"
           "  --                      ends the options: what follows is a file, even if it starts with '-'\n"
           "  --write-defaults OUT    write the factory configuration to OUT ('-': standard output)\n"
           "  --check FILE...         load each FILE ('-': standard input) as the editor does: one line\n"
           "                          on standard error for each that does not load; exit 1 when any failed\n"
           "  --report FILE           print the report of FILE (HTML, UTF-8) as the print window shows it\n"
           "  --diff A B              print every setting that differs from A to B, one line each, in the\n"
           "                          report's words (\"Display: Brightness = medium \xE2\x86\x92 bright\"); the\n"
           "                          language is --lang's, else A's; exit 0 the same, 1 different,\n"
           "                          2 a file that does not load, output that fails or wrong usage\n"
           "  --pdf OUT FILE          write the report of FILE as the print window prints it to the PDF\n"
           "                          file OUT (A4, or Letter where that is the paper; 0.5 inch margins);\n"
           "                          no display needed; OUT is replaced only once it is complete, a\n"
           "                          device or pipe is written to ('-': standard output); never FILE\n"
           "  --export FILE           print the configuration of FILE as JSON text, one setting a line\n"
           "  --import TEXT OUT       write the configuration the JSON TEXT describes (- for standard\n"
           "                          input) to OUT; OUT is written only when the whole text is valid\n"
           "  --schema [--strict]     print the JSON Schema that every export meets (--strict: only\n"
           "                          what the editor writes)\n"
           "  --get KEY FILE          print one setting, e.g. --get sources.3.name site.tvc\n"
           "  --set KEY=VALUE FILE [-o OUT]\n"
           "                          change settings (several --set apply together or not at all) in\n"
           "                          FILE, or write OUT and leave FILE as it is; keys as in --export:\n"
           "                          language, displayBrightness, sources.2.name, sources.4.zoneB, ...\n"
           "  --diff --format=json A B\n"
           "                          the differences as a JSON array of {\"key\", \"a\", \"b\"}\n"
           "  --lint [--strict] [--format=json] FILE...\n"
           "                          check files for a site: a line a finding, \"FILE: KEY: error|\n"
           "                          warning: MESSAGE\"; exit 0 no error (--strict: no finding), 1 an\n"
           "                          error, 3 a file that cannot be read\n"
           "  --lang en|de|fr|es      switch the language first, as a click on its flag does\n"
           "                          (the factory language is German); --report and --pdf show\n"
           "                          the page in that language, the file itself is not changed\n"
           "  -h, --help              show this text\n"
           "  --version               show the name and version of the program\n\n"
           "Exit status: 0 success, 1 the file could not be read or written, 2 wrong usage\n"
           "(--diff, --lint: as above).\n\n"
           "One setting across a folder of sites:\n"
           "  for f in sites/*.tvc; do travin-config --set displayBrightness=bright \"$f\"; done\n\n"
           "In the editor: Ctrl+D (\"Compare with file...\", also in the print window) shows the\n"
           "differences between the configuration and a file as a page of the print window; the\n"
           "print window's \"Export PDF...\" (Ctrl+E) saves the shown page as PDF; on the source list,\n"
           "Ctrl+C, Ctrl+V and the context menu copy a source's setup (routing, bridges, levels,\n"
           "outlet actions; not its name) and paste it into the selected or into all sources.\n";
}

int reportLoadFailure(const core::LoadResult& result, const std::string& path, int language, std::ostream& err)
{
    switch (result.status) {
    case core::LoadStatus::Loaded:
        return 0;
    case core::LoadStatus::HeaderFault:
        err << programName << ": " << path << ": " << text::tr(result.fault, language) << '\n';
        return 1;
    case core::LoadStatus::Missing:
        err << programName << ": cannot load " << path << ": "
            << std::make_error_code(std::errc::no_such_file_or_directory).message() << '\n';
        return 1;
    case core::LoadStatus::IoError:
        err << programName << ": cannot load " << path << ": " << result.reason << '\n';
        return 1;
    }
    return 1;
}

int messageLanguage(const Options& options)
{
    return startupModel(options.language).languageIndex;
}

int runWithoutWindow(const Options& options, std::ostream& out, std::ostream& err)
{
    switch (options.mode) {
    case Mode::Help:
        out << helpText();
        return 0;
    case Mode::Version:
        out << programName << ' ' << TRAVIN_VERSION << '\n';
        return 0;
    case Mode::UsageError:
        err << programName << ": " << options.error << '\n' << usageLine() << '\n';
        return 2;
    case Mode::WriteDefaults: {
        core::ConfigModel model = startupModel(options.language);
        const core::SaveResult saved = core::saveConfigFile(options.path, model);
        if (!saved.ok) {
            err << programName << ": cannot save " << options.path << ": "
                << core::outputFailureText(saved.error, saved.reason) << '\n';
            return 1;
        }
        return 0;
    }
    case Mode::Check:
        return runCheck(options, err);
    case Mode::Lint:
        return runLint(options, out, err);
    case Mode::Diff:
        return runDiff(options, out, err);
    case Mode::Export:
    case Mode::Import:
    case Mode::Schema:
    case Mode::Get:
    case Mode::Set:
        return runTextCommand(options, out, err);
    case Mode::Window:
    case Mode::Report:
    case Mode::Pdf:
        break;
    }
    err << programName << ": this mode needs the editor window\n";
    return 2;
}

} // namespace cli
