// The About box: its texts, the browser template rules, and the link, which
// starts the default browser with an argument list (never through a shell)
// or, failing that, hands the address to the desktop.

#include "support/suite_main.h"
#include "text/file_texts.h"
#include "ui/dialogs/about_box.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

namespace {

// A scratch environment in which the browser lookup finds only what the test
// puts there: its own PATH and XDG data directories, and a working directory
// of its own. Everything is restored afterwards.
class FakeDesktop {
public:
    // The initialisers save the old environment before the body overwrites it.
    FakeDesktop()
        : oldPath_(qgetenv("PATH"))
        , oldDataHome_(qgetenv("XDG_DATA_HOME"))
        , oldDataDirs_(qgetenv("XDG_DATA_DIRS"))
        , oldCurrent_(QDir::currentPath())
    {
        QDir(dir_.path()).mkpath(QStringLiteral("bin"));
        QDir(dir_.path()).mkpath(QStringLiteral("data/applications"));
        // PATH holds nothing but the scratch bin directory, and programs started from the test
        // inherit it. A script that needs a system tool has to set its own PATH.
        qputenv("PATH", QFile::encodeName(path("bin")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(path("data")));
        // A relative file name used by a started program lands in the scratch directory, which is
        // where the test for "injected" looks.
        QDir::setCurrent(dir_.path());
    }
    ~FakeDesktop()
    {
        // Leaves the scratch directory before dir_ removes it; members are destroyed only after
        // this body has run.
        QDir::setCurrent(oldCurrent_);
        qputenv("PATH", oldPath_);
        qputenv("XDG_DATA_HOME", oldDataHome_);
        qputenv("XDG_DATA_DIRS", oldDataDirs_);
    }

    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // Must stay void, as QVERIFY returns without a value. A failure here leaves only this helper:
    // the calling test is marked as failed but runs on.
    void writeScript(const QString& relative, const QByteArray& body) const
    {
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(body);
        // Closed before it is made executable and started, since Linux refuses to run a file that
        // is still open for writing.
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // A browser that writes the arguments it was given, one a line, to args.txt.
    void installRecordingProgram(const QString& relative) const
    {
        // The list is written to args.tmp and then renamed, so a test polling for args.txt finds
        // either no file or the complete list. The script sets PATH itself because the inherited
        // one would not lead to mv.
        writeScript(relative,
                    "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                        + QFile::encodeName(path("args.tmp")) + "\"\nmv \"" + QFile::encodeName(path("args.tmp"))
                        + "\" \"" + QFile::encodeName(path("args.txt")) + "\"\n");
    }

    // xdg-settings naming the given desktop file as the default browser.
    void setDefaultBrowser(const QByteArray& desktopId, const QByteArray& exec) const
    {
        // Answers only the exact question "get default-web-browser"; for other arguments it prints
        // nothing and ends with a failure code.
        writeScript(QStringLiteral("bin/xdg-settings"),
                    "#!/bin/sh\n[ \"$1 $2\" = 'get default-web-browser' ] && echo " + desktopId + "\n");
        QFile entry(path("data/applications/") + QString::fromUtf8(desktopId));
        QVERIFY(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The second Exec line belongs to an action group. A lookup that read past [Desktop Entry]
        // would pick /nowhere/private instead of the test browser.
        entry.write("[Desktop Entry]\nType=Application\nName=Test Browser\nExec=" + exec
                    + "\n\n[Desktop Action new-private-window]\nName=Private\nExec=/nowhere/private %u\n");
    }

    QStringList recordedArguments() const
    {
        // No file yet means the program has not finished, and the empty list lets QTRY_COMPARE go
        // on polling.
        QFile file(path("args.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The text "a\nb\n" splits into "a", "b" and an empty piece, which is then dropped. An
        // argument that itself contains a newline would come back as two.
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast(); // after the final newline
        return lines;
    }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
    QByteArray oldDataHome_;
    QByteArray oldDataDirs_;
    QString oldCurrent_;
};

} // namespace

// Follows a click on the link through its possible ends: a browser is started, the desktop is
// asked to open the address, or an error is shown. Tests with a FakeDesktop run the real lookup
// against scripts, others replace lookUpBrowser with a function of their own. QtTest runs private
// slots as tests, so openedByDesktop has to stay outside that section while remaining a slot that
// QDesktopServices can call by name.
class TestAboutBox : public QObject {
    Q_OBJECT

public slots:
    // Receives what the desktop would be asked to open.
    void openedByDesktop(const QUrl& url) { desktopOpened_ << url; }

private:
    // Filled by openedByDesktop and emptied by init() before each test and each data row, so one
    // row never sees the addresses of another.
    QList<QUrl> desktopOpened_;

    // Clicks near the left edge, where the text begins, and not in the middle of the label as
    // mouseClick would by default. Sending a mouse event also tests the way from the label to its
    // handler, which a direct call of Label1Click() skips.
    void clickLink(TAboutBox& box) { QTest::mouseClick(box.Label1, Qt::LeftButton, {}, QPoint(4, 8)); }

private slots:
    // Also called by hand at the end of the error test's run, so whatever is added here must bear
    // being run more than once.
    void initTestCase()
    {
        // No test may reach a real browser.
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openedByDesktop");
        // Later tests compare lists of QUrl built from this address; an invalid one would make
        // those comparisons meaningless.
        QVERIFY(QUrl(TAboutBox::makerUrl()).isValid());
    }

    void cleanupTestCase()
    {
        // The handlers point to this object and must not stay registered once it is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void init() { desktopOpened_.clear(); }

    void completingTheTemplate_data()
    {
        // The first %s is replaced by the address. Without one the address goes directly in front,
        // with no blank added, so only a template that starts with a blank keeps the two apart.
        // newRow takes its name literally, so a %s in it is harmless, whereas addRow would read it
        // as a format.
        QTest::addColumn<QString>("parameterTemplate");
        QTest::addColumn<QString>("completed");
        QTest::newRow("only %s") << "%s" << "https://maker.example/";
        QTest::newRow("first %s only") << "-a %s -b %s" << "-a https://maker.example/ -b %s";
        QTest::newRow("%s inside a word") << "--url=%s;x" << "--url=https://maker.example/;x";
        QTest::newRow("no %s: address in front") << "-new-tab" << "https://maker.example/-new-tab";
        QTest::newRow("no %s, leading blank") << " -new-tab" << "https://maker.example/ -new-tab";
        QTest::newRow("empty template") << "" << "https://maker.example/";
        QTest::newRow("%S is not %s") << "%S" << "https://maker.example/%S";
    }

    void completingTheTemplate()
    {
        QFETCH(QString, parameterTemplate);
        QFETCH(QString, completed);
        QCOMPARE(completeBrowserTemplate(parameterTemplate, QStringLiteral("https://maker.example/")), completed);
    }

    void launchArguments_data()
    {
        QTest::addColumn<QString>("parameterTemplate");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("arguments");
        // The address without blanks used by most rows; the last row brings its own.
        const QString a = QStringLiteral("https://maker.example/");
        QTest::newRow("%s") << "%s" << a << QStringList{a};
        QTest::newRow("options around") << "--new-window %s --x" << a << QStringList{"--new-window", a, "--x"};
        QTest::newRow("quoted %s") << "-url \"%s\"" << a << QStringList{"-url", a};
        QTest::newRow("quoted with blank") << "\"--profile=My Browser\" %s" << a
                                           << QStringList{"--profile=My Browser", a};
        // Address and option run together into a single argument here, because the template has no
        // blank to split at; the next row has one and gives two arguments.
        QTest::newRow("no %s") << "-new-tab" << a << QStringList{a + "-new-tab"};
        QTest::newRow("no %s, leading blank") << " -new-tab" << a << QStringList{a, "-new-tab"};
        // Shell syntax is nothing but text in the arguments.
        QTest::newRow("; rm -rf x") << "%s; rm -rf x" << a << QStringList{a + ";", "rm", "-rf", "x"};
        QTest::newRow("$(...) and pipes") << "%s $(touch y) | sh" << a << QStringList{a, "$(touch", "y)", "|", "sh"};
        // The address stays one argument in spite of its blank and quote. Inserting it first and
        // splitting the finished text afterwards would break it at "a b".
        QTest::newRow("address with blanks and quotes") << "--url %s" << "https://m.example/a b\"c;d"
                                                        << QStringList{"--url", "https://m.example/a b\"c;d"};
    }

    void launchArguments()
    {
        QFETCH(QString, parameterTemplate);
        QFETCH(QString, address);
        QFETCH(QStringList, arguments);
        // The blank in the path shows that the program is passed on whole and is not split as the
        // template is.
        const QString program = QStringLiteral("/opt/Web Browser/browser");
        const BrowserLaunch launch = browserLaunch(program, parameterTemplate, address);
        QCOMPARE(launch.program, program);
        QCOMPARE(launch.arguments, arguments);
    }

    void form()
    {
        TAboutBox box;
        QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
        QCOMPARE(box.windowTitle(), QStringLiteral("AboutBox"));
        QCOMPARE(box.size(), QSize(335, 169));
        for (const char* name : {"GroupBox1", "LabelV", "Image1", "StaticText1", "StaticText2", "StaticText3", "Label1",
                                 "BitBtn1"})
            QVERIFY2(box.findChild<QWidget*>(QLatin1String(name)), name);
        // The text before an opener sets the real version, as jouClosesWithOne() does.
        QCOMPARE(box.LabelV->text(), QStringLiteral("V0.0"));
        QCOMPARE(box.StaticText2->text(), QStringLiteral("Entwickelt und produziert von "));
        QCOMPARE(box.StaticText3->text(), TAboutBox::creditLine());
        QCOMPARE(box.StaticText1->text(), QStringLiteral("100% made in Germany"));
        QCOMPARE(box.BitBtn1->text(), QStringLiteral(" Jou!"));
        QVERIFY(!box.Image1->pixmap().isNull());

        QCOMPARE(box.Label1->text(), TAboutBox::makerUrl());
        QCOMPARE(box.Label1->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(box.Label1->font().underline());
        QCOMPARE(box.Label1->cursor().shape(), Qt::PointingHandCursor);
        // The address is readable in full and clear of the button.
        QVERIFY(box.Label1->geometry().right() < box.BitBtn1->geometry().left());
        QVERIFY(QFontMetrics(box.Label1->font()).horizontalAdvance(box.Label1->text()) <= box.Label1->width());
    }

    void jouClosesWithOne()
    {
        TAboutBox box;
        box.LabelV->setText(QStringLiteral("V" TRAVIN_EXPECTED_VERSION));
        // Queued before exec() blocks, the click is delivered by the dialog's own event loop, when
        // the dialog is already the active modal widget.
        QTimer::singleShot(0, &box, [] {
            if (auto* dialog = QApplication::activeModalWidget())
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        // Ends a dialog that the click did not close. The result 99 then fails the comparison with
        // 1 instead of hanging the run, and with the box as context the timer dies with it.
        QTimer::singleShot(5000, &box, [&box] { box.done(99); });
        QCOMPARE(box.exec(), 1);
        QCOMPARE(box.LabelV->text(), QStringLiteral("V" TRAVIN_EXPECTED_VERSION));
    }

    void linkStartsTheDefaultBrowser_data()
    {
        // Each row gives the same command three times: as written in the desktop file, as the
        // template expected in the log line, and as the arguments the program really receives.
        QTest::addColumn<QByteArray>("execArguments"); // the Exec line after the program
        QTest::addColumn<QString>("parameterTemplate");
        QTest::addColumn<QStringList>("arguments");
        const QString a = TAboutBox::makerUrl();
        QTest::newRow("%u") << QByteArray("%u") << "%s" << QStringList{a};
        QTest::newRow("%U with an option") << QByteArray("--new-window %U") << "--new-window %s"
                                           << QStringList{"--new-window", a};
        // The codes %i and %c vanish together with their place in the list, while %F becomes the
        // %s for the address.
        QTest::newRow("%F, icon and name codes dropped") << QByteArray("%i --class=web %c %F") << "--class=web %s"
                                                         << QStringList{"--class=web", a};
        QTest::newRow("quoted argument with blank") << QByteArray("\"--profile=Work Place\" %u")
                                                    << "\"--profile=Work Place\" %s"
                                                    << QStringList{"--profile=Work Place", a};
        // The doubled percent sign becomes a single one in the template, and filling in the
        // address must leave that one alone: "--zoom=90% %s" gives "--zoom=90%" and the address.
        QTest::newRow("percent sign") << QByteArray("--zoom=90%% %u") << "--zoom=90% %s"
                                      << QStringList{"--zoom=90%", a};
        // With no field code to replace, " %s" is added at the end, so the address becomes an
        // argument of its own. This differs from completing a template without %s, where the
        // address goes in front.
        QTest::newRow("no field code: address last") << QByteArray("--private") << "--private %s"
                                                     << QStringList{"--private", a};
        // If a shell saw this it would create the file "injected".
        QTest::newRow("shell syntax stays text") << QByteArray("%u;touch${IFS}injected")
                                                 << "%s;touch${IFS}injected"
                                                 << QStringList{a + ";touch${IFS}injected"};
    }

    void linkStartsTheDefaultBrowser()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("The desktop-file lookup is the Linux one.");
#endif
        QFETCH(QByteArray, execArguments);
        QFETCH(QString, parameterTemplate);
        QFETCH(QStringList, arguments);

        // Has to exist before the click, because the lookup reads the environment as it is at that
        // time.
        FakeDesktop desktop;
        desktop.installRecordingProgram(QStringLiteral("bin/testbrowser"));
        // Exec names the program without a directory; the full path expected in the log line shows
        // that it was found through PATH.
        desktop.setDefaultBrowser("travin-test-browser.desktop", "testbrowser " + execArguments);
        // A fallback that must not be used while the default browser is found.
        desktop.writeScript(QStringLiteral("bin/xdg-open"), "#!/bin/sh\n: > \"$(dirname \"$0\")/../opener-used\"\n");

        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QString line = QStringLiteral("Path=") + desktop.path("bin/testbrowser") + QStringLiteral(" Params=")
            + parameterTemplate;
        // Besides keeping the line out of the output, ignoreMessage fails the test if exactly this
        // message does not appear. It must be set up before the click that causes it.
        QTest::ignoreMessage(QtDebugMsg, line.toUtf8().constData());
        clickLink(box);

        // Lookup and browser run beside the test, so the result is polled for. The checks that
        // something did not happen come after it, when the launch is known to have taken place.
        QTRY_COMPARE(desktop.recordedArguments(), arguments);
        QVERIFY(box.isVisible()); // the dialog stays open
        QVERIFY(desktopOpened_.isEmpty());
        QVERIFY(!QFile::exists(desktop.path("injected")));
        QVERIFY(!QFile::exists(desktop.path("opener-used")));
    }

    void withoutADesktopFileXdgOpenOpensTheAddress()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("The desktop-file lookup is the Linux one.");
#endif
        FakeDesktop desktop; // no xdg-settings at all
        desktop.installRecordingProgram(QStringLiteral("bin/xdg-open"));
        TAboutBox box;
        QTest::ignoreMessage(QtDebugMsg,
                             (QStringLiteral("Path=") + desktop.path("bin/xdg-open") + QStringLiteral(" Params=%s"))
                                 .toUtf8()
                                 .constData());
        // Calls the handler directly, so the box need not be shown first.
        box.Label1Click();
        QTRY_COMPARE(desktop.recordedArguments(), QStringList{TAboutBox::makerUrl()});
        QVERIFY(desktopOpened_.isEmpty());
    }

    // The browser lookup (which may wait seconds for xdg-settings) runs beside
    // the window: the click returns at once and the window keeps working.
    void lookupDoesNotBlockTheWindow()
    {
        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Stands in for a slow lookup. It sleeps three times as long as the 500 ms allowed for the
        // click, so a click that waited for it would be noticed. The empty result then sends the
        // address to the desktop.
        box.lookUpBrowser = [] {
            QThread::msleep(1500);
            return dialogs::DefaultBrowser{};
        };
        bool ticked = false;
        // Fires about 100 ms into the 1500 ms lookup. It sets ticked only if nothing has been
        // opened by then, which proves that events were handled during the lookup and not after
        // it.
        QTimer::singleShot(100, &box, [&] { ticked = desktopOpened_.isEmpty(); });
        QTest::ignoreMessage(QtDebugMsg, "Path= Params=");
        QElapsedTimer clock;
        clock.start();
        clickLink(box);
        QVERIFY2(clock.elapsed() < 500, "the click waited for the lookup");
        clickLink(box); // a second click while the lookup runs adds nothing
        QTRY_VERIFY(ticked); // events ran while the lookup was still going
        QTRY_COMPARE_WITH_TIMEOUT(desktopOpened_, QList<QUrl>{QUrl(TAboutBox::makerUrl())}, 5000);
        // Gives a second opening, caused by the second click, time to arrive before the count is
        // checked.
        QTest::qWait(100);
        QCOMPARE(desktopOpened_.size(), 1);
    }

    // Where neither the browser nor the desktop can open the page, the "ERROR"
    // box names the address and the reason.
    void whereNothingOpensThePageAnErrorIsShown_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("language");
        QTest::newRow("no browser found, German") << QString() << 1;
        QTest::newRow("browser cannot start, English") << "/nowhere/browser" << 0;
        QTest::newRow("browser cannot start, Spanish") << "/nowhere/browser" << 3;
    }

    void whereNothingOpensThePageAnErrorIsShown()
    {
        QFETCH(QString, program);
        QFETCH(int, language);
        // With the recording handlers in place the desktop would accept the address and no error
        // would come up.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        TAboutBox box;
        box.language = language;
        QStringList errors;
        // Collects title and text in one string in place of a message box, which would wait for a
        // user.
        box.showError = [&](const QString& title, const QString& text) { errors << title + "|" + text; };
        // The program is captured by value, so the lookup does not depend on a local variable of
        // this function while it runs beside the window.
        box.lookUpBrowser = [program] { return dialogs::DefaultBrowser{program, QStringLiteral("%s")}; };
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Path=" + program + " Params=%s"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*openUrl.*|.*desktop services.*"));
        box.Label1Click();
        QTRY_COMPARE(errors.size(), 1);
        // Done before the remaining checks, because a failed one returns at once and would leave
        // the later tests without their handlers.
        initTestCase(); // the recording URL handlers again

        QString expected = "ERROR|" + TAboutBox::makerUrl() + "\n\n"
            + QString::fromUtf8(text::safeguardText(text::txtBrowserCannotStart, language).data());
        // A browser that was found but did not start adds a line with its path and the reason. The
        // wording of the reason is left open, so only the beginning is compared; with no program
        // the whole text must match.
        if (!program.isEmpty())
            QVERIFY2(errors.first().startsWith(expected + "\n/nowhere/browser: "), qPrintable(errors.first()));
        else
            QCOMPARE(errors.first(), expected);
    }

    void whereNoBrowserStartsTheDesktopOpensTheAddress_data()
    {
        QTest::addColumn<bool>("brokenBrowser");
        QTest::newRow("nothing found") << false;
        QTest::newRow("browser cannot start") << true;
    }

    void whereNoBrowserStartsTheDesktopOpensTheAddress()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("The desktop-file lookup is the Linux one.");
#endif
        QFETCH(bool, brokenBrowser);
        FakeDesktop desktop;
        // With nothing found, both the path and the template are empty in the log line.
        QString expectedLine = QStringLiteral("Path= Params=");
        if (brokenBrowser) {
            // Executable, but its interpreter does not exist: starting it fails.
            desktop.writeScript(QStringLiteral("bin/testbrowser"), "#!/nowhere/interpreter\n");
            desktop.setDefaultBrowser("travin-test-browser.desktop", "testbrowser %u");
            // The browser was found, so the log line names it even though it cannot be started;
            // only then is the desktop asked.
            expectedLine = QStringLiteral("Path=") + desktop.path("bin/testbrowser") + QStringLiteral(" Params=%s");
        }
        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::ignoreMessage(QtDebugMsg, expectedLine.toUtf8().constData());
        clickLink(box); // the lookup runs beside the window: the answer comes later
        QTRY_COMPARE(desktopOpened_, QList<QUrl>{QUrl(TAboutBox::makerUrl())});
        QVERIFY(box.isVisible());
    }
};

// The .moc file included below is needed because the Q_OBJECT class is defined in this .cpp file
// and not in a header.
TRAVIN_SUITE_TEST(TestAboutBox, "tst_about_box")
#include "tst_about_box.moc"
