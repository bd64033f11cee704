// The site file beside a configuration as the command line keeps it: --set in
// place and with -o, output to standard output, --import over a file that has
// one, and a site file that cannot be read.

#include "core/config_image.h"
#include "core/site_details.h"
#include "core/site_file.h"
#include "support/model_compare.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace site_commands_test {

namespace fs = std::filesystem;
using testsupport::readText;
using testsupport::TempDir;

// The stream is a temporary that is destroyed at the end of the statement, so the bytes are in the
// file before a command that reads it starts. Binary mode keeps "\n" as one byte, which the exact
// comparisons below rely on.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// By default args holds just options and file names, and the executable is put in front of this
// function's own copy. A null program means that args starts with the executable itself, as in the
// python3 call of the last test. The command runs inside dir, so bare file names resolve there.
testsupport::CommandRun run(const TempDir& dir, std::vector<std::string> args, const char* program = TRAVIN_CONFIG_EXE)
{
    if (program)
        args.insert(args.begin(), program);
    testsupport::CommandSetup setup;
    setup.folder = dir.path().string();
    // Names without "=" clear these variables instead of setting them, so that the messages
    // compared below are in English whatever the machine's locale is.
    setup.environment = {"LC_ALL", "LC_MESSAGES", "LANG"};
    return testsupport::runCommand(args, setup);
}

std::string factoryFile(const TempDir& dir, const std::string& name)
{
    // FillSDdata encodes the model's fields into configImage, and that image is what goes to disk.
    // Two calls give files with the same bytes, so a later difference comes from the command under
    // test.
    core::ConfigModel model = testsupport::factoryModel();
    core::FillSDdata(model);
    const std::string path = dir.file(name);
    writeText(path, std::string(model.configImage.begin(), model.configImage.end()));
    return path;
}

std::string someSiteText()
{
    // Index 0 of the zones is the key A and index 2 of the inputs is IN3, as --diff and --get show
    // them further down. The program's own writer makes the text, so a site file can be compared
    // byte for byte.
    core::SiteDetails details;
    details.name = "Haus Müller";
    details.zoneLabel[0] = "Wohnzimmer";
    details.inputLabel[2] = "Fernseher, HDMI ARC";
    details.outletLabel[1] = "Leinwand, linke Wand";
    return core::siteFileText(details);
}

TEST(SiteCommands, SetKeepsTheDetailsAndTheBytesOfAFileWithout)
{
    TempDir dir;
    // The two configurations start out equal and get the same edit; just one has a site file.
    // Equal bytes afterwards show that the details do not reach the .tvc file, and the last check
    // that no site file appears where none was.
    const std::string with = factoryFile(dir, "with.tvc");
    const std::string without = factoryFile(dir, "without.tvc");
    writeText(with + ".site", someSiteText());
    ASSERT_EQ(run(dir, {"--set", "displayBrightness=bright", "with.tvc"}).exitCode, 0);
    ASSERT_EQ(run(dir, {"--set", "displayBrightness=bright", "without.tvc"}).exitCode, 0);
    EXPECT_EQ(readText(with), readText(without));
    EXPECT_EQ(readText(with + ".site"), someSiteText());
    EXPECT_FALSE(fs::exists(without + ".site"));
}

TEST(SiteCommands, AnOutputFileGetsTheInputsDetailsAndAStreamNone)
{
    TempDir dir;
    const std::string in = factoryFile(dir, "in.tvc");
    writeText(in + ".site", someSiteText());
    // The target already has a site file of another site. It has to end up equal to the input's
    // text, neither kept nor merged.
    const std::string stale = factoryFile(dir, "out.tvc");
    writeText(stale + ".site", "{\"format\": 1, \"name\": \"another site\"}\n");
    ASSERT_EQ(run(dir, {"--set", "displayBrightness=bright", "in.tvc", "-o", "out.tvc"}).exitCode, 0);
    EXPECT_EQ(readText(dir.file("out.tvc.site")), someSiteText());
    EXPECT_EQ(readText(in + ".site"), someSiteText());

    const testsupport::CommandRun streamed = run(dir, {"--set", "displayBrightness=bright", "in.tvc", "-o", "-"});
    EXPECT_EQ(streamed.exitCode, 0) << streamed.err;
    EXPECT_EQ(streamed.out, readText(dir.file("out.tvc")));
    // The full listing would also show a file named "-" or "-.site", had the stream been taken for
    // a file name.
    EXPECT_EQ(testsupport::folderEntries(dir.path()),
              (std::vector<std::string>{"in.tvc", "in.tvc.site", "out.tvc", "out.tvc.site"}));
}

TEST(SiteCommands, ImportOfATextWithoutDetailsRemovesAStaleFile)
{
    TempDir dir;
    factoryFile(dir, "in.tvc");
    // The export runs while in.tvc has no site file, so the text holds no details. The labels
    // already beside out.tvc would describe the wrong configuration if the import left them.
    const testsupport::CommandRun exported = run(dir, {"--export", "in.tvc"});
    ASSERT_EQ(exported.exitCode, 0);
    writeText(dir.file("in.json"), exported.out);
    factoryFile(dir, "out.tvc");
    writeText(dir.file("out.tvc.site"), someSiteText());
    const testsupport::CommandRun imported = run(dir, {"--import", "in.json", "out.tvc"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_FALSE(fs::exists(dir.file("out.tvc.site")));
}

TEST(SiteCommands, ASiteFileThatCannotBeReadStopsAChangeOfItsConfiguration)
{
    TempDir dir;
    const std::string file = factoryFile(dir, "bar.tvc");
    const std::string before = readText(file);
    // Zone A holds the number 1 where a text belongs. The edit itself is valid, so the site file
    // alone causes the refusal, and both files must keep their bytes.
    writeText(file + ".site", "{\"format\": 1, \"zones\": {\"A\": 1}}");
    const testsupport::CommandRun refused = run(dir, {"--set", "displayBrightness=bright", "bar.tvc"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "travin-config: bar.tvc.site: these site details cannot be read: zones.A: not a text\n");
    EXPECT_EQ(readText(file), before);
    EXPECT_EQ(readText(file + ".site"), "{\"format\": 1, \"zones\": {\"A\": 1}}");
}

TEST(SiteCommands, TheTextFormCarriesTheDetailsButTextconvShowsTheFileAlone)
{
    TempDir dir;
    const std::string in = factoryFile(dir, "in.tvc");
    // Both outputs are taken before the site file exists and serve as the measure afterwards:
    // --export has to differ from its earlier output, --textconv has to repeat it.
    const testsupport::CommandRun alone = run(dir, {"--textconv", "in.tvc"});
    const testsupport::CommandRun plain = run(dir, {"--export", "in.tvc"});
    writeText(in + ".site", someSiteText());
    const testsupport::CommandRun exported = run(dir, {"--export", "in.tvc"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out, plain.out);
    EXPECT_NE(exported.out.find("\"Fernseher, HDMI ARC\""), std::string::npos);
    EXPECT_EQ(run(dir, {"--textconv", "in.tvc"}).out, alone.out);
    EXPECT_EQ(run(dir, {"--get", "site.inputs.IN3", "in.tvc"}).out, "Fernseher, HDMI ARC\n");

    writeText(dir.file("in.json"), exported.out);
    const testsupport::CommandRun imported = run(dir, {"--import", "in.json", "out.tvc"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(readText(dir.file("out.tvc")), readText(in));
    EXPECT_EQ(readText(dir.file("out.tvc.site")), someSiteText());

    // A site key changes the site file alone. --diff therefore reports one line and exits with 1,
    // although the two .tvc files hold the same bytes.
    ASSERT_EQ(run(dir, {"--set", "site.zones.A=Küche", "out.tvc"}).exitCode, 0);
    const testsupport::CommandRun diff = run(dir, {"--diff", "in.tvc", "out.tvc"});
    EXPECT_EQ(diff.exitCode, 1);
    EXPECT_EQ(diff.out, "site.zones.A = \"Wohnzimmer\" → \"Küche\"\n");
    EXPECT_EQ(readText(dir.file("out.tvc")), readText(in)); // the bytes never change for the details
}

// The schema --site-schema prints takes the site files the program writes and
// refuses what its reader refuses.
TEST(SiteCommands, TheSiteSchemaTakesWhatTheProgramWrites)
{
    TempDir dir;
    const testsupport::CommandRun schema = run(dir, {"--site-schema"});
    ASSERT_EQ(schema.exitCode, 0) << schema.err;
    writeText(dir.file("schema.json"), schema.out);
    writeText(dir.file("good.site"), someSiteText());
    writeText(dir.file("bad.site"), "{\"format\": 1, \"zones\": {\"D\": \"x\"}}");
    writeText(dir.file("check.py"), "import json, sys, jsonschema\n"
                                    "schema = json.load(open('schema.json'))\n"
                                    "for name in sys.argv[1:]:\n"
                                    "    ok = jsonschema.Draft202012Validator(schema).is_valid(json.load(open(name)))\n"
                                    "    print(name, ok)\n");
    // The null program makes python3 the command. The comparison covers both names, so a script
    // that stops early fails it too, and its error text is shown.
    const testsupport::CommandRun checked =
        run(dir, {"python3", "check.py", "good.site", "bad.site"}, nullptr);
    EXPECT_EQ(checked.out, "good.site True\nbad.site False\n") << checked.err;
}

} // namespace site_commands_test
