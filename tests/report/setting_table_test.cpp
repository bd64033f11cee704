// The settings table: stored values and the positions the window shows for
// them, and the report words each row leads to.

#include "report/report_words.h"
#include "report/setting_table.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using report::Setting;
using report::SettingLine;

struct Mapped {
    Setting setting;
    int value;    // stored in the model
    int position; // shown in the setting's list (-1: none)
};

std::ostream& operator<<(std::ostream& out, const Mapped& m)
{
    return out << "setting " << static_cast<int>(m.setting) << " value " << m.value;
}

class ShownPosition : public testing::TestWithParam<Mapped> {};

TEST_P(ShownPosition, OfStoredValue)
{
    const Mapped& m = GetParam();
    EXPECT_EQ(report::shownPosition(report::settingRow(m.setting), m.value), m.position);
}

INSTANTIATE_TEST_SUITE_P(Values, ShownPosition, testing::Values(
    Mapped{Setting::Step, 2, 0}, Mapped{Setting::Step, 10, 2}, Mapped{Setting::Step, 3, -1},
    Mapped{Setting::Brightness, 0, 0}, Mapped{Setting::Brightness, 160, 3}, Mapped{Setting::Brightness, 100, -1},
    Mapped{Setting::TextRemainTime, 80, 2}, Mapped{Setting::TextRemainTime, 0, -1},
    Mapped{Setting::Encoder, 16, 0}, Mapped{Setting::Encoder, 128, 7}, Mapped{Setting::Encoder, 17, -1},
    // Delays: never, each step, and a value between two steps shows the shorter delay.
    Mapped{Setting::StandbyAfter, 0, 0}, Mapped{Setting::StandbyAfter, 72, 1}, Mapped{Setting::StandbyAfter, 1, 7},
    Mapped{Setting::StandbyAfter, 30, 3}, Mapped{Setting::PowerOffAfter, 255, 1}, Mapped{Setting::PowerOffAfter, 5, 6},
    // Muting depth: 20 half-dB per step.
    Mapped{Setting::Muting, 20, 0}, Mapped{Setting::Muting, 120, 5}, Mapped{Setting::Muting, 0, -1},
    // Settings stored as their position.
    Mapped{Setting::Rc5Code, 31, 31}, Mapped{Setting::Colour, 13, 13}, Mapped{Setting::Unit, 5, 5},
    Mapped{Setting::DebugLevel, 2, 2}));

TEST(SettingTable, EveryRowHasItsOwnControlAndLine)
{
    std::set<std::string> controls;
    std::set<SettingLine> lines;
    for (const report::SettingRow& row : report::settingRows()) {
        EXPECT_EQ(report::settingRow(row.setting).control, row.control);
        EXPECT_TRUE(controls.insert(std::string(row.control)).second) << row.control;
        if (row.inReport) {
            EXPECT_TRUE(lines.insert(row.line).second) << row.control;
            EXPECT_EQ(report::settingRowFor(row.line), &row);
        }
    }
    EXPECT_EQ(report::settingRowFor(SettingLine::MemoryCount), nullptr);
}

// Every position of a list stores a value that is shown at that position
// again, and no position outside the list stores anything.
TEST(SettingTable, EveryPositionRoundTrips)
{
    for (const report::SettingRow& row : report::settingRows()) {
        const int length = row.languageList ? text::listLength(row.list) : 3; // the diagnostic box has three
        for (int p = 0; p < length; ++p) {
            const int value = report::storedValue(row, p);
            ASSERT_GE(value, 0) << row.control << " at " << p;
            ASSERT_LE(value, 255) << row.control << " at " << p;
            EXPECT_EQ(report::shownPosition(row, value), p) << row.control << " at " << p;
        }
        EXPECT_EQ(report::storedValue(row, -1), -1) << row.control;
        if (row.values != nullptr) {
            EXPECT_EQ(report::storedValue(row, row.valueCount), -1) << row.control;
        }
    }
}

// The report prints each row's list entry for the shown position.
TEST(SettingTable, ReportWordsComeFromTheRowsLists)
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
