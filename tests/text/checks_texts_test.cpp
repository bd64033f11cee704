/*
 * Checks the sentences checksText returns: that each exists in each language, that values land in
 * their placeholders, and that the French ones follow their spacing rules. The loops run over
 * checksTextCount and languageCount, so an added text or language is covered without a change
 * here. A few sentences are compared byte for byte, and rewording one of those means changing its
 * expectation too.
 */
#include "text/checks_texts.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

using namespace text;

TEST(ChecksTexts, EveryTextExistsInEveryLanguage)
{
    for (int language = 0; language < languageCount; ++language)
        for (int id = 0; id < checksTextCount; ++id)
            EXPECT_FALSE(checksText(static_cast<ChecksTextId>(id), language).empty()) << id << " " << language;
    EXPECT_EQ(checksText(checksTitle, 9), checksText(checksTitle, English)); // any other language: English
}

TEST(ChecksTexts, WhereAValueLivesNamesWhatItIsInEveryLanguage)
{
    // The ids are listed by hand: another text that names a key gets this check only once it is
    // added here.
    for (int language = 0; language < languageCount; ++language)
        for (ChecksTextId id : {checksShown, checksIrTable, checksHiddenOutlet, checksNoControl, checksServiceControl,
                                 checksFourOutlets, checksSwitchedOff}) {
            const std::string said = checksText(id, language, "irRoutes.6");
            EXPECT_NE(said.find("irRoutes.6"), std::string::npos) << id << " " << language;
            EXPECT_EQ(said.find("{1}"), std::string::npos) << id << " " << language;
        }
    // A key that looks like the placeholder is not replaced again.
    EXPECT_EQ(checksText(checksNoControl, English, "{1}"), "{1} has no control in the window; it is only in the file.");
    // A name that looks like a later placeholder neither.
    EXPECT_EQ(checksText(checksSourceDetail, German, {"4", "{3}", "Pegel IN5"}), "Audio-Channel 4 \xE2\x80\x9E{3}\xE2\x80\x9C: Pegel IN5");
    EXPECT_EQ(checksText(checksSourceDetail, French, {"4", "Tuner", "Niveau IN5"}),
              "Cha\xC3\xAEne-Audio 4 \xC2\xAB\xC2\xA0Tuner\xC2\xA0\xC2\xBB\xC2\xA0: Niveau IN5");
}

TEST(ChecksTexts, FrenchPutsANoBreakSpaceBeforeColonsAndSemicolonsAndInsideQuotes)
{
    // The searches are for an ordinary blank beside the sign. A no-break space is the two bytes C2
    // A0 and does not match, so it passes.
    for (int id = 0; id < checksTextCount; ++id) {
        const std::string_view french = checksText(static_cast<ChecksTextId>(id), French);
        EXPECT_EQ(french.find(" :"), std::string_view::npos) << id;
        EXPECT_EQ(french.find(" ;"), std::string_view::npos) << id;
        EXPECT_EQ(french.find("\xC2\xAB "), std::string_view::npos) << id; // « and »
        EXPECT_EQ(french.find(" \xC2\xBB"), std::string_view::npos) << id;
    }
    EXPECT_EQ(checksText(checksIrTable, French, "irRoutes.6"),
              "irRoutes.6 se trouve dans la table de routage IR\xC2\xA0: ouvrez-la avec le bouton du routage IR.");
}
