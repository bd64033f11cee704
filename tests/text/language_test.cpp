/*
 * Pins the text table to literal bytes and list lengths, then checks the code that carries a
 * language into a configuration. The lookups take the language as a plain int, and the table tests
 * also try numbers outside the range, where the answer is English. The switch tests start from
 * default settings with chosen memory names and compare the names after a rename. The two halves
 * treat a bad language differently: a lookup still answers, a switch leaves the model alone.
 */
#include "core/config_model.h"
#include "core/language_switch.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

using namespace text;

TEST(LanguageTable, TextsAreExactlyAsListed)
{
    struct Case {
        TextId id;
        int language;
        const char* expected;
    };
    const Case cases[] = {
        {txtQuantity, French, "Quantit\xC3\xA9 "},
        {txtIdentifier, French, "D\xC3\xA9signation "},
        {txtSave, French, "Enregister"},
        {txtFade, Spanish, "Transici\xC3\xB3n gradua"},
        {txtWrongDeviceFile, French, "Fichier d\xC2\xB4" "appareil incorrect!"},
        {txtFileFaulty, German, "Datei fehlerhaft!"},
        {txtFileWrongVersionNumber, English, "File wrong version number!"},
        {txtMemoryOf, German, "Speichers"},
        {txtMemory, German, "Speicher"},
        {txtNot, Spanish, "Ninguna"},
        {txtOffAtStandby, German, "Aus bei Stdby"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tr(c.id, c.language), c.expected);
    // German alone has its own form here, "Speichers" beside "Speicher"; in the other three
    // languages both ids give the same text.
    for (int l : {English, French, Spanish})
        EXPECT_EQ(tr(txtMemoryOf, l), tr(txtMemory, l));
    EXPECT_EQ(txtProgramTitle, "Quorbel Travin Configuration-Software");
    // Adjacent literals are joined at compile time, so the macro has to expand to a string
    // literal, not to a bare number.
    EXPECT_EQ(txtVersion, "V" TRAVIN_EXPECTED_VERSION);
}

TEST(LanguageTable, EveryEntryHasATextInEveryLanguage)
{
    for (int id = 0; id < textIdCount; ++id)
        for (int l = 0; l < languageCount; ++l)
            EXPECT_FALSE(tr(static_cast<TextId>(id), l).empty()) << "text " << id << " language " << l;
}

TEST(LanguageTable, ListsHaveTheirLengthInEveryLanguage)
{
    const std::pair<ListId, int> lengths[] = {
        {lstColours, 14},     {lstVuScale, 6},    {lstBrightness, 4}, {lstHardness, 3},
        {lstSpeed, 3},        {lstAutoStandby, 8}, {lstSwitchState, 3}, {lstMemoryNames, 8},
        {lstEncoderSteps, 8}, {lstStepSizes, 3},  {lstMutingDiff, 6}, {lstPercent, 6},
        {lstNumbers, 11},     {lstRc5Systems, 32}, {lstRemoteKeys, 43},
    };
    for (const auto& [id, length] : lengths) {
        EXPECT_EQ(listLength(id), length) << id;
        for (int l = 0; l < languageCount; ++l) {
            for (int i = 0; i < length; ++i)
                EXPECT_FALSE(listItem(id, l, i).empty()) << "list " << id << " language " << l << " item " << i;
            // An index equal to the length or below zero gives an empty text. Since empty is the
            // sign of no item, the real items checked above must not be empty.
            EXPECT_TRUE(listItem(id, l, length).empty());
            EXPECT_TRUE(listItem(id, l, -1).empty());
        }
    }
}

TEST(LanguageTable, ListItems)
{
    EXPECT_EQ(listItem(lstRc5Systems, German, 11), "11 ");
    EXPECT_EQ(listItem(lstRc5Systems, English, 19), "19 Audio Pre-Amp");
    EXPECT_EQ(listItem(lstRc5Systems, English, 31), "31 Telephone");
    EXPECT_EQ(listItem(lstRemoteKeys, English, 16), "vol+");
    EXPECT_EQ(listItem(lstRemoteKeys, English, 22), "|<< Replay");
    EXPECT_EQ(listItem(lstRemoteKeys, English, 42), "---");
    EXPECT_EQ(listItem(lstNumbers, French, 10), "10");
    EXPECT_EQ(listItem(lstNumbers, French, 2), "2");
    EXPECT_EQ(listItem(lstVuScale, Spanish, 5), "% Autom\xC3\xA1tico");
    EXPECT_EQ(listItem(lstColours, French, 10), "Tendre Rouge");
    EXPECT_EQ(listItem(lstMemoryNames, French, 1), "M\xC3\xA9moire B");
    EXPECT_EQ(listItem(lstSwitchState, German, 2), "Alter Zustand");
    EXPECT_EQ(listItem(lstMutingDiff, Spanish, 2), "-30dB");
    // Fixed lists answer alike in every language.
    EXPECT_EQ(listItem(lstEncoderSteps, Spanish, 7), listItem(lstEncoderSteps, English, 7));
    EXPECT_TRUE(isLanguageList(lstMemoryNames));
    EXPECT_FALSE(isLanguageList(lstRc5Systems));
}

TEST(LanguageTable, ColourSwatches)
{
    EXPECT_EQ(colourValue(0).rgb, 0x000000u);
    EXPECT_EQ(colourValue(8).rgb, 0xFFC000u);
    EXPECT_EQ(colourValue(9).rgb, 0xF00080u);
    EXPECT_EQ(colourValue(12).rgb, 0x8080F0u);
    EXPECT_FALSE(colourValue(12).systemWindowColour);
    // Index 13 is the last of the 14 colours and is told by its flag, not by an rgb value; 14 is
    // past the end and must not carry the flag.
    EXPECT_TRUE(colourValue(13).systemWindowColour);
    EXPECT_FALSE(colourValue(14).systemWindowColour);
}

TEST(LanguageTable, LanguageOutsideTheTableAnswersInEnglish)
{
    for (int bad : {-1, 4, 7, 255}) {
        EXPECT_FALSE(isLanguage(bad));
        EXPECT_EQ(tr(txtFileFaulty, bad), "File faulty!");
        EXPECT_EQ(listItem(lstBrightness, bad, 3), "bright");
    }
}

namespace {

core::ConfigModel withMemoryNames(std::array<std::string, 8> names)
{
    core::ConfigModel model;
    core::SetDefaults(model);
    model.memoryName = std::move(names);
    return model;
}

} // namespace

TEST(LanguageSwitch, DefaultMemoryNamesFollowTheLanguage)
{
    // A name is replaced when it is empty or is the default of its own slot in one of the
    // languages. "Speicher B" becomes "Memory B" in slot 1 but stays in slot 2, whose letter is C,
    // and "speicher e" stays because its first letter is in the wrong case.
    core::ConfigModel model = withMemoryNames(
        {"", "Speicher B", "Speicher B", "My mix", "speicher e", "Memoria F", "", "Memory H"});
    model.memoryCount = 2; // names beyond the count follow as well

    renameDefaultMemories(model, English);
    EXPECT_EQ(model.memoryName, (std::array<std::string, 8>{"Memory A", "Memory B", "Speicher B", "My mix",
                                                            "speicher e", "Memory F", "Memory G", "Memory H"}));
    // The default names are English by now, so this also shows that a second switch recognises
    // what the first one wrote.
    selectLanguage(model, French);
    EXPECT_EQ(model.languageIndex, French);
    EXPECT_EQ(model.memoryName[1], "M\xC3\xA9moire B");
    EXPECT_EQ(model.memoryName[2], "Speicher B");
    EXPECT_EQ(model.memoryName[7], "M\xC3\xA9moire H");
}

TEST(LanguageSwitch, InvalidLanguageChangesNothing)
{
    core::ConfigModel model = withMemoryNames({"", "", "", "", "", "", "", ""});
    selectLanguage(model, 7);
    renameDefaultMemories(model, 4);
    // German is what the defaults set. Neither call falls back to English as a lookup would, so
    // slot 0 stays empty and does not become "Memory A".
    EXPECT_EQ(model.languageIndex, German);
    EXPECT_EQ(model.memoryName[0], "");
}
