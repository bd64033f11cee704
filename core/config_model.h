#pragma once
// The one configuration of a Travin device (with its Bendur outlet unit) that
// the editor works on: its saved values, plus the little editor state and the
// image that go with it.
// Plain data: nothing here checks ranges; the editing code keeps them and a
// loaded file may break them.

#include "core/site_details.h"
#include "text/utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace core {

constexpr int sourceSlots = 10;      // sources 0..9, all stored whatever sourceCount says
constexpr int inputCount = 7;        // inputs IN1..IN7, index k = 0..6
constexpr int zoneCount = 3;         // zones A, B, C
constexpr int outputChannelCount = 6; // AL, AR, BL, BR, CL, CR
constexpr int outletSlots = 4;       // outlets 1..4 of the Bendur
constexpr int nameSlots = 8;         // memory names 1..8 and outlet names 1..8
constexpr int routeCount = 16;       // IR routes 1..16, index r = 0..15
constexpr std::size_t nameBytes = 16; // a name holds at most 16 bytes of UTF-8
constexpr std::size_t imageSize = 1024;

enum Zone { ZoneA = 0, ZoneB = 1, ZoneC = 2 };
enum OutputChannel { AL = 0, AR = 1, BL = 2, BR = 3, CL = 4, CR = 5 };

using ConfigImage = std::array<std::uint8_t, imageSize>;

// The saved variables: everything a configuration file holds, decoded.
struct ConfigValues {
    // Device-wide settings (see the image layout for where each one is kept).
    std::uint8_t languageIndex = 0;     // 0 English, 1 German, 2 French, 3 Spanish
    std::uint8_t rc5SystemAddress = 0;  // 0..31
    std::uint8_t irRoutingEnabled = 0;  // 0/1
    std::uint8_t sourceCount = 0;       // 2..10
    std::uint8_t volumeUnit = 0;        // 0..5, 0..2 dB scales, 3..5 percent scales
    std::uint8_t mutingDifference = 0;  // 20..120 in half-dB
    std::uint8_t volumeStep = 0;        // 2, 4, 10 (half-dB)
    std::uint8_t displayBrightness = 0; // 0, 40, 80, 160
    std::uint8_t displayColour = 0;     // 0..13
    std::uint8_t fadeHardness = 0;      // 0..2
    std::uint8_t textRemainTime = 0;    // 20, 40, 80
    std::uint8_t powerOffAfter = 0;     // five-minute periods, 0 = never
    std::uint8_t standbyAfter = 0;      // five-minute periods, 0 = never
    std::uint8_t encoderResolution = 0; // 16, 24, 32, 42, 51, 64 (85, 128 while debugging)
    std::uint8_t afterPowerOn = 0;      // 0 off, 1 on, 2 old state
    std::uint8_t memoryCount = 0;       // 1..5
    std::uint8_t debugLevel = 0;        // 0..2
    std::uint8_t unlistedSetting = 0;   // device parameter without a control; kept

    // Flags that travel together in the image's flag byte.
    bool outlet1StandbyFlag = false; // bit 0, mirrors bit 0 of outletOffAtStandby
    bool buttonLightOffFlag = false; // bit 1
    bool fullOffFlag = false;        // bit 2
    bool showCountdownFlag = false;  // bit 3
    bool autoUploadFlag = false;     // bit 4
    bool fourOutletFlag = false;     // bit 5, set exactly when outletCount is 4
    bool reservedFlag = false;       // bit 6, no control; kept

    // Bendur outlet unit.
    std::uint8_t outletCount = 0;        // 1 or 4
    std::uint8_t outletOffAtOff = 0;     // bit o-1: outlet o off when the Travin is switched off
    std::uint8_t outletOffAtStandby = 0; // bit o-1: outlet o off at standby
    std::uint8_t outletPhase = 0;        // bit o-1: outlet o switches at the peak, else at zero
    std::array<std::string, nameSlots> outletName; // [o-1]: name of outlet o (1..8)

    // Names, held as raw bytes (normally UTF-8) of at most nameBytes.
    std::array<std::string, sourceSlots> sourceName;
    std::array<std::string, nameSlots> memoryName;

    // Per-source setup; all ten sources always exist.
    std::array<std::array<std::int32_t, inputCount>, sourceSlots> inputLevel{};           // [s][k], dB attenuation
    std::array<std::array<std::int32_t, sourceSlots>, outputChannelCount> outputLevel{};  // [c][s], dB attenuation
    std::array<std::array<std::array<bool, inputCount>, sourceSlots>, zoneCount> zoneInput{}; // [g][s][k]
    std::array<std::array<bool, outputChannelCount>, sourceSlots> exLoopBridged{};        // [s][c]
    // [o-1][s] for outlet o = 1..4: 0 no change; v > 0 on after v-1 s; v < 0 off after -v-1 s.
    std::array<std::array<std::int8_t, sourceSlots>, outletSlots> outletAction{};

    // IR routes, index r = 0..15 for routes 1..16.
    std::array<std::int32_t, routeCount> irRouteCommand{};    // |v| = lstRemoteKeys item; v < 0: route off
    std::array<std::uint8_t, routeCount> irRouteRc5System{};  // 0..31
    std::array<std::uint8_t, routeCount> irRouteRc5Command{}; // 0..255

    // Kept beside the file, never in it (core/site_file.h); empty for a file without them.
    SiteDetails site;
};

// Editor state, never saved: not part of the document, nor of an undo step.
struct EditorState {
    std::int32_t currentSource = 0;
    bool updatingControls = false;
    std::string currentFileName;
};

// The configuration being edited: its values, the editor state that goes with
// them, and the image the values were last encoded into or decoded from.
struct ConfigModel : ConfigValues, EditorState {
    ConfigImage configImage{};
};

// Sets every variable to its factory value.
void SetDefaults(ConfigModel& model);

// A name as it is stored in the model: cut to nameBytes, never inside a character.
inline std::string storedName(const std::string& text) { return text::utf8Prefix(text, nameBytes); }

} // namespace core
