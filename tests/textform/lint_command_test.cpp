// travin-config --lint run as a user runs it: its lines and its JSON, the
// exit statuses, the language of the messages from --lang and the locale,
// files that do not load or cannot be read, and standard input.

#include "core/config_image.h"
#include "core/config_model.h"
#include "core/lint.h"
#include "text/file_texts.h"
#include "core/language_switch.h"
#include "text/language_table.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace lint_command_test {

using testsupport::TempDir;
using Json = nlohmann::ordered_json;

using Outcome = testsupport::CommandRun;
using testsupport::readText;

// Runs the program in `dir` with the locale variables cleared, then `env` set
// ("LANG=de_DE.UTF-8 ..."), and `input` (a file of `dir`) as standard input.
Outcome lint(const TempDir& dir, const std::vector<std::string>& args, const std::string& env = {},
             const std::string& input = {})
{
    // The files are named relative to this folder, so the program's messages carry the bare names,
    // such as "warning.tvc", and the expected texts need no temporary path.
    testsupport::CommandSetup setup;
    setup.folder = dir.path().string();
    setup.input = input.empty() ? std::string() : dir.file(input);
    // A bare name clears the variable and NAME=value sets it. The clearing stands first so that a
    // case's own settings, appended below, survive it. Without it, the locale of whoever runs the
    // tests would change the language of the messages and break the exact comparisons.
    setup.environment = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::istringstream sets(env);
    // Split at blanks: "LANG=de_DE.UTF-8 LC_ALL=C" gives two entries, an empty `env` gives none,
    // and a value cannot itself hold a blank.
    for (std::string set; sets >> set;)
        setup.environment.push_back(set);
    std::vector<std::string> argv{TRAVIN_CONFIG_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::runCommand(argv, setup);
}

// The base of the saved files. The language chosen here belongs to the configuration, not to the
// messages: the same error.tvc is reported in French under LANG=fr_FR.UTF-8.
core::ConfigModel englishFactory()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    core::selectLanguage(model, text::English);
    return model;
}

// Writes a factory configuration with `change` applied as the file `name`. Nothing here checks the
// changed values, so a test can store ones the editor does not offer.
void save(const TempDir& dir, const std::string& name, const std::function<void(core::ConfigModel&)>& change)
{
    core::ConfigModel model = englishFactory();
    change(model);
    // Must follow `change`: the file is made from configImage, so a field altered after this call
    // would not reach it.
    core::FillSDdata(model);
    testsupport::writeBytes(dir.file(name), std::vector<std::uint8_t>(model.configImage.begin(), model.configImage.end()));
}

// The files every case may name.
class LintCommand : public testing::Test {
protected:
    // Runs before each test on a fresh fixture, so a test may add or overwrite files without
    // affecting the next one.
    void SetUp() override
    {
        save(dir, "factory.tvc", [](core::ConfigModel&) {});
        // Source 4 repeats the name of source 2. The finding is reported at the later source and
        // refers to the earlier one, as warningLine expects.
        save(dir, "warning.tvc", [](core::ConfigModel& m) { m.sourceName[4] = m.sourceName[2]; });
        // One above the offered range of 2–10: the file still loads, and lint reports the value as
        // an error.
        save(dir, "error.tvc", [](core::ConfigModel& m) { m.sourceCount = 11; });
        // Long enough to pass the length check, so it is refused for its content. The 100 bytes of
        // short.tvc are refused for their length, with a different message.
        testsupport::writeBytes(dir.file("faulty.tvc"), std::vector<std::uint8_t>(1024, 'x'));
        testsupport::writeBytes(dir.file("short.tvc"), std::vector<std::uint8_t>(100, 0));
    }

    TempDir dir;
};

// The form is file, key, severity, message, parted by ": ". A finding about a whole file has an
// empty key, which leaves "faulty.tvc: : error: ".
const std::string warningLine =
    "warning.tvc: sources.4.name: warning: A source in use has the same name as sources.2.name.\n";
const std::string errorLine = "error.tvc: sourceCount: error: The number of sources is 11; the editor offers 2–10.\n";

struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string env;
    // 0 when nothing fails, warnings included unless --strict is given; 1 when a finding fails; 2
    // for options used wrongly; 3 when a file cannot be read, even if another file has an error.
    int exitCode;
    std::string out;        // exactly
    std::string errPart;    // contained in standard error ("" : standard error is empty)
};

TEST_F(LintCommand, LinesAndStatuses)
{
    const std::string faulty = std::string(text::tr(text::txtFileFaulty, text::English));
    // Findings belong on standard output, complaints about the call or an unreadable file on
    // standard error. With gone.tvc before warning.tvc, the run goes on past the missing file: the
    // warning is still printed, the load failure goes to standard error, and the status is 3.
    const std::vector<Case> cases = {
        {"factory configuration", {"--lint", "factory.tvc"}, "", 0, "", ""},
        {"a warning passes", {"--lint", "warning.tvc"}, "", 0, warningLine, ""},
        {"a warning fails with --strict", {"--lint", "--strict", "warning.tvc"}, "", 1, warningLine, ""},
        {"an error fails", {"--lint", "error.tvc"}, "", 1, errorLine, ""},
        {"options after the files", {"factory.tvc", "error.tvc", "--lint"}, "", 1, errorLine, ""},
        {"many files in their order", {"--lint", "error.tvc", "factory.tvc", "warning.tvc"}, "", 1,
         errorLine + warningLine, ""},
        {"a file that does not load", {"--lint", "faulty.tvc", "factory.tvc"}, "", 1,
         "faulty.tvc: : error: " + faulty + "\n", ""},
        {"a file too short", {"--lint", "short.tvc"}, "", 1,
         "short.tvc: : error: " + text::fileTooShortText(100, core::imageSize, text::English) + "\n", ""},
        {"a file that cannot be read", {"--lint", "gone.tvc", "warning.tvc"}, "", 3, warningLine,
         "travin-config: cannot load gone.tvc: "},
        {"cannot be read outweighs an error", {"--lint", "error.tvc", "gone.tvc"}, "", 3, errorLine, "gone.tvc"},
        {"--lang", {"--lint", "--lang", "de", "error.tvc"}, "", 1,
         "error.tvc: sourceCount: error: Die Zahl der Quellen ist 11; der Editor bietet 2–10 an.\n", ""},
        {"LANG", {"--lint", "error.tvc"}, "LANG=fr_FR.UTF-8", 1,
         "error.tvc: sourceCount: error: Le nombre de sources est 11\u00a0; l'éditeur propose 2–10.\n", ""},
        {"LC_MESSAGES before LANG", {"--lint", "error.tvc"}, "LANG=de_DE.UTF-8 LC_MESSAGES=es_ES.UTF-8", 1,
         "error.tvc: sourceCount: error: El número de fuentes es 11; el editor ofrece 2–10.\n", ""},
        {"LC_ALL before the others, C is English", {"--lint", "error.tvc"}, "LANG=de_DE.UTF-8 LC_ALL=C", 1, errorLine, ""},
        {"a language not of the four is English", {"--lint", "error.tvc"}, "LANG=nl_NL.UTF-8", 1, errorLine, ""},
        {"--lang before the locale", {"--lint", "--lang=en", "error.tvc"}, "LANG=de_DE.UTF-8", 1, errorLine, ""},
        {"no file", {"--lint"}, "", 2, "", "--lint needs one or more files"},
        {"an output file", {"--lint", "factory.tvc", "-o", "out.txt"}, "", 2, "", "-o goes with --set"},
        {"--strict without --lint", {"--strict", "--check", "factory.tvc"}, "", 2, "", "--strict goes with --schema or --lint only"},
        {"two modes", {"--lint", "--check", "factory.tvc"}, "", 2, "", "only one"},
        {"two modes the other way", {"--check", "factory.tvc", "--lint"}, "", 2, "", "only one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = lint(dir, c.args, c.env);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        // The empty case needs its own check: find("") succeeds at position 0 of any text, so
        // unexpected error output would pass unnoticed.
        if (c.errPart.empty())
            EXPECT_EQ(run.err, "");
        else
            EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    }
}

TEST_F(LintCommand, StandardInput)
{
    // The program gets "-" as its file and error.tvc as its input, so the finding is reported
    // under "-", not under the name of the file behind it.
    const Outcome run = lint(dir, {"--lint", "-"}, "", "error.tvc");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "-: sourceCount: error: The number of sources is 11; the editor offers 2–10.\n");
}

TEST_F(LintCommand, JsonIsOneArrayOfEveryFinding)
{
    const Outcome run = lint(dir, {"--lint", "--format=json", "--lang", "es", "factory.tvc", "warning.tvc", "error.tvc",
                                   "faulty.tvc"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    // ordered_json keeps the order of members and compares it too, so this also fixes the sequence
    // file, key, severity, message. factory.tvc has no findings and adds no element.
    const Json expected = Json::parse(R"([
        {"file": "warning.tvc", "key": "sources.4.name", "severity": "warning",
         "message": "Una fuente en uso tiene el mismo nombre que sources.2.name."},
        {"file": "error.tvc", "key": "sourceCount", "severity": "error",
         "message": "El número de fuentes es 11; el editor ofrece 2–10."},
        {"file": "faulty.tvc", "key": "", "severity": "error", "message": ""}])");
    Json found = Json::parse(run.out);
    // Has to stop the test on a mismatch: indexing a non-const array past its end would add null
    // elements to `found`.
    ASSERT_EQ(found.size(), 3u) << run.out;
    EXPECT_EQ(found[2]["message"], std::string(text::tr(text::txtFileFaulty, text::Spanish)));
    // The text was just compared with the language table. Blanking it lets the whole array be
    // compared with `expected`, whose last message is empty.
    found[2]["message"] = "";
    EXPECT_EQ(found, expected);

    const Outcome clean = lint(dir, {"--lint", "--format=json", "factory.tvc"});
    EXPECT_EQ(clean.exitCode, 0);
    // No findings still means a JSON document, "[]"; empty output would make parse throw.
    EXPECT_EQ(Json::parse(clean.out), Json::array());
}

} // namespace lint_command_test

namespace lint_command_test {

// --schema --strict admits the exports of what the editor writes and refuses
// each value only a damaged file holds, which the ordinary schema admits.
TEST_F(LintCommand, StrictSchemaAdmitsOnlyWhatTheEditorWrites)
{
    // Each entry spoils one value in a file of its own, so a refusal can be traced to that value.
    // The first string becomes the file's stem: "zone" gives zone.tvc and bad/zone.json.
    const std::vector<std::pair<std::string, std::function<void(core::ConfigModel&)>>> damaged = {
        {"sources", [](core::ConfigModel& m) { m.sourceCount = 11; }},
        {"language", [](core::ConfigModel& m) { m.languageIndex = 7; }},
        {"routing", [](core::ConfigModel& m) { m.irRoutingEnabled = 2; }},
        {"brightness", [](core::ConfigModel& m) { m.displayBrightness = 50; }},
        {"zone", [](core::ConfigModel& m) { m.zoneInput[core::ZoneA][1][4] = true; }},
        {"bridge", [](core::ConfigModel& m) { m.exLoopBridged[2][core::BR] = false; }},
        {"level", [](core::ConfigModel& m) { m.inputLevel[3][0] = 25; }},
        {"action", [](core::ConfigModel& m) { m.outletAction[0][0] = -7; }},
        {"route", [](core::ConfigModel& m) { m.irRouteCommand[0] = 42; }},
        {"name", [](core::ConfigModel& m) { m.memoryName[7] = "Caf\xE9"; }},
        {"flag", [](core::ConfigModel& m) { m.fourOutletFlag = false; }},
        {"step", [](core::ConfigModel& m) { m.volumeStep = 5; }}, // 2.5 dB, which reads 5, not "5 dB"
    };
    // The validators are given a whole folder, so exports to be admitted and exports to be refused
    // are kept apart, and the two schemas stay outside both.
    std::filesystem::create_directories(dir.path() / "good");
    std::filesystem::create_directories(dir.path() / "bad");
    // What the program prints, kept as the file `name` of `dir`.
    auto keep = [&](const std::vector<std::string>& args, const std::string& name) {
        const Outcome run = lint(dir, args);
        // Leaves only this lambda, which must therefore return void; the test is marked as failed
        // but carries on.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        testsupport::writeBytes(dir.file(name), std::vector<std::uint8_t>(run.out.begin(), run.out.end()));
    };
    keep({"--schema", "--strict"}, "strict.json");
    keep({"--schema"}, "schema.json");
    auto exportTo = [&](const std::string& file, const std::string& json) { keep({"--export", file}, json); };
    for (const char* lang : {"en", "de", "fr", "es"}) {
        ASSERT_EQ(lint(dir, {"--lang", lang, "--write-defaults", std::string(lang) + ".tvc"}).exitCode, 0);
        exportTo(std::string(lang) + ".tvc", "good/" + std::string(lang) + ".json");
    }
    // A warning is no reason for refusal: the editor can write two sources with the same name, so
    // the strict schema has to admit this export.
    exportTo("warning.tvc", "good/warning.json");
    for (const auto& [name, change] : damaged) {
        save(dir, name + ".tvc", change);
        // The export must succeed even for damaged values, since `keep` expects status 0; refusing
        // them is left to the schema.
        exportTo(name + ".tvc", "bad/" + name + ".json");
    }
    const std::string validator = TRAVIN_SOURCE_DIR "/tests/textform/validate_exports.py";
    // Python's jsonschema, checked against Ajv 8 (installed into the build folder by the tests' set-up).
    auto validate = [&](const std::string& schema, const std::string& folder) {
        testsupport::CommandSetup setup;
        setup.folder = dir.path().string();
        const Outcome python = testsupport::runCommand({"python3", validator, schema, folder}, setup);
        const Outcome ajv = testsupport::runCommand(
            {"node", TRAVIN_SOURCE_DIR "/tests/textform/validate_exports.js", TRAVIN_AJV_DIR, schema, folder}, setup);
        // Both validators must agree on status and output, so returning the result of one is
        // enough for the checks below.
        EXPECT_EQ(ajv.exitCode, python.exitCode) << ajv.err;
        EXPECT_EQ(ajv.out, python.out) << "the validators disagree on " << schema << " of " << folder;
        return python;
    };
    const Outcome good = validate("strict.json", "good");
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_EQ(good.out, "");
    std::vector<std::string> names;
    for (const auto& entry : damaged)
        names.push_back(entry.first + ".json\n");
    // The expected output lists the refused files by name, not in the order of `damaged`:
    // action.json comes first and zone.json last, although "sources" heads the table.
    std::sort(names.begin(), names.end());
    std::string expected;
    for (const std::string& n : names)
        expected += n;
    const Outcome bad = validate("strict.json", "bad");
    // Status 0 here as well: refused files show in the output, not in the exit status, so `out` is
    // what tells good from bad.
    EXPECT_EQ(bad.exitCode, 0) << bad.err;
    EXPECT_EQ(bad.out, expected);
    // The counter-check: as the ordinary schema admits these same exports, the refusals above come
    // from what --strict adds and not from malformed exports.
    const Outcome ordinary = validate("schema.json", "bad");
    EXPECT_EQ(ordinary.out, "") << "the ordinary schema admits what a damaged file holds";
}

} // namespace lint_command_test
