// Files the editor did not write itself: damaged headers, odd sizes, and
// settings outside their ranges. The window must never crash, never read
// past a list, report each unreadable file once, and keep what it cannot show.

#include "support/suite_main.h"
#include "core/config_image.h"
#include "report/print_box.h"
#include "support/model_compare.h"
#include "support/temp_dir.h"
#include "support/form_by_name.h"
#include "ui/main/travinbox.h"

#include <QListWidget>
#include <QtTest>

#include <filesystem>
#include <memory>

namespace damaged_files_test {

// A main window under test whose error prompts are recorded instead of shown. Members initialise
// in declaration order, so box has to stay above form, which is looked up in *box. The prompt
// handler captures this, so a Window has to stay where it was constructed.
struct Window {
    std::unique_ptr<TTravinBox> box = std::make_unique<TTravinBox>();
    const TTravinForm form = formtest::formByName(*box);
    QStringList errors;
    Window()
    {
        // Installed before FormShow, so an error raised while showing is recorded too. Title and
        // text are joined with "|" into one entry, so the list size is the number of reports.
        box->prompts().showError = [this](const QString& title, const QString& text) { errors << title + "|" + text; };
        box->FormShow();
    }
};

// Builds the bytes of a default configuration in memory. configImage is copied only after
// SetDefaults and FillSDdata have both run on the model.
std::vector<std::uint8_t> factoryImage()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    core::FillSDdata(model);
    return std::vector<std::uint8_t>(model.configImage.begin(), model.configImage.end());
}

class TestDamagedFiles : public QObject {
    Q_OBJECT

private slots:
    void wrongHeaderBytes_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        // Three offsets times five values give 15 rows. Each row expects the file to be refused,
        // so no value here may equal the correct byte at its offset.
        for (int offset : {0, 1, 2})
            for (int value : {0x00, 0x02, 0x7F, 0xB5, 0xFF})
                QTest::addRow("byte %d = %02x", offset, value) << offset << value;
    }

    void wrongHeaderBytes()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        testsupport::TempDir dir;
        std::vector<std::uint8_t> bytes = factoryImage();
        bytes[offset] = static_cast<std::uint8_t>(value);
        bytes[0x12] = 3; // would show three sources if it were read
        const std::string path = dir.file("header.tvc");
        testsupport::writeBytes(path, bytes);
        Window w;
        // A copy, not a reference: the comparison after loaddata needs the state from before it.
        const core::ConfigModel before = w.box->document()->model();
        const QString title = w.box->windowTitle();
        w.box->loaddata(QString::fromStdString(path));
        QCOMPARE(w.errors.size(), 1);
        QVERIFY(w.errors[0].startsWith("ERROR|"));
        QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.box->document()->model(), before)), QString());
        QCOMPARE(w.box->windowTitle(), title);
        // Still the six sources from start-up; three would mean byte 0x12 of the refused file had
        // been used.
        QCOMPARE(w.form.ListBox1->count(), 6);
    }

    void aLargeFileLoadsFromItsStart()
    {
        testsupport::TempDir dir;
        std::vector<std::uint8_t> bytes = factoryImage();
        bytes[0x12] = 4;
        // Grows the image to 1,048,576 bytes. resize only appends, so the valid start stays intact
        // and 0xEE fills the rest.
        bytes.resize(1 << 20, 0xEE);
        const std::string path = dir.file("large.tvc");
        testsupport::writeBytes(path, bytes);
        Window w;
        w.box->loaddata(QString::fromStdString(path));
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(w.form.ListBox1->count(), 4);
    }

    void savingOntoAFullDevice()
    {
        // On Linux this device opens normally but fails writes with "no space left", so the save
        // fails while writing.
        if (!std::filesystem::exists("/dev/full"))
            QSKIP("no /dev/full here");
        Window w;
        w.box->savedata(QStringLiteral("/dev/full"));
        QCOMPARE(w.errors.size(), 1);
        QVERIFY2(w.errors[0].startsWith("ERROR|/dev/full"), qPrintable(w.errors[0]));
        // The failed save must not have deleted the target or put a regular file in its place.
        QVERIFY(std::filesystem::is_character_file("/dev/full"));
    }

    // Every setting byte at 0, one above its highest listed value, and 255:
    // loaded, every source shown, reported and saved again.
    void settingsOutsideTheirRanges_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        // Offset and the highest value the editor itself ever writes there.
        const std::pair<int, int> settings[] = {
            {0x0F, 2},   {0x10, 3},  {0x11, 31}, {0x12, 10}, {0x13, 5},  {0x14, 120}, {0x15, 10}, {0x16, 160},
            {0x17, 2},   {0x18, 80}, {0x19, 72}, {0x1A, 128}, {0x1B, 72}, {0x1C, 0x7F}, {0x1D, 2},  {0x1E, 13},
            {0x1F, 5},   {0x20, 4},  {0x21, 15}, {0x22, 15}, {0x23, 1},  {0x24, 254}, {0x25, 15},
        };
        // 23 settings with three values each make 69 rows; offset 0x12, with highest value 10, is
        // tried with 0, 11 and 255.
        for (const auto& [offset, highest] : settings)
            for (int value : {0, highest + 1, 255})
                QTest::addRow("0x%02x = %d", offset, value) << offset << value;
    }

    void settingsOutsideTheirRanges()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        testsupport::TempDir dir;
        std::vector<std::uint8_t> bytes = factoryImage();
        // The names the editor saves for the factory configuration.
        const char* memories[] = {"Speicher A", "Speicher B", "Speicher C", "Speicher D",
                                  "Speicher E", "Speicher F", "Speicher G", "Speicher H"};
        // Slot i covers 16 bytes from 0x40 + 16 * i. For i = 2 the name takes 0x60 to 0x69, the
        // terminator 0x6A, and 0xFF remains up to 0x6F. The fill has to come first, and the 10 is
        // the length of each name above.
        for (int i = 0; i < 8; ++i) {
            std::fill(bytes.begin() + 0x40 + 16 * i, bytes.begin() + 0x50 + 16 * i, 0xFF);
            std::copy(memories[i], memories[i] + 10, bytes.begin() + 0x40 + 16 * i);
            bytes[0x40 + 16 * i + 10] = 0;
        }
        bytes[offset] = static_cast<std::uint8_t>(value);
        const std::string path = dir.file("in.tvc");
        testsupport::writeBytes(path, bytes);

        Window w;
        w.box->loaddata(QString::fromStdString(path));
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        QVERIFY(w.form.ListBox1->count() >= 1 && w.form.ListBox1->count() <= 10);
        for (int row = 0; row < w.form.ListBox1->count(); ++row) {
            w.form.ListBox1->setCurrentRow(row); // as a user's selection does
            QCOMPARE(w.box->document()->model().currentSource, row);
        }
        // Finding the closing tags shows that the report was built to its end.
        w.box->parts().printBox->fillpage();
        QVERIFY(w.box->parts().printBox->pageText().find("</body></html>") != std::string::npos);

        const std::string out = dir.file("out.tvc");
        w.box->savedata(QString::fromStdString(out));
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        // Out-of-range bytes are expected back unchanged, apart from the two offsets adjusted
        // below.
        std::vector<std::uint8_t> expected = bytes;
        // 128 comes back as 0, and 255 as 127.
        if (offset == 0x1C)
            expected[offset] = static_cast<std::uint8_t>(value & 0x7F); // bit 7 is not part of the format
        if (offset == 0x23)
            expected[offset] = value != 0; // the routing switch stores on or off
        const std::vector<std::uint8_t> saved = testsupport::readBytes(out);
        // Compared first and as integers, so a failure prints both numbers.
        QCOMPARE(int(saved[offset]), int(expected[offset]));
        // Of the rows 0, 4 and 255 only 0 gets here. Taking the saved names into expected exempts
        // all eight slots, 0x40 to 0xBF, from the loop below.
        if (offset == 0x10 && value <= 3) // a language of the table renames the default memory names
            std::copy(saved.begin() + 0x40, saved.begin() + 0xC0, expected.begin() + 0x40);
        // Covers the whole image, so a setting that disturbs another byte fails too, reported for
        // example as "byte 0x012".
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(saved[i] == expected[i], qPrintable(QStringLiteral("byte 0x%1").arg(i, 3, 16, QLatin1Char('0'))));
    }
};

TRAVIN_SUITE_TEST(TestDamagedFiles, "tst_damaged_files")

} // namespace damaged_files_test

#include "tst_damaged_files.moc"
