// The words of the report's device-wide lines, from the rows of the table of
// settings.

#include "report/report_words.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using report::SettingLine;

// Every device-wide line of the report has a label in every language, and a
// list line's value is its row's list entry.
TEST(ReportLines, EveryLineHasALabel)
{
    for (int line = 0; line < core::settings::reportLineCount; ++line)
        for (int language = 0; language < text::languageCount; ++language)
            EXPECT_FALSE(report::settingLabel(static_cast<SettingLine>(line), language).empty()) << line;
}

// The report prints each row's list entry for the shown position.
TEST(ReportLines, ReportWordsComeFromTheRowsLists)
{
    constexpr int english = 0;
    EXPECT_EQ(report::settingValue(SettingLine::Brightness, 3, english), "bright");
    EXPECT_EQ(report::settingValue(SettingLine::StandbyAfter, 0, english), "never");
    EXPECT_EQ(report::settingValue(SettingLine::Encoder, 6, english), "85");
    EXPECT_EQ(report::settingValue(SettingLine::AfterPowerOn, 2, english), "Old state");
    EXPECT_EQ(report::settingValue(SettingLine::Colour, 14, english), "");
    EXPECT_EQ(report::settingValue(SettingLine::Muting, 0, english, 3), "10%");
}

} // namespace
