/*
 * Checks a list of configuration files in one pass, then prints what was found in one go. Each
 * file is read into an image, loaded into a model together with its site details and given to
 * core::lint::check; a refused header or a short file becomes a finding of its own. Files that
 * cannot be checked go to err instead and do not stop the rest. The exit status is settled last,
 * from two flags gathered on the way.
 */
#include "cli/lint_command.h"

#include "cli/run_services.h"
#include "core/config_file.h"
#include "core/lint.h"
#include "text/file_texts.h"
#include "text/language_table.h"
#include "text/message_text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string_view>
#include <utility>

namespace cli {
namespace {

// Just files with at least one finding are kept, in command-line order.
struct FileFindings {
    std::string path;
    std::vector<core::lint::Finding> findings;
};

} // namespace

int runLint(const Options& options, std::ostream& out, std::ostream& err)
{
    const int language = messageLanguage(options);
    std::vector<std::string> paths{options.path};
    paths.insert(paths.end(), options.morePaths.begin(), options.morePaths.end());

    // Two flags, because the statuses rank: one unreadable file gives exitFileError even if
    // another file also has failing findings.
    bool unreadable = false;
    bool failed = false;
    std::vector<FileFindings> results;
    results.reserve(paths.size());
    // Model and image are reused for each file, so whatever a load does not overwrite would carry
    // over to the next one.
    core::ConfigModel model;
    core::ConfigImage image{};
    for (const std::string& path : paths) {
        const core::LoadResult loaded = core::readConfigImage(path, image);
        FileFindings file{path, {}};
        if (loaded.status == core::LoadStatus::Loaded) {
            core::loadConfigImage(path, image, model);
            // Cleared so that the details of the previous file are gone before this file's own are
            // read.
            model.site = {};
            if (loadSiteDetails(path, model, err, language) != exitDone) {
                unreadable = true; // its details cannot be checked
                continue;
            }
            file.findings = core::lint::check(model);
        } else if (loaded.status == core::LoadStatus::HeaderFault || loaded.tooShort) {
            // The key stays empty, which marks the finding as being about the whole file;
            // messageOf then takes the text from values, so one value must be present.
            core::lint::Finding finding;
            finding.severity = core::lint::Severity::Error;
            const std::string text = loaded.tooShort
                                         ? text::fileTooShortText(loaded.length, core::imageSize, language)
                                         : std::string(text::tr(loaded.fault, language));
            finding.values = {text};
            file.findings.push_back(std::move(finding));
        } else {
            reportLoadFailure(loaded, path, language, err);
            unreadable = true;
            continue;
        }
        // Judged before the findings are moved into results. Once failed is set, fails() is no
        // longer called, but later findings are still listed.
        failed = failed || core::lint::fails(file.findings, options.strict);
        if (!file.findings.empty())
            results.push_back(std::move(file));
    }

    // A finding without a key is about the whole file: its message is its one value.
    auto messageOf = [&](const core::lint::Finding& finding) {
        return finding.key.empty() ? finding.values.front() : core::lint::message(finding, language);
    };
    if (options.jsonFormat) {
        // Starts as an array, so a run without findings prints [] and stays valid JSON.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const FileFindings& file : results)
            for (const core::lint::Finding& finding : file.findings)
                list.push_back({{"file", text::messageFileName(file.path)},
                                {"key", finding.key},
                                {"severity", core::lint::severityWord(finding.severity)},
                                {"message", messageOf(finding)}});
        // The replace handler puts U+FFFD in place of bytes that are not UTF-8, which a POSIX file
        // name may hold; the default handler would throw.
        out << list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    } else {
        std::string text;
        for (const FileFindings& file : results)
            for (const core::lint::Finding& finding : file.findings) {
                text += text::messageFileName(file.path);
                text += ": ";
                text += finding.key;
                text += ": ";
                text += core::lint::severityWord(finding.severity);
                text += ": ";
                text += messageOf(finding);
                text += '\n';
            }
        out << text;
    }
    // Output that cannot be written is said and counted once everything is
    // written (finishOutput, standard_streams.h).
    return unreadable ? exitFileError : failed ? exitRefused : exitDone;
}

} // namespace cli
