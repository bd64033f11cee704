#pragma once
// The words of the configuration report: the labels of its lines and the
// texts of their values, shared by the report page and the comparison of two
// configurations. Standard library only.

#include "core/device_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace report {

// The device-wide lines of the report, each "label = value"; the table of
// settings (core/device_settings.h) names each line's setting and section.
using SettingLine = core::settings::ReportLine;

// The heading of a section of device-wide lines ("Display", "Energy").
std::string sectionHeading(core::settings::Section section, int language);

// The line's label in `language` ("Brightness", "Quantity Memory",
// "After Bendur off: Button-Light off", ...).
std::string settingLabel(SettingLine line, int language);

// What the report prints after " = ": the list entry at `position` (the
// selection shown by the setting's control), or an empty text when the
// position is not in the list. For Rc5Code the position itself (0..31), for
// MemoryCount `position` is the count and printed as it is, for the yes/no
// lines 0 is no and anything else yes. The muting list follows
// `unitPosition`: dB below 3, percent from 3.
std::string settingValue(SettingLine line, int position, int language, int unitPosition = 0);

// txtYes or txtNo.
std::string yesNoText(bool flag, int language);

// Zone A, B, C by its colour word ("red", "green", "yellow").
std::string zoneName(int zone, int language);

// An output channel AL..CR as the report names it ("red-Left").
std::string channelName(int channel, int language);

// A level as the report writes an input's ("-3dB", "0dB") and an output's ("5dB").
std::string inputLevelText(std::int32_t level);
std::string outputLevelText(std::int32_t level);

// What an outlet does for a source: "no change", "On", "Off after 5s", ...
std::string outletActionText(int action, int language);

// "Audio-Channel 1 (1 Tuner)": the heading of a source's section, with `name`
// inserted as it is given.
std::string sourceHeading(int source, const std::string& name, int language);

// "Quantity Audio-Channels".
std::string sourceCountLabel(int language);

// `text` as the editor's window shows it, always valid UTF-8 on one line:
// bytes that are not UTF-8 become U+FFFD (one for each broken sequence);
// control characters are shown visibly, C0 ones and DEL as their control
// pictures (a line break as U+240A), C1 ones and the Unicode line and
// paragraph separators as U+FFFD. Valid text without these stays as it is.
std::string visibleText(std::string_view text);

} // namespace report
