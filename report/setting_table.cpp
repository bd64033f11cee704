/*
 * Ties each setting's control to its model field, word list and report line, and converts between
 * a control's selection position and the value stored in the model. A row is found by setting or
 * by report line and then handed to storedValue or shownPosition, which work in opposite
 * directions according to the row's mapping. The table is constant, so lookups share no changing
 * state.
 */
#include "report/setting_table.h"

#include "core/setting_values.h"

namespace report {

namespace {

namespace values = core::settings;
using core::ConfigModel;
using core::ConfigValues;

// Fills in a row for a setting that appears in the report, with both flags true. The diagnostic
// row needs them false and is therefore written out in full.
constexpr SettingRow row(Setting setting, std::string_view control, std::uint8_t ConfigValues::*field,
                         text::ListId list, Mapping mapping, SettingLine line, int Selections::*shown,
                         const int* stored = nullptr, int storedCount = 0, int plainCount = 0)
{
    return SettingRow{setting, control, field, true, list, mapping, stored, storedCount, plainCount, true, line,
                      shown};
}

// Takes the length from the array's type, so a row's count follows its value list when entries are
// added or removed.
template <std::size_t N>
constexpr int count(const std::array<int, N>&) { return static_cast<int>(N); }

// Rows with Mapping::Values or Mapping::Delay need a value array and its count; with the default
// count of 0, storedValue would answer -1 for every position. The order matters only for the first
// row, settingRow's fallback.
const std::array<SettingRow, 13> rows = {{
    row(Setting::Step, "ComboBox2", &ConfigModel::volumeStep, text::lstStepSizes, Mapping::Values, SettingLine::Step,
        &Selections::step, values::stepValues.data(), count(values::stepValues)),
    row(Setting::Unit, "ComboBox1", &ConfigModel::volumeUnit, text::lstVuScale, Mapping::Position, SettingLine::Unit,
        &Selections::unit),
    row(Setting::Rc5Code, "ComboBox3", &ConfigModel::rc5SystemAddress, text::lstRc5Systems, Mapping::Position,
        SettingLine::Rc5Code, &Selections::rc5Code),
    row(Setting::Muting, "ComboBox5", &ConfigModel::mutingDifference, text::lstMutingDiff, Mapping::Muting,
        SettingLine::Muting, &Selections::muting),
    row(Setting::Fade, "ComboBox7", &ConfigModel::fadeHardness, text::lstHardness, Mapping::Position,
        SettingLine::Fade, &Selections::fade),
    row(Setting::TextRemainTime, "ComboBox8", &ConfigModel::textRemainTime, text::lstSpeed, Mapping::Values,
        SettingLine::TextRemainTime, &Selections::textRemainTime, values::remainValues.data(),
        count(values::remainValues)),
    row(Setting::Brightness, "ComboBox6", &ConfigModel::displayBrightness, text::lstBrightness, Mapping::Values,
        SettingLine::Brightness, &Selections::brightness, values::brightnessValues.data(),
        count(values::brightnessValues)),
    row(Setting::PowerOffAfter, "ComboBox9", &ConfigModel::powerOffAfter, text::lstAutoStandby, Mapping::Delay,
        SettingLine::PowerOffAfter, &Selections::powerOffAfter, values::delayValues.data(),
        count(values::delayValues)),
    row(Setting::StandbyAfter, "ComboBox12", &ConfigModel::standbyAfter, text::lstAutoStandby, Mapping::Delay,
        SettingLine::StandbyAfter, &Selections::standbyAfter, values::delayValues.data(),
        count(values::delayValues)),
    row(Setting::Encoder, "ComboBox10", &ConfigModel::encoderResolution, text::lstEncoderSteps, Mapping::Values,
        SettingLine::Encoder, &Selections::encoder, values::encoderValues.data(), count(values::encoderValues), 6),
    row(Setting::Colour, "ColorBox1", &ConfigModel::displayColour, text::lstColours, Mapping::Position,
        SettingLine::Colour, &Selections::colour),
    row(Setting::AfterPowerOn, "ComboBox13", &ConfigModel::afterPowerOn, text::lstSwitchState, Mapping::Position,
        SettingLine::AfterPowerOn, &Selections::afterPowerOn),
    // The hidden diagnostic box: fixed entries, not in the report.
    SettingRow{Setting::DebugLevel, "ComboBoxH1", &ConfigModel::debugLevel, false, text::lstNumbers,
               Mapping::Position, nullptr, 0, 0, false, SettingLine::Rc5Code, nullptr},
}};

} // namespace

const std::array<SettingRow, 13>& settingRows() { return rows; }

const SettingRow& settingRow(Setting setting)
{
    for (const SettingRow& r : rows)
        if (r.setting == setting)
            return r;
    return rows.front(); // every Setting has its row (checked by the tests)
}

// The inReport test keeps out the diagnostic row, which carries Rc5Code merely as a filler. Lines
// without a row, such as MemoryCount and the yes/no lines, give null, so callers must check.
const SettingRow* settingRowFor(SettingLine line)
{
    for (const SettingRow& r : rows)
        if (r.inReport && r.line == line)
            return &r;
    return nullptr;
}

// Gives -1 when there is nothing to store. Test for that before writing to the model: its fields
// are std::uint8_t, where -1 would become 255.
int storedValue(const SettingRow& row, int position)
{
    // Must come before the mappings: the muting formula would turn -1 into a valid-looking 0.
    if (position < 0)
        return -1;
    switch (row.mapping) {
    case Mapping::Position: return position;
    case Mapping::Values:
    case Mapping::Delay: return position < row.valueCount ? row.values[position] : -1;
    // Position 2 is stored as 60. Position 11 gives 240, the last result that fits the field's 8
    // bits.
    case Mapping::Muting: return (position + 1) * 20;
    }
    return -1;
}

// Gives -1 where no entry fits, the same number that stands for no selection.
int shownPosition(const SettingRow& row, int value)
{
    switch (row.mapping) {
    // Passed on unchecked, so a value beyond the end of the list comes back as a position beyond
    // it.
    case Mapping::Position: return value;
    case Mapping::Values:
        for (int p = 0; p < row.valueCount; ++p)
            if (row.values[p] == value)
                return p;
        return -1;
    case Mapping::Delay:
        // Position 0 is reserved for a value of exactly 0; the search below starts at 1.
        if (value == 0)
            return 0;
        // Takes the first entry not above the value, which is the nearest lower one only if the
        // entries descend. With 30 followed by 10, a value of 20 would show 10, and storing that
        // position again would write 10.
        for (int p = 1; p < row.valueCount; ++p)
            if (row.values[p] <= value)
                return p;
        return -1;
    // Integer division rounds down: 60 and 75 both show position 2, which stores as 60, and values
    // from 0 to 19 give -1.
    case Mapping::Muting: return value / 20 - 1;
    }
    return -1;
}

} // namespace report
