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

#include <string>

namespace report {

// What the main window's settings controls show when the report is made:
// selection indexes (-1 = nothing selected) and check states.
struct Selections {
    int language = 1;        // the language the window shows (languageIndex when it is 0..3)
    int rc5Code = -1;        // ComboBox3
    int brightness = -1;     // ComboBox6
    int colour = -1;         // ColorBox1
    int textRemainTime = -1; // ComboBox8
    int step = -1;           // ComboBox2
    int unit = -1;           // ComboBox1
    int muting = -1;         // ComboBox5
    int encoder = -1;        // ComboBox10
    int fade = -1;           // ComboBox7
    int memoryCount = -1;    // ComboBox14 (index; the count is index + 1)
    int standbyAfter = -1;   // ComboBox12
    int powerOffAfter = -1;  // ComboBox9
    int afterPowerOn = -1;   // ComboBox13
    bool fullOff = false;        // CheckBox3
    bool showCountdown = false;  // CheckBox4
    bool buttonLightOff = false; // CheckBox2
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
