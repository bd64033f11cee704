/*
 * Fills a ConfigModel with the factory configuration: the model is first wiped to its zero state,
 * then the settings with another value are set, some of which have to agree with each other.
 */
#include "core/config_model.h"

namespace core {

void SetDefaults(ConfigModel& model)
{
    // Clears what the lines below do not mention, such as memory names, input levels and the
    // image.
    model = ConfigModel{};

    model.languageIndex = 1; // German
    model.rc5SystemAddress = 19;
    model.irRoutingEnabled = 0;
    model.sourceCount = 6;
    model.volumeUnit = 0;
    model.mutingDifference = 60;
    model.volumeStep = 2;
    model.displayBrightness = 80;
    model.displayColour = 1;
    model.fadeHardness = 1;
    model.textRemainTime = 40;
    model.powerOffAfter = 0;
    model.standbyAfter = 0;
    model.encoderResolution = 42;
    model.afterPowerOn = 1;
    model.memoryCount = 2;
    model.debugLevel = 0;
    model.unlistedSetting = 10;

    model.autoUploadFlag = true;
    model.fourOutletFlag = true;

    // Must agree with fourOutletFlag, which is true exactly for 4 outlets.
    model.outletCount = 4;
    for (int i = 0; i < nameSlots; ++i)
        model.outletName[i] = "AC OUT " + std::to_string(i + 1);

    model.sourceName = {"0 Nix", "1 Tuner", "2 CD", "3 TV", "4 Stereo DVD",
                        "5.1 DVD", "6 MP3", "7 BlueRay", "8 Tape", "9 Phono"};

    for (auto& source : model.exLoopBridged)
        source.fill(true);

    // Sources 1..4 take IN1..IN4 in every zone; 5.1 DVD takes IN4, IN5, IN6.
    for (int s = 1; s <= 4; ++s)
        for (int g = 0; g < zoneCount; ++g)
            model.zoneInput[g][s][s - 1] = true;
    model.zoneInput[ZoneA][5][3] = true;
    model.zoneInput[ZoneB][5][4] = true;
    model.zoneInput[ZoneC][5][5] = true;

    // The sign switches a route off, and 0 has no sign, so unused routes hold -1 and not 0.
    model.irRouteCommand.fill(-1);
    model.irRouteCommand[0] = 16; // vol+
    model.irRouteRc5System[0] = 9;
    model.irRouteRc5Command[0] = 40;
    model.irRouteCommand[1] = 17; // vol-
    model.irRouteRc5System[1] = 9;
    model.irRouteRc5Command[1] = 41;

    model.currentFileName = "Travin.tvc";
    model.currentSource = 0;
    model.updatingControls = false;
}

} // namespace core
