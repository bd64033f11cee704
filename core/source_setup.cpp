/*
 * Moves one source's settings between the model and a SourceSetup, whole or in parts, for one
 * source or every listed one. In the model the source is the second index for zone inputs, output
 * levels and outlet actions, but the first for bridges and input levels, so copying gathers a
 * column of some tables and a row of others. The part functions go through the same copy and
 * paste, and the routing setters write the model's flags directly. Indexes out of range leave the
 * model as it is.
 */
#include "core/source_setup.h"

#include <algorithm>

namespace core {

namespace {

// Tests against the slots that exist, not against sourceCount, so a source beyond the listed ones
// can still be copied and written.
bool isSource(int source) { return source >= 0 && source < sourceSlots; }

} // namespace

// A field added to SourceSetup has to be compared here, carried by copySourceSetup and
// pasteSourceSetup, and given to a case of pasteSetupPart.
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
    for (int s = 0; s < listedSources(model); ++s)
        pasteSourceSetup(model, s, setup);
}

// A count of 0 or below gives 1 and one above sourceSlots gives sourceSlots, so loops up to this
// bound stay inside the tables.
int listedSources(const ConfigModel& model) { return std::clamp<int>(model.sourceCount, 1, sourceSlots); }

void pasteSetupPart(ConfigModel& model, int source, const SourceSetup& setup, SetupPart part)
{
    if (!isSource(source))
        return;
    // The whole setup with only `part` taken from `setup`.
    SourceSetup merged = copySourceSetup(model, source);
    switch (part) {
    case SetupPart::Levels:
        merged.inputLevel = setup.inputLevel;
        merged.outputLevel = setup.outputLevel;
        break;
    case SetupPart::Routing:
        merged.zoneInput = setup.zoneInput;
        merged.exLoopBridged = setup.exLoopBridged;
        break;
    case SetupPart::OutletActions:
        merged.outletAction = setup.outletAction;
        break;
    }
    pasteSourceSetup(model, source, merged);
}

void pasteSetupPartToAll(ConfigModel& model, const SourceSetup& setup, SetupPart part)
{
    for (int s = 0; s < listedSources(model); ++s)
        pasteSetupPart(model, s, setup, part);
}

std::vector<int> zoneInputs(const ConfigModel& model, int source, int zone)
{
    std::vector<int> inputs;
    if (!isSource(source) || zone < 0 || zone >= zoneCount)
        return inputs;
    for (int k = 0; k < inputCount; ++k)
        if (model.zoneInput[zone][source][k])
            inputs.push_back(k);
    return inputs;
}

void setZoneInput(ConfigModel& model, int source, int zone, int input)
{
    if (!isSource(source) || zone < 0 || zone >= zoneCount || input < -1 || input >= inputCount)
        return;
    // Writes every flag of the zone, so several inputs set before shrink to one. Input 2 leaves
    // only k = 2 set; -1 equals no k and clears them all.
    for (int k = 0; k < inputCount; ++k)
        model.zoneInput[zone][source][k] = k == input;
}

void setZoneBridged(ConfigModel& model, int source, int zone, bool bridged)
{
    if (!isSource(source) || zone < 0 || zone >= zoneCount)
        return;
    // Each zone owns two neighbouring channels: zone 1 writes flags 2 and 3.
    model.exLoopBridged[source][2 * zone] = bridged;
    model.exLoopBridged[source][2 * zone + 1] = bridged;
}

} // namespace core
