#pragma once
// One source's whole setup apart from its name: what "Copy" on the source list
// takes and "Paste" writes. Standard library only.

#include "core/config_model.h"

#include <array>
#include <cstdint>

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

} // namespace core
