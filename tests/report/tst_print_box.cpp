/*
 * Drives TPrintBox through its real buttons, page panel and shortcuts, and checks the captions,
 * places, result codes and PDF files that come out. The box reaches the outside through
 * replaceable callbacks for the page, the document's name, the PDF path, errors and comparing, so
 * tests plug in lambdas that count calls or record arguments. A page must first be set with
 * fillpage or showPage; printing and exporting then work on what is shown. PDFs are judged by
 * their raw bytes, by their unpacked drawing commands or by the text pdftotext reads. Tests that
 * need a box build their own, so no state passes between them.
 */
#include "report/print_box.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "text/file_texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QElapsedTimer>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <utility>
#include <string>

namespace {

// The drawing commands of the first page: the first zlib-compressed stream
// that draws text.
QByteArray firstPageDrawing(const QByteArray& pdf)
{
    qsizetype at = 0;
    // The search also hits the tail of an "endstream\n". What follows there is no zlib data, so
    // qUncompress returns an empty array, the "BT" test fails and the next search goes on to the
    // real stream.
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        // Steps over the 7 bytes of "stream\n", so that the data starts at its first packed byte
        // and the next search cannot find the same place again.
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0)
            break;
        // qUncompress expects four bytes with the unpacked size, highest byte first, ahead of the
        // zlib data, and a PDF stream has none. The bytes 00 10 00 00 make 0x100000, which is
        // 1048576.
        QByteArray packed(4, '\0');
        packed[1] = 0x10; // a size hint of 1 MiB; qUncompress grows past it if needed
        packed += pdf.mid(at, end - at);
        const QByteArray drawing = qUncompress(packed);
        // BT is the PDF operator that begins a text object, so streams without page text are
        // passed over.
        if (drawing.contains("BT"))
            return drawing;
    }
    // Empty when no stream draws text or a stream has no end; the caller checks for this before it
    // looks at the commands.
    return {};
}

// The text of one page of a PDF file, as poppler's pdftotext reads it.
QString pdfPageText(const QString& path, int page)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return {};
    // The same number for -f and -l limits the run to one page, -layout keeps the lines where they
    // stand on the paper, and the last "-" sends the text to standard output.
    const testsupport::CommandRun done = testsupport::runCommand({program.toStdString(), "-f", std::to_string(page), "-l",
                                                                  std::to_string(page), "-layout", path.toStdString(), "-"});
    // A failed run gives the same empty text as a missing tool or a blank page. The caller reads
    // pages until it gets an empty one, so it has to look for the tool itself first.
    return done.exitCode == 0 ? QString::fromStdString(done.out) : QString();
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here.
class TestPrintBox : public QObject {
    Q_OBJECT
private slots:
    void controlsAndResizeRule();
    void buttonCaptionsFollowTheLanguage();
    void clickIntoThePageRebuildsIt();
    void printsThePageIntoAPdf();
    void cancelClosesWithResult2();
    void closingThePreviewClosesWithResult1();
    void exportAndCompareButtonsBesideCancel();
    void anotherPageUntilTheNextFillpage();
    void exportPdfButtonWritesTheShownPage();
    // Not a test of its own: Qt Test calls it to fill the table for the slot of the same name
    // without "_data", which then runs once per row.
    void exportPdfDialogAddsTheSuffix_data();
    void exportPdfDialogAddsTheSuffix();
    void exportPdfFailureKeepsTheOldFile();
    void exportPdfKeepsTheNameBytesAndRefusesPipes();
    void paperFollowsTheLocale();
    void paperFollowsLcPaperFirst();
    void printedPagesKeepBlocksTogether();
};

void TestPrintBox::controlsAndResizeRule()
{
    TPrintBox box;
    QCOMPARE(box.objectName(), QStringLiteral("PrintBox"));
    QCOMPARE(box.windowTitle(), QStringLiteral("PrintBox"));
    // The window can be closed but neither minimized nor maximized.
    QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);

    auto* print = box.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    auto* cancel = box.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    auto* panel = box.findChild<QTextBrowser*>(QStringLiteral("IpHtmlPanel1"));
    QVERIFY(print && cancel && panel);
    QVERIFY(!print->icon().isNull());

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.size(), QSize(480, 480));
    QCOMPARE(print->geometry(), QRect(9, 9, 100, 30));
    QCOMPARE(cancel->geometry(), QRect(128, 9, 100, 30));
    // The panel starts at (9, 48) and takes the window's size less 20 in width and 60 in height:
    // 480 - 20 = 460 and 480 - 60 = 420. The sizes below follow the same rule, as 600 x 500 gives
    // 580 x 440.
    QCOMPARE(panel->geometry(), QRect(9, 48, 460, 420));

    box.resize(600, 500);
    // The window system may apply a new size later, so the comparison is repeated until it holds
    // or times out. The panel is looked at only after that.
    QTRY_COMPARE(box.size(), QSize(600, 500));
    QCOMPARE(panel->geometry(), QRect(9, 48, 580, 440));

    box.resize(300, 200);
    QTRY_COMPARE(box.size(), QSize(300, 200));
    QCOMPARE(panel->geometry(), QRect(9, 48, 280, 140));
    // The buttons keep their place and size even in the smaller window; only the panel gives way.
    QCOMPARE(print->geometry(), QRect(9, 9, 100, 30));
}

void TestPrintBox::buttonCaptionsFollowTheLanguage()
{
    TPrintBox box;
    const struct {
        int language;
        const char* print;
        const char* cancel;
    } cases[] = {
        {0, "Print", "Cancel"},
        {1, "Drucken", "Abbrechen"},
        {2, "Imprimer", "Annuler"},
        {3, "Imprimir", "Cancelar"},
    };
    for (const auto& c : cases) {
        // One box goes through all the languages in turn, so a caption that is set only once, at
        // the start, would fail from the second case on.
        box.applyLanguage(c.language);
        QCOMPARE(box.BitBtn1->text(), QString::fromUtf8(c.print));
        QCOMPARE(box.BitBtn2->text(), QString::fromUtf8(c.cancel));
    }
}

void TestPrintBox::clickIntoThePageRebuildsIt()
{
    TPrintBox box;
    int calls = 0;
    // The number in the page's text tells which build is on show, and the counter tells how often
    // the source was asked. Together they catch both a stale page and a needless second build.
    box.pageSource = [&calls] {
        ++calls;
        // The literal is split after \xBC because a hex escape takes in every hex digit that
        // follows, and the "c" of "che" is one.
        return std::string("<html><body><b>Build ") + std::to_string(calls) + " &amp; K\xC3\xBC" "che</b></body></html>";
    };
    box.fillpage();
    QCOMPARE(calls, 1);
    // pageText gives the HTML as the source built it, with its entity and UTF-8 bytes. The panel's
    // plain text below has "&amp;" turned into "&".
    QCOMPARE(box.pageText(), std::string("<html><body><b>Build 1 &amp; K\xC3\xBC" "che</b></body></html>"));
    QCOMPARE(box.IpHtmlPanel1->toPlainText(), QString::fromUtf8("Build 1 & K\xC3\xBC" "che"));

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The click goes to the viewport because a scroll area gets its mouse events there and not on
    // its outer frame.
    QTest::mouseClick(box.IpHtmlPanel1->viewport(), Qt::LeftButton, {}, QPoint(200, 150));
    QCOMPARE(calls, 2);
    QCOMPARE(box.IpHtmlPanel1->toPlainText(), QString::fromUtf8("Build 2 & K\xC3\xBC" "che"));

    // Without a source the page is empty, not the old one.
    box.pageSource = nullptr;
    box.fillpage();
    QCOMPARE(box.pageText(), std::string());
    QCOMPARE(box.IpHtmlPanel1->toPlainText(), QString());
}

void TestPrintBox::printsThePageIntoAPdf()
{
    TPrintBox box;
    box.pageSource = [] {
        std::string page = "<html><body><font size=\"5\">Travin Configuration: Travin.tvc<br></font>";
        for (int i = 0; i < 150; ++i) // long enough for more than one page
            page += "<font size=\"1\">line " + std::to_string(i) + "</font><br>";
        return page + "</body></html>";
    };
    box.fillpage();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    box.printPage(&printer);

    // The test sets a paper size but no margins, so the half inch read back here was set by
    // printPage.
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Inch);
    QCOMPARE(margins, QMarginsF(0.5, 0.5, 0.5, 0.5));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // Page objects are written as "/Type /Page" (the page tree as "/Type /Pages").
    QVERIFY(pdf.count("/Type /Page\n") >= 2);

    // The page is drawn from 0.5 inch in on A4 (595 x 842 pt): origin at
    // 36 pt from the left and 806 pt from the bottom, and the first line
    // starts at that left edge, with no margin of the document's own.
    const QByteArray drawing = firstPageDrawing(pdf);
    QVERIFY(!drawing.isEmpty());
    // An inch is 72 pt, so half an inch is 36 pt. PDF counts upwards from the bottom edge, hence
    // 842 - 36 = 806 for the top of the text area.
    QVERIFY2(drawing.contains(" 36 806 cm\n"), drawing.left(200).constData());
    // Captures the x of the first move (Td) after a text matrix (Tm). It is relative to the origin
    // checked above, so 0 means that the text starts right at the margin.
    const QRegularExpression firstLine(QStringLiteral("Tm\\s+(\\S+) \\S+ Td"));
    const QRegularExpressionMatch first = firstLine.match(QString::fromLatin1(drawing));
    QVERIFY(first.hasMatch());
    QCOMPARE(first.captured(1).toDouble(), 0.0);
}

void TestPrintBox::cancelClosesWithResult2()
{
    TPrintBox box;
    // open() returns at once, unlike exec(), so the test can go on and click while the dialog is
    // up.
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy finished(&box, &QDialog::finished);
    QTest::mouseClick(box.BitBtn2, Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    // Cancel ends with 2, not with QDialog's usual Rejected, which is 0. Callers that tell the
    // outcomes apart rely on this number, as on the 1 after printing.
    QCOMPARE(finished.at(0).at(0).toInt(), 2);
    QCOMPARE(box.result(), 2);
    QVERIFY(!box.isVisible());
}

void TestPrintBox::closingThePreviewClosesWithResult1()
{
    TPrintBox box;
    box.pageSource = [] { return std::string("<html><body>Travin Configuration: Travin.tvc</body></html>"); };
    box.fillpage();
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // Close the preview as the user would once it is up; give up after a while.
    bool previewSeen = false;
    int tries = 0;
    // A std::function, so that the lambda can name itself and set the timer for its next try.
    std::function<void()> closePreview = [&] {
        // The cast gives null while the active modal widget is still the box itself or no preview
        // is up yet, and the poll then tries again.
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview) {
            previewSeen = true;
            preview->close();
        } else if (++tries < 100) {
            // With 50 ms between calls, the hundredth call gives up after about 5 seconds.
            QTimer::singleShot(50, &box, closePreview);
        } else if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &box) {
            // Closes some other modal window that came up in place of the preview, so that the
            // click can return and the test fails on previewSeen instead of hanging. The box
            // itself is left open.
            modal->close();
        }
    };
    // Must be set before the click: the click does not return until the modal preview is closed,
    // and only timers running in the preview's event loop can close it.
    QTimer::singleShot(50, &box, closePreview);
    QSignalSpy finished(&box, &QDialog::finished);
    QTest::mouseClick(box.BitBtn1, Qt::LeftButton);

    QVERIFY(previewSeen);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(box.result(), 1);
    QVERIFY(!box.isVisible());
}

void TestPrintBox::exportAndCompareButtonsBesideCancel()
{
    TPrintBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* exportPdf = box.findChild<QPushButton*>(QStringLiteral("BitBtn3"));
    auto* compare = box.findChild<QPushButton*>(QStringLiteral("BitBtn4"));
    QVERIFY(exportPdf && compare);
    QCOMPARE(exportPdf->geometry(), QRect(247, 9, 122, 30));
    QCOMPARE(compare->geometry(), QRect(375, 9, 96, 30));
    // Print, Cancel and the panel keep their places; nothing overlaps them,
    // and every caption fits its button in every language.
    QCOMPARE(box.BitBtn1->geometry(), QRect(9, 9, 100, 30));
    QCOMPARE(box.BitBtn2->geometry(), QRect(128, 9, 100, 30));
    for (QWidget* other : {static_cast<QWidget*>(box.BitBtn1), static_cast<QWidget*>(box.BitBtn2),
                           static_cast<QWidget*>(box.IpHtmlPanel1)}) {
        QVERIFY(!exportPdf->geometry().intersects(other->geometry()));
        QVERIFY(!compare->geometry().intersects(other->geometry()));
    }
    QVERIFY(!exportPdf->geometry().intersects(compare->geometry()));
    // QRect::right() is left + width - 1, here 375 + 96 - 1 = 470, which is below 480 - 8 = 472.
    QVERIFY(compare->geometry().right() < box.width() - 8);
    const char* expected[][2] = {
        {"Export PDF\xE2\x80\xA6", "Compare\xE2\x80\xA6"},
        {"PDF exportieren\xE2\x80\xA6", "Vergleichen\xE2\x80\xA6"},
        {"Exporter en PDF\xE2\x80\xA6", "Comparer\xE2\x80\xA6"},
        {"Exportar PDF\xE2\x80\xA6", "Comparar\xE2\x80\xA6"},
    };
    // The language number is also the row in the table above, so the rows must stay in the order
    // of applyLanguage's numbers.
    for (int language = 0; language < 4; ++language) {
        box.applyLanguage(language);
        QCOMPARE(exportPdf->text(), QString::fromUtf8(expected[language][0]));
        QCOMPARE(compare->text(), QString::fromUtf8(expected[language][1]));
        // The buttons have fixed widths, so a longer translation would be cut off; the size hint
        // is the width that the caption needs in the current font and style.
        QVERIFY2(exportPdf->sizeHint().width() <= exportPdf->width(), qPrintable(exportPdf->text()));
        QVERIFY2(compare->sizeHint().width() <= compare->width(), qPrintable(compare->text()));
        // The button shows a short caption. The full wording is its accessible name, and the tool
        // tip repeats this and adds the shortcut.
        QVERIFY(compare->toolTip().startsWith(compare->accessibleName()));
    }
    box.applyLanguage(0);
    QCOMPARE(compare->accessibleName(), QString::fromUtf8("Compare with file\xE2\x80\xA6"));
    QCOMPARE(compare->toolTip(), QString::fromUtf8("Compare with file\xE2\x80\xA6 (Ctrl+D)"));

    // The compare button asks the main window, from the keyboard too.
    int asked = 0;
    box.compareWithFile = [&asked] { ++asked; };
    box.activateWindow();
    // Shortcuts work only in the active window, so the key below would be lost without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QTest::mouseClick(compare, Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_D, Qt::ControlModifier);
    // One call from the click and one from Ctrl+D.
    QCOMPARE(asked, 2);
}

void TestPrintBox::anotherPageUntilTheNextFillpage()
{
    TPrintBox box;
    box.pageSource = [] { return std::string("<html><body>the report</body></html>"); };
    int built = 0;
    box.fillpage();
    // showPage builds the page at once and puts this source in the place of pageSource, so a click
    // rebuilds the differences. The next fillpage goes back to the report.
    box.showPage([&built] { return "<html><body>differences " + std::to_string(++built) + "</body></html>"; });
    QCOMPARE(box.IpHtmlPanel1->toPlainText(), QStringLiteral("differences 1"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.IpHtmlPanel1->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(box.IpHtmlPanel1->toPlainText(), QStringLiteral("differences 2"));
    box.fillpage();
    QCOMPARE(box.IpHtmlPanel1->toPlainText(), QStringLiteral("the report"));
    QTest::mouseClick(box.IpHtmlPanel1->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(box.IpHtmlPanel1->toPlainText(), QStringLiteral("the report"));
    // Built once by showPage and once by the first click. The click after fillpage must not reach
    // the replaced source.
    QCOMPARE(built, 2);
}

void TestPrintBox::exportPdfButtonWritesTheShownPage()
{
    QTemporaryDir dir;
    TPrintBox box;
    box.showPage([] { return std::string("<html><body>Differences Zebra</body></html>"); });
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    const struct {
        QString name;
        QString preset;
    } cases[] = {
        {QStringLiteral("Travin.tvc"), QStringLiteral("Travin.pdf")},
        {QStringLiteral("/site/a.b/Hall 2.tvc"), QStringLiteral("/site/a.b/Hall 2.pdf")},
        {QStringLiteral("/site/noext"), QStringLiteral("/site/noext.pdf")},
    };
    for (const auto& c : cases) {
        box.documentName = [&c] { return c.name.toStdString(); };
        QString preset;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        // Records the name offered and answers at once with a fixed path, so no dialog opens and
        // the export is done when the key click returns.
        box.askPdfPath = [&preset, &path](const QString& offered) {
            preset = offered;
            return path;
        };
        QStringList errors;
        box.showError = [&errors](const QString&, const QString& text) { errors << text; };
        QTest::keyClick(&box, Qt::Key_E, Qt::ControlModifier);
        // Only the ending of the file name is replaced: the dot in the folder "a.b" stays, and a
        // name without an ending gets ".pdf" added.
        QCOMPARE(preset, c.preset);
        QVERIFY(errors.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
    }
    // Three exports to the same path leave one file. Hidden files are listed too, so a temporary
    // file left behind would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});

    // Cancelling the dialog writes nothing.
    box.askPdfPath = [](const QString&) { return QString(); };
    QTest::mouseClick(box.BitBtn3, Qt::LeftButton);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});
}

// A name typed without ".pdf" in the export dialog gets it; one with it is kept.
void TestPrintBox::exportPdfDialogAddsTheSuffix_data()
{
    // The column names must match the variables in the QFETCH lines of the test.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "Hall 2" << "Hall 2.pdf";
    QTest::newRow("with the suffix") << "report.pdf" << "report.pdf";
}

void TestPrintBox::exportPdfDialogAddsTheSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir dir;
    TPrintBox box;
    box.showPage([] { return std::string("<html><body>page</body></html>"); });
    // Puts the document into the temporary folder, so that the dialog starts there and a bare file
    // name typed into it ends up where the test looks.
    box.documentName = [&dir] { return dir.filePath(QStringLiteral("Travin.tvc")).toStdString(); };
    QStringList errors;
    box.showError = [&errors](const QString&, const QString& text) { errors << text; };
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    // The click below waits inside the file dialog, whose event loop keeps this timer running. The
    // flag keeps later ticks from typing again while the dialog is closing.
    connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        // This is the object name inside Qt's own file dialog; a native dialog of the system has
        // no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // Selects the preset name, so that typing replaces it instead of adding to it.
        name->selectAll();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll.start();
    QTest::mouseClick(box.BitBtn3, Qt::LeftButton);
    poll.stop();
    QVERIFY(answered);
    QVERIFY(errors.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    QFile file(dir.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
}

void TestPrintBox::exportPdfFailureKeepsTheOldFile()
{
    QTemporaryDir dir;
    TPrintBox box;
    box.applyLanguage(1);
    box.showPage([] { return std::string("<html><body>page</body></html>"); });
    QStringList errors;
    box.showError = [&errors](const QString& title, const QString& text) { errors << title + "|" + text; };
    // The folder "missing" is never made, so the file cannot be created there.
    const QString nowhere = dir.filePath(QStringLiteral("missing/out.pdf"));
    box.askPdfPath = [&nowhere](const QString&) { return nowhere; };
    QTest::mouseClick(box.BitBtn3, Qt::LeftButton);
    QCOMPARE(errors.size(), 1);
    // The reason in the window's language too.
    QCOMPARE(errors.first(), QString::fromUtf8("ERROR|Die PDF-Datei konnte nicht geschrieben werden.\n\n") + nowhere
                                 + QString::fromUtf8("\nDie Datei oder der Ordner existiert nicht. Vielleicht wurde etwas "
                                                     "verschoben, umbenannt oder gel\xC3\xB6scht."));
    QVERIFY(!QFile::exists(nowhere));

    // A folder in the way: reported, and the folder stays.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.pdf")));
    QVERIFY(!box.writePdfFile(dir.filePath(QStringLiteral("taken.pdf")).toStdString()).ok);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.pdf"))).isDir());
    // Only files are listed, so the folder "taken.pdf" does not count, and an empty list means
    // that the failed writes left nothing behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestPrintBox::paperFollowsTheLocale()
{
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {QLocale::English, QLocale::UnitedStates, QPageSize::Letter},
        {QLocale::French, QLocale::Canada, QPageSize::Letter},
        {QLocale::Spanish, QLocale::Mexico, QPageSize::Letter},
        {QLocale::Filipino, QLocale::Philippines, QPageSize::Letter},
        {QLocale::English, QLocale::UnitedKingdom, QPageSize::A4},
        {QLocale::German, QLocale::Germany, QPageSize::A4},
        {QLocale::Spanish, QLocale::Spain, QPageSize::A4},
        {QLocale::English, QLocale::Australia, QPageSize::A4},
    };
    // The country decides and not the language: English gives Letter for the United States but A4
    // for the United Kingdom, and Spanish gives Letter for Mexico but A4 for Spain.
    for (const auto& c : cases)
        QCOMPARE(TPrintBox::paperFor(QLocale(c.language, c.territory)), c.paper);
}

// The preset PDF name keeps the configuration's own bytes, also where they are
// no UTF-8 (the dialog shows U+FFFD); a pipe chosen as the PDF is refused at
// once and stays a pipe.
void TestPrintBox::exportPdfKeepsTheNameBytesAndRefusesPipes()
{
#if defined(Q_OS_UNIX)
    namespace fs = std::filesystem;
    const testsupport::TempDir dir; // removed by bytes
    TPrintBox box;
    box.applyLanguage(0);
    box.showPage([] { return std::string("<html><body>page</body></html>"); });
    QStringList errors;
    box.showError = [&errors](const QString&, const QString& text) { errors << text; };
    const struct {
        const char* configuration;
        const char* pdf;
    } cases[] = {
        {"K\xFC" "che.tvc", "K\xFC" "che.pdf"},
        {"Gr\xFCn", "Gr\xFCn.pdf"},
        {"K\xC3\xBC" "che.tvc", "K\xC3\xBC" "che.pdf"},
    };
    for (const auto& c : cases) {
        const std::string configuration = dir.file(c.configuration);
        // Captured by value because the callback outlives this round of the loop: the export to
        // the pipe further down still asks for the name.
        box.documentName = [configuration] { return configuration; };
        // Hands the offered name back unchanged, as a user does who just accepts it. A lone \xFC
        // is no UTF-8 and cannot survive in a QString, so the box has to find its way back to the
        // original bytes.
        box.askPdfPath = [](const QString& offered) { return offered; };
        QTest::mouseClick(box.BitBtn3, Qt::LeftButton);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        const std::vector<std::uint8_t> pdf = testsupport::readBytes(dir.file(c.pdf));
        QVERIFY2(pdf.size() > 4 && std::string(pdf.begin(), pdf.begin() + 4) == "%PDF", c.pdf);
    }
    // EF BF BD is U+FFFD in UTF-8. A file with it in its name would mean that the shown name was
    // written instead of the real one.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        QVERIFY(entry.path().filename().string().find("\xEF\xBF\xBD") == std::string::npos);

    const std::string pipe = dir.file("pipe.pdf");
    QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    box.askPdfPath = [&pipe](const QString&) { return QString::fromStdString(pipe); };
    QElapsedTimer clock;
    clock.start();
    // Opening a pipe for writing normally waits for a reader, and there is none here, so the
    // export has to refuse it without such a wait.
    QTest::mouseClick(box.BitBtn3, Qt::LeftButton);
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().endsWith(QString::fromUtf8(text::safeguardText(text::txtNotARegularFileToWrite, 0).data())),
             qPrintable(errors.first()));
    QVERIFY(fs::is_fifo(pipe));
#else
    QSKIP("file names as bytes and pipes are POSIX matters");
#endif
}

void TestPrintBox::paperFollowsLcPaperFirst()
{
    QTemporaryDir dir;
    const QString letterFile = dir.filePath(QStringLiteral("letter"));
    const QString a4File = dir.filePath(QStringLiteral("a4"));
    // The first file begins with a "#" line and writes its paper in small letters, the second uses
    // a capital, so both ways of writing are read.
    for (const auto& [path, text] : {std::pair{letterFile, "# the system's paper\nletter\n"}, std::pair{a4File, "A4\n"}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QString none = dir.filePath(QStringLiteral("missing"));
    const struct {
        const char* name;
        QMap<QString, QString> environment;
        QString paperFile;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {"LC_PAPER before LANG", {{"LANG", "en_US.UTF-8"}, {"LC_PAPER", "de_DE.UTF-8"}}, none, QPageSize::A4},
        {"LC_PAPER before LC_MESSAGES", {{"LC_MESSAGES", "de_DE.UTF-8"}, {"LC_PAPER", "en_CA.UTF-8"}}, none,
         QPageSize::Letter},
        {"LC_MESSAGES is not the paper", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, none, QPageSize::A4},
        {"LC_ALL before LC_PAPER", {{"LC_ALL", "en_US.UTF-8"}, {"LC_PAPER", "de_DE.UTF-8"}}, none, QPageSize::Letter},
        {"LC_PAPER before the paper file", {{"LC_PAPER", "de_DE@euro"}}, letterFile, QPageSize::A4},
        {"the paper file before LANG", {{"LANG", "en_US.UTF-8"}}, a4File, QPageSize::A4},
        {"the paper file alone", {}, letterFile, QPageSize::Letter},
        {"LANG when nothing else says", {{"LANG", "es_MX.UTF-8"}}, none, QPageSize::Letter},
        {"C says no country: the file", {{"LC_ALL", "C.UTF-8"}, {"LANG", "en_US.UTF-8"}}, letterFile, QPageSize::Letter},
        {"nothing at all", {}, none, QPageSize::A4},
    };
    // Taken together, the cases give this order: LC_ALL, LC_PAPER, the paper file, LANG, and A4
    // when none of them says anything. LC_MESSAGES has no say.
    for (const auto& c : cases) {
        const QMap<QString, QString> environment = c.environment;
        // Stands in for the process's environment, so the settings of the machine running the test
        // do not matter. A variable that is not in the map reads as an empty string.
        const auto variable = [&environment](const char* name) { return environment.value(QLatin1String(name)); };
        QVERIFY2(TPrintBox::systemPaper(variable, c.paperFile) == c.paper, c.name);
    }
}

// A block of lines between blank lines (a source's section) is kept on one
// page; every page has a footer with the file's name and its number. The
// text is laid out without ligatures, so it reads as the letters it is.
void TestPrintBox::printedPagesKeepBlocksTogether()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is missing: scripts/setup.sh installs poppler-utils");
    TPrintBox box;
    const int sections = 14;
    box.pageSource = [] {
        std::string page = "<html><body><font size=\"5\">Travin Configuration: Hall.tvc<br></font><br>"
                           "<font size=\"1\">";
        // Each section is a heading, 8 differences and a last line, 10 lines in all, followed by a
        // blank one. The 14 sections make 154 lines, too many for one page.
        for (int s = 0; s < sections; ++s) {
            page += "<b>Section " + std::to_string(s) + " first:</b><br>";
            for (int l = 0; l < 8; ++l)
                page += "difference " + std::to_string(s) + "." + std::to_string(l) + "<br>";
            page += "Section " + std::to_string(s) + " last<br><br>";
        }
        return page + "</font></body></html>";
    };
    box.documentName = [] { return std::string("/site/configurations/Hall 2.tvc"); };
    box.fillpage();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    {
        // Lives only in this block, so the printer is gone before pdftotext opens the file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        box.printPage(&printer);
    }
    QStringList pages;
    for (int p = 1; p < 20; ++p) {
        const QString text = pdfPageText(path, p);
        if (text.trimmed().isEmpty())
            break;
        pages << text;
    }
    // On a single page the sections would be together anyway and the checks below would prove
    // nothing.
    QVERIFY2(pages.size() >= 2, qPrintable(pages.join("\f")));
    QVERIFY2(pages.first().contains(QStringLiteral("Travin Configuration: Hall.tvc")), qPrintable(pages.first()));
    // The range holds the Latin ligatures such as ff and fi. The page's own words "first" and
    // "difference" would bring them in if the text were laid out with them.
    const QRegularExpression ligature(QStringLiteral("[\\x{FB00}-\\x{FB06}]"));
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QVERIFY2(!pages[p].contains(ligature), qPrintable(pages[p]));
        // The footer, at the foot of the page: the file's name and "2 / 3".
        const QStringList lines = pages[p].trimmed().split(QLatin1Char('\n'));
        // The folder is dropped from the name. The page's title says "Hall.tvc" and documentName
        // says "Hall 2.tvc", so this also shows which of them the footer uses. Without blanks,
        // page 2 of 3 ends in ".tvc2/3".
        const QString footer = lines.last().simplified();
        QVERIFY2(footer.startsWith(QStringLiteral("Hall 2.tvc ")), qPrintable(footer));
        // (the small blanks around the slash may read as none)
        QVERIFY2(QString(footer).remove(QLatin1Char(' ')).endsWith(QStringLiteral(".tvc%1/%2").arg(p + 1).arg(pages.size())),
                 qPrintable(footer));
    }
    for (int s = 0; s < sections; ++s) {
        const QString first = QStringLiteral("Section %1 first:").arg(s);
        const QString last = QStringLiteral("Section %1 last").arg(s);
        // Finds the first page with a line that ends in the given text, trailing blanks allowed.
        // The text is escaped so that the dot in "difference 3.4" stands for itself.
        const auto pageOf = [&pages](const QString& line) {
            for (qsizetype p = 0; p < pages.size(); ++p)
                if (pages[p].contains(QRegularExpression(QRegularExpression::escape(line) + QStringLiteral("\\s*$"),
                                                         QRegularExpression::MultilineOption)))
                    return p;
            return qsizetype(-1);
        };
        // Checked first because a line that is not found gives -1, and two missing lines would
        // otherwise count as being on the same page.
        QVERIFY2(pageOf(first) >= 0, qPrintable(first));
        QVERIFY2(pageOf(last) == pageOf(first), qPrintable(first + "\n" + pages.join("\f\n")));
        // A line from the middle of the section as well, not just its two ends.
        QCOMPARE(pageOf(QStringLiteral("difference %1.4").arg(s)), pageOf(first));
    }
}

// Makes the QApplication that widgets need, then runs the slots. The class with Q_OBJECT stands in
// a .cpp file, so the code moc generates for it has to be included after it.
QTEST_MAIN(TestPrintBox)
#include "tst_print_box.moc"
