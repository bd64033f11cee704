#pragma once
// What the main window's settings boxes show, followed without a window.
//
// The rules by which a box of the table of settings is filled and set from
// the model live here once: the window's SettingBoxes applies them to its
// combo boxes, and ShownSettings follows them on plain numbers, so that the
// report of a file (--report) is made from the model and what the window
// would show, without building the window. Standard library only.

#include "core/config_file.h"
#include "core/config_model.h"
#include "core/device_settings.h"
#include "report/report_page.h"

#include <string>
#include <vector>

namespace report {

// The number of entries a box of a language list holds: the plain ones
// while the model is not debugging, else the whole list.
int boxLength(const core::settings::Setting& row, bool debugging);

// The muting box's list for the position the unit box shows: dB for the
// first three units (and for no selection), else percent.
text::ListId mutingList(int unitPosition);

// The position the window selects for the model's value in a box of `length`
// entries; -1 when it leaves the box as it is (no position shows the value,
// an encoder step beyond the plain ones while not debugging, the hidden
// diagnostic box). The colour box shows its first entry while the display
// is off.
int positionShown(const core::settings::Setting& row, const core::ConfigModel& model, int length);

// The window's settings boxes and report check boxes as plain numbers,
// following what the window does to them: made empty, then shown a model
// (ParaSet: the model's language chosen when it is one, then each box set),
// and switched to a language.
class ShownSettings {
public:
    ShownSettings();

    // The model's language (when it is one: the lists refilled, default
    // memory names renamed), then each box and check box set from the model.
    void show(core::ConfigModel& model);
    // A click on a language's flag: the lists refilled, keeping each position
    // by number, and default memory names renamed. No language: nothing.
    void switchLanguage(core::ConfigModel& model, int language);

    // What the report's device-wide lines read from the boxes.
    Selections selections() const;

private:
    struct Box {
        const core::settings::Setting* row;
        int length = 0;
        int position = -1;
    };
    Box* box(std::string_view key);
    void refillMuting();

    std::vector<Box> boxes_;
    Selections checks_; // the check boxes' lines
    int language_ = 1;  // the language the window shows
};

// The window as it starts: factory values shown, then `image` (read from
// `path`) loaded and shown, then `language` chosen when it is one (--lang).
// The model and what the boxes show then, for report::fillpage; the model's
// file name is the path's bytes.
struct LoadedWindow {
    core::ConfigModel model;
    Selections shown;
};
LoadedWindow windowAfterLoading(const std::string& path, const core::ConfigImage& image, int language);

} // namespace report
