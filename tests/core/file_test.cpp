/*
 * Saves configuration models to files and loads them back, checking that a good file restores the
 * same settings and that a refused load leaves the model as it was. Models start from
 * testsupport::factoryModel(), while otherImage() supplies valid bytes with other values, so a
 * load that stored anything shows up. expectUnchanged() compares a model with a fresh factory one
 * and therefore fits only models that were not edited first. After saves, the tests look at the
 * folder too, since a leftover helper file counts as a failure. The Unix part provokes failing
 * writes and saves through a link.
 */
#include "core/config_file.h"
#include "core/config_image.h"
#include "support/model_compare.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#if defined(__unix__)
#include <csignal>
#include <sys/resource.h>
#endif

using namespace core;
using testsupport::readBytes;
using testsupport::folderEntries;
using testsupport::TempDir;
using testsupport::writeBytes;
namespace fs = std::filesystem;

namespace {

// A valid image of a configuration that differs from the factory one.
std::vector<std::uint8_t> otherImage()
{
    // The fields are set before FillSDdata, which encodes them into configImage; a value set after
    // that call would be missing from the returned bytes.
    ConfigModel model = testsupport::factoryModel();
    model.languageIndex = 2;
    model.sourceCount = 3;
    model.sourceName[0] = "Radio";
    model.inputLevel[9][6] = 17;
    FillSDdata(model);
    return std::vector<std::uint8_t>(model.configImage.begin(), model.configImage.end());
}

// The model must be exactly as it was, editor state included.
void expectUnchanged(const ConfigModel& model)
{
    // Three things are compared because each can change on its own: the saved settings, where an
    // empty string means no difference, the file name, which a successful load sets to its path,
    // and the raw image, which could already be overwritten when a header is refused.
    const ConfigModel fresh = testsupport::factoryModel();
    EXPECT_EQ(testsupport::savedDifferences(model, fresh), "");
    EXPECT_EQ(model.currentFileName, "Travin.tvc");
    EXPECT_EQ(model.configImage, fresh.configImage);
}

} // namespace

TEST(ConfigFile, SavedFileLoadsBackIntoTheSameModel)
{
    TempDir dir;
    ConfigModel model = testsupport::factoryModel();
    // The edits are not followed by FillSDdata: saveConfigFile has to encode them itself, or the
    // load below would bring back factory values. The -4 also checks that a sign survives the trip
    // through bytes.
    model.memoryName[0] = "Speicher A";
    model.irRouteCommand[9] = 33;
    model.outletAction[3][9] = -4;
    const std::string path = dir.file("living room.tvc");
    ASSERT_TRUE(saveConfigFile(path, model).ok);
    EXPECT_EQ(model.currentFileName, "Travin.tvc"); // saving does not change it
    EXPECT_EQ(readBytes(path).size(), 1024u);

    ConfigModel back = testsupport::factoryModel();
    // A value that is in neither the file nor the factory model proves that the load overwrites
    // what the model held before.
    back.memoryName[0] = "other";
    const LoadResult result = loadConfigFile(path, back);
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_EQ(testsupport::savedDifferences(back, model), "");
    EXPECT_EQ(back.currentFileName, path);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"living room.tvc"});
}

// The header bytes are checked in order, and the first wrong one decides the message: byte 0 must
// be 0xB4, then byte 1 must be 0x01, then byte 2 must hold the right version.
TEST(ConfigFile, HeaderChecksStopAtTheFirstFault)
{
    struct Case {
        std::uint8_t b0, b1, b2;
        text::TextId fault;
    };
    // Rows with several wrong bytes pin the order. 00 02 02 is wrong throughout but reports a
    // faulty file; B4 00 02 passes byte 0 and reports the wrong device, not the wrong version.
    const Case cases[] = {
        {0x00, 0x02, 0x02, text::txtFileFaulty},
        {0xB5, 0x01, 0x01, text::txtFileFaulty},
        {0xB4, 0x02, 0x01, text::txtWrongDeviceFile},
        {0xB4, 0x00, 0x02, text::txtWrongDeviceFile},
        {0xB4, 0x01, 0x02, text::txtFileWrongVersionNumber},
        {0xB4, 0x01, 0x00, text::txtFileWrongVersionNumber},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Each case starts from a complete valid image, so the length check passes and the patched
        // header is the sole reason for refusal.
        std::vector<std::uint8_t> bytes = otherImage();
        bytes[0] = c.b0;
        bytes[1] = c.b1;
        bytes[2] = c.b2;
        const std::string path = dir.file("faulty.tvc");
        writeBytes(path, bytes);
        ConfigModel model = testsupport::factoryModel();
        const LoadResult result = loadConfigFile(path, model);
        EXPECT_EQ(result.status, LoadStatus::HeaderFault);
        EXPECT_EQ(result.fault, c.fault) << int(c.b0) << ' ' << int(c.b1) << ' ' << int(c.b2);
        expectUnchanged(model);
    }
}

// The limit lies between 1023 bytes, which is refused, and 1024, which loads. Longer files load as
// well.
TEST(ConfigFile, FileSizes)
{
    struct Case {
        std::size_t size;
        LoadStatus status;
    };
    const Case cases[] = {
        {0, LoadStatus::IoError},   {100, LoadStatus::IoError},  {511, LoadStatus::IoError},
        {600, LoadStatus::IoError}, {1023, LoadStatus::IoError}, {1024, LoadStatus::Loaded},
        {2048, LoadStatus::Loaded}, {1 << 20, LoadStatus::Loaded},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = otherImage();
        // Cutting keeps the start of the image intact: the 600 byte file still has a valid header,
        // so its length alone must make it fail.
        bytes.resize(c.size, 0x00); // whatever follows the image is ignored
        const std::string path = dir.file("sized.tvc");
        writeBytes(path, bytes);
        ConfigModel model = testsupport::factoryModel();
        const LoadResult result = loadConfigFile(path, model);
        EXPECT_EQ(result.status, c.status) << c.size << " bytes";
        if (c.status == LoadStatus::Loaded) {
            // These values come from otherImage(), so finding them shows that the bytes were
            // decoded into the model, not merely accepted.
            EXPECT_EQ(model.sourceName[0], "Radio");
            EXPECT_EQ(model.inputLevel[9][6], 17);
            EXPECT_EQ(model.languageIndex, 2);
        } else {
            EXPECT_NE(result.reason.find("too short"), std::string::npos) << result.reason;
            expectUnchanged(model);
        }
    }
}

TEST(ConfigFile, ShortFileFailsBeforeItsHeaderIsLookedAt)
{
    TempDir dir;
    const std::string path = dir.file("short.tvc");
    writeBytes(path, std::vector<std::uint8_t>(100, 0x00)); // the header is wrong too
    ConfigModel model = testsupport::factoryModel();
    // A header check made first would give HeaderFault for the zero bytes; IoError shows that the
    // length is tested before.
    EXPECT_EQ(loadConfigFile(path, model).status, LoadStatus::IoError);
    expectUnchanged(model);
}

TEST(ConfigFile, MissingFileAndFolder)
{
    TempDir dir;
    ConfigModel model = testsupport::factoryModel();
    EXPECT_EQ(loadConfigFile(dir.file("absent.tvc"), model).status, LoadStatus::Missing);
    expectUnchanged(model);

    // A folder exists, so the result is IoError with a reason and not Missing. The model can be
    // used again because the check above showed it unchanged.
    const LoadResult folder = loadConfigFile(dir.path().string(), model);
    EXPECT_EQ(folder.status, LoadStatus::IoError);
    EXPECT_FALSE(folder.reason.empty());
    expectUnchanged(model);
}

TEST(ConfigFile, SaveIntoAMissingFolderFailsAndCreatesNothing)
{
    TempDir dir;
    ConfigModel model = testsupport::factoryModel();
    // The parent folder is not created on the way, so the temporary folder must still be empty
    // afterwards.
    const SaveResult result = saveConfigFile(dir.file("no such folder/x.tvc"), model);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(folderEntries(dir.path()).empty());
}

TEST(ConfigFile, SaveOntoAFolderFailsAndLeavesIt)
{
    TempDir dir;
    fs::create_directory(dir.path() / "taken.tvc");
    ConfigModel model = testsupport::factoryModel();
    const SaveResult result = saveConfigFile(dir.file("taken.tvc"), model);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(fs::is_directory(dir.path() / "taken.tvc"));
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"taken.tvc"});
}

TEST(ConfigFile, SaveReplacesAnExistingFileAndKeepsItsPermissions)
{
    TempDir dir;
    const std::string path = dir.file("old.tvc");
    // The old file is longer than the 1024 bytes of an image; if its tail survived, the comparison
    // with configImage below would fail.
    writeBytes(path, std::vector<std::uint8_t>(3000, 0x11));
    // This is mode 0640. A new file under the common umask 022 would get 0644, so a replacement
    // that did not copy the mode would be noticed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ConfigModel model = testsupport::factoryModel();
    ASSERT_TRUE(saveConfigFile(path, model).ok);
    const std::vector<std::uint8_t> written = readBytes(path);
    EXPECT_EQ(written, std::vector<std::uint8_t>(model.configImage.begin(), model.configImage.end()));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

#if defined(__unix__)
// A write that fails half way (here: the process may not write files larger
// than 100 bytes) must leave the file it was to replace as it was.
TEST(ConfigFile, FailedSaveLeavesTheOldFileUntouched)
{
    TempDir dir;
    const std::string path = dir.file("precious.tvc");
    const std::vector<std::uint8_t> old = otherImage();
    writeBytes(path, old);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ ends the process by default. It is ignored before the limit is lowered, so that the
    // write past 100 bytes returns an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, which lets an unprivileged process
    // raise the soft one again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ConfigModel model = testsupport::factoryModel();
    const SaveResult result = saveConfigFile(path, model);
    // Limit and handler are restored before the checks, because both apply to the whole process
    // and would also hit test output sent to a file and later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"precious.tvc"});
}

TEST(ConfigFile, SaveOntoAFullDeviceReportsIt)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    ConfigModel model = testsupport::factoryModel();
    // Writes to /dev/full fail with "no space on device", and that reason must reach the caller.
    // The last check matters when running as root, who could replace the device by a regular file.
    const SaveResult result = saveConfigFile("/dev/full", model);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, std::make_error_code(std::errc::no_space_on_device).message());
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(ConfigFile, SaveThroughALinkReplacesItsTarget)
{
    TempDir dir;
    const std::string target = dir.file("real.tvc");
    writeBytes(target, otherImage());
    fs::create_symlink(target, dir.path() / "link.tvc");
    ConfigModel model = testsupport::factoryModel();
    ASSERT_TRUE(saveConfigFile(dir.file("link.tvc"), model).ok);
    // Renaming a new file over the given path would turn the link into a regular file and leave
    // the target old; both checks together rule that out.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.tvc"));
    EXPECT_EQ(readBytes(target), std::vector<std::uint8_t>(model.configImage.begin(), model.configImage.end()));
}
#endif

// Two loads: the file's own bytes (the command line's text modes and edits),
// and the file as the editor opens it (the window, --report, --pdf), with its
// language applied to the default and empty memory names.
TEST(ConfigFile, OpeningAppliesTheFilesLanguageLoadingKeepsItsOwnBytes)
{
    ConfigModel model = testsupport::factoryModel();
    model.languageIndex = 2; // French
    model.memoryName[0] = "";
    model.memoryName[1] = "Speicher B"; // a German default name
    model.memoryName[2] = "Bar";
    model.memoryName[3] = "Memory D"; // an English one
    FillSDdata(model);
    TempDir dir;
    const std::string path = dir.file("french.tvc");
    writeBytes(path, std::vector<std::uint8_t>(model.configImage.begin(), model.configImage.end()));

    ConfigModel own = testsupport::factoryModel();
    ASSERT_EQ(loadConfigFile(path, own).status, LoadStatus::Loaded);
    const std::array<std::string, 4> kept = {"", "Speicher B", "Bar", "Memory D"};
    // The three-iterator std::equal compares just the first four names, the ones set above.
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), own.memoryName.begin()));

    ConfigModel opened = testsupport::factoryModel();
    ASSERT_EQ(openConfigFile(path, opened).status, LoadStatus::Loaded);
    // The default names of any language and the empty one become French by position, while "Bar",
    // which is no default, is kept. \xC3\xA9 is the UTF-8 form of "é".
    const std::array<std::string, 4> french = {"M\xC3\xA9moire A", "M\xC3\xA9moire B", "Bar", "M\xC3\xA9moire D"};
    EXPECT_TRUE(std::equal(french.begin(), french.end(), opened.memoryName.begin()));
    EXPECT_EQ(opened.currentFileName, path);
    // Only the names differ, and the image read stays the file's.
    opened.memoryName = own.memoryName;
    EXPECT_EQ(testsupport::savedDifferences(opened, own), "");
    // The image still holds the names as stored in the file, although the fields of the opened
    // model now differ from it.
    EXPECT_EQ(opened.configImage, model.configImage);

    // A file that does not load leaves the model as it was.
    writeBytes(path, {0x00, 0x01});
    ConfigModel untouched = testsupport::factoryModel();
    EXPECT_NE(openConfigFile(path, untouched).status, LoadStatus::Loaded);
    EXPECT_EQ(testsupport::savedDifferences(untouched, testsupport::factoryModel()), "");
}
