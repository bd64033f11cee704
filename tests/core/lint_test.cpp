// The checks before a configuration reaches a site: each rule shown by a small
// change of the factory configuration, the setups that are meant and must not
// be flagged, the messages in four languages, and the agreement of the errors
// with what --set takes.

#include "core/config_image.h"
#include "core/config_model.h"
#include "core/config_text.h"
#include "core/language_switch.h"
#include "core/lint.h"
#include "core/setting_edits.h"
#include "text/language_table.h"
#include "text/lint_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using core::ConfigModel;
using core::lint::Finding;
using core::lint::Severity;
using text::LintText;
namespace tf = core::textform;

// The position of `key` among the text form's keys, or -1.
int keyIndex(const std::string& key)
{
    // The position in this list is the index that valueText, valueOffered and isListSetting take,
    // so the list must stay in the order allKeys gives and must not be sorted here.
    const std::vector<std::string> keys = tf::allKeys();
    const auto at = std::find(keys.begin(), keys.end(), key);
    // An unknown key gives -1, which those functions treat as outside the keys: valueText answers
    // it with an empty text. A caller must therefore test for -1 before it uses the result as an
    // index.
    return at == keys.end() ? -1 : static_cast<int>(at - keys.begin());
}

// The configuration as the editor holds it right after starting in `language`.
ConfigModel factory(int language = text::English)
{
    // The order of the three calls matters. SetDefaults fills languageIndex, renameDefaultMemories
    // is then handed that index as it stands, and only after that is the wanted language selected.
    ConfigModel model;
    core::SetDefaults(model);
    core::renameDefaultMemories(model, model.languageIndex);
    core::selectLanguage(model, language);
    return model;
}

// What a test wants of one finding. It is compared with a real Finding by the operator below, in
// all four fields.
struct Expected {
    // Either the key of one setting, such as sourceCount, or a group of settings, such as
    // outlets.2, when the finding concerns the whole outlet, route or memory.
    std::string key;
    Severity severity;
    LintText text;
    // The texts that fill the message, already formatted and in the order the message takes them.
    // For two routes with one code these are 9, 41 and irRoutes.1. An empty text still counts as a
    // value, so {"true", ""} differs from {"true"}.
    std::vector<std::string> values;
};

// Exact in every field: the right key with one value too few, or with the same values in another
// order, is unequal.
bool operator==(const Finding& f, const Expected& e)
{
    return f.key == e.key && f.severity == e.severity && f.text == e.text && f.values == e.values;
}

// Lists the findings for a failure message, one to a line, so that a mismatch can be read without
// a debugger.
std::string describe(const std::vector<Finding>& findings)
{
    std::string out;
    for (const Finding& f : findings) {
        // The message is shown as the number of its LintText, which also tells apart two findings
        // of one key and severity.
        out += "\n  " + f.key + " " + std::string(core::lint::severityWord(f.severity)) + " "
               + std::to_string(static_cast<int>(f.text)) + ":";
        // The brackets make an empty value visible as [] and show where a value with spaces begins
        // and ends.
        for (const std::string& v : f.values)
            out += " [" + v + "]";
    }
    // An empty list gets a word of its own, as otherwise the failure would end in "found:" with
    // nothing after it.
    return out.empty() ? " (none)" : out;
}

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

struct RuleCase {
    // Becomes the last part of the test's name, so within one suite it must be unique and made of
    // letters, digits and underscores; GoogleTest rejects other names.
    const char* name;
    std::function<void(ConfigModel&)> change; // applied to the English factory configuration
    std::vector<Expected> findings;           // exactly these, in this order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RuleCase. Without it a case would be printed as the raw bytes of the object.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Two suites run the same test body: Lint, whose cases each break something, and Meant, whose
// cases expect no finding beyond what they list, which is mostly nothing.
class Rules : public testing::TestWithParam<RuleCase> {};

// The whole list of findings is compared, not just searched for the expected one, so a new rule
// that also flags one of these small changes fails the case here.
TEST_P(Rules, FindExactlyWhatTheChangeBreaks)
{
    // Built anew for each case, so that no change carries over into the next one.
    ConfigModel model = factory();
    GetParam().change(model);
    const std::vector<Finding> findings = core::lint::check(model);
    // Comparing the sizes first also guards the loop: with two findings against one expected, same
    // is false from the start, the loop never runs, and no index passes the end of the shorter
    // list.
    bool same = findings.size() == GetParam().findings.size();
    for (std::size_t i = 0; same && i < findings.size(); ++i)
        same = findings[i] == GetParam().findings[i];
    // A single check after the loop prints all that was found, instead of one failure for each
    // differing entry.
    EXPECT_TRUE(same) << "found:" << describe(findings);
}

// Sources 0 to 5 are in use in the factory configuration, memories 0 and 1,
// all four outlets; routes 0 and 1 are on (system 9, commands 40 and 41).
INSTANTIATE_TEST_SUITE_P(Lint, Rules, testing::Values(
    // Errors: values the editor never writes.
    RuleCase{"SourceCountAbove", [](ConfigModel& m) { m.sourceCount = 11; },
             {{"sourceCount", E, LintText::SourceCount, {"11", "2–10"}}}},
    RuleCase{"SourceCountBelow", [](ConfigModel& m) { m.sourceCount = 1; },
             {{"sourceCount", E, LintText::SourceCount, {"1", "2–10"}}}},
    RuleCase{"MemoryCountZero", [](ConfigModel& m) { m.memoryCount = 0; },
             {{"memoryCount", E, LintText::MemoryCount, {"0", "1–5"}}}},
    RuleCase{"MemoryCountSix", [](ConfigModel& m) { m.memoryCount = 6; },
             {{"memoryCount", E, LintText::MemoryCount, {"6", "1–5"}}}},
    RuleCase{"OutletCountTwoWithItsFlagClear", [](ConfigModel& m) { m.outletCount = 2; m.fourOutletFlag = false; },
             {{"outletCount", E, LintText::OutletCount, {"2", "1, 4"}}}},
    RuleCase{"LanguageBeyondFour", [](ConfigModel& m) { m.languageIndex = 4; },
             {{"language", E, LintText::Language, {"4", "0, 1, 2, 3"}}}},
    RuleCase{"FourOutletFlagWithOneOutlet", [](ConfigModel& m) { m.outletCount = 1; },
             {{"fourOutletFlag", E, LintText::FourOutletFlag, {"1"}}}},
    RuleCase{"FourOutletFlagMissing", [](ConfigModel& m) { m.fourOutletFlag = false; },
             {{"fourOutletFlag", E, LintText::FourOutletFlag, {"4"}}}},
    RuleCase{"Outlet1StandbyFlagWithoutItsBit", [](ConfigModel& m) { m.outlet1StandbyFlag = true; },
             {{"outlet1StandbyFlag", E, LintText::Outlet1StandbyFlag, {"true", ""}}}},
    RuleCase{"Outlet1StandbyBitWithoutItsFlag", [](ConfigModel& m) { m.outletOffAtStandby = 1; m.outletOffAtOff = 1; },
             {{"outlet1StandbyFlag", E, LintText::Outlet1StandbyFlag, {"false", ""}}}},
    RuleCase{"RoutingSwitchTwo", [](ConfigModel& m) { m.irRoutingEnabled = 2; },
             {{"irRoutingEnabled", E, LintText::RoutingSwitch, {"2", "0, 1"}}}},
    RuleCase{"InputLevelBeyondTwenty", [](ConfigModel& m) { m.inputLevel[3][6] = 21; },
             {{"sources.3.inputLevel.IN7", E, LintText::Level, {"-21", "0–20"}}}},
    RuleCase{"OutputLevelNegative", [](ConfigModel& m) { m.outputLevel[core::CR][9] = -1; },
             {{"sources.9.outputLevel.CR", E, LintText::Level, {"1", "0–20"}}}},
    RuleCase{"ZoneFedBySeveralInputs", [](ConfigModel& m) { m.zoneInput[core::ZoneB][2][6] = true; },
             {{"sources.2.zoneB", E, LintText::ZoneInputs, {"IN2, IN7"}}}},
    RuleCase{"LoopBridgedOnTheLeftOnly", [](ConfigModel& m) { m.exLoopBridged[4][core::CR] = false; },
             {{"sources.4.exLoopBridged.C", E, LintText::HalfBridge, {"CL"}}}},
    RuleCase{"LoopBridgedOnTheRightOnly", [](ConfigModel& m) { m.exLoopBridged[8][core::AL] = false; },
             {{"sources.8.exLoopBridged.A", E, LintText::HalfBridge, {"AR"}}}},
    RuleCase{"NameNotUtf8", [](ConfigModel& m) { m.sourceName[7] = "Caf\xE9"; },
             {{"sources.7.name", E, LintText::NameNotUtf8, {"Caf\\xE9", ""}}}},
    RuleCase{"MemoryNameCutCharacter", [](ConfigModel& m) { m.memoryName[6] = "Gr\xC3"; },
             {{"memories.6", E, LintText::NameNotUtf8, {"Gr\\xC3", ""}}}},
    RuleCase{"OutletNameNotUtf8", [](ConfigModel& m) { m.outletName[7] = "\xFF"; },
             {{"outlets.7.name", E, LintText::NameNotUtf8, {"\\xFF", ""}}}},
    RuleCase{"ListSettingWithoutItem", [](ConfigModel& m) { m.displayBrightness = 50; },
             {{"displayBrightness", E, LintText::NoListItem, {"50", "0, 40, 80, 160"}}}},
    RuleCase{"DelayBetweenItems", [](ConfigModel& m) { m.standbyAfter = 5; },
             {{"standbyAfter", E, LintText::NoListItem, {"5", "0, 72, 48, 24, 12, 6, 3, 1"}}}},
    RuleCase{"EncoderResolutionOffList", [](ConfigModel& m) { m.encoderResolution = 43; },
             {{"encoderResolution", E, LintText::NoListItem, {"43", "16, 24, 32, 42, 51, 64, 85, 128"}}}},
    RuleCase{"RouteSystemBeyondList", [](ConfigModel& m) { m.irRouteRc5System[0] = 32; },
             {{"irRoutes.0.rc5System", E, LintText::NoListItem, {"32", "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, "
                                                                         "14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, "
                                                                         "25, 26, 27, 28, 29, 30, 31"}}}},
    RuleCase{"OutletActionBeyondSix", [](ConfigModel& m) { m.outletAction[2][1] = -7; },
             {{"sources.1.outletAction.2", E, LintText::OutletAction, {"off after 6s", "-6–6"}}}},
    RuleCase{"RouteCommandTheTableDoesNotOffer", [](ConfigModel& m) { m.irRouteCommand[1] = 42; },
             {{"irRoutes.1.command", E, LintText::RouteCommand, {"---", "0–41"}}}},
    RuleCase{"SwitchedOffRouteKeepingACommandNotOffered", [](ConfigModel& m) { m.irRouteCommand[9] = -100; },
             {{"irRoutes.9.command", E, LintText::RouteCommand, {"100", "0–41"}}}},

    // Warnings: setups most likely not meant.
    RuleCase{"SourceNameWithEscapeSequence", [](ConfigModel& m) { m.sourceName[3] = "A\x1B]0;x\x07"; },
             {{"sources.3.name", W, LintText::NameControl, {"A\\x1B]0;x\\x07"}}}},
    RuleCase{"MemoryNameWithDelete", [](ConfigModel& m) { m.memoryName[4] = "M\x7F"; },
             {{"memories.4", W, LintText::NameControl, {"M\\x7F"}}}},
    RuleCase{"OutletNameWithC1Control", [](ConfigModel& m) { m.outletName[6] = "O\xC2\x9B" "1m"; },
             {{"outlets.6.name", W, LintText::NameControl, {"O\\xC2\\x9B1m"}}}},
    RuleCase{"SourcesInUseWithOneName", [](ConfigModel& m) { m.sourceName[4] = "2 CD"; },
             {{"sources.4.name", W, LintText::SourceSameName, {"sources.2.name"}}}},
    RuleCase{"SourceInUseWithoutName", [](ConfigModel& m) { m.sourceName[5] = "  "; },
             {{"sources.5.name", W, LintText::SourceNoName, {}}}},
    RuleCase{"MemoriesInUseWithOneName", [](ConfigModel& m) { m.memoryName[1] = m.memoryName[0]; },
             {{"memories.1", W, LintText::MemorySameName, {"memories.0"}}}},
    RuleCase{"MemoryInUseWithoutName", [](ConfigModel& m) { m.memoryCount = 3; m.memoryName[2] = ""; },
             {{"memories.2", W, LintText::MemoryNoName, {}}}},
    RuleCase{"OutletsWithOneName", [](ConfigModel& m) { m.outletName[3] = "AC OUT 1"; },
             {{"outlets.3.name", W, LintText::OutletSameName, {"outlets.0.name"}}}},
    RuleCase{"OutletWithoutName", [](ConfigModel& m) { m.outletName[1] = ""; },
             {{"outlets.1.name", W, LintText::OutletNoName, {}}}},
    RuleCase{"RoutesOnWithOneCode", [](ConfigModel& m) { m.irRouteCommand[6] = 3; m.irRouteRc5System[6] = 9; m.irRouteRc5Command[6] = 41; },
             {{"irRoutes.6", W, LintText::RouteSameCode, {"9", "41", "irRoutes.1"}}}},
    RuleCase{"OutletSwitchedOnAndNeverOff", [](ConfigModel& m) { m.outletAction[2][3] = 3; m.outletAction[2][5] = 1; },
             {{"outlets.2", W, LintText::OutletNeverOff, {"sources.3"}}}},
    RuleCase{"OneOutletUnitSwitchingOutletThree", [](ConfigModel& m) {
                 // The flag is cleared along with the count, since one outlet with the flag still
                 // set is an error of its own. The action is negative, so it switches off and
                 // gives the rule about outlets that never go off no cause. Index 2 is outlet 3:
                 // keys count from 0, the message from 1.
                 m.outletCount = 1; m.fourOutletFlag = false; m.outletAction[2][1] = -1; },
             {{"sources.1.outletAction.2", W, LintText::OutletNotOnUnit, {"3"}}}},
    RuleCase{"OffAtStandbyButNotAtOff", [](ConfigModel& m) { m.outletOffAtStandby = 8; },
             {{"outlets.3.offAtOff", W, LintText::StandbyNotOff, {}}}},
    RuleCase{"SettingOfOutletSix", [](ConfigModel& m) { m.outletPhase = 1 << 5; },
             {{"outlets.5.switchingPoint", W, LintText::OutletBeyondFour, {"6"}}}},
    RuleCase{"FinestEncoderWithoutDiagnostics", [](ConfigModel& m) { m.encoderResolution = 128; },
             {{"encoderResolution", W, LintText::EncoderWithoutDiagnostics, {"128"}}}},
    RuleCase{"DiagnosticsOn", [](ConfigModel& m) { m.debugLevel = 2; },
             {{"debugLevel", W, LintText::DiagnosticsOn, {"DebugLevel2"}}}},
    RuleCase{"RoutingOnWithoutRoute", [](ConfigModel& m) { m.irRoutingEnabled = 1; m.irRouteCommand.fill(-1); },
             {{"irRoutingEnabled", W, LintText::RoutingWithoutRoute, {}}}},

    // Several findings: errors before warnings, one error a key.
    RuleCase{"BadCountAndItsFlag", [](ConfigModel& m) { m.outletCount = 2; },
             {{"outletCount", E, LintText::OutletCount, {"2", "1, 4"}},
              {"fourOutletFlag", E, LintText::FourOutletFlag, {"2"}}}},
    RuleCase{"ActionBeyondSixOnAnOutletTheUnitLacks", [](ConfigModel& m) {
                 // The size of an action is its delay in seconds plus one, so 20 reads "on after
                 // 19s", just as -7 reads "off after 6s". One key gets two findings here: an error
                 // because 20 lies beyond 6, and a warning because a unit with one outlet has no
                 // outlet 4.
                 m.outletCount = 1; m.fourOutletFlag = false; m.outletAction[3][0] = 20; },
             {{"sources.0.outletAction.3", E, LintText::OutletAction, {"on after 19s", "-6–6"}},
              {"sources.0.outletAction.3", W, LintText::OutletNotOnUnit, {"4"}}}}
), [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// What an installer may well mean is no finding.
INSTANTIATE_TEST_SUITE_P(Meant, Rules, testing::Values(
    RuleCase{"SourceFeedingNoZone", [](ConfigModel& m) { m.zoneInput = {}; }, {}},
    RuleCase{"NamesWithAccentsAndABackslash", [](ConfigModel& m) { m.sourceName[3] = "Caf\xC3\xA9 \\ \xC2\xA0"; m.outletName[2] = "\xC3\x9F"; }, {}},
    RuleCase{"SameNamesBeyondTheSourcesInUse", [](ConfigModel& m) { m.sourceName[6] = m.sourceName[7] = ""; m.sourceName[8] = "1 Tuner"; }, {}},
    RuleCase{"SameNamesBeyondTheMemoriesInUse", [](ConfigModel& m) { m.memoryName[2] = m.memoryName[0]; m.memoryName[3] = ""; }, {}},
    RuleCase{"OutletNamesOfAOneOutletUnit", [](ConfigModel& m) {
                 // On a unit with four outlets an empty name and a repeated "AC OUT 1" each give a
                 // warning. Here outlets 1 and 2 are not on the unit, so their names do not count.
                 m.outletCount = 1; m.fourOutletFlag = false; m.outletName[1] = ""; m.outletName[2] = "AC OUT 1"; }, {}},
    RuleCase{"OutletOnWithOneSourceOffWithAnother", [](ConfigModel& m) { m.outletAction[1][2] = 2; m.outletAction[1][4] = -6; }, {}},
    RuleCase{"OutletOnAndOffAtStandby", [](ConfigModel& m) { m.outletAction[0][1] = 1; m.outletOffAtStandby = 1; m.outletOffAtOff = 1; m.outlet1StandbyFlag = true; }, {}},
    RuleCase{"OutletOnAndOffWhenSwitchedOff", [](ConfigModel& m) { m.outletAction[3][1] = 6; m.outletOffAtOff = 8; }, {}},
    RuleCase{"OutletSwitchedOnlyBySourcesNotInUse", [](ConfigModel& m) { m.outletAction[0][8] = 1; }, {}},
    RuleCase{"OneOutletUnitKeepingActionsOfSourcesNotInUse", [](ConfigModel& m) {
                 // Source 9 is beyond the sources in use (0 to 5), so its action on an outlet the
                 // unit lacks is left alone. The same kind of action on source 1 is a warning.
                 m.outletCount = 1; m.fourOutletFlag = false; m.outletAction[3][9] = 2; }, {}},
    RuleCase{"RoutesOffWithOneCode", [](ConfigModel& m) { m.irRouteCommand[6] = -16; m.irRouteRc5System[6] = 9; m.irRouteRc5Command[6] = 40; }, {}},
    RuleCase{"RoutesOnWithOneCommandOnOtherSystems", [](ConfigModel& m) { m.irRouteCommand[6] = 5; m.irRouteRc5System[6] = 10; m.irRouteRc5Command[6] = 40; }, {}},
    RuleCase{"FinestEncoderWhileDiagnosing", [](ConfigModel& m) { m.encoderResolution = 85; m.debugLevel = 1; },
             {{"debugLevel", W, LintText::DiagnosticsOn, {"DebugLevel1"}}}},
    RuleCase{"RoutingOnWithARoute", [](ConfigModel& m) { m.irRoutingEnabled = 1; }, {}},
    RuleCase{"LevelsAtTheirLimits", [](ConfigModel& m) { m.inputLevel[0].fill(20); m.outputLevel[core::AL].fill(20); }, {}},
    RuleCase{"UnlistedSettingAndReservedFlag", [](ConfigModel& m) { m.unlistedSetting = 255; m.reservedFlag = true; }, {}},
    RuleCase{"NamesInUtf8", [](ConfigModel& m) { m.sourceName[1] = "Küche 🎵"; m.memoryName[0] = "Été"; }, {}}
), [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The rule cases rest on this: they start from the English factory configuration and compare
// complete lists, so a finding in the untouched configuration would turn up in them as well.
TEST(Lint, FactoryConfigurationInEveryLanguageHasNoFinding)
{
    for (int language = 0; language < text::languageCount; ++language) {
        const std::vector<Finding> findings = core::lint::check(factory(language));
        EXPECT_TRUE(findings.empty()) << "language " << language << ":" << describe(findings);
    }
}

// What the editor offers is what --set takes: a value the checks call an error
// is refused by --set for the same key, and the factory value is taken again.
TEST(Lint, ErrorsAreValuesThatSetRefuses)
{
    // Each change must give errors only, and only errors whose key is a single setting, because
    // the loop below stops the test at a warning or at the key of a group.
    const std::vector<std::function<void(ConfigModel&)>> damages = {
        [](ConfigModel& m) { m.sourceCount = 11; },        [](ConfigModel& m) { m.memoryCount = 0; },
        [](ConfigModel& m) { m.languageIndex = 9; },       [](ConfigModel& m) { m.irRoutingEnabled = 7; },
        [](ConfigModel& m) { m.inputLevel[1][2] = 30; },   [](ConfigModel& m) { m.zoneInput[core::ZoneC][3][0] = true; },
        [](ConfigModel& m) { m.exLoopBridged[0][core::BL] = false; },
        [](ConfigModel& m) { m.outletAction[1][1] = -12; }, [](ConfigModel& m) { m.irRouteCommand[4] = 42; },
        [](ConfigModel& m) { m.displayColour = 14; },      [](ConfigModel& m) { m.encoderResolution = 100; },
        [](ConfigModel& m) { m.mutingDifference = 30; },   [](ConfigModel& m) { m.irRouteRc5System[2] = 40; },
    };
    for (std::size_t d = 0; d < damages.size(); ++d) {
        ConfigModel damaged = factory();
        damages[d](damaged);
        const std::vector<Finding> findings = core::lint::check(damaged);
        // Without this a change that no rule notices would pass, as the loop over its findings
        // would not run at all.
        ASSERT_FALSE(findings.empty()) << "damage " << d;
        for (const Finding& f : findings) {
            ASSERT_EQ(f.severity, Severity::Error) << f.key;
            const int index = keyIndex(f.key);
            // For -1 valueText gives an empty text, and --set could then refuse the empty value
            // instead of the damaged one, proving nothing.
            ASSERT_GE(index, 0) << f.key;
            // The model being set is a fresh one. The damaged model serves only as the source of
            // the bad value's text.
            ConfigModel model = factory();
            // Writes the damaged value in the text form, as a user would type it after --set: the
            // key, an equals sign and the value, for example for sourceCount with 11.
            EXPECT_FALSE(tf::setSettings(model, {f.key + "=" + tf::valueText(damaged, index)}).ok) << f.key;
            // The counterpart to the refusal: the same key with its factory value is accepted, so
            // the refusal was due to the value and not to the key or the way the setting is
            // written. It runs on the same model, which must still take a setting after a refused
            // one.
            EXPECT_TRUE(tf::setSettings(model, {f.key + "=" + tf::valueText(factory(), index)}).ok) << f.key;
        }
    }
}

// Every key of the factory configuration holds a value the editor offers.
TEST(Lint, EveryFactoryValueIsOffered)
{
    const ConfigModel model = factory();
    const std::vector<std::string> keys = tf::allKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_TRUE(tf::valueOffered(model, static_cast<int>(i))) << keys[i];
    // Positions outside the keys are never offered nor a list.
    for (const int outside : {-1, static_cast<int>(keys.size())}) {
        // The two positions next to the valid range: -1, which keyIndex returns for an unknown
        // key, and the number of keys, one past the last.
        EXPECT_FALSE(tf::valueOffered(model, outside));
        EXPECT_FALSE(tf::isListSetting(outside));
        EXPECT_EQ(tf::valueText(model, outside), "");
    }
}

// On any image a file may hold, the keys with an error are exactly those whose
// value the editor does not offer (zones, loops and flags among them), every
// finding names a key or group of the text form, and every message is filled.
TEST(Lint, ErrorsOfRandomImagesAreTheValuesNotOffered)
{
    const std::vector<std::string> keys = tf::allKeys();
    // The fixed seed makes a failing round come back on the next run. The engine's numbers are
    // laid down by the C++ standard but those of uniform_int_distribution are not, so another
    // standard library may produce other images.
    std::mt19937 random(20261216);
    for (int round = 0; round < 150; ++round) {
        ConfigModel model = factory();
        // Puts the factory configuration into the image before bytes are changed in it. Round 0
        // changes one byte and round 149 makes 597 changes, where a position may be hit more than
        // once. Positions start at 3, so the first three bytes stay as written.
        core::FillSDdata(model);
        // Bytes of the image changed at random, more of them in later rounds.
        for (int n = 0; n < 1 + round * 4; ++n)
            model.configImage[std::uniform_int_distribution<std::size_t>(3, core::imageSize - 1)(random)] =
                static_cast<std::uint8_t>(random());
        // Reads the changed image back into the model. Until this call the changes are in the
        // image alone, and the checks below would still see factory values.
        core::Filldata(model);
        std::vector<std::string> notOffered;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!tf::valueOffered(model, static_cast<int>(i)))
                notOffered.push_back(keys[i]);
        // Takes one entry for each error, repeats included. A key reported twice as an error makes
        // this list longer than the other, so the comparison also holds the checks to one error a
        // key.
        std::vector<std::string> errors;
        for (const Finding& f : core::lint::check(model)) {
            // rfind with position 0 tests whether the key starts with the group. The added dot
            // keeps whole parts together: irRoutes.1 matches irRoutes.1.command but would not
            // match a key starting with irRoutes.10.
            const bool group = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return k.rfind(f.key + ".", 0) == 0; });
            // A group is enough for a warning only. An error that names a group fails the
            // comparison at the end of the round, where the other list holds nothing but full
            // keys.
            EXPECT_TRUE(keyIndex(f.key) >= 0 || group) << f.key;
            // Every place filled: no "{" is left beside the values (a name may hold one).
            for (int language = 0; language < text::languageCount; ++language) {
                // A copy, since the values are cut out of it below.
                std::string message = core::lint::message(f, language);
                for (const std::string& value : f.values)
                    if (const std::size_t at = message.find(value); !value.empty() && at != std::string::npos)
                        message.erase(at, value.size());
                // Random bytes can put a brace into a name, and the name into the message. With
                // the values cut out, a brace that remains belongs to the message text itself,
                // which means a place was not filled.
                EXPECT_EQ(message.find("{"), std::string::npos) << f.key;
            }
            // Warnings are left out because they concern values the editor does offer, such as two
            // sources with one name.
            if (f.severity == Severity::Error)
                errors.push_back(f.key);
        }
        // The checks report in an order of their own and the other list follows the order of the
        // keys. Sorting both leaves only the contents to compare.
        std::sort(errors.begin(), errors.end());
        std::sort(notOffered.begin(), notOffered.end());
        // Ends the test at the first round that differs; its number together with the fixed seed
        // is enough to reach the same image again.
        ASSERT_EQ(errors, notOffered) << "round " << round;
    }
}

TEST(Lint, FailsOnErrorsOrWithStrictOnAnyFinding)
{
    const std::vector<Finding> none;
    // The findings are made by hand, so the answers depend on their severity and the strict
    // argument, not on what the rules report.
    const std::vector<Finding> warning = {Finding{"sources.1.name", W, LintText::SourceNoName, {}}};
    const std::vector<Finding> error = {Finding{"sourceCount", E, LintText::SourceCount, {"1", "2–10"}}};
    EXPECT_FALSE(core::lint::fails(none, false));
    EXPECT_FALSE(core::lint::fails(none, true));
    EXPECT_FALSE(core::lint::fails(warning, false));
    EXPECT_TRUE(core::lint::fails(warning, true));
    EXPECT_TRUE(core::lint::fails(error, false));
    EXPECT_EQ(core::lint::severityWord(E), "error");
    EXPECT_EQ(core::lint::severityWord(W), "warning");
}

// Each message exists in the four languages, translated, and names the same values.
TEST(LintTexts, EveryMessageInFourLanguagesWithTheSameValues)
{
    // Collects the single character between each pair of braces, so two texts can be compared by
    // the values they name, whatever their wording.
    auto placeholders = [](std::string_view text) {
        std::string found;
        // Written as i + 2 < size, because size() - 2 would wrap around to a huge number for a
        // text shorter than two characters.
        for (std::size_t i = 0; i + 2 < text.size(); ++i)
            if (text[i] == '{' && text[i + 2] == '}')
                found += text[i + 1];
        // A translation may name the values in another order: "{2} ... {1}" collects 21 and sorts
        // to 12, equal to the English text. A place left out or used twice still differs.
        std::sort(found.begin(), found.end());
        return found;
    };
    // Relies on the LintText values running from 0 without gaps up to lintTextCount, as each
    // number is cast to the enum.
    for (int id = 0; id < text::lintTextCount; ++id) {
        const auto message = static_cast<LintText>(id);
        const std::string_view english = text::lintText(message, text::English);
        EXPECT_FALSE(english.empty()) << id;
        // Starts at 1 because English is language 0, and English compared with itself would fail
        // the check that the texts differ.
        for (int language = 1; language < text::languageCount; ++language) {
            const std::string_view other = text::lintText(message, language);
            EXPECT_FALSE(other.empty()) << id << " " << language;
            // Catches a text copied from English and left untranslated. It also means that a
            // translation may not happen to read exactly like the English text.
            EXPECT_NE(other, english) << id << " " << language;
            EXPECT_EQ(placeholders(other), placeholders(english)) << id << " " << language;
        }
        // Language 7 lies beyond the four; the answer must be the English text, not an empty one.
        EXPECT_EQ(text::lintText(message, 7), english) << "an unknown language answers in English";
    }
}

TEST(LintTexts, ValuesFillTheirPlaces)
{
    // Each value lands in its own place: 9 as the system, 41 as the command, and irRoutes.1 as the
    // other route.
    EXPECT_EQ(text::lintMessage(LintText::RouteSameCode, text::English, {"9", "41", "irRoutes.1"}),
              "This route is on with the same RC5 code (system 9, command 41) as irRoutes.1.");
    EXPECT_EQ(text::lintMessage(LintText::SourceCount, text::German, {"11", "2–10"}),
              "Die Zahl der Quellen ist 11; der Editor bietet 2–10 an.");
    // A value holding braces is put in as it is, not read again.
    EXPECT_EQ(text::lintMessage(LintText::SourceSameName, text::English, {"{2}"}),
              "A source in use has the same name as {2}.");
}

} // namespace
