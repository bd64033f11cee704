#pragma once
// What the main window's settings controls show for the factory configuration
// in English, as the report reads them.

#include "report/report_page.h"
#include "text/language_table.h"

namespace testsupport {

inline report::Selections factorySelections()
{
    report::Selections shown;
    shown.language = text::English;
    shown.rc5Code = 19;
    shown.brightness = 2;
    shown.colour = 1;
    shown.textRemainTime = 1;
    shown.step = 0;
    shown.unit = 0;
    shown.muting = 2;
    shown.encoder = 3;
    shown.fade = 1;
    shown.memoryCount = 1;
    shown.standbyAfter = 0;
    shown.powerOffAfter = 0;
    shown.afterPowerOn = 1;
    shown.fullOff = false;
    shown.showCountdown = false;
    shown.buttonLightOff = false;
    return shown;
}

} // namespace testsupport
