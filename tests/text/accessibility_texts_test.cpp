// The screen reader names and tooltips of the main window's controls.

#include "text/accessibility_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Goes through the controls the text module itself lists, so a newly described control is covered
// without a change here.
TEST(AccessibilityTexts, EveryControlIsNamedUniquelyInEveryLanguage)
{
    const auto& controls = text::describedControls();
    // Guards the loops below, which would pass without checking anything if the list were empty.
    EXPECT_GE(controls.size(), 100u);
    for (int language = 0; language < 4; ++language) {
        std::set<std::string> names;
        for (const std::string& control : controls) {
            const text::ControlTexts t = text::controlTexts(control, language);
            EXPECT_FALSE(t.name.empty()) << control << " in language " << language;
            // insert reports false for a name already in the set. The set is new for each
            // language, so the same name may occur in two languages but not twice in one.
            EXPECT_TRUE(names.insert(t.name).second) << t.name << " twice, language " << language;
            EXPECT_FALSE(t.description.empty()) << control;
            // A brace left in the text would mean that a placeholder was not filled in.
            EXPECT_EQ(t.name.find('{'), std::string::npos) << t.name;
            EXPECT_EQ(t.description.find('{'), std::string::npos) << t.description;
        }
    }
}

// One or more examples per family of control names, spread over the four languages, where 0 is
// English, 1 German, 2 French and 3 Spanish. Similar names must stay apart: SpeedButton3A routes
// an input to a zone, SpeedButtonBB bridges a zone's loop and SpeedButton2 switches an outlet.
TEST(AccessibilityTexts, FamiliesFillInNumbersZonesAndSides)
{
    EXPECT_EQ(text::controlTexts("SpeedButton3A", 0).name, "IN3 to zone A (red)");
    EXPECT_EQ(text::controlTexts("SpeedButton7C", 1).name, "IN7 auf Zone C (gelb)");
    EXPECT_EQ(text::controlTexts("SpeedButtonBB", 2).name, "Ponter la boucle de la zone B (vert)");
    EXPECT_EQ(text::controlTexts("EditE1", 0).name, "IN1 level");
    EXPECT_EQ(text::controlTexts("EditAL", 0).name, "Output zone A left level");
    EXPECT_EQ(text::controlTexts("EditCR", 3).name, "Nivel salida zona C derecha");
    EXPECT_NE(text::controlTexts("EditBR", 1).tip.find("BR"), std::string::npos);
    EXPECT_EQ(text::controlTexts("SpeedButton2", 0).name, "Outlet 2 on/off");
    // The delay fields are numbered from 10, after the nine names below them, so Edit12 belongs to
    // outlet 12 - 9 = 3, while Edit4 is the name of outlet 4.
    EXPECT_EQ(text::controlTexts("Edit12", 0).name, "Outlet 3 delay");
    EXPECT_EQ(text::controlTexts("Edit4", 1).name, "Name Steckdose 4");
    EXPECT_EQ(text::controlTexts("CheckBoxAusStb1", 2).name, "Prise 1 éteinte en veille");
    EXPECT_EQ(text::controlTexts("ComboBox12", 0).name, "Standby after");
    EXPECT_EQ(text::controlTexts("ComboBox6", 0).name, "Brightness");
}

// Looks for single words instead of whole sentences, so the tips can be reworded as long as they
// still mention the gesture or key.
TEST(AccessibilityTexts, GesturesAreTold)
{
    EXPECT_NE(text::controlTexts("ListBox1", 0).tip.find("Double-click"), std::string::npos);
    EXPECT_NE(text::controlTexts("ListBox1", 0).keys.find("F2"), std::string::npos);
    EXPECT_NE(text::controlTexts("ListBox2", 1).tip.find("Doppelklick"), std::string::npos);
    EXPECT_NE(text::controlTexts("Image15", 2).tip.find("Double-cliquer"), std::string::npos);
    EXPECT_NE(std::string(text::panelTip(3)).find("Doble clic"), std::string::npos);
    // Hints the window always had stay: the texts give none for those controls.
    EXPECT_TRUE(text::controlTexts("Image35", 1).tip.empty());
    EXPECT_TRUE(text::controlTexts("SpeedButton5", 1).tip.empty());
    // An empty tip does not mean an unknown control: the description for screen readers is still
    // there.
    EXPECT_FALSE(text::controlTexts("SpeedButton5", 1).description.empty());
}

// Unknown controls give empty texts instead of an error. The inputs end at 7, so number 8 is
// refused although its name fits the pattern.
TEST(AccessibilityTexts, UnknownNamesAndLanguages)
{
    EXPECT_TRUE(text::controlTexts("SpeedButton8A", 0).name.empty());
    EXPECT_TRUE(text::controlTexts("EditE8", 0).name.empty());
    EXPECT_TRUE(text::controlTexts("Nothing", 0).name.empty());
    // A language past the last one falls back to the same text as language 0.
    EXPECT_EQ(text::controlTexts("EditE1", 7).name, "IN1 level"); // English
    // A negative language does so too.
    EXPECT_EQ(text::panelTip(-1), text::panelTip(0));
}

} // namespace
