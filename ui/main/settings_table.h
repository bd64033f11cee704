#pragma once
// The window's side of the settings table (report/setting_table.h): the combo
// box of each row, found by its name, and what a choice, a redraw from the
// model, a language switch and the report do with the rows.

#include "core/config_model.h"
#include "core/document_state.h"
#include "report/report_page.h"
#include "report/setting_table.h"

#include <array>
#include <functional>

class QComboBox;
class QWidget;

class SettingControls {
public:
    // The boxes are found below `root` (the window's panel) by the rows' control names.
    explicit SettingControls(const QWidget* root);

    QComboBox* box(report::Setting setting) const;

    // Stores the value of the position chosen in the setting's box; false
    // (and the model unchanged) when the box shows no position of its list.
    bool choose(report::Setting setting, core::ConfigModel& model) const;

    // Selects in each box the position of the model's value; a value no
    // position shows leaves the box as it is. Encoder steps beyond the plain
    // ones are shown only while debugging; the colour box is disabled (and at
    // its first entry) while the display is off; `unitShown` runs right after
    // the unit is selected, before the muting depth.
    void show(const core::ConfigModel& model, const std::function<void()>& unitShown) const;

    // Refills the boxes whose lists come from the language table, keeping each
    // selected position by number. The muting and colour boxes are left to the
    // window (their lists follow the unit, their entries carry swatches).
    void refill(int language, bool debugging) const;

    // The selected positions for the report.
    void fillSelections(report::Selections& shown) const;

    // What show() would not put in the boxes for `model`: each box whose
    // value maps to no position (and the hidden debug level box, which show()
    // leaves alone), with the position it shows now. Undo keeps them with
    // each step, so that a restored state shows what its boxes showed.
    core::ShownPositions unlistedPositions(const core::ConfigModel& model) const;
    // Selects those positions again.
    void showPositions(const core::ShownPositions& shown) const;

private:
    // The position show() selects in the box of row `i`; -1 when it leaves the box as it is.
    int positionFor(std::size_t i, const core::ConfigModel& model) const;

    std::array<QComboBox*, std::tuple_size_v<std::decay_t<decltype(report::settingRows())>>> boxes_{};
};
