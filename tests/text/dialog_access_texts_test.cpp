// The screen reader names and tooltips of the dialogs' controls.

#include "text/dialog_access_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Covers 16 rows with four controls each, 64 per language. Two controls with the same name or tip
// would sound alike in a screen reader, so each insert into the sets must be a new one.
TEST(DialogAccessTexts, RoutingTableRowsAreNamedUniquelyInEveryLanguage)
{
    for (int language = 0; language < 4; ++language) {
        // The sets start empty for each language, because equal words in two languages are no
        // clash.
        std::set<std::string> names, tips;
        for (int n = 1; n <= 16; ++n)
            for (const char* family : {"CheckBox", "ComboBox", "ComboBoxSub", "SpinEdit"}) {
                const std::string control = family + std::to_string(n);
                const text::ControlTexts t = text::dialogControlTexts("IRouteBox", control, language);
                EXPECT_FALSE(t.name.empty()) << control;
                EXPECT_TRUE(names.insert(t.name).second) << t.name << " twice, language " << language;
                EXPECT_TRUE(tips.insert(t.tip).second) << t.tip << " twice, language " << language;
                EXPECT_NE(t.name.find(std::to_string(n)), std::string::npos) << t.name;
                // rfind from position 0 can match only at the start, so the description has to
                // begin with the whole tip and may go on after it.
                EXPECT_EQ(t.description.rfind(t.tip, 0), 0u) << t.description;
                // A brace left over would mean a placeholder that got no value.
                EXPECT_EQ(t.name.find('{'), std::string::npos) << t.name;
                EXPECT_EQ(t.description.find('{'), std::string::npos) << t.description;
            }
    }
    EXPECT_EQ(text::dialogControlTexts("IRouteBox", "ComboBox3", 0).name, "IR route 3: Travin command");
    EXPECT_EQ(text::dialogControlTexts("IRouteBox", "ComboBoxSub12", 1).name, "IR-Route 12: RC5-System");
    EXPECT_EQ(text::dialogControlTexts("IRouteBox", "SpinEdit16", 2).name, "Route IR 16\xC2\xA0: commande RC5");
    EXPECT_EQ(text::dialogControlTexts("IRouteBox", "CheckBox1", 3).name, "Ruta IR 1 activa");
}

TEST(DialogAccessTexts, RowNumbersOutsideTheTableAreUnknown)
{
    // Each name misses in its own way: 0 and 17 lie just outside 1 to 16, "03" has a leading zero,
    // "ComboBoxSub" has no number, "1x" goes on after its digit, and 100 is far too large.
    for (const char* control : {"ComboBox0", "ComboBox17", "ComboBox03", "ComboBoxSub", "SpinEdit1x", "CheckBox100"})
        EXPECT_TRUE(text::dialogControlTexts("IRouteBox", control, 0).name.empty()) << control;
    // ComboBox3 is known in IRouteBox, so the dialog counts as well as the control. An unknown
    // pair yields empty texts.
    EXPECT_TRUE(text::dialogControlTexts("SliderBox", "ComboBox3", 0).description.empty());
    EXPECT_TRUE(text::dialogControlTexts("Nowhere", "BitBtn1", 0).description.empty());
}

TEST(DialogAccessTexts, EveryDialogAndItsControlsAreDescribed)
{
    // A pair with the same name twice stands for the dialog window itself.
    const std::pair<const char*, const char*> controls[] = {
        {"SliderBox", "SliderBox"}, {"SliderBox", "TrackBar1"}, {"SliderBox", "BitBtn1"},
        {"EditBox", "EditBox"},     {"EditBox", "Edit1"},       {"EditBox", "BitBtn1"},
        {"EditBox", "BitBtn2"},     {"IRouteBox", "IRouteBox"}, {"AboutBox", "AboutBox"},
        {"AboutBox", "Label1"},     {"AboutBox", "BitBtn1"}};
    for (int language = 0; language < 4; ++language)
        for (const auto& [dialog, control] : controls) {
            const text::ControlTexts t = text::dialogControlTexts(dialog, control, language, "detail");
            // One side is made a std::string so that the characters are compared; == on two const
            // char* would compare addresses.
            const bool window = std::string(dialog) == control;
            // A window must have a name, a control both a tip and a description. A control's name
            // is not asked for here, since a button's may be empty.
            if (window)
                EXPECT_FALSE(t.name.empty()) << dialog;
            else
                EXPECT_FALSE(t.tip.empty() || t.description.empty()) << dialog << " " << control;
        }
    // Buttons keep the names their captions give them.
    EXPECT_TRUE(text::dialogControlTexts("EditBox", "BitBtn2", 1).name.empty());
    // The detail is filled in.
    EXPECT_EQ(text::dialogControlTexts("AboutBox", "Label1", 1, "https://example.org").tip,
              "Öffnet https://example.org im Webbrowser.");
    // For this field the detail is the whole name, not a part of a sentence.
    EXPECT_EQ(text::dialogControlTexts("EditBox", "Edit1", 0, "New Name of the Memory").name, "New Name of the Memory");
}

TEST(DialogAccessTexts, TheSliderIsNamedByTheFieldItEdits)
{
    // The code picks the field: 3 and 7 give the inputs of the same number, 10 is the left and 13
    // the right side of zone A, 15 (13 + 2) the right side of zone C, and 20 to 23 lead to outlets
    // 1 to 4.
    EXPECT_EQ(text::sliderValueName(3, 0), "IN3 level");
    EXPECT_EQ(text::sliderValueName(7, 1), "Pegel IN7");
    EXPECT_EQ(text::sliderValueName(10, 0), "Output zone A left level");
    EXPECT_EQ(text::sliderValueName(15, 3), "Nivel salida zona C derecha");
    EXPECT_EQ(text::sliderValueName(13, 0), "Output zone A right level");
    EXPECT_EQ(text::sliderValueName(20, 0), "Outlet 1 delay");
    EXPECT_EQ(text::sliderValueName(23, 2), "Temporisation prise 4");
    // Codes beside or between those groups get the general word, here in German.
    for (int code : {0, 8, 9, 16, 19, 24, -1})
        EXPECT_EQ(text::sliderValueName(code, 1), "Wert") << code;
    // With both code and language unknown, the general word comes in English.
    EXPECT_EQ(text::sliderValueName(0, 9), "Value");
}

} // namespace
