#pragma once
// The window's combo boxes of the device settings chosen from a list, one row
// of the table of settings (core/device_settings.h) each, found by the name
// the row gives its control; and what a choice, a redraw from the model, a
// language switch and the report do with them.

#include "core/config_model.h"
#include "core/device_settings.h"
#include "report/report_page.h"

#include <functional>
#include <string_view>
#include <vector>

class QComboBox;
class QWidget;

class SettingBoxes {
public:
    // The boxes (and the report's check boxes) are found below `root` (the
    // window's panel) by the rows' control names.
    explicit SettingBoxes(const QWidget* root);

    // Stores the value of the position chosen in the box named `control`;
    // false (and the model unchanged) when the box shows no position of its list.
    bool choose(std::string_view control, core::ConfigModel& model) const;

    // Selects in each box the position of the model's value; a value no
    // position shows leaves the box as it is. Encoder steps beyond the plain
    // ones are shown only while debugging; the colour box is disabled (and at
    // its first entry) while the display is off; `unitShown` runs right after
    // the unit is selected, before the muting depth.
    void show(const core::ConfigModel& model, const std::function<void()>& unitShown) const;

    // Refills the boxes whose lists come from the language table (not the
    // counts of the memory box, nor the diagnostic box), keeping each
    // selected position by number; the encoder list is long while the model
    // is debugging. The muting and colour boxes are left to the window (their
    // lists follow the unit, their entries carry swatches).
    void refill(int language, const core::ConfigModel& model) const;

    // What the controls of the report's device-wide lines show.
    void fillSelections(report::Selections& shown) const;

private:
    struct Box {
        const core::settings::Setting* row;
        QComboBox* box;
    };
    std::vector<Box> boxes_;
    std::vector<std::pair<const core::settings::Setting*, QWidget*>> reported_;
};
