/*
 * Pins the byte layout of the 1024 byte configuration image and the conversion in both directions.
 * FillSDdata encodes a model's fields into its own configImage, and Filldata decodes that image
 * back into the fields, so a test can change either side and look at the other. Fixed expectations
 * cover the factory image, field order, name slots, signed values and ignored bits. A randomised
 * round trip then checks that encoding and decoding agree over the permitted ranges.
 */
#include "core/config_image.h"
#include "support/model_compare.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace core;

namespace {

// Hex rows of the factory image, as the device documentation lists them.
struct Row {
    // Counted from the start of the image; the test compares as many bytes as the row holds.
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
};

const std::vector<Row> factoryRows = {
    {0x000, {0xB4, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0x010, {0x01, 0x13, 0x06, 0x00, 0x3C, 0x02, 0x50, 0x01, 0x28, 0x00, 0x2A, 0x00, 0x30, 0x01, 0x01, 0x02}},
    {0x020, {0x04, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0x030, std::vector<std::uint8_t>(16, 0x00)},
    {0x140, {0x10, 0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {0x150, {0x09, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0x160, {0x28, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0x170, std::vector<std::uint8_t>(16, 0xFF)},
    {0x1C0, {0x31, 0x20, 0x54, 0x75, 0x6E, 0x65, 0x72, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {0x1D0, {0xFE, 0xFE, 0xFE, 0xFF, 0xFF, 0xFF, 0xC0, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0x1E0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
    {0x1F0, std::vector<std::uint8_t>(16, 0xFF)},
    {0x2D0, {0xF7, 0xEF, 0xDF, 0xFF, 0xFF, 0xFF, 0xC0, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

// Takes the model by value, so encoding fills the copy's image and the caller's model stays as it
// was.
ConfigImage encoded(ConfigModel model)
{
    FillSDdata(model);
    return model.configImage;
}

// A name slot: the name's bytes, a 0, then 0xFF.
std::vector<std::uint8_t> slot(const std::string& stored)
{
    // "2 CD" gives its four bytes, one 0 and eleven 0xFF. The stored text may have at most 15
    // bytes; with 16 the resize would cut off the 0.
    std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
    bytes.push_back(0);
    bytes.resize(16, 0xFF);
    return bytes;
}

std::vector<std::uint8_t> bytesAt(const ConfigImage& image, std::size_t offset, std::size_t count)
{
    // The range must lie inside the image; nothing here checks offset + count against its size.
    return std::vector<std::uint8_t>(image.begin() + offset, image.begin() + offset + count);
}

} // namespace

TEST(ConfigImage, FactoryConfigurationEncodesToTheDocumentedBytes)
{
    const ConfigImage image = encoded(testsupport::factoryModel());
    for (const Row& row : factoryRows)
        EXPECT_EQ(bytesAt(image, row.offset, row.bytes.size()), row.bytes) << "row 0x" << std::hex << row.offset;

    // Memory names are empty until the language is applied; outlet and source names in their slots.
    for (int i = 0; i < 8; ++i) {
        // Eight slots of 16 bytes take the memory names from 0x040 up to 0x0C0, where the outlet
        // names begin and run up to 0x140.
        EXPECT_EQ(bytesAt(image, 0x040 + 16 * i, 16), slot("")) << "memory " << i;
        EXPECT_EQ(bytesAt(image, 0x0C0 + 16 * i, 16), slot("AC OUT " + std::to_string(i + 1))) << "outlet " << i;
    }
    const char* names[] = {"0 Nix", "1 Tuner", "2 CD", "3 TV", "4 Stereo DVD",
                           "5.1 DVD", "6 MP3", "7 BlueRay", "8 Tape", "9 Phono"};
    // One byte for each of the three zones, where a cleared bit selects an input: 0xFE has bit 0
    // clear and means IN1. Source 5 differs per zone, with IN4, IN5 and IN6 (0xF7, 0xEF, 0xDF);
    // 0xFF selects nothing.
    const std::uint8_t zoneBytes[10][3] = {
        {0xFF, 0xFF, 0xFF}, {0xFE, 0xFE, 0xFE}, {0xFD, 0xFD, 0xFD}, {0xFB, 0xFB, 0xFB}, {0xF7, 0xF7, 0xF7},
        {0xF7, 0xEF, 0xDF}, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
    for (int s = 0; s < 10; ++s) {
        // Each source has a 64 byte record. Ten of them from 0x180 end at 0x400, exactly the end
        // of the image.
        const std::size_t at = 0x180 + 64 * s;
        EXPECT_EQ(bytesAt(image, at, 16), slot(names[s])) << "source " << s;
        EXPECT_EQ(bytesAt(image, at + 0x10, 3), std::vector<std::uint8_t>(zoneBytes[s], zoneBytes[s] + 3)) << s;
        // Filler bytes of the record, and the all-bridged byte.
        for (std::size_t off : {0x13, 0x14, 0x15, 0x17, 0x18, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B})
            EXPECT_EQ(image[at + off], 0xFF) << "source " << s << " offset " << off;
        for (std::size_t off = 0x30; off < 0x40; ++off)
            EXPECT_EQ(image[at + off], 0xFF) << "source " << s << " offset " << off;
        // Bits 0 to 5 are clear for the six bridged channels; the two unused top bits stay set.
        EXPECT_EQ(image[at + 0x16], 0xC0);
        // Seven input levels and six output levels, at offsets 0x19 to 0x25 of the record.
        EXPECT_EQ(bytesAt(image, at + 0x19, 13), std::vector<std::uint8_t>(13, 0)) << "levels of source " << s;
        EXPECT_EQ(bytesAt(image, at + 0x2C, 4), std::vector<std::uint8_t>(4, 0)) << "outlets of source " << s;
    }
}

TEST(ConfigImage, ReverseOrderedFieldsLandInTheirBytes)
{
    ConfigModel model = testsupport::factoryModel();
    // Every position gets its own value, so a swapped or reversed order cannot pass unnoticed.
    for (int k = 0; k < inputCount; ++k)
        model.inputLevel[3][k] = k + 1; // IN1 = 1 ... IN7 = 7
    for (int c = 0; c < outputChannelCount; ++c)
        model.outputLevel[c][3] = 10 + c;
    for (int o = 0; o < outletSlots; ++o)
        model.outletAction[o][3] = static_cast<std::int8_t>(o + 1); // outlet 1 = 1 ... outlet 4 = 4
    const ConfigImage image = encoded(model);
    const std::size_t at = 0x180 + 64 * 3;
    // Levels are stored in half-dB steps and the inputs run backwards: IN7 = 7 comes first as 14,
    // IN1 = 1 last as 2.
    EXPECT_EQ(bytesAt(image, at + 0x19, 7), (std::vector<std::uint8_t>{14, 12, 10, 8, 6, 4, 2}));
    // Output levels are doubled too but keep their order: 10 to 15 become 20 to 30.
    EXPECT_EQ(bytesAt(image, at + 0x20, 6), (std::vector<std::uint8_t>{20, 22, 24, 26, 28, 30}));
    // Outlets run backwards without scaling, so outlet 4 sits at 0x2C and outlet 1 at 0x2F.
    EXPECT_EQ(bytesAt(image, at + 0x2C, 4), (std::vector<std::uint8_t>{4, 3, 2, 1}));
}

TEST(ConfigImage, NameSlots)
{
    struct Case {
        const char* what;
        std::string name;
        std::string stored; // what the slot keeps before its 0 byte
    };
    // A slot keeps at most 15 bytes, and a UTF-8 character is never split. Fourteen letters plus a
    // 2-byte character make 16 bytes, so the whole character goes and 14 remain. Thirteen letters
    // plus the same character end exactly at 15, so only the X after it is lost. A run of
    // continuation bytes has no character start to go back to and is simply cut at 15.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"15 bytes fill the slot", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"20 bytes keep their first 15", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
        {"16 bytes keep 15", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
        {"a character across the cut is left out whole", "ABCDEFGHIJKLMN\xC3\xBC", "ABCDEFGHIJKLMN"},
        {"a 3-byte character across the cut", "ABCDEFGHIJKLM\xE2\x82\xAC", "ABCDEFGHIJKLM"},
        {"a character ending at the cut stays", "ABCDEFGHIJKLM\xC3\xBCX", "ABCDEFGHIJKLM\xC3\xBC"},
        {"bytes that are not UTF-8 are kept", "\xFF\xFE\x80 raw", "\xFF\xFE\x80 raw"},
        {"stray continuation bytes are cut by bytes", std::string(16, '\x80'), std::string(15, '\x80')},
    };
    for (const Case& c : cases) {
        ConfigModel model = testsupport::factoryModel();
        // The three kinds of name share the same slot rules. Outlet 7 and source 9 are the last of
        // their kind, so their offsets are checked at the far end as well.
        model.memoryName[2] = c.name;
        model.outletName[7] = c.name;
        model.sourceName[9] = c.name;
        const ConfigImage image = encoded(model);
        EXPECT_EQ(bytesAt(image, 0x040 + 32, 16), slot(c.stored)) << c.what;
        EXPECT_EQ(bytesAt(image, 0x0C0 + 112, 16), slot(c.stored)) << c.what;
        EXPECT_EQ(bytesAt(image, 0x180 + 64 * 9, 16), slot(c.stored)) << c.what;

        // Starts from a model that never held the name, so what comes back is read from the image.
        ConfigModel back;
        back.configImage = image;
        Filldata(back);
        EXPECT_EQ(back.memoryName[2], c.stored) << c.what;
        EXPECT_EQ(back.sourceName[9], c.stored) << c.what;
    }
}

TEST(ConfigImage, SlotWithoutZeroDecodesAsSixteenBytes)
{
    ConfigModel model = testsupport::factoryModel();
    // Gives the image a valid first byte; without it Filldata would decode nothing.
    FillSDdata(model);
    // Letters a to p fill all 16 bytes and overwrite the closing 0, which encoding itself never
    // does. Decoding has to stop at the end of the slot instead of running on into the record.
    for (int i = 0; i < 16; ++i)
        model.configImage[0x180 + i] = static_cast<std::uint8_t>('a' + i);
    Filldata(model);
    EXPECT_EQ(model.sourceName[0], "abcdefghijklmnop");
    FillSDdata(model); // the next save keeps 15 of them
    EXPECT_EQ(bytesAt(model.configImage, 0x180, 16), slot("abcdefghijklmno"));
}

TEST(ConfigImage, SignedBytes)
{
    ConfigModel model = testsupport::factoryModel();
    model.irRouteCommand[4] = -1;
    model.irRouteCommand[5] = 42;
    model.irRouteCommand[6] = -42;
    model.outletAction[1][2] = -6;
    model.outletAction[2][2] = 6;
    // Negative values are stored as two's complement bytes: -42 becomes 256 - 42 = 214, or 0xD6,
    // and -6 becomes 0xFA.
    const ConfigImage image = encoded(model);
    EXPECT_EQ(image[0x144], 0xFF);
    EXPECT_EQ(image[0x145], 0x2A);
    EXPECT_EQ(image[0x146], 0xD6);
    // Record 2 starts 128 bytes after 0x180. With outlet 1 at 0x2F and the order running
    // backwards, outlet 2 lies at 0x2E.
    EXPECT_EQ(image[0x180 + 128 + 0x2E], 0xFA); // outlet 2 of source 2
    EXPECT_EQ(image[0x180 + 128 + 0x2D], 0x06); // outlet 3

    ConfigModel back;
    back.configImage = image;
    Filldata(back);
    EXPECT_EQ(back.irRouteCommand[4], -1);
    EXPECT_EQ(back.irRouteCommand[5], 42);
    EXPECT_EQ(back.irRouteCommand[6], -42);
    EXPECT_EQ(back.outletAction[1][2], -6);
    EXPECT_EQ(back.outletAction[2][2], 6);
}

TEST(ConfigImage, DecodeReadsOnlyTheMeaningfulBits)
{
    ConfigModel model = testsupport::factoryModel();
    FillSDdata(model);
    // A reference into the model, so the bytes set below are the ones Filldata reads.
    ConfigImage& image = model.configImage;
    image[0x180 + 0x10] = 0x7E; // zone A of source 0: bit 7 clear is ignored, IN1 only
    image[0x180 + 0x16] = 0x3F; // bridge byte: bits 6 and 7 clear are ignored, nothing bridged
    image[0x1C] = 0x80;         // flag byte: bit 7 is ignored
    image[0x180 + 0x19] = 41;   // IN7 of source 0: 41 half-dB reads as 20 dB
    image[0x180 + 0x20] = 0xFF; // AL of source 0: 255 half-dB reads as 127 dB
    Filldata(model);

    EXPECT_EQ(model.zoneInput[ZoneA][0], (std::array<bool, 7>{true, false, false, false, false, false, false}));
    // The factory model has all six channels bridged (0xC0), so an all-false result can only come
    // from the new byte.
    EXPECT_EQ(model.exLoopBridged[0], (std::array<bool, 6>{}));
    // The factory value of this byte is 0x30, so two flags have to be cleared by the decode for
    // this to hold.
    EXPECT_FALSE(model.outlet1StandbyFlag || model.buttonLightOffFlag || model.fullOffFlag ||
                 model.showCountdownFlag || model.autoUploadFlag || model.fourOutletFlag || model.reservedFlag);
    // Halving drops the remainder: 41 / 2 gives 20 and 255 / 2 gives 127. An odd byte therefore
    // does not survive the next save.
    EXPECT_EQ(model.inputLevel[0][6], 20);
    EXPECT_EQ(model.outputLevel[AL][0], 127);
}

TEST(ConfigImage, RelaisBytes)
{
    ConfigModel model;
    // Inputs are counted from bit 0 and a selected one clears its bit. IN1, IN3 and IN7 are bits
    // 0, 2 and 6, together 0x45, and 0xFF without 0x45 is 0xBA.
    model.zoneInput[ZoneB][4] = {true, false, true, false, false, false, true};
    // Channels 0, 1 and 4 clear bits 0, 1 and 4, together 0x13, which leaves 0xEC.
    model.exLoopBridged[4] = {true, true, false, false, true, false};
    EXPECT_EQ(MakeRelais1(model, 4), 0xFF);
    EXPECT_EQ(MakeRelais2(model, 4), 0xBA);
    EXPECT_EQ(MakeRelais4(model, 4), 0xEC);

    ConfigModel back;
    // Each call decodes one byte into one zone or into the bridge flags of source 4. No call is
    // made for zone A, so it must still be empty at the end.
    Relais2File(back, 4, 0xBA);
    Relais3File(back, 4, 0xFE);
    Relais4File(back, 4, 0xEC);
    EXPECT_EQ(back.zoneInput[ZoneB][4], model.zoneInput[ZoneB][4]);
    EXPECT_EQ(back.zoneInput[ZoneC][4], (std::array<bool, 7>{true, false, false, false, false, false, false}));
    EXPECT_EQ(back.exLoopBridged[4], model.exLoopBridged[4]);
    EXPECT_EQ(back.zoneInput[ZoneA][4], (std::array<bool, 7>{})); // untouched
}

TEST(ConfigImage, ImageWithoutMagicIsNotDecoded)
{
    ConfigModel model = testsupport::factoryModel();
    ConfigModel other = testsupport::factoryModel();
    other.sourceCount = 3;
    other.sourceName[0] = "changed";
    FillSDdata(other);
    // Only the first byte is spoiled. The rest is a valid image with a different source count and
    // name, so any decoding would show up as a difference.
    other.configImage[0] = 0xB5;
    model.configImage = other.configImage;
    Filldata(model);
    EXPECT_EQ(testsupport::savedDifferences(model, testsupport::factoryModel()), "");
}

TEST(ConfigImage, DecodeLeavesEditorStateAlone)
{
    ConfigModel model = testsupport::factoryModel();
    FillSDdata(model);
    // Set after encoding and unlike the values a decode could put back by accident; these three
    // fields describe the editor and are not part of the image.
    model.currentSource = 7;
    model.updatingControls = true;
    model.currentFileName = "/somewhere/else.tvc";
    Filldata(model);
    EXPECT_EQ(model.currentSource, 7);
    EXPECT_TRUE(model.updatingControls);
    EXPECT_EQ(model.currentFileName, "/somewhere/else.tvc");
}

TEST(ConfigImage, EncodeIgnoresWhatTheImageHeldBefore)
{
    ConfigModel model = testsupport::factoryModel();
    // Encoding has to write every byte, fillers included, since any 0x5A left over would break the
    // comparison of the whole images.
    model.configImage.fill(0x5A);
    EXPECT_EQ(encoded(model), encoded(testsupport::factoryModel()));
}

// Any model whose values lie in their ranges and whose names fit comes back unchanged.
TEST(ConfigImage, RandomModelsSurviveEncodeAndDecode)
{
    // The fixed seed repeats the same models on each run with the same standard library, so a
    // failing round number can be looked up again.
    std::mt19937 random(20261215);
    // Both ends are included, so an array of six entries needs pick(0, 5). A longer list needs its
    // bound raised, or the new entries are never drawn.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto flag = [&] { return pick(0, 1) == 1; };
    auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    // Characters of one to four UTF-8 bytes, so names reach the 15 byte limit in different ways.
    const char* pieces[] = {"a", "Z", "7", " ", "\xC3\xBC", "\xC3\x9F", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB5", "-"};
    auto name = [&] {
        std::string n;
        for (;;) {
            const std::string piece = pieces[pick(0, 8)];
            // Sizes count bytes, not characters. Adding whole pieces up to 15 bytes means encoding
            // never has to cut the name. A chance of 1 in 13 at each step also yields short and
            // empty names.
            if (n.size() + piece.size() > 15 || pick(0, 12) == 0)
                return n;
            n += piece;
        }
    };
    const int mutings[] = {20, 40, 60, 80, 100, 120};
    const int steps[] = {2, 4, 10};
    const int brightness[] = {0, 40, 80, 160};
    const int remain[] = {20, 40, 80};
    const int delays[] = {0, 72, 48, 24, 12, 6, 3, 1};
    const int encoders[] = {16, 24, 32, 42, 51, 64, 85, 128};

    for (int round = 0; round < 500; ++round) {
        ConfigModel model;
        model.languageIndex = u8(pick(0, 3));
        model.rc5SystemAddress = u8(pick(0, 31));
        model.irRoutingEnabled = u8(pick(0, 1));
        model.sourceCount = u8(pick(2, 10));
        model.volumeUnit = u8(pick(0, 5));
        model.mutingDifference = u8(mutings[pick(0, 5)]);
        model.volumeStep = u8(steps[pick(0, 2)]);
        model.displayBrightness = u8(brightness[pick(0, 3)]);
        model.displayColour = u8(pick(0, 13));
        model.fadeHardness = u8(pick(0, 2));
        model.textRemainTime = u8(remain[pick(0, 2)]);
        model.powerOffAfter = u8(delays[pick(0, 7)]);
        model.standbyAfter = u8(delays[pick(0, 7)]);
        model.encoderResolution = u8(encoders[pick(0, 7)]);
        model.afterPowerOn = u8(pick(0, 2));
        model.memoryCount = u8(pick(1, 5));
        model.debugLevel = u8(pick(0, 2));
        // Uses the full byte range, so no value of this setting may be changed on the way.
        model.unlistedSetting = u8(pick(0, 255));
        model.outlet1StandbyFlag = flag();
        model.buttonLightOffFlag = flag();
        model.fullOffFlag = flag();
        model.showCountdownFlag = flag();
        model.autoUploadFlag = flag();
        model.fourOutletFlag = flag();
        model.reservedFlag = flag();
        // Tied to the flag and not drawn separately, so count and flag agree in every model.
        model.outletCount = model.fourOutletFlag ? 4 : 1;
        model.outletOffAtOff = u8(pick(0, 15));
        model.outletOffAtStandby = u8(pick(0, 15));
        model.outletPhase = u8(pick(0, 15));
        for (auto& n : model.outletName)
            n = name();
        for (auto& n : model.memoryName)
            n = name();
        for (int s = 0; s < sourceSlots; ++s) {
            model.sourceName[s] = name();
            // Doubled for storage, the largest level is 40; whole dB values give even bytes and
            // come back exactly.
            for (int k = 0; k < inputCount; ++k)
                model.inputLevel[s][k] = pick(0, 20);
            for (int c = 0; c < outputChannelCount; ++c) {
                model.outputLevel[c][s] = pick(0, 20);
                model.exLoopBridged[s][c] = flag();
            }
            for (int g = 0; g < zoneCount; ++g)
                for (int k = 0; k < inputCount; ++k)
                    model.zoneInput[g][s][k] = flag();
            // Negative actions and commands are included, so the signed bytes are exercised in
            // every record.
            for (int o = 0; o < outletSlots; ++o)
                model.outletAction[o][s] = static_cast<std::int8_t>(pick(-6, 6));
        }
        for (int r = 0; r < routeCount; ++r) {
            model.irRouteCommand[r] = pick(-42, 42);
            model.irRouteRc5System[r] = u8(pick(0, 31));
            model.irRouteRc5Command[r] = u8(pick(0, 255));
        }

        FillSDdata(model);
        // A new model for each round keeps values decoded earlier from hiding a field that was not
        // read.
        ConfigModel back;
        back.configImage = model.configImage;
        Filldata(back);
        // Stops at the first failing round, since the later ones would mostly repeat the same
        // fault.
        ASSERT_EQ(testsupport::savedDifferences(back, model), "") << "round " << round;
    }
}
