// The configuration as text: lossless round trips, the keys and values a
// person reads, damaged files, strict reading and single-setting edits.

#include "core/config_file.h"
#include "core/config_image.h"
#include "core/config_model.h"
#include "core/config_text.h"
#include "core/device_settings.h"
#include "core/line_form.h"
#include "core/setting_edits.h"
#include "core/text_schema.h"
#include "support/model_compare.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using core::ConfigImage;
using core::ConfigModel;
namespace tf = core::textform;
using Json = nlohmann::ordered_json;

// The file's own bytes as decoding and encoding give them: what --import of
// --export writes. (The editor's load, core::openConfigImage, also applies the
// file's language to default memory names; its save can differ in those.)
ConfigImage ownBytes(const ConfigImage& image)
{
    // The image is decoded into the model's fields by Filldata and encoded back from them by
    // FillSDdata, so bytes that this pass changes on its own are changed here too. Comparing a
    // round trip with this result, not with the raw image, leaves only the differences that the
    // text form causes.
    ConfigModel model = testsupport::factoryModel();
    model.configImage = image;
    core::Filldata(model);
    core::FillSDdata(model);
    return model.configImage;
}

// What --import of --export writes for `image`; the text must be read by a
// model that starts from other values (zeros), so that nothing is left over.
ConfigImage roundTrip(const ConfigImage& image, std::string* textOut = nullptr)
{
    ConfigModel loaded = testsupport::factoryModel();
    loaded.configImage = image;
    // exportText works from the model's fields, not from configImage, so the image has to be
    // decoded first. Without this call the text would show the factory settings whatever image was
    // passed in.
    core::Filldata(loaded);
    const std::string text = tf::exportText(loaded);
    if (textOut)
        *textOut = text;
    ConfigModel read; // all zeros
    const tf::TextResult result = tf::importText(text, read);
    // An EXPECT, because the ASSERT macros only compile in functions that return void. After a
    // refused import the function still returns an image, and the caller's comparison then fails
    // as well.
    EXPECT_TRUE(result.ok) << result.error;
    // importText fills the fields only. The image that is returned holds the settings once
    // FillSDdata has encoded them.
    core::FillSDdata(read);
    return read.configImage;
}

// Gives the lowest index at which the images differ, with both bytes as numbers, for example "byte
// 12: 0 vs 255", or an empty string when they are equal. Tests compare the result with "", so that
// a failure prints the place and not two whole images.
std::string firstDifference(const ConfigImage& a, const ConfigImage& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    return {};
}

// The value of one key as text: a string without quotes, a group as
// pretty-printed JSON, anything else as JSON.
std::string get(const ConfigModel& model, const std::string& key)
{
    core::json::Value value;
    const tf::TextResult result = tf::getValue(model, key, value);
    EXPECT_TRUE(result.ok) << result.error;
    // An indent of 2 puts each entry of an array or object on its own line, while -1 gives the
    // compact form. Strings lose their quotes, so the word "7" and the number 7 look the same in
    // tests that use this helper.
    return value.is_string() ? value.get<std::string>() : value.dump(value.is_structured() ? 2 : -1);
}

// Several keys from one export give what each key alone gives: every key, the
// groups and "format", in the order asked, over seed files that load; the
// first unknown key is refused as getValue refuses it.
TEST(ConfigText, ValuesOfSeveralKeysAreTheValuesOfEachKey)
{
    std::vector<std::string> keys = tf::allKeys();
    // Reversing the list makes the order asked for differ from the table's own order, so an answer
    // sorted by table would fail the comparison by position below.
    std::reverse(keys.begin(), keys.end());
    for (const char* group : {"sources", "sources.3", "sources.3.inputLevel", "irRoutes.0", "format"})
        keys.push_back(group);
    // The argument refers to an element of the same vector. push_back has to cope with that even
    // when it reallocates, so no copy is needed first.
    keys.push_back(keys.front()); // a key twice gives its value twice
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TRAVIN_SOURCE_DIR "/fuzz/corpus/load")) {
        ConfigModel model = testsupport::factoryModel();
        // The seed directory also holds files that are refused on loading; they have no settings
        // to compare and are passed over. Filldata must wait until the image has been read.
        if (core::readConfigImage(entry.path().string(), model.configImage).status != core::LoadStatus::Loaded)
            continue;
        core::Filldata(model);
        std::vector<core::json::Value> values;
        ASSERT_TRUE(tf::getValues(model, keys, values).ok);
        ASSERT_EQ(values.size(), keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k) {
            core::json::Value alone;
            ASSERT_TRUE(tf::getValue(model, keys[k], alone).ok) << keys[k];
            EXPECT_EQ(values[k], alone) << entry.path() << " " << keys[k];
        }
        ++checked;
    }
    // Guards against a pass without any checks: if the directory were nearly empty or few of its
    // files loaded, the loop would finish without a failure.
    EXPECT_GE(checked, 10);

    const ConfigModel model = testsupport::factoryModel();
    // Three ways to be unknown: a word that is no key, an index one past the last source (the
    // sources are 0 to 9), and an empty key.
    for (const std::string& unknown : {std::string("brightness"), std::string("sources.10.name"), std::string()}) {
        std::vector<core::json::Value> values;
        const tf::TextResult refused = tf::getValues(model, {"language", unknown, "sourceCount"}, values);
        core::json::Value ignored;
        const tf::TextResult alone = tf::getValue(model, unknown, ignored);
        EXPECT_FALSE(refused.ok) << unknown;
        EXPECT_EQ(refused.error, alone.error) << unknown;
        // The keys are read in order until the first unknown one. "language" has been stored by
        // then and "sourceCount" is not reached, which leaves exactly one value in the output
        // despite the refusal.
        EXPECT_EQ(values.size(), 1u) << unknown;
    }
}

TEST(ConfigText, SeedFilesThatLoadRoundTripByteForByte)
{
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TRAVIN_SOURCE_DIR "/fuzz/corpus/load")) {
        ConfigImage image{};
        if (core::readConfigImage(entry.path().string(), image).status != core::LoadStatus::Loaded)
            continue;
        ++loaded;
        // The file's image is compared after its own decoding and encoding, since a file that
        // loads may hold bytes that this pass alone already changes.
        EXPECT_EQ(firstDifference(roundTrip(image), ownBytes(image)), "") << entry.path();
    }
    EXPECT_GE(loaded, 10);
}

// Random images with a valid header: every byte at random, or drawn from the
// values the lists hold and the edges, so that words and numbers both occur.
TEST(ConfigText, RandomImagesRoundTripByteForByte)
{
    // The seed is fixed and the generator is used directly, without a distribution. The standard
    // defines the sequence of mt19937, so image number n has the same random draws in every run
    // and a reported failure can be repeated.
    std::mt19937 random(20240611);
    const std::vector<std::uint8_t> interesting = {0, 1, 2, 3, 4, 5, 6, 10, 16, 20, 24, 31, 32, 40, 42, 43,
                                                   48, 60, 72, 80, 85, 127, 128, 129, 160, 200, 254, 255};
    for (int n = 0; n < 2000; ++n) {
        ConfigImage image{};
        for (auto& byte : image)
            byte = n % 2 ? static_cast<std::uint8_t>(random()) : interesting[random() % interesting.size()];
        // The three header bytes are set after the loop, because it fills the whole image and
        // would overwrite them.
        image[0] = core::imageMagic;
        image[1] = core::imageDeviceKind;
        image[2] = core::imageFormatVersion;
        std::string text;
        const ConfigImage read = roundTrip(image, &text);
        const std::string difference = firstDifference(read, ownBytes(image));
        ASSERT_EQ(difference, "") << "image " << n << "\n" << text;
    }
}

TEST(ConfigText, ExportIsOneSettingALineInAFixedOrder)
{
    const std::string text = tf::exportText(testsupport::factoryModel());
    // Json is the ordered variant of the library's type, which keeps keys as they stand in the
    // text. The default type sorts them by name, and the order could not be checked.
    const Json document = Json::parse(text);
    std::vector<std::string> top;
    for (const auto& item : document.items())
        top.push_back(item.key());
    // fourOutletFlag and outlet1StandbyFlag do not appear in this list, since they follow their
    // rule in the factory model and the export then leaves them out.
    const std::vector<std::string> expected = {
        "format", "language", "rc5SystemAddress", "irRoutingEnabled", "sourceCount", "volumeUnit",
        "mutingDifference", "volumeStep", "displayBrightness", "displayColour", "fadeHardness", "textRemainTime",
        "powerOffAfter", "standbyAfter", "encoderResolution", "afterPowerOn", "memoryCount", "debugLevel",
        "unlistedSetting", "buttonLightOffFlag", "fullOffFlag", "showCountdownFlag", "autoUploadFlag",
        "reservedFlag", "outletCount", "outlets", "memories", "sources", "irRoutes"};
    EXPECT_EQ(top, expected);
    // A changed setting is a changed line.
    ConfigModel changed = testsupport::factoryModel();
    changed.displayBrightness = 160;
    const std::string other = tf::exportText(changed);
    auto lines = [](const std::string& s) {
        std::vector<std::string> out;
        std::size_t start = 0;
        // `end` is assigned in the loop's condition before the body or the step uses it. Each
        // piece runs up to a newline without including it, and text after the last newline is
        // dropped.
        for (std::size_t end; (end = s.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(s.substr(start, end - start));
        return out;
    };
    const auto a = lines(text);
    const auto b = lines(other);
    // The loop below indexes both lists with the same counter, so unequal lengths must end the
    // test here. Equal lengths also show that the edit added or removed no line.
    ASSERT_EQ(a.size(), b.size());
    int changedLines = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            ++changedLines;
            // The stored 160 is written as its word "bright"; the factory value 80 is written as
            // "medium". The comparison includes indentation and the comma, so a change of layout
            // fails too.
            EXPECT_EQ(b[i], "  \"displayBrightness\": \"bright\",");
        }
    EXPECT_EQ(changedLines, 1);
}

struct KeyCase {
    const char* key;
    const char* value;
};

class FactoryKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(FactoryKeys, ReadAsAPersonReadsThem)
{
    EXPECT_EQ(get(testsupport::factoryModel(), GetParam().key), GetParam().value);
}

// Keys count from 0 while the names inside them may count from 1: outlets.0 is "AC OUT 1" and
// outlets.7 is "AC OUT 8". fourOutletFlag can be read by key even though the export leaves it out
// for this same model.
INSTANTIATE_TEST_SUITE_P(ConfigText, FactoryKeys, testing::Values(
    KeyCase{"language", "de"},
    KeyCase{"sourceCount", "6"},
    KeyCase{"sources.3.name", "3 TV"},
    KeyCase{"format", "2"},
    KeyCase{"rc5SystemAddress", "19 Audio Pre-Amp"},
    KeyCase{"volumeStep", "1 dB"},
    KeyCase{"mutingDifference", "-30dB"},
    KeyCase{"displayBrightness", "medium"},
    KeyCase{"displayColour", "White"},
    KeyCase{"encoderResolution", "42"},
    KeyCase{"afterPowerOn", "On"},
    KeyCase{"fourOutletFlag", "true"},
    KeyCase{"outlets.0.name", "AC OUT 1"},
    KeyCase{"outlets.7.name", "AC OUT 8"},
    KeyCase{"outlets.2.switchingPoint", "zero"},
    KeyCase{"sources.5.zoneA", "IN4"},
    KeyCase{"sources.5.zoneC", "IN6"},
    KeyCase{"sources.0.zoneB", "none"},
    KeyCase{"sources.9.exLoopBridged.C", "true"},
    KeyCase{"sources.2.inputLevel.IN7", "0"},
    KeyCase{"sources.2.outletAction.3", "unchanged"},
    KeyCase{"irRoutes.0.command", "vol+"},
    KeyCase{"irRoutes.0.rc5System", "09 Camera"},
    KeyCase{"irRoutes.1.rc5Command", "41"},
    KeyCase{"irRoutes.2.enabled", "false"},
    KeyCase{"irRoutes.2.command", "1"}));

// What a damaged file holds, in the form's documented escapes; each still round-trips.
struct DamageCase {
    const char* name;
    // Sets fields directly and so gets past the rules that setSettings applies. The order of
    // indexes varies: zoneInput is [zone][source][input] and inputLevel is [source][input], but
    // outletAction is [outlet][source]. That is why outletAction[3][0] is read back as
    // sources.0.outletAction.3.
    std::function<void(ConfigModel&)> damage;
    const char* key;
    // The text as get() gives it. A byte that is not valid UTF-8 becomes a backslash, x and two
    // hex digits, and a real backslash is doubled so that the two cannot be confused. Where a
    // literal is split after \xBC, the split keeps the following "c" from being taken as another
    // hex digit.
    const char* value;
};

class DamagedValues : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedValues, AreCarriedAndRoundTrip)
{
    ConfigModel model = testsupport::factoryModel();
    GetParam().damage(model);
    // This reads the changed field straight from the model. The round trip below starts from an
    // image instead, so the field must be encoded with FillSDdata before it.
    EXPECT_EQ(get(model, GetParam().key), GetParam().value);
    core::FillSDdata(model);
    EXPECT_EQ(firstDifference(roundTrip(model.configImage), ownBytes(model.configImage)), "");
}

// A stored value without a word is shown as its number: a muting difference of 80 reads "-40dB",
// but 30 reads "30". Input levels are stored without their sign, so 127 reads "-127". For outlet
// actions the sign chooses on or off and the delay is the magnitude less one: 10 gives "on after
// 9s" and -128 gives "off after 127s". A negative route command is a disabled route, so -16 gives
// enabled false.
INSTANTIATE_TEST_SUITE_P(ConfigText, DamagedValues, testing::Values(
    DamageCase{"language", [](ConfigModel& m) { m.languageIndex = 7; }, "language", "7"},
    DamageCase{"muting", [](ConfigModel& m) { m.mutingDifference = 30; }, "mutingDifference", "30"},
    DamageCase{"step", [](ConfigModel& m) { m.volumeStep = 5; }, "volumeStep", "5"},
    DamageCase{"routing", [](ConfigModel& m) { m.irRoutingEnabled = 7; }, "irRoutingEnabled", "7"},
    DamageCase{"two inputs", [](ConfigModel& m) { m.zoneInput[core::ZoneB][0][0] = m.zoneInput[core::ZoneB][0][2] = true; },
               "sources.0.zoneB", "[\n  \"IN1\",\n  \"IN3\"\n]"},
    DamageCase{"left only", [](ConfigModel& m) { m.exLoopBridged[1][core::BR] = false; }, "sources.1.exLoopBridged.B", "left"},
    DamageCase{"right only", [](ConfigModel& m) { m.exLoopBridged[1][core::CL] = false; }, "sources.1.exLoopBridged.C", "right"},
    DamageCase{"deep level", [](ConfigModel& m) { m.inputLevel[2][6] = 127; }, "sources.2.inputLevel.IN7", "-127"},
    DamageCase{"long delay", [](ConfigModel& m) { m.outletAction[3][0] = -128; }, "sources.0.outletAction.3", "off after 127s"},
    DamageCase{"on delay", [](ConfigModel& m) { m.outletAction[0][9] = 10; }, "sources.9.outletAction.0", "on after 9s"},
    DamageCase{"flag", [](ConfigModel& m) { m.fourOutletFlag = false; }, "fourOutletFlag", "false"},
    DamageCase{"count", [](ConfigModel& m) { m.outletCount = 3; }, "outletCount", "3"},
    DamageCase{"standby flag", [](ConfigModel& m) { m.outlet1StandbyFlag = true; }, "outlet1StandbyFlag", "true"},
    DamageCase{"not UTF-8", [](ConfigModel& m) { m.sourceName[2] = "CD\xFF\xC3"; }, "sources.2.name", "CD\\xFF\\xC3"},
    DamageCase{"backslash", [](ConfigModel& m) { m.memoryName[0] = "A\\B"; }, "memories.0", "A\\\\B"},
    DamageCase{"umlaut", [](ConfigModel& m) { m.outletName[0] = "K\xC3\xBC" "che"; }, "outlets.0.name", "K\xC3\xBC" "che"},
    DamageCase{"route 128", [](ConfigModel& m) { m.irRouteCommand[5] = -128; }, "irRoutes.5.command", "128"},
    DamageCase{"route 100", [](ConfigModel& m) { m.irRouteCommand[6] = 100; }, "irRoutes.6.command", "100"},
    DamageCase{"route off", [](ConfigModel& m) { m.irRouteCommand[0] = -16; }, "irRoutes.0.enabled", "false"},
    DamageCase{"bit 7", [](ConfigModel& m) { m.outletPhase = 0x80; }, "outlets.7.switchingPoint", "max"}),
    [](const testing::TestParamInfo<DamageCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterized
        // test, and the names must be unique. "not UTF-8" becomes "not_UTF_8". The cast to
        // unsigned char is needed because isalnum is undefined for negative values.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(ConfigText, FlagsThatFollowTheirRuleAreNotWritten)
{
    const Json document = Json::parse(tf::exportText(testsupport::factoryModel()));
    EXPECT_FALSE(document.contains("fourOutletFlag"));
    EXPECT_FALSE(document.contains("outlet1StandbyFlag"));
    // Left out, they follow their rule when the text is read.
    Json text = document;
    // Both changes turn a flag away from the value in the factory model that the text is read
    // into: one outlet makes fourOutletFlag false, and offAtStandby on the first outlet makes
    // outlet1StandbyFlag true. Had the import left the flags alone, both checks below would fail.
    text["outletCount"] = 1;
    text["outlets"][0]["offAtStandby"] = true;
    ConfigModel model = testsupport::factoryModel();
    ASSERT_TRUE(tf::importText(text.dump(), model).ok);
    EXPECT_FALSE(model.fourOutletFlag);
    EXPECT_TRUE(model.outlet1StandbyFlag);
}

// Reading a text: a fault names its key or position, and the model is left as it was.
struct ImportFault {
    // Used unchanged as the test's name, so it must already consist of letters, digits and
    // underscores; nothing replaces other characters as is done for the damage cases.
    const char* name;
    std::function<void(Json&)> change;
    // Only a part of the expected error, usually the dotted key and the start of the reason, so
    // the rest of the wording can change without touching the case.
    const char* message;
};

class ImportFaults : public testing::TestWithParam<ImportFault> {};

TEST_P(ImportFaults, NameTheKeyAndChangeNothing)
{
    Json document = Json::parse(tf::exportText(testsupport::factoryModel()));
    GetParam().change(document);
    ConfigModel model = testsupport::factoryModel();
    // Makes the model differ from the text being imported. If the import stored names before it
    // met the fault, "kept" would be overwritten and the image comparison would show it.
    model.sourceName[0] = "kept";
    const ConfigModel before = model;
    const tf::TextResult result = tf::importText(document.dump(2), model);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    // The comparison is made on images, so the model and the copy taken before the import are both
    // encoded first. The fields themselves are what the import could have changed.
    core::FillSDdata(model);
    ConfigModel reference = before;
    core::FillSDdata(reference);
    EXPECT_EQ(firstDifference(model.configImage, reference.configImage), "");
}

// Limits are tried just outside their range: 256 for a byte, a 16-byte name where 15 fit, index 15
// as the last route. A disabled route is stored as a negative command and zero has no negative, so
// command "0" in a disabled route is refused and the error names the enabled key. The newer format
// is built from formatVersion and stays one ahead when that constant grows.
INSTANTIATE_TEST_SUITE_P(ConfigText, ImportFaults, testing::Values(
    ImportFault{"unknown", [](Json& d) { d["volume"] = 3; }, "volume: unknown key"},
    ImportFault{"unknownNested", [](Json& d) { d["sources"][2]["colour"] = 3; }, "sources.2.colour: unknown key"},
    ImportFault{"missing", [](Json& d) { d.erase("sourceCount"); }, "sourceCount: missing"},
    ImportFault{"missingNested", [](Json& d) { d["irRoutes"][15].erase("rc5Command"); }, "irRoutes.15.rc5Command: missing"},
    ImportFault{"wrongType", [](Json& d) { d["sourceCount"] = "six"; }, "sourceCount: \"six\" is not allowed"},
    ImportFault{"notAWord", [](Json& d) { d["displayBrightness"] = "blinding"; }, "displayBrightness: \"blinding\""},
    ImportFault{"byteRange", [](Json& d) { d["unlistedSetting"] = 256; }, "unlistedSetting: 256"},
    ImportFault{"fraction", [](Json& d) { d["memoryCount"] = 2.5; }, "memoryCount: 2.5"},
    ImportFault{"level", [](Json& d) { d["sources"][1]["inputLevel"]["IN2"] = 3; }, "sources.1.inputLevel.IN2: 3"},
    ImportFault{"longName", [](Json& d) { d["sources"][1]["name"] = "0123456789abcdef"; }, "at most 15 bytes"},
    ImportFault{"badEscape", [](Json& d) { d["memories"][0] = "a\\q"; }, "memories.0: a backslash"},
    ImportFault{"zero", [](Json& d) { d["memories"][0] = "a\\x00"; }, "byte 0"},
    ImportFault{"action", [](Json& d) { d["sources"][0]["outletAction"][0] = "soon"; }, "sources.0.outletAction.0"},
    ImportFault{"shortArray", [](Json& d) { d["sources"].erase(9); }, "sources: must be an array of 10 entries"},
    ImportFault{"objectForArray", [](Json& d) { d["memories"] = Json::object(); }, "memories: must be an array"},
    ImportFault{"offCommandZero", [](Json& d) { d["irRoutes"][3]["command"] = "0"; }, "irRoutes.3.enabled"},
    ImportFault{"newerFormat", [](Json& d) { d["format"] = tf::formatVersion + 1; }, "newer than this program reads"},
    ImportFault{"unknownFormat", [](Json& d) { d["format"] = "one"; }, "unknown format"},
    ImportFault{"noFormat", [](Json& d) { d.erase("format"); }, "format: missing"}),
    [](const testing::TestParamInfo<ImportFault>& info) { return std::string(info.param.name); });

TEST(ConfigText, MalformedJsonNamesLineAndColumn)
{
    ConfigModel model = testsupport::factoryModel();
    const tf::TextResult result = tf::importText("{\n  \"format\": 1,\n  \"language\": \n}", model);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("line 4, column 1"), std::string::npos) << result.error;
}

TEST(ConfigText, ImportTakesWordsOrStoredNumbers)
{
    Json document = Json::parse(tf::exportText(testsupport::factoryModel()));
    document["displayBrightness"] = 160;
    document["volumeStep"] = "5";
    document["language"] = "en";
    document["sources"][4]["zoneB"] = "IN2";
    document["textRemainTime"] = 80.0; // a zero fraction is the whole number
    ConfigModel model = testsupport::factoryModel();
    ASSERT_TRUE(tf::importText(document.dump(), model).ok);
    EXPECT_EQ(model.displayBrightness, 160);
    // The quoted "5" is taken as a word, five decibels, and the step is stored as twice its
    // decibels, hence 10. The plain number 5 would have been stored as 5.
    EXPECT_EQ(model.volumeStep, 10);
    EXPECT_EQ(model.languageIndex, 0);
    // Inputs count from 0 in the array and from 1 in their names, so IN2 of source 4 is the entry
    // [4][1].
    EXPECT_TRUE(model.zoneInput[core::ZoneB][4][1]);
    EXPECT_EQ(model.textRemainTime, 80);
}

// Texts that differ from what the form writes only in case or form are
// refused, with what to write instead; the model stays as it was.
TEST(ConfigText, ImportNamesWhatToWriteForLooseTexts)
{
    // The expected text is the whole error, not a part of it. The suggestion is the form an export
    // would use: no input is "none", a single input is a bare word, and several are an array in
    // input order without repeats, so IN3, IN1, IN3 becomes ["IN1","IN3"].
    const std::vector<std::pair<std::function<void(Json&)>, std::string>> cases = {
        {[](Json& d) { d["language"] = "EN"; }, "language: \"EN\" is not allowed; write \"en\""},
        {[](Json& d) { d["displayBrightness"] = "Medium"; }, "displayBrightness: \"Medium\" is not allowed; write \"medium\""},
        {[](Json& d) { d["sources"][4]["zoneB"] = "in2"; }, "sources.4.zoneB: \"in2\" is not allowed; write \"IN2\""},
        {[](Json& d) { d["sources"][4]["zoneB"] = "None"; }, "sources.4.zoneB: \"None\" is not allowed; write \"none\""},
        {[](Json& d) { d["sources"][4]["zoneB"] = Json::array(); }, "sources.4.zoneB: [] is not allowed; write \"none\""},
        {[](Json& d) { d["sources"][4]["zoneB"] = Json::array({"IN1"}); },
         "sources.4.zoneB: [\"IN1\"] is not allowed; write \"IN1\""},
        {[](Json& d) { d["sources"][4]["zoneB"] = Json::array({"IN1", "IN1"}); },
         "sources.4.zoneB: [\"IN1\",\"IN1\"] is not allowed; write \"IN1\""},
        {[](Json& d) { d["sources"][4]["zoneB"] = Json::array({"IN3", "IN1", "IN3"}); },
         "sources.4.zoneB: [\"IN3\",\"IN1\",\"IN3\"] is not allowed; write [\"IN1\",\"IN3\"]"},
        {[](Json& d) { d["sources"][1]["outletAction"][0] = "on after 02s"; },
         "sources.1.outletAction.0: \"on after 02s\" is not allowed; write \"on after 2s\""},
        {[](Json& d) { d["irRoutes"][0]["command"] = "VOL+"; }, "irRoutes.0.command: \"VOL+\" is not allowed; write \"vol+\""},
    };
    for (const auto& [change, error] : cases) {
        // Each case starts from a fresh export, since the changes edit the document in place and
        // an earlier fault would otherwise be reported for a later case.
        Json document = Json::parse(tf::exportText(testsupport::factoryModel()));
        change(document);
        ConfigModel model = testsupport::factoryModel();
        const tf::TextResult result = tf::importText(document.dump(), model);
        EXPECT_FALSE(result.ok) << error;
        EXPECT_EQ(result.error, error);
        EXPECT_EQ(testsupport::savedDifferences(model, testsupport::factoryModel()), "") << error;
    }
}

// Single settings: accepted edits keep the editor's rules.
struct SetCase {
    // Applied together in one setSettings call, each as KEY=VALUE. Only one key is then read back,
    // and it may be a different key from the ones assigned, to show what an edit brings along.
    std::vector<std::string> assignments;
    const char* key;
    const char* value;
};

class AcceptedEdits : public testing::TestWithParam<SetCase> {};

TEST_P(AcceptedEdits, ChangeTheSetting)
{
    ConfigModel model = testsupport::factoryModel();
    // The two damaged fields show whether an edit replaces the whole setting. After zoneB=IN2 both
    // old inputs must be gone, or get() would give an array. After exLoopBridged.A=true both sides
    // must be set, or it would still read "left".
    model.zoneInput[core::ZoneB][4][5] = true; // damaged: IN4 and IN6 feed zone B
    model.exLoopBridged[2][core::AR] = false;  // damaged: only AL bridged
    const tf::TextResult result = tf::setSettings(model, GetParam().assignments);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(get(model, GetParam().key), GetParam().value);
}

// A value may be a word or a stored number: 40 is stored as it is and reads "dark", whereas 5 for
// the volume step is read as five decibels because the list has no stored 5. When a key is given
// twice the later one counts, so sourceCount ends at 2. An encoder resolution of 85 is accepted
// only because debugLevel is changed in the same call.
INSTANTIATE_TEST_SUITE_P(ConfigText, AcceptedEdits, testing::Values(
    SetCase{{"displayBrightness=bright"}, "displayBrightness", "bright"},
    SetCase{{"displayBrightness=40"}, "displayBrightness", "dark"},
    SetCase{{"volumeStep=5"}, "volumeStep", "5 dB"},
    SetCase{{"volumeStep=2 dB"}, "volumeStep", "2 dB"},
    // The word a percent volume unit shows for the same depth.
    SetCase{{"mutingDifference=40%"}, "mutingDifference", "-40dB"},
    SetCase{{"volumeUnit=% 1x", "mutingDifference=10%"}, "mutingDifference", "-10dB"},
    // The flags the editor keeps in step stand for what they follow.
    SetCase{{"fourOutletFlag=false"}, "outletCount", "1"},
    SetCase{{"outletCount=1", "fourOutletFlag=false"}, "outletCount", "1"},
    SetCase{{"fourOutletFlag=true", "outletCount=4"}, "fourOutletFlag", "true"},
    SetCase{{"outlet1StandbyFlag=true"}, "outlets.0.offAtStandby", "true"},
    SetCase{{"language=en"}, "language", "en"},
    SetCase{{"sources.2.name=Radio \xC3\xA9t\xC3\xA9"}, "sources.2.name", "Radio \xC3\xA9t\xC3\xA9"},
    SetCase{{"sources.2.name=x\\xFF"}, "sources.2.name", "x\\xFF"},
    SetCase{{"sources.4.zoneB=IN2"}, "sources.4.zoneB", "IN2"},
    SetCase{{"sources.4.zoneB=none"}, "sources.4.zoneB", "none"},
    SetCase{{"sources.2.exLoopBridged.A=true"}, "sources.2.exLoopBridged.A", "true"},
    SetCase{{"sources.2.inputLevel.IN3=-20"}, "sources.2.inputLevel.IN3", "-20"},
    SetCase{{"sources.2.outletAction.1=on after 5s"}, "sources.2.outletAction.1", "on after 5s"},
    SetCase{{"outletCount=1"}, "fourOutletFlag", "false"},
    SetCase{{"outlets.0.offAtStandby=true"}, "outlet1StandbyFlag", "true"},
    SetCase{{"irRoutes.3.command=Mute", "irRoutes.3.enabled=true"}, "irRoutes.3.command", "Mute"},
    SetCase{{"sourceCount=10", "sourceCount=2"}, "sourceCount", "2"},
    SetCase{{"encoderResolution=64"}, "encoderResolution", "64"},
    SetCase{{"debugLevel=DebugLevel1", "encoderResolution=85"}, "encoderResolution", "85"},
    SetCase{{"rc5SystemAddress=5"}, "rc5SystemAddress", "05 VCR 1"}));

struct RefusedCase {
    std::vector<std::string> assignments;
    const char* message;
};

class RefusedEdits : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedEdits, ChangeNothingAndSayWhatIsAllowed)
{
    // Unlike the accepted edits, these start from an undamaged factory model. Some refusals depend
    // on that state: the encoder resolution 128 is refused because debugLevel is still
    // "NoDebugInfo".
    ConfigModel model = testsupport::factoryModel();
    ConfigModel reference = model;
    const tf::TextResult result = tf::setSettings(model, GetParam().assignments);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
    // Both models are encoded even though only one was passed to setSettings. The comparison then
    // covers the settings as they would be saved and not any difference that encoding itself makes
    // to the image.
    core::FillSDdata(model);
    core::FillSDdata(reference);
    EXPECT_EQ(firstDifference(model.configImage, reference.configImage), "");
}

// Edits are narrower than imports. A text must be able to carry whatever a damaged file holds, so
// language 7, one bridged side or a delay of 127 seconds can be imported, but none of them can be
// set here. Route 2 is disabled in the factory model, so command 0 is refused with its enabled key
// named: a stored zero has no sign to mark it as off.
INSTANTIATE_TEST_SUITE_P(ConfigText, RefusedEdits, testing::Values(
    RefusedCase{{"brightness=bright"}, "brightness: unknown key; allowed: the keys"},
    RefusedCase{{"displayBrightness=blinding"}, "allowed: \"off\", \"dark\", \"medium\", \"bright\""},
    RefusedCase{{"displayBrightness=50"}, "displayBrightness: 50 is not allowed"},
    RefusedCase{{"volumeStep=3"}, "volumeStep: 3"},
    RefusedCase{{"sourceCount=11"}, "allowed: a whole number, 2 to 10"},
    RefusedCase{{"sourceCount=1"}, "sourceCount: 1"},
    RefusedCase{{"language=nl"}, "\"en\", \"de\", \"fr\", \"es\""},
    RefusedCase{{"language=7"}, "language: 7"},
    RefusedCase{{"outletCount=2"}, "1, 4"},
    RefusedCase{{"encoderResolution=43"}, "16, 24, 32, 42, 51, 64, 85, 128"},
    RefusedCase{{"encoderResolution=128"}, "only while debugLevel is not \"NoDebugInfo\"; allowed: 16, 24, 32, 42, 51, 64"},
    RefusedCase{{"sources.2.name=0123456789abcdef"}, "sources.2.name: this name has 16 bytes; allowed: a name keeps at most 15 bytes"},
    RefusedCase{{"sources.10.name=x"}, "sources.10.name: index out of range; allowed: sources.0 to sources.9"},
    RefusedCase{{"irRoutes.16.command=Mute"}, "allowed: irRoutes.0 to irRoutes.15"},
    RefusedCase{{"sources.2"}, "give KEY=VALUE"},
    RefusedCase{{"sources.2=x"}, "names a group of settings; allowed: one of its keys"},
    RefusedCase{{"sources.4.zoneB=IN8"}, "\"none\" or one input"},
    RefusedCase{{"sources.2.exLoopBridged.A=left"}, "true or false"},
    RefusedCase{{"sources.2.inputLevel.IN3=-21"}, "-20 to 0"},
    RefusedCase{{"sources.2.inputLevel.IN3=6"}, "-20 to 0"},
    RefusedCase{{"sources.2.outletAction.1=on after 6s"}, "N from 0 to 5"},
    RefusedCase{{"irRoutingEnabled=2"}, "true or false"},
    RefusedCase{{"irRoutes.2.command=100"}, "irRoutes.2.command: 100"},
    // The routing table offers every remote key but "---" (42).
    RefusedCase{{"irRoutes.2.command=---"}, "irRoutes.2.command: \"---\" is not allowed"},
    RefusedCase{{"irRoutes.2.command=42"}, "irRoutes.2.command: 42 is not allowed"},
    RefusedCase{{"irRoutes.2.command=0"}, "irRoutes.2.enabled"},
    // The routing table offers every command but its last entry.
    RefusedCase{{"irRoutes.2.command=---"}, "irRoutes.2.command: \"---\" is not allowed; allowed: \"0\", \"1\""},
    RefusedCase{{"irRoutes.2.command=42"}, "irRoutes.2.command: 42 is not allowed"},
    RefusedCase{{"displayBrightness=BRIGHT"}, "displayBrightness: \"BRIGHT\" is not allowed; write \"bright\""},
    RefusedCase{{"outletCount=4", "fourOutletFlag=false"}, "fourOutletFlag: false goes against outletCount, given too; allowed: fourOutletFlag true with outletCount 4, false with 1"},
    RefusedCase{{"outlet1StandbyFlag=true", "outlets.0.offAtStandby=false"}, "outlets.0.offAtStandby: false goes against outlet1StandbyFlag, given too; allowed: outlet1StandbyFlag true with outlets.0.offAtStandby true, false with false"},
    RefusedCase{{"fourOutletFlag=4"}, "fourOutletFlag: \"4\" is not allowed; allowed: true or false"},
    RefusedCase{{"mutingDifference=45%"}, "mutingDifference: \"45%\" is not allowed; allowed: \"-10dB\""},
    // Several edits apply together or not at all.
    RefusedCase{{"displayBrightness=bright", "sources.2.name=Radio", "sourceCount=99"}, "sourceCount: 99"}));

TEST(ConfigText, DifferencesNameEveryChangedKey)
{
    ConfigModel a = testsupport::factoryModel();
    ConfigModel b = testsupport::factoryModel();
    b.displayBrightness = 160;
    // Source 5 feeds zone C from IN6 in the factory model, which is index 5. Clearing it leaves
    // the zone without an input, and the difference is reported as "none".
    b.zoneInput[core::ZoneC][5][5] = false;
    b.outletCount = 1; // with the flag: two keys
    b.fourOutletFlag = false;
    std::vector<std::string> keys;
    for (const auto& change : tf::differences(a, b))
        keys.push_back(change.key);
    // The keys come in the form's order, not in the order of the changes above: the zone was
    // changed second but is listed last.
    EXPECT_EQ(keys, (std::vector<std::string>{"displayBrightness", "outletCount", "fourOutletFlag", "sources.5.zoneC"}));
    const Json list = Json::parse(tf::differencesJson(a, b));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].dump(), R"({"key":"displayBrightness","a":"medium","b":"bright"})");
    EXPECT_EQ(list[3].dump(), R"({"key":"sources.5.zoneC","a":"IN6","b":"none"})");
    EXPECT_EQ(tf::differencesJson(a, a), "[]\n");
}

// The schema describes every key the form has.
TEST(ConfigText, SchemaDescribesEveryKey)
{
    const Json schema = Json::parse(tf::schemaText());
    EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
    for (const std::string& key : tf::allKeys()) {
        // Walks the schema along the dotted key: a part starting with a digit steps into "items",
        // any other into the entry of that name under "properties". For sources.3.inputLevel.IN7
        // the path is sources, items, inputLevel, IN7. No reference is followed, so the schema has
        // to spell out nested settings in place. The index itself is not checked against the
        // length of the array.
        const Json* node = &schema;
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = key.find('.', start);
            const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (node->contains("items") && std::isdigit(static_cast<unsigned char>(part[0])))
                node = &(*node)["items"];
            else if (node->contains("properties") && (*node)["properties"].contains(part))
                node = &(*node)["properties"][part];
            else
                node = nullptr;
            if (!node || dot == std::string::npos)
                break;
            start = dot + 1;
        }
        ASSERT_NE(node, nullptr) << key << " is not in the schema";
        EXPECT_TRUE(node->contains("description")) << key;
    }
}

// The commands the routing table offers: all but the last entry ("---"),
// whose word is refused by --set and not offered in the list of allowed words.
TEST(ConfigText, SetOffersTheRoutingTablesCommands)
{
    ConfigModel model = testsupport::factoryModel();
    const tf::TextResult result = tf::setSettings(model, {"irRoutes.2.command=---"});
    ASSERT_FALSE(result.ok);
    // The refused word is itself quoted in the error, so searching for it alone would find that.
    // With the comma and space after it the search matches only an entry in the list of allowed
    // words.
    EXPECT_EQ(result.error.find("\"---\", "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("\"blue\" or the stored number, 0 to 41"), std::string::npos) << result.error;
    EXPECT_TRUE(tf::setSettings(model, {"irRoutes.2.command=blue"}).ok);
    // Route 2 is disabled in the factory model and setting its command does not enable it, so the
    // stored number may be negative. Its magnitude is the command, 41 for "blue".
    EXPECT_EQ(std::abs(model.irRouteCommand[2]), 41);
}

} // namespace

namespace {

// --- The line form ---------------------------------------------------------

// The leaves of a JSON document in its order, as dotted keys.
void leavesOf(const Json& node, const std::string& key, std::vector<std::pair<std::string, Json>>& out)
{
    // Builds the keys by recursion, so that {"sources":[{"name":"x"}]} gives the one leaf
    // sources.0.name. A zone with several inputs is an array in the JSON but a single setting, so
    // an array whose key contains "zone" is kept whole and not split by index.
    if (node.is_object()) {
        for (const auto& item : node.items())
            leavesOf(item.value(), key.empty() ? item.key() : key + "." + item.key(), out);
    } else if (node.is_array() && !key.empty() && key.find("zone") == std::string::npos) {
        for (std::size_t i = 0; i < node.size(); ++i)
            leavesOf(node[i], key + "." + std::to_string(i), out);
    } else {
        out.emplace_back(key, node);
    }
}

// The lines are the JSON export's settings, key by key in its order, with the
// two flags that the export leaves out while they follow their rule.
TEST(ConfigText, LinesAreTheExportsSettingsInItsOrder)
{
    std::mt19937 random(17);
    for (int n = 0; n < 60; ++n) {
        ConfigModel model = testsupport::factoryModel();
        // Image 0 keeps the factory settings; the other 59 are random and get only their first
        // byte set by hand. Filldata has to run after the bytes are in place, because the exports
        // read the fields.
        if (n > 0) {
            for (auto& byte : model.configImage)
                byte = static_cast<std::uint8_t>(random());
            model.configImage[0] = core::imageMagic;
            core::Filldata(model);
        }
        std::vector<std::pair<std::string, Json>> fromJson;
        leavesOf(Json::parse(tf::exportText(model)), "", fromJson);
        std::vector<std::pair<std::string, Json>> fromLines;
        std::vector<std::string> keys;
        std::istringstream in(tf::exportLines(model));
        for (std::string line; std::getline(in, line);) {
            const tf::AssignmentLine parsed = tf::parseAssignmentLine(line);
            ASSERT_TRUE(parsed.error.empty()) << line;
            // Putting the parsed parts together again must give the same line. This checks the
            // single spaces around the equals sign and that the value is already in the compact
            // form that the parser returns.
            ASSERT_EQ(line, parsed.key + " = " + parsed.value); // written as it is read
            fromLines.emplace_back(parsed.key, Json::parse(parsed.value));
            keys.push_back(parsed.key);
        }
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(keys.front(), "format");
        // "format" is written as the first line, but allKeys() does not list it because it is not
        // a setting.
        keys.erase(keys.begin());
        EXPECT_EQ(keys, tf::allKeys());
        // Besides the flags, exactly the export's keys and values.
        auto flagsOut = [](std::vector<std::pair<std::string, Json>>& leaves) {
            leaves.erase(std::remove_if(leaves.begin(), leaves.end(),
                                        [](const auto& leaf) {
                                            return leaf.first == "fourOutletFlag" || leaf.first == "outlet1StandbyFlag";
                                        }),
                         leaves.end());
        };
        // The lines always show both flags, the JSON only where one goes against its rule. They
        // are removed from both lists, after which the remaining pairs must agree in key, value,
        // type and order.
        flagsOut(fromJson);
        flagsOut(fromLines);
        ASSERT_EQ(fromLines, fromJson) << "image " << n;
    }
    const std::string factoryLines = tf::exportLines(testsupport::factoryModel());
    // The leading newline ties each search to the start of a line, so a longer key with the same
    // ending cannot match. The format has none because it is the very first line.
    for (const char* line : {"format = 2\n", "\nvolumeStep = \"1 dB\"\n", "\nfourOutletFlag = true\n",
                             "\noutlet1StandbyFlag = false\n", "\nsources.3.name = \"3 TV\"\n",
                             "\nsources.5.outletAction.2 = \"unchanged\"\n", "\nsourceCount = 6\n"})
        EXPECT_NE(factoryLines.find(line), std::string::npos) << line;
}

// The lines of any configuration, applied to the factory one, give the same
// settings back (for what the editor itself writes).
TEST(ConfigText, LinesSetBackWhatTheyShow)
{
    ConfigModel model = testsupport::factoryModel();
    // The model is built with setSettings and so holds only values the editor allows. In the name,
    // \x41 is an escape for the byte 0x41, the letter A. The fresh factory model below differs in
    // each of these settings.
    ASSERT_TRUE(tf::setSettings(model, {"volumeStep=5", "outletCount=1", "sources.2.name=Radio \\x41",
                                        "mutingDifference=-60dB", "outlets.0.offAtStandby=true"})
                    .ok);
    ConfigModel read = testsupport::factoryModel();
    const tf::TextResult result = tf::setSettingValues(read, tf::exportLines(model) + "# a comment\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(tf::exportLines(read), tf::exportLines(model));
    // JSON values as --import reads them: 2 is the stored number, "2" the word.
    ConfigModel step = testsupport::factoryModel();
    // In a line the quotes decide: "2" is the word for two decibels and is stored as 4, while a
    // bare 2 is the stored number itself and means one decibel.
    ASSERT_TRUE(tf::setSettingValues(step, "volumeStep = \"2\"").ok);
    EXPECT_EQ(step.volumeStep, 4);
    ASSERT_TRUE(tf::setSettingValues(step, "volumeStep = 2").ok);
    EXPECT_EQ(step.volumeStep, 2);
    // Refused: a stored number the list lacks, a line in error; nothing changes.
    for (const char* line : {"volumeStep = 5", "sourceCount 6", "volumeStep = \"5 DB\""}) {
        // The valid first line would change the brightness if lines were applied as they are read.
        // It stays at 80 because a fault in the second line refuses them all. A bare 5 is refused
        // here, although volumeStep=5 is accepted by setSettings, which also tries the text as a
        // word.
        const tf::TextResult refused = tf::setSettingValues(step, "displayBrightness = \"bright\"\n" + std::string(line));
        EXPECT_FALSE(refused.ok) << line;
        EXPECT_FALSE(refused.error.empty()) << line;
        EXPECT_EQ(step.displayBrightness, 80) << line;
    }
}

// A line in error gives no key and no value, even when its key could be read; the key is then
// named only in the error. Blank lines and comments leave all three parts empty, so an empty key
// without an error means that there is nothing to apply.
struct LineCase {
    const char* line;
    const char* key;
    const char* value;
    const char* error; // a part of it; empty: none
};

class AssignmentLines : public testing::TestWithParam<LineCase> {};

TEST_P(AssignmentLines, GiveKeyValueOrError)
{
    const tf::AssignmentLine parsed = tf::parseAssignmentLine(GetParam().line);
    EXPECT_EQ(parsed.key, GetParam().key);
    EXPECT_EQ(parsed.value, GetParam().value);
    if (*GetParam().error == '\0')
        EXPECT_EQ(parsed.error, "");
    else
        EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
    // The error must fit on one line even for input that holds a newline itself, as the last case
    // does.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ConfigText, AssignmentLines, testing::Values(
    LineCase{"sources.5.outletAction.2 = \"on after 2s\"", "sources.5.outletAction.2", "\"on after 2s\"", ""},
    LineCase{"  sourceCount=6\r", "sourceCount", "6", ""},
    LineCase{"\tvolumeStep =   \"1 dB\"  ", "volumeStep", "\"1 dB\"", ""},
    LineCase{"sources.1.name = \"a = b\"", "sources.1.name", "\"a = b\"", ""},
    LineCase{"sources.1.name = \"\\u00e9\"", "sources.1.name", "\"\xC3\xA9\"", ""},
    LineCase{"sources.1.zoneA = [\"IN1\", \"IN3\"]", "sources.1.zoneA", "[\"IN1\",\"IN3\"]", ""},
    LineCase{"format = 1", "format", "1", ""},
    LineCase{"", "", "", ""},
    LineCase{"   \r", "", "", ""},
    LineCase{"# a site in the hall", "", "", ""},
    LineCase{"sourceCount", "", "", "not a line KEY = VALUE"},
    LineCase{"= 6", "", "", "not a line KEY = VALUE"},
    LineCase{"sourceCount =", "", "", "sourceCount: no value after '='"},
    LineCase{"displayBrightness = bright", "", "", "displayBrightness: the value is not JSON"},
    LineCase{"sources.1.name = \"open", "", "", "sources.1.name: the value is not JSON"},
    LineCase{"sourceCount = 6 7", "", "", "sourceCount: the value is not JSON"},
    LineCase{"source count = 6", "", "", "a key is letters, digits and dots"},
    LineCase{"sources.1.name = \"a\nb\"", "", "", "the value is not JSON"}));

// Every stored value of a setting reads differently from every other in
// --get's words, and so in JSON: a word never reads like another value's number.
TEST(ConfigText, NoTwoStoredValuesReadTheSame)
{
    const core::settings::Table& table = core::settings::table();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const core::settings::Setting& row = table.rows[i];
        if (row.kind == core::settings::Kind::Name || !row.set)
            continue;
        // A new map for each setting, because values only need to read differently within one
        // setting; two settings may well share a word such as "none".
        std::map<std::string, int> shown;
        for (int v = row.low; v <= row.high; ++v) {
            ConfigModel model = testsupport::factoryModel();
            row.set(model, v);
            // Setting and reading back filters the range: a value that does not come back
            // unchanged cannot be held for this key, so its text does not count as a clash.
            if (row.get(model) != v)
                continue; // not a value the model can hold for this key
            const std::string text = tf::valueText(model, static_cast<int>(i));
            // (Texts that differ are JSON values that differ too.)
            const auto [at, fresh] = shown.emplace(text, v);
            EXPECT_TRUE(fresh) << row.key << ": " << v << " and " << at->second << " both read " << text;
        }
    }
    // The volume step's words carry their unit; the old words are still read.
    ConfigModel model = testsupport::factoryModel();
    model.volumeStep = 1;
    // A stored 1 has no word and reads as its number. If the word for a stored 2 were "1" as well,
    // the two could not be told apart; the unit in "1 dB" keeps them distinct.
    EXPECT_EQ(get(model, "volumeStep"), "1");
    model.volumeStep = 2;
    EXPECT_EQ(get(model, "volumeStep"), "1 dB");
    Json document = Json::parse(tf::exportText(testsupport::factoryModel()));
    // Quoted entries are words with or without the unit and are stored doubled, so "5" gives 10.
    // Bare numbers are stored unchanged, even 5, for which the list has no word.
    for (const auto& [written, stored] : std::vector<std::pair<Json, int>>{
             {"1", 2}, {"2", 4}, {"5", 10}, {"2 dB", 4}, {2, 2}, {5, 5}}) {
        document["volumeStep"] = written;
        ASSERT_TRUE(tf::importText(document.dump(), model).ok) << written;
        EXPECT_EQ(model.volumeStep, stored) << written;
    }
    document["volumeStep"] = "1 dB";
    document["mutingDifference"] = "40%"; // as a percent unit shows -40dB
    ASSERT_TRUE(tf::importText(document.dump(), model).ok);
    EXPECT_EQ(model.mutingDifference, 80);
    EXPECT_EQ(get(model, "mutingDifference"), "-40dB");
    EXPECT_EQ(Json::parse(tf::exportText(model))["mutingDifference"], "-40dB");
}

} // namespace

// --- Texts of every version ---------------------------------------------------

namespace {

std::string exportsDir() { return TRAVIN_SOURCE_DIR "/tests/textform/exports/"; }

std::string fileText(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk. The configuration files need it, and so do
    // the texts, which are later compared character by character with a new export.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> filesEndingIn(const std::string& dir, const std::string& ending)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().string();
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            files.push_back(name);
    }
    // A directory is listed in no fixed order, so the paths are sorted to keep the order of checks
    // and failures the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

// Cuts at the last dot, so a path without one would come back whole. The callers pass paths from
// filesEndingIn, which end in .json or .txt.
std::string withoutEnding(const std::string& path) { return path.substr(0, path.rfind('.')); }

ConfigImage imageOfFile(const std::string& path)
{
    const std::string bytes = fileText(path);
    ConfigImage image{};
    EXPECT_EQ(bytes.size(), image.size()) << path;
    // The shorter of the two lengths is copied, so a file of the wrong size is reported above but
    // cannot be read or written past its end. Any bytes it does not fill stay zero.
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    return image;
}

// The text with its format line (its first one) naming `format`.
std::string withFormat(std::string text, const std::string& before, const std::string& after, int format)
{
    // Only the first match is replaced, which is the format line because it comes first in the
    // text. With "format = 1", "format = " and 2 the line becomes "format = 2". If nothing
    // matches, the text is returned unchanged and the failed check tells why.
    const std::size_t at = text.find(before);
    EXPECT_NE(at, std::string::npos) << before;
    return at == std::string::npos ? text : text.replace(at, before.size(), after + std::to_string(format));
}

} // namespace

// Exports kept from format 1 (the factory file in each language, edited and
// damaged files, with the file --import made of each): every later version
// imports each to exactly that file, and exports it again as it was, but for
// the format its words need (2 where the volume step is a word with its unit).
TEST(ConfigText, KeptExportsImportToTheirFileInEveryLaterVersion)
{
    const std::vector<std::string> texts = filesEndingIn(exportsDir(), ".json");
    ASSERT_GE(texts.size(), 7u);
    for (const std::string& path : texts) {
        const std::string text = fileText(path);
        ASSERT_NE(text.find("\"format\": 1,"), std::string::npos) << path;
        ConfigModel read; // all zeros
        const tf::TextResult result = tf::importText(text, read);
        ASSERT_TRUE(result.ok) << path << ": " << result.error;
        core::FillSDdata(read);
        EXPECT_EQ(firstDifference(read.configImage, imageOfFile(withoutEnding(path) + ".tvc")), "") << path;
        // A quote after the key means that the step is written as a word, and the new export is
        // then expected to name format 2. A step kept as a bare number needs nothing newer and the
        // text stays at format 1.
        const bool unitWord = text.find("\"volumeStep\": \"") != std::string::npos;
        EXPECT_EQ(tf::exportText(read), withFormat(text, "\"format\": 1", "\"format\": ", unitWord ? 2 : 1)) << path;
    }
    // The line form of the same files, applied to the factory configuration.
    const std::vector<std::string> lineTexts = filesEndingIn(exportsDir(), ".txt");
    ASSERT_GE(lineTexts.size(), 5u);
    for (const std::string& path : lineTexts) {
        const std::string lines = fileText(path);
        ASSERT_EQ(lines.rfind("format = 1\n", 0), 0u) << path;
        // Lines are edits to an existing configuration, so they start from the factory model and
        // not from zeros as the JSON import above does.
        ConfigModel model = testsupport::factoryModel();
        const tf::TextResult result = tf::setSettingValues(model, lines);
        ASSERT_TRUE(result.ok) << path << ": " << result.error;
        core::FillSDdata(model);
        EXPECT_EQ(firstDifference(model.configImage, imageOfFile(withoutEnding(path) + ".tvc")), "") << path;
        // The line form is expected to name format 2 for each file, whether or not the volume step
        // has a word.
        EXPECT_EQ(tf::exportLines(model), withFormat(lines, "format = 1", "format = ", 2)) << path;
    }
}

// The texts the text fuzzer starts from are texts a user may hold: each imports
// (the JSON ones) or applies as --set edits (the others), and round-trips.
TEST(ConfigText, FuzzerSeedTextsAreRead)
{
    const std::string dir = TRAVIN_SOURCE_DIR "/fuzz/corpus/text/";
    const std::vector<std::string> texts = filesEndingIn(dir, ".json");
    const std::vector<std::string> edits = filesEndingIn(dir, ".txt");
    ASSERT_GE(texts.size(), 4u);
    ASSERT_GE(edits.size(), 3u);
    for (const std::string& path : texts) {
        ConfigModel read;
        const tf::TextResult result = tf::importText(fileText(path), read);
        EXPECT_TRUE(result.ok) << path << ": " << result.error;
    }
    for (const std::string& path : edits) {
        // Each line of the seed file is one KEY=VALUE assignment, and all of them go into a single
        // setSettings call, so one refused line fails the whole file.
        std::vector<std::string> words;
        std::istringstream in(fileText(path));
        for (std::string word; std::getline(in, word);)
            words.push_back(word);
        ConfigModel model = testsupport::factoryModel();
        const tf::TextResult result = tf::setSettings(model, words);
        EXPECT_TRUE(result.ok) << path << ": " << result.error;
        core::FillSDdata(model);
        // No ownBytes is needed here: configImage has just been encoded from the model's fields,
        // so the round trip must give back exactly these bytes.
        EXPECT_EQ(firstDifference(roundTrip(model.configImage), model.configImage), "") << path;
    }
}

// A key that comes with a later format: a text of an older format may lack
// it, and reading it gives the key its factory value in the text's language;
// a text of its format or a later one must hold it.
TEST(ConfigText, KeysThatCameLaterTakeTheirFactoryValueInTheTextsLanguage)
{
    std::vector<int> since;
    const std::vector<std::string> keys = tf::allKeys();
    // Holds one format number for each key, at the same position as in allKeys(). The memories and
    // the display brightness are treated as new in format 2 and everything else as present since
    // format 1. The searches from position 0 test for a prefix.
    for (const std::string& key : keys)
        since.push_back(key.rfind("memories.", 0) == 0 || key == "displayBrightness" ? 2 : 1);
    // Format 1 texts without those keys: the German factory file said to be
    // Spanish, and an edited French one that chose "bright".
    Json spanish = Json::parse(fileText(exportsDir() + "factory-de.json"));
    spanish["language"] = "es";
    Json french = Json::parse(fileText(exportsDir() + "edited.json"));
    // The check on the French text depends on this: it must hold a value other than the factory
    // one, or taking the factory value after the key is erased would prove nothing.
    ASSERT_EQ(french["displayBrightness"], "bright");
    const std::vector<std::pair<Json, std::string>> cases = {{spanish, "factory-es.json"}, {french, "factory-fr.json"}};
    // The pair is copied, not bound by reference, because the body erases keys and changes the
    // format. The list also holds its own copies, so `spanish` still has all its keys for the
    // checks after the loop.
    for (auto [document, factoryFile] : cases) {
        document.erase("memories");
        document.erase("displayBrightness");
        const Json factory = Json::parse(fileText(exportsDir() + factoryFile));
        // Starts from zeros, so the factory values found afterwards must come from the import and
        // cannot have been in the model already.
        ConfigModel read;
        const tf::TextResult result = tf::importText(document.dump(2), read, since);
        ASSERT_TRUE(result.ok) << factoryFile << ": " << result.error;
        const Json written = Json::parse(tf::exportText(read));
        EXPECT_EQ(written["memories"], factory["memories"]) << factoryFile;
        EXPECT_EQ(written["displayBrightness"], factory["displayBrightness"]) << factoryFile;
        EXPECT_EQ(written["sources"], document["sources"]) << factoryFile; // the rest as the text has it

        // The same text of format 2 lacks keys it must hold; nothing is read.
        document["format"] = 2;
        ConfigModel untouched = testsupport::factoryModel();
        const tf::TextResult refused = tf::importText(document.dump(2), untouched, since);
        EXPECT_FALSE(refused.ok) << factoryFile;
        // Both the brightness and the memories are absent, but the error names one key, the first
        // in the form's order.
        EXPECT_EQ(refused.error, "displayBrightness: missing") << factoryFile;
        EXPECT_EQ(testsupport::savedDifferences(untouched, testsupport::factoryModel()), "") << factoryFile;
    }
    // With the table's own versions every key of format 1 must be there.
    ConfigModel model;
    // Without the third argument the import uses the versions of its own table. The complete text
    // is read first and gives an empty error, which shows that the refusal below is due to the
    // erased key alone.
    EXPECT_EQ(tf::importText(spanish.dump(2), model).error, "");
    spanish.erase("displayBrightness");
    EXPECT_EQ(tf::importText(spanish.dump(2), model).error, "displayBrightness: missing");
}
