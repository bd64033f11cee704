#include "cli/diff_command.h"

#include "cli/run_services.h"
#include "core/config_file.h"
#include "core/config_text.h"
#include "core/site_text.h"
#include "report/config_diff.h"
#include "text/language_table.h"

#include <ostream>

namespace cli {

int runDiff(const Options& options, std::ostream& out, std::ostream& err)
{
    const int messages = messageLanguage(options);
    // Without --lang, the page is in the language the editor shows before
    // loading anything, unless A's is one.
    const int startLanguage = startupModel(options.language).languageIndex;
    core::ConfigModel a = startupModel(options.language);
    core::ConfigModel b = startupModel(options.language);
    for (const auto& [path, model] : {std::pair<const std::string&, core::ConfigModel&>{options.path, a},
                                      std::pair<const std::string&, core::ConfigModel&>{options.otherPath, b}}) {
        const core::LoadResult loaded = core::loadConfigFile(path, model);
        if (loaded.status != core::LoadStatus::Loaded) {
            reportLoadFailure(loaded, path, messages, err);
            return diffTrouble;
        }
        if (loadSiteDetails(path, model, err, messages) != exitDone)
            return diffTrouble;
    }
    // After loading A the editor shows A's language; one it does not have
    // leaves the one it showed.
    const int language = text::isLanguage(options.language) ? options.language
                         : text::isLanguage(a.languageIndex) ? a.languageIndex
                                                             : startLanguage;
    // Output that cannot be written is reported once everything is written
    // (finishOutput, standard_streams.h), as diffTrouble.
    if (options.jsonFormat) {
        const bool same = core::textform::differences(a, b).empty();
        out << core::textform::differencesJson(a, b);
        return same ? diffSame : diffDifferent;
    }
    std::string differences = report::differencesText(report::compareConfigurations(a, b, language));
    for (const core::textform::SettingChange& change : core::textform::siteDifferences(a, b))
        differences += change.key + " = " + change.a + " → " + change.b + "\n";
    out << differences;
    return differences.empty() ? diffSame : diffDifferent;
}

} // namespace cli
