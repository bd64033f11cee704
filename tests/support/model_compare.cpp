/*
 * Helpers for tests that compare configurations: one makes the factory model, one lists the fields
 * in which two models differ, and one brings names into the form a saved file gives them. A test
 * that compares a model with its saved and reloaded copy can pass the first through namesAsSaved,
 * so that shortened names do not count as differences.
 */
#include "support/model_compare.h"

#include "core/config_image.h"

namespace testsupport {

core::ConfigModel factoryModel()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    return model;
}

std::string savedDifferences(const core::ConfigModel& a, const core::ConfigModel& b)
{
    std::string out;
    // The first name goes in bare and later ones after a comma, so two differences read
    // "volumeUnit, volumeStep".
    auto check = [&](const char* name, bool same) {
        if (!same)
            out += out.empty() ? name : std::string(", ") + name;
    };
// The macro turns the member's own spelling into the reported name. A field without a line here is
// never compared, so a new saved field needs one.
#define SAME(field) check(#field, a.field == b.field)
    SAME(languageIndex);
    SAME(rc5SystemAddress);
    SAME(irRoutingEnabled);
    SAME(sourceCount);
    SAME(volumeUnit);
    SAME(mutingDifference);
    SAME(volumeStep);
    SAME(displayBrightness);
    SAME(displayColour);
    SAME(fadeHardness);
    SAME(textRemainTime);
    SAME(powerOffAfter);
    SAME(standbyAfter);
    SAME(encoderResolution);
    SAME(afterPowerOn);
    SAME(memoryCount);
    SAME(debugLevel);
    SAME(unlistedSetting);
    SAME(outlet1StandbyFlag);
    SAME(buttonLightOffFlag);
    SAME(fullOffFlag);
    SAME(showCountdownFlag);
    SAME(autoUploadFlag);
    SAME(fourOutletFlag);
    SAME(reservedFlag);
    SAME(outletCount);
    SAME(outletOffAtOff);
    SAME(outletOffAtStandby);
    SAME(outletPhase);
    SAME(outletName);
    SAME(sourceName);
    SAME(memoryName);
    SAME(inputLevel);
    SAME(outputLevel);
    SAME(zoneInput);
    SAME(exLoopBridged);
    SAME(outletAction);
    SAME(irRouteCommand);
    SAME(irRouteRc5System);
    SAME(irRouteRc5Command);
#undef SAME
    return out;
}

// The model is taken by value, so the caller's copy keeps its full names.
core::ConfigModel namesAsSaved(core::ConfigModel model)
{
    auto cut = [](auto& names) {
        for (std::string& name : names)
            name = core::savedName(name);
    };
    cut(model.sourceName);
    cut(model.memoryName);
    cut(model.outletName);
    return model;
}

} // namespace testsupport
