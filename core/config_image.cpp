/*
 * Translates between the model and the bytes of its 1024-byte image. FillSDdata() writes and
 * Filldata() reads the same layout through the offsets below, so a change to one needs the
 * matching change in the other. The device-wide settings are not placed here: both follow the rows
 * of settings::table(). Small helpers handle names, levels and the flag bytes, in which a cleared
 * bit means true. Both work on model.configImage in place.
 */
#include "core/config_image.h"

#include "core/device_settings.h"

#include <algorithm>
#include <cstring>

namespace core {
namespace {

// The areas follow one another: eight names of 16 bytes take 0x80, which leads from 0x040 to 0x0C0
// and on to 0x140. Ten source records of 64 bytes from 0x180 end at 0x400, the end of the image,
// so none can be added or made longer.
constexpr std::size_t memoryNamesAt = 0x040;
constexpr std::size_t outletNamesAt = 0x0C0;
constexpr std::size_t routeCommandsAt = 0x140;
constexpr std::size_t routeSystemsAt = 0x150;
constexpr std::size_t routeRc5CommandsAt = 0x160;
constexpr std::size_t sourcesAt = 0x180;
constexpr std::size_t sourceRecordSize = 64;
constexpr std::size_t nameSlotSize = 16;

// Offsets within a source record.
constexpr std::size_t zoneInputsAt = 0x10; // A, B, C
// The seven input levels fill 0x19 to 0x1F and the six output levels 0x20 to 0x25. The four outlet
// actions fill 0x2C to 0x2F.
constexpr std::size_t bridgeAt = 0x16;
constexpr std::size_t inputLevelsAt = 0x19; // IN7 first, IN1 last
constexpr std::size_t outputLevelsAt = 0x20; // AL, AR, BL, BR, CL, CR
constexpr std::size_t outletActionsAt = 0x2C; // outlet 4 first, outlet 1 last

// `s` must be a valid source index, as nothing checks it: source 2 starts at 0x200, and source 9,
// the last, at 0x3C0.
std::size_t sourceRecord(int s) { return sourcesAt + sourceRecordSize * static_cast<std::size_t>(s); }

// A name slot: up to 15 bytes of the name, a 0 byte, the rest left as it is (0xFF).
void writeName(ConfigImage& image, std::size_t at, const std::string& name)
{
    // savedName() returns at most 15 bytes, so the 0 byte lands on the slot's last byte at the
    // latest and never in the next slot. A name of 3 bytes puts the 0 at offset 3.
    const std::string stored = savedName(name);
    std::memcpy(image.data() + at, stored.data(), stored.size());
    image[at + stored.size()] = 0;
}

std::string readName(const ConfigImage& image, std::size_t at)
{
    const auto* begin = image.data() + at;
    // The search stops at the end of the slot. A slot without a 0 byte hands all its 16 bytes to
    // storedName().
    const auto* end = std::find(begin, begin + nameSlotSize, std::uint8_t{0});
    return storedName(std::string(begin, end));
}

// Doubles a level into half-dB and keeps the low 8 bits; wraps instead of overflowing.
std::uint8_t levelByte(std::int32_t level)
{
    // Unsigned arithmetic gives the wrapping a defined result. A level of 100 becomes 200, while
    // 130 becomes 260 and is stored as 4.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(level) * 2u);
}

std::uint8_t relaisByte(const std::array<bool, inputCount>& inputs)
{
    // Input k owns bit k. With inputs 0 and 2 true, 0xFF loses 0x01 and 0x04 and becomes 0xFA.
    // Bits beyond the inputs stay 1.
    std::uint8_t byte = 0xFF;
    for (int k = 0; k < inputCount; ++k)
        if (inputs[k])
            byte = static_cast<std::uint8_t>(byte & ~(1u << k));
    return byte;
}

void relaisFile(std::array<bool, inputCount>& inputs, std::uint8_t byte)
{
    // Every entry is overwritten, true or false: 0xFA sets inputs 0 and 2 and clears the others,
    // 0xFF clears them all.
    for (int k = 0; k < inputCount; ++k)
        inputs[k] = (byte & (1u << k)) == 0;
}

} // namespace

std::uint8_t MakeRelais1(const ConfigModel& model, int s) { return relaisByte(model.zoneInput[ZoneA][s]); }
std::uint8_t MakeRelais2(const ConfigModel& model, int s) { return relaisByte(model.zoneInput[ZoneB][s]); }
std::uint8_t MakeRelais3(const ConfigModel& model, int s) { return relaisByte(model.zoneInput[ZoneC][s]); }

std::uint8_t MakeRelais4(const ConfigModel& model, int s)
{
    // The same scheme over the output channels: bridges on channels 0 and 1 give 0xFC.
    std::uint8_t byte = 0xFF;
    for (int c = 0; c < outputChannelCount; ++c)
        if (model.exLoopBridged[s][c])
            byte = static_cast<std::uint8_t>(byte & ~(1u << c));
    return byte;
}

void Relais1File(ConfigModel& model, int s, std::uint8_t byte) { relaisFile(model.zoneInput[ZoneA][s], byte); }
void Relais2File(ConfigModel& model, int s, std::uint8_t byte) { relaisFile(model.zoneInput[ZoneB][s], byte); }
void Relais3File(ConfigModel& model, int s, std::uint8_t byte) { relaisFile(model.zoneInput[ZoneC][s], byte); }

void Relais4File(ConfigModel& model, int s, std::uint8_t byte)
{
    for (int c = 0; c < outputChannelCount; ++c)
        model.exLoopBridged[s][c] = (byte & (1u << c)) == 0;
}

void FillSDdata(ConfigModel& model)
{
    ConfigImage& image = model.configImage;
    // Nothing of the previous image survives. The fill has to come first, as writeName() leaves
    // the bytes behind a name as they are.
    image.fill(0xFF);
    // The settings area starts from 0 because single-bit settings are only ever OR-ed in; on 0xFF
    // they would all read as set.
    std::fill(image.begin(), image.begin() + 0x40, std::uint8_t{0});

    image[0x00] = imageMagic;
    image[0x01] = imageDeviceKind;
    image[0x02] = imageFormatVersion;
    // The device-wide settings, each at its row's byte (and bit).
    for (const settings::Setting* row : settings::table().imageRows()) {
        // A row without a bit mask owns its whole byte and keeps the low 8 bits of the value. Rows
        // with a mask can share a byte: masks 0x01 and 0x04, both with nonzero values, give 0x05.
        const int value = row->get(model);
        std::uint8_t& byte = image[static_cast<std::size_t>(row->imageByte)];
        if (row->imageBit == 0)
            byte = static_cast<std::uint8_t>(value);
        else if (value != 0)
            byte = static_cast<std::uint8_t>(byte | row->imageBit);
    }

    for (int i = 0; i < nameSlots; ++i)
        writeName(image, memoryNamesAt + nameSlotSize * i, model.memoryName[i]);
    for (int i = 0; i < nameSlots; ++i)
        writeName(image, outletNamesAt + nameSlotSize * i, model.outletName[i]);

    for (int r = 0; r < routeCount; ++r) {
        // A negative command is stored in two's complement, -1 as 0xFF, and Filldata() reads it
        // back as signed. Only -128 to 127 survive the round trip.
        image[routeCommandsAt + r] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(model.irRouteCommand[r]));
        image[routeSystemsAt + r] = model.irRouteRc5System[r];
        image[routeRc5CommandsAt + r] = model.irRouteRc5Command[r];
    }

    for (int s = 0; s < sourceSlots; ++s) {
        const std::size_t at = sourceRecord(s);
        writeName(image, at, model.sourceName[s]);
        image[at + zoneInputsAt + 0] = MakeRelais1(model, s);
        image[at + zoneInputsAt + 1] = MakeRelais2(model, s);
        image[at + zoneInputsAt + 2] = MakeRelais3(model, s);
        image[at + bridgeAt] = MakeRelais4(model, s);
        // Inputs are stored in reverse: k = 0 goes to record offset 0x1F and k = 6 to 0x19.
        for (int k = 0; k < inputCount; ++k)
            image[at + inputLevelsAt + (inputCount - 1 - k)] = levelByte(model.inputLevel[s][k]);
        // Channels are stored in forward order. Note the indices: outputLevel has the channel
        // first and the source second, inputLevel the other way round.
        for (int c = 0; c < outputChannelCount; ++c)
            image[at + outputLevelsAt + c] = levelByte(model.outputLevel[c][s]);
        // Reversed like the inputs, so the first outlet is at 0x2F.
        for (int o = 0; o < outletSlots; ++o)
            image[at + outletActionsAt + (outletSlots - 1 - o)] = static_cast<std::uint8_t>(model.outletAction[o][s]);
    }
}

void Filldata(ConfigModel& model)
{
    const ConfigImage& image = model.configImage;
    // Only the first byte is tested here; the device kind and format version are checked by
    // imageFromBytes() when a file is read. Returning before any assignment leaves the model
    // whole.
    if (image[0x00] != imageMagic)
        return;

    for (const settings::Setting* row : settings::table().imageRows()) {
        const std::uint8_t byte = image[static_cast<std::size_t>(row->imageByte)];
        // A masked setting is handed over as 0 or 1, not as the mask's value: mask 0x04 in a byte
        // of 0x05 gives 1.
        row->set(model, row->imageBit == 0 ? byte : (byte & row->imageBit) != 0 ? 1 : 0);
    }

    for (int i = 0; i < nameSlots; ++i)
        model.memoryName[i] = readName(image, memoryNamesAt + nameSlotSize * i);
    for (int i = 0; i < nameSlots; ++i)
        model.outletName[i] = readName(image, outletNamesAt + nameSlotSize * i);

    for (int r = 0; r < routeCount; ++r) {
        // The cast to a signed byte restores negative commands, so 0xFF becomes -1 and not 255.
        model.irRouteCommand[r] = static_cast<std::int8_t>(image[routeCommandsAt + r]);
        model.irRouteRc5System[r] = image[routeSystemsAt + r];
        model.irRouteRc5Command[r] = image[routeRc5CommandsAt + r];
    }

    for (int s = 0; s < sourceSlots; ++s) {
        const std::size_t at = sourceRecord(s);
        model.sourceName[s] = readName(image, at);
        Relais1File(model, s, image[at + zoneInputsAt + 0]);
        Relais2File(model, s, image[at + zoneInputsAt + 1]);
        Relais3File(model, s, image[at + zoneInputsAt + 2]);
        Relais4File(model, s, image[at + bridgeAt]);
        // The index is mirrored as in FillSDdata(). Whole-number division drops the half step of
        // an odd byte: 201 is read as 100 and would be written back as 200.
        for (int k = 0; k < inputCount; ++k)
            model.inputLevel[s][k] = image[at + inputLevelsAt + (inputCount - 1 - k)] / 2;
        for (int c = 0; c < outputChannelCount; ++c)
            model.outputLevel[c][s] = image[at + outputLevelsAt + c] / 2;
        // Read as signed, like the route commands, with the first outlet last.
        for (int o = 0; o < outletSlots; ++o)
            model.outletAction[o][s] = static_cast<std::int8_t>(image[at + outletActionsAt + (outletSlots - 1 - o)]);
    }
}

} // namespace core
