// Saving where a plain write would succeed, and reading only what the editor
// may read: read-only and sticky folders, other users' files, hard links,
// dangling links, pipes.

#include "core/config_file.h"
#include "core/config_image.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#if defined(__unix__)
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace core;
using testsupport::readBytes;
using testsupport::folderEntries;
using testsupport::TempDir;
using testsupport::writeBytes;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> factoryImage()
{
    ConfigModel model;
    SetDefaults(model);
    FillSDdata(model);
    return {model.configImage.begin(), model.configImage.end()};
}

ConfigImage asImage(const std::vector<std::uint8_t>& bytes)
{
    ConfigImage image{};
    std::copy_n(bytes.begin(), image.size(), image.begin());
    return image;
}

} // namespace

#if defined(__unix__)
namespace {

constexpr uid_t nobodyUser = 65534;
constexpr gid_t nobodyGroup = 65534;

bool isRoot() { return ::geteuid() == 0; }

// Runs `save` as an unprivileged user: as root in a child process that has
// dropped to nobody (root's permission checks would hide what a user meets);
// as anybody else in this process, who is unprivileged already.
SaveResult saveAsUser(const std::function<SaveResult()>& save)
{
    if (!isRoot())
        return save();
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(nobodyUser) != 0)
            ::_exit(3);
        const SaveResult result = save();
        const std::string message = (result.ok ? "1" : "0") + result.reason;
        (void)!::write(channel[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || message.empty())
        return {false, "the unprivileged save did not run"};
    return {message[0] == '1', message.substr(1)};
}

struct FolderCase {
    const char* name;
    mode_t folderMode;
    bool fileOfAnotherUser; // the file belongs to root, the saving user is someone else
    mode_t fileMode;
    bool saved;             // false: refused, the file stays as it was
};

class SaveWhereTheFolderIsLocked : public testing::TestWithParam<FolderCase> {};

} // namespace

// The saving user may write the file but not create files in its folder (or
// not rename over a file that is not theirs, in a sticky folder): the file is
// written in place. A file the user may not write is never replaced, however
// open its folder is.
TEST_P(SaveWhereTheFolderIsLocked, WritesInPlaceOrRefuses)
{
    const FolderCase c = GetParam();
    if (c.fileOfAnotherUser && !isRoot())
        GTEST_SKIP() << "a file of another user can only be made by root";

    TempDir dir;
    const fs::path folder = dir.path() / "locked";
    fs::create_directory(folder);
    const std::string path = (folder / "shared.tvc").string();
    const std::vector<std::uint8_t> old(2048, 0x5A); // longer than an image: must be cut to 1024
    writeBytes(path, old);
    ::chmod(dir.path().c_str(), 0755);
    if (isRoot() && !c.fileOfAnotherUser) {
        ASSERT_EQ(::chown(path.c_str(), nobodyUser, nobodyGroup), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    const std::vector<std::uint8_t> image = factoryImage();
    const SaveResult result = saveAsUser([&] { return writeConfigImage(path, asImage(image)); });
    ::chmod(folder.c_str(), 0755);

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(result.ok, c.saved) << result.reason;
    EXPECT_EQ(readBytes(path), c.saved ? image : old);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"shared.tvc"});
    if (!c.saved) {
        EXPECT_EQ(result.reason, std::make_error_code(std::errc::permission_denied).message());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SaveWhereTheFolderIsLocked,
    testing::Values(FolderCase{"ReadOnlyFolderOwnFile", 0555, false, 0644, true},
                    FolderCase{"StickyFolderAnotherUsersWritableFile", 01777, true, 0666, true},
                    FolderCase{"OpenFolderAnotherUsersReadOnlyFile", 0777, true, 0644, false},
                    FolderCase{"ReadOnlyFolderOwnReadOnlyFile", 0555, false, 0444, false},
                    FolderCase{"OpenFolderOwnReadOnlyFile", 0777, false, 0444, false}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(ConfigFileSave, ReplacedFileKeepsItsOwnerAndGroup)
{
    if (!isRoot())
        GTEST_SKIP() << "only root can save a file that belongs to another user";
    TempDir dir;
    const std::string path = dir.file("theirs.tvc");
    writeBytes(path, std::vector<std::uint8_t>(1024, 0x11));
    ASSERT_EQ(::chown(path.c_str(), nobodyUser, nobodyGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    const std::vector<std::uint8_t> image = factoryImage();
    ASSERT_TRUE(writeConfigImage(path, asImage(image)).ok);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, nobodyUser);
    EXPECT_EQ(after.st_gid, nobodyGroup);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(path), image);
}

TEST(ConfigFileSave, HardLinksKeepSharingTheFile)
{
    TempDir dir;
    const std::string path = dir.file("a.tvc");
    writeBytes(path, std::vector<std::uint8_t>(1500, 0x22));
    fs::create_hard_link(path, dir.path() / "b.tvc");

    const std::vector<std::uint8_t> image = factoryImage();
    ASSERT_TRUE(writeConfigImage(path, asImage(image)).ok);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_EQ(readBytes(path), image);
    EXPECT_EQ(readBytes(dir.file("b.tvc")), image);
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"a.tvc", "b.tvc"}));
}

// A link to a file that does not exist yet is written through, as a plain
// write would: the file appears where the link points, the link stays a link.
TEST(ConfigFileSave, DanglingLinkIsWrittenThrough)
{
    struct Case {
        const char* link;
        const char* pointsAt;
        const char* fileMade;
    };
    const Case cases[] = {
        {"link.tvc", "real.tvc", "real.tvc"},
        {"link.tvc", "sub/real.tvc", "sub/real.tvc"},
        {"sub/link.tvc", "../real.tvc", "real.tvc"},
        {"chain.tvc", "link.tvc", "real.tvc"}, // chain.tvc -> link.tvc -> real.tvc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " -> " + c.pointsAt);
        TempDir dir;
        fs::create_directory(dir.path() / "sub");
        if (std::string(c.link) == "chain.tvc")
            fs::create_symlink("real.tvc", dir.path() / "link.tvc");
        fs::create_symlink(c.pointsAt, dir.path() / c.link);

        const std::vector<std::uint8_t> image = factoryImage();
        const SaveResult result = writeConfigImage(dir.file(c.link), asImage(image));
        ASSERT_TRUE(result.ok) << result.reason;
        EXPECT_TRUE(fs::is_symlink(dir.path() / c.link));
        EXPECT_EQ(readBytes(dir.file(c.fileMade)), image);
    }
}

// The editor's window reads regular files only: a pipe without a writer is
// refused at once instead of blocking it. The command line reads a pipe and
// waits for its writer, as cat does.
TEST(ConfigFileRead, PipesAreReadOnlyWhereAnyFileMayBe)
{
    TempDir dir;
    const std::string pipe = dir.file("pipe.tvc");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    ConfigImage image{};
    const LoadResult refused = readConfigImage(pipe, image, FileKinds::RegularOnly);
    EXPECT_EQ(refused.status, LoadStatus::IoError);
    EXPECT_TRUE(refused.notRegularFile);
    EXPECT_EQ(refused.reason, "not a regular file");

    const LoadResult device = readConfigImage("/dev/zero", image, FileKinds::RegularOnly);
    EXPECT_TRUE(device.notRegularFile);

    // A link to a regular file is followed and read.
    writeBytes(dir.file("real.tvc"), factoryImage());
    fs::create_symlink("real.tvc", dir.path() / "link.tvc");
    EXPECT_EQ(readConfigImage(dir.file("link.tvc"), image, FileKinds::RegularOnly).status, LoadStatus::Loaded);

    const std::vector<std::uint8_t> written = factoryImage();
    std::thread writer([&] { writeBytes(pipe, written); });
    ConfigImage fromPipe{};
    const LoadResult read = readConfigImage(pipe, fromPipe, FileKinds::Any);
    writer.join();
    EXPECT_EQ(read.status, LoadStatus::Loaded) << read.reason;
    EXPECT_EQ(std::vector<std::uint8_t>(fromPipe.begin(), fromPipe.end()), written);
}
#endif
