// A configuration's site details and their file beside it: the file's form
// and refusals, no file without details, removal of the last detail, an
// atomic write under the configuration's lock.

#include "core/config_file.h"
#include "core/config_model.h"
#include "core/document_state.h"
#include "core/site_details.h"
#include "core/site_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace site_file_test {

namespace fs = std::filesystem;
using testsupport::readText;
using testsupport::TempDir;

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file,
// so a reader called next finds the whole text. Binary mode keeps line ends as given.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Details with every field set to a text of its own, so that a field read
// into the wrong place shows.
core::SiteDetails everyField()
{
    // The counter gives each field that is not a date its own number, so two swapped fields
    // compare unequal. Date fields take a real day in the form YYYY-MM-DD, because the reader
    // refuses other text there.
    core::SiteDetails details;
    int n = 0;
    for (const core::SiteField& field : core::siteFields())
        core::siteText(field, details) = field.kind == core::SiteTextKind::Date ? "2027-01-05"
                                                                                : "Wohnzimmer Süd " + std::to_string(++n);
    // These two replace the numbered texts from the loop with ones holding line breaks and a tab,
    // so the round trip also covers the characters that need escaping in JSON. The name field, by
    // contrast, is refused with a line break in it.
    details.address = "Gartenweg 3\n12345 Musterstadt";
    details.notes = "Beamer:\tlinks\nKabel im Schacht";
    return details;
}

// Saves a default model under the given name in the temporary folder and returns the full path. It
// checks with EXPECT because the fatal ASSERT macros return without a value and so cannot stand in
// a function that returns a string.
std::string configFile(const TempDir& dir, const std::string& name)
{
    core::ConfigModel model;
    core::SetDefaults(model);
    const std::string path = dir.file(name);
    EXPECT_TRUE(core::saveConfigFile(path, model).ok);
    return path;
}

TEST(SiteFile, NamedBesideTheConfigurationOutsideItsGlobs)
{
    // The suffix is added to the whole name and does not replace an extension: .tvc becomes
    // .tvc.site, and a name without an extension just gains .site.
    EXPECT_EQ(core::siteFilePath("Haus Müller.tvc"), "Haus Müller.tvc.site");
    EXPECT_EQ(core::siteFilePath("sites/bar"), "sites/bar.site");
    EXPECT_EQ(core::siteFilePath("-"), ""); // standard output has nothing beside it
}

TEST(SiteFile, EveryFieldRoundTripsThroughTheFileAndTheConfigurationStaysAsItWas)
{
    TempDir dir;
    const std::string config = configFile(dir, "Haus Müller.tvc");
    // Taken before the details are written, so that the later comparison shows any byte of the
    // configuration that the write touched.
    const std::string bytes = readText(config);
    const core::SiteDetails written = everyField();
    const core::SiteWriteResult result = core::writeSiteFile(config, written);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.wrote);
    EXPECT_EQ(result.path, dir.file("Haus Müller.tvc.site"));
    EXPECT_EQ(readText(config), bytes);

    const std::string text = readText(result.path);
    EXPECT_EQ(nlohmann::json::parse(text).at("format"), core::siteFormatVersion);
    EXPECT_NE(text.find("\"zones\": {\n    \"A\": \"" + written.zoneLabel[0] + "\""), std::string::npos) << text;

    core::SiteDetails read;
    const core::SiteReadResult back = core::readSiteFile(config, read);
    ASSERT_EQ(back.status, core::SiteLoad::Loaded) << back.message(0);
    EXPECT_TRUE(read == written);
}

TEST(SiteFile, NoDetailsWriteNoFileAndRemovingTheLastRemovesIt)
{
    TempDir dir;
    const std::string config = configFile(dir, "bar.tvc");
    // Having nothing to write counts as success, so a caller must look at wrote, and not at ok, to
    // learn whether a file was made.
    core::SiteWriteResult result = core::writeSiteFile(config, core::SiteDetails{});
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.wrote);
    EXPECT_FALSE(fs::exists(core::siteFilePath(config)));

    core::SiteDetails details;
    // One label is enough to make the details count as present. Index 3 is the last of the four
    // outlets, so a check for emptiness that stops early would show here.
    details.outletLabel[3] = "Leinwand";
    ASSERT_TRUE(core::writeSiteFile(config, details).wrote);
    ASSERT_TRUE(fs::exists(core::siteFilePath(config)));
    details.outletLabel[3].clear();
    // The same call that writes also removes: with empty details and a file from before, it
    // deletes that file and reports removed. Otherwise the next read would bring the cleared label
    // back.
    result = core::writeSiteFile(config, details);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.removed);
    EXPECT_FALSE(fs::exists(core::siteFilePath(config)));

    // Without a file the details read as none, also over details held before.
    core::SiteDetails read = everyField();
    // The details start out full, so a reader that merely returned on a missing file would leave
    // the old texts in place and fail the check for emptiness.
    EXPECT_EQ(core::readSiteFile(config, read).status, core::SiteLoad::None);
    EXPECT_TRUE(read.empty());
}

TEST(SiteFile, NothingIsWrittenBesideAStream)
{
    TempDir dir;
    // Both targets succeed without a file. For "-" the site path is empty, while /dev/null would
    // give a usable name, which is why its absence is checked below.
    EXPECT_TRUE(core::writeSiteFile("-", everyField()).ok);
    EXPECT_TRUE(core::writeSiteFile("/dev/null", everyField()).ok);
    EXPECT_FALSE(fs::exists("/dev/null.site"));
}

// Makes one chosen output call fail with ENOSPC and lets the others through by returning 0. The
// value returned is an errno code, whose system text ends the message checked in the test below.
struct FailAt : core::OutputFaults {
    core::OutputCall call;
    explicit FailAt(core::OutputCall c) : call(c) {}
    int failure(core::OutputCall made) override { return made == call ? ENOSPC : 0; }
};

TEST(SiteFile, AFailedWriteLeavesTheOldFileWholeAndSaysSo)
{
    TempDir dir;
    const std::string config = configFile(dir, "bar.tvc");
    core::SiteDetails old;
    old.name = "Bar Seeblick";
    ASSERT_TRUE(core::writeSiteFile(config, old).wrote);
    const std::string before = readText(core::siteFilePath(config));
    // The calls fail one at a time, up to the rename. The old file must keep its bytes at each of
    // them, which holds only if the new text goes to another file first and takes the old name
    // last.
    for (const core::OutputCall call : {core::OutputCall::Write, core::OutputCall::SyncFile, core::OutputCall::Rename}) {
        FailAt fault(call);
        // The null pointer is the place for a lock the caller already holds; the fault object
        // follows it.
        const core::SiteWriteResult result = core::writeSiteFile(config, everyField(), nullptr, &fault);
        EXPECT_FALSE(result.ok) << int(call);
        EXPECT_EQ(readText(core::siteFilePath(config)), before) << int(call);
        // The message has two halves: the configuration itself was saved, and only its details
        // failed. The caller passes in the name to show for the configuration, and 0 selects
        // English.
        EXPECT_EQ(result.message("bar.tvc", 0),
                  "bar.tvc was saved, but its site details could not be written to " + core::siteFilePath(config)
                      + ": No space left on device");
    }
    // After three failed writes the folder holds just the two files, so each failure also has to
    // clear away its temporary file.
    EXPECT_EQ(std::vector<std::string>(testsupport::folderEntries(dir.path())),
              (std::vector<std::string>{"bar.tvc", "bar.tvc.site"}));
}

TEST(SiteFile, WrittenOnlyUnderTheConfigurationsLock)
{
    TempDir dir;
    const std::string config = configFile(dir, "bar.tvc");
    // The lock is taken on the configuration's path, not on that of the site file, so one lock
    // covers both files. acquire returns 0 on success.
    core::FileLock other; // another program saving the configuration
    ASSERT_EQ(other.acquire(config), 0);
    ASSERT_TRUE(other.held());
    // With no lock handed over, the writer must take its own and finds it held. The wait of zero
    // milliseconds makes it give up at once, and lockBusy tells this refusal from a failed write.
    const core::SiteWriteResult refused = core::writeSiteFile(config, everyField(), nullptr, nullptr,
                                                              std::chrono::milliseconds(0));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.output.lockBusy);
    EXPECT_FALSE(fs::exists(core::siteFilePath(config)));
    // The holder of the lock writes its own site details.
    EXPECT_TRUE(core::writeSiteFile(config, everyField(), &other).wrote);
}

// One text to refuse, with the expected reason and the values that go with it, such as the key's
// path, or the version found followed by the one supported.
struct Refusal {
    const char* text;
    text::SiteText id;
    std::vector<std::string> values;
};

TEST(SiteFile, RefusesWhatItCannotKeepAndLeavesTheDetailsAsTheyWere)
{
    const std::string tooLong(257, 'x');
    // Nested keys are reported with their path, as in zones.D. The outlets need exactly four
    // entries, so both five and one are refused. 2027-02-29 has the right form but is no real day,
    // as 2027 is not a leap year, while 5.1.2027 already fails on its form.
    const std::vector<Refusal> cases = {
        {"[1]", text::SiteText::NotObject, {}},
        {"{\"name\": \"x\"}", text::SiteText::NoFormat, {}},
        {"{\"format\": 2}", text::SiteText::NewerFormat, {"2", "1"}},
        {"{\"format\": 1, \"room\": \"x\"}", text::SiteText::UnknownKey, {"room"}},
        {"{\"format\": 1, \"zones\": {\"D\": \"x\"}}", text::SiteText::UnknownKey, {"zones.D"}},
        {"{\"format\": 1, \"outlets\": [\"\", \"\", \"\", \"\", \"fifth\"]}", text::SiteText::OutletCount, {"outlets", "4"}},
        {"{\"format\": 1, \"outlets\": [\"first\"]}", text::SiteText::OutletCount, {"outlets", "4"}},
        {"{\"format\": 1, \"client\": 7}", text::SiteText::NotText, {"client"}},
        {"{\"format\": 1, \"name\": \"a\\nb\"}", text::SiteText::Control, {"name"}},
        {"{\"format\": 1, \"notes\": \"a\\u0007\"}", text::SiteText::Control, {"notes"}},
        {"{\"format\": 1, \"handoverDate\": \"2027-02-29\"}", text::SiteText::NotDate, {"handoverDate"}},
        {"{\"format\": 1, \"handoverDate\": \"5.1.2027\"}", text::SiteText::NotDate, {"handoverDate"}},
    };
    for (const Refusal& c : cases) {
        // Each case starts from full details, so a reader that filled in fields before meeting the
        // fault would show. everyField gives the same result on each call, so a fresh one serves
        // for the comparison.
        core::SiteDetails details = everyField();
        const core::SiteFault fault = core::readSiteFileText(c.text, details);
        EXPECT_FALSE(fault.ok) << c.text;
        EXPECT_EQ(fault.id, c.id) << c.text;
        EXPECT_EQ(fault.values, c.values) << c.text;
        EXPECT_TRUE(details == everyField()) << c.text;
    }
    core::SiteDetails details;
    // Built here and not in the table, whose entries hold plain pointers: one into a concatenated
    // string would dangle once that temporary is gone. The 257 characters are one more than the
    // 256 named in the refusal.
    const core::SiteFault longName = core::readSiteFileText("{\"format\": 1, \"name\": \"" + tooLong + "\"}", details);
    EXPECT_EQ(longName.id, text::SiteText::TooLong);
    EXPECT_EQ(longName.values, (std::vector<std::string>{"name", "256"}));
    // One byte over the limit. Spaces alone are not valid JSON either, so getting FileTooLarge
    // shows that the size is judged before the text is parsed.
    EXPECT_EQ(core::readSiteFileText(std::string(core::siteFileMostBytes + 1, ' '), details).id,
              text::SiteText::FileTooLarge);
    // Line breaks where a field takes them, a leap day, and a missing key as empty.
    ASSERT_TRUE(core::readSiteFileText(
                    "{\"format\": 1, \"address\": \"a\\nb\", \"handoverDate\": \"2028-02-29\"}", details).ok);
    EXPECT_EQ(details.address, "a\nb");
    EXPECT_EQ(details.name, "");
}

TEST(SiteFile, AFileThatIsNoSiteDetailsIsFaultyWithItsName)
{
    TempDir dir;
    const std::string config = configFile(dir, "bar.tvc");
    // Valid JSON in a supported format, so the fault lies in the field alone and the message can
    // name it.
    writeText(core::siteFilePath(config), "{\"format\": 1, \"name\": 3}");
    core::SiteDetails details;
    const core::SiteReadResult read = core::readSiteFile(config, details);
    EXPECT_EQ(read.status, core::SiteLoad::Faulty);
    // The message joins the file's path, a general sentence, the key and the reason. The argument
    // picks the language, 0 for English and 1 for German, and the key stays the same in both.
    EXPECT_EQ(read.message(0), core::siteFilePath(config) + ": these site details cannot be read: name: not a text");
    EXPECT_EQ(read.message(1),
              core::siteFilePath(config) + ": Diese Angaben zur Anlage lassen sich nicht lesen: name: kein Text");
}

TEST(SiteFile, EditingTheDetailsChangesTheDocument)
{
    core::ConfigModel a;
    core::SetDefaults(a);
    core::ConfigModel b = a;
    EXPECT_TRUE(core::sameDocument(a, b));
    // sameDocument has to look beyond the image: this label counts as an edit although both images
    // stay equal, so a comparison of images alone would miss it.
    b.site.zoneLabel[1] = "Küche";
    EXPECT_FALSE(core::sameDocument(a, b));
    EXPECT_EQ(core::imageOf(a), core::imageOf(b)); // never in the file's bytes
}

} // namespace site_file_test
