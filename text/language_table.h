#pragma once
// The built-in table of every text and list the program shows, in English,
// German, French and Spanish. Pure data and lookups, standard library only.

#include "build_info.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace text {

constexpr int languageCount = 4;

// Language index as stored in a configuration: 0 English, 1 German, 2 French, 3 Spanish.
enum Language { English = 0, German = 1, French = 2, Spanish = 3 };

// True for 0..3. A configuration file may carry any byte as its language; only
// values for which this holds may ever select a column of the table. Lookups
// given any other index answer in English instead of indexing the table.
constexpr bool isLanguage(int index) { return index >= 0 && index < languageCount; }

// Single texts, one per language.
enum TextId {
    txtFileFaulty,
    txtWrongDeviceFile,
    txtFileWrongVersionNumber,
    txtEnergy,
    txtTitle,
    txtDisplay,
    txtVolume,
    txtAudioChannel,
    txtAudioChannels,
    txtRemoteControl,
    txtExternalSwitchesAtBendur,
    txtOffAtOff,
    txtOffAtStandby,
    txtSeconds,
    txtActivate,
    txtOnOff,
    txtDelay,
    txtQuantity,
    txtIdentifier,
    txtStep,
    txtUnit,
    txtMutingDifference,
    txtEncoderResolution,
    txtFade,
    txtBrightness,
    txtColor,
    txtTextRemainTime,
    txtStandbyAfter,
    txtAfterBendurOff,
    txtAfterPowerOn,
    txtPowerOffAfter,
    txtParameter,
    txtGlobal,
    txtSwitchingPoint,
    txtMax,
    txtZero,
    txtRC5Code,
    txtLoad,
    txtSave,
    txtPrint,
    txtCancel,
    txtButtonLightOff,
    txtTravinFullOff,
    txtShowCountdown,
    txtNewNameOfThe,
    txtMemoryOf,
    txtMemory,
    txtVolumeMemory,
    txtTravinConfiguration,
    txtRed,
    txtGreen,
    txtYellow,
    txtActiveInputChannels,
    txtExInOutBridged,
    txtAfter,
    txtOn,
    txtOff,
    txtNoChange,
    txtNameOf,
    txtSwitch,
    txtAttenuation,
    txtOutputs,
    txtYes,
    txtNo,
    txtRight,
    txtLeft,
    txtNot,
    textIdCount
};

// Lists. The first eight exist in every language; the rest are the same in
// every language (the language argument is ignored for them).
enum ListId {
    lstColours,
    lstVuScale,
    lstBrightness,
    lstHardness,
    lstSpeed,
    lstAutoStandby,
    lstSwitchState,
    lstMemoryNames,
    lstEncoderSteps,
    lstStepSizes,
    lstMutingDiff,
    lstPercent,
    lstNumbers,
    lstRc5Systems,
    lstRemoteKeys,
    listIdCount
};

// The text of a single entry in the given language.
std::string_view tr(TextId id, int language);

// Item `position` (from 0) of a list. Positions outside 0..listLength-1 give
// an empty text. lstNumbers holds the decimal texts "0" to "10": item i is i.
std::string_view listItem(ListId id, int language, int position);

// Number of items of a list; the same for every language.
int listLength(ListId id);

// True for the lists whose items differ by language.
bool isLanguageList(ListId id);

// The swatch colour paired with lstColours item `position`. Item 13 ("Demo")
// stands for the system's window background colour, which only the window
// layer knows: it is reported through `systemWindowColour`.
struct Swatch {
    bool systemWindowColour = false;
    std::uint32_t rgb = 0; // 0xRRGGBB, valid when systemWindowColour is false
};
Swatch colourValue(int position);

// Fixed texts, the same in every language.
constexpr std::string_view txtProgramTitle = "Quorbel Travin Configuration-Software";
constexpr std::string_view txtVersion = "V" TRAVIN_VERSION; // the release of the build: "V1.5.0"

} // namespace text
