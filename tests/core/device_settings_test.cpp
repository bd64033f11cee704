// The table of settings: stored values and the positions the window shows
// for them, each box and report line named once, and the keys of the text form.

#include "core/config_text.h"
#include "core/device_settings.h"
#include "core/site_text.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

namespace settings = core::settings;
using settings::ReportLine;

struct Mapped {
    const char* key;
    int value;    // stored in the model
    int position; // shown in the setting's list (-1: none)
};

std::ostream& operator<<(std::ostream& out, const Mapped& m) { return out << m.key << " value " << m.value; }

class ShownPosition : public testing::TestWithParam<Mapped> {};

TEST_P(ShownPosition, OfStoredValue)
{
    const Mapped& m = GetParam();
    EXPECT_EQ(settings::shownPosition(settings::table()[m.key], m.value), m.position);
}

INSTANTIATE_TEST_SUITE_P(Values, ShownPosition, testing::Values(
    Mapped{"volumeStep", 2, 0}, Mapped{"volumeStep", 10, 2}, Mapped{"volumeStep", 3, -1},
    Mapped{"displayBrightness", 0, 0}, Mapped{"displayBrightness", 160, 3}, Mapped{"displayBrightness", 100, -1},
    Mapped{"textRemainTime", 80, 2}, Mapped{"textRemainTime", 0, -1},
    Mapped{"encoderResolution", 16, 0}, Mapped{"encoderResolution", 128, 7}, Mapped{"encoderResolution", 17, -1},
    // Delays: never, each step, and a value between two steps shows the shorter delay.
    Mapped{"standbyAfter", 0, 0}, Mapped{"standbyAfter", 72, 1}, Mapped{"standbyAfter", 1, 7},
    Mapped{"standbyAfter", 30, 3}, Mapped{"powerOffAfter", 255, 1}, Mapped{"powerOffAfter", 5, 6},
    // Muting depth: 20 half-dB per step.
    Mapped{"mutingDifference", 20, 0}, Mapped{"mutingDifference", 120, 5}, Mapped{"mutingDifference", 0, -1},
    // Settings stored as their position.
    Mapped{"rc5SystemAddress", 31, 31}, Mapped{"displayColour", 13, 13}, Mapped{"volumeUnit", 5, 5},
    Mapped{"debugLevel", 2, 2}));

TEST(DeviceSettings, EveryBoxAndReportLineHasOneRow)
{
    const settings::Table& table = settings::table();
    std::set<std::string> controls;
    for (const settings::Setting* row : table.boxRows()) {
        EXPECT_FALSE(row->control.empty()) << row->key;
        EXPECT_TRUE(controls.insert(std::string(row->control)).second) << row->control;
        EXPECT_EQ(table.forControl(row->control), row);
    }
    // Every combo box of a row has its place in the order, each its own.
    std::set<int> places;
    std::size_t boxes = 0;
    for (const settings::Setting& row : table.rows) {
        const bool box = !row.control.empty() && row.control.substr(0, 8) != "CheckBox";
        boxes += box ? 1 : 0;
        EXPECT_EQ(row.boxOrder >= 0, box) << row.key;
        if (box) {
            EXPECT_TRUE(places.insert(row.boxOrder).second) << row.key;
        }
    }
    EXPECT_GT(boxes, 0u);
    EXPECT_EQ(controls.size(), boxes);
    // The muting depth's list follows the unit, which is filled first.
    EXPECT_LT(table["volumeUnit"].boxOrder, table["mutingDifference"].boxOrder);
    std::set<ReportLine> lines;
    for (const settings::Setting& row : table.rows)
        if (row.line != ReportLine::None) {
            EXPECT_TRUE(lines.insert(row.line).second) << row.key;
            EXPECT_EQ(table.forLine(row.line), &row);
            EXPECT_NE(row.section, settings::Section::None) << row.key;
        }
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(settings::reportLineCount));
    EXPECT_EQ(table.forLine(ReportLine::None), nullptr);
    // The report's lines in its order: the sections in turn, each in line order.
    int last = -1;
    for (const settings::Setting* row : table.reportRows()) {
        EXPECT_GT(static_cast<int>(row->line), last) << row->key;
        last = static_cast<int>(row->line);
    }
}

// Every position of a list stores a value that is shown at that position
// again, and no position outside the list stores anything.
TEST(DeviceSettings, EveryPositionRoundTrips)
{
    for (const settings::Setting* row : settings::table().boxRows()) {
        const int length = row->languageList  ? text::listLength(row->list)
                           : row->words.empty() ? static_cast<int>(row->values.size())
                                                : static_cast<int>(row->words.size());
        ASSERT_GT(length, 0) << row->key;
        for (int p = 0; p < length; ++p) {
            const int value = settings::storedValue(*row, p);
            ASSERT_GE(value, 0) << row->key << " at " << p;
            ASSERT_LE(value, 255) << row->key << " at " << p;
            EXPECT_EQ(settings::shownPosition(*row, value), p) << row->key << " at " << p;
        }
        EXPECT_EQ(settings::storedValue(*row, -1), -1) << row->key;
        if (!row->values.empty()) {
            EXPECT_EQ(settings::storedValue(*row, static_cast<int>(row->values.size())), -1) << row->key;
        }
    }
}

// The text form's keys are the table's, each once, in its order.
TEST(DeviceSettings, TheTextFormsKeysAreTheTables)
{
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const settings::Setting& row : settings::table().rows) {
        keys.push_back(row.key);
        EXPECT_TRUE(seen.insert(row.key).second) << row.key;
        EXPECT_FALSE(row.description.empty()) << row.key;
    }
    EXPECT_EQ(core::textform::allKeys(), keys);
}

} // namespace

// Every key and word came with a format this program reads, and a format this
// program knows is the latest of them: a text never names a format no
// version wrote, nor one its keys do not need.
TEST(DeviceSettings, KeysAndWordsCameWithAKnownFormat)
{
    int latest = 1;
    for (const settings::Setting& row : settings::table().rows) {
        EXPECT_GE(row.since, 1) << row.key;
        EXPECT_LE(row.since, core::textform::formatVersion) << row.key;
        latest = std::max(latest, row.since);
        for (const std::vector<settings::Word>* list : {&row.words, &row.aliases})
            for (const settings::Word& word : *list) {
                EXPECT_GE(word.since, 1) << row.key << " " << word.text;
                EXPECT_LE(word.since, core::textform::formatVersion) << row.key << " " << word.text;
                latest = std::max(latest, word.since);
            }
    }
    latest = std::max(latest, core::textform::siteSince); // the site details' object
    EXPECT_EQ(latest, core::textform::formatVersion);
}
