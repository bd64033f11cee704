/*
 * Moves one source's settings between the model and a free-standing value that can be held,
 * compared and written back. The model keeps zones, output levels and outlets with the source as
 * the last index, so copying gathers one column of each table and pasting scatters it back, while
 * bridge flags and input levels go over as whole rows. Copy, paste and equality each name the same
 * five fields, so a field added to the struct has to be added in all three.
 */
#include "core/source_setup.h"

#include <algorithm>

namespace core {

namespace {

bool isSource(int source) { return source >= 0 && source < sourceSlots; }

} // namespace

bool SourceSetup::operator==(const SourceSetup& other) const
{
    return zoneInput == other.zoneInput && exLoopBridged == other.exLoopBridged && inputLevel == other.inputLevel
           && outputLevel == other.outputLevel && outletAction == other.outletAction;
}

SourceSetup copySourceSetup(const ConfigModel& model, int source)
{
    SourceSetup setup;
    if (!isSource(source))
        return setup;
    for (int g = 0; g < zoneCount; ++g)
        setup.zoneInput[g] = model.zoneInput[g][source];
    setup.exLoopBridged = model.exLoopBridged[source];
    setup.inputLevel = model.inputLevel[source];
    for (int c = 0; c < outputChannelCount; ++c)
        setup.outputLevel[c] = model.outputLevel[c][source];
    for (int o = 0; o < outletSlots; ++o)
        setup.outletAction[o] = model.outletAction[o][source];
    return setup;
}

void pasteSourceSetup(ConfigModel& model, int source, const SourceSetup& setup)
{
    if (!isSource(source))
        return;
    for (int g = 0; g < zoneCount; ++g)
        model.zoneInput[g][source] = setup.zoneInput[g];
    model.exLoopBridged[source] = setup.exLoopBridged;
    model.inputLevel[source] = setup.inputLevel;
    for (int c = 0; c < outputChannelCount; ++c)
        model.outputLevel[c][source] = setup.outputLevel[c];
    for (int o = 0; o < outletSlots; ++o)
        model.outletAction[o][source] = setup.outletAction[o];
}

void pasteSourceSetupToAll(ConfigModel& model, const SourceSetup& setup)
{
    // The source list shows at least one source, also for a damaged count.
    const int listed = std::clamp<int>(model.sourceCount, 1, sourceSlots);
    // A count of 0 still writes source 0, and slots past the listed ones keep their old values.
    for (int s = 0; s < listed; ++s)
        pasteSourceSetup(model, s, setup);
}

} // namespace core
