#pragma once
// The device settings chosen from a list, one row each: the model field a
// choice sets, the list its control shows, how a stored value and a list
// position map to each other, the control's name, and the report line and
// selection it fills. The window's handlers, its redraw from the model, the
// report and the comparison of two configurations all read this table; a new
// setting of this kind is a new row. Standard library only.

#include "core/config_model.h"
#include "report/report_page.h"
#include "report/report_words.h"
#include "text/language_table.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace report {

enum class Setting {
    Step,           // ComboBox2
    Unit,           // ComboBox1
    Rc5Code,        // ComboBox3
    Muting,         // ComboBox5
    Fade,           // ComboBox7
    TextRemainTime, // ComboBox8
    Brightness,     // ComboBox6
    PowerOffAfter,  // ComboBox9
    StandbyAfter,   // ComboBox12
    Encoder,        // ComboBox10
    Colour,         // ColorBox1
    AfterPowerOn,   // ComboBox13
    DebugLevel,     // ComboBoxH1
};

// How a stored value maps to the position its list shows.
enum class Mapping {
    Position, // the value is the position
    Values,   // the value is the position's entry in `values`
    Delay,    // as Values (a delay list), and a value between two entries shows the shorter delay
    Muting,   // 20 half-dB per position, from 20
};

struct SettingRow {
    Setting setting;
    std::string_view control;                // the combo box's object name
    std::uint8_t core::ConfigValues::*field;  // what a choice sets
    bool languageList;                       // its entries come from `list` in the window's language
    text::ListId list;
    Mapping mapping;
    const int* values;                       // Values and Delay: the stored value of each position
    int valueCount;
    int plainCount;                          // entries shown while not debugging (0: all)
    bool inReport;                           // `line` and `shown` are used
    SettingLine line;
    int Selections::*shown;
};

// The rows, in the order the window shows the model in its controls (the
// volume unit before the muting depth, whose list follows the unit).
const std::array<SettingRow, 13>& settingRows();

const SettingRow& settingRow(Setting setting);

// The row whose report line is `line`, or nullptr.
const SettingRow* settingRowFor(SettingLine line);

// The value stored for position p of the row's list, or -1 when p is none of its positions.
int storedValue(const SettingRow& row, int position);

// The position shown for a stored value, or -1 when no position shows it.
int shownPosition(const SettingRow& row, int value);

} // namespace report
