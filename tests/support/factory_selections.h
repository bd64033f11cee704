/*
 * Spells out by hand the selections that the report's settings lines should show for factory
 * settings. The numbers are literals, not derived from the configuration model, so a changed
 * factory default or a reordered choice has to be entered here as well.
 */
#pragma once
// What the main window's settings controls show for the factory configuration
// in English, as the report reads them.

#include "report/report_page.h"
#include "text/language_table.h"

namespace testsupport {

inline report::Selections factorySelections()
{
    report::Selections shown;
    // The language has a member of its own; the other settings are reached by their line through
    // operator[].
    shown.language = text::English;
    shown[report::SettingLine::Rc5Code] = 19;
    shown[report::SettingLine::Brightness] = 2;
    shown[report::SettingLine::Colour] = 1;
    shown[report::SettingLine::TextRemainTime] = 1;
    shown[report::SettingLine::Step] = 0;
    shown[report::SettingLine::Unit] = 0;
    shown[report::SettingLine::Muting] = 2;
    shown[report::SettingLine::Encoder] = 3;
    shown[report::SettingLine::Fade] = 1;
    shown[report::SettingLine::MemoryCount] = 1;
    shown[report::SettingLine::StandbyAfter] = 0;
    shown[report::SettingLine::PowerOffAfter] = 0;
    shown[report::SettingLine::AfterPowerOn] = 1;
    shown[report::SettingLine::FullOff] = 0;
    shown[report::SettingLine::ShowCountdown] = 0;
    shown[report::SettingLine::ButtonLightOff] = 0;
    return shown;
}

} // namespace testsupport
