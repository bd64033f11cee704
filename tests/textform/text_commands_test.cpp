// The text form's command-line modes, run as a user runs them: --export,
// --import, --schema, --get, --set, --diff --format=json, --check of many
// files; the schema checked by a real validator, git reading the history as
// text, and the bash completion's keys.

#include "cli/command_line.h"
#include "cli/usage_text.h"
#include "core/config_image.h"
#include "core/config_model.h"
#include "core/config_text.h"
#include "core/device_settings.h"
#include "core/language_switch.h"
#include "core/lint.h"
#include "core/setting_edits.h"
#include "core/site_text.h"
#include "core/text_schema.h"
#include "support/model_compare.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>


namespace text_commands_test {

namespace fs = std::filesystem;
namespace tf = core::textform;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;
using Json = nlohmann::ordered_json;

using Outcome = testsupport::CommandRun;
using testsupport::readText;

// A shell reads the result as one word whatever it holds. A single quote cannot stand inside
// single quotes, so each one closes the quotes, adds an escaped quote and opens them again: it's
// becomes 'it'\''s'. Needed for the paths in git's textconv setting and in the bash commands
// below.
std::string quoted(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

void writeText(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the semicolon, so a command started next reads the whole
    // text. Binary mode leaves line ends as given, which the tests with "\r\n" and with a byte 0
    // need.
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a command (the program by default) in `dir`, optionally with a file
// as standard input, with the locale's variables cleared: messages in English.
Outcome runIn(const TempDir& dir, const std::vector<std::string>& args, const std::string& input = {},
              const std::string& program = TRAVIN_CONFIG_EXE)
{
    // An empty program leaves the list as it is, for callers whose first argument is already the
    // executable, such as env or sh. Otherwise the program goes in front, in this copy and not in
    // the caller's list.
    std::vector<std::string> argv = args;
    if (!program.empty())
        argv.insert(argv.begin(), program);
    testsupport::CommandSetup setup;
    setup.folder = dir.path().string();
    // This is the path of a file to read from, not the text itself, so callers write the file
    // first and pass dir.file(...).
    setup.input = input;
    setup.environment = {"LC_ALL", "LC_MESSAGES", "LANG"};
    return testsupport::runCommand(argv, setup);
}

Outcome run(const TempDir& dir, const std::vector<std::string>& args, const std::string& input = {})
{
    // Fixes the command to the program under test. Tests that need sh, bash, python3, node or git
    // call runIn with another program or with an empty one.
    return runIn(dir, args, input);
}

std::vector<std::string> lines(const std::string& text)
{
    // getline drops the line end, and a final "\n" adds no entry: "a\nb\n" gives two lines and an
    // empty text gives none. A size of 1 thus means exactly one line of output. Blank lines stay
    // as empty strings, and a "\r" stays at the end of its line.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The files of `folder` (under `dir`) that do not meet `schema`, one a line, as
// both validators say: Python's jsonschema and Ajv 8, which the tests' set-up
// installs into the build folder. Each must read the schema and agree.
std::string refusedByBothValidators(const TempDir& dir, const std::string& schema, const std::string& folder)
{
    // The script's path is absolute, while schema and folder are relative to dir, where the
    // command runs. Names in the output can therefore be compared with the labels the tests chose.
    const Outcome python = runIn(dir, {TRAVIN_SOURCE_DIR "/tests/textform/validate_exports.py", schema, folder}, {},
                                 "python3");
    EXPECT_EQ(python.exitCode, 0) << python.err << python.out;
    const Outcome ajv = runIn(dir, {TRAVIN_SOURCE_DIR "/tests/textform/validate_exports.js", TRAVIN_AJV_DIR, schema, folder},
                              {}, "node");
    EXPECT_EQ(ajv.exitCode, 0) << ajv.err << ajv.out;
    // A disagreement is recorded as a failure, yet the function goes on and returns Python's list.
    // The caller's comparison then still shows which files were meant.
    EXPECT_EQ(ajv.out, python.out) << "the validators disagree on " << schema;
    return python.out;
}

// Real git in `dir`, blind to the user's and the system's configuration; a
// git command that fails fails the test.
Outcome git(const TempDir& dir, const std::vector<std::string>& args)
{
    // env sets the two variables for this one git process. Without them a user's own settings,
    // such as another diff driver, signed commits or hooks, could change what the tests see.
    std::vector<std::string> argv = {"env", "GIT_CONFIG_NOSYSTEM=1", "GIT_CONFIG_GLOBAL=/dev/null", "git"};
    argv.insert(argv.end(), args.begin(), args.end());
    const Outcome r = runIn(dir, argv, {}, "");
    // An ASSERT cannot be used in a function that returns a value, so a failed git command is
    // recorded here and the caller still gets its outcome.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
}

// A repository in `dir` that shows .tvc files as the program's `options`
// print them (diff.travin.textconv), its site.tvc committed.
void gitRepository(const TempDir& dir, const std::string& options)
{
    // The repository has to exist before its settings can be written. Name and address are set in
    // it because the global configuration is switched off, and git refuses a commit without an
    // identity.
    git(dir, {"init", "-q", "."});
    git(dir, {"config", "user.name", "Test"});
    git(dir, {"config", "user.email", "test@travin.invalid"});
    // Git hands this setting to a shell and adds the path of a file that holds one version of the
    // blob. The program's path is quoted for that reason, and options has to end with an option
    // that takes a file as its next argument.
    git(dir, {"config", "diff.travin.textconv", quoted(TRAVIN_CONFIG_EXE) + " " + options});
    // The attribute ties the .tvc files to the driver named travin. Without this line git would
    // treat them as plain content and would not call the program.
    writeText(dir.file(".gitattributes"), "*.tvc diff=travin\n");
    git(dir, {"add", ".gitattributes", "site.tvc"});
    git(dir, {"commit", "-q", "-m", "A site"});
}

// The model comes by value because FillSDdata writes into configImage; the caller's model keeps
// its own image. The result is the whole image as the tests write it to a file.
std::vector<std::uint8_t> imageOf(core::ConfigModel model)
{
    core::FillSDdata(model);
    return {model.configImage.begin(), model.configImage.end()};
}

// The file's own bytes as decoding and encoding give them: what --import of
// --export and --set-from of the lines write. (The editor's load also applies
// the file's language to default memory names; its save can differ in those.)
std::vector<std::uint8_t> ownBytes(const std::vector<std::uint8_t>& bytes)
{
    // The input needs at least imageSize bytes, as nothing here checks it; bytes beyond that are
    // left out. Filldata decodes the image into the fields and imageOf encodes the fields again,
    // so bits that no field holds come out as the encoder writes them, not as they were in the
    // input.
    core::ConfigModel model = testsupport::factoryModel();
    std::copy(bytes.begin(), bytes.begin() + core::imageSize, model.configImage.begin());
    core::Filldata(model);
    return imageOf(model);
}

// `count` copies of the factory file in `dir`: site0.tvc, site1.tvc, ...
std::vector<std::string> factoryFiles(const TempDir& dir, int count)
{
    // The names are returned without the folder, ready to be passed to a command that runs in dir;
    // direct reads need dir.file() around them. All the files have the same bytes.
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        files.push_back("site" + std::to_string(i) + ".tvc");
        writeBytes(dir.file(files.back()), imageOf(testsupport::factoryModel()));
    }
    return files;
}

std::vector<std::string> seedFilesThatLoad()
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(TRAVIN_SOURCE_DIR "/fuzz/corpus/load")) {
        const std::vector<std::uint8_t> bytes = readBytes(entry.path().string());
        // The size is tested first, so the three header bytes are read just from files long enough
        // to have them. Seeds that are too short or that carry another header are left out here,
        // because the tests using this list expect each file to load.
        if (bytes.size() >= core::imageSize && bytes[0] == core::imageMagic && bytes[1] == core::imageDeviceKind
            && bytes[2] == core::imageFormatVersion)
            files.push_back(entry.path().string());
    }
    // A directory is listed in no defined order. Sorting makes the tests take the seeds in the
    // same order on each run, so a failure names the same file again.
    std::sort(files.begin(), files.end());
    return files;
}

// Googletest builds a new object for each test, so each has its own temporary folder with a
// factory site.tvc and may change or replace the file freely. Names without a folder in the
// command lines refer to this folder.
class TextCommands : public testing::Test {
protected:
    void SetUp() override
    {
        // The bytes come from the library's encoder and not from the program, so the commands
        // start from a file they did not write themselves.
        writeBytes(dir.file("site.tvc"), imageOf(testsupport::factoryModel()));
    }
    TempDir dir;
};

TEST_F(TextCommands, ExportThenImportWritesTheFilesOwnBytes)
{
    const std::vector<std::string> seeds = seedFilesThatLoad();
    // An empty or moved corpus would let the loop pass without testing anything. ASSERT stops the
    // test in that case.
    ASSERT_GE(seeds.size(), 10u);
    for (const std::string& seed : seeds) {
        const Outcome exported = run(dir, {"--export", seed});
        ASSERT_EQ(exported.exitCode, 0) << seed << exported.err;
        writeText(dir.file("text.json"), exported.out);
        const Outcome imported = run(dir, {"--import", "text.json", "out.tvc"});
        ASSERT_EQ(imported.exitCode, 0) << seed << imported.err;
        // The seed's own bytes are not the measure: a text holds decoded values, so the import
        // writes what decoding and encoding the seed gives. The same out.tvc is used for each
        // seed, so from the second one on the import replaces an existing file.
        EXPECT_EQ(readBytes(dir.file("out.tvc")), ownBytes(readBytes(seed))) << seed;
    }
    // Standard input works as well.
    writeText(dir.file("site.json"), run(dir, {"--export", "site.tvc"}).out);
    const Outcome piped = run(dir, {"--import", "-", "piped.tvc"}, dir.file("site.json"));
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    // Here the input itself is the measure, since site.tvc was made by the encoder and encoding it
    // again gives the same bytes.
    EXPECT_EQ(readBytes(dir.file("piped.tvc")), readBytes(dir.file("site.tvc")));
}

TEST_F(TextCommands, ExportsMeetTheSchemaAndTheValidatorCatchesOnesThatDoNot)
{
    const Outcome schema = run(dir, {"--schema"});
    ASSERT_EQ(schema.exitCode, 0);
    // What the program prints and the schema file in the source tree must be equal byte for byte,
    // so a change of the schema has to reach both.
    EXPECT_EQ(schema.out, readText(TRAVIN_SCHEMA_FILE));
    // The schema lies beside the folder of exports and not in it; the validators check each file
    // in the folder as a document.
    writeText(dir.file("schema.txt"), schema.out);
    fs::create_directory(dir.path() / "exports");
    const auto exportFile = [&](const std::string& name) { return (dir.path() / "exports" / name).string(); };

    // Exports of real seeds, of random images and of broken texts all go into one folder and are
    // judged in a single pass. Starting two validators for each document would take far longer.
    for (const std::string& seed : seedFilesThatLoad())
        writeText(exportFile(fs::path(seed).stem().string() + ".json"), run(dir, {"--export", seed}).out);
    // The seed is fixed, and the standard defines the sequence of mt19937, so the 300 images are
    // the same on each run and a failing number can be looked at again.
    std::mt19937 random(7);
    for (int n = 0; n < 300; ++n) {
        core::ConfigModel model = testsupport::factoryModel();
        for (auto& byte : model.configImage)
            byte = static_cast<std::uint8_t>(random());
        // Byte 0 gets its proper value back, while the other bytes stay random, the device kind
        // and the format version among them. The image is decoded directly and not loaded as a
        // file, so those two do not stop it. The fields then hold values far outside the lists,
        // and the export has to put them in words or numbers the schema takes.
        model.configImage[0] = core::imageMagic;
        core::Filldata(model);
        writeText(exportFile("random-" + std::to_string(n) + ".json"), tf::exportText(model));
    }
    // Texts that break the schema, each in one way.
    const Json good = Json::parse(tf::exportText(testsupport::factoryModel()));
    // Each entry is a file name and one change to a fresh copy of a good document, so a refusal
    // has a single cause. The format case uses formatVersion + 1 and so stays too new when the
    // version is raised.
    const std::vector<std::pair<std::string, std::function<void(Json&)>>> broken = {
        {"bad-word", [](Json& d) { d["displayBrightness"] = "blinding"; }},
        {"bad-key", [](Json& d) { d["volume"] = 1; }},
        {"bad-missing", [](Json& d) { d.erase("sourceCount"); }},
        {"bad-level", [](Json& d) { d["sources"][2]["inputLevel"]["IN1"] = 6; }},
        {"bad-zone", [](Json& d) { d["sources"][2]["zoneA"] = "IN8"; }},
        {"bad-sources", [](Json& d) { d["sources"].erase(0); }},
        {"bad-format", [](Json& d) { d["format"] = tf::formatVersion + 1; }},
    };
    for (const auto& [name, change] : broken) {
        Json document = good;
        change(document);
        writeText(exportFile(name + ".json"), document.dump(2));
    }
    std::vector<std::string> expected;
    for (const auto& entry : broken)
        expected.push_back(entry.first + ".json");
    // The list is compared as a whole and in order. A broken text that was accepted would be
    // missing from the validators' output, and a seed or random export that was refused would be
    // one line too many.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines(refusedByBothValidators(dir, "schema.txt", "exports")), expected);
}

// The schema and the importer give the same verdict on every document: each
// edge case below changes the factory export in one way (names over 15 bytes,
// which only the importer counts, are left out).
TEST_F(TextCommands, SchemaAndImporterAgreeOnEdgeDocuments)
{
    using Change = std::function<void(Json&)>;
    // Builds a change that follows path from the root and replaces the value at its end. In an
    // array the part is read as an index, in an object as a key. The [] operator adds a key that
    // is not there, which is how {"volume"} makes an unknown key. Path and value are captured by
    // copy, as the change runs long after this call has returned.
    auto set = [](std::vector<std::string> path, Json value) -> Change {
        return [path, value](Json& d) {
            Json* node = &d;
            for (const std::string& part : path)
                node = node->is_array() ? &(*node)[static_cast<std::size_t>(std::stoi(part))] : &(*node)[part];
            *node = value;
        };
    };
    // The shortcuts below all act on the source with index 2. They hold set by reference but
    // return what it built, which has its own copies, so the table can keep the results.
    auto source = [&](const std::string& key, Json value) { return set({"sources", "2", key}, std::move(value)); };
    auto zone = [&](Json value) { return source("zoneA", std::move(value)); };
    auto level = [&](Json value) { return set({"sources", "2", "inputLevel", "IN3"}, std::move(value)); };
    // Replaces the action of the outlet with index 1. The words it is given probe both ends of the
    // delay, such as 126 and 127 seconds for on, and 127 and 128 for off.
    auto action = [&](Json value) { return set({"sources", "2", "outletAction", "1"}, std::move(value)); };
    auto name = [&](Json value) { return source("name", std::move(value)); };
    // Names written with JSON's \u escapes of UTF-16: a lone half, which no
    // UTF-8 holds, and a whole pair (U+1F600, four bytes).
    const std::vector<std::pair<std::string, std::string>> escapes = {{"<a lone surrogate>", "\\ud800"},
                                                                      {"<a surrogate pair>", "\\ud83d\\ude00"}};
    // An empty command stands for the bare number 128, any other is written as a word. Both keys
    // of route 3 are set together, because whether a command is allowed can depend on the route
    // being on or off.
    auto route = [&](const std::string& command, bool enabled) -> Change {
        return [command, enabled](Json& d) {
            d["irRoutes"][3]["command"] = command.empty() ? Json(128) : Json(command);
            d["irRoutes"][3]["enabled"] = enabled;
        };
    };
    // Writes the command as a number, where route writes words. Command 0 on a route that is off
    // can thus be tried both as "0" and as 0.
    auto routeNumber = [&](int command, bool enabled) -> Change {
        return [command, enabled](Json& d) {
            d["irRoutes"][3]["command"] = command;
            d["irRoutes"][3]["enabled"] = enabled;
        };
    };
    // A row holds no verdict: the importer's answer is compared with the validators' answer, so a
    // new case needs just a label and a change. The label is also the name of the file and has to
    // differ from the others. Many rows come in pairs around a limit, such as 255 and 256 for a
    // byte or 15 and 16 bytes for a name.
    const std::vector<std::pair<std::string, Change>> cases = {
        {"factory", [](Json&) {}},
        {"format-1.0", set({"format"}, 1.0)},
        {"format-2", set({"format"}, 2)},
        {"format-0", set({"format"}, 0)},
        {"format-text", set({"format"}, "1")},
        {"format-missing", [](Json& d) { d.erase("format"); }},
        {"language-en", set({"language"}, "en")},
        {"language-EN", set({"language"}, "EN")},
        {"language-3", set({"language"}, 3)},
        {"language-3.0", set({"language"}, 3.0)},
        {"language-3.5", set({"language"}, 3.5)},
        {"language-255", set({"language"}, 255)},
        {"language-256", set({"language"}, 256)},
        {"language-minus-1", set({"language"}, -1)},
        {"language-true", set({"language"}, true)},
        {"language-null", set({"language"}, nullptr)},
        {"language-huge", set({"language"}, 18446744073709551615ull)},
        {"language-1e300", set({"language"}, 1e300)},
        {"brightness-Medium", set({"displayBrightness"}, "Medium")},
        {"brightness-160.0", set({"displayBrightness"}, 160.0)},
        {"step-word-5", set({"volumeStep"}, "5")},
        {"step-word-6", set({"volumeStep"}, "6")},
        {"step-number-6", set({"volumeStep"}, 6)},
        {"step-unit-word", set({"volumeStep"}, "2 dB")},
        {"step-unit-DB", set({"volumeStep"}, "2 DB")},
        {"step-unit-6", set({"volumeStep"}, "6 dB")},
        {"step-unit-no-space", set({"volumeStep"}, "2dB")},
        {"muting-dB", set({"mutingDifference"}, "-40dB")},
        {"muting-percent", set({"mutingDifference"}, "40%")},
        {"muting-percent-45", set({"mutingDifference"}, "45%")},
        {"muting-percent-space", set({"mutingDifference"}, "40 %")},
        {"muting-percent-on-step", set({"volumeStep"}, "40%")},
        {"four-outlet-flag-true", set({"fourOutletFlag"}, true)},
        {"sources-count-6.0", set({"sourceCount"}, 6.0)},
        {"sources-count-256", set({"sourceCount"}, 256)},
        {"sources-count-text", set({"sourceCount"}, "6")},
        {"routing-2", set({"irRoutingEnabled"}, 2)},
        {"routing-256", set({"irRoutingEnabled"}, 256)},
        {"routing-text", set({"irRoutingEnabled"}, "true")},
        {"encoder-128", set({"encoderResolution"}, 128)},
        {"encoder-word", set({"encoderResolution"}, "128")},
        {"zone-none", zone("none")},
        {"zone-None", zone("None")},
        {"zone-IN7", zone("IN7")},
        {"zone-IN8", zone("IN8")},
        {"zone-in3", zone("in3")},
        {"zone-empty", zone(Json::array())},
        {"zone-one", zone(Json::array({"IN1"}))},
        {"zone-twice", zone(Json::array({"IN1", "IN1"}))},
        {"zone-two", zone(Json::array({"IN1", "IN3"}))},
        {"zone-two-reversed", zone(Json::array({"IN3", "IN1"}))},
        {"zone-three-repeated", zone(Json::array({"IN1", "IN3", "IN1"}))},
        {"zone-number", zone(Json::array({"IN1", 3}))},
        {"zone-none-in-array", zone(Json::array({"none", "IN1"}))},
        {"bridge-left", set({"sources", "2", "exLoopBridged", "B"}, "left")},
        {"bridge-Left", set({"sources", "2", "exLoopBridged", "B"}, "Left")},
        {"bridge-1", set({"sources", "2", "exLoopBridged", "B"}, 1)},
        {"level-0", level(0)},
        {"level-127", level(-127)},
        {"level-128", level(-128)},
        {"level-plus-1", level(1)},
        {"level-3.0", level(-3.0)},
        {"level-3.5", level(-3.5)},
        {"level-minus-zero", level(-0.0)},
        {"action-unchanged", action("unchanged")},
        {"action-on-126", action("on after 126s")},
        {"action-on-127", action("on after 127s")},
        {"action-off-127", action("off after 127s")},
        {"action-off-128", action("off after 128s")},
        {"action-leading-zero", action("on after 02s")},
        {"action-space", action("on after 2 s")},
        {"action-capital", action("On after 2s")},
        {"action-newline", action("unchanged\n")},
        {"action-number", action(2)},
        {"name-backslash", name("a\\\\b")},
        {"name-hex", name("\\x41\\xff")},
        {"name-lower-hex", name("\\xc3\\xa9")},
        {"name-bad-hex", name("\\xzz")},
        {"name-hex-zero", name("\\x00")},
        {"name-nul", name(std::string("a\0b", 3))},
        {"name-lone-backslash", name("a\\")},
        {"name-backslash-n", name("a\\n")},
        {"name-15-bytes", name("123456789012345")},
        {"name-16-bytes", name("0123456789abcdef")},
        {"name-15-bytes-with-backslashes", name("A\\\\B\\\\C\\\\D\\\\E\\\\F\\\\G\\\\H")},
        {"name-16-bytes-with-backslashes", name("A\\\\B\\\\C\\\\D\\\\E\\\\F\\\\G\\\\HI")},
        {"name-15-bytes-of-hex", name("\\x41\\x42\\x43\\x44\\x45\\x46\\x47\\x48\\x49\\x4a\\x4b\\x4c\\x4d\\x4e\\x4f")},
        {"name-16-bytes-of-hex", name("\\x41\\x42\\x43\\x44\\x45\\x46\\x47\\x48\\x49\\x4a\\x4b\\x4c\\x4d\\x4e\\x4f\\x50")},
        {"name-15-bytes-of-utf8", name("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x")},
        {"name-surrogate-pair", name("a" + escapes[1].first)},
        {"name-lone-surrogate", name(escapes[0].first)},
        {"name-line-break", name("a\nb")},
        {"name-number", name(5)},
        {"unknown-key", set({"volume"}, 1)},
        {"unknown-source-key", source("volume", 1)},
        {"missing-source-name", [](Json& d) { d["sources"][3].erase("name"); }},
        {"missing-memories", [](Json& d) { d.erase("memories"); }},
        {"four-outlet-flag", set({"fourOutletFlag"}, false)},
        {"four-outlet-flag-text", set({"fourOutletFlag"}, "yes")},
        {"outlet-1-standby-flag", set({"outlet1StandbyFlag"}, true)},
        {"phase-max", set({"outlets", "1", "switchingPoint"}, "max")},
        {"phase-1", set({"outlets", "1", "switchingPoint"}, 1)},
        {"phase-2", set({"outlets", "1", "switchingPoint"}, 2)},
        {"phase-Max", set({"outlets", "1", "switchingPoint"}, "Max")},
        {"route-on-128", route("", true)},
        {"route-off-128", route("", false)},
        {"route-off-word-0", route("0", false)},
        {"route-off-number-0", routeNumber(0, false)},
        {"route-on-number-0", routeNumber(0, true)},
        {"route-last-word", route("---", true)},
        {"route-42", routeNumber(42, true)},
        {"route-129", routeNumber(129, false)},
        {"route-word-case", route("VOL+", true)},
        {"rc5-word", set({"rc5SystemAddress"}, "00 TV 1")},
        {"rc5-31", set({"irRoutes", "2", "rc5System"}, 31)},
        {"nine-sources", [](Json& d) { d["sources"].erase(9); }},
        {"five-actions", [](Json& d) { d["sources"][0]["outletAction"].push_back("unchanged"); }},
        {"not-an-object", [](Json& d) { d = Json::array(); }},
    };
    // Guards against a table that was cut down by mistake; the limits on refused and accepted
    // cases further down do the same for its balance.
    ASSERT_GE(cases.size(), 50u);
    writeText(dir.file("schema.txt"), run(dir, {"--schema"}).out);
    // Both schemas are written outside the folder "edge", so that they are not validated as
    // documents themselves.
    writeText(dir.file("strict.txt"), run(dir, {"--schema", "--strict"}).out);
    fs::create_directory(dir.path() / "edge");
    const Json good = Json::parse(tf::exportText(testsupport::factoryModel()));
    std::vector<std::string> refused;
    std::vector<std::string> withErrors; // refused, or with an error of --lint
    for (const auto& [label, change] : cases) {
        Json document = good;
        change(document);
        // A lone surrogate cannot be put into the document as a value, since dump() throws on text
        // that is not UTF-8. The name therefore holds a placeholder such as <a lone surrogate>,
        // and the escape replaces it in the finished text. The other documents contain no
        // placeholder and stay as they are.
        std::string text = document.dump(2);
        for (const auto& [placeholder, escape] : escapes)
            if (const std::size_t at = text.find(placeholder); at != std::string::npos)
                text.replace(at, placeholder.size(), escape);
        writeText((dir.path() / "edge" / (label + ".json")).string(), text);
        // Each text is imported into a new factory model, so nothing an earlier case has set can
        // influence the verdict or the lint of the next one.
        core::ConfigModel model = testsupport::factoryModel();
        const bool imported = tf::importText(text, model).ok;
        if (!imported)
            refused.push_back(label + ".json");
        // The order in the condition matters: lint looks at the model just when the import
        // succeeded, because after a refusal the model does not stand for the text. A document
        // that imports but has a lint error is in withErrors and not in refused.
        if (!imported || core::lint::fails(core::lint::check(model), false))
            withErrors.push_back(label + ".json");
    }
    // The cases were added in the order of the table, the validators' list is in the order of
    // names. Sorting makes the two lists comparable; equality means that neither side is stricter
    // than the other.
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(lines(refusedByBothValidators(dir, "schema.txt", "edge")), refused);
    // Both sides refuse a good share and take a good share.
    EXPECT_GE(refused.size(), 30u);
    // At least 20 cases have to be accepted as well. A schema and an importer that both refused
    // everything would otherwise agree perfectly.
    EXPECT_LE(refused.size(), cases.size() - 20);

    // The strict schema takes only texts that import and lint without errors,
    // and among them the names the editor writes, backslashes and all.
    const std::vector<std::string> strictlyRefused = lines(refusedByBothValidators(dir, "strict.txt", "edge"));
    // Checked in one direction: a text with an error has to be refused, but the strict schema may
    // refuse more than that. How much more is bounded by the list that follows.
    for (const std::string& label : withErrors)
        EXPECT_NE(std::find(strictlyRefused.begin(), strictlyRefused.end(), label), strictlyRefused.end()) << label;
    // These documents must pass the strict schema. Without them a strict schema that refuses
    // everything would satisfy the loop above.
    for (const char* label : {"factory.json", "name-15-bytes.json", "name-15-bytes-with-backslashes.json",
                              "name-15-bytes-of-utf8.json", "name-surrogate-pair.json", "action-unchanged.json"})
        EXPECT_EQ(std::find(strictlyRefused.begin(), strictlyRefused.end(), label), strictlyRefused.end()) << label;
}

TEST_F(TextCommands, GetPrintsOneValue)
{
    // The value is printed bare, a text without its JSON quotes, and ends with one line break. A
    // script can take it from the output without further parsing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"language", "de\n"}, {"sourceCount", "6\n"}, {"sources.3.name", "3 TV\n"}, {"displayBrightness", "medium\n"},
        {"autoUploadFlag", "true\n"}, {"irRoutes.0.command", "vol+\n"}};
    for (const auto& [key, value] : cases) {
        const Outcome got = run(dir, {"--get", key, "site.tvc"});
        EXPECT_EQ(got.exitCode, 0) << key;
        EXPECT_EQ(got.out, value) << key;
    }
    // A key that names a group gives a JSON object instead of a single value, here the whole
    // source with index 3.
    const Outcome group = run(dir, {"--get", "sources.3", "site.tvc"});
    EXPECT_EQ(Json::parse(group.out)["zoneB"], "IN3");
    const Outcome unknown = run(dir, {"--get", "brightness", "site.tvc"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(lines(unknown.err).size(), 1u);
    // rfind with position 0 looks at the start of the text and nowhere else, so a result of 0
    // means "begins with". The tests below use the same form for messages whose later words may
    // vary.
    EXPECT_EQ(unknown.err.rfind("travin-config: site.tvc: brightness", 0), 0u) << unknown.err;
}

TEST_F(TextCommands, SetChangesInPlaceOrWritesOut)
{
    const std::vector<std::uint8_t> before = readBytes(dir.file("site.tvc"));
    // Two edits in one call, written to a new file. The input must keep its bytes, and both values
    // must be in the output.
    const Outcome toOut = run(dir, {"--set", "displayBrightness=bright", "--set", "sources.2.name=Radio", "site.tvc", "-o",
                                "new.tvc"});
    ASSERT_EQ(toOut.exitCode, 0) << toOut.err;
    EXPECT_EQ(readBytes(dir.file("site.tvc")), before);
    EXPECT_EQ(run(dir, {"--get", "displayBrightness", "new.tvc"}).out, "bright\n");
    EXPECT_EQ(run(dir, {"--get", "sources.2.name", "new.tvc"}).out, "Radio\n");

    const Outcome inPlace = run(dir, {"--set", "sources.4.zoneB=IN2", "site.tvc"});
    ASSERT_EQ(inPlace.exitCode, 0) << inPlace.err;
    EXPECT_EQ(run(dir, {"--get", "sources.4.zoneB", "site.tvc"}).out, "IN2\n");
    // Exactly the one setting changed.
    const Outcome diff = run(dir, {"--diff", "--format=json", "new.tvc", "site.tvc"});
    EXPECT_EQ(diff.exitCode, 1);
    std::vector<std::string> keys;
    for (const Json& change : Json::parse(diff.out))
        keys.push_back(change["key"]);
    // new.tvc differs from the factory file in two settings and site.tvc in one, so three keys are
    // expected, in the order of the text form. A side effect of either call on another setting
    // would add a fourth.
    EXPECT_EQ(keys, (std::vector<std::string>{"displayBrightness", "sources.2.name", "sources.4.zoneB"}));
}

#if !defined(_WIN32)
// Two --set on one file at once: the second waits for the first, from its
// read to its write, so both changes are in the file and both succeed.
TEST_F(TextCommands, TwoSetsOnOneFileAtOnceKeepBothChanges)
{
    // Each round of the script starts from this copy, so a value left by an earlier round cannot
    // hide a lost change. The names also carry the number of the round, A1 and B1, then A2 and B2.
    fs::copy_file(dir.file("site.tvc"), dir.file("base.tvc"));
    // The argument after the script becomes $0, which is how the script knows the program under
    // test. Both calls run in the background and are waited for by process number, so each exit
    // status is seen. Everything that goes wrong is appended to the file errors, which therefore
    // exists and stays empty when all is well.
    const std::string script = R"sh(
        for i in $(seq 15); do
            cp base.tvc site.tvc
            "$0" --set sources.1.name=A$i site.tvc 2>>errors & a=$!
            "$0" --set sources.2.name=B$i site.tvc 2>>errors & b=$!
            wait $a || echo "pair $i: the first failed" >>errors
            wait $b || echo "pair $i: the second failed" >>errors
            [ "$("$0" --get sources.1.name site.tvc)" = A$i ] || echo "pair $i: the first change was lost" >>errors
            [ "$("$0" --get sources.2.name site.tvc)" = B$i ] || echo "pair $i: the second change was lost" >>errors
        done
        ls -A >entries)sh";
    const Outcome pairs = runIn(dir, {"sh", "-c", script, TRAVIN_CONFIG_EXE}, {}, "");
    EXPECT_EQ(pairs.exitCode, 0) << pairs.err;
    EXPECT_EQ(readText(dir.file("errors")), "");
    // The shell creates the file entries before ls runs, so the listing contains itself. Any other
    // name in it would be a temporary or lock file that a --set had left.
    EXPECT_EQ(readText(dir.file("entries")), "base.tvc\nentries\nerrors\nsite.tvc\n"); // no new file left behind
}

// A --set on a file another program holds locked gives up after a few
// seconds with a clear reason and leaves the file as it was.
TEST_F(TextCommands, SetGivesUpOnAFileLockedByAnotherProgram)
{
    const std::vector<std::uint8_t> before = readBytes(dir.file("site.tvc"));
    // Holding the lock is another process's job, so the script first starts flock in the
    // background. The loop goes on while a trial lock still succeeds and ends when the holder
    // really has the file; without it the --set could come first. The program's status is saved
    // before the holder is stopped, as kill would replace $?.
    const std::string script = R"sh(
        command -v flock >/dev/null || exit 77
        flock site.tvc sleep 30 >/dev/null 2>&1 & holder=$!
        while flock -n site.tvc true; do sleep 0.05; done
        start=$(date +%s)
        "$0" --set displayBrightness=bright site.tvc; status=$?
        echo $(( $(date +%s) - start )) >waited
        kill $holder; exit $status)sh";
    const Outcome locked = runIn(dir, {"sh", "-c", script, TRAVIN_CONFIG_EXE}, {}, "");
    // The script uses 77 to say that the machine has no flock command. The test is then skipped
    // and not counted as a failure.
    if (locked.exitCode == 77)
        GTEST_SKIP() << "no flock command";
    EXPECT_EQ(locked.exitCode, 3);
    EXPECT_EQ(locked.err, "travin-config: cannot save site.tvc: another program is saving this file; gave up after "
                          "waiting 5 seconds\n");
    const int waited = std::stoi(readText(dir.file("waited")));
    // The clock of date counts whole seconds and a busy machine adds some time, so a wait of 5
    // seconds is accepted as anything from 4 to 8.
    EXPECT_GE(waited, 4);
    EXPECT_LE(waited, 8);
    EXPECT_EQ(readBytes(dir.file("site.tvc")), before);
}
#endif

TEST_F(TextCommands, RefusedEditsWriteNothing)
{
    const std::vector<std::uint8_t> before = readBytes(dir.file("site.tvc"));
    // Each case gives the arguments and the key the message has to name. The name has 16 bytes,
    // one more than allowed, and the sources end at index 9. In the last case the first edit is
    // valid and the second is not; the valid one must not be written either.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--set", "nokey=1"}, "nokey"},
        {{"--set", "displayBrightness=blinding"}, "displayBrightness"},
        {{"--set", "sources.2.name=0123456789abcdef"}, "sources.2.name"},
        {{"--set", "sources.10.name=x"}, "sources.10.name"},
        {{"--set", "displayBrightness=bright", "--set", "sourceCount=11"}, "sourceCount"},
    };
    for (const auto& [args, key] : cases) {
        // Each case runs in place and with -o. The first must leave the input as it was, the
        // second must not create the output.
        for (const bool toOut : {false, true}) {
            std::vector<std::string> full = args;
            full.push_back("site.tvc");
            if (toOut) {
                full.push_back("-o");
                full.push_back("out.tvc");
            }
            const Outcome refused = run(dir, full);
            EXPECT_EQ(refused.exitCode, 1) << key;
            ASSERT_EQ(lines(refused.err).size(), 1u) << refused.err;
            // The message starts with the program, then the file, then the key, in that order, and
            // takes exactly one line. The word "allowed" shows that it also says what would have
            // been accepted.
            EXPECT_EQ(refused.err.rfind("travin-config: site.tvc: " + key + ": ", 0), 0u) << refused.err;
            EXPECT_NE(refused.err.find("allowed"), std::string::npos) << refused.err;
            EXPECT_EQ(readBytes(dir.file("site.tvc")), before) << key;
            EXPECT_FALSE(fs::exists(dir.file("out.tvc"))) << key;
        }
    }
}

TEST_F(TextCommands, FaultyTextsWriteNothing)
{
    const std::string text = run(dir, {"--export", "site.tvc"}).out;
    // These four bytes are no configuration. They stand for something the user already has under
    // the target's name, and show whether a refused import touches it.
    writeBytes(dir.file("kept.tvc"), {'k', 'e', 'p', 't'});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\n  \"format\": 1,\n  \"language\": \"de\"\n  \"sourceCount\": 6\n}", "line 4, column"},
        {std::string(text).replace(text.find("\"sourceCount\": 6"), 16, "\"sourceCount\": true"), "sourceCount:"},
        {std::string(text).replace(text.find("\"format\": 2"), 11, "\"format\": 9"), "newer"},
        {text.substr(0, text.size() / 2), "parse error"},
        {std::string(2 << 20, ' '), "longer than"},
        {"[1, 2]", "must be a JSON object"},
        // Numbers beyond a double, nesting deeper than a configuration's, a
        // key twice, a byte 0: one line naming the place, nothing written.
        {R"({"format":1e400})", "line 1, column 11: the number 1e400"},
        {std::string(text).replace(text.find("\"IN2\": 0"), 8, "\"IN2\": -1e999"), "the number -1e999"},
        {std::string(text).replace(text.find("\"medium\""), 8, std::string(100000, '[') + std::string(100000, ']')),
         "nest more than"},
        {std::string(text).replace(text.find("\"format\": 2,"), 12, "\"format\": 2, \"format\": 2,"),
         "the key \"format\" is given twice"},
        {text + std::string(1, '\0') + "garbage", "a byte 0"},
    };
    for (const auto& [faulty, message] : cases) {
        writeText(dir.file("faulty.json"), faulty);
        // An existing target and a new one: the first has to keep its bytes, the second must not
        // come into being.
        for (const char* out : {"kept.tvc", "new.tvc"}) {
            const Outcome refused = run(dir, {"--import", "faulty.json", out});
            EXPECT_EQ(refused.exitCode, 1);
            EXPECT_EQ(lines(refused.err).size(), 1u) << refused.err.substr(0, 300);
            // The text with 200000 brackets shows why the length is limited: a message that quoted
            // the input would fill the screen. The failure output is cut to 300 characters for the
            // same reason.
            EXPECT_LE(refused.err.size(), 300u) << refused.err.substr(0, 300);
            EXPECT_NE(refused.err.find(message), std::string::npos) << refused.err.substr(0, 300);
            EXPECT_EQ(refused.err.rfind("travin-config: faulty.json: ", 0), 0u) << refused.err.substr(0, 300);
        }
        EXPECT_EQ(readBytes(dir.file("kept.tvc")), (std::vector<std::uint8_t>{'k', 'e', 'p', 't'}));
        EXPECT_FALSE(fs::exists(dir.file("new.tvc")));
    }
}

TEST_F(TextCommands, DiffAsJsonKeepsTheExitCodes)
{
    // A file compared with itself gives an empty array and exit code 0, so a reader of the JSON
    // form gets a valid document also when nothing differs.
    const Outcome same = run(dir, {"--diff", "--format=json", "site.tvc", "site.tvc"});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "[]\n");
    ASSERT_EQ(run(dir, {"--set", "language=en", "site.tvc", "-o", "en.tvc"}).exitCode, 0);
    const Outcome different = run(dir, {"--diff", "--format=json", "site.tvc", "en.tvc"});
    EXPECT_EQ(different.exitCode, 1);
    // The language, and the memory names, empty in site.tvc, which follow it as a click on its flag makes them.
    Json expected = Json::array({{{"key", "language"}, {"a", "de"}, {"b", "en"}}});
    // The eight names run from "Memory A" for index 0 to "Memory H" for index 7. The objects are
    // ordered, so the sequence key, a, b belongs to the comparison.
    for (int i = 0; i < 8; ++i)
        expected.push_back({{"key", "memories." + std::to_string(i)}, {"a", ""},
                            {"b", "Memory " + std::string(1, static_cast<char>('A' + i))}});
    EXPECT_EQ(Json::parse(different.out), expected);
    // Exit code 2 tells a failure from a difference, which is 1. Nothing is printed on standard
    // output, so the failure cannot be taken for an empty list of changes.
    const Outcome missing = run(dir, {"--diff", "--format=json", "site.tvc", "absent.tvc"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.out.empty());
    // The text form of --diff stays as it is.
    const Outcome text = run(dir, {"--diff", "site.tvc", "en.tvc"});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.out.find('{'), std::string::npos);
}

TEST_F(TextCommands, CheckReportsEveryFileThatDoesNotLoad)
{
    // The 600 bytes are too few for a configuration, though the file exists and can be read. That
    // makes it a different failure from absent.tvc below, with the status 1 instead of 3.
    writeBytes(dir.file("short.tvc"), std::vector<std::uint8_t>(600, 0xB4));
    writeBytes(dir.file("other.tvc"), imageOf(testsupport::factoryModel()));
    // Naming a file twice is allowed, and success is silent on both streams.
    const Outcome good = run(dir, {"--check", "site.tvc", "other.tvc", "site.tvc"});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_TRUE(good.err.empty() && good.out.empty());
    const Outcome mixed = run(dir, {"--check", "site.tvc", "short.tvc", "other.tvc", "absent.tvc"});
    EXPECT_EQ(mixed.exitCode, 3); // the highest: a file that cannot be read
    const Outcome faulty = run(dir, {"--check", "site.tvc", "short.tvc", "other.tvc"});
    EXPECT_EQ(faulty.exitCode, 1);
    const std::vector<std::string> errors = lines(mixed.err);
    // One line for each file that fails, in the order of the arguments. The missing file comes
    // last and is still reported, so the check does not stop at the first failure.
    ASSERT_EQ(errors.size(), 2u) << mixed.err;
    EXPECT_EQ(errors[0].rfind("travin-config: ", 0), 0u);
    EXPECT_NE(errors[0].find("short.tvc"), std::string::npos);
    EXPECT_NE(errors[1].find("absent.tvc"), std::string::npos);
}

TEST_F(TextCommands, GitShowsAChangedSettingAsOneChangedLine)
{
    // The textconv is the JSON export, with one setting on each line. Git compares these texts and
    // not the bytes.
    gitRepository(dir, "--export");
    ASSERT_EQ(run(dir, {"--set", "displayBrightness=bright", "site.tvc"}).exitCode, 0);
    const Outcome diff = git(dir, {"diff"});
    std::vector<std::string> changed;
    // Keeps the changed lines and drops the two headers that start with +++ and ---. Reading
    // line[0] of an empty line is defined and gives a zero character, so blank lines need no test
    // of their own.
    for (const std::string& line : lines(diff.out))
        if ((line[0] == '+' || line[0] == '-') && line.rfind("+++", 0) != 0 && line.rfind("---", 0) != 0)
            changed.push_back(line);
    EXPECT_EQ(changed, (std::vector<std::string>{"-  \"displayBrightness\": \"medium\",",
                                                 "+  \"displayBrightness\": \"bright\","}))
        << diff.out;
}

// The line form: "format = 1", then every key --keys lists with its value as
// JSON, in the export's order; --get reads and --set takes each of those keys.
TEST_F(TextCommands, LinesShowEveryKeyThatGetAndSetTake)
{
    const Outcome keys = run(dir, {"--keys"});
    ASSERT_EQ(keys.exitCode, 0) << keys.err;
    // The list is the keys of the configuration followed by those of the site details, in the
    // library's order. It is compared unsorted, so the order is part of the check.
    const std::vector<std::string> listed = lines(keys.out);
    std::vector<std::string> known = tf::allKeys();
    for (const std::string& key : tf::siteKeys())
        known.push_back(key);
    EXPECT_EQ(listed, known);
    for (const char* flag : {"fourOutletFlag", "outlet1StandbyFlag"})
        EXPECT_EQ(std::count(listed.begin(), listed.end(), flag), 1) << flag;
    // The list names single settings. Neither the format line nor a group such as sources or
    // outlets.1 belongs in it, since --set could not take them.
    for (const std::string& key : listed)
        EXPECT_TRUE(key != "format" && key != "sources" && key != "sources.2" && key != "outlets.1") << key;

    // A site with words, numbers, escapes and a damaged flag.
    ASSERT_EQ(run(dir, {"--set", "sources.2.name=R\\xE9dio \\\\ 2", "--set", "volumeStep=5", "--set",
                        "sources.5.outletAction.2=off after 3s", "site.tvc"})
                  .exitCode,
              0);
    std::vector<std::uint8_t> image = readBytes(dir.file("site.tvc"));
    // The mask ~0x20 is 1101 1111 in binary: it clears one bit of the byte at 0x1C and keeps the
    // other seven. No command is used for this, as the program keeps the flag and the outlet count
    // in step.
    image[0x1C] &= static_cast<std::uint8_t>(~0x20); // four outlets, but the flag clear
    writeBytes(dir.file("site.tvc"), image);

    const Outcome exported = run(dir, {"--export", "--format=lines", "site.tvc"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::vector<std::string> shown = lines(exported.out);
    // One line for each key and one for the format. No site file lies beside site.tvc, so the site
    // keys add no lines.
    ASSERT_EQ(shown.size(), tf::allKeys().size() + 1);
    EXPECT_EQ(shown[0], "format = 2"); // the volume step's word "1 dB" came with format 2
    const Json document = Json::parse(run(dir, {"--export", "site.tvc"}).out);
    const std::vector<std::string> all = tf::allKeys();
    std::vector<std::string> assignments;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const std::string& key = all[i - 1];
        ASSERT_EQ(shown[i].rfind(key + " = ", 0), 0u) << shown[i];
        const Json value = Json::parse(shown[i].substr(key.size() + 3));
        // The JSON export's value at the same key.
        const Json* node = &document;
        // Follows the parts of the key through the JSON document, as an index in an array and as a
        // name in an object. sources.2.name goes to the array sources, its entry 2 and the member
        // name.
        for (const std::string& part : core::settings::splitKey(key))
            node = node->is_array() ? &(*node)[static_cast<std::size_t>(std::stoi(part))] : &(*node)[part];
        if (key != "outlet1StandbyFlag") { // written by the export only when it breaks its rule
            EXPECT_EQ(value, *node) << key;
        }
        // A text is taken without its JSON quotes, anything else as JSON writes it. This is the
        // form --get prints and --set takes.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        // The damaged flag is false while outletCount is 4. Given together in one call the two
        // would contradict each other, so the flag is left out and follows the count.
        if (key != "fourOutletFlag")
            assignments.push_back(key + "=" + text);
        // --get reads the same, for the keys of one of each entry (the others are made alike).
        bool firstEntry = true;
        // Stays true when each index in the key is 0, so sources.0.name is read with --get and
        // sources.1.name is not. Every --get starts a process; the limit keeps their number small.
        // The two keys changed above are read in addition.
        for (const std::string& part : core::settings::splitKey(key))
            firstEntry = firstEntry && (!core::settings::isIndex(part) || part == "0");
        if (firstEntry || key == "sources.2.name" || key == "sources.5.outletAction.2") {
            EXPECT_EQ(run(dir, {"--get", key, "site.tvc"}).out, text + "\n") << key;
        }
    }
    // The backslashes grow at each step. The name holds one backslash before " 2"; the text form
    // writes it as two, and JSON doubles them to four. The byte E9 alone is not UTF-8 and shows as
    // \xE9, which JSON writes with two backslashes.
    for (const char* expected :
         {"volumeStep = \"5 dB\"", "sources.2.name = \"R\\\\xE9dio \\\\\\\\ 2\"", "sources.5.outletAction.2 = \"off after 3s\"",
          "outletCount = 4", "fourOutletFlag = false", "outlet1StandbyFlag = false"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end()) << expected;

    // --set takes every key with the value --get shows: all of them in one
    // call leave the settings as they were, but for the broken flag, which
    // follows what it is set to.
    std::vector<std::string> args;
    for (const std::string& assignment : assignments) {
        args.push_back("--set");
        args.push_back(assignment);
    }
    args.push_back("site.tvc");
    args.push_back("-o");
    args.push_back("same.tvc");
    const Outcome setAll = run(dir, args);
    ASSERT_EQ(setAll.exitCode, 0) << setAll.err;
    // The expected text is the first export with one line exchanged: 22 is the length of
    // "fourOutletFlag = false". Setting outletCount to 4 has put the flag right, and nothing else
    // may differ.
    EXPECT_EQ(run(dir, {"--export", "--format=lines", "same.tvc"}).out,
              std::string(exported.out).replace(exported.out.find("fourOutletFlag = false"), 22, "fourOutletFlag = true"));
    // Setting the flag means what the editor's two pictures of the unit mean.
    ASSERT_EQ(run(dir, {"--set", "fourOutletFlag=false", "site.tvc", "-o", "one.tvc"}).exitCode, 0);
    // The flag is not stored by itself. Setting it to false also brings the outlet count down from
    // 4 to 1.
    EXPECT_EQ(run(dir, {"--get", "outletCount", "one.tvc"}).out, "1\n");
    ASSERT_EQ(run(dir, {"--set", "outlet1StandbyFlag=true", "site.tvc", "-o", "standby.tvc"}).exitCode, 0);
    // The second flag shows in the setting it stands for, offAtStandby of the outlet with index 0.
    // Both calls write to another file, so each starts from the same site.tvc.
    EXPECT_EQ(run(dir, {"--get", "outlets.0.offAtStandby", "standby.tvc"}).out, "true\n");
}

// With git's cache of the textconv (the README's commands), a second log prints
// the same lines; the cache, once cleared, is filled again.
TEST_F(TextCommands, GitCachesTheLinesAndForgetsThemWhenCleared)
{
    gitRepository(dir, "--textconv");
    // With this setting git keeps the text of each blob and does not call the program for it
    // again.
    git(dir, {"config", "diff.travin.cachetextconv", "true"});
    ASSERT_EQ(run(dir, {"--set", "displayBrightness=bright", "site.tvc"}).exitCode, 0);
    git(dir, {"commit", "-q", "-a", "-m", "Bright"});
    // The first log calls the program for the versions it shows and thereby fills the cache. Its
    // output is the measure for the two later logs.
    const std::string first = git(dir, {"log", "-p"}).out;
    EXPECT_NE(first.find("\n+displayBrightness = \"bright\"\n"), std::string::npos) << first;
    // Git stores the cached texts as notes under a ref named after the driver. That the ref exists
    // proves that the cache was used; equal output alone would not.
    EXPECT_EQ(git(dir, {"for-each-ref", "--format=%(refname)", "refs/notes/"}).out, "refs/notes/textconv/travin\n");
    EXPECT_EQ(git(dir, {"log", "-p"}).out, first);
    // Deleting the ref is all it takes to clear the cache. The next log has to compute the same
    // lines afresh and create the ref again.
    git(dir, {"update-ref", "-d", "refs/notes/textconv/travin"});
    EXPECT_EQ(git(dir, {"for-each-ref", "refs/notes/"}).out, "");
    EXPECT_EQ(git(dir, {"log", "-p"}).out, first);
    EXPECT_EQ(git(dir, {"for-each-ref", "--format=%(refname)", "refs/notes/"}).out, "refs/notes/textconv/travin\n");
}

// git reads a history through --textconv, also one with a damaged file in it:
// the damaged version shows as its fault and its bytes, the others as lines.
TEST_F(TextCommands, GitLogReadsAHistoryWithADamagedFile)
{
    // The language is fixed in the driver's command, because the fault of the damaged version is
    // printed as a message and compared word for word.
    gitRepository(dir, "--lang en --textconv");
    const std::vector<std::uint8_t> good = readBytes(dir.file("site.tvc"));
    std::vector<std::uint8_t> damaged(good.begin(), good.begin() + 600);
    damaged[1] = 7; // another device's file, cut short
    writeBytes(dir.file("site.tvc"), damaged);
    git(dir, {"commit", "-q", "-a", "-m", "Damaged"});
    // The good bytes are put back before the --set, which would refuse the damaged file. The
    // newest commit therefore goes from the damaged version to a good one with one changed action.
    writeBytes(dir.file("site.tvc"), good);
    ASSERT_EQ(run(dir, {"--set", "sources.5.outletAction.2=on after 2s", "site.tvc"}).exitCode, 0);
    git(dir, {"commit", "-q", "-a", "-m", "Repaired, outlet 3 on"});

    const Outcome log = git(dir, {"log", "-p", "--format=commit %s"});
    std::vector<std::string> changed;
    // Keeps the commit titles and the changed lines. The titles divide the list, so a line can be
    // assigned to its commit by its position.
    for (const std::string& line : lines(log.out))
        if (line.rfind("commit ", 0) == 0
            || ((line[0] == '+' || line[0] == '-') && line.rfind("+++", 0) != 0 && line.rfind("---", 0) != 0))
            changed.push_back(line);
    // Newest first; the damaged file's 600 bytes are 38 lines of 16 (the last of 8).
    ASSERT_GE(changed.size(), 8u) << log.out;
    EXPECT_EQ(changed[0], "commit Repaired, outlet 3 on");
    EXPECT_EQ(changed[1], "-does not load: Wrong device file!");
    EXPECT_EQ(changed[2], "-00000000  b4 07 01 00 00 00 00 00  00 00 00 00 00 00 00 00  |................|");
    // 600 bytes in rows of 16 are 37 full rows and one of 8, so 38 rows in all. The offsets run
    // from 00000000 to 00000250, and with the minus sign each row starts with "-000".
    EXPECT_EQ(std::count_if(changed.begin(), changed.end(), [](const std::string& l) { return l.rfind("-000", 0) == 0; }),
              38);
    EXPECT_NE(std::find(changed.begin(), changed.end(), "+sources.5.outletAction.2 = \"on after 2s\""), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), "+volumeStep = \"1 dB\""), changed.end());
    // From here on the lines belong to the older commits. In the commit named Damaged the good
    // version is what was removed, so its format line comes first and the fault is among the added
    // lines.
    const auto damagedCommit = std::find(changed.begin(), changed.end(), "commit Damaged");
    ASSERT_NE(damagedCommit, changed.end());
    EXPECT_EQ(*(damagedCommit + 1), "-format = 2");
    EXPECT_NE(std::find(damagedCommit, changed.end(), "+does not load: Wrong device file!"), changed.end());
    EXPECT_EQ(changed.back().rfind("+", 0), 0u); // the first commit adds the whole file
    EXPECT_NE(std::find(damagedCommit, changed.end(), "+sources.5.outletAction.2 = \"unchanged\""), changed.end());

    // The damaged version alone, and exit 0 for it.
    writeBytes(dir.file("damaged.tvc"), damaged);
    const Outcome shown = run(dir, {"--lang", "en", "--textconv", "damaged.tvc"});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.err, "");
    // One line for the fault and 38 for the bytes. The exit code is 0 because git would otherwise
    // break off the whole log at this version.
    EXPECT_EQ(lines(shown.out).size(), 39u);
    // The last line: 8 bytes, the columns kept.
    const std::string last = lines(shown.out).back();
    // The offset 0x250 is 592, which is 37 rows of 16; the remaining 8 bytes fill half of the last
    // row.
    EXPECT_EQ(last.rfind("00000250  ", 0), 0u) << last;
    EXPECT_EQ(last.size(), lines(shown.out)[1].size() - 8) << last;
    EXPECT_EQ(last.find('|'), lines(shown.out)[1].find('|')) << last;
}

TEST_F(TextCommands, BashCompletionOffersEveryKey)
{
    // The completion script is loaded in a fresh bash and its function is called directly. quoted
    // keeps a path with spaces in one piece.
    const Outcome keys = runIn(dir, {"-c", "source " + quoted(TRAVIN_COMPLETION) + " && _travin_config_keys"}, {}, "bash");
    ASSERT_EQ(keys.exitCode, 0) << keys.err;
    std::vector<std::string> offered = lines(keys.out);
    std::vector<std::string> all = tf::allKeys();
    // The order of the offers does not matter to the shell, so both lists are sorted. Equality
    // shows a key that is missing as well as one too many, and the site keys are not in this list.
    std::sort(offered.begin(), offered.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(offered, all);
}

// The completion offers every option of the mode table, and nothing after a
// mode that takes no argument but --strict where the mode takes it.
TEST_F(TextCommands, BashCompletionOffersEveryMode)
{
    // Plays the part of the shell: words becomes the array COMP_WORDS, COMP_CWORD points at its
    // last entry, and the completion function leaves its offers in COMPREPLY. The text is read by
    // bash, so '' stands for an empty word under the cursor. The "true" keeps a nonzero status of
    // the function from ending the chain before the offers are printed.
    auto complete = [&](const std::string& words) {
        const Outcome done = runIn(dir, {"-c", "source " + quoted(TRAVIN_COMPLETION) + " && COMP_WORDS=(" + words +
                                                  ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && { _travin_config; true; } && "
                                                  "printf '%s\\n' \"${COMPREPLY[@]}\""},
                                 {}, "bash");
        EXPECT_EQ(done.exitCode, 0) << done.err;
        std::vector<std::string> offered = lines(done.out);
        // With no offers, printf still prints one empty line. It is removed, so that "nothing
        // offered" becomes an empty list.
        offered.erase(std::remove(offered.begin(), offered.end(), std::string()), offered.end());
        std::sort(offered.begin(), offered.end());
        return offered;
    };
    std::vector<std::string> words = cli::optionWords();
    std::sort(words.begin(), words.end());
    // A single dash is the start of each option, so all of them have to be offered. optionWords is
    // the parser's own list, which ties the script to the program.
    EXPECT_EQ(complete("travin-config -"), words);
    for (const cli::ModeRow& row : cli::modeTable()) {
        const std::vector<std::string> after = complete("travin-config " + std::string(row.option) + " ''");
        // The check covers modes that take neither a value nor a file. For the others the offers
        // depend on files in the folder or on keys, which other tests look at.
        if (!row.option.empty() && row.operands.empty() && row.value.empty()) {
            EXPECT_EQ(after, row.has(cli::takesStrict) ? std::vector<std::string>{"--strict"} : std::vector<std::string>{})
                << row.option;
        }
    }
}

// The options besides the modes' are in --help, the manual page and the README,
// -o with its long forms.
TEST_F(TextCommands, HelpManualAndReadmeNameEveryOption)
{
    const std::string help = run(dir, {"--help"}).out;
    const std::string manual = readText(TRAVIN_MANUAL);
    const std::string readme = readText(TRAVIN_SOURCE_DIR "/README.md");
    // The manual's source writes a hyphen that the reader should be able to copy as \-, so words
    // are converted before they are looked up in it.
    auto roff = [](const std::string& word) {
        std::string escaped;
        for (char c : word)
            escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        return escaped;
    };
    std::vector<std::string> words = {"--output OUT", "--output=OUT"};
    // Leaves out what chooses a mode, since the test of the mode table covers those, and also "--"
    // and the --format= forms. What remains are the options that go with a mode.
    for (const std::string& word : cli::optionWords())
        if (word != "--" && word.rfind("--format=", 0) != 0
            && std::none_of(cli::modeTable().begin(), cli::modeTable().end(), [&](const cli::ModeRow& row) {
                   return row.option == word || row.shortName == word;
               }))
            words.push_back(word);
    for (const std::string& word : words) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
        EXPECT_NE(readme.find(word), std::string::npos) << word;
        // The manual sets the option and its value in fonts of their own.
        const std::string option = word.substr(0, std::min(word.find(' '), word.find('=') + 1));
        EXPECT_NE(manual.find(roff(option)), std::string::npos) << word;
    }
}

// Standard input has one name in every message about a file read from it.
TEST_F(TextCommands, MessagesNameStandardInputAlike)
{
    // Two letters that fit none of the inputs: too short for a configuration, not JSON and not a
    // line KEY = VALUE. One file thus makes each mode below fail while reading standard input.
    writeText(dir.file("short"), "xx");
    const std::string cannot = "travin-config: cannot load standard input: ";
    // Three beginnings occur. A configuration that does not load gives "cannot load", a text to
    // import gives just the name, and a file of lines gives the name with the line number.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--check", "-"}, cannot},
        {{"--export", "-"}, cannot},
        {{"--get", "language", "-"}, cannot},
        {{"--diff", "-", "site.tvc"}, cannot},
        {{"--set", "language=en", "-", "-o", "out.tvc"}, cannot},
        {{"--import", "-", "out.tvc"}, "travin-config: standard input: "},
        {{"--set-from", "-", "site.tvc"}, "travin-config: standard input, line 1: "},
    };
    for (const auto& [args, start] : cases) {
        const Outcome got = run(dir, args, dir.file("short"));
        EXPECT_EQ(got.err.rfind(start, 0), 0u) << args[0] << ": " << got.err;
    }
    // A configuration that loads, with a key that does not exist: the name of the input has to be
    // the same also when the fault lies in the question and not in the file.
    const Outcome key = run(dir, {"--get", "brightness", "-"}, dir.file("site.tvc"));
    EXPECT_EQ(key.err.rfind("travin-config: standard input: brightness: unknown key", 0), 0u) << key.err;
    EXPECT_EQ(run(dir, {"--lang", "de", "--check", "-"}, dir.file("short")).err.rfind("travin-config: ", 0), 0u);
    // In German the program's name in front stays as it is, while the name of the input is
    // translated.
    EXPECT_NE(run(dir, {"--lang", "de", "--check", "-"}, dir.file("short")).err.find("Standardeingabe"), std::string::npos);
}

// The manual page's synopsis and exit statuses are the mode table's; the
// README shows the same.
TEST_F(TextCommands, ManualAndReadmeShowTheModeTable)
{
    const std::string manual = readText(TRAVIN_MANUAL);
    ASSERT_FALSE(manual.empty());
    EXPECT_EQ(manual.find("{{"), std::string::npos);
    // Turns a line of the manual back into plain words. The font changes \fB, \fI and \fR are
    // three characters long and go completely; of \- just the backslash goes, so the hyphen stays.
    // Each pass removes what it has found, so the loops come to an end.
    auto roffPlain = [](std::string text) {
        // The words of a roff line, without its font changes and escapes.
        for (const char* escape : {"\\fB", "\\fI", "\\fR"})
            for (std::size_t at; (at = text.find(escape)) != std::string::npos;)
                text.erase(at, 3);
        for (std::size_t at; (at = text.find("\\-")) != std::string::npos;)
            text.erase(at, 1);
        return text;
    };
    // Cuts out the part between the two headings. Lines that start with a dot are instructions to
    // roff and not text, and are skipped below.
    const std::string synopsis = manual.substr(manual.find(".SH SYNOPSIS"), manual.find(".SH DESCRIPTION") - manual.find(".SH SYNOPSIS"));
    std::vector<std::string> shown;
    for (const std::string& line : lines(synopsis))
        if (line[0] != '.')
            shown.push_back(roffPlain(line));
    // The lines have to agree in number, wording and order with those made from the mode table, so
    // a new mode has to be entered in the manual as well.
    EXPECT_EQ(shown, cli::synopsisLines());

    const std::string readme = readText(TRAVIN_SOURCE_DIR "/README.md");
    for (const std::string& line : cli::synopsisLines())
        EXPECT_NE(readme.find("\n" + line + "\n"), std::string::npos) << line;
    for (const cli::ExitStatusRow& row : cli::exitStatusTable()) {
        std::string meaning(row.meaning);
        // toupper is undefined for negative values, which a plain char can have, hence the cast.
        // The manual starts the sentence with a capital letter; the README uses the table's text
        // as it is.
        meaning[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(meaning[0])));
        // The status stands on a line of its own after ".B" and the meaning on the next. Joining
        // the two in one search shows that the meaning belongs to this number. The hyphens are
        // escaped as the manual writes them.
        EXPECT_NE(manual.find(".B " + std::to_string(row.status) + "\n" + [&] {
                      std::string escaped;
                      for (char c : meaning)
                          escaped += c == '-' ? std::string("\\-") : std::string(1, c);
                      return escaped;
                  }()),
                  std::string::npos)
            << row.status;
        EXPECT_NE(readme.find("| " + std::to_string(row.status) + " | " + std::string(row.meaning) + " |"), std::string::npos)
            << row.status;
    }
}

// The completion offers for --set KEY= the values --set takes.
TEST_F(TextCommands, BashCompletionOffersTheValuesOfAKey)
{
    // The lists are compared in the order given, which is the order the user sees. A name such as
    // memories.2 has no fixed values and offers nothing. Each offer is one line, so "1 dB" with
    // its space is a single value.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"textRemainTime", {"fast", "medium", "slow"}},
        {"sources.3.zoneB", {"none", "IN1", "IN2", "IN3", "IN4", "IN5", "IN6", "IN7"}},
        {"outletCount", {"1", "4"}},
        {"memories.2", {}},
        {"volumeStep", {"1 dB", "2 dB", "5 dB"}},
        {"fourOutletFlag", {"true", "false"}},
        {"outlet1StandbyFlag", {"true", "false"}},
    };
    for (const auto& [key, values] : cases) {
        const Outcome offered = runIn(dir, {"-c", "source " + quoted(TRAVIN_COMPLETION) + " && _travin_config_values "
                                                      + quoted(key)},
                                      {}, "bash");
        ASSERT_EQ(offered.exitCode, 0) << offered.err;
        EXPECT_EQ(lines(offered.out), values) << key;
    }
    // The routing table's commands, without its last entry, which --set refuses.
    const Outcome commands = runIn(dir, {"-c", "source " + quoted(TRAVIN_COMPLETION)
                                                   + " && _travin_config_values irRoutes.15.command"},
                                   {}, "bash");
    const std::vector<std::string> words = lines(commands.out);
    // The count guards the list against losing or gaining an entry unnoticed; the first and last
    // words fix its ends.
    ASSERT_EQ(words.size(), 42u);
    EXPECT_EQ(words.front(), "0");
    EXPECT_EQ(words.back(), "blue");
    core::ConfigModel model = testsupport::factoryModel();
    // Each word is tried on the library itself. The route is switched on in the same call, because
    // a route with command "0" cannot be off. One model serves for all the words, each replacing
    // the one before.
    for (const std::string& word : words)
        EXPECT_TRUE(tf::setSettings(model, {"irRoutes.15.enabled=true", "irRoutes.15.command=" + word}).ok) << word;
}

// The installed schema names exactly the keys of the text form.
TEST_F(TextCommands, SchemaListsExactlyTheKeys)
{
    const Json schema = Json::parse(readText(TRAVIN_SCHEMA_FILE));
    std::vector<std::string> keys;
    // Walks the schema and collects the dotted keys of its leaves. It calls itself through the
    // std::function, which a plain lambda could not do by name. An object is followed into its
    // properties, an array into each of its places, and any other node is a setting.
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& node, const std::string& key) {
        if (node.contains("properties")) {
            // The format stands at the top level and is no setting, so it is left out there. A
            // property of the same name further down would be kept.
            for (const auto& [child, value] : node["properties"].items())
                if (!(key.empty() && child == "format"))
                    walk(value, key.empty() ? child : key + "." + child);
        } else if (node.value("type", "") == "array" && node.contains("items")) {
            // An array has to have a fixed length, or its keys could not be listed. With ten
            // places, sources gives sources.0 to sources.9, each with the keys of the item's
            // schema.
            ASSERT_EQ(node["minItems"], node["maxItems"]) << key;
            for (int i = 0; i < node["maxItems"].get<int>(); ++i)
                walk(node["items"], key + "." + std::to_string(i));
        } else {
            keys.push_back(key);
        }
    };
    walk(schema, "");
    std::vector<std::string> all = tf::allKeys();
    for (const std::string& key : tf::siteKeys())
        all.push_back(key);
    // The walk gives the keys in the order of the schema file, so both lists are sorted. Equality
    // finds a key the schema lacks and one it has too many.
    std::sort(keys.begin(), keys.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(keys, all);
    EXPECT_EQ(readText(TRAVIN_SCHEMA_FILE), tf::schemaText());
}

// A setting chosen from a list is said once: its model field is used in at
// most three product files (the factory values, its row of the table, which
// holds its place in the file too, and one file where another setting's rule
// ties it). Needs the sources as a git checkout.
TEST_F(TextCommands, AListSettingsFieldIsUsedInAtMostThreeFiles)
{
    // An unpacked archive has no git data, and git grep could not search it. The test is skipped
    // there.
    if (runIn(dir, {"-C", TRAVIN_SOURCE_DIR, "rev-parse", "--git-dir"}, {}, "git").exitCode != 0)
        GTEST_SKIP() << "the sources are not a git checkout";
    for (const core::settings::Setting* row : core::settings::table().boxRows()) {
        // The pattern asks for a member access, ".", "->" or "::" before the name, so the name
        // inside a text or as a variable does not count. -l lists each file once however often it
        // matches, and the paths with ":!" leave out tests, fuzzing and benchmarks.
        const Outcome files = runIn(dir, {"-C", TRAVIN_SOURCE_DIR, "grep", "-lE", "(\\.|->|::)" + row->key + "\\b", "--", ".",
                                          ":!tests", ":!fuzz", ":!bench"},
                                    {}, "git");
        // git grep ends with 1 when nothing matches, so this also demands that the field is used
        // at all.
        ASSERT_EQ(files.exitCode, 0) << row->key << files.err;
        const std::vector<std::string> found = lines(files.out);
        for (const char* file : {"core/config_model.cpp", "core/device_settings.cpp"})
            EXPECT_NE(std::find(found.begin(), found.end(), file), found.end()) << row->key << ":\n" << files.out;
        // The two files demanded above leave room for one more. A third use outside them means
        // that knowledge about the setting has spread.
        EXPECT_LE(found.size(), 3u) << row->key << ":\n" << files.out;
    }
}

// --- Many keys, many files, settings from a file of lines ---------------------

core::ConfigModel loaded(const std::vector<std::uint8_t>& bytes)
{
    // Decodes without the editor's further step on the memory names, so the model shows what the
    // file holds. The input needs at least imageSize bytes, which the callers ensure.
    core::ConfigModel model = testsupport::factoryModel();
    std::copy(bytes.begin(), bytes.begin() + core::imageSize, model.configImage.begin());
    core::Filldata(model);
    return model;
}

std::vector<std::string> memoryNames(const core::ConfigModel& model)
{
    return {model.memoryName.begin(), model.memoryName.end()};
}

// The lines of a file --lint finds no error in, given to --set-from with the
// factory file, make exactly what a save of the file writes.
TEST_F(TextCommands, LinesOfAFileReplayedOnTheFactoryFileMakeItsSave)
{
    // Each entry is a label and the bytes of a file. Labels of seeds are file names, while those
    // of the files made below contain spaces; the loop uses this to tell the two apart.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (const std::string& seed : seedFilesThatLoad())
        files.emplace_back(fs::path(seed).filename().string(), readBytes(seed));
    // Starts from the factory model with the default memory names of its language and applies one
    // change. The names are filled in first, so that a change of languageIndex alone leaves names
    // in the old language.
    auto made = [&](const std::string& label, const std::function<void(core::ConfigModel&)>& change) {
        core::ConfigModel model = testsupport::factoryModel();
        core::renameDefaultMemories(model, model.languageIndex);
        change(model);
        files.emplace_back(label, imageOf(model));
    };
    // The language changes but the names do not. In the replay the lines set both the language and
    // the names, and the names given have to win over the renaming that a new language brings.
    made("english with german memory names", [](core::ConfigModel& m) { m.languageIndex = text::English; });
    made("french with empty memory names", [](core::ConfigModel& m) {
        m.languageIndex = text::French;
        m.memoryName.fill("");
    });
    // Names that look like defaults but are not the default of their place or language. The replay
    // has to keep each of them as written.
    made("spanish with the user's names", [](core::ConfigModel& m) {
        m.languageIndex = text::Spanish;
        m.memoryName[0] = "Memory A"; // another language's default
        m.memoryName[1] = "Speicher A"; // another memory's default
        m.memoryName[2] = "Quiet";
    });
    made("finest encoder steps, diagnostics off", [](core::ConfigModel& m) { m.encoderResolution = 85; });
    made("routes and outlets", [](core::ConfigModel& m) {
        m.irRouteCommand[3] = 0; // on, command "0"
        m.irRouteCommand[4] = -7;
        m.outletCount = 4;
        m.fourOutletFlag = true;
    });

    // The program writes the starting point itself, so the replay begins with what a user gets
    // from --write-defaults.
    ASSERT_EQ(run(dir, {"--write-defaults", "factory.tvc"}).exitCode, 0);
    const std::vector<std::uint8_t> factoryFile = readBytes(dir.file("factory.tvc"));
    int replayed = 0;
    for (const auto& [label, bytes] : files) {
        const core::ConfigModel model = loaded(bytes);
        if (core::lint::fails(core::lint::check(model), false)) {
            // Seeds may have lint errors and are then passed over. The files made above may not:
            // their labels contain a space, so an error in one of them fails the test here instead
            // of shrinking it silently.
            EXPECT_EQ(label.find(' '), std::string::npos) << label << ": made without a lint error";
            continue;
        }
        writeBytes(dir.file("original.tvc"), bytes);
        const Outcome lines = run(dir, {"--export", "--format=lines", "original.tvc"});
        ASSERT_EQ(lines.exitCode, 0) << label << lines.err;
        writeText(dir.file("lines.txt"), lines.out);
        // Every replay starts from the factory bytes. On the result of the previous one, a setting
        // that the lines do not carry could be right by chance.
        writeBytes(dir.file("site.tvc"), factoryFile);
        const Outcome set = run(dir, {"--set-from", "lines.txt", "site.tvc"});
        ASSERT_EQ(set.exitCode, 0) << label << ": " << set.err;
        EXPECT_EQ(readBytes(dir.file("site.tvc")), ownBytes(bytes)) << label;
        ++replayed;
    }
    // Five of the files are made here, so at least three have to come from the corpus. Without a
    // lower limit the seeds passed over could leave the test nearly empty.
    EXPECT_GE(replayed, 8);
}

TEST_F(TextCommands, SetFromTakesLinesTogetherWithSet)
{
    // A second configuration that no command names. The comparison at the end shows that it was
    // left alone.
    writeBytes(dir.file("other.tvc"), imageOf(testsupport::factoryModel()));
    struct Case {
        std::string label;
        std::string lines;
        std::vector<std::string> more; // further arguments before the files
        std::vector<std::pair<std::string, std::string>> expected; // --get KEY: its value
    };
    // Each case gives the content of lines.txt, further arguments and the values expected
    // afterwards. In the case of two files, the first says dark and the second medium: medium
    // stays, while sourceCount = 4 from the first remains. In the last case memories.1 keeps the
    // name given, although the language stands after it; the empty names around it become French.
    const std::vector<Case> cases = {
        {"blank, comment and Windows lines, a byte order mark",
         "\xEF\xBB\xBF# the bar\r\n\r\nformat = 1\r\ndisplayBrightness = \"dark\"\r\n  sources.2.name   =\t\"Radio\"  \n"
         "   # indented comment\n",
         {},
         {{"displayBrightness", "dark"}, {"sources.2.name", "Radio"}}},
        {"JSON types", "sourceCount = 8\nautoUploadFlag = false\nsources.1.inputLevel.IN3 = -6\n"
         "sources.1.outletAction.0 = \"on after 2s\"\nsources.1.exLoopBridged.B = false\n",
         {},
         {{"sourceCount", "8"}, {"autoUploadFlag", "false"}, {"sources.1.inputLevel.IN3", "-6"},
          {"sources.1.outletAction.0", "on after 2s"}, {"sources.1.exLoopBridged.B", "false"}}},
        {"a name with escapes and UTF-8", "sources.3.name = \"A\\\\\\\\B \\u00e9\"\nsources.4.name = \"\\\\xff\"\n", {},
         {{"sources.3.name", "A\\\\B \xC3\xA9"}, {"sources.4.name", "\\xFF"}}},
        {"a later line wins", "displayBrightness = \"dark\"\ndisplayBrightness = \"off\"\n", {},
         {{"displayBrightness", "off"}}},
        {"--set after the lines wins", "displayBrightness = \"dark\"\nsourceCount = 3\n",
         {"--set", "displayBrightness=bright"}, {{"displayBrightness", "bright"}, {"sourceCount", "3"}}},
        {"--set before --set-from still comes after the lines", "displayBrightness = \"dark\"\n",
         {"--set", "displayBrightness=off"}, {{"displayBrightness", "off"}}},
        {"two files of lines, in order", "displayBrightness = \"dark\"\nsourceCount = 4\n",
         {"--set-from", "second.txt"}, {{"displayBrightness", "medium"}, {"sourceCount", "4"}}},
        {"only comments change nothing", "# nothing yet\n\n", {}, {{"displayBrightness", "medium"}}},
        {"a language line with a memory line", "memories.1 = \"Speicher B\"\nlanguage = \"fr\"\n", {},
         {{"language", "fr"}, {"memories.0", "M\xC3\xA9moire A"}, {"memories.1", "Speicher B"}, {"memories.2", "M\xC3\xA9moire C"}}},
    };
    writeText(dir.file("second.txt"), "displayBrightness = \"medium\"\n");
    for (const Case& c : cases) {
        // Each case runs with the lines in a file and on standard input, and must come to the same
        // result.
        for (const bool standardInput : {false, true}) {
            writeBytes(dir.file("site.tvc"), imageOf(testsupport::factoryModel()));
            writeText(dir.file("lines.txt"), c.lines);
            std::vector<std::string> args = {"--set-from", standardInput ? "-" : "lines.txt"};
            args.insert(args.end(), c.more.begin(), c.more.end());
            args.push_back("site.tvc");
            const Outcome set = run(dir, args, standardInput ? dir.file("lines.txt") : std::string());
            ASSERT_EQ(set.exitCode, 0) << c.label << ": " << set.err;
            EXPECT_EQ(set.err, "") << c.label;
            // All the expected values are read in one call. For a single file --get prints one
            // bare value on each line, in the order asked, so the answers can be compared as one
            // text.
            std::vector<std::string> get;
            std::string expected;
            for (const auto& [key, value] : c.expected) {
                get.insert(get.end(), {"--get", key});
                expected += value + "\n";
            }
            get.push_back("site.tvc");
            EXPECT_EQ(run(dir, get).out, expected) << c.label;
        }
    }
    EXPECT_EQ(readBytes(dir.file("other.tvc")), imageOf(testsupport::factoryModel()));
}

// A line's value is read by its JSON type: a number is the stored value of a
// list setting, a text the list's word, also where the word is a number.
TEST_F(TextCommands, SetFromReadsANumberAsTheStoredValueAndATextAsAWord)
{
    // The pairs show why the JSON type matters. The number 2 is stored as 2, but the text "2" is
    // the word for 2 dB and is stored as 4. A reader that treated both alike would double or halve
    // the step. 10.0 counts as the whole number 10.
    const std::vector<std::pair<std::string, int>> cases = {
        {"volumeStep = 2", 2}, {"volumeStep = 10", 10}, {"volumeStep = 10.0", 10}, {"volumeStep = \"2\"", 4},
        {"volumeStep = \"5\"", 10}, {"displayBrightness = 40", 40}, {"displayBrightness = \"dark\"", 40}};
    for (const auto& [line, stored] : cases) {
        writeBytes(dir.file("site.tvc"), imageOf(testsupport::factoryModel()));
        writeText(dir.file("lines.txt"), line + "\n");
        const Outcome set = run(dir, {"--set-from", "lines.txt", "site.tvc"});
        ASSERT_EQ(set.exitCode, 0) << line << set.err;
        const core::ConfigModel model = loaded(readBytes(dir.file("site.tvc")));
        // The start of the line tells which of the two fields to compare.
        EXPECT_EQ(line.rfind("volumeStep", 0) == 0 ? model.volumeStep : model.displayBrightness, stored) << line;
    }
}

// A line that cannot be taken changes no file; its one line names the file
// of lines, the line, the key and what is allowed.
TEST_F(TextCommands, SetFromRefusesALineNamingIt)
{
    const std::vector<std::uint8_t> before = readBytes(dir.file("site.tvc"));
    struct Case {
        std::string lines;
        std::string where;   // what the message starts with after "travin-config: "
        std::string message; // a part of the rest
    };
    const std::string site = "site.tvc: ";
    // The beginning of the message shows who refused. A line that cannot be read as a key with a
    // JSON value, or a wrong format line, is reported with the file of lines alone. A readable
    // line that the configuration does not take has site.tvc in front. With outletCount = 1 and
    // fourOutletFlag = true the second line is named, as it contradicts the first.
    const std::vector<Case> cases = {
        {"# a comment\n\ndisplayBrightness = blinding\n", "fix.txt, line 3: ", "displayBrightness: the value is not JSON"},
        {"displayBrightness = \"blinding\"\n", site + "fix.txt, line 1: ",
         "displayBrightness: \"blinding\" is not allowed; allowed: \"off\", \"dark\""},
        {"displayBrightness = \"Bright\"\n", site + "fix.txt, line 1: ", "displayBrightness: \"Bright\" is not allowed; write \"bright\""},
        {"sourceCount = 6\nsourceCount = \"6\"\n", site + "fix.txt, line 2: ", "sourceCount: \"6\" is not allowed; allowed: a whole number"},
        {"displayBrightness \"dark\"\n", "fix.txt, line 1: ", "not a line KEY = VALUE"},
        {"= \"dark\"\n", "fix.txt, line 1: ", "not a line KEY = VALUE"},
        {"display Brightness = \"dark\"\n", "fix.txt, line 1: ", "display Brightness: a key is letters, digits and dots"},
        {"sources.2.name = \"Radio\" # the radio\n", "fix.txt, line 1: ", "sources.2.name: the value is not JSON"},
        {"brightness = \"dark\"\n", site + "fix.txt, line 1: ", "brightness: unknown key; allowed"},
        {"sources.10.name = \"x\"\n", site + "fix.txt, line 1: ", "sources.10.name: index out of range; allowed"},
        {"sources.2 = \"x\"\n", site + "fix.txt, line 1: ", "sources.2: names a group of settings; allowed"},
        {"sources.2.name = \"0123456789abcdef\"\n", site + "fix.txt, line 1: ", "sources.2.name: this name has 16 bytes; allowed"},
        {"outletCount = 1\nfourOutletFlag = true\n", site + "fix.txt, line 2: ",
         "fourOutletFlag: true goes against outletCount, given too; allowed"},
        {"encoderResolution = 85\n", site + "fix.txt, line 1: ", "encoderResolution: 85 is offered only while debugLevel"},
        {"irRoutes.3.command = \"0\"\n", site + "fix.txt, line 1: ", "irRoutes.3.enabled: a route with command \"0\" (0) cannot be off; allowed"},
        {"irRoutes.3.command = \"0\"\nirRoutes.3.enabled = false\n", site + "fix.txt, line 2: ", "irRoutes.3.enabled: a route with"},
        {"format = 4\n", "fix.txt, line 1: ", "format: format 4 is newer than this program reads (format 3)"},
        {"format = \"1\"\n", "fix.txt, line 1: ", "format: unknown format \"1\"; allowed: format = 3"},
        {"format = 0\n", "fix.txt, line 1: ", "format: unknown format 0; allowed: format = 3"},
        {"sourceCount = 6\nformat = 1\n", "fix.txt, line 2: ", "format: given after a setting; allowed: format = 3"},
        {std::string("sourceCount = 6\nsources.2.name = \"a\0b\"\n", 36), "fix.txt, line 2: ", "sources.2.name: the value is not JSON"},
    };
    for (const Case& c : cases) {
        writeText(dir.file("fix.txt"), c.lines);
        // The second round adds a valid --set. It must not be written either, and the message must
        // stay the same.
        for (const bool withSet : {false, true}) {
            std::vector<std::string> args = {"--set-from", "fix.txt", "site.tvc"};
            if (withSet)
                args.insert(args.begin(), {"--set", "sources.1.name=Kept"});
            const Outcome refused = run(dir, args);
            EXPECT_EQ(refused.exitCode, 1) << c.lines;
            ASSERT_EQ(lines(refused.err).size(), 1u) << c.lines << refused.err;
            EXPECT_EQ(refused.err.rfind("travin-config: " + c.where, 0), 0u) << refused.err;
            // The search starts after the part already compared, so the wanted words cannot be
            // found in the file name or line number.
            EXPECT_NE(refused.err.find(c.message, ("travin-config: " + c.where).size()), std::string::npos) << refused.err;
            EXPECT_EQ(readBytes(dir.file("site.tvc")), before) << c.lines;
        }
    }
    // A file of lines that cannot be read, and standard input given twice.
    const Outcome absent = run(dir, {"--set-from", "absent.txt", "site.tvc"});
    // A file that cannot be read gives 3, as with --check; a faulty line gave 1.
    EXPECT_EQ(absent.exitCode, 3);
    EXPECT_EQ(absent.err, "travin-config: cannot read absent.txt: No such file or directory\n");
    const Outcome twice = run(dir, {"--set-from", "-", "--set-from", "-", "site.tvc"});
    // Standard input can be read once, so naming it twice is an error of the command line, with
    // the status 2, and no file is opened for writing.
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_EQ(readBytes(dir.file("site.tvc")), before);
}

// Several files in one --set: each is changed all or nothing, each failure
// names its file, the others are still changed, and the call exits with
// the highest status.
TEST_F(TextCommands, SetChangesEachOfSeveralFilesOnItsOwn)
{
    core::ConfigModel routeZero = testsupport::factoryModel();
    routeZero.irRouteCommand[3] = 0; // command "0": a route that cannot be switched off
    struct Case {
        std::string label;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> errors;  // the start of each line on standard error, in order
        std::vector<std::string> changed; // the files that are bright afterwards
    };
    // Two edits, of which the second is refused by route.tvc. The first would be possible there,
    // so a bright route.tvc would show that a file had been changed by halves.
    const std::vector<std::string> set = {"--set", "displayBrightness=bright", "--set", "irRoutes.3.enabled=false"};
    auto with = [&](std::vector<std::string> files) {
        std::vector<std::string> args = set;
        args.insert(args.end(), files.begin(), files.end());
        return args;
    };
    // The case with a missing file mixes the failures: 1 for short.tvc and route.tvc, 3 for
    // absent.tvc, and the call ends with 3. The messages follow the order of the arguments. The
    // same file twice is no error, and a value that no file takes is reported once for each file.
    const std::vector<Case> cases = {
        {"all change", with({"a.tvc", "b.tvc", "e.tvc"}), 0, {}, {"a.tvc", "b.tvc", "e.tvc"}},
        {"one refuses the change", with({"a.tvc", "route.tvc", "e.tvc"}), 1,
         {"travin-config: route.tvc: irRoutes.3.enabled: a route with command \"0\" (0) cannot be off"}, {"a.tvc", "e.tvc"}},
        {"one is missing, one no configuration", with({"short.tvc", "a.tvc", "absent.tvc", "route.tvc", "e.tvc"}), 3,
         {"travin-config: short.tvc: ", "travin-config: cannot load absent.tvc: No such file",
          "travin-config: route.tvc: irRoutes.3.enabled: "},
         {"a.tvc", "e.tvc"}},
        {"the same file twice", with({"a.tvc", "a.tvc"}), 0, {}, {"a.tvc"}},
        {"a value no file takes", {"--set", "displayBrightness=blinding", "a.tvc", "b.tvc"}, 1,
         {"travin-config: a.tvc: displayBrightness: \"blinding\" is not allowed",
          "travin-config: b.tvc: displayBrightness: \"blinding\" is not allowed"},
         {}},
        {"-o with two files", {"--set", "displayBrightness=bright", "a.tvc", "b.tvc", "-o", "out.tvc"}, 2,
         {"travin-config: -o goes with one FILE only", "usage: travin-config"}, {}},
    };
    for (const Case& c : cases) {
        // All the files are written anew for each case, so what an earlier case changed has no
        // effect.
        for (const char* name : {"a.tvc", "b.tvc", "e.tvc"})
            writeBytes(dir.file(name), imageOf(testsupport::factoryModel()));
        writeBytes(dir.file("route.tvc"), imageOf(routeZero));
        writeBytes(dir.file("short.tvc"), std::vector<std::uint8_t>(600, 0xB4));
        const Outcome outcome = run(dir, c.args);
        EXPECT_EQ(outcome.exitCode, c.status) << c.label << outcome.err;
        const std::vector<std::string> errors = lines(outcome.err);
        ASSERT_EQ(errors.size(), c.errors.size()) << c.label << outcome.err;
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << c.label << ": " << errors[i];
        for (const char* name : {"a.tvc", "b.tvc", "e.tvc", "route.tvc"}) {
            const bool changed = std::find(c.changed.begin(), c.changed.end(), name) != c.changed.end();
            // The name is turned into a path for the comparison, since == on two char pointers
            // would compare addresses. The expected image is made with the library from the same
            // starting model.
            core::ConfigModel expected = fs::path(name) == "route.tvc" ? routeZero : testsupport::factoryModel();
            if (changed) {
                ASSERT_TRUE(tf::setSettings(expected, {"displayBrightness=bright", "irRoutes.3.enabled=false"}).ok);
            }
            // Whole files are compared and not just the brightness, so any other change would show
            // as well.
            EXPECT_EQ(readBytes(dir.file(name)), imageOf(expected)) << c.label << ": " << name;
        }
        EXPECT_EQ(readBytes(dir.file("short.tvc")), std::vector<std::uint8_t>(600, 0xB4));
        EXPECT_FALSE(fs::exists(dir.file("out.tvc")));
    }
    // Nothing left behind but the files.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    // The folder is listed after all the cases, the failed ones included. A temporary or lock file
    // left by any of them would appear here.
    EXPECT_EQ(entries, (std::vector<std::string>{"a.tvc", "b.tvc", "e.tvc", "route.tvc", "short.tvc", "site.tvc"}));
}

// --set language=XX does what a click on the flag does to the memory names;
// a memory name given in the same call wins.
TEST_F(TextCommands, SetLanguageRenamesTheDefaultMemoryNames)
{
    const std::vector<std::string> german = {"Speicher A", "Speicher B", "Speicher C", "Speicher D",
                                             "Speicher E", "Speicher F", "Speicher G", "Speicher H"};
    const std::vector<std::string> english = {"Memory A", "Memory B", "Memory C", "Memory D",
                                              "Memory E", "Memory F", "Memory G", "Memory H"};
    // Returns a copy of the list with one name replaced, so that the rows below say just what
    // differs from the defaults.
    auto but = [](std::vector<std::string> names, std::size_t i, const std::string& name) {
        names[i] = name;
        return names;
    };
    struct Case {
        std::string label;
        std::vector<std::string> before;
        std::vector<std::string> args;
        std::vector<std::string> after;
    };
    // A name is replaced when it is empty or the default of its own place. "Speicher B" at index 2
    // is the default of index 1 and stays. English defaults become German with language=de
    // although the file was German already. A name given in the call stays as given, before or
    // after the language, even if it equals a default.
    const std::vector<Case> cases = {
        {"german defaults", german, {"--set", "language=en"}, english},
        {"empty names", std::vector<std::string>(8), {"--set", "language=en"}, english},
        {"the user's names stay", but(german, 3, "Leise"), {"--set", "language=en"}, but(english, 3, "Leise")},
        {"another memory's default stays", but(german, 2, "Speicher B"), {"--set", "language=en"},
         but(english, 2, "Speicher B")},
        {"case matters", but(german, 1, "speicher b"), {"--set", "language=en"}, but(english, 1, "speicher b")},
        {"the same language", english, {"--set", "language=de"}, german},
        {"a memory given before", german, {"--set", "memories.0=Speicher A", "--set", "language=en"},
         but(english, 0, "Speicher A")},
        {"a memory given after", german, {"--set", "language=en", "--set", "memories.5=Memory A"},
         but(english, 5, "Memory A")},
        {"no language given", english, {"--set", "displayBrightness=dark"}, english},
    };
    for (const Case& c : cases) {
        core::ConfigModel model = testsupport::factoryModel();
        std::copy(c.before.begin(), c.before.end(), model.memoryName.begin());
        writeBytes(dir.file("site.tvc"), imageOf(model));
        std::vector<std::string> args = c.args;
        args.push_back("site.tvc");
        const Outcome set = run(dir, args);
        ASSERT_EQ(set.exitCode, 0) << c.label << set.err;
        // The names are read from the file with the library, not with --get, so a fault common to
        // both commands could not hide.
        EXPECT_EQ(memoryNames(loaded(readBytes(dir.file("site.tvc")))), c.after) << c.label;
    }
}

TEST_F(TextCommands, GetReadsSeveralKeysOfSeveralFiles)
{
    ASSERT_EQ(run(dir, {"--set", "language=en", "--set", "sourceCount=8", "site.tvc", "-o", "other.tvc"}).exitCode, 0);
    // The group is parsed and written again without line breaks, because --get prints it on one
    // line when several keys are asked for.
    const std::string source3 = Json::parse(run(dir, {"--get", "sources.3", "site.tvc"}).out).dump();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::vector<std::string> errors; // the start of each line on standard error
    };
    // The form depends on the number of files: one file gives bare values, several give "FILE:
    // value". JSON follows the same rule, {KEY: value} for one and {FILE: {KEY: value}} for
    // several. An unknown key is reported for each file and leaves standard output empty, whereas
    // a missing file leaves the answers of the others standing.
    const std::vector<Case> cases = {
        {{"--get", "language", "site.tvc"}, 0, "de\n", {}},
        {{"--get=language", "site.tvc"}, 0, "de\n", {}},
        {{"site.tvc", "--get", "sourceCount", "--get", "language"}, 0, "6\nde\n", {}},
        {{"--get", "language", "--get", "sourceCount", "site.tvc", "other.tvc"}, 0,
         "site.tvc: de\nsite.tvc: 6\nother.tvc: en\nother.tvc: 8\n", {}},
        {{"--get", "sources.3", "--get", "sources.3.name", "site.tvc"}, 0, source3 + "\n3 TV\n", {}},
        {{"--get", "memoryCount", "site.tvc", "absent.tvc", "other.tvc"}, 3, "site.tvc: 2\nother.tvc: 2\n",
         {"travin-config: cannot load absent.tvc: "}},
        {{"--get", "language", "--get", "brightness", "--get", "sources.10.name", "site.tvc", "other.tvc"}, 1, "",
         {"travin-config: site.tvc: brightness: unknown key", "travin-config: site.tvc: sources.10.name: unknown key",
          "travin-config: other.tvc: brightness: unknown key", "travin-config: other.tvc: sources.10.name: unknown key"}},
        {{"--format=json", "--get", "language", "--get", "autoUploadFlag", "--get", "sourceCount", "--get",
          "sources.3.inputLevel.IN1", "site.tvc"},
         0, R"({"language":"de","autoUploadFlag":true,"sourceCount":6,"sources.3.inputLevel.IN1":0})", {}},
        {{"--get", "sourceCount", "--get", "sources.3.name", "--format=json", "site.tvc", "other.tvc"}, 0,
         R"({"site.tvc":{"sourceCount":6,"sources.3.name":"3 TV"},"other.tvc":{"sourceCount":8,"sources.3.name":"3 TV"}})",
         {}},
        {{"--get", "sourceCount", "--format=json", "site.tvc", "absent.tvc"}, 3, R"({"site.tvc":{"sourceCount":6}})",
         {"travin-config: cannot load absent.tvc: "}},
        {{"--get", "sourceCount", "--format=json", "absent.tvc"}, 3, "", {"travin-config: cannot load absent.tvc: "}},
        {{"--get", "--format=json", "language", "site.tvc"}, 0, R"({"language":"de"})", {}},
        {{"--get", "--lang", "en", "language", "site.tvc"}, 2, "", {"travin-config: --get needs KEY, not the option '--lang'",
                                                                   "usage: "}},
    };
    for (const Case& c : cases) {
        const Outcome got = run(dir, c.args);
        EXPECT_EQ(got.exitCode, c.status) << c.args[1] << got.err;
        // JSON is compared twice. Written without spaces it is held against the table, with the
        // order of the keys, which this Json type keeps; then the output itself has to be the form
        // indented by 2 with a line break at the end.
        if (std::find(c.args.begin(), c.args.end(), "--format=json") != c.args.end() && !c.out.empty()) {
            EXPECT_EQ(Json::parse(got.out).dump(), c.out);
            EXPECT_EQ(got.out, Json::parse(got.out).dump(2) + "\n");
        } else {
            EXPECT_EQ(got.out, c.out) << c.args[1];
        }
        const std::vector<std::string> errors = lines(got.err);
        ASSERT_EQ(errors.size(), c.errors.size()) << got.err;
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
    }
}

// --get's tables, read back by Python's csv module, hold what --get prints for
// each file and key: names with a comma, a quote and a tab stay apart and whole.
TEST_F(TextCommands, GetPrintsTablesThatCsvReadersReadBack)
{
    // The names of the files and one value hold the very characters that separate or quote fields:
    // a comma, a quote and a tab. A writer that did not treat them would give rows with the wrong
    // number of fields.
    fs::copy_file(dir.file("site.tvc"), dir.file("a,\"b.tvc"));
    ASSERT_EQ(run(dir, {"--set", "sources.1.name=x,\"y", "--set", "language=en", "a,\"b.tvc"}).exitCode, 0);
    fs::copy_file(dir.file("site.tvc"), dir.file("tab\there.tvc"));
    const std::vector<std::string> files = {"site.tvc", "a,\"b.tvc", "tab\there.tvc"};
    const std::vector<std::string> keys = {"language", "sources.1.name", "sources.1.zoneA", "sources.1.exLoopBridged"};
    // Python's reader is an independent judge of the tables. The script first checks the line
    // ends, "\r\n" for csv and "\n" for tsv, then reads the rows; for tsv quotes have no meaning.
    // It prints the fields joined with "|", a character that occurs in none of them.
    const std::string reader = R"py(
import csv, sys
tsv = sys.argv[1] == "tsv"
data = open(sys.argv[2], newline="").read()
assert data.endswith("\n" if tsv else "\r\n"), repr(data[-2:])
rows = csv.reader(data.splitlines(True), delimiter="\t" if tsv else ",", quoting=csv.QUOTE_NONE if tsv else csv.QUOTE_MINIMAL)
for row in rows:
    print("|".join(row))
)py";
    writeText(dir.file("reader.py"), reader);
    std::string expected = "file";
    for (const std::string& key : keys)
        expected += "|" + key;
    expected += "\n";
    for (const std::string& file : files) {
        // A tab in a name is shown as \x09, so that it cannot be taken for a separator.
        const std::string name = file == files[2] ? "tab\\x09here.tvc" : file;
        expected += name;
        for (const std::string& key : keys) {
            // "FILE: value", on one line
            const Outcome one = run(dir, {"--get", key, "-H", file});
            ASSERT_EQ(one.exitCode, 0) << one.err;
            ASSERT_EQ(one.out.rfind(name + ": ", 0), 0u) << one.out;
            // Cuts the value out of "FILE: value" and its line break: the start skips the name and
            // 2 characters, and the length leaves out 3, the ": " and the "\n".
            expected += "|" + one.out.substr(name.size() + 2, one.out.size() - name.size() - 3);
        }
        expected += "\n";
    }
    for (const std::string format : {"csv", "tsv"}) {
        std::vector<std::string> args = {"--get", "--format=" + format};
        for (const std::string& key : keys)
            args.insert(args.end(), {"--get", key});
        // Before this line the arguments are --get --format=csv --get language --get and so on.
        // Removing the one at index 2 leaves --get --format=csv language, where the first key
        // follows the format.
        args.erase(args.begin() + 2); // "--get --format=csv KEY --get KEY ...", as the usage shows it
        args.insert(args.end(), files.begin(), files.end());
        const Outcome table = run(dir, args);
        ASSERT_EQ(table.exitCode, 0) << table.err;
        writeText(dir.file("table"), table.out);
        const Outcome read = runIn(dir, {"reader.py", format, "table"}, {}, "python3");
        ASSERT_EQ(read.exitCode, 0) << read.err;
        EXPECT_EQ(read.out, expected) << format << "\n" << table.out;
        // One header and three files make four line breaks. A break inside a field would raise the
        // count, even if the reader could cope with it.
        EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 4) << format; // no line break inside a row
    }
    // A file that does not load is said on standard error and has no row.
    const Outcome partly = run(dir, {"--get", "language", "--format=csv", "site.tvc", "absent.tvc"});
    EXPECT_EQ(partly.exitCode, 3);
    // The header and the row of the good file are still printed, with the status 3 for the missing
    // one.
    EXPECT_EQ(partly.out, "file,language\r\nsite.tvc,de\r\n");
    EXPECT_EQ(lines(partly.err).size(), 1u) << partly.err;
}

// With -H, --get keys its output by file for one file as for several, so that
// jq reads a folder of one file as one of two.
TEST_F(TextCommands, GetKeysByFileOnRequestForJq)
{
    // One folder holds a single file and the other two, which is the difference that -H is meant
    // to level out.
    fs::create_directories(dir.file("one"));
    fs::create_directories(dir.file("two"));
    fs::copy_file(dir.file("site.tvc"), dir.file("one/hall.tvc"));
    fs::copy_file(dir.file("site.tvc"), dir.file("two/hall.tvc"));
    ASSERT_EQ(run(dir, {"--set", "sourceCount=4", "site.tvc", "-o", "two/stage.tvc"}).exitCode, 0);
    // The jq filter expects a file name with an object below it and is the same for both folders.
    // With {KEY: value} for the single file it would fail, and the script would say so. The last
    // command asks for a file that does not exist: with -H the answer is an empty object, which jq
    // can still read, and the status stays 3.
    const std::string script = R"sh(
        for d in one two; do
            "$0" --get sourceCount -H --format=json --get language $d/*.tvc |
                jq -r 'to_entries[] | "\(.key) \(.value.sourceCount) \(.value.language)"' || echo "jq failed on $d"
        done
        "$0" --with-filename --get sourceCount one/hall.tvc
        "$0" --get sourceCount -H --format=json absent.tvc; echo "status $?")sh";
    const Outcome got = runIn(dir, {"sh", "-c", script, TRAVIN_CONFIG_EXE}, {}, "");
    EXPECT_EQ(got.out, "one/hall.tvc 6 de\ntwo/hall.tvc 6 de\ntwo/stage.tvc 4 de\none/hall.tvc: 6\n{}\nstatus 3\n")
        << got.err;
    // Without it, one file still gives {KEY: value}, as before.
    EXPECT_EQ(Json::parse(run(dir, {"--get", "sourceCount", "--format=json", "one/hall.tvc"}).out).dump(),
              R"({"sourceCount":6})");
}

// A change that changes no byte writes nothing: --set, --set-from and --import
// leave a file that holds the bytes already as it is, time stamp and all; a real
// change, another target and an OUT that is the input itself behave as before.
TEST_F(TextCommands, SavesThatChangeNothingWriteNothing)
{
    // The file is made bright first, so that setting it to bright again is a change without
    // effect.
    ASSERT_EQ(run(dir, {"--set", "displayBrightness=bright", "site.tvc"}).exitCode, 0);
    writeText(dir.file("site.json"), run(dir, {"--export", "site.tvc"}).out);
    writeText(dir.file("lines.txt"), "displayBrightness = \"bright\"\n");
    fs::copy_file(dir.file("site.tvc"), dir.file("copy.tvc"));
    const std::vector<std::uint8_t> bytes = readBytes(dir.file("site.tvc"));
    // A time stamp 400 days back differs clearly from the present, so a write is noticed however
    // coarse the clock of the file system is.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    struct Case {
        std::vector<std::string> args;
        std::string target;
        int status;
        bool written;
    };
    // Each row names the file to look at, the status and whether it may have been written. The row
    // with link.tvc gives the input a second name as a hard link: an output that is the input
    // itself is refused, although the path is another. The last row is the counter-check with a
    // real change.
    const std::vector<Case> cases = {
        {{"--set", "displayBrightness=bright", "site.tvc"}, "site.tvc", 0, false},
        {{"--set", "displayBrightness=bright", "--set", "sourceCount=6", "site.tvc", "copy.tvc"}, "copy.tvc", 0, false},
        {{"--set-from", "lines.txt", "site.tvc"}, "site.tvc", 0, false},
        {{"--set", "displayBrightness=bright", "site.tvc", "-o", "copy.tvc"}, "copy.tvc", 0, false},
        {{"--import", "site.json", "copy.tvc"}, "copy.tvc", 0, false},
        {{"--set", "displayBrightness=bright", "site.tvc", "-o", "link.tvc"}, "link.tvc", 1, false}, // the input itself
        {{"--set", "displayBrightness=dark", "site.tvc"}, "site.tvc", 0, true},
    };
    for (const Case& c : cases) {
        // The order counts. The link is removed and made again because a --set may have put a new
        // file in place of site.tvc, and the old link would then lead to the former one. The time
        // stamps are set last, as writing the files changes them.
        writeBytes(dir.file("site.tvc"), bytes);
        writeBytes(dir.file("copy.tvc"), bytes);
        fs::remove(dir.file("link.tvc"));
        fs::create_hard_link(dir.file("site.tvc"), dir.file("link.tvc"));
        for (const char* name : {"site.tvc", "copy.tvc"})
            fs::last_write_time(dir.file(name), old);
        const Outcome got = run(dir, c.args);
        EXPECT_EQ(got.exitCode, c.status) << c.args[1] << got.err;
        EXPECT_EQ(got.out, "");
        // Time stamp and bytes are compared separately: a file rewritten with the same bytes keeps
        // its content, and just the time would show it.
        EXPECT_EQ(fs::last_write_time(dir.file(c.target)) != old, c.written) << c.args[1] << " " << c.target;
        EXPECT_EQ(readBytes(dir.file(c.target)) != bytes, c.written) << c.args[1];
        if (c.status == 1)
            EXPECT_NE(got.err.find("it is the file the output is made from"), std::string::npos) << got.err;
        else
            EXPECT_EQ(got.err, "");
    }
}

// --files-from takes the files from a list, as find prints it: one a line, or
// with -0 as find -print0 ends them (a name with a line break stays whole);
// standard input is read for one thing only.
TEST_F(TextCommands, FilesComeFromAListAsFindPrintsIt)
{
    fs::create_directories(dir.file("sites"));
    // One name contains a line break and one a space. The first cannot be given in a list of
    // lines, which is what -0 is for.
    for (const char* name : {"sites/a.tvc", "sites/b\nc.tvc", "sites/sp ace.tvc"})
        fs::copy_file(dir.file("site.tvc"), dir.file(name));
    writeBytes(dir.file("sites/short.tvc"), std::vector<std::uint8_t>(600, 0xB4));
    // The first command reads names that end in a zero byte. For the second the list leaves out
    // the name with the line break but contains short.tvc, so --check ends with 1. --set with the
    // same list also ends with 1, yet the good files are dark afterwards, and site.tvc from the
    // command line with them. An empty list is no error; a missing one gives 3.
    const std::string script = R"sh(
        find sites -name '*.tvc' ! -name short.tvc -print0 | sort -z |
            "$0" --get sourceCount -0 --files-from - -H; echo "status $?"
        find sites -name '*.tvc' ! -name 'b*' | sort > list
        "$0" --check --files-from=list 2>/dev/null; echo "status $?"
        "$0" --set displayBrightness=dark --files-from list site.tvc 2>/dev/null; echo "status $?"
        "$0" --get displayBrightness site.tvc "sites/sp ace.tvc"
        : > empty; "$0" --lint --files-from empty; echo "status $?"
        "$0" --check --files-from absent 2>/dev/null; echo "status $?")sh";
    const Outcome got = runIn(dir, {"sh", "-c", script, TRAVIN_CONFIG_EXE}, {}, "");
    // The line break in the name is printed as \x0A, so each answer stays on one line.
    EXPECT_EQ(got.out, "sites/a.tvc: 6\nsites/b\\x0Ac.tvc: 6\nsites/sp ace.tvc: 6\nstatus 0\n"
                       "status 1\nstatus 1\nsite.tvc: dark\nsites/sp ace.tvc: dark\nstatus 0\nstatus 3\n")
        << got.err;

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // All of these are faults of the command line and end with 2. Standard input as the list of
    // files cannot serve as a configuration or a file of lines at the same time.
    const std::vector<Case> refused = {
        {{"--check", "--files-from", "-", "-"}, "--files-from - and another '-' both read standard input"},
        {{"--set-from", "-", "--files-from", "-"}, "--files-from - and another '-' both read standard input"},
        {{"--check", "-0", "site.tvc"}, "-0 goes with --files-from only"},
        {{"--export", "--files-from", "list"}, "--files-from goes with --check, --get, --set, --set-from or --lint only"},
        {{"--set", "language=en", "--files-from", "list", "-o", "out.tvc"}, "-o goes with one FILE only"},
        {{"--check", "--files-from"}, "--files-from needs one file"},
    };
    for (const Case& c : refused) {
        const Outcome r = run(dir, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_EQ(r.err.rfind("travin-config: " + c.error, 0), 0u) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir.file("out.tvc")));
}

// The arguments of --get, --set and --set-from as the parser reads them.
TEST(CommandLine, ParsesSeveralKeysFilesAndFilesOfLines)
{
    // The parser is called directly and no file is opened, so single letters are enough for keys
    // and files. Fields left empty in a row are expected to be empty.
    struct Case {
        std::vector<std::string> args;
        cli::Mode mode;
        std::vector<std::string> keys;
        std::vector<std::string> assignments;
        std::vector<std::string> assignmentFiles;
        std::vector<std::string> files;
        std::string error; // a part of the usage error
    };
    using M = cli::Mode;
    // Options and files may stand in any order, and each list keeps the order of its own kind: f
    // --get a --format=json g --get=b gives the keys a, b and the files f, g. Between --get and
    // its key a --format is allowed, but not --lang, which is reported by name.
    const std::vector<Case> cases = {
        {{"--get", "a", "f"}, M::Get, {"a"}, {}, {}, {"f"}, ""},
        {{"--get", "a", "--get", "b", "f", "g"}, M::Get, {"a", "b"}, {}, {}, {"f", "g"}, ""},
        {{"f", "--get", "a", "--format=json", "g", "--get=b"}, M::Get, {"a", "b"}, {}, {}, {"f", "g"}, ""},
        {{"--set", "a=1", "f", "g", "h"}, M::Set, {}, {"a=1"}, {}, {"f", "g", "h"}, ""},
        {{"--set-from", "x", "f"}, M::Set, {}, {}, {"x"}, {"f"}, ""},
        {{"--set", "a=1", "--set-from", "-", "f", "--set-from=y", "--set", "b=2"}, M::Set, {}, {"a=1", "b=2"}, {"-", "y"},
         {"f"}, ""},
        {{"--set-from", "x", "f", "-o", "out"}, M::Set, {}, {}, {"x"}, {"f"}, ""},
        {{"--set", "a=1", "f", "g", "-o", "out"}, M::UsageError, {}, {}, {}, {}, "-o goes with one FILE only"},
        {{"--set-from", "x", "f", "g", "-o", "out"}, M::UsageError, {}, {}, {}, {}, "-o goes with one FILE only"},
        {{"--set-from", "x"}, M::UsageError, {}, {}, {}, {}, "--set-from needs LINES and a file"},
        {{"--set-from"}, M::UsageError, {}, {}, {}, {}, "--set-from needs LINES"},
        {{"--set-from", "--lang", "f"}, M::UsageError, {}, {}, {}, {}, "--set-from needs LINES, not the option '--lang'"},
        {{"--get", "a"}, M::UsageError, {}, {}, {}, {}, "--get needs a key and a file"},
        {{"--get", "a", "--set", "b=1", "f"}, M::UsageError, {}, {}, {}, {}, "choose only one of"},
        {{"--set-from", "x", "--check", "f"}, M::UsageError, {}, {}, {}, {}, "choose only one of"},
        {{"--set-from", "x", "f", "--format=json"}, M::UsageError, {}, {}, {}, {}, "--format goes with --diff, --export, --get or --lint only"},
        {{"--get", "a", "f", "-o", "x"}, M::UsageError, {}, {}, {}, {}, "-o goes with --set or --set-from only"},
        // As the usage shows it: the options of the mode between its option and its value.
        {{"--get", "--format=json", "a", "f"}, M::Get, {"a"}, {}, {}, {"f"}, ""},
        {{"--get", "--format", "json", "a", "--get", "b", "f", "g"}, M::Get, {"a", "b"}, {}, {}, {"f", "g"}, ""},
        {{"--get", "--format=json"}, M::UsageError, {}, {}, {}, {}, "--get needs KEY"},
        {{"--get", "--format=json", "--get", "a", "f"}, M::UsageError, {}, {}, {}, {}, "--get needs KEY"},
        {{"--get", "--format=json", "--lang", "en", "a", "f"}, M::UsageError, {}, {}, {}, {}, "--get needs KEY, not the option '--lang'"},
        {{"--set", "a=1", "f", "--output=out"}, M::Set, {}, {"a=1"}, {}, {"f"}, ""},
        {{"--get", "-H", "a", "f"}, M::Get, {"a"}, {}, {}, {"f"}, ""},
        {{"--get", "a", "--set", "b=1", "-H", "f"}, M::UsageError, {}, {}, {}, {}, "choose only one of"},
        {{"--check", "-H", "f"}, M::UsageError, {}, {}, {}, {}, "-H goes with --get only"},
        {{"--get", "a", "--format=csv", "f"}, M::Get, {"a"}, {}, {}, {"f"}, ""},
        {{"--lint", "--format=csv", "f"}, M::UsageError, {}, {}, {}, {}, "--format takes json or text with --lint"},
        {{"--set", "a=1", "f", "--output=out", "-o", "x"}, M::UsageError, {}, {}, {}, {}, "needs one file"},
    };
    for (const Case& c : cases) {
        const cli::Options options = cli::parse(c.args);
        const std::string label = c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : "");
        ASSERT_EQ(options.mode, c.mode) << label << ": " << options.error;
        // After a usage error the message is what counts. The lists are not compared, as they may
        // hold what was read before the error.
        if (c.mode == M::UsageError) {
            EXPECT_NE(options.error.find(c.error), std::string::npos) << options.error;
            continue;
        }
        EXPECT_EQ(options.keys, c.keys) << label;
        EXPECT_EQ(options.assignments, c.assignments) << label;
        EXPECT_EQ(options.assignmentFiles, c.assignmentFiles) << label;
        // The parser keeps the first file in path and the others in morePaths. Joined they have to
        // give the files in the order of the command line.
        std::vector<std::string> files = {options.path};
        files.insert(files.end(), options.morePaths.begin(), options.morePaths.end());
        EXPECT_EQ(files, c.files) << label;
    }
}

#if !defined(_WIN32)
// Many files in one --set cost far less than a call for each: at most half.
TEST_F(TextCommands, SetOverManyFilesInOneCallCostsAtMostHalfOfACallEach)
{
    constexpr int count = 60;
    const std::vector<std::string> files = factoryFiles(dir, count);
    // steady_clock does not jump when the system's time is set, so the difference is a true
    // duration.
    auto seconds = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // An ASSERT in a lambda leaves just the lambda. A failed call would end this loop early, but
    // it is recorded and the test fails all the same.
    const double separate = seconds([&] {
        for (const std::string& file : files)
            ASSERT_EQ(run(dir, {"--set", "displayBrightness=dark", file}).exitCode, 0);
    });
    // The files are dark from the loop above and now become bright. Setting the same value again
    // would write nothing and make the single call look too fast.
    std::vector<std::string> args = {"--set", "displayBrightness=bright"};
    args.insert(args.end(), files.begin(), files.end());
    const double together = seconds([&] { ASSERT_EQ(run(dir, args).exitCode, 0); });
    // Two times from the same machine are compared, not one with a fixed limit, so a slow machine
    // does not fail the test by itself.
    EXPECT_LE(together, separate / 2) << together << " s in one call, " << separate << " s in " << count << " calls";
    core::ConfigModel bright = testsupport::factoryModel();
    ASSERT_TRUE(tf::setSettings(bright, {"displayBrightness=bright"}).ok);
    // Speed counts for nothing if files were left out, so each is compared with the expected
    // image.
    for (const std::string& file : files)
        EXPECT_EQ(readBytes(dir.file(file)), imageOf(bright)) << file;
}

// --get of many keys reads and decodes each file once: 20 keys over many files
// cost about what --lint of them costs (an export of the file for each key cost
// 30x, one export a file 2.6x).
TEST_F(TextCommands, GetOfManyKeysCostsAboutALintOfTheFiles)
{
    constexpr int count = 1000;
    const std::vector<std::string> files = factoryFiles(dir, count);
    std::vector<std::string> get;
    const std::vector<std::string> keys = tf::allKeys();
    // Takes 20 keys spread evenly over the list: with 200 keys it would be those at 0, 10, 20 and
    // so on up to 190. Keys from one group alone could hide the cost of the others.
    for (std::size_t k = 0; k < 20; ++k)
        get.insert(get.end(), {"--get", keys[k * keys.size() / 20]});
    get.insert(get.end(), files.begin(), files.end());
    std::vector<std::string> lint = {"--lint"};
    lint.insert(lint.end(), files.begin(), files.end());
    auto seconds = [&](const std::vector<std::string>& args) {
        const auto start = std::chrono::steady_clock::now();
        const Outcome done = run(dir, args);
        EXPECT_EQ(done.exitCode, 0) << done.err;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double gets = 1e9, lints = 1e9; // the best of three, so that a stall of the machine counts less
    // The two commands take turns, so a slow phase of the machine is likely to touch both and not
    // just one of them.
    for (int round = 0; round < 3; ++round) {
        gets = std::min(gets, seconds(get));
        lints = std::min(lints, seconds(lint));
    }
    EXPECT_LE(gets, 2 * lints) << gets << " s for --get, " << lints << " s for --lint";
    // Twenty lines for each of the 1000 files make 20000. A --get that stopped early would be
    // quick, but would fail here.
    EXPECT_EQ(lines(run(dir, get).out).size(), static_cast<std::size_t>(20 * count));
}

// Two --set calls over the same files at once: every file keeps both changes.
// The listing's file is made before ls runs, so that it is always listed.
TEST_F(TextCommands, TwoSetsOverTheSameFilesAtOnceKeepBothChanges)
{
    // Both calls receive the same 24 files and run at the same time, so they meet again and again
    // on the way. After each round every file is asked for both names; tr joins the two answers to
    // one text, such as "A1 B1 ". The names change with the round, so a value of the round before
    // counts as lost. site.tvc is removed to keep it out of the listing.
    const std::string script = R"sh(
        files=""
        for i in $(seq 24); do cp site.tvc s$i.tvc; files="$files s$i.tvc"; done
        rm site.tvc
        for round in 1 2 3; do
            "$0" --set sources.1.name=A$round $files 2>>errors & a=$!
            "$0" --set sources.2.name=B$round $files 2>>errors & b=$!
            wait $a || echo "round $round: the first failed" >>errors
            wait $b || echo "round $round: the second failed" >>errors
            for f in $files; do
                [ "$("$0" --get sources.1.name --get sources.2.name $f | tr '\n' ' ')" = "A$round B$round " ] ||
                    echo "round $round: $f lost a change" >>errors
            done
        done
        { ls -A | grep -v '^s[0-9]*\.tvc$'; } >entries)sh";
    const Outcome both = runIn(dir, {"sh", "-c", script, TRAVIN_CONFIG_EXE}, {}, "");
    EXPECT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(readText(dir.file("errors")), "");
    // The 24 configurations are filtered out of the listing, so just the script's own two files
    // may be left.
    EXPECT_EQ(readText(dir.file("entries")), "entries\nerrors\n"); // no new file left behind
}
#endif

// The pre-commit framework's hook of this repository runs --check on the .tvc files of a commit.
TEST_F(TextCommands, PreCommitHookChecksTheConfigurationFiles)
{
    // Does by hand what the framework does: it looks up the hook by its id, applies its pattern to
    // the names in the folder and calls its command with the matching files. The program's path
    // takes the place of the first word of the entry, so nothing has to be installed.
    const std::string script = R"py(
import os, re, shlex, subprocess, sys, yaml
hooks = yaml.safe_load(open(sys.argv[1]))
hook = next(h for h in hooks if h["id"] == "travin-check")
assert hook["language"] == "system", hook
entry = shlex.split(hook["entry"])
assert entry[0] == "travin-config", entry
files = [f for f in sorted(os.listdir(".")) if re.search(hook["files"], f)]
print(" ".join(files))
sys.exit(subprocess.call([sys.argv[2]] + entry[1:] + files, stderr=subprocess.DEVNULL))
)py";
    writeText(dir.file("hook.py"), script);
    writeText(dir.file("notes.txt"), "not a configuration");
    const Outcome good = runIn(dir, {"hook.py", TRAVIN_SOURCE_DIR "/.pre-commit-hooks.yaml", TRAVIN_CONFIG_EXE}, {}, "python3");
    EXPECT_EQ(good.exitCode, 0) << good.err;
    // hook.py and notes.txt lie in the same folder. That site.tvc alone is listed shows that the
    // pattern leaves other files out.
    EXPECT_EQ(good.out, "site.tvc\n");
    writeBytes(dir.file("short.tvc"), std::vector<std::uint8_t>(600, 0xB4));
    const Outcome bad = runIn(dir, {"hook.py", TRAVIN_SOURCE_DIR "/.pre-commit-hooks.yaml", TRAVIN_CONFIG_EXE}, {}, "python3");
    EXPECT_EQ(bad.exitCode, 1) << bad.err;
    // Both files are handed over, sorted by name, and the one that does not load decides the
    // status.
    EXPECT_EQ(bad.out, "short.tvc site.tvc\n");
}

// The real pre-commit framework runs the hook of a scratch clone of this
// repository's hook file on a repository of sites, one of them named like an option.
TEST_F(TextCommands, PreCommitFrameworkRunsTheHookOnEveryConfigurationFile)
{
    fs::create_directories(dir.file("hooks"));
    fs::copy_file(TRAVIN_SOURCE_DIR "/.pre-commit-hooks.yaml", dir.file("hooks/.pre-commit-hooks.yaml"));
    // The framework fetches hooks from a git repository at a given revision. A folder with just
    // the hook file has to become a repository with one commit first.
    git(dir, {"-C", "hooks", "init", "-q", "."});
    git(dir, {"-C", "hooks", "add", ".pre-commit-hooks.yaml"});
    git(dir, {"-C", "hooks", "-c", "user.name=Test", "-c", "user.email=test@travin.invalid", "commit", "-q", "-m",
              "Hooks"});
    // The hash of that commit is what the configuration below refers to. at(0) throws if git
    // printed nothing, instead of reading beyond the end.
    const std::string rev = lines(git(dir, {"-C", "hooks", "rev-parse", "HEAD"}).out).at(0);
    fs::create_directories(dir.file("bin"));
    // The hook calls the program by its name and expects to find it on the PATH, so a link with
    // that name leads to the built executable.
    fs::create_symlink(TRAVIN_CONFIG_EXE, dir.file("bin/travin-config"));

    fs::create_directories(dir.file("sites"));
    // A file whose name starts with a dash could be taken for an option when the framework appends
    // it to the command.
    fs::copy_file(dir.file("site.tvc"), dir.file("sites/-x.tvc"));
    fs::copy_file(dir.file("site.tvc"), dir.file("sites/hall.tvc"));
    writeText(dir.file("sites/notes.txt"), "not a configuration");
    writeText(dir.file("sites/.pre-commit-config.yaml"), "repos:\n  - repo: " + dir.file("hooks") + "\n    rev: " + rev
                                                             + "\n    hooks:\n      - id: travin-check\n");
    git(dir, {"-C", "sites", "init", "-q", "."});
    // With --all-files the framework takes the files git knows, so they have to be in the index; a
    // commit is not needed.
    git(dir, {"-C", "sites", "add", "."});
    // The folder with the link comes first in PATH, so it is found before any installed copy.
    // Git's own configuration is switched off as in git(), and the names without "=" clear the
    // locale so that the words Passed and Failed can be relied on.
    const std::vector<std::string> environment = {
        "PATH=" + dir.file("bin") + ":/usr/local/bin:/usr/bin:/bin", "PRE_COMMIT_HOME=" TRAVIN_PRE_COMMIT_HOME,
        "GIT_CONFIG_NOSYSTEM=1", "GIT_CONFIG_GLOBAL=/dev/null", "LC_ALL", "LC_MESSAGES", "LANG"};
    auto preCommit = [&] {
        testsupport::CommandSetup setup;
        setup.folder = dir.file("sites");
        setup.environment = environment;
        return testsupport::runCommand({"pre-commit", "run", "--all-files", "--verbose"}, setup);
    };
    const Outcome good = preCommit();
    EXPECT_EQ(good.exitCode, 0) << good.out << good.err;
    // The hook's name in the output shows that it really ran. A run without any matching hook
    // could also end with 0.
    EXPECT_NE(good.out.find("travin-config --check"), std::string::npos) << good.out;
    EXPECT_NE(good.out.find("Passed"), std::string::npos) << good.out;

    writeBytes(dir.file("sites/-x.tvc"), std::vector<std::uint8_t>(600, 0xB4));
    // The "--" is needed for git as well, or it would read -x.tvc as an option.
    git(dir, {"-C", "sites", "add", "--", "-x.tvc"});
    const Outcome bad = preCommit();
    EXPECT_EQ(bad.exitCode, 1) << bad.out << bad.err;
    EXPECT_NE(bad.out.find("Failed"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("-x.tvc"), std::string::npos) << bad.out;
    EXPECT_EQ(bad.out.find("hall.tvc"), std::string::npos) << bad.out; // only the file that does not load is named
}

} // namespace text_commands_test
