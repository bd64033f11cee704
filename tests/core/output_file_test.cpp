// The one output path: what a failing system call leaves behind, what a
// replaced file keeps, leftovers of killed saves, links, streams, and an
// output that would overwrite its own input.

#include "core/output_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using namespace core;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;
namespace fs = std::filesystem;

#if defined(__linux__)
namespace {

const std::vector<std::uint8_t> oldBytes(1500, 0x11);
const std::vector<std::uint8_t> newBytes(1024, 0x7E);

OutputResult write(const std::string& path, FileKinds kinds = FileKinds::Any, const std::string& input = {},
                   OutputFaults* faults = nullptr)
{
    return writeOutputFile(path, newBytes.data(), newBytes.size(), kinds, input, faults);
}

std::vector<std::string> folderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Fails the first call of one kind with one error; records the calls made.
struct FailOne : OutputFaults {
    OutputCall call;
    int error;
    bool failed = false;
    FailOne(OutputCall c, int e)
        : call(c)
        , error(e)
    {
    }
    int failure(OutputCall made) override
    {
        if (made != call || failed || error == 0)
            return 0;
        failed = true;
        return error;
    }
};

enum class Target { Missing, Existing, HardLinked };
enum class Left { Nothing, OldBytes, NewBytes, NewOverOld };

struct FaultCase {
    const char* name;
    Target target;
    OutputCall call;
    int error;     // 0: nothing fails
    bool ok;       // the save's result
    Left left;     // what the target holds afterwards
};

class OutputFailure : public testing::TestWithParam<FaultCase> {};

} // namespace

// Every failing call fails the save (with its errno), except where the
// documented reasons to write in place hold; the target keeps its old bytes
// whenever the atomic replacement was under way, and no new file is left in
// the folder.
TEST_P(OutputFailure, LeavesTheTargetAndTheFolderAsTheyShouldBe)
{
    const FaultCase c = GetParam();
    TempDir dir;
    const std::string path = dir.file("site");
    std::vector<std::string> entries;
    if (c.target != Target::Missing) {
        writeBytes(path, oldBytes);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        entries.push_back("site");
    }
    if (c.target == Target::HardLinked) {
        fs::create_hard_link(path, dir.path() / "twin");
        entries.push_back("twin");
    }
    if (c.left == Left::NewBytes && c.target == Target::Missing)
        entries.push_back("site");
    if (c.call == OutputCall::CopyAttribute && ::setxattr(path.c_str(), "user.kept", "1", 1, 0) != 0)
        GTEST_SKIP() << "no extended attributes on this file system";

    FailOne faults(c.call, c.error);
    const OutputResult result = write(path, FileKinds::Any, {}, &faults);

    EXPECT_EQ(faults.failed, c.error != 0) << "the call to fail was never made";
    EXPECT_EQ(result.ok, c.ok) << result.reason;
    if (!c.ok) {
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.reason, std::generic_category().message(c.error));
    }
    switch (c.left) {
    case Left::Nothing:
        EXPECT_FALSE(fs::exists(path));
        break;
    case Left::OldBytes:
        EXPECT_EQ(readBytes(path), oldBytes);
        break;
    case Left::NewBytes:
        EXPECT_EQ(readBytes(path), newBytes);
        break;
    case Left::NewOverOld: { // written in place up to the failure: nothing to go back to
        const std::vector<std::uint8_t> left = readBytes(path);
        ASSERT_GE(left.size(), newBytes.size());
        EXPECT_TRUE(std::equal(newBytes.begin(), newBytes.end(), left.begin()));
        break;
    }
    }
    if (c.target != Target::Missing) {
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    }
    EXPECT_EQ(folderEntries(dir.path()), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, OutputFailure,
    testing::Values(
        FaultCase{"NewFile", Target::Missing, OutputCall::Write, 0, true, Left::NewBytes},
        FaultCase{"Replaced", Target::Existing, OutputCall::Write, 0, true, Left::NewBytes},
        FaultCase{"HardLinked", Target::HardLinked, OutputCall::Write, 0, true, Left::NewBytes},
        FaultCase{"CreateNoSpace", Target::Missing, OutputCall::CreateTemporary, ENOSPC, false, Left::Nothing},
        FaultCase{"CreateIoError", Target::Existing, OutputCall::CreateTemporary, EIO, false, Left::OldBytes},
        FaultCase{"CreateNoSpaceExisting", Target::Existing, OutputCall::CreateTemporary, ENOSPC, false,
                  Left::OldBytes},
        FaultCase{"FolderTakesNoNewFile", Target::Existing, OutputCall::CreateTemporary, EACCES, true,
                  Left::NewBytes},
        FaultCase{"WriteNoSpace", Target::Existing, OutputCall::Write, ENOSPC, false, Left::OldBytes},
        FaultCase{"WriteNoSpaceNewFile", Target::Missing, OutputCall::Write, ENOSPC, false, Left::Nothing},
        FaultCase{"SyncIoError", Target::Existing, OutputCall::SyncFile, EIO, false, Left::OldBytes},
        FaultCase{"CloseIoError", Target::Existing, OutputCall::Close, EIO, false, Left::OldBytes},
        FaultCase{"ModeNotSet", Target::Existing, OutputCall::ChangeMode, EPERM, false, Left::OldBytes},
        FaultCase{"OwnerNotPermitted", Target::Existing, OutputCall::ChangeOwner, EPERM, true, Left::NewBytes},
        FaultCase{"OwnerIoError", Target::Existing, OutputCall::ChangeOwner, EIO, false, Left::OldBytes},
        FaultCase{"AttributeNotSupported", Target::Existing, OutputCall::CopyAttribute, ENOTSUP, true,
                  Left::NewBytes},
        FaultCase{"AttributeNoSpace", Target::Existing, OutputCall::CopyAttribute, ENOSPC, false, Left::OldBytes},
        FaultCase{"RenameAcrossDevices", Target::Existing, OutputCall::Rename, EXDEV, false, Left::OldBytes},
        FaultCase{"RenameIoError", Target::Missing, OutputCall::Rename, EIO, false, Left::Nothing},
        FaultCase{"RenameNotPermitted", Target::Existing, OutputCall::Rename, EPERM, true, Left::NewBytes},
        FaultCase{"FolderSyncIoError", Target::Existing, OutputCall::SyncFolder, EIO, false, Left::NewBytes},
        FaultCase{"InPlaceOpenRefused", Target::HardLinked, OutputCall::OpenTarget, EACCES, false, Left::OldBytes},
        FaultCase{"InPlaceWriteNoSpace", Target::HardLinked, OutputCall::Write, ENOSPC, false, Left::OldBytes},
        FaultCase{"InPlaceCutIoError", Target::HardLinked, OutputCall::Truncate, EIO, false, Left::NewOverOld},
        FaultCase{"InPlaceSyncIoError", Target::HardLinked, OutputCall::SyncFile, EIO, false, Left::NewOverOld}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(OutputFile, ANameOfMaximumLengthIsSavedNewAndReplaced)
{
    for (const std::size_t length : {238u, 255u}) {
        SCOPED_TRACE(length);
        TempDir dir;
        const std::string path = dir.file(std::string(length - 4, 'n') + ".tvc");
        const OutputResult made = write(path);
        ASSERT_TRUE(made.ok) << made.reason;
        EXPECT_EQ(readBytes(path), newBytes);

        writeBytes(path, oldBytes);
        struct stat old {};
        ASSERT_EQ(::stat(path.c_str(), &old), 0);
        ASSERT_TRUE(write(path).ok);
        struct stat now {};
        ASSERT_EQ(::stat(path.c_str(), &now), 0);
        EXPECT_NE(now.st_ino, old.st_ino) << "not replaced atomically";
        EXPECT_EQ(readBytes(path), newBytes);
        EXPECT_EQ(folderEntries(dir.path()).size(), 1u);
    }
}

namespace {

// Keeps the new file of a save as it is when the rename is asked for, as a
// save killed at that moment would leave it.
struct KeepNewFile : OutputFaults {
    fs::path folder;
    std::vector<std::string> before;
    std::string kept;
    int failure(OutputCall call) override
    {
        if (call != OutputCall::Rename)
            return 0;
        for (const std::string& name : folderEntries(folder))
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                kept = name;
                fs::create_hard_link(folder / name, folder / "kept-copy");
            }
        return EIO;
    }
};

} // namespace

// A killed save's new file is removed by the next save of the same file,
// unless a save still runs (and holds it locked); other files' leftovers are
// left to their own saves.
TEST(OutputFile, LeftoversOfAKilledSaveAreRemovedAtTheNextSave)
{
    struct Case {
        const char* name;
        const char* leftoverOf; // the file whose save was killed
        bool stillRunning;
        bool removed;
    };
    const Case cases[] = {
        {"KilledSave", "site", false, true},
        {"RunningSave", "site", true, false},
        {"OtherFile", "site.pdf", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("site");
        writeBytes(path, oldBytes);
        writeBytes(dir.file("site.pdf"), oldBytes);
        KeepNewFile killed;
        killed.folder = dir.path();
        killed.before = folderEntries(dir.path());
        ASSERT_FALSE(write(dir.file(c.leftoverOf), FileKinds::Any, {}, &killed).ok);
        ASSERT_FALSE(killed.kept.empty());
        fs::rename(dir.path() / "kept-copy", dir.path() / killed.kept);
        EXPECT_EQ(killed.kept.front(), '.');
        EXPECT_LT(killed.kept.size(), 64u);

        int lock = -1;
        if (c.stillRunning) {
            lock = ::open((dir.path() / killed.kept).c_str(), O_RDONLY);
            ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        }
        ASSERT_TRUE(write(path).ok);
        if (lock >= 0)
            ::close(lock);
        EXPECT_EQ(fs::exists(dir.path() / killed.kept), !c.removed);
        EXPECT_EQ(folderEntries(dir.path()).size(), c.removed ? 2u : 3u);
    }

    // Earlier versions named their new files ".NAME.HEX.tmp".
    TempDir dir;
    const std::string path = dir.file("site");
    for (const char* name : {"site", ".site.1a2b3c.tmp", ".site.0123456789ab.tmp", ".site.notes.tmp", ".sites.12.tmp"})
        writeBytes(dir.file(name), oldBytes);
    ASSERT_TRUE(write(path).ok);
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{".site.notes.tmp", ".sites.12.tmp", "site"}));
}

namespace {

// An access-control list in the kernel's form: the owner, one named user,
// the owning group, the mask and the others.
std::string aclValue(std::uint32_t namedUser)
{
    struct Entry {
        std::uint16_t tag;
        std::uint16_t perm;
        std::uint32_t id;
    };
    const Entry entries[] = {
        {0x01, 6, 0xFFFFFFFF}, // user::rw-
        {0x02, 6, namedUser},  // user:NAMED:rw-
        {0x04, 0, 0xFFFFFFFF}, // group::---
        {0x10, 6, 0xFFFFFFFF}, // mask::rw-
        {0x20, 0, 0xFFFFFFFF}, // other::---
    };
    std::string value("\x02\x00\x00\x00", 4);
    value.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return value;
}

std::string attribute(const std::string& path, const char* name)
{
    char value[512];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string("<none>") : std::string(value, static_cast<std::size_t>(n));
}

} // namespace

TEST(OutputFile, AReplacedFileKeepsItsAccessListAndAttributes)
{
    TempDir dir;
    const std::string path = dir.file("site.tvc");
    writeBytes(path, oldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    if (::setxattr(path.c_str(), "user.origin", "bench", 5, 0) != 0)
        GTEST_SKIP() << "no extended attributes on this file system";
    const std::string acl = aclValue(65534);
    if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no access-control lists on this file system";
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    const OutputResult result = write(path);
    ASSERT_TRUE(result.ok) << result.reason;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode); // group bits: the mask, not widened
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(attribute(path, "user.origin"), "bench");
    EXPECT_EQ(attribute(path, "system.posix_acl_access"), acl);
    EXPECT_EQ(readBytes(path), newBytes);
}

// Links are written through, also into another file system; a loop of links
// is refused and left as it was.
TEST(OutputFile, LinksAreFollowedAndLoopsRefused)
{
    TempDir dir;
    fs::create_symlink("loop2", dir.path() / "loop1");
    fs::create_symlink("loop1", dir.path() / "loop2");
    const OutputResult loop = write(dir.file("loop1"));
    EXPECT_FALSE(loop.ok);
    EXPECT_EQ(loop.error, ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "loop1"));
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"loop1", "loop2"}));

    struct stat here {};
    struct stat shm {};
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system to link into";
    const fs::path elsewhere = fs::path("/dev/shm") / ("travin-out-" + std::to_string(::getpid()));
    writeBytes(elsewhere.string(), oldBytes);
    fs::create_symlink(elsewhere, dir.path() / "far.tvc");
    const OutputResult far = write(dir.file("far.tvc"));
    const std::vector<std::uint8_t> written = readBytes(elsewhere.string());
    fs::remove(elsewhere);
    EXPECT_TRUE(far.ok) << far.reason;
    EXPECT_TRUE(fs::is_symlink(dir.path() / "far.tvc"));
    EXPECT_EQ(written, newBytes);
}

// An output that is its own input is refused, however it is named.
TEST(OutputFile, TheInputIsNeverOverwritten)
{
    TempDir dir;
    const std::string input = dir.file("site");
    writeBytes(input, oldBytes);
    fs::create_symlink("site", dir.path() / "alias");
    fs::create_hard_link(input, dir.path() / "twin");
    for (const std::string& out : {input, dir.file("alias"), dir.file("twin"), dir.file("./site")}) {
        SCOPED_TRACE(out);
        const OutputResult result = write(out, FileKinds::Any, input);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.sameAsInput);
        EXPECT_EQ(readBytes(input), oldBytes);
    }
    EXPECT_TRUE(write(dir.file("site.pdf"), FileKinds::Any, input).ok);
}

// A pipe is written directly where any file may be (waiting for its reader),
// refused at once where only regular files may; a device is never replaced.
TEST(OutputFile, PipesAndDevicesAreWrittenNotReplaced)
{
    TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    auto refused = std::async(std::launch::async, [&] { return write(pipe, FileKinds::RegularOnly); });
    ASSERT_EQ(refused.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "blocked on the pipe";
    const OutputResult notWritten = refused.get();
    EXPECT_FALSE(notWritten.ok);
    EXPECT_TRUE(notWritten.notRegularFile);

    std::vector<std::uint8_t> received;
    std::thread reader([&] { received = readBytes(pipe); });
    const OutputResult sent = write(pipe, FileKinds::Any);
    reader.join();
    EXPECT_TRUE(sent.ok) << sent.reason;
    EXPECT_EQ(received, newBytes);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"pipe"});

    const OutputResult full = write("/dev/full");
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.error, ENOSPC);
    EXPECT_EQ(outputFailureText(full), "disk full (" + full.reason + ")");
    EXPECT_TRUE(write("/dev/null").ok);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(write("/dev/null", FileKinds::RegularOnly).notRegularFile);
}
#endif
