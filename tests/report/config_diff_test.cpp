#include "core/config_model.h"
#include "report/config_diff.h"
#include "text/language_switch.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The factory configuration as an English editor saves it.
core::ConfigModel factory()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    text::selectLanguage(model, text::English);
    return model;
}

std::string diff(const core::ConfigModel& a, const core::ConfigModel& b, int language = text::English)
{
    return report::differencesText(report::compareConfigurations(a, b, language));
}

struct Case {
    const char* name;
    std::function<void(core::ConfigModel&)> change;
    const char* expected; // from the factory configuration to the changed one, in English
};

// One change each, and the lines it gives.
const Case cases[] = {
    {"one setting", [](core::ConfigModel& m) { m.displayBrightness = 160; },
     "Display: Brightness = medium \xE2\x86\x92 bright\n"},
    {"one routing change in one source", [](core::ConfigModel& m) {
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
         m.inputLevel[9][2] = 3;
         m.outputLevel[core::CR][9] = 12;
         m.exLoopBridged[9][core::BL] = false;
         m.outletAction[3][9] = -6;
     },
     "Audio-Channel 9 (9 Phono):\n"
     "  Attenuation inputs: IN3 = 0dB \xE2\x86\x92 -3dB\n"
     "  Attenuation outputs: yellow-Right = 0dB \xE2\x86\x92 12dB\n"
     "  ExIn/Out bridged: green = Yes \xE2\x86\x92 Right\n"
     "  External switches at Bendur: AC OUT 4 = no change \xE2\x86\x92 Off after 5s\n"},
    {"global outlet options", [](core::ConfigModel& m) {
         m.outletPhase = 0x4;
         m.outletOffAtOff = 0x8;
     },
     "Parameter outputs global: AC OUT 3: switching point = zero \xE2\x86\x92 max\n"
     "Parameter outputs global: AC OUT 4: Off at off = No \xE2\x86\x92 Yes\n"},
    {"muting in percent follows the unit", [](core::ConfigModel& m) {
         m.volumeUnit = 3;
         m.mutingDifference = 40;
     },
     "Volume: Unit = dB Automatic \xE2\x86\x92 % 3x\nVolume: Muting difference = -30dB \xE2\x86\x92 20%\n"},
    {"two values that read the same show what is stored", [](core::ConfigModel& m) { m.mutingDifference = 70; },
     "Volume: Muting difference = -30dB (60) \xE2\x86\x92 -30dB (70)\n"},
    {"a delay shown as the nearest shorter one", [](core::ConfigModel& m) { m.standbyAfter = 2; },
     "Energy: Standby after = never \xE2\x86\x92 5min\n"},
    {"settings the report does not print", [](core::ConfigModel& m) {
         m.irRoutingEnabled = 1;
         m.languageIndex = 2;
         m.unlistedSetting = 11;
         m.irRouteCommand[2] = 13;
         m.irRouteRc5System[2] = 16;
     },
     "Remote Control: Routing = No \xE2\x86\x92 Yes\n"
     "IR Routing Table: Route 3 = 1, 00 TV 1, 0 (switched off) \xE2\x86\x92 Mute, 16 Audio Amplifier, 0\n"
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
    EXPECT_TRUE(report::compareConfigurations(a, b, text::English).empty());
    EXPECT_EQ(diff(a, b), "");
}

TEST(ConfigDiff, EachChangeGivesItsLinesInTheReportsWords)
{
    for (const Case& c : cases) {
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
                        "  External switches at Bendur: AC OUT 1 = no change \xE2\x86\x92 On after 2s\n"},
        {text::German, "Anzeige: Helligkeit = mittel \xE2\x86\x92 hell\nAudio-Channel 1 (1 Tuner):\n"
                       "  Externe Schalter im Bendur: AC OUT 1 = keine \xC3\x84nderung \xE2\x86\x92 Ein nach 2s\n"},
        {text::French, "Afficher: Luminosit\xC3\xA9 = moyen \xE2\x86\x92 lumineux\nCha\xC3\xAEne-Audio 1 (1 Tuner):\n"
                       "  Commutateurs externes Bendur: AC OUT 1 = inchang\xC3\xA9 \xE2\x86\x92 commuter apr\xC3\xA8s 2s\n"},
        {text::Spanish, "Pantalla: Brillo = medio \xE2\x86\x92 luminoso\nCanal-Audio 1 (1 Tuner):\n"
                        "  Interruptor externo Bendur: AC OUT 1 = invariable \xE2\x86\x92 conectado despu\xC3\xA9s 2s\n"},
    };
    for (const auto& l : languages)
        EXPECT_EQ(diff(a, b, l.language), l.expected) << "language " << l.language;
}

TEST(ConfigDiff, ThePageEscapesNamesAndSaysWhenNothingDiffers)
{
    core::ConfigModel a = factory();
    core::ConfigModel b = factory();
    b.outletName[1] = "Sub & <Amp>";
    b.sourceName[2] = "R&B";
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

    const std::string same = report::differencesPage({}, "a.tvc", "b.tvc", text::German);
    EXPECT_NE(same.find("<font size=\"5\">Unterschiede<br></font>"), std::string::npos) << same;
    EXPECT_NE(same.find("Keine Unterschiede.<br>"), std::string::npos) << same;
}

} // namespace
