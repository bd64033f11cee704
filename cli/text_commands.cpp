/*
 * Turns one command-line mode into a load, convert and write sequence, and gives back its exit
 * status. Export fills a model from the configuration and its site details, then prints it; import
 * goes the other way, from text through a model to a saved file. Checking reads files without
 * building a model. Failures travel as nonzero statuses: the step that fails has its line written
 * to `err`, and the caller stops there or, when checking, keeps the highest.
 */
#include "cli/text_commands.h"

#include "cli/run_services.h"
#include "core/config_file.h"
#include "core/config_text.h"
#include "core/line_form.h"
#include "core/site_details.h"
#include "core/text_schema.h"
#include "text/command_texts.h"
#include "text/message_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ostream>
#include <system_error>
#ifdef _WIN32
#include <filesystem>
#endif

namespace cli {

using T = text::CommandText;

// Appends to `text`, so callers pass it empty. `status` is meaningful only after a false return:
// it is preset to exitFileError and still holds that on success.
bool readText(const std::string& path, std::string& text, std::string& reason, int& status, int language)
{
    status = exitFileError;
    // Cleared so that an older error is not reported as the reason; where errno stays 0, EIO
    // stands in.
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
    // The limit is tested before each read, so memory stays bounded while an overlong text is
    // still noticed. With 16384-byte reads, 64 full ones give exactly 1048576 bytes, which is
    // allowed; one further read then finds the end or pushes the size over the limit.
    while (text.size() <= maxTextBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno != 0 ? errno : EIO;
    if (file != stdin)
        std::fclose(file);
    if (failed) {
        reason = std::generic_category().message(error);
        return false;
    }
    if (text.size() > maxTextBytes) {
        status = exitRefused;
        reason = text::commandMessage(T::TextTooLong, language, {std::to_string(maxTextBytes)});
        return false;
    }
    return true;
}

namespace {

// Loads FILE as the editor does. Returns the exit status; on failure its
// message went to `err`.
int load(const Options& options, core::ConfigModel& model, std::ostream& err)
{
    // `options.language` sets up the model, while messageLanguage() picks the words of the
    // messages; the two are separate choices.
    model = startupModel(options.language);
    const int language = messageLanguage(options);
    const core::LoadResult loaded = core::loadConfigFile(options.path, model);
    return reportLoadFailure(loaded, options.path, language, err);
}

// A refused key or value, named with the file it is about.
int refused(const std::string& path, const core::textform::TextResult& result, int language, std::ostream& err)
{
    err << programName << ": " << inputName(path, language) << ": "
        << core::textform::refusalMessage(result, language) << '\n';
    return exitRefused;
}

} // namespace

int runCheck(const Options& options, std::ostream& err)
{
    const int language = messageLanguage(options);
    int status = exitDone;
    core::ConfigImage image{};
    auto check = [&](const std::string& path) {
        // std::max keeps an earlier failure when a later file loads, and no failure ends the run,
        // so the remaining files are still checked.
        status = std::max(status, reportLoadFailure(core::readConfigImage(path, image), path, language, err));
    };
    check(options.path);
    for (const std::string& path : options.morePaths)
        check(path);
    return status;
}

int runTextCommand(const Options& options, std::ostream& out, std::ostream& err)
{
    // Output to standard output is checked, and its failure reported, once
    // everything is written (finishOutput, standard_streams.h).
    core::ConfigModel model;
    const int language = messageLanguage(options);
    switch (options.mode) {
    case Mode::Schema:
        out << (options.strict ? core::textform::strictSchemaText() : core::textform::schemaText());
        return exitDone;
    case Mode::SiteSchema:
        out << core::siteSchemaText();
        return exitDone;
    case Mode::Export:
        // Both loads come before the first write to `out`, so a failed export prints no partial
        // text.
        if (const int status = load(options, model, err))
            return status;
        if (const int status = loadSiteDetails(options.path, model, err, language))
            return status;
        out << (options.format == "lines" ? core::textform::exportLines(model) : core::textform::exportText(model));
        return exitDone;
    case Mode::Import: {
        const bool standardInput = options.path == "-";
        const std::string source = inputName(options.path, language);
        std::string text;
        std::string reason;
        int status = exitDone;
        if (!readText(options.path, text, reason, status, language)) {
            err << programName << ": " << source << ": " << reason << '\n';
            return status;
        }
        model = startupModel(options.language);
        const core::textform::TextResult read = core::textform::importText(text, model);
        if (!read.ok)
            return refused(source, read, language, err);
        // Standard input has no file name to compare with the target, hence the empty `input`; a
        // named source is passed on so that it is refused as the target.
        return saveModelWithSite(options.outPath, model, standardInput ? std::string() : options.path, err, language);
    }
    default:
        err << programName << ": " << text::commandText(T::NotTextMode, language) << '\n';
        return exitUsage;
    }
}

} // namespace cli
