/*
 * Compares the HTML page that report::fillpage and report::makeprogtext build with exact expected
 * text. Each test starts from a factory model and from a set of selections, the positions the
 * window's controls show, changes one or both, renders the text and searches it for a fragment.
 * Model data supplies names, inputs, levels and outlet actions, while the selections supply the
 * device-wide settings and the language of the words. One test compares the complete factory page
 * byte for byte, and the others check single passages, out-of-range values, escaping and the
 * number of source sections.
 */
#include "core/config_model.h"
#include "report/report_page.h"
#include "report/report_words.h"
#include "support/factory_selections.h"
#include "core/language_switch.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The factory configuration in English, with the memory names that switching
// to English gives them.
core::ConfigModel englishFactoryModel()
{
    core::ConfigModel model;
    // The defaults go in first, because the language switch then replaces the memory names they
    // set; the expected pages rely on the resulting "Memory A", "Memory B" and so on.
    core::SetDefaults(model);
    core::selectLanguage(model, text::English);
    return model;
}

// What the main window's controls show for the factory values, in English.
using testsupport::factorySelections;

// The page text written one "<br>" per line for reading; the page itself has
// no line breaks.
std::string joinLines(const std::string& text)
{
    // Only line feeds are dropped. Blanks at the end of a line, as after "red green yellow", stay
    // and take part in the comparison.
    std::string out;
    for (char c : text)
        if (c != '\n')
            out += c;
    return out;
}

// Cuts the page behind each break tag and leaves the tag on its piece, so joining the pieces gives
// the page back. Whatever follows the last break becomes the final piece, even when it is empty; a
// text without breaks yields one piece.
std::vector<std::string> splitAfterBreaks(const std::string& page)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = page.find("<br>", from);
        if (at == std::string::npos) {
            lines.push_back(page.substr(from));
            return lines;
        }
        // The 4 is the length of the break tag. For a text of "a", a break and "b", the tag is
        // found at 1, the first piece is the 5 characters from 0, and the search goes on at 5.
        lines.push_back(page.substr(from, at + 4 - from));
        from = at + 4;
    }
}

// Renders one source's section alone, which keeps a search from matching the same words in another
// source's section. The string starts empty, so an empty result means that makeprogtext added
// nothing.
std::string section(const core::ConfigModel& model, int source, const report::Selections& shown = factorySelections())
{
    std::string page;
    report::makeprogtext(page, model, shown, source);
    return page;
}

// Counts matches that do not overlap, since each search resumes behind the previous match. The
// piece must not be empty: an empty one is found at the same position again and the loop would not
// end.
int occurrences(const std::string& text, const std::string& piece)
{
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// Blanks and tag order are part of the expectation, including the two blanks before the equals
// sign in "Off at standby" and the closing order of the tags on the quantity line. Each source
// section takes ten lines, the last one an empty line. Source 5 is the one whose three zones are
// fed from different inputs, which shows that zones are read separately.
const char* const factoryPageEnglish = R"(<html><head><meta http-equiv="content-type" content="text/html; charset=UTF-8" /></head><body><font size="5">Travin Configuration: Travin.tvc<br>
</font><br>
<font size="1"><b>Remote Control:</b> <br>
RC5 code = 19<br>
<br>
<b>Display:</b> <br>
Brightness = medium<br>
Color = White<br>
Text remain time = medium<br>
<br>
<b>Volume: </b><br>
Step = 1<br>
Unit = dB Automatic<br>
Muting difference = -30dB<br>
Encoder resolution = 42<br>
Fade = medium<br>
<br>
<b>Volume-Memory: </b><br>
Quantity Memory = 2<br>
Memory 1: Memory A<br>
Memory 2: Memory B<br>
<br>
<b>Energy: </b><br>
Standby after = never, Travin full off = No, Show countdown = No<br>
Power off after = never<br>
After power on = On<br>
After Bendur off: Button-Light off = No<br>
<br>
<b>Parameter outputs global: </b><br>
AC OUT 1: switching point = zero, Off at standby  = No, Off at off  = No<br>
AC OUT 2: switching point = zero, Off at standby  = No, Off at off  = No<br>
AC OUT 3: switching point = zero, Off at standby  = No, Off at off  = No<br>
AC OUT 4: switching point = zero, Off at standby  = No, Off at off  = No<br>
<br>
<b><u>Quantity Audio-Channels: 6</b></u><br>
<b>Audio-Channel 0 (0 Nix):</b><br>
Active input channels: Not<br>
Attenuation outputs: Not<br>
ExIn/Out bridged: red green yellow <br>
External switches at Bendur: <br>
AC OUT 1 = no change<br>
AC OUT 2 = no change<br>
AC OUT 3 = no change<br>
AC OUT 4 = no change<br>
<br>
<b>Audio-Channel 1 (1 Tuner):</b><br>
Active input channels: red=IN1, green=IN1, yellow=IN1<br>
Attenuation outputs: Not<br>
ExIn/Out bridged: red green yellow <br>
External switches at Bendur: <br>
AC OUT 1 = no change<br>
AC OUT 2 = no change<br>
AC OUT 3 = no change<br>
AC OUT 4 = no change<br>
<br>
<b>Audio-Channel 2 (2 CD):</b><br>
Active input channels: red=IN2, green=IN2, yellow=IN2<br>
Attenuation outputs: Not<br>
ExIn/Out bridged: red green yellow <br>
External switches at Bendur: <br>
AC OUT 1 = no change<br>
AC OUT 2 = no change<br>
AC OUT 3 = no change<br>
AC OUT 4 = no change<br>
<br>
<b>Audio-Channel 3 (3 TV):</b><br>
Active input channels: red=IN3, green=IN3, yellow=IN3<br>
Attenuation outputs: Not<br>
ExIn/Out bridged: red green yellow <br>
External switches at Bendur: <br>
AC OUT 1 = no change<br>
AC OUT 2 = no change<br>
AC OUT 3 = no change<br>
AC OUT 4 = no change<br>
<br>
<b>Audio-Channel 4 (4 Stereo DVD):</b><br>
Active input channels: red=IN4, green=IN4, yellow=IN4<br>
Attenuation outputs: Not<br>
ExIn/Out bridged: red green yellow <br>
External switches at Bendur: <br>
AC OUT 1 = no change<br>
AC OUT 2 = no change<br>
AC OUT 3 = no change<br>
AC OUT 4 = no change<br>
<br>
<b>Audio-Channel 5 (5.1 DVD):</b><br>
Active input channels: red=IN4, green=IN5, yellow=IN6<br>
Attenuation outputs: Not<br>
ExIn/Out bridged: red green yellow <br>
External switches at Bendur: <br>
AC OUT 1 = no change<br>
AC OUT 2 = no change<br>
AC OUT 3 = no change<br>
AC OUT 4 = no change<br>
<br>
</body></html>)";

} // namespace

TEST(ReportPage, FactoryConfigurationInEnglishIsTheDocumentedPage)
{
    // Positions in the selections and values in the model both have to be the factory ones here,
    // as the page draws on both.
    const std::string page = report::fillpage(englishFactoryModel(), factorySelections());
    const std::string expected = joinLines(factoryPageEnglish);

    // Line by line first, so that a difference is reported where it is.
    const std::vector<std::string> got = splitAfterBreaks(page);
    const std::vector<std::string> want = splitAfterBreaks(expected);
    // Guards the expected text itself against an accidental edit: 35 breaks up to the quantity
    // line, 6 sections of 10 and the closing tags make 96 pieces.
    ASSERT_EQ(want.size(), 96u);
    // The bound is the shorter of the two lists, so a page that is too short does not lead to
    // reading past its end. The size check after the loop then reports missing or surplus lines.
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
    EXPECT_EQ(got.size(), want.size());
    // Covers the page as one string, independent of how the helper cuts it.
    EXPECT_EQ(page, expected);
}

TEST(ReportPage, DocumentedCasesInEnglish)
{
    using Edit = std::function<void(core::ConfigModel&, report::Selections&)>;
    // One row is one change to the factory state and a fragment that must then appear.
    struct Case {
        const char* what;
        // Receives both the model and the selections, because some lines of the page follow the
        // one and some the other.
        Edit edit;
        int source; // the section looked at; -1: the whole page
        // Matched anywhere in the rendered text, so a fragment needs enough neighbouring text to
        // pin down its place. Outlet lines such as "AC OUT 1 = no change" repeat in each section,
        // which is why those rows name a source.
        const char* expected;
    };
    // Clears all inputs of source s in every zone. The factory feeds would otherwise remain beside
    // the inputs a case sets, so it has to run before them.
    auto onlyInputs = [](core::ConfigModel& m, int s) {
        for (auto& zone : m.zoneInput)
            zone[s].fill(false);
    };
    const Case cases[] = {
        {"no input in any zone", [&](core::ConfigModel& m, report::Selections&) { onlyInputs(m, 2); }, 2,
         "Active input channels: Not<br>"},
        {"only zone B fed: its comma stays", [&](core::ConfigModel& m, report::Selections&) {
             onlyInputs(m, 2);
             // Indexes are zone, source, input, and input index 1 prints as IN2. The comma belongs
             // to the zone that follows it, so it appears even though zone A prints nothing before
             // it.
             m.zoneInput[core::ZoneB][2][1] = true;
         }, 2, "Active input channels: , green=IN2<br>"},
        {"input level on the input of zone A", [&](core::ConfigModel& m, report::Selections&) {
             onlyInputs(m, 3);
             m.zoneInput[core::ZoneA][3][1] = true;
             m.zoneInput[core::ZoneC][3][6] = true;
             // The level belongs to a source and an input, not to a zone: index 1 of source 3 puts
             // "(-3dB)" behind IN2. IN7 has no level set and gets no brackets.
             m.inputLevel[3][1] = 3;
         }, 3, "Active input channels: red=IN2(-3dB), yellow=IN7<br>"},
        {"two inputs in a zone: the highest is named", [&](core::ConfigModel& m, report::Selections&) {
             // Input indexes 1 and 4 are both on, that is IN2 and IN5; just IN5 is printed.
             onlyInputs(m, 1);
             m.zoneInput[core::ZoneA][1][1] = true;
             m.zoneInput[core::ZoneA][1][4] = true;
         }, 1, "Active input channels: red=IN5<br>"},
        {"output levels on AL and CR", [](core::ConfigModel& m, report::Selections&) {
             // Indexes are output channel, then source. Unlike input levels, these print without a
             // minus sign, and each entry ends in a blank, which leaves one before the break.
             m.outputLevel[core::AL][4] = 5;
             m.outputLevel[core::CR][4] = 12;
         }, 4, "Attenuation outputs: red-Left=5dB yellow-Right=12dB <br>"},
        {"output levels on AR and BL", [](core::ConfigModel& m, report::Selections&) {
             m.outputLevel[core::AR][0] = 20;
             m.outputLevel[core::BL][0] = 1;
         }, 0, "Attenuation outputs: red-Right=20dB green-Left=1dB <br>"},
        {"only zone B bridged", [](core::ConfigModel& m, report::Selections&) {
             // The factory state bridges all channels, so the row is cleared before zone B alone
             // is set. Here the source comes first in the index and the channel second.
             m.exLoopBridged[1].fill(false);
             m.exLoopBridged[1][core::BL] = m.exLoopBridged[1][core::BR] = true;
         }, 1, "ExIn/Out bridged: green <br>"},
        {"the right channel stands for the zone", [](core::ConfigModel& m, report::Selections&) {
             m.exLoopBridged[1].fill(false);
             // All three left channels are bridged and the right ones are not, yet the line says
             // "Not": a left channel alone does not make its zone count.
             m.exLoopBridged[1][core::AL] = m.exLoopBridged[1][core::BL] = m.exLoopBridged[1][core::CL] = true;
         }, 1, "ExIn/Out bridged: Not<br>"},
        {"outlet action 1", [](core::ConfigModel& m, report::Selections&) { m.outletAction[1][3] = 1; }, 3,
         "AC OUT 1 = no change<br>AC OUT 2 = On<br>AC OUT 3 = no change<br>"},
        {"outlet action -1", [](core::ConfigModel& m, report::Selections&) { m.outletAction[0][3] = -1; }, 3,
         "AC OUT 1 = Off<br>"},
        {"outlet action 3", [](core::ConfigModel& m, report::Selections&) { m.outletAction[2][3] = 3; }, 3,
         "AC OUT 3 = On after 2s<br>"},
        {"outlet action -6", [](core::ConfigModel& m, report::Selections&) { m.outletAction[3][3] = -6; }, 3,
         "AC OUT 4 = Off after 5s<br><br>"},
        {"outlet action -128 from a damaged file", [](core::ConfigModel& m, report::Selections&) {
             // The sign of an action selects On or Off, zero means no change, and the delay in
             // seconds is the magnitude less one: 3 gives "On after 2s", -6 gives "Off after 5s",
             // and 1 or -1 acts without a delay. The lowest eight-bit value, -128, has a magnitude
             // that does not fit in eight signed bits, and must still print 127.
             m.outletAction[3][3] = -128;
         }, 3, "AC OUT 4 = Off after 127s<br>"},
        {"five memories", [](core::ConfigModel&, report::Selections& v) { v[report::SettingLine::MemoryCount] = 4; }, -1,
         "Quantity Memory = 5<br>Memory 1: Memory A<br>Memory 2: Memory B<br>Memory 3: Memory C<br>"
         "Memory 4: Memory D<br>Memory 5: Memory E<br><br><b>Energy: </b>"},
        {"one configured outlet still lists four", [](core::ConfigModel& m, report::Selections&) {
             // Neither the count nor the flag shortens the list of outlets in a section.
             m.outletCount = 1;
             m.fourOutletFlag = false;
         }, 0, "AC OUT 4 = no change<br><br>"},
        {"outlet bits: phase of 3, standby of 1, off of 4", [](core::ConfigModel& m, report::Selections&) {
             // Bit n stands for outlet n + 1: 0x04 is bit 2 and so outlet 3, 0x01 is outlet 1 and
             // 0x08 is outlet 4. A set phase bit prints "max", a clear one "zero". Using a
             // different outlet for each mask reveals a mix-up between them.
             m.outletPhase = 0x04;
             m.outletOffAtStandby = 0x01;
             m.outletOffAtOff = 0x08;
         }, -1,
         "AC OUT 1: switching point = zero, Off at standby  = Yes, Off at off  = No<br>"
         "AC OUT 2: switching point = zero, Off at standby  = No, Off at off  = No<br>"
         "AC OUT 3: switching point = max, Off at standby  = No, Off at off  = No<br>"
         "AC OUT 4: switching point = zero, Off at standby  = No, Off at off  = Yes<br>"},
        {"full off checked", [](core::ConfigModel&, report::Selections& v) { v[report::SettingLine::FullOff] = true; }, -1,
         "Travin full off = Yes, Show countdown = No<br>Power off after = never<br>After power on = On<br>"
         "After Bendur off: Button-Light off = No<br>"},
        {"countdown checked", [](core::ConfigModel&, report::Selections& v) { v[report::SettingLine::ShowCountdown] = true; }, -1,
         "Travin full off = No, Show countdown = Yes<br>Power off after = never<br>After power on = On<br>"
         "After Bendur off: Button-Light off = No<br>"},
        {"button light checked", [](core::ConfigModel&, report::Selections& v) { v[report::SettingLine::ButtonLightOff] = true; }, -1,
         "Travin full off = No, Show countdown = No<br>Power off after = never<br>After power on = On<br>"
         "After Bendur off: Button-Light off = Yes<br>"},
        {"standby and power-off have their own controls", [](core::ConfigModel&, report::Selections& v) {
             // These are list positions, not hours or minutes: position 3 prints "2h" and position
             // 5 prints "30min". Different positions for the two delays show if one were printed
             // in place of the other.
             v[report::SettingLine::StandbyAfter] = 3;
             v[report::SettingLine::PowerOffAfter] = 5;
             v[report::SettingLine::AfterPowerOn] = 2;
         }, -1, "Standby after = 2h, Travin full off = No, Show countdown = No<br>Power off after = 30min<br>"
                "After power on = Old state<br>"},
        {"the other volume lists", [](core::ConfigModel&, report::Selections& v) {
             // Positions again: step position 2 prints 5 and encoder position 7 prints 128. Unit
             // position 2 is still a dB unit, so muting position 5 reads "-60dB".
             v[report::SettingLine::Step] = 2;
             v[report::SettingLine::Unit] = 2;
             v[report::SettingLine::Muting] = 5;
             v[report::SettingLine::Encoder] = 7;
             v[report::SettingLine::Fade] = 2;
         }, -1, "Step = 5<br>Unit = dB 3x<br>Muting difference = -60dB<br>Encoder resolution = 128<br>"
                "Fade = hard<br>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Model and selections are made anew for each row, so no change carries over into the next
        // one.
        core::ConfigModel model = englishFactoryModel();
        report::Selections shown = factorySelections();
        c.edit(model, shown);
        // A negative source asks for the whole page, which is needed for the device-wide lines,
        // since a section does not contain them.
        const std::string text = c.source < 0 ? report::fillpage(model, shown) : section(model, c.source, shown);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

TEST(ReportPage, PrintsWhatTheControlsShowNotTheModel)
{
    core::ConfigModel model = englishFactoryModel();
    // The model is made to disagree with the selections below: a stored brightness of 160 belongs
    // to "bright" at position 3, while the control shows position 0. If the page read the model,
    // "off" and code 7 could not appear.
    model.displayBrightness = 160;
    model.displayColour = 5;
    model.rc5SystemAddress = 19;
    report::Selections shown = factorySelections();
    shown[report::SettingLine::Brightness] = 0; // "off": the colour box then shows entry 0
    shown[report::SettingLine::Colour] = 0;
    shown[report::SettingLine::Rc5Code] = 7;
    const std::string page = report::fillpage(model, shown);
    EXPECT_NE(page.find("RC5 code = 7<br><br><b>Display:</b> <br>Brightness = off<br>Color = Off<br>"),
              std::string::npos)
        << page;
}

TEST(ReportPage, PercentUnitsTakeTheMutingFromThePercentList)
{
    const core::ConfigModel model = englishFactoryModel();
    // The model stays the same throughout; the shown unit alone decides which list is used. Units
    // 0 and 2 lead to the dB list and units 3 to 5 to the percent list.
    const struct {
        int unit;
        const char* expected;
    } cases[] = {
        {0, "Unit = dB Automatic<br>Muting difference = -30dB<br>"},
        {2, "Unit = dB 3x<br>Muting difference = -30dB<br>"},
        {3, "Unit = % 3x<br>Muting difference = 30%<br>"},
        {4, "Unit = % 1x<br>Muting difference = 30%<br>"},
        {5, "Unit = % Automatic<br>Muting difference = 30%<br>"},
    };
    for (const auto& c : cases) {
        report::Selections shown = factorySelections();
        shown[report::SettingLine::Unit] = c.unit;
        // Position 2 exists in both lists, as "-30dB" and as "30%", so one position tells them
        // apart.
        shown[report::SettingLine::Muting] = 2;
        const std::string page = report::fillpage(model, shown);
        EXPECT_NE(page.find(c.expected), std::string::npos) << "unit " << c.unit << ": " << page;
    }
}

TEST(ReportPage, OtherLanguagesTakeTheirTextsFromTheShownLanguage)
{
    core::ConfigModel model;
    core::SetDefaults(model);
    // Switching the model's language gives the memories their French names, whereas the labels
    // follow the language in the selections. Both must be French for the passage "Mémoire 1:
    // Mémoire A".
    core::selectLanguage(model, text::French);
    report::Selections shown = factorySelections();
    shown.language = text::French;
    const std::string french = report::fillpage(model, shown);
    // "Quantité " ends in a blank, so two blanks stand before "Mémoire".
    EXPECT_NE(french.find("<b>Volume-M\xC3\xA9moire: </b><br>Quantit\xC3\xA9  M\xC3\xA9moire = 2<br>"
                          "M\xC3\xA9moire 1: M\xC3\xA9moire A<br>M\xC3\xA9moire 2: M\xC3\xA9moire B<br><br>"),
              std::string::npos)
        << french;
    // The literal is split because a hex escape takes in all hex digits after it, and the letter
    // "e" is one. The other split literals, before "b" and "c", have the same reason.
    EXPECT_NE(french.find("Canaux entr\xC3\xA9" "e actif: rouge=IN4, vert=IN5, jaune=IN6<br>"), std::string::npos);
    EXPECT_NE(french.find("Luminosit\xC3\xA9 = moyen<br>Couleur = Blanc<br>"), std::string::npos);

    // German texts with the model's language left as it is: the shown language counts.
    core::ConfigModel german;
    core::SetDefaults(german);
    // Set against the German selections on purpose: with the labels taken from the model, the page
    // would come out in English.
    german.languageIndex = text::English;
    shown.language = text::German;
    const std::string page = report::fillpage(german, shown);
    EXPECT_NE(page.find("<b><u>Anzahl Audio-Channels: 6</b></u><br><b>Audio-Channel 0 (0 Nix):</b><br>"
                        "Aktivierte Eingangskan\xC3\xA4le: Keine<br>D\xC3\xA4mpfung Ausg\xC3\xA4nge: Keine<br>"
                        "ExIn/Out \xC3\xBC" "berbr\xC3\xBC" "ckt: Rot Gr\xC3\xBCn Gelb <br>"),
              std::string::npos)
        << page;
}

TEST(ReportPage, MissingAndOutOfRangeSelectionsPrintNothing)
{
    const core::ConfigModel model = englishFactoryModel();
    // No position is set, so each list line keeps its label and the equals sign and prints no
    // value.
    report::Selections none;
    none.language = 7; // a damaged file's language: English
    const std::string page = report::fillpage(model, none);
    EXPECT_NE(page.find("RC5 code = <br><br><b>Display:</b> <br>Brightness = <br>Color = <br>Text remain time = <br>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("Step = <br>Unit = <br>Muting difference = <br>Encoder resolution = <br>Fade = <br>"),
              std::string::npos);
    // The memory count is printed as a number and not looked up in a list, so a missing one reads
    // 0 instead of blank, and no memory lines follow.
    EXPECT_NE(page.find("Quantity Memory = 0<br><br><b>Energy: </b><br>Standby after = , "), std::string::npos);
    EXPECT_NE(page.find("Power off after = <br>After power on = <br>"), std::string::npos);

    // Apart from the memory count and the negative power-off position, each value lies one past
    // the end of its list; colour, for example, ends at 13 and gets 14. Such positions must print
    // nothing rather than the nearest entry.
    report::Selections beyond = factorySelections();
    beyond[report::SettingLine::Rc5Code] = 32;
    beyond[report::SettingLine::Brightness] = 4;
    beyond[report::SettingLine::Colour] = 14;
    beyond[report::SettingLine::TextRemainTime] = 3;
    beyond[report::SettingLine::Step] = 3;
    beyond[report::SettingLine::Unit] = 6;
    beyond[report::SettingLine::Muting] = 6;
    beyond[report::SettingLine::Encoder] = 8;
    beyond[report::SettingLine::Fade] = 3;
    beyond[report::SettingLine::MemoryCount] = 20; // more memories than the model has names: all eight
    beyond[report::SettingLine::StandbyAfter] = 8;
    beyond[report::SettingLine::PowerOffAfter] = -5;
    beyond[report::SettingLine::AfterPowerOn] = 3;
    const std::string far = report::fillpage(model, beyond);
    EXPECT_NE(far.find("RC5 code = <br><br><b>Display:</b> <br>Brightness = <br>Color = <br>Text remain time = <br>"),
              std::string::npos)
        << far;
    EXPECT_NE(far.find("Step = <br>Unit = <br>Muting difference = <br>Encoder resolution = <br>Fade = <br>"),
              std::string::npos);
    // The count is cut to the eight names, in the printed number as well as in the lines below,
    // while list positions out of range go blank.
    EXPECT_NE(far.find("Quantity Memory = 8<br>"), std::string::npos);
    EXPECT_NE(far.find("Memory 8: Memory H<br><br><b>Energy: </b><br>Standby after = , "), std::string::npos);
    EXPECT_NE(far.find("Power off after = <br>After power on = <br>"), std::string::npos);
}

TEST(ReportPage, NamesAndPathAreEscapedAndOtherwiseKept)
{
    core::ConfigModel model = englishFactoryModel();
    // Each kind of free text gets characters with a meaning in HTML: source, memory and outlet
    // names and the file path. Unescaped, the memory name would turn bold instead of showing its
    // tags.
    model.sourceName[1] = "R&B <Live>";
    model.memoryName[0] = "<b>loud</b>";
    model.outletName[1] = "K\xC3\xBC" "che & \"TV\"";
    model.outletName[2] = "raw \xFF\xFE";
    model.currentFileName = "/home/a&b/<x>/Travin.tvc";
    const std::string page = report::fillpage(model, factorySelections());

    EXPECT_NE(page.find("Travin Configuration: /home/a&amp;b/&lt;x&gt;/Travin.tvc<br></font>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<b>Audio-Channel 1 (R&amp;B &lt;Live&gt;):</b><br>"), std::string::npos);
    EXPECT_NE(page.find("Memory 1: &lt;b&gt;loud&lt;/b&gt;<br>"), std::string::npos);
    EXPECT_NE(page.find("K\xC3\xBC" "che &amp; \"TV\": switching point"), std::string::npos);
    // One match for each of the six source sections. The outlet's line in the global part goes on
    // with ": switching point" and is not counted.
    EXPECT_EQ(occurrences(page, "K\xC3\xBC" "che &amp; \"TV\" = no change<br>"), 6);
    // Bytes that are not UTF-8 as the window shows them: the page is UTF-8.
    EXPECT_NE(page.find("raw \xEF\xBF\xBD\xEF\xBF\xBD: switching point"), std::string::npos);
    // The byte 0xFF does not occur in valid UTF-8, so finding none shows that the raw name bytes
    // were replaced wherever the name is printed.
    EXPECT_EQ(page.find('\xFF'), std::string::npos);
    EXPECT_EQ(page.find("R&B"), std::string::npos);
    EXPECT_EQ(page.find("<x>"), std::string::npos);

    // An ampersand is escaped even where it already begins an entity, so a name that contains one
    // is displayed literally. Quotation marks stay as they are.
    EXPECT_EQ(report::escapeMarkup("a&amp;<>\"'b"), "a&amp;amp;&lt;&gt;\"'b");
    EXPECT_EQ(report::escapeMarkup(""), "");
}

// Names as the window shows them: valid UTF-8 on one line.
TEST(ReportPage, NamesAreShownAsTheWindowShowsThem)
{
    // Broken input turns into U+FFFD. A valid beginning that is cut short gives one mark for the
    // whole piece, whereas bytes that cannot form a character give one each: two for the overlong
    // slash, three for the surrogate, four beyond U+10FFFF. ASCII control characters become their
    // visible control pictures, such as U+240A for a line feed; C1 controls and the line separator
    // become U+FFFD.
    const struct {
        const char* name;
        // A std::string and not a character pointer, because one row holds a NUL. That row passes
        // the length 3 explicitly, as the text would otherwise end before its first byte.
        std::string stored;
        std::string shown;
    } cases[] = {
        {"plain and accented text stays", "K\xC3\xBC" "che \xF0\x9F\x8E\xB5", "K\xC3\xBC" "che \xF0\x9F\x8E\xB5"},
        {"a stray byte", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"a sequence cut short", "a\xE2\x86", "a\xEF\xBF\xBD"},
        {"a cut sequence before a letter", "\xC3" "b", "\xEF\xBF\xBD" "b"},
        {"an overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a line feed", "a\nb", "a\xE2\x90\x8A" "b"},
        {"a NUL, an escape and DEL", std::string("\0\x1B\x7F", 3), "\xE2\x90\x80\xE2\x90\x9B\xE2\x90\xA1"},
        {"a C1 control and the line separator", "\xC2\x85|\xE2\x80\xA8", "\xEF\xBF\xBD|\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::visibleText(c.stored), c.shown) << c.name;

    core::ConfigModel model = englishFactoryModel();
    model.sourceName[3] = "TV\r\nLine 2";
    // Needs both treatments on the page: the stray byte becomes U+FFFD and the angle brackets are
    // escaped, with neither disturbing the other.
    model.memoryName[1] = "\xFF<b>";
    const std::string page = report::fillpage(model, factorySelections());
    EXPECT_NE(page.find("<b>Audio-Channel 3 (TV\xE2\x90\x8D\xE2\x90\x8ALine 2):</b><br>"), std::string::npos) << page;
    EXPECT_NE(page.find("Memory 2: \xEF\xBF\xBD&lt;b&gt;<br>"), std::string::npos) << page;
    // The page consists of a single line, so a line feed or carriage return could come in through
    // a name, here the one of source 3.
    EXPECT_EQ(page.find('\n'), std::string::npos);
    EXPECT_EQ(page.find('\r'), std::string::npos);
}

TEST(ReportPage, SourceSectionsFollowTheSourceCount)
{
    core::ConfigModel model = englishFactoryModel();
    model.sourceCount = 10;
    std::string page = report::fillpage(model, factorySelections());
    EXPECT_NE(page.find("<b><u>Quantity Audio-Channels: 10</b></u><br>"), std::string::npos);
    // The blank at the end of the searched text keeps the quantity line, with its
    // "Audio-Channels:", out of the count.
    EXPECT_EQ(occurrences(page, "<b>Audio-Channel "), 10);
    std::size_t last = 0;
    for (int s = 0; s < 10; ++s) {
        // The stored name is used without escaping, which works as long as the factory names
        // contain no ampersand or angle bracket.
        const std::string heading = "<b>Audio-Channel " + std::to_string(s) + " (" + model.sourceName[s] + "):</b>";
        const std::size_t at = page.find(heading);
        ASSERT_NE(at, std::string::npos) << heading;
        // Each heading must stand behind the previous one, so sections in another order fail.
        // Starting from 0 suits the first pass, as the page opens with its head and not with a
        // heading.
        EXPECT_GT(at, last) << heading;
        last = at;
    }
    // The 42 is the length of the compared ending: 20 characters of outlet line, 8 for two breaks
    // and 14 for the closing tags. It has to change together with the text.
    EXPECT_EQ(page.compare(page.size() - 42, 42, "AC OUT 4 = no change<br><br></body></html>"), 0);

    // A damaged file may say 200: only the ten sources that exist are printed.
    model.sourceCount = 200;
    page = report::fillpage(model, factorySelections());
    EXPECT_NE(page.find("<b><u>Quantity Audio-Channels: 10</b></u><br>"), std::string::npos);
    EXPECT_EQ(occurrences(page, "<b>Audio-Channel "), 10);
    EXPECT_NE(page.find("<b>Audio-Channel 9 (9 Phono):</b>"), std::string::npos);

    // Sections of sources that have no slot are not made at all.
    EXPECT_EQ(section(model, 10), "");
    EXPECT_EQ(section(model, -1), "");
}
