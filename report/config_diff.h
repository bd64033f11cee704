#pragma once
// What differs between two configurations, in the words of the report: used
// by the command line's --diff and by the editor's "Compare with file…".
// Standard library only.
//
// Every saved setting is compared (all ten sources, all eight memory and
// outlet names, the IR routes and the settings the report does not print);
// the editor state (current source, file name) is not. A value is written as
// the editor shows it; a value the editor has no text for is written as the
// stored number, and when two different values read the same, the stored
// numbers (for names their bytes in hex) follow in brackets. Outlets are
// named by number and name ("Outlet 2 (AC OUT 2)"), routes by number. Names
// are shown as the window shows them (visibleText).

#include "core/config_model.h"

#include <string>
#include <vector>

namespace report {

struct Difference {
    std::string label; // "Brightness", "Active input channels: red", ...
    std::string a;     // the value in the first configuration
    std::string b;     // the value in the second
};

struct DifferenceGroup {
    std::string heading; // "Display", "Audio-Channel 1 (1 Tuner)"; empty for a line of its own
    bool source = false; // a source's section: its heading stands on a line above its items
    std::vector<Difference> items;
};

// Every difference from `a` to `b`, grouped as the report orders them, with
// texts in `language`. Names are made visible, not escaped for markup.
std::vector<DifferenceGroup> compareConfigurations(const core::ConfigModel& a, const core::ConfigModel& b,
                                                   int language);

// Plain text for a terminal, one line per difference: "Display: Brightness =
// medium → bright"; a source's items are indented under "Audio-Channel 1
// (1 Tuner):". Always valid UTF-8 with one item a line; an arrow within a
// name or label is written "->". Empty when there are no differences.
std::string differencesText(const std::vector<DifferenceGroup>& groups);

// The comparison as a page for the print window (UTF-8 HTML, names escaped),
// headed by the names of the two configurations.
std::string differencesPage(const std::vector<DifferenceGroup>& groups, const std::string& nameA,
                            const std::string& nameB, int language);

} // namespace report
