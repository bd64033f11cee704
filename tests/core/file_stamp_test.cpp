/*
 * Checks that the stamp of a file differs after a change on disk and stays equal when nothing
 * about that file changed. Each row of a table names a change, carries the function that makes it
 * inside a temporary folder, and says whether the stamp must differ. One parameterised test stamps
 * the file, applies the row's change and stamps again. A separate test covers paths that have no
 * stamp at all.
 */
#include "core/file_stamp.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <functional>
#include <vector>

using core::stampOf;

namespace {

struct Change {
    const char* name;
    // Runs after the first stamp is taken and finds both a.tvc and other.tvc in the folder.
    std::function<void(const testsupport::TempDir&)> apply;
    bool noticed;
};

class FileStampTest : public ::testing::TestWithParam<Change> {};

} // namespace

// A file as it was read: every way another program can change it is noticed,
// reading it again is not.
TEST_P(FileStampTest, NoticesChangesOnDisk)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("a.tvc");
    testsupport::writeBytes(file, std::vector<std::uint8_t>(1024, 0x11));
    // Must exist before the change runs: the link row points a.tvc at it, and equal bytes keep
    // size and content from giving the link away.
    testsupport::writeBytes(dir.file("other.tvc"), std::vector<std::uint8_t>(1024, 0x11));
    const core::FileStamp before = stampOf(file);
    ASSERT_TRUE(before.exists);
    EXPECT_EQ(before.size, 1024u);
    GetParam().apply(dir);
    EXPECT_EQ(stampOf(file) != before, GetParam().noticed) << GetParam().name;
}

namespace {

std::vector<Change> changes()
{
    return {
        Change{"nothing", [](const testsupport::TempDir&) {}, false},
        Change{"one byte rewritten",
               [](const testsupport::TempDir& d) {
                   // The length stays 1024, so comparing sizes alone would miss the change at byte
                   // 700.
                   std::vector<std::uint8_t> bytes(1024, 0x11);
                   bytes[700] = 0x12;
                   testsupport::writeBytes(d.file("a.tvc"), bytes);
               },
               true},
        Change{"grown", [](const testsupport::TempDir& d) { testsupport::writeBytes(d.file("a.tvc"), std::vector<std::uint8_t>(1025, 0x11)); }, true},
        Change{"removed", [](const testsupport::TempDir& d) { std::filesystem::remove(d.file("a.tvc")); }, true},
#ifndef _WIN32
        Change{"replaced by a link to a file with the same bytes",
               [](const testsupport::TempDir& d) {
                   // create_symlink fails when the name is taken, so the old file has to go first.
                   std::filesystem::remove(d.file("a.tvc"));
                   std::filesystem::create_symlink(d.file("other.tvc"), d.file("a.tvc"));
               },
               true},
#endif
        Change{"its folder's other files changed",
               [](const testsupport::TempDir& d) { testsupport::writeBytes(d.file("other.tvc"), {1, 2, 3}); }, false},
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Changes, FileStampTest, ::testing::ValuesIn(changes()),
    [](const ::testing::TestParamInfo<Change>& info) {
        // Google Test takes only letters, digits and underscores in these names, so the spaces of
        // "one byte rewritten" become underscores. Two rows must not end up with the same name.
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(FileStamp, AMissingOrEmptyPathHasNoStamp)
{
    EXPECT_FALSE(stampOf("").exists);
    testsupport::TempDir dir;
    EXPECT_FALSE(stampOf(dir.file("none.tvc")).exists);
    EXPECT_FALSE(stampOf(dir.path().string()).exists); // a folder is no file
}
