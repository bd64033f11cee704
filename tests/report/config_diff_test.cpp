/*
 * The tests take two copies of the factory configuration, change one or both, and pin the exact
 * wording of the differences between them. Most results go from compareConfigurations through
 * differencesText as plain text; the last test passes them to differencesPage and looks for
 * fragments of markup. The first argument is the old side: its values stand left of the arrow and
 * its names appear in the headings. Expected strings are compared byte for byte, so non-ASCII
 * characters are spelled as UTF-8 escapes.
 */
#include "core/config_model.h"
#include "report/config_diff.h"
#include "core/language_switch.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The factory configuration as an English editor saves it.
core::ConfigModel factory()
{
    // Each call builds a separate model, so a test can alter one copy while the other keeps the
    // factory values that the expected strings quote, such as "6" sources or "AC OUT 2".
    core::ConfigModel model;
    core::SetDefaults(model);
    core::selectLanguage(model, text::English);
    return model;
}

// The language argument selects the words of the report and leaves both models alone. Names stored
// in a model, such as "1 Tuner", therefore stay the same in every language tested.
std::string diff(const core::ConfigModel& a, const core::ConfigModel& b, int language = text::English)
{
    return report::differencesText(report::compareConfigurations(a, b, language));
}

// The change is applied to a fresh factory model that becomes the new side; the old side stays
// untouched. The name is printed when the comparison fails.
struct Case {
    const char* name;
    std::function<void(core::ConfigModel&)> change;
    // This is the whole text, not a fragment, so a change that gives one line too many or puts the
    // lines in another order fails as well.
    const char* expected; // from the factory configuration to the changed one, in English
};

// One change each, and the lines it gives.
const Case cases[] = {
    {"one setting", [](core::ConfigModel& m) { m.displayBrightness = 160; },
     "Display: Brightness = medium \xE2\x86\x92 bright\n"},
    {"one routing change in one source", [](core::ConfigModel& m) {
         // The indexes are zone, source and input, with inputs counted from 0: [2][1] is IN2 of
         // source 2. Moving a zone takes both assignments, because clearing the old input alone
         // leaves the zone with none, which reads "Not" as in the next case.
         m.zoneInput[core::ZoneA][2][1] = false;
         m.zoneInput[core::ZoneA][2][2] = true;
     },
     "Audio-Channel 2 (2 CD):\n  Active input channels: red = IN2 \xE2\x86\x92 IN3\n"},
    {"a zone loses its input", [](core::ConfigModel& m) { m.zoneInput[core::ZoneC][5][5] = false; },
     "Audio-Channel 5 (5.1 DVD):\n  Active input channels: yellow = IN6 \xE2\x86\x92 Not\n"},
    {"a renamed outlet", [](core::ConfigModel& m) { m.outletName[1] = "Sub & <Amp>"; },
     "Parameter outputs global: Name of Switch 2 = AC OUT 2 \xE2\x86\x92 Sub & <Amp>\n"},
    {"a renamed source keeps its old name in the heading", [](core::ConfigModel& m) { m.sourceName[1] = "Radio"; },
     "Audio-Channel 1 (1 Tuner):\n  Title = 1 Tuner \xE2\x86\x92 Radio\n"},
    {"an emptied memory name", [](core::ConfigModel& m) { m.memoryName[1].clear(); },
     "Volume-Memory: Memory 2 = Memory B \xE2\x86\x92 (empty)\n"},
    {"different source counts", [](core::ConfigModel& m) { m.sourceCount = 8; },
     "Quantity Audio-Channels = 6 \xE2\x86\x92 8\n"},
    {"levels, bridge and outlet of a hidden source", [](core::ConfigModel& m) {
         // Source 9 lies above the factory count of 6 and is still compared. The index order
         // differs between the arrays: inputLevel and exLoopBridged take the source first,
         // outputLevel and outletAction take it last.
         m.inputLevel[9][2] = 3;
         m.outputLevel[core::CR][9] = 12;
         // The bridge is stored separately for left and right. Clearing the left one leaves the
         // right one set, so the text goes from "Yes" to "Right".
         m.exLoopBridged[9][core::BL] = false;
         // The sign gives the direction and the size gives the delay plus one: -6 reads "Off after
         // 5s", 3 reads "On after 2s" and 1 reads plain "On". The outlet index counts from 0, so 3
         // is Outlet 4.
         m.outletAction[3][9] = -6;
     },
     "Audio-Channel 9 (9 Phono):\n"
     "  Attenuation inputs: IN3 = 0dB \xE2\x86\x92 -3dB\n"
     "  Attenuation outputs: yellow-Right = 0dB \xE2\x86\x92 12dB\n"
     "  ExIn/Out bridged: green = Yes \xE2\x86\x92 Right\n"
     "  External switches at Bendur: Outlet 4 (AC OUT 4) = no change \xE2\x86\x92 Off after 5s\n"},
    {"global outlet options", [](core::ConfigModel& m) {
         // Both fields hold one bit per outlet, lowest bit first: 0x4 is bit 2, Outlet 3, and 0x8
         // is bit 3, Outlet 4.
         m.outletPhase = 0x4;
         m.outletOffAtOff = 0x8;
     },
     "Parameter outputs global: Outlet 3 (AC OUT 3): switching point = zero \xE2\x86\x92 max\n"
     "Parameter outputs global: Outlet 4 (AC OUT 4): Off at off = No \xE2\x86\x92 Yes\n"},
    {"two unnamed outlets are told apart by their numbers", [](core::ConfigModel& m) {
         // With both names empty on the new side, the number and the old name still identify each
         // outlet in the source's lines. The global lines come before those of the sources.
         m.outletName[0].clear();
         m.outletName[1].clear();
         m.outletAction[0][1] = 1;
         m.outletAction[1][1] = 1;
     },
     "Parameter outputs global: Name of Switch 1 = AC OUT 1 \xE2\x86\x92 (empty)\n"
     "Parameter outputs global: Name of Switch 2 = AC OUT 2 \xE2\x86\x92 (empty)\n"
     "Audio-Channel 1 (1 Tuner):\n"
     "  External switches at Bendur: Outlet 1 (AC OUT 1) = no change \xE2\x86\x92 On\n"
     "  External switches at Bendur: Outlet 2 (AC OUT 2) = no change \xE2\x86\x92 On\n"},
    {"outlet 1's second copy of its standby setting", [](core::ConfigModel& m) { m.outlet1StandbyFlag = true; },
     "Parameter outputs global: Outlet 1 (AC OUT 1): Off at standby = No \xE2\x86\x92 No (copy in the flag byte: Yes)\n"},
    {"the four-outlet flag without the count", [](core::ConfigModel& m) { m.fourOutletFlag = false; },
     "Other settings: Number of outlets = 4 \xE2\x86\x92 4 (Four outlets shown: No)\n"},
    {"the outlet form switched to one outlet", [](core::ConfigModel& m) {
         // Flag and count agree here, so the text shows just the count. In the case above the flag
         // changes alone and the count stays 4, so the flag has to be spelled out or both sides
         // would read the same.
         m.fourOutletFlag = false;
         m.outletCount = 1;
     },
     "Other settings: Number of outlets = 4 \xE2\x86\x92 1\n"},
    {"debug level and upload", [](core::ConfigModel& m) {
         m.debugLevel = 2;
         m.autoUploadFlag = false;
     },
     "Other settings: Debug level = none \xE2\x86\x92 level 2\n"
     "Other settings: Automatic upload to the Bendur = Yes \xE2\x86\x92 No\n"},
    {"muting in percent follows the unit", [](core::ConfigModel& m) {
         // Each side is worded with its own unit. The stored number is twice the one shown in
         // both: 60 reads -30dB in the old unit and 40 reads 20% in the new one.
         m.volumeUnit = 3;
         m.mutingDifference = 40;
     },
     "Volume: Unit = dB Automatic \xE2\x86\x92 % 3x\nVolume: Muting difference = -30dB \xE2\x86\x92 20%\n"},
    {"two values that read the same show what is stored", [](core::ConfigModel& m) { m.mutingDifference = 70; },
     "Volume: Muting difference = -30dB (60) \xE2\x86\x92 -30dB (70)\n"},
    {"a delay shown as the nearest shorter one", [](core::ConfigModel& m) { m.standbyAfter = 2; },
     "Energy: Standby after = never \xE2\x86\x92 5min\n"},
    {"settings the report does not print", [](core::ConfigModel& m) {
         // The language stored in the model is itself a compared setting. Changing it gives a line
         // but does not translate the report, which stays in the language passed to diff.
         m.irRoutingEnabled = 1;
         m.languageIndex = 2;
         m.unlistedSetting = 11;
         // Index 2 is Route 3. A route's command, RC5 system and RC5 command share one line, so
         // these two changes give a single difference.
         m.irRouteCommand[2] = 13;
         m.irRouteRc5System[2] = 16;
     },
     "Remote Control: IR routing = No \xE2\x86\x92 Yes\n"
     "IR routing table: Route 3 = 1, 00 TV 1, 0 (switched off) \xE2\x86\x92 Mute, 16 Audio Amplifier, 0\n"
     "Other settings: Language = English \xE2\x86\x92 Fran\xC3\xA7" "ais\n"
     "Other settings: Parameter without a control = 10 \xE2\x86\x92 11\n"},
    {"a value without a text shows its number", [](core::ConfigModel& m) { m.volumeStep = 6; },
     "Volume: Step = 1 \xE2\x86\x92 6\n"},
};

TEST(ConfigDiff, IdenticalConfigurationsHaveNoDifferences)
{
    const core::ConfigModel a = factory();
    core::ConfigModel b = factory();
    b.currentFileName = "elsewhere.tvc"; // editor state is not a setting
    b.currentSource = 4;
    b.configImage.fill(0x55);
    // The list is checked as well as the text, so a difference that happened to print nothing
    // would still be caught.
    EXPECT_TRUE(report::compareConfigurations(a, b, text::English).empty());
    EXPECT_EQ(diff(a, b), "");
}

TEST(ConfigDiff, EachChangeGivesItsLinesInTheReportsWords)
{
    for (const Case& c : cases) {
        // Both models are rebuilt for every case, so one case's change cannot show up in the next
        // one's lines.
        const core::ConfigModel a = factory();
        core::ConfigModel b = factory();
        c.change(b);
        EXPECT_EQ(diff(a, b), c.expected) << c.name;
    }
}

TEST(ConfigDiff, BothDirections)
{
    core::ConfigModel a = factory();
    core::ConfigModel b = factory();
    b.displayBrightness = 160;
    b.zoneInput[core::ZoneB][3][2] = false;
    EXPECT_EQ(diff(a, b), "Display: Brightness = medium \xE2\x86\x92 bright\n"
                          "Audio-Channel 3 (3 TV):\n  Active input channels: green = IN3 \xE2\x86\x92 Not\n");
    // Swapping the arguments swaps the two values in each line. Headings and line order stay the
    // same, since no name differs between the models.
    EXPECT_EQ(diff(b, a), "Display: Brightness = bright \xE2\x86\x92 medium\n"
                          "Audio-Channel 3 (3 TV):\n  Active input channels: green = Not \xE2\x86\x92 IN3\n");
}

TEST(ConfigDiff, TheWordsFollowTheLanguage)
{
    const core::ConfigModel a = factory();
    core::ConfigModel b = factory();
    b.displayBrightness = 160;
    b.outletAction[0][1] = 3;
    const struct {
        int language;
        const char* expected;
    } languages[] = {
        {text::English, "Display: Brightness = medium \xE2\x86\x92 bright\nAudio-Channel 1 (1 Tuner):\n"
                        "  External switches at Bendur: Outlet 1 (AC OUT 1) = no change \xE2\x86\x92 On after 2s\n"},
        {text::German, "Anzeige: Helligkeit = mittel \xE2\x86\x92 hell\nAudio-Channel 1 (1 Tuner):\n"
                       "  Externe Schalter im Bendur: Steckdose 1 (AC OUT 1) = keine \xC3\x84nderung \xE2\x86\x92 Ein nach 2s\n"},
        {text::French, "Afficher: Luminosit\xC3\xA9 = moyen \xE2\x86\x92 lumineux\nCha\xC3\xAEne-Audio 1 (1 Tuner):\n"
                       "  Commutateurs externes Bendur: Prise 1 (AC OUT 1) = inchang\xC3\xA9 \xE2\x86\x92 commuter apr\xC3\xA8s 2s\n"},
        {text::Spanish, "Pantalla: Brillo = medio \xE2\x86\x92 luminoso\nCanal-Audio 1 (1 Tuner):\n"
                        "  Interruptor externo Bendur: Enchufe 1 (AC OUT 1) = invariable \xE2\x86\x92 conectado despu\xC3\xA9s 2s\n"},
    };
    for (const auto& l : languages)
        EXPECT_EQ(diff(a, b, l.language), l.expected) << "language " << l.language;
}

TEST(ConfigDiff, EveryWordFollowsTheLanguage)
{
    const core::ConfigModel a = factory();
    core::ConfigModel b = factory();
    // The four changes land in four different groups, so the check covers wording from several
    // parts of the report. Index 4 is Route 5, and 0x2 is the bit of Outlet 2.
    b.irRoutingEnabled = 1;
    b.irRouteRc5Command[4] = 7;
    b.outletPhase = 0x2;
    b.debugLevel = 1;
    const struct {
        int language;
        const char* expected;
    } languages[] = {
        {text::English, "Remote Control: IR routing = No \xE2\x86\x92 Yes\n"
                        "Parameter outputs global: Outlet 2 (AC OUT 2): switching point = zero \xE2\x86\x92 max\n"
                        "IR routing table: Route 5 = 1, 00 TV 1, 0 (switched off) \xE2\x86\x92 1, 00 TV 1, 7 (switched off)\n"
                        "Other settings: Debug level = none \xE2\x86\x92 level 1\n"},
        {text::German, "Fernbedienung: IR-Routing = Nein \xE2\x86\x92 Ja\n"},
        {text::French, "T\xC3\xA9l\xC3\xA9" "commande: Routage IR = Non \xE2\x86\x92 Oui\n"},
        {text::Spanish, "Control remoto: Enrutamiento IR = No \xE2\x86\x92 S\xC3\xAD\n"},
    };
    // Just the beginning is compared, because the other three languages list only their first
    // line. A result shorter than the expected text still fails, since substr then returns all of
    // it.
    for (const auto& l : languages)
        EXPECT_EQ(diff(a, b, l.language).substr(0, std::string(l.expected).size()), l.expected) << "language " << l.language;

    // No English word is left in the other languages' lines.
    for (const int language : {text::German, text::French, text::Spanish}) {
        const std::string lines = diff(a, b, language);
        // The search is case-sensitive and also matches inside longer words, so a translation that
        // merely contains "none" would fail here.
        for (const char* english : {"IR routing", "Outlet", "Debug level", "none", "level 1", "IR Routing Table"})
            EXPECT_EQ(lines.find(english), std::string::npos) << english << " in language " << language << ":\n" << lines;
    }
}

// Names as the window shows them, one item a line, always valid UTF-8.
TEST(ConfigDiff, NamesAreShownVisiblyOnOneLine)
{
    // Control characters appear as their visible Unicode symbols, invalid bytes as the replacement
    // character, and an arrow inside a name as "->" so that it can't be taken for the separator.
    // When both names then read the same, their bytes follow in hex. Some expected literals are
    // split, as in "\x89" "b", because the compiler would otherwise read the b as another hex
    // digit.
    const struct {
        const char* name;
        std::string a;
        std::string b;
        const char* expected;
    } cases[] = {
        {"a line break", "1 Tuner", "Radio\nTwo",
         "Audio-Channel 1 (1 Tuner):\n  Title = 1 Tuner \xE2\x86\x92 Radio\xE2\x90\x8ATwo\n"},
        {"a tab and a carriage return", "1 Tuner", "a\tb\r",
         "Audio-Channel 1 (1 Tuner):\n  Title = 1 Tuner \xE2\x86\x92 a\xE2\x90\x89" "b\xE2\x90\x8D\n"},
        {"the arrow", "1 Tuner", "x \xE2\x86\x92 y",
         "Audio-Channel 1 (1 Tuner):\n  Title = 1 Tuner \xE2\x86\x92 x -> y\n"},
        {"bytes that are not UTF-8, in the heading too", "T\xFFner", "Tuner",
         "Audio-Channel 1 (T\xEF\xBF\xBDner):\n  Title = T\xEF\xBF\xBDner \xE2\x86\x92 Tuner\n"},
        {"two names that read the same show their bytes", "\xFF", "\xC3",
         "Audio-Channel 1 (\xEF\xBF\xBD):\n  Title = \xEF\xBF\xBD (FF) \xE2\x86\x92 \xEF\xBF\xBD (C3)\n"},
    };
    for (const auto& c : cases) {
        core::ConfigModel a = factory();
        core::ConfigModel b = factory();
        a.sourceName[1] = c.a;
        b.sourceName[1] = c.b;
        EXPECT_EQ(diff(a, b), c.expected) << c.name;
    }
}

TEST(ConfigDiff, ThePageEscapesNamesAndSaysWhenNothingDiffers)
{
    core::ConfigModel a = factory();
    core::ConfigModel b = factory();
    b.outletName[1] = "Sub & <Amp>";
    b.sourceName[2] = "R&B";
    // The file names go through the same escaping as the names from the models, so both contain
    // markup characters here.
    const std::string page = report::differencesPage(report::compareConfigurations(a, b, text::English),
                                                     "a<1>.tvc", "b&c.tvc", text::English);
    EXPECT_NE(page.find("a&lt;1&gt;.tvc \xE2\x86\x92 b&amp;c.tvc<br>"), std::string::npos) << page;
    EXPECT_NE(page.find("<b>Parameter outputs global:</b><br>Name of Switch 2 = AC OUT 2 \xE2\x86\x92 Sub &amp; &lt;Amp&gt;<br>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<b>Audio-Channel 2 (2 CD):</b><br>Title = 2 CD \xE2\x86\x92 R&amp;B<br>"), std::string::npos)
        << page;
    EXPECT_EQ(page.find("<Amp>"), std::string::npos);
    EXPECT_EQ(page.find("No differences."), std::string::npos);

    // The number of sources, a line without a heading, follows the group
    // before it without a blank line; the next heading has one before it.
    core::ConfigModel c = a;
    // This model was copied from the unchanged one, so the outlet and source names set above do
    // not appear in the second page.
    c.displayBrightness = 160;
    c.sourceCount = 4;
    c.sourceName[2] = "Radio";
    const std::string counted = report::differencesPage(report::compareConfigurations(a, c, text::English), "a.tvc",
                                                        "c.tvc", text::English);
    EXPECT_NE(counted.find("Brightness = medium \xE2\x86\x92 bright<br>Quantity Audio-Channels = 6 \xE2\x86\x92 4<br><br>"
                           "<b>Audio-Channel 2 (2 CD):</b><br>"),
              std::string::npos)
        << counted;
    EXPECT_EQ(counted.find("<br><br>Quantity"), std::string::npos) << counted;
    // The last group also ends with a blank line before the font tag closes.
    EXPECT_NE(counted.find("Title = 2 CD \xE2\x86\x92 Radio<br><br></font>"), std::string::npos) << counted;

    // An empty list still gives a page with its title and a sentence in the chosen language,
    // whereas the plain text for equal configurations is empty.
    const std::string same = report::differencesPage({}, "a.tvc", "b.tvc", text::German);
    EXPECT_NE(same.find("<font size=\"5\">Unterschiede<br></font>"), std::string::npos) << same;
    EXPECT_NE(same.find("Keine Unterschiede.<br>"), std::string::npos) << same;
}

} // namespace
