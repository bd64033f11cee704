#pragma once
// The 1024-byte configuration image: the file format and the device format.
//
//   0x000  header (B4 01 01) and device-wide settings
//   0x040  memory names 1..8, 16-byte name slots
//   0x0C0  outlet names 1..8, 16-byte name slots
//   0x140  IR routes: commands, RC5 systems, RC5 commands, 16 bytes each
//   0x180  source records 0..9, 64 bytes each

#include "core/config_model.h"

#include <cstdint>
#include <string>

namespace core {

constexpr std::uint8_t imageMagic = 0xB4;
constexpr std::uint8_t imageDeviceKind = 1;
constexpr std::uint8_t imageFormatVersion = 1;

// A name slot keeps at most 15 bytes of a name, cut between characters.
constexpr std::size_t savedNameBytes = 15;
inline std::string savedName(const std::string& name) { return text::utf8Prefix(name, savedNameBytes); }

// Encodes the whole model into model.configImage. Cannot fail.
void FillSDdata(ConfigModel& model);

// Decodes model.configImage into every saved variable of the model, but only
// when byte 0 is the magic 0xB4; otherwise nothing changes. Editor state
// (currentSource, updatingControls, currentFileName) is left alone.
void Filldata(ConfigModel& model);

// Zone A, B, C input byte and bridge byte of source s: 0xFF with the bit of
// every true entry cleared.
std::uint8_t MakeRelais1(const ConfigModel& model, int s);
std::uint8_t MakeRelais2(const ConfigModel& model, int s);
std::uint8_t MakeRelais3(const ConfigModel& model, int s);
std::uint8_t MakeRelais4(const ConfigModel& model, int s);

// The reverse: a flag becomes true exactly when its bit is 0.
void Relais1File(ConfigModel& model, int s, std::uint8_t byte);
void Relais2File(ConfigModel& model, int s, std::uint8_t byte);
void Relais3File(ConfigModel& model, int s, std::uint8_t byte);
void Relais4File(ConfigModel& model, int s, std::uint8_t byte);

} // namespace core
