#pragma once
// The configuration report: one HTML page of the whole configuration, built
// from the model and from what the main window's settings controls show.
// Standard library only.
//
// Values that no control can show are printed as follows:
// - a missing selection (-1) or an index outside its list prints nothing
//   after the " = " (the RC5 code too: its number is printed only for 0..31);
// - the memory count is the selection index + 1 held to 0..8 (no selection:
//   "= 0" and no memory lines), never more names than the model keeps;
// - the muting list follows the literal rule "unit index below 3 is dB", so
//   no unit selection also picks the dB list;
// - a sourceCount above 10 counts and prints the ten sources that exist;
// - a language outside 0..3 prints English (the table's own rule).
// Names (source, memory, outlet) and the file path are inserted as the window
// shows them (visibleText: bytes that are not UTF-8 as U+FFFD, control
// characters as their pictures) with &, < and > escaped; the page is always
// valid UTF-8.

#include "core/config_model.h"
#include "report/report_words.h"

#include <array>

#include <string>

namespace report {

// What the main window's settings controls show when the report is made,
// one entry for each device-wide line of the report: the selection index of
// its combo box (-1 = nothing selected; for the memory count the index, the
// count being index + 1), or the check state of its check box (0 or 1).
struct Selections {
    Selections();
    int language = 1; // the language the window shows (languageIndex when it is 0..3)
    std::array<int, core::settings::reportLineCount> lines{};

    int& operator[](SettingLine line) { return lines[static_cast<std::size_t>(line)]; }
    int operator[](SettingLine line) const { return lines[static_cast<std::size_t>(line)]; }
};

// txtYes or txtNo in the given language.
std::string MakeBoolText(bool flag, int language);

// Appends the section of one source to `page`; does nothing for a source
// outside 0..9.
void makeprogtext(std::string& page, const core::ConfigModel& model, const Selections& shown, int source);

// The whole page, one line of UTF-8 HTML (lines come from "<br>").
std::string fillpage(const core::ConfigModel& model, const Selections& shown);

// `text` made visible (visibleText) with &, < and > written as &amp;, &lt;
// and &gt;.
std::string escapeMarkup(const std::string& text);

} // namespace report
