#pragma once
// One source's whole setup apart from its name: what "Copy" on the source list
// takes and "Paste" writes, "Paste special" writes a part of it; and the
// routing rules the schematic and the routing overview both keep. Standard
// library only.

#include "core/config_model.h"

#include <array>
#include <cstdint>
#include <vector>

namespace core {

struct SourceSetup {
    std::array<std::array<bool, inputCount>, zoneCount> zoneInput{}; // [g][k]: the 21 routing flags
    std::array<bool, outputChannelCount> exLoopBridged{};           // the 6 bridge flags
    std::array<std::int32_t, inputCount> inputLevel{};              // IN1..IN7
    std::array<std::int32_t, outputChannelCount> outputLevel{};     // AL..CR
    std::array<std::int8_t, outletSlots> outletAction{};            // outlets 1..4

    bool operator==(const SourceSetup& other) const;
    bool operator!=(const SourceSetup& other) const { return !(*this == other); }
};

// The setup of source `source` (0..9); a source outside 0..9 gives an empty setup.
SourceSetup copySourceSetup(const ConfigModel& model, int source);

// Writes `setup` into source `source` (0..9); its name and every other source
// stay as they are. Does nothing for a source outside 0..9.
void pasteSourceSetup(ConfigModel& model, int source, const SourceSetup& setup);

// Writes `setup` into every listed source: 0 .. sourceCount-1, at least one
// and at most the ten that exist (as the source list shows them).
void pasteSourceSetupToAll(ConfigModel& model, const SourceSetup& setup);

// The sources the source list shows: 0 .. sourceCount-1, at least one and at
// most the ten that exist, also for a damaged count.
int listedSources(const ConfigModel& model);

// A part of a setup, as "Paste special" writes it.
enum class SetupPart {
    Levels,       // the 7 input and 6 output levels
    Routing,      // the 21 routing flags and the 6 loop bridges
    OutletActions // what the 4 outlets do
};

// Writes only `part` of `setup` into source `source` (0..9); everything else
// stays. Does nothing for a source outside 0..9.
void pasteSetupPart(ConfigModel& model, int source, const SourceSetup& setup, SetupPart part);
// ... into every listed source.
void pasteSetupPartToAll(ConfigModel& model, const SourceSetup& setup, SetupPart part);

// The inputs (0..6) that feed zone `zone` (0..2) of source `source`, in
// ascending order: one at most as the window sets it, several from a file.
std::vector<int> zoneInputs(const ConfigModel& model, int source, int zone);

// Zone `zone` of source `source` fed by input `input` (0..6) alone, or by
// none (-1): at most one input per zone. Nothing for indexes out of range.
void setZoneInput(ConfigModel& model, int source, int zone, int input);

// The loop of zone `zone` bridged or not, its left and right channel together.
void setZoneBridged(ConfigModel& model, int source, int zone, bool bridged);

} // namespace core
