#pragma once
// Where the main window shows the value a finding of the checks is about
// (its key, "sources.4.inputLevel.IN5"), and what the window calls it
// ("Audio-Channel 4 “Tuner”: IN5 level"): the captions and numbers the user
// sees, the sources numbered from 0 as the source list numbers them, the
// outlets, memories and IR routes from 1. No widgets: the Checks window
// looks the control up by its object name.

#include "core/config_model.h"

#include <string>
#include <string_view>

namespace findings {

enum class Where {
    Control,      // `control` of the main window, after selecting `source` in the source list or
                  // `listRow` in the memory list (one beyond the entries listed: no control shows it)
    IrTable,      // row `irRoute` of the IR routing table
    HiddenOutlet, // an outlet beyond the fourth, which no window shows
    FileOnly,     // no control shows it (a value without a control)
    WholeFile,    // the finding is about the whole file
};

struct Place {
    Where where = Where::FileOnly;
    std::string control; // object name; for the IR routing table the row's control
    int source = -1;     // the source to select first, or -1
    int listRow = -1;    // the row of the memory list to select, or -1
    int irRoute = 0;     // 1..16
};

// The place of the value of `key` in `model`, as the window shows it.
Place placeOf(std::string_view key, const core::ConfigModel& model);

// What the window calls what `key` is about, in `language`.
std::string subjectOf(std::string_view key, const core::ConfigModel& model, int language);

// A value of a finding's message in the window's words: a key of the
// window's things ("sources.2.name", "outlets.0.name", "irRoutes.0") as
// what it names ("Audio-Channel 2 “2 CD”", "Outlet 1 “AC OUT 1”", "IR route 1"),
// any other value as it is.
std::string mentionOf(const std::string& value, const core::ConfigModel& model, int language);

} // namespace findings
