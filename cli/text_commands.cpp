#include "cli/text_commands.h"

#include "core/config_file.h"
#include "core/config_text.h"

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <system_error>
#ifdef _WIN32
#include <filesystem>
#endif

namespace cli {
namespace {

constexpr const char* programName = "travin-config";

bool isTextMode(Mode mode)
{
    return mode == Mode::Export || mode == Mode::Import || mode == Mode::Schema || mode == Mode::Get || mode == Mode::Set;
}

// A text longer than this is no configuration (an export has about 10 KB).
constexpr std::size_t maxTextBytes = 1 << 20;

// Reads a whole text file, or standard input for "-".
bool readText(const std::string& path, std::string& text, std::string& reason)
{
    errno = 0;
#ifdef _WIN32
    std::FILE* file = path == "-" ? stdin : _wfopen(std::filesystem::u8path(path).c_str(), L"rb");
#else
    std::FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
#endif
    if (!file) {
        reason = std::generic_category().message(errno != 0 ? errno : EIO);
        return false;
    }
    char buffer[16384];
    std::size_t n = 0;
    while (text.size() <= maxTextBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    const int error = errno != 0 ? errno : EIO;
    if (file != stdin)
        std::fclose(file);
    if (failed) {
        reason = std::generic_category().message(error);
        return false;
    }
    if (text.size() > maxTextBytes) {
        reason = "the text is longer than " + std::to_string(maxTextBytes) + " bytes; a configuration has about 10 KB";
        return false;
    }
    return true;
}

// Loads FILE as the editor does; on failure its message went to `err`.
bool load(const Options& options, core::ConfigModel& model, std::ostream& err)
{
    model = startupModel(options.language);
    const int language = model.languageIndex;
    const core::LoadResult loaded = core::loadConfigFile(options.path, model);
    return reportLoadFailure(loaded, options.path, language, err) == 0;
}

int save(const std::string& path, core::ConfigModel& model, std::ostream& err)
{
    const core::SaveResult saved = core::saveConfigFile(path, model);
    if (!saved.ok) {
        err << programName << ": cannot save " << path << ": " << saved.reason << '\n';
        return 1;
    }
    return 0;
}

int written(std::ostream& out, std::ostream& err)
{
    out.flush();
    if (!out) {
        err << programName << ": cannot write to standard output\n";
        return 1;
    }
    return 0;
}

} // namespace

bool takeFormat(const std::string& arg, Options& options)
{
    if (arg != "--format=json" && arg != "--format=text")
        return false;
    options.jsonFormat = arg == "--format=json";
    return true;
}

TextOption parseTextOption(const std::vector<std::string>& args, std::size_t& i, Options& options, bool& havePath,
                           std::string& error)
{
    const std::string& arg = args[i];
    auto value = [&](std::string& into) { return takeValue(args, i, into); };
    auto mode = [&](Mode wanted) {
        if (options.mode != Mode::Window && options.mode != wanted) {
            error = "choose only one mode";
            return false;
        }
        options.mode = wanted;
        return true;
    };
    if (arg == "--format=json" || arg == "--format=text") {
        takeFormat(arg, options);
        return TextOption::Taken;
    }
    if (arg.rfind("--format", 0) == 0) {
        error = "--format takes json or text: --format=json";
        return TextOption::Error;
    }
    if (arg == "--schema")
        return mode(Mode::Schema) ? TextOption::Taken : TextOption::Error;
    if (arg == "--export") {
        if (!mode(Mode::Export))
            return TextOption::Error;
        if (havePath || !value(options.path)) {
            error = "--export needs exactly one file";
            return TextOption::Error;
        }
        havePath = true;
        return TextOption::Taken;
    }
    if (arg == "--import") {
        if (!mode(Mode::Import))
            return TextOption::Error;
        if (havePath || !value(options.path) || !value(options.outPath)) {
            error = "--import needs a text and a file to write: TEXT OUT (TEXT may be - for standard input)";
            return TextOption::Error;
        }
        havePath = true;
        return TextOption::Taken;
    }
    if (arg == "--get") {
        if (!mode(Mode::Get))
            return TextOption::Error;
        if (havePath || !value(options.key) || !value(options.path)) {
            error = "--get needs a key and a file: KEY FILE";
            return TextOption::Error;
        }
        havePath = true;
        return TextOption::Taken;
    }
    if (arg == "--set" || arg.rfind("--set=", 0) == 0) {
        if (!mode(Mode::Set))
            return TextOption::Error;
        std::string assignment;
        if (arg == "--set" ? !value(assignment) : (assignment = arg.substr(6), false)) {
            error = "--set needs KEY=VALUE";
            return TextOption::Error;
        }
        if (assignment.find('=') == std::string::npos) {
            error = "--set needs KEY=VALUE, not '" + assignment + "'";
            return TextOption::Error;
        }
        options.assignments.push_back(assignment);
        return TextOption::Taken;
    }
    if (arg == "-o" || arg == "--output") {
        if (!options.outPath.empty() || !value(options.outPath)) {
            error = arg + " needs one file";
            return TextOption::Error;
        }
        return TextOption::Taken;
    }
    return TextOption::NotMine;
}

int runCheck(const Options& options, std::ostream& err)
{
    const core::ConfigModel start = startupModel(options.language);
    const int language = start.languageIndex;
    int status = 0;
    core::ConfigImage image{};
    auto check = [&](const std::string& path) {
        if (reportLoadFailure(core::readConfigImage(path, image), path, language, err) != 0)
            status = 1;
    };
    check(options.path);
    for (const std::string& path : options.morePaths)
        check(path);
    return status;
}

int runTextCommand(const Options& options, std::ostream& out, std::ostream& err)
{
    if (!isTextMode(options.mode))
        return 2;
    if (options.mode != Mode::Set && !options.outPath.empty() && options.mode != Mode::Import) {
        err << programName << ": -o goes with --set\n" << usageLine() << '\n';
        return 2;
    }
    if (options.mode == Mode::Set && (options.path.empty() || options.assignments.empty())) {
        err << programName << ": --set needs KEY=VALUE and a file: --set KEY=VALUE FILE [-o OUT]\n"
            << usageLine() << '\n';
        return 2;
    }
    core::ConfigModel model;
    switch (options.mode) {
    case Mode::Schema:
        out << (options.strict ? core::textform::strictSchemaText() : core::textform::schemaText());
        return written(out, err);
    case Mode::Export:
        if (!load(options, model, err))
            return 1;
        out << core::textform::exportText(model);
        return written(out, err);
    case Mode::Get: {
        if (!load(options, model, err))
            return 1;
        std::string value;
        const core::textform::TextResult got = core::textform::getSetting(model, options.key, value);
        if (!got.ok) {
            err << programName << ": " << got.error << '\n';
            return 1;
        }
        out << value << '\n';
        return written(out, err);
    }
    case Mode::Import: {
        const std::string source = options.path == "-" ? "standard input" : options.path;
        std::string text;
        std::string reason;
        if (!readText(options.path, text, reason)) {
            err << programName << ": " << source << ": " << reason << '\n';
            return 1;
        }
        model = startupModel(options.language);
        const core::textform::TextResult read = core::textform::importText(text, model);
        if (!read.ok) {
            err << programName << ": " << source << ": " << read.error << '\n';
            return 1;
        }
        return save(options.outPath, model, err);
    }
    case Mode::Set: {
        if (!load(options, model, err))
            return 1;
        const core::textform::TextResult set = core::textform::setSettings(model, options.assignments);
        if (!set.ok) {
            err << programName << ": " << set.error << '\n';
            return 1;
        }
        return save(options.outPath.empty() ? options.path : options.outPath, model, err);
    }
    default:
        return 2;
    }
}

} // namespace cli
