/*
 * Checks the overview's texts in each language by what they hold, mostly without fixing their
 * wording. The loops run over ids and languages as numbers, so a text added to the table is
 * covered by them without a change here. Cell texts are tested after their five arguments are put
 * in, the French spacing on the texts as they stand.
 */
#include "text/language_table.h"
#include "text/overview_texts.h"

#include <gtest/gtest.h>

using namespace text;

TEST(OverviewTexts, EveryTextExistsInEveryLanguage)
{
    for (int language = 0; language < languageCount; ++language)
        for (int id = 0; id < overviewTextCount; ++id)
            EXPECT_FALSE(overviewText(static_cast<OverviewTextId>(id), language).empty()) << id << " " << language;
    EXPECT_EQ(overviewText(overviewTitle, 9), overviewText(overviewTitle, English)); // any other language: English
}

// What a screen reader hears of a cell names the source, its name and the value, in every language.
TEST(OverviewTexts, CellsNameTheirSourceAndValue)
{
    for (int language = 0; language < languageCount; ++language)
        for (OverviewTextId id : {overviewZoneInputCell, overviewZoneNoneCell, overviewZoneLoopCell, overviewZoneLevelCell,
                                  overviewZoneRightCell, overviewInputCell, overviewOutletCell}) {
            // The minus sign's bytes stand in a literal of their own, because the 4 after \x92
            // would be read as a further hex digit.
            const std::string said = overviewText(id, language, {"7", "Streamer", "B", "IN2", "\xE2\x88\x92" "4 dB"});
            EXPECT_NE(said.find(" 7, Streamer"), std::string::npos) << id << " " << language;
            EXPECT_EQ(said.find('{'), std::string::npos) << id << " " << language;
        }
    EXPECT_EQ(overviewText(overviewZoneInputCell, English, {"1", "Streamer", "B", "IN2", "\xE2\x88\x92" "4 dB"}),
              "Source 1, Streamer, zone B: IN2, \xE2\x88\x92" "4 dB");
}

TEST(OverviewTexts, FrenchPutsANoBreakSpaceBeforeColonsAndSemicolonsAndInsideQuotes)
{
    for (int id = 0; id < overviewTextCount; ++id) {
        const std::string_view french = overviewText(static_cast<OverviewTextId>(id), French);
        // These searches look for an ordinary space; the no-break space is the bytes C2 A0 and
        // does not match.
        EXPECT_EQ(french.find(" :"), std::string_view::npos) << id;
        EXPECT_EQ(french.find(" ;"), std::string_view::npos) << id;
        EXPECT_EQ(french.find("\xC2\xAB "), std::string_view::npos) << id; // « and »
        EXPECT_EQ(french.find(" \xC2\xBB"), std::string_view::npos) << id;
    }
}
