// The editor's window with what users and systems hand it: file names that
// are not UTF-8, pipes and devices chosen as files, names longer than a file
// keeps, a damaged outlet action, screens too small for a dialog's place, and
// a --set saving the file while the window saves it.

#include "support/suite_main.h"
#include "core/config_image.h"
#include "core/document_state.h"
#include "core/output_file.h"
#include "text/document_texts.h"
#include "support/sample_images.h"
#include "support/temp_dir.h"
#include "text/file_texts.h"
#include "text/language_table.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QCheckBox>
#include <QPushButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include <filesystem>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace window_safety_test {

namespace fs = std::filesystem;

// An English configuration with ten sources and `edit` applied to its image.
std::vector<std::uint8_t> englishImage(const std::function<void(std::vector<std::uint8_t>&)>& edit = {})
{
    std::vector<std::uint8_t> bytes = testsupport::englishTenSourcesImage();
    if (edit)
        edit(bytes);
    return bytes;
}

// A configuration with `sources` sources, as a file holds it.
std::vector<std::uint8_t> imageWithSources(int sources)
{
    core::ConfigModel model;
    core::SetDefaults(model);
    model.languageIndex = text::English;
    model.sourceCount = sources;
    core::FillSDdata(model);
    return std::vector<std::uint8_t>(model.configImage.begin(), model.configImage.end());
}

QString shown(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

class TestWindowSafety : public QObject {
    Q_OBJECT

private slots:
    // The start-up file is opened by the bytes the system gave; the caption
    // shows a stray byte as U+FFFD. A missing one is named, with the stray
    // byte as U+FFFD, over the factory configuration.
    void startupFileNamedInLatin1()
    {
        testsupport::TempDir dir;
        const std::string latin1 = (dir.path() / "K\xFC" "che.tvc").string();
        testsupport::writeBytes(latin1, englishImage());

        auto box = std::make_unique<TTravinBox>(latin1);
        QStringList errors;
        box->prompts().showError = [&](const QString& title, const QString& text) { errors << title + "|" + text; };
        box->FormShow();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(box->document()->model().sourceCount, 10);
        QCOMPARE(box->document()->model().currentFileName, latin1);
        QVERIFY(shownCaption(box.get()).endsWith(shown(dir.path().string()) + QStringLiteral("/K\uFFFDche.tvc")));
        QCOMPARE(formtest::formByName(*box).ListBox1->count(), 10);

        auto missing = std::make_unique<TTravinBox>((dir.path() / "Gr\xFCn.tvc").string());
        QStringList missingErrors;
        missing->prompts().showError = [&](const QString& title, const QString& text) { missingErrors << title + "|" + text; };
        missing->FormShow();
        QCOMPARE(missingErrors.size(), 1);
        QVERIFY2(missingErrors[0].startsWith("ERROR|" + shown(dir.path().string()) + QStringLiteral("/Gr\uFFFDn.tvc\n\n")),
                 qPrintable(missingErrors[0]));
        QCOMPARE(missing->document()->model().sourceCount, 6); // the factory configuration
        QCOMPARE(shownCaption(missing.get()), QStringLiteral("Quorbel Travin Configuration-Software"));
    }

#if defined(Q_OS_UNIX)
    // Anything but a regular file is refused with the "ERROR" box naming the
    // path and the reason, at once: a pipe never blocks the window.
    void onlyRegularFilesAreLoaded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("atStart"); // the start-up file, or the Load button
        for (const char* kind : {"fifo", "link to fifo", "device"}) {
            QTest::addRow("%s at start", kind) << kind << true;
            QTest::addRow("%s by Load", kind) << kind << false;
        }
    }

    void onlyRegularFilesAreLoaded()
    {
        QFETCH(QString, kind);
        QFETCH(bool, atStart);
        testsupport::TempDir dir;
        const std::string fifo = dir.file("pipe.tvc");
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        fs::create_symlink("pipe.tvc", dir.path() / "link.tvc");
        const std::string path = kind == "fifo" ? fifo : kind == "device" ? std::string("/dev/null") : dir.file("link.tvc");

        QElapsedTimer clock;
        clock.start();
        WindowUnderTest w(atStart ? QString::fromStdString(path) : QString());
        if (!atStart) {
            w.box->prompts().askOpenPath = [&] { return QString::fromStdString(path); };
            uitest::click(w.get("SpeedButton5"));
        }
        QVERIFY(clock.elapsed() < 5000);
        const QString reason = QString::fromUtf8(text::safeguardText(text::txtNotARegularFile, text::German).data());
        QCOMPARE(w.errors, QStringList{"ERROR|" + QString::fromStdString(path) + "\n\n" + reason});
        QCOMPARE(w.model().sourceCount, 6);
        QCOMPARE(w.model().currentFileName, std::string("Travin.tvc"));
        QCOMPARE(w.caption(), QStringLiteral("Quorbel Travin Configuration-Software"));
    }
#endif

#if defined(Q_OS_UNIX)
    // The window's Save of its file while a --set of that file holds the
    // file's lock: the window keeps running events while it waits (the --set
    // finishes then), checks the file once it holds the lock, and asks before
    // it overwrites the --set's change, holding no lock while it asks; a file
    // changed again meanwhile is asked about again. A lock that another
    // program keeps gives "Another program is saving this file right now…"
    // with Retry and Cancel.
    void saveAgainstASetHeldInItsSave_data()
    {
        using O = TTravinPrompts::Overwrite;
        QTest::addColumn<QString>("setEnds");       // "while Save waits", "when asked to retry", "never"
        QTest::addColumn<QList<int>>("overwrite");  // the answers to the changed-file question, in turn
        QTest::addColumn<bool>("changedWhileAsked"); // a second --set while the first question is open
        QTest::addColumn<int>("left");               // the file's sources afterwards (0: the window's configuration)
        QTest::newRow("set ends while Save waits, overwritten")
            << "while Save waits" << QList<int>{int(O::Overwrite)} << false << 0;
        QTest::newRow("set ends while Save waits, kept") << "while Save waits" << QList<int>{int(O::Cancel)} << false << 9;
        QTest::newRow("changed again while asked")
            << "while Save waits" << QList<int>{int(O::Overwrite), int(O::Cancel)} << true << 8;
        QTest::newRow("set ends, then retried") << "when asked to retry" << QList<int>{int(O::Overwrite)} << false << 0;
        QTest::newRow("set keeps the lock, cancelled") << "never" << QList<int>{} << false << 6;
    }

    void saveAgainstASetHeldInItsSave()
    {
        QFETCH(QString, setEnds);
        QFETCH(QList<int>, overwrite);
        QFETCH(bool, changedWhileAsked);
        QFETCH(int, left);
        testsupport::TempDir dir;
        const std::string file = dir.file("site.tvc");
        testsupport::writeBytes(file, imageWithSources(6));
        WindowUnderTest w(QString::fromStdString(file));
        uitest::click(w.get("SpeedButton1A")); // the window's edit: a routing flag
        QVERIFY(w.box->document()->isModified());
        const std::vector<std::uint8_t> windows = [&] {
            const core::ConfigImage image = core::imageOf(w.model());
            return std::vector<std::uint8_t>(image.begin(), image.end());
        }();

        // The --set: it locked the file, read it, and writes its change when it ends.
        core::FileLock setLock;
        QVERIFY(core::lockOutputFile(file, setLock).ok);
        QVERIFY(setLock.held());
        auto endSet = [&] {
            const std::vector<std::uint8_t> set = imageWithSources(9);
            QVERIFY(core::writeOutputFile(file, set.data(), set.size(), core::FileKinds::Any, {}, nullptr, &setLock).ok);
            setLock.release();
        };
        TTravinPrompts& prompts = w.box->prompts();
        QStringList busy;
        if (setEnds != "while Save waits")
            prompts.busyPatience = std::chrono::milliseconds(0); // asks at once
        prompts.askRetryBusy = [&](const QString& text) {
            busy << text;
            if (setEnds != "when asked to retry" || busy.size() > 1)
                return TTravinPrompts::Busy::Cancel;
            endSet();
            return TTravinPrompts::Busy::Retry;
        };
        QStringList questions;
        bool lockedWhileAsked = false;
        bool writtenAgain = false;
        prompts.askOverwriteChanged = [&](const QString& question) {
            questions << question;
            core::FileLock probe; // no lock is held through the question
            lockedWhileAsked = probe.acquire(file, std::chrono::milliseconds(0)) != 0 || !probe.held();
            probe.release();
            if (changedWhileAsked && questions.size() == 1) {
                const std::vector<std::uint8_t> again = imageWithSources(8);
                writtenAgain = core::writeOutputFile(file, again.data(), again.size()).ok;
            }
            return TTravinPrompts::Overwrite(overwrite.value(questions.size() - 1, int(TTravinPrompts::Overwrite::Cancel)));
        };
        bool ranWhileWaiting = false;
        if (setEnds == "while Save waits")
            QTimer::singleShot(0, w.box.get(), [&] {
                ranWhileWaiting = true;
                endSet();
            });

        QApplication::setActiveWindow(w.box.get());
        QTest::keyClick(w.form.ListBox1, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        if (setEnds == "while Save waits")
            QVERIFY2(ranWhileWaiting, "the window froze while it waited for the lock");
        QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
        const QString busyText = QString::fromUtf8(text::documentText(text::docSaveBusy, text::English).data());
        QCOMPARE(busyText, QStringLiteral("Another program is saving this file right now\u2026"));
        QCOMPARE(busy, setEnds == "while Save waits" ? QStringList{} : QStringList{busyText});
        QCOMPARE(questions.size(), overwrite.size());
        for (const QString& question : questions)
            QCOMPARE(question, QString::fromStdString(text::fileChangedQuestion(file, text::English)));
        QVERIFY(!lockedWhileAsked);
        QCOMPARE(writtenAgain, changedWhileAsked);
        QCOMPARE(testsupport::readBytes(file), left == 0 ? windows : imageWithSources(left));
        QCOMPARE(w.box->document()->isModified(), left != 0);
        setLock.release();
    }
#endif

#if defined(Q_OS_UNIX)
    // A file replaced by a pipe (or a link to one) after it was loaded is not
    // saved to: Ctrl+S answers at once with the "ERROR" box, and the pipe
    // stays a pipe with nothing beside it. A device chosen in the save dialog
    // is refused the same way.
    void onlyRegularFilesAreSavedTo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("fifo in the file's place") << "fifo" << false;
        QTest::newRow("link to a fifo in the file's place") << "link to fifo" << false;
        QTest::newRow("fifo chosen by Save As") << "fifo" << true;
        QTest::newRow("device chosen by Save As") << "device" << true;
    }

    void onlyRegularFilesAreSavedTo()
    {
        QFETCH(QString, kind);
        QFETCH(bool, saveAs);
        testsupport::TempDir dir;
        const std::string file = dir.file("site.tvc");
        testsupport::writeBytes(file, englishImage());
        WindowUnderTest w(QString::fromStdString(file));
        QCOMPARE(w.model().currentFileName, file);

        std::string path = file;
        if (kind == "device") {
            path = "/dev/null";
        } else if (saveAs) {
            path = dir.file("pipe.tvc");
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        } else {
            fs::remove(file);
            const std::string fifo = kind == "fifo" ? file : dir.file("pipe");
            QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
            if (kind != "fifo")
                fs::create_symlink("pipe", file);
        }
        w.box->prompts().askSavePath = [&](const QString&) { return QString::fromStdString(path); };

        QElapsedTimer clock;
        clock.start();
        QApplication::setActiveWindow(w.box.get());
        QTest::keyClick(w.form.ListBox1, Qt::Key_S, saveAs ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QVERIFY(clock.elapsed() < 5000);
        const QString reason = QString::fromUtf8(text::safeguardText(text::txtNotARegularFileToWrite, text::English).data());
        QCOMPARE(w.errors, QStringList{"ERROR|" + QString::fromStdString(path) + "\n\n" + reason});
        QCOMPARE(w.model().currentFileName, file);
        if (kind != "device") {
            QVERIFY(fs::is_fifo(path));
            std::vector<std::string> left;
            for (const auto& entry : fs::directory_iterator(dir.path()))
                left.push_back(entry.path().filename().string());
            std::sort(left.begin(), left.end());
            QCOMPARE(left, saveAs ? (std::vector<std::string>{"pipe.tvc", "site.tvc"})
                       : kind == "fifo" ? std::vector<std::string>{"site.tvc"}
                                        : (std::vector<std::string>{"pipe", "site.tvc"}));
        }
    }
#endif

    // The outlet name fields keep what a file keeps: 15 bytes of UTF-8, whole
    // characters, also after a longer name was shown, also when pasting.
    void outletNamesFitTheFile_data()
    {
        QTest::addColumn<QString>("fromFile"); // outlet 2's name in the loaded file ("" = factory)
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("field");
        QTest::newRow("typed umlauts") << QString() << "type" << QStringLiteral("Küche Ölheizung")
                                       << QStringLiteral("Küche Ölheizu");
        QTest::newRow("typing after a 16-byte name") << "0123456789ABCDEF" << "type" << "GHIJKLMNOP"
                                                     << "0123456789ABCDEF";
        QTest::newRow("pasting inserts what fits") << QString() << "paste" << QStringLiteral("Wärmepumpe Keller")
                                                   << QStringLiteral("Wärmepumpe Kel");
        QTest::newRow("pasting after a 16-byte name") << "0123456789ABCDEF" << "paste" << "x"
                                                      << "0123456789ABCDEF";
    }

    void outletNamesFitTheFile()
    {
        QFETCH(QString, fromFile);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, field);
        testsupport::TempDir dir;
        WindowUnderTest w;
        if (!fromFile.isEmpty()) {
            const std::string path = dir.file("long.tvc");
            testsupport::writeBytes(path, englishImage([&](std::vector<std::uint8_t>& bytes) {
                const QByteArray name = fromFile.toUtf8(); // 16 bytes, no 0: fills the slot
                std::copy(name.begin(), name.end(), bytes.begin() + 0xC0 + 16);
            }));
            w.box->loaddata(QString::fromStdString(path));
        }
        auto* edit = w.get<QLineEdit>("Edit2");
        if (fromFile.isEmpty()) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QCOMPARE(edit->text(), fromFile); // shown whole
        }
        QTest::keyClick(edit, Qt::Key_End);
        if (how == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(input);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            uitest::type(edit, input);
        }
        QCOMPARE(edit->text(), field);
        QCOMPARE(shown(w.model().outletName[1]), field);
        core::FillSDdata(w.model());
        // What is saved is what the field shows (a 16-byte name keeps its first 15).
        const QByteArray saved(reinterpret_cast<const char*>(w.model().configImage.data()) + 0xC0 + 16);
        QCOMPARE(QString::fromUtf8(saved), field.toUtf8().size() <= 15 ? field : field.left(15));
    }

    // An outlet action of -128 (a damaged file) has no positive twin in a
    // byte: switched On it becomes 127, and the button shows what the model holds.
    void outletActionMinus128()
    {
        testsupport::TempDir dir;
        const std::string path = dir.file("minus128.tvc");
        testsupport::writeBytes(path, englishImage([](std::vector<std::uint8_t>& bytes) {
            bytes[0x180 + 0x2F] = 0x80; // outlet 1 of source 0
        }));
        WindowUnderTest w(QString::fromStdString(path));
        QVERIFY(w.errors.isEmpty());
        QCOMPARE(int(w.model().outletAction[0][0]), -128);
        auto* button = w.get<QToolButton>("SpeedButton1");
        QVERIFY(button->isEnabled() && !button->isChecked());
        QCOMPARE(w.get<QLineEdit>("Edit10")->text(), QStringLiteral("127s"));

        uitest::click(button);
        QVERIFY(button->isChecked());
        QCOMPARE(int(w.model().outletAction[0][0]), 127);
        QCOMPARE(w.get<QLineEdit>("Edit10")->text(), QStringLiteral("126s"));
        uitest::click(button);
        QVERIFY(!button->isChecked());
        QCOMPARE(int(w.model().outletAction[0][0]), -127);
    }

    // An Off outlet of -128 stays as it is while other values of its source
    // change: a level moved with the slider, or its output level, saves the
    // outlet's byte unchanged.
    void outletMinus128OffSurvivesLevelEdits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("input level") << "EditE3";
        QTest::newRow("output level") << "EditBL";
    }

    void outletMinus128OffSurvivesLevelEdits()
    {
        QFETCH(QString, field);
        testsupport::TempDir dir;
        const std::string path = dir.file("minus128.tvc");
        testsupport::writeBytes(path, englishImage([](std::vector<std::uint8_t>& bytes) {
            bytes[0x180 + 0x2F] = 0x80; // outlet 1 of source 0
        }));
        WindowUnderTest w(QString::fromStdString(path));
        QVERIFY(w.errors.isEmpty());
        const int level = w.model().inputLevel[0][2] + w.model().outputLevel[2][0];

        uitest::whenModal([](QWidget* modal) {
            auto* slider = qobject_cast<TSliderBox*>(modal);
            QTest::keyClick(slider->TrackBar1, Qt::Key_Right);
            QTest::keyClick(slider->TrackBar1, Qt::Key_Right);
            uitest::click(slider->BitBtn1);
        });
        uitest::click(w.get(field));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w.model().inputLevel[0][2] + w.model().outputLevel[2][0], level + 2); // the edit was made

        QCOMPARE(int(w.model().outletAction[0][0]), -128);
        QVERIFY(!w.get<QToolButton>("SpeedButton1")->isChecked());
        QCOMPARE(w.get<QLineEdit>("Edit10")->text(), QStringLiteral("127s"));
        core::FillSDdata(w.model());
        QCOMPARE(int(w.model().configImage[0x180 + 0x2F]), 0x80);
    }

    // Wherever the main window stands, the value slider and the IR routing
    // table open inside the screen's available area.
    void dialogsStayOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("corner"); // where the main window's frame goes, relative to the area
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("bottom right") << QPoint(1, 1);
        QTest::newRow("bottom left") << QPoint(0, 1);
    }

    void dialogsStayOnTheScreen()
    {
        QFETCH(QPoint, corner);
        WindowUnderTest w;
        const QRect area = w.box->screen()->availableGeometry();
        const QSize size = w.box->frameGeometry().size();
        const QPoint at(area.left() + corner.x() * (area.width() - size.width() + 200),
                        area.top() + corner.y() * (area.height() - size.height() + 200));
        w.box->move(at);
        QTRY_COMPARE(w.box->frameGeometry().topLeft(), at);

        for (const char* field : {"EditE1", "EditCR", "Edit13"}) {
            if (QLatin1String(field) == QLatin1String("Edit13"))
                uitest::click(w.get("CheckBoxAkt4"));
            QRect slider;
            uitest::whenModal([&](QWidget* modal) {
                slider = modal->frameGeometry();
                uitest::click(qobject_cast<TSliderBox*>(modal)->BitBtn1);
            });
            uitest::click(w.get(field));
            QTRY_VERIFY(!slider.isNull());
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY2(area.contains(slider), qPrintable(QStringLiteral("%1: slider at %2,%3 %4x%5")
                                                           .arg(field).arg(slider.x()).arg(slider.y())
                                                           .arg(slider.width()).arg(slider.height())));
        }

        QTest::mouseDClick(w.form.Image[41], Qt::LeftButton); // reveals the Routing check box
        auto* routing = w.get<QCheckBox>("CheckBox1");
        uitest::click(routing);
        QTRY_VERIFY(w.box->parts().irouteBox->isVisible());
        QVERIFY(area.contains(w.box->parts().irouteBox->frameGeometry()));
    }
};

TRAVIN_SUITE_TEST(TestWindowSafety, "tst_window_safety")

} // namespace window_safety_test

#include "tst_window_safety.moc"
