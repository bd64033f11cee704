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
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <thread>

#if defined(__linux__)
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using namespace core;
using testsupport::readBytes;
using testsupport::folderEntries;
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

// Fails the first call of one kind with one error and, once that has failed,
// the first call of a second kind (0: none); records whether they were made.
struct FailOne : OutputFaults {
    OutputCall call;
    int error;
    OutputCall thenCall;
    int thenError;
    bool failed = false;
    bool thenFailed = false;
    FailOne(OutputCall c, int e, OutputCall c2 = OutputCall::Write, int e2 = 0)
        : call(c)
        , error(e)
        , thenCall(c2)
        , thenError(e2)
    {
    }
    int failure(OutputCall made) override
    {
        if (!failed) {
            if (made != call || error == 0)
                return 0;
            failed = true;
            return error;
        }
        if (made != thenCall || thenFailed || thenError == 0)
            return 0;
        thenFailed = true;
        return thenError;
    }
};

enum class Target { Missing, Existing, HardLinked };
// What the save says: done, failed, or failed with its new content in place.
enum class Outcome { Saved, Failed, Unconfirmed };

struct FaultCase {
    const char* name;
    Target target;
    OutputCall call;
    int error;       // 0: nothing fails
    Outcome outcome; // the result; the target holds the new bytes unless it says Failed
    bool inPlace;    // written in place: the file keeps its inode (and its links)
    OutputCall thenCall = OutputCall::Write; // after `call` has failed, this call fails too
    int thenError = 0;
};

class OutputFailure : public testing::TestWithParam<FaultCase> {};

ino_t inodeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// Every failing call fails the save (with its errno), except where the
// documented reasons to write in place hold. Whatever fails, the target holds
// either all of its old bytes or all of its new ones (also when written in
// place), and the result says which: its new bytes when it is ok or
// unconfirmed, its old ones (or no file) when it failed. No new file is left
// in the folder.
TEST_P(OutputFailure, LeavesTheWholeOldOrTheWholeNewFile)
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
    if (c.outcome != Outcome::Failed && c.target == Target::Missing)
        entries.push_back("site");
    if (c.call == OutputCall::CopyAttribute && ::setxattr(path.c_str(), "user.kept", "1", 1, 0) != 0)
        GTEST_SKIP() << "no extended attributes on this file system";
    const ino_t before = inodeOf(path);

    FailOne faults(c.call, c.error, c.thenCall, c.thenError);
    const OutputResult result = write(path, FileKinds::Any, {}, &faults);

    EXPECT_EQ(faults.failed, c.error != 0) << "the call to fail was never made";
    EXPECT_EQ(faults.thenFailed, c.thenError != 0) << "the second call to fail was never made";
    EXPECT_EQ(result.ok, c.outcome == Outcome::Saved) << result.reason;
    EXPECT_EQ(result.unconfirmed, c.outcome == Outcome::Unconfirmed);
    if (c.outcome != Outcome::Saved) {
        const int error = c.thenError != 0 ? c.thenError : c.error;
        EXPECT_EQ(result.error, error);
        EXPECT_EQ(result.reason, std::generic_category().message(error));
    }
    if (c.outcome != Outcome::Failed)
        EXPECT_EQ(readBytes(path), newBytes);
    else if (c.target == Target::Missing)
        EXPECT_FALSE(fs::exists(path));
    else
        EXPECT_EQ(readBytes(path), oldBytes);
    if (c.target == Target::HardLinked) {
        EXPECT_EQ(readBytes(dir.file("twin")), readBytes(path)) << "the links no longer share the file";
    }
    if (c.target != Target::Missing) {
        EXPECT_EQ(inodeOf(path) == before, c.inPlace || c.outcome == Outcome::Failed);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    }
    EXPECT_EQ(folderEntries(dir.path()), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, OutputFailure,
    testing::Values(
        FaultCase{"NewFile", Target::Missing, OutputCall::Write, 0, Outcome::Saved, false},
        FaultCase{"Replaced", Target::Existing, OutputCall::Write, 0, Outcome::Saved, false},
        FaultCase{"HardLinked", Target::HardLinked, OutputCall::Write, 0, Outcome::Saved, true},
        FaultCase{"CreateNoSpace", Target::Missing, OutputCall::CreateTemporary, ENOSPC, Outcome::Failed, false},
        FaultCase{"CreateIoError", Target::Existing, OutputCall::CreateTemporary, EIO, Outcome::Failed, false},
        FaultCase{"CreateNoSpaceExisting", Target::Existing, OutputCall::CreateTemporary, ENOSPC, Outcome::Failed,
                  false},
        FaultCase{"FolderTakesNoNewFile", Target::Existing, OutputCall::CreateTemporary, EACCES, Outcome::Saved, true},
        FaultCase{"WriteNoSpace", Target::Existing, OutputCall::Write, ENOSPC, Outcome::Failed, false},
        FaultCase{"WriteNoSpaceNewFile", Target::Missing, OutputCall::Write, ENOSPC, Outcome::Failed, false},
        FaultCase{"SyncIoError", Target::Existing, OutputCall::SyncFile, EIO, Outcome::Failed, false},
        FaultCase{"CloseIoError", Target::Existing, OutputCall::Close, EIO, Outcome::Failed, false},
        FaultCase{"ModeNotSet", Target::Existing, OutputCall::ChangeMode, EPERM, Outcome::Failed, false},
        FaultCase{"OwnerNotPermitted", Target::Existing, OutputCall::ChangeOwner, EPERM, Outcome::Saved, true},
        FaultCase{"OwnerIoError", Target::Existing, OutputCall::ChangeOwner, EIO, Outcome::Failed, false},
        FaultCase{"AttributeNotSupported", Target::Existing, OutputCall::CopyAttribute, ENOTSUP, Outcome::Saved, true},
        FaultCase{"AttributeNoSpace", Target::Existing, OutputCall::CopyAttribute, ENOSPC, Outcome::Failed, false},
        FaultCase{"RenameAcrossDevices", Target::Existing, OutputCall::Rename, EXDEV, Outcome::Failed, false},
        FaultCase{"RenameIoError", Target::Missing, OutputCall::Rename, EIO, Outcome::Failed, false},
        FaultCase{"RenameNotPermitted", Target::Existing, OutputCall::Rename, EPERM, Outcome::Saved, true},
        FaultCase{"FolderSyncIoError", Target::Existing, OutputCall::SyncFolder, EIO, Outcome::Unconfirmed, false},
        FaultCase{"FolderSyncIoErrorNewFile", Target::Missing, OutputCall::SyncFolder, EIO, Outcome::Unconfirmed,
                  false},
        // Written in place: for its hard links, or where a new file could not take its place.
        FaultCase{"InPlaceOpenRefused", Target::HardLinked, OutputCall::OpenTarget, EACCES, Outcome::Failed, true},
        FaultCase{"InPlaceReadBackIoError", Target::HardLinked, OutputCall::ReadBack, EIO, Outcome::Failed, true},
        FaultCase{"InPlaceReserveNoSpace", Target::HardLinked, OutputCall::Reserve, ENOSPC, Outcome::Failed, true},
        FaultCase{"InPlaceReserveOverQuota", Target::HardLinked, OutputCall::Reserve, EDQUOT, Outcome::Failed, true},
        FaultCase{"InPlaceWriteNoSpace", Target::HardLinked, OutputCall::Write, ENOSPC, Outcome::Failed, true},
        FaultCase{"InPlaceWriteIoError", Target::HardLinked, OutputCall::Write, EIO, Outcome::Failed, true},
        FaultCase{"InPlaceCutIoError", Target::HardLinked, OutputCall::Truncate, EIO, Outcome::Failed, true},
        FaultCase{"InPlaceSyncIoError", Target::HardLinked, OutputCall::SyncFile, EIO, Outcome::Failed, true},
        FaultCase{"InPlaceCloseIoError", Target::HardLinked, OutputCall::Close, EIO, Outcome::Failed, true},
        FaultCase{"NoNewFileThenNoSpace", Target::Existing, OutputCall::CreateTemporary, EACCES, Outcome::Failed, true,
                  OutputCall::Reserve, ENOSPC},
        FaultCase{"NoNewFileThenWriteIoError", Target::Existing, OutputCall::CreateTemporary, EACCES, Outcome::Failed,
                  true, OutputCall::Write, EIO},
        FaultCase{"NoRenameThenCutIoError", Target::Existing, OutputCall::Rename, EPERM, Outcome::Failed, true,
                  OutputCall::Truncate, EIO},
        FaultCase{"NoRenameThenSyncIoError", Target::Existing, OutputCall::Rename, EPERM, Outcome::Failed, true,
                  OutputCall::SyncFile, EIO},
        FaultCase{"OwnerNotKeptThenCloseIoError", Target::Existing, OutputCall::ChangeOwner, EPERM, Outcome::Failed,
                  true, OutputCall::Close, EIO},
        FaultCase{"AttributeNotKeptThenReadBackIoError", Target::Existing, OutputCall::CopyAttribute, ENOTSUP,
                  Outcome::Failed, true, OutputCall::ReadBack, EIO}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

namespace {

// What a save killed at one call leaves of a file written in place: the
// file as it is when the call is made. `failFrom` makes that call and every
// later call of its kind fail.
struct KilledAt : OutputFaults {
    std::string path;
    OutputCall at;
    int error = 0;
    std::vector<std::uint8_t> left;
    bool seen = false;
    KilledAt(std::string p, OutputCall call, int failing)
        : path(std::move(p))
        , at(call)
        , error(failing)
    {
    }
    int failure(OutputCall call) override
    {
        if (call != at)
            return 0;
        if (!seen)
            left = readBytes(path);
        seen = true;
        return error;
    }
};

} // namespace

// A file written in place keeps its old length until its new bytes are in
// it: a save killed before its bytes are written leaves the old file whole,
// one killed before its length is set leaves the new file whole when it
// grows or keeps its length. A write that keeps failing leaves the old bytes
// and the old length.
TEST(OutputFile, AFileWrittenInPlaceChangesLengthOnlyAfterItsBytes)
{
    struct Case {
        const char* name;
        std::size_t oldSize;
        std::size_t newSize;
        OutputCall at;
        int error;     // every call of the kind `at` fails with it (0: none)
        bool leftOld;  // what is left at `at`: the old bytes or the new ones
    };
    const Case cases[] = {
        {"GrowsKilledBeforeItsBytes", 1500, 3000, OutputCall::Write, 0, true},
        {"GrowsKilledBeforeItsLength", 1500, 3000, OutputCall::Truncate, 0, false},
        {"SameLengthKilledBeforeItsBytes", 1024, 1024, OutputCall::Write, 0, true},
        {"SameLengthKilledBeforeItsLength", 1024, 1024, OutputCall::Truncate, 0, false},
        {"GrowsAndEveryWriteFails", 1500, 3000, OutputCall::Write, EIO, true},
        {"ShrinksAndEveryWriteFails", 3000, 1500, OutputCall::Write, ENOSPC, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("site");
        const std::vector<std::uint8_t> before(c.oldSize, 0x11);
        const std::vector<std::uint8_t> after(c.newSize, 0x7E);
        writeBytes(path, before);
        fs::create_hard_link(path, dir.path() / "twin"); // written in place
        KilledAt killed(path, c.at, c.error);
        const OutputResult result
            = writeOutputFile(path, after.data(), after.size(), FileKinds::Any, {}, &killed);
        ASSERT_TRUE(killed.seen);
        EXPECT_EQ(killed.left, c.leftOld ? before : after);
        EXPECT_EQ(result.ok, c.error == 0) << result.reason;
        if (c.error != 0) {
            EXPECT_EQ(result.reason, std::generic_category().message(c.error));
            EXPECT_EQ(readBytes(path), before);
        } else {
            EXPECT_EQ(readBytes(path), after);
        }
    }
}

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
// unless a save still runs (and holds it locked), or it is not this user's:
// root removes only those of the file's own owner, whose the new file
// becomes before its rename. Other files' leftovers are left to their own
// saves.
TEST(OutputFile, LeftoversOfAKilledSaveAreRemovedAtTheNextSave)
{
    constexpr uid_t saver = static_cast<uid_t>(-1); // the leftover stays the saving user's
    struct Case {
        const char* name;
        const char* leftoverOf; // the file whose save was killed
        bool stillRunning;
        uid_t leftoverOwner;
        uid_t targetOwner;
        bool removed;
    };
    const uid_t other = 65534;
    const Case cases[] = {
        {"KilledSave", "site", false, saver, saver, true},
        {"RunningSave", "site", true, saver, saver, false},
        {"OtherFile", "site.pdf", false, saver, saver, false},
        {"AnotherUsersFile", "site", false, other, saver, false},
        {"TheTargetOwnersFile", "site", false, other, other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if ((c.leftoverOwner != saver || c.targetOwner != saver) && ::geteuid() != 0)
            continue; // another user's file can only be made by root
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
        if (c.leftoverOwner != saver) {
            ASSERT_EQ(::chown((dir.path() / killed.kept).c_str(), c.leftoverOwner, c.leftoverOwner), 0);
        }
        if (c.targetOwner != saver) {
            ASSERT_EQ(::chown(path.c_str(), c.targetOwner, c.targetOwner), 0);
        }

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

    // Names a person may pick, the form earlier versions gave their new files
    // (".NAME.HEX.tmp") among them, and anything but a regular file, stay.
    TempDir dir;
    const std::string path = dir.file("site");
    const std::vector<std::string> kept{".site.1.tmp", ".site.cafe.tmp", ".site.notes.tmp", ".sites.12.tmp", "site"};
    for (const std::string& name : kept)
        writeBytes(dir.file(name), oldBytes);
    KeepNewFile killed;
    killed.folder = dir.path();
    killed.before = folderEntries(dir.path());
    ASSERT_FALSE(write(path, FileKinds::Any, {}, &killed).ok);
    fs::remove(dir.path() / "kept-copy");
    fs::create_directory(dir.path() / killed.kept); // a folder of a leftover's name
    ASSERT_TRUE(write(path).ok);
    std::vector<std::string> expected = kept;
    expected.insert(expected.begin(), killed.kept);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(dir.path()), expected);
}

namespace {

// The new file a save of `name` in `dir` leaves when it is killed before its rename.
std::string killedSave(const TempDir& dir, const std::string& name)
{
    KeepNewFile killed;
    killed.folder = dir.path();
    killed.before = folderEntries(dir.path());
    if (write(dir.file(name), FileKinds::Any, {}, &killed).ok || killed.kept.empty())
        return {};
    fs::rename(dir.path() / "kept-copy", dir.path() / killed.kept);
    return killed.kept;
}

} // namespace

// While a LeftoverSearchOnce lasts, a folder is read once: the leftovers
// found then are removed at each file's save, one made after it stays until
// a later search.
TEST(OutputFile, ASearchOnceReadsEachFolderOnce)
{
    TempDir dir;
    writeBytes(dir.file("a"), oldBytes);
    writeBytes(dir.file("b"), oldBytes);
    const std::string ofA = killedSave(dir, "a");
    const std::string ofB = killedSave(dir, "b");
    ASSERT_FALSE(ofA.empty());
    ASSERT_FALSE(ofB.empty());
    std::string laterOfA;
    {
        const LeftoverSearchOnce once;
        ASSERT_TRUE(write(dir.file("a")).ok);
        EXPECT_FALSE(fs::exists(dir.path() / ofA));
        EXPECT_TRUE(fs::exists(dir.path() / ofB));
        laterOfA = killedSave(dir, "a");
        ASSERT_FALSE(laterOfA.empty());
        ASSERT_TRUE(write(dir.file("b")).ok);
        EXPECT_FALSE(fs::exists(dir.path() / ofB)) << "found by the first search";
        ASSERT_TRUE(write(dir.file("a")).ok);
        EXPECT_TRUE(fs::exists(dir.path() / laterOfA)) << "the folder was read again";
    }
    ASSERT_TRUE(write(dir.file("a")).ok);
    EXPECT_FALSE(fs::exists(dir.path() / laterOfA));
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"a", "b"}));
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

namespace {

constexpr uid_t otherUser = 65534;

struct LinkCase {
    const char* name;
    mode_t folderMode; // the folder holding the link
    uid_t folderOwner;
    uid_t linkOwner;   // the saving user is root (0)
    bool throughOwnLink; // reached through a link of the saving user elsewhere
    bool followed;
};

class LinkInAFolder : public testing::TestWithParam<LinkCase> {};

} // namespace

// A link is followed only where the system itself would follow it for a
// program that opened the path: in a sticky folder everyone may write to
// (such as /tmp), only a link of the saving user or of the folder's owner.
// Another user's link there is refused, so that it cannot make root
// overwrite the file it points at; the link and that file stay as they were.
TEST_P(LinkInAFolder, IsFollowedOnlyWhereTheSystemWould)
{
    const LinkCase c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user can only be made by root";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const fs::path shared = dir.path() / "shared";
    fs::create_directory(shared);
    const std::string victim = dir.file("victim");
    writeBytes(victim, oldBytes);
    const fs::path link = shared / "evil.tvc";
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    std::string path = link.string();
    if (c.throughOwnLink) {
        fs::create_symlink(link, dir.path() / "mine.tvc");
        path = dir.file("mine.tvc");
    }

    FileLock lock;
    const OutputResult locked = lockOutputFile(path, lock);
    EXPECT_EQ(locked.ok, c.followed) << locked.reason;
    EXPECT_EQ(lock.held(), c.followed);
    lock.release();
    const OutputResult result = write(path);
    EXPECT_EQ(result.ok, c.followed) << result.reason;
    EXPECT_EQ(readBytes(victim), c.followed ? newBytes : oldBytes);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(folderEntries(shared), std::vector<std::string>{"evil.tvc"});
    if (!c.followed) {
        for (const OutputResult& refused : {result, locked}) {
            EXPECT_EQ(refused.error, EACCES);
            EXPECT_EQ(refused.reason, "not following a link that another user made in a folder everyone may write to");
            EXPECT_FALSE(refused.unconfirmed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkInAFolder,
    testing::Values(LinkCase{"OwnLinkInASharedFolder", 01777, 0, 0, false, true},
                    LinkCase{"AnotherUsersLinkInASharedFolder", 01777, 0, otherUser, false, false},
                    LinkCase{"AnotherUsersLinkReachedThroughOwnLink", 01777, 0, otherUser, true, false},
                    LinkCase{"TheFolderOwnersLinkInASharedFolder", 01777, otherUser, otherUser, false, true},
                    LinkCase{"AnotherUsersLinkInAFolderThatIsNotSticky", 0777, 0, otherUser, false, true},
                    LinkCase{"AnotherUsersLinkInAStickyFolderNotAllMayWrite", 01775, 0, otherUser, false, true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

namespace {

// A folder everyone may write to and that is sticky, as /tmp, owned by root,
// beside a folder only root may enter.
struct SharedFolder {
    TempDir dir;
    fs::path shared = dir.path() / "shared";
    fs::path secret = dir.path() / "secret";
    SharedFolder()
    {
        ::chmod(dir.path().c_str(), 0755);
        fs::create_directory(shared);
        fs::create_directory(secret);
        ::chmod(shared.c_str(), 01777);
        ::chmod(secret.c_str(), 0700);
    }
    // A link in the shared folder, made by `owner`.
    void link(const fs::path& to, const std::string& name, uid_t owner) const
    {
        fs::create_symlink(to, shared / name);
        ::lchown((shared / name).c_str(), owner, owner);
    }
};

int exchange(const fs::path& a, const fs::path& b)
{
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE));
}

// Another user's program that swaps two entries of the shared folder at the
// moment the save makes one call: after the path was looked at, before the
// file is opened or the new file made.
struct SwapAt : OutputFaults {
    OutputCall at;
    fs::path a;
    fs::path b;
    bool swapped = false;
    SwapAt(OutputCall call, fs::path first, fs::path second)
        : at(call)
        , a(std::move(first))
        , b(std::move(second))
    {
    }
    int failure(OutputCall call) override
    {
        if (call == at && !swapped)
            swapped = exchange(a, b) == 0;
        return 0;
    }
};

} // namespace

// A link of another user as a folder in the middle of the path is refused as
// it is as the last part; the file it leads to stays as it was, and no file
// is made there.
TEST(OutputFile, AnotherUsersFolderLinkMidPathIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user can only be made by root";
    struct Case {
        const char* name;
        uid_t linkOwner;
        bool existing;
        bool followed;
    };
    const Case cases[] = {
        {"AnotherUsersLinkToAnExistingFile", otherUser, true, false},
        {"AnotherUsersLinkToANewFile", otherUser, false, false},
        {"OwnLinkToAnExistingFile", 0, true, true},
        {"OwnLinkToANewFile", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedFolder folders;
        const fs::path precious = folders.secret / "precious.txt";
        if (c.existing)
            writeBytes(precious.string(), oldBytes);
        folders.link(folders.secret, "d", c.linkOwner);
        const std::string path = (folders.shared / "d" / "precious.txt").string();

        FileLock lock;
        const OutputResult locked = lockOutputFile(path, lock);
        EXPECT_EQ(locked.ok, c.followed) << locked.reason;
        lock.release();
        const OutputResult result = write(path);
        EXPECT_EQ(result.ok, c.followed) << result.reason;
        EXPECT_EQ(result.linkRefused, !c.followed);
        if (c.followed)
            EXPECT_EQ(readBytes(precious.string()), newBytes);
        else if (c.existing)
            EXPECT_EQ(readBytes(precious.string()), oldBytes);
        else
            EXPECT_FALSE(fs::exists(precious));
        EXPECT_EQ(folderEntries(folders.secret).size(), c.existing || c.followed ? 1u : 0u);
    }
}

// An entry swapped for another user's link after the path was looked at
// leads nowhere: a pipe swapped for a link to a file is written as the pipe
// (its reader gets the bytes), and a folder swapped for a link to another
// folder keeps the new file in the folder that was looked at.
TEST(OutputFile, AnEntrySwappedForALinkMidSaveIsNotFollowed)
{
    const uid_t attacker = ::geteuid() == 0 ? otherUser : ::geteuid();
    {
        SCOPED_TRACE("PipeSwappedForALinkToAFile");
        SharedFolder folders;
        const fs::path pipe = folders.shared / "out.tvc";
        const fs::path victim = folders.secret / "victim";
        writeBytes(victim.string(), oldBytes);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
        folders.link(victim, "swap", attacker);
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK); // so that the write does not wait
        ASSERT_GE(reader, 0);
        SwapAt swap(OutputCall::OpenTarget, pipe, folders.shared / "swap");
        const OutputResult result = write(pipe.string(), FileKinds::Any, {}, &swap);
        ASSERT_TRUE(swap.swapped);
        std::vector<std::uint8_t> got(newBytes.size() + 1);
        const ssize_t n = ::read(reader, got.data(), got.size());
        ::close(reader);
        EXPECT_TRUE(result.ok) << result.reason;
        EXPECT_EQ(readBytes(victim.string()), oldBytes);
        got.resize(static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        EXPECT_EQ(got, newBytes);
    }
    {
        SCOPED_TRACE("FolderSwappedForALinkToAnotherFolder");
        SharedFolder folders;
        const fs::path mine = folders.shared / "d";
        fs::create_directory(mine);
        const fs::path victim = folders.secret / "precious.txt";
        writeBytes(victim.string(), oldBytes);
        writeBytes((mine / "precious.txt").string(), oldBytes);
        folders.link(folders.secret, "swap", attacker);
        SwapAt swap(OutputCall::CreateTemporary, mine, folders.shared / "swap");
        const OutputResult result = write((mine / "precious.txt").string(), FileKinds::Any, {}, &swap);
        ASSERT_TRUE(swap.swapped);
        EXPECT_TRUE(result.ok) << result.reason;
        EXPECT_EQ(readBytes(victim.string()), oldBytes);
        EXPECT_EQ(folderEntries(folders.secret), std::vector<std::string>{"precious.txt"});
        // The folder looked at, now named "swap", has the new file.
        EXPECT_EQ(readBytes((folders.shared / "swap" / "precious.txt").string()), newBytes);
    }
}

namespace {

// What another process does with the target's lock while this one saves.
enum class Holder {
    Holds,         // holds it throughout: the save gives up after its wait
    ReleasesSoon,  // holds it for a while, then exits
    Killed,        // killed while holding it: the lock goes with it
    ReplacesFile,  // renames a new file over the target, holds that one a while, then exits
    Caller,        // this process took it with lockOutputFile and passes it on
};

struct LockCase {
    const char* name;
    Holder holder;
    bool saved;
    int atLeastMs; // the save took at least this long...
    int atMostMs;  // ...and at most this long
};

class OutputLock : public testing::TestWithParam<LockCase> {};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Starts a process that locks `path` as `holder` says; returns once it holds the lock.
pid_t startHolder(Holder holder, const std::string& path)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(2);
        (void)!::write(ready[1], "1", 1);
        switch (holder) {
        case Holder::ReleasesSoon:
            sleepMs(400);
            ::_exit(0);
        case Holder::ReplacesFile: {
            sleepMs(300);
            const std::string fresh = path + ".fresh";
            const int next = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (next < 0 || ::flock(next, LOCK_EX) != 0 || ::write(next, "replaced", 8) != 8
                || ::rename(fresh.c_str(), path.c_str()) != 0)
                ::_exit(3);
            ::close(fd); // the old file's lock is gone; the new file's is still held
            sleepMs(400);
            ::_exit(0);
        }
        default:
            for (;;)
                ::pause();
        }
    }
    ::close(ready[1]);
    char byte = 0;
    const bool locked = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return locked ? child : -1;
}

} // namespace

// An existing file is locked while it is saved: a second save waits for the
// first (and for a file the first renamed over it), gives up after its wait
// with a clear reason and the file as it was, and is never blocked by a
// holder that died. A caller that locked the file itself passes the lock on.
TEST_P(OutputLock, SavesOfOneFileFollowOneAnother)
{
    const LockCase c = GetParam();
    TempDir dir;
    const std::string path = dir.file("site");
    writeBytes(path, oldBytes);

    pid_t holder = -1;
    FileLock own;
    if (c.holder == Holder::Caller) {
        const OutputResult locked = lockOutputFile(path, own);
        ASSERT_TRUE(locked.ok) << locked.reason;
        ASSERT_TRUE(own.held());
    } else {
        holder = startHolder(c.holder, path);
        ASSERT_GT(holder, 0);
        if (c.holder == Holder::Killed) {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
            holder = -1;
        }
    }

    const auto start = std::chrono::steady_clock::now();
    const OutputResult result = writeOutputFile(path, newBytes.data(), newBytes.size(), FileKinds::Any, {}, nullptr,
                                                c.holder == Holder::Caller ? &own : nullptr);
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (holder > 0) {
        ::kill(holder, SIGKILL);
        int status = 0;
        ::waitpid(holder, &status, 0);
        if (c.holder == Holder::ReplacesFile) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder could not replace the file";
        }
    }

    EXPECT_EQ(result.ok, c.saved) << result.reason;
    EXPECT_GE(tookMs, c.atLeastMs);
    EXPECT_LE(tookMs, c.atMostMs);
    EXPECT_EQ(readBytes(path), c.saved ? newBytes : oldBytes);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"site"});
    if (!c.saved) {
        EXPECT_EQ(result.error, EWOULDBLOCK);
        EXPECT_EQ(result.reason, "another program is saving this file; gave up after waiting 5 seconds");
        EXPECT_EQ(outputFailureText(result), result.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Holders, OutputLock,
    testing::Values(LockCase{"HeldThroughout", Holder::Holds, false, 5000, 8000},
                    LockCase{"ReleasedWithinTheWait", Holder::ReleasesSoon, true, 300, 4000},
                    LockCase{"HolderKilled", Holder::Killed, true, 0, 1000},
                    LockCase{"ReplacedWhileWaiting", Holder::ReplacesFile, true, 600, 4500},
                    LockCase{"HeldByTheCaller", Holder::Caller, true, 0, 1000}),
    [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// Writers that each read a counter, add one and write it back, all at once:
// holding the lock from the read to the write, none loses another's change,
// whether the file is replaced or (with a second link) written in place.
// Saves of a file that does not exist yet, all at once, all succeed: none
// takes another's new file for a leftover and removes it.
TEST(OutputLock, ManyWritersAtOnceLoseNoChange)
{
    constexpr int writers = 4;
    constexpr int rounds = 25;
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "written in place" : "replaced");
        TempDir dir;
        const std::string path = dir.file("counter");
        writeBytes(path, {'0'});
        if (hardLinked)
            fs::create_hard_link(path, dir.path() / "twin");
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w)
            threads.emplace_back([&] {
                for (int r = 0; r < rounds; ++r) {
                    FileLock lock;
                    if (!lockOutputFile(path, lock).ok) {
                        ++failures;
                        continue;
                    }
                    const std::vector<std::uint8_t> bytes = readBytes(path);
                    const std::string next = std::to_string(std::stoi(std::string(bytes.begin(), bytes.end())) + 1);
                    if (!writeOutputFile(path, next.data(), next.size(), FileKinds::Any, {}, nullptr, &lock).ok)
                        ++failures;
                }
            });
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(failures.load(), 0);
        const std::vector<std::uint8_t> bytes = readBytes(path);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::to_string(writers * rounds));
        EXPECT_EQ(folderEntries(dir.path()).size(), hardLinked ? 2u : 1u);
    }

    // Each round all writers start together on a file that does not exist yet.
    constexpr int newFiles = 100;
    TempDir dir;
    std::atomic<int> arrived{0};
    std::atomic<int> failures{0};
    std::string firstReason;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&] {
            for (int r = 0; r < newFiles; ++r) {
                ++arrived;
                while (arrived.load() < writers * (r + 1))
                    std::this_thread::yield();
                const OutputResult result = write(dir.file("new" + std::to_string(r) + ".pdf"));
                if (!result.ok && failures++ == 0)
                    firstReason = result.reason;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0) << firstReason;
    EXPECT_EQ(folderEntries(dir.path()).size(), std::size_t(newFiles)); // no new file left behind
    EXPECT_EQ(readBytes(dir.file("new0.pdf")), newBytes);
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
    EXPECT_EQ(full.reason, std::generic_category().message(ENOSPC));
    EXPECT_EQ(outputFailureText(full), full.reason); // the same words as every other output
    EXPECT_EQ(outputFailureText(ENOSPC, full.reason), "No space left on device");
    EXPECT_TRUE(write("/dev/null").ok);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(write("/dev/null", FileKinds::RegularOnly).notRegularFile);
}
#endif
