// The command line as a shell script meets it: file names that are not UTF-8,
// output that cannot be written, pipes, header faults, no display, and
// arguments that look like Qt's options.

#include "core/config_file.h"
#include "core/config_image.h"
#include "text/language_table.h"
#include "support/qt_files.h"
#include "support/run_command.h"
#include "support/sample_images.h"
#include "support/suite_main.h"
#include "support/temp_dir.h"
#include "cli/editor_launch.h"
#include "cli/qt_options.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <system_error>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <unistd.h>
#endif

namespace command_line_safety_test {

using testsupport::writeFile;

// Result of one shell run, the Qt-typed copy of testsupport::CommandRun, so that the tests can use
// QCOMPARE and the QByteArray searches on it. Output stays as bytes: some runs print names that
// are not UTF-8, and a test decodes only where it knows the text. exitCode is -1 until shell()
// fills it in, a value no test expects.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `script` with /bin/sh: "$0" is the program, "$1"... the arguments;
// `environment` changes the test's own ("NAME=VALUE" sets, "NAME" removes),
// whose locale's variables are cleared first: messages are in English unless
// `environment` (or --lang) says otherwise.
Run shell(const QString& script, const QStringList& args = {}, const QStringList& environment = {})
{
    testsupport::CommandSetup setup;
    // A name without "=" removes the variable. The caller's settings are appended after these
    // three, so "LANG=de_DE.UTF-8" comes later than the removal of LANG and takes effect.
    setup.environment = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const QString& setting : environment)
        setup.environment.push_back(setting.toStdString());
    std::vector<std::string> arguments;
    for (const QString& arg : args)
        arguments.push_back(arg.toStdString());
    // The program's path and the arguments travel as positional parameters, not as script text. A
    // path with a blank, such as "bad file.tvc", therefore needs no escaping: the script only has
    // to write "$1" in double quotes. Parameters that a script does not mention do no harm.
    const testsupport::CommandRun done = testsupport::runShell(script.toStdString(), TRAVIN_CONFIG_EXE, arguments, setup);
    Run result;
    result.exitCode = done.exitCode;
    result.out = QByteArray::fromStdString(done.out);
    result.err = QByteArray::fromStdString(done.err);
    return result;
}

// File name of the editor program, taken from the last of the places the command searches. That
// last place must be a bare name without a folder: theEditorTakesTheCommandsProcess() compares it
// with the fileName() of a running process, and theCommandElsewhere() expects it right after a
// "/". The list must not be empty, or back() is undefined.
QString editorName() { return QString::fromStdString(cli::editorPlaces().back()); }

// An English configuration with ten sources, the tenth named "Zehn".
QByteArray englishTenSources()
{
    // The image is kept in a named variable because QByteArray is given only a pointer and a
    // length. The constructor copies the bytes, so the result outlives the vector.
    const std::vector<std::uint8_t> image = testsupport::englishTenSourcesImage();
    return QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
}

// Qt Test calls each private slot by itself; a slot with a partner ending in _data runs once for
// each row the partner adds, and QFETCH reads the row's columns by name. The class has no members:
// each run builds its files in a temporary folder of its own, so slots and rows depend on no order
// and leave nothing for one another.
class TestCommandLineSafety : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if !defined(Q_OS_UNIX)
        // A skip in initTestCase() skips the test functions of the whole class, so the others need
        // no check of their own for the shell.
        QSKIP("These runs use a POSIX shell.");
#endif
    }

    // "K\xFCche.tvc" is "Küche.tvc" in Latin-1: not UTF-8. The program opens
    // the very bytes it was given and shows the stray byte as U+FFFD.
    void aFileNameThatIsNotUtf8()
    {
        // Removed by its bytes: Qt's temporary folder would leave names that are not UTF-8 behind.
        const testsupport::TempDir temp;
        const QString folder = QString::fromStdString(temp.path().string());
        writeFile(folder + QStringLiteral("/source.tvc"), englishTenSources());
        // The shell's printf makes the odd byte: octal 374 is 0xFC, the single byte for "ü" in
        // Latin-1. It cannot be put into the QString directly, since toStdString() would encode it
        // as UTF-8, the two bytes C3 BC, and the file name would be valid after all.
        const QString setUp = QStringLiteral("cd \"$1\" && cp source.tvc \"$(printf 'K\\374che.tvc')\" && ");

        // With && a failed cd or cp ends the script with its own status, which the check for 0
        // catches. exec then puts the program in the shell's place, so the exit status seen here
        // is the program's.
        const Run report = shell(setUp + "exec \"$0\" --report \"$(printf 'K\\374che.tvc')\"", {folder});
        QCOMPARE(report.exitCode, 0);
        QVERIFY2(report.err.isEmpty(), report.err.constData());
        // EF BF BD is U+FFFD in UTF-8. The literal is split before "che" because "c" is a
        // hexadecimal digit: unsplit, the compiler would read it as part of the escape \xBD.
        QVERIFY2(report.out.contains("Travin Configuration: K\xEF\xBF\xBD" "che.tvc<br>"), report.out.left(300).constData());
        QVERIFY(report.out.contains("(Zehn)")); // the file's tenth source, not the factory page

        const Run check = shell(setUp + "exec \"$0\" --check \"$(printf 'K\\374che.tvc')\"", {folder});
        QCOMPARE(check.exitCode, 0);

        // Written under that very name, too.
        const Run write = shell("cd \"$1\" && \"$0\" --write-defaults \"$(printf 'Gr\\374n.tvc')\" && "
                                "test -s \"$(printf 'Gr\\374n.tvc')\"", {folder});
        // This one status covers two things: the write succeeded, and test -s found a file that is
        // not empty under exactly the bytes asked for. A file saved under a converted name would
        // make test fail.
        QCOMPARE(write.exitCode, 0);
    }

    // Standard output that cannot be written is an error: one line on
    // standard error with the system's reason, and exit 3 (--diff: 2, as
    // diff), whatever the mode and however it fails.
    void outputThatCannotBeWritten_data()
    {
        // The arguments and redirect columns are pieces of shell text: "$1" and "$2" inside them
        // are expanded only when the script runs, to the two files the test makes for each row.
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("status");
        // The expected reasons come from the C++ library instead of being spelled out here, so
        // they match the wording of the system the test runs on.
        const QString full = QString::fromStdString(std::make_error_code(std::errc::no_space_on_device).message());
        const QString closed = QString::fromStdString(std::make_error_code(std::errc::bad_file_descriptor).message());
        const std::pair<const char*, int> modes[] = {
            {"--version", 3}, {"--help", 3}, {"--report \"$1\"", 3}, {"--export \"$1\"", 3}, {"--schema", 3},
            {"--get sources.9.name \"$1\"", 3}, {"--get sources \"$1\"", 3}, {"--write-defaults -", 3},
            {"--diff \"$1\" \"$2\"", 2}, {"--diff --format=json \"$1\" \"$2\"", 2}, {"--keys", 3},
            {"--export --format=lines \"$1\"", 3}, {"--textconv \"$1\"", 3}};
        // Thirteen modes give 26 rows where /dev/full exists and 13 elsewhere. The two
        // redirections fail differently: /dev/full can be opened but refuses the data, while ">&-"
        // starts the program without descriptor 1. Since open() hands out the lowest free number,
        // a file the program opens later could receive that 1; expecting the "bad file descriptor"
        // reason makes sure the output did not quietly go there.
        for (const auto& [arguments, status] : modes) {
            if (QFile::exists(QStringLiteral("/dev/full")))
                QTest::addRow("%s > /dev/full", arguments) << arguments << "> /dev/full" << full << status;
            QTest::addRow("%s >&-", arguments) << arguments << ">&-" << closed << status;
        }
    }

    void outputThatCannotBeWritten()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, redirect);
        QFETCH(QString, reason);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString file = dir.filePath("in.tvc");
        writeFile(file, englishTenSources());
        const QString other = dir.filePath("other.tvc");
        // The factory defaults differ from the English ten-source file, which gives the --diff
        // rows something to print. Two equal files might produce no output and so no write error.
        QCOMPARE(shell("\"$0\" --write-defaults \"$1\"", {other}).exitCode, 0);
        const Run r = shell("\"$0\" " + arguments + " " + redirect, {file, other});
        QCOMPARE(r.exitCode, status);
        if (arguments.startsWith("--write-defaults")) {
            // It writes its file itself, and names it as any file it writes ("disk full (...)").
            QVERIFY2(r.err.startsWith("travin-config: cannot save -: ") && r.err.count('\n') == 1
                         && QString::fromUtf8(r.err).contains(reason),
                     r.err.constData());
        } else {
            // Comparing the whole text, newline included, also proves that nothing else was
            // written: no second message and no partial line.
            QCOMPARE(QString::fromUtf8(r.err), "travin-config: cannot write to standard output: " + reason + "\n");
        }

        // The same command with an output that accepts everything. It shows that the failure above
        // came from the output alone and not from the arguments or the files. --diff ends with 1
        // here because the two files differ, the other modes with 0.
        const Run fine = shell("\"$0\" " + arguments + " > /dev/null", {file, other});
        QCOMPARE(fine.exitCode, arguments.startsWith("--diff") ? 1 : 0);
        QVERIFY(fine.err.isEmpty());
    }

    // A pipe can be read once only: --report reads it once.
    void reportReadsAPipe()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("in.tvc");
        writeFile(file, englishTenSources());
        // Standard input is the pipe from cat, so a second reading would find it empty and the
        // report would lack the tenth source's name. The status of a pipeline is that of its last
        // command, here the program.
        const Run piped = shell("cat \"$1\" | \"$0\" --report /dev/stdin", {file});
        QCOMPARE(piped.exitCode, 0);
        QVERIFY2(piped.err.isEmpty(), piped.err.constData());
        QVERIFY(piped.out.contains("Travin Configuration: /dev/stdin<br>"));
        QVERIFY(piped.out.contains("(Zehn)"));

        // The same page as from the file itself, but for the name.
        const Run direct = shell("\"$0\" --report \"$1\"", {file});
        // The two pages may differ only in the name shown, so putting the file's path in place of
        // /dev/stdin has to make them equal.
        QCOMPARE(QString::fromUtf8(piped.out).replace("/dev/stdin", file), QString::fromUtf8(direct.out));

        // A named pipe is waited for, as cat does.
        const Run fifo = shell("cd \"$2\" && mkfifo p.tvc && (cat \"$1\" > p.tvc &) && \"$0\" --check p.tvc",
                               {file, dir.path()});
        // In the script cat runs in the background, because opening a named pipe for writing
        // blocks until somebody opens it for reading. In the foreground it would wait for a
        // program that the shell has not started yet.
        QCOMPARE(fifo.exitCode, 0);
        QVERIFY(fifo.err.isEmpty());
    }

    // Header faults name the file, in the language table's words, in the
    // language of the messages: --lang's, else the locale's, else English.
    void headerFaultsNameTheFile_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("lang");
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("message");
        // The length is given explicitly because of the header on the next line: it begins with a
        // zero byte, where a plain C string would end and leave an empty array.
        const QByteArray device("\xB4\x02\x01", 3);
        const QByteArray magic("\x00\x01\x01", 3);
        const QStringList none;
        const QStringList german{"LANG=de_DE.UTF-8"};
        // Three rows for each mode, six in all. The first has neither --lang nor a locale and must
        // fall back to English, the second takes German from the locale, and the third sets --lang
        // en against a German locale and must come out in English, which shows that --lang wins.
        for (const char* mode : {"--check", "--report"}) {
            QTest::addRow("%s magic, no locale", mode) << mode << none << none << magic
                                                       << QStringLiteral("File faulty!");
            QTest::addRow("%s magic, German locale", mode) << mode << none << german << magic
                                                           << QStringLiteral("Datei fehlerhaft!");
            QTest::addRow("%s device, English", mode) << mode << QStringList{"--lang", "en"} << german << device
                                                      << QStringLiteral("Wrong device file!");
        }
    }

    void headerFaultsNameTheFile()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, lang);
        QFETCH(QStringList, locale);
        QFETCH(QByteArray, header);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath("bad file.tvc");
        QByteArray bytes = header;
        // Filled up to 1024 bytes, the size --write-defaults produces, so that only the header is
        // wrong. A shorter file is refused for its length with another message, as the "check, too
        // short" row of exitStatuses_data() shows. The fill byte is given because a plain resize()
        // leaves the new bytes undefined.
        bytes.resize(1024, '\0');
        writeFile(file, bytes);
        // "$@" in quotes passes on each argument unchanged and separate, the blank in "bad
        // file.tvc" included. An empty lang list adds nothing, so the mode then comes first.
        const Run r = shell("exec \"$0\" \"$@\"", lang + QStringList{mode, file}, locale);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(QString::fromUtf8(r.err), "travin-config: " + file + ": " + message + "\n");
    }

    // A display that cannot be opened is said so plainly; Qt does not abort.
    // The display is one no X server of this machine serves (a developer may
    // run Xvfb on :77).
    void noDisplayCanBeOpened()
    {
        int number = 77;
        // Either the socket or the lock file marks a number as taken. If one of them exists for 77
        // and neither for 78, the test uses ":78".
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
               || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            ++number;
        const QString display = QStringLiteral(":%1").arg(number);
        // The first two names remove variables. A QT_QPA_PLATFORM inherited from the test run,
        // "offscreen" for example, would let the editor start without any display, and a Wayland
        // session would give it another one to open. DISPLAY has to stay the last entry, since
        // env.last() is overwritten further down.
        QStringList env{"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY=" + display};
        const Run r = shell("exec \"$0\"", {}, env);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("travin-config: no display could be opened (DISPLAY=" + display.toUtf8() + ").\n"),
                 r.err.constData());
        // "Reinstalling" is a word of Qt's own message when no platform plugin can be started, the
        // one it prints before it aborts. Its absence shows that the program noticed the display
        // problem first.
        QVERIFY(!r.err.contains("Reinstalling"));

        // In the language of the locale.
        const Run german = shell("exec \"$0\"", {}, env + QStringList{"LANG=de_DE.UTF-8"});
        QCOMPARE(german.exitCode, 1);
        QVERIFY2(german.err.startsWith("travin-config: es lie\xC3\x9F sich kein Display \xC3\xB6" "ffnen (DISPLAY="
                                       + display.toUtf8() + ").\nStarten Sie es "),
                 german.err.constData());

        // This turns "DISPLAY=:77" into plain "DISPLAY", which removes the variable. With
        // WAYLAND_DISPLAY gone too there is nothing to try, and the message has to change from a
        // display that could not be opened to none being available.
        env.last() = QStringLiteral("DISPLAY");
        const Run unset = shell("exec \"$0\"", {}, env);
        QCOMPARE(unset.exitCode, 1);
        QVERIFY2(unset.err.startsWith("travin-config: no display available"), unset.err.constData());
        // The French run sets LC_ALL where the German one set LANG, so both ways of choosing the
        // locale are covered.
        const Run french = shell("exec \"$0\"", {}, env + QStringList{"LC_ALL=fr_FR.UTF-8"});
        QCOMPARE(french.exitCode, 1);
        QVERIFY2(french.err.startsWith("travin-config: aucun affichage disponible (ni DISPLAY ni WAYLAND_DISPLAY n'est "
                                       "d\xC3\xA9" "fini).\n"),
                 french.err.constData());
    }

    // Qt is given the program name and the Qt options before the program's
    // own arguments; everything from the first other argument on is the program's.
    void qtOptionsComeFirst_data()
    {
        QTest::addColumn<QStringList>("argv");
        QTest::addColumn<QStringList>("qt");
        QTest::addColumn<QStringList>("program");
        // The program name is the first entry of the qt list in every row and is not repeated in
        // the program list.
        const QString p = QStringLiteral("travin-config");
        QTest::newRow("nothing") << QStringList{p} << QStringList{p} << QStringList{};
        QTest::newRow("a file") << QStringList{p, "a.tvc"} << QStringList{p} << QStringList{"a.tvc"};
        QTest::newRow("file named like an option after --") << QStringList{p, "--", "-reverse"} << QStringList{p}
                                                            << QStringList{"--", "-reverse"};
        QTest::newRow("Qt option after the file") << QStringList{p, "a.tvc", "-reverse"} << QStringList{p}
                                                  << QStringList{"a.tvc", "-reverse"};
        // Both spellings of a value are covered: "-style" takes the next argument, "fusion", along
        // with it, while "--platform=offscreen" is a single argument. "a.tvc" is no Qt option and
        // ends the Qt part.
        QTest::newRow("leading Qt options") << QStringList{p, "-reverse", "-style", "fusion", "--platform=offscreen", "a.tvc"}
                                            << QStringList{p, "-reverse", "-style", "fusion", "--platform=offscreen"}
                                            << QStringList{"a.tvc"};
        QTest::newRow("program option ends them") << QStringList{p, "--check", "-reverse"} << QStringList{p}
                                                  << QStringList{"--check", "-reverse"};
        // "-style" needs a value and none follows, so it does not count as a Qt option and is left
        // to the program. The next row does the same for "-reversed", which only begins like the
        // known "-reverse".
        QTest::newRow("option without its value") << QStringList{p, "-style"} << QStringList{p}
                                                  << QStringList{"-style"};
        QTest::newRow("unknown dash word") << QStringList{p, "-reversed"} << QStringList{p}
                                           << QStringList{"-reversed"};
    }

    void qtOptionsComeFirst()
    {
        QFETCH(QStringList, argv);
        QFETCH(QStringList, qt);
        QFETCH(QStringList, program);
        std::vector<std::string> in;
        for (const QString& a : argv)
            in.push_back(a.toStdString());
        const cli::SplitArguments split = cli::splitQtOptions(in);
        QStringList gotQt, gotProgram;
        for (const std::string& a : split.qt)
            gotQt << QString::fromStdString(a);
        for (const std::string& a : split.program)
            gotProgram << QString::fromStdString(a);
        // In each row the two expected lists joined together give argv again. Comparing both in
        // full therefore finds an argument that was lost, doubled or moved out of order.
        QCOMPARE(gotQt, qt);
        QCOMPARE(gotProgram, program);
    }

    // Where the output goes, as a script names it: the input itself, devices,
    // pipes, standard output, loops of links, names that are no UTF-8 or are
    // long. "$1" is a folder holding "site" (a configuration without an
    // extension) and "other" (one that differs); `check` runs there afterwards
    // and must succeed; a run that needs root exits 77 without it.
    void outputTargets_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("message"); // standard error contains it
        // site.kept is a second copy made before the run. cmp fails on any changed byte, and also
        // if site has vanished or been cut short.
        const QString untouched = QStringLiteral("cmp site site.kept");
        // Only the first half of a test: a row appends the expected listing in quotes. tr turns
        // each newline of ls into a blank, hence the blank before the closing quote in 'other site
        // site.kept '. ls -A shows names beginning with a dot as well, so a temporary file left
        // behind makes the check fail.
        const QString onlyAsBefore = QStringLiteral(" && test \"$(ls -A | tr '\\n' ' ')\" = ");
        QTest::newRow("pdf onto its own input") << "\"$0\" --pdf site site" << 1 << untouched + onlyAsBefore + "'other site site.kept '"
                                                << "cannot write site: it is the file the output is made from";
        QTest::newRow("pdf onto its input through a link")
            << "ln -s site alias && \"$0\" --pdf alias site" << 1 << untouched << "cannot write alias";
        // The redirection is ">>" on purpose: with a single ">" the shell itself would empty site
        // before the program started, and there would be no input left to protect.
        QTest::newRow("pdf onto its input through /dev/stdout")
            << "\"$0\" --pdf /dev/stdout site >>site" << 1 << untouched << "cannot write /dev/stdout";
        // The first five bytes and the EOF mark near the end are both looked at, so a PDF that was
        // cut short does not pass. The listing shows that no file called "-" was created.
        QTest::newRow("pdf to -") << "\"$0\" --pdf - site >out" << 0 << "test \"$(head -c 5 out)\" = %PDF- && tail -c 7 out | grep -q EOF" + onlyAsBefore + "'other out site site.kept '" << "";
        QTest::newRow("pdf to /dev/stdout") << "\"$0\" --pdf /dev/stdout site | cat >out" << 0 << "test \"$(head -c 5 out)\" = %PDF-" << "";
        // The reader runs in the background because opening the pipe blocks until both ends are
        // there. s keeps the program's status while wait lets cat finish writing "out", which the
        // check reads next. test -p makes sure that the pipe was written into and not replaced by
        // an ordinary file.
        QTest::newRow("pdf to a pipe") << "mkfifo pipe && { cat pipe >out & } && \"$0\" --pdf pipe site; s=$?; wait; exit $s" << 0
                                       << "test -p pipe && test \"$(head -c 5 out)\" = %PDF-" << "";
        // On Linux, character device 1 3 is the null device. The check is that "dev" is still a
        // device afterwards: saving by renaming a new file over the name would have turned it into
        // an ordinary file.
        QTest::newRow("pdf to a character device")
            << "{ [ \"$(id -u)\" = 0 ] || exit 77; } && mknod dev c 1 3 && \"$0\" --pdf dev site" << 0 << "test -c dev" << "";
        QTest::newRow("pdf to a full device") << "\"$0\" --pdf /dev/full site" << 3 << untouched
                                              << "cannot write /dev/full: No space left on device\n";
        // A small file system of its own (root only); `run` checks and unmounts it itself.
        QTest::newRow("pdf onto a nearly full disk")
            << "{ [ \"$(id -u)\" = 0 ] && mkdir small && mount -t tmpfs -o size=48k tmpfs small; } 2>/dev/null || exit 77; "
               "\"$0\" --pdf small/out.pdf site && cp small/out.pdf good.pdf && head -c 16000 /dev/zero >small/fill; "
               "\"$0\" --pdf small/out.pdf site; s=$?; "
               "{ cmp small/out.pdf good.pdf && test \"$(ls -A small | tr '\\n' ' ')\" = 'fill out.pdf '; } || s=98; "
               "umount small; exit $s"
            << 3 << untouched << "cannot write small/out.pdf: No space left on device\n";
        // With a second link the PDF is written in place: all of it or none of it.
        QTest::newRow("pdf with a second link onto a nearly full disk")
            << "{ [ \"$(id -u)\" = 0 ] && mkdir small && mount -t tmpfs -o size=48k tmpfs small; } 2>/dev/null || exit 77; "
               "\"$0\" --pdf small/out.pdf site && ln small/out.pdf small/twin.pdf && head -c 3000 /dev/zero >small/out.pdf "
               "&& cp small/out.pdf old.pdf && head -c 40000 /dev/zero >small/fill; "
               "\"$0\" --pdf small/out.pdf site; s=$?; "
               "{ cmp small/out.pdf old.pdf && cmp small/twin.pdf old.pdf "
               "&& test \"$(ls -A small | tr '\\n' ' ')\" = 'fill out.pdf twin.pdf '; } || s=98; "
               "umount small; exit $s"
            << 3 << untouched << "cannot write small/out.pdf: No space left on device\n";
        // Ignoring XFSZ is inherited by the program, so a write past the limit returns an error
        // instead of killing it. With the 512-byte blocks of POSIX, "ulimit -f 8" allows 4096
        // bytes. out.pdf starts as a copy of site and must still equal old.pdf afterwards, with no
        // half-written file beside it.
        QTest::newRow("pdf cut short by a file size limit")
            << "cp site old.pdf && cp site out.pdf && trap '' XFSZ && ulimit -f 8 && \"$0\" --pdf out.pdf site" << 3
            << "cmp out.pdf old.pdf" + onlyAsBefore + "'old.pdf other out.pdf site site.kept '" << "cannot write out.pdf";
        // Both names are compared, because twin.pdf and out.pdf are one file: data written in
        // place shows under both, so after the failure the old bytes must be back under both.
        QTest::newRow("pdf with a second link cut short by a file size limit")
            << "cp site old.pdf && cp site out.pdf && ln out.pdf twin.pdf && trap '' XFSZ && ulimit -f 8 && \"$0\" --pdf out.pdf site" << 3
            << "cmp out.pdf old.pdf && cmp twin.pdf old.pdf" + onlyAsBefore + "'old.pdf other out.pdf site site.kept twin.pdf '"
            << "cannot write out.pdf";
        // Root writing through a link another user planted in a shared folder.
        QTest::newRow("write-defaults through another user's link in a shared folder")
            << "{ [ \"$(id -u)\" = 0 ] || exit 77; } && mkdir -m 1777 shared && ln -s ../site shared/evil.tvc "
               "&& chown -h 65534 shared/evil.tvc && \"$0\" --write-defaults shared/evil.tvc" << 3
            << untouched + " && test -L shared/evil.tvc && test \"$(ls -A shared)\" = evil.tvc"
            << "cannot save shared/evil.tvc: not following a link that another user made in a folder everyone may write to\n";
        // Here the link is a folder in the middle of the path, not its last part. Mode 1777 makes
        // "shared" writable for everyone with the sticky bit, and chown -h changes the owner of
        // the link itself, not of "secret". s holds the program's status; if a later check fails,
        // exit $s is not reached and the script ends with that check's status instead of 3.
        QTest::newRow("write-defaults through another user's folder link in a shared folder")
            << "{ [ \"$(id -u)\" = 0 ] || exit 77; } && mkdir -m 1777 shared && mkdir -m 700 secret && cp site secret/precious.tvc "
               "&& ln -s ../secret shared/d && chown -h 65534 shared/d && \"$0\" --write-defaults shared/d/precious.tvc "
               "; s=$? && cmp site secret/precious.tvc && test \"$(ls -A secret)\" = precious.tvc && exit $s" << 3
            << untouched + " && test -L shared/d"
            << "cannot save shared/d/precious.tvc: not following a link that another user made in a folder everyone may write to\n";
        // No file exists yet that could be compared, so the proof is that "secret" is still empty,
        // hidden names included.
        QTest::newRow("pdf to a new file through another user's folder link in a shared folder")
            << "{ [ \"$(id -u)\" = 0 ] || exit 77; } && mkdir -m 1777 shared && mkdir -m 700 secret "
               "&& ln -s ../secret shared/d && chown -h 65534 shared/d && \"$0\" --pdf shared/d/new.pdf site "
               "; s=$? && test -z \"$(ls -A secret)\" && exit $s" << 3
            << untouched << "cannot write shared/d/new.pdf: not following a link that another user made";
        // The counterpart to the refusals: the link belongs to the user who runs the program, so
        // it is followed. "other" was written with --lang de and is now written with --lang en, so
        // it must differ from its copy, have 1024 bytes, and still be reached through a link.
        QTest::newRow("write-defaults through one's own link in a shared folder")
            << "cp other other.kept && mkdir -m 1777 shared && ln -s ../other shared/mine.tvc "
               "&& \"$0\" --lang en --write-defaults shared/mine.tvc" << 0
            << "test -L shared/mine.tvc && ! cmp -s other other.kept && test \"$(wc -c <other)\" -eq 1024" << "";
        QTest::newRow("pdf to a name that is no UTF-8") << "\"$0\" --pdf \"$(printf 'K\\374che.pdf')\" site" << 0
                                                        << "test \"$(head -c 5 \"$(printf 'K\\374che.pdf')\")\" = %PDF-" << "";
        QTest::newRow("write-defaults to -") << "\"$0\" --write-defaults - >out" << 0
                                             << "test \"$(wc -c <out)\" -eq 1024 && test ! -e ./-" << "";
        QTest::newRow("write-defaults to /dev/stdout") << "\"$0\" --write-defaults /dev/stdout | cat >out" << 0
                                                       << "test \"$(wc -c <out)\" -eq 1024" << "";
        QTest::newRow("write-defaults to a pipe")
            << "mkfifo pipe && { cat pipe >out & } && \"$0\" --write-defaults pipe; s=$?; wait; exit $s" << 0
            << "test -p pipe && test \"$(wc -c <out)\" -eq 1024" << "";
        // The check reads both links afterwards: the loop has to be reported, not resolved by
        // replacing one of the links with a file.
        QTest::newRow("write-defaults to a loop of links")
            << "ln -s loop2 loop1 && ln -s loop1 loop2 && \"$0\" --write-defaults loop1" << 3
            << "test \"$(readlink loop1)\" = loop2 && test \"$(readlink loop2)\" = loop1"
            << "cannot save loop1: " + QString::fromStdString(std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
        // printf pads a single 0 to 250 digits. File names on Linux are commonly limited to 255
        // bytes, so a temporary name made by adding more than five bytes to this one would not
        // fit. The command runs twice: the first run creates the file, the second has to replace
        // it. The expected listing is in double quotes so that the shell expands the name there,
        // too.
        QTest::newRow("write-defaults to a name of 250 bytes")
            << "\"$0\" --write-defaults \"$(printf '%0250d' 0)\" && \"$0\" --write-defaults \"$(printf '%0250d' 0)\"" << 0
            << "test \"$(wc -c <\"$(printf '%0250d' 0)\")\" -eq 1024" + onlyAsBefore + "\"$(printf '%0250d' 0) other site site.kept \""
            << "";
        // --import never writes over the text it reads, however OUT names it.
        const QString textKept = QStringLiteral("cmp text.json text.kept");
        // Prepares the text and a copy of it for the --import rows. It ends in "&& " so that a row
        // only has to append its own command.
        const QString makeText = QStringLiteral("\"$0\" --export site >text.json && cp text.json text.kept && ");
        QTest::newRow("import onto its own text") << makeText + "\"$0\" --import text.json text.json" << 1 << textKept
                                                  << "cannot save text.json: it is the file the output is made from";
        QTest::newRow("import onto its text through a link")
            << makeText + "ln -s text.json alias && \"$0\" --import text.json alias" << 1 << textKept + " && test -L alias"
            << "cannot save alias";
        // With a hard link neither name is a link that could be resolved to the other. The two can
        // only be recognised as one file by what the file system says about them, not by comparing
        // paths.
        QTest::newRow("import onto its text through a hard link")
            << makeText + "ln text.json twin && \"$0\" --import twin text.json" << 1 << textKept << "cannot save text.json";
        QTest::newRow("import onto its text by another name")
            << makeText + "\"$0\" --import ./text.json \"$PWD/text.json\"" << 1 << textKept << "cannot save";
        // -o never names the file --set changes: without -o it is changed in place.
        QTest::newRow("set onto its own input by -o")
            << "\"$0\" --set language=de site -o site" << 1 << untouched << "cannot save site: it is the file the output is made from";
        QTest::newRow("set onto a hard link of its input by -o")
            << "ln site twin && \"$0\" --set language=de site -o twin" << 1 << untouched << "cannot save twin";
        QTest::newRow("check reads -") << "\"$0\" --check - <site" << 0 << untouched << "";
        QTest::newRow("diff to a full device") << "\"$0\" --diff site other >/dev/full" << 2 << untouched
                                               << "cannot write to standard output";
        QTest::newRow("diff to a closed standard output") << "\"$0\" --diff site other >&-" << 2 << untouched
                                                          << "cannot write to standard output";
    }

    void outputTargets()
    {
        QFETCH(QString, run);
        QFETCH(int, exitCode);
        QFETCH(QString, check);
        QFETCH(QString, message);
        const testsupport::TempDir temp; // removed by bytes: some names are no UTF-8
        const QString folder = QString::fromStdString(temp.path().string());
        // Each row gets fresh files, since a run may change or replace them. "other" holds the
        // German factory defaults and so differs from site.
        writeFile(folder + QStringLiteral("/site"), englishTenSources());
        writeFile(folder + QStringLiteral("/site.kept"), englishTenSources());
        QCOMPARE(shell("cd \"$1\" && \"$0\" --lang de --write-defaults other", {folder}).exitCode, 0);

        // 99 is a status that no row expects, so a failed cd cannot pass for a result. Joining
        // with && would not do: many rows contain ";", and the part after it would still run, in
        // the wrong folder.
        const Run r = shell("cd \"$1\" || exit 99; " + run, {folder});
        // This has to come before the comparison of the exit status, where 77 would count as a
        // failure. The skip ends only the current row.
        if (r.exitCode == 77)
            QSKIP("needs root");
        QVERIFY2(r.exitCode == exitCode, qPrintable(QString("exit %1: %2").arg(r.exitCode).arg(QString::fromUtf8(r.err))));
        if (message.isEmpty())
            QVERIFY2(r.err.isEmpty(), r.err.constData());
        else
            QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        // The check runs in a shell of its own, so a file size limit, a trap or a variable set by
        // the run has no effect on it. If it fails, a listing of the folder serves as the message.
        const Run checked = shell("cd \"$1\" && " + check, {folder});
        QVERIFY2(checked.exitCode == 0, qPrintable(shell("cd \"$1\" && ls -la", {folder}).out));
    }

    // The exit status says what happened, in every mode: 0 done, 1 refused,
    // 2 wrong usage (--diff: any trouble), 3 a file the system could not read
    // or write. "$1" is a folder with "site" and "other" (configurations that
    // differ), "bad" (a header fault), "short" (600 bytes), "text.json" (the
    // export of site) and "bad.json"; a failure leaves site as it was. Every
    // message names the file it is about.
    void exitStatuses_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // the first line of standard error starts with it
        const QString p = QStringLiteral("travin-config: ");
        // Begins with the colon so that it can follow a file name directly: "cannot load none" +
        // missing gives "cannot load none: " and the system's reason.
        const QString missing = ": " + QString::fromStdString(std::make_error_code(std::errc::no_such_file_or_directory).message());
        const QString usage = p;
        // The rows are grouped by status, 0 to 3. An empty message means that standard error must
        // be empty, which also holds for "diff, different" with status 1. "none" is a name that
        // does not exist; "new" and "new.pdf" are outputs the run may create. With several files
        // --check returns the highest status: "none bad" has a missing file (3) and a faulty one
        // (1) and gives 3, and so does "bad none", though its first message is then about bad.
        const struct {
            const char* name;
            const char* arguments;
            int status;
            QString message;
        } rows[] = {
            {"write-defaults", "--write-defaults new", 0, {}},
            {"check", "--check site other", 0, {}},
            {"report", "--report site", 0, {}},
            {"pdf", "--pdf new.pdf site", 0, {}},
            {"diff, same", "--diff site site", 0, {}},
            {"export", "--export site", 0, {}},
            {"import", "--import text.json new", 0, {}},
            {"schema", "--schema", 0, {}},
            {"get", "--get language site", 0, {}},
            {"set", "--set language=de site", 0, {}},
            {"set to OUT", "--set language=de site -o new", 0, {}},
            {"help", "--help", 0, {}},
            {"version", "--lang fr --version", 0, {}},

            {"check, header fault", "--check site bad", 1, p + "bad: "},
            {"check, too short", "--check short", 1, p + "cannot load short: "},
            {"report, header fault", "--report bad", 1, p + "bad: "},
            {"pdf, header fault", "--pdf new.pdf bad", 1, p + "bad: "},
            {"pdf onto its input", "--pdf site site", 1, p + "cannot write site: "},
            {"diff, different", "--diff site other", 1, {}},
            {"export, header fault", "--export bad", 1, p + "bad: "},
            {"textconv, header fault: its bytes", "--textconv bad", 0, {}},
            {"textconv, missing file: its reason", "--textconv none", 0, {}},
            {"import, faulty text", "--import bad.json new", 1, p + "bad.json: "},
            {"import onto its text", "--import text.json text.json", 1, p + "cannot save text.json: "},
            {"get, unknown key", "--get brightness site", 1, p + "site: brightness"},
            {"set, unknown key", "--set brightness=1 site", 1, p + "site: brightness"},
            {"set, refused value", "--set displayBrightness=blinding site", 1, p + "site: displayBrightness"},
            {"set, header fault", "--set language=en bad", 1, p + "bad: "},

            {"check without file", "--check", 2, usage + "--check needs"},
            {"pdf with -o", "-o x --pdf new.pdf site", 2, usage + "-o goes with"},
            {"export with --format=text", "--export site --format=text", 2, usage + "--format takes json or lines with --export"},
            {"check with --format", "--check site --format=json", 2, usage + "--format goes with"},
            {"keys of a file", "--keys site", 2, usage + "too many arguments: --keys takes no file"},
            {"textconv of two files", "--textconv site other", 2, usage + "too many arguments: --textconv"},
            {"unknown option", "--frobnicate", 2, usage + "unknown option"},
            {"write-defaults without file", "--write-defaults", 2, usage + "--write-defaults needs"},
            {"report of two files", "--report site other", 2, usage + "too many arguments: --report"},
            {"schema of a file", "--schema site", 2, usage + "too many arguments: --schema"},
            {"import without OUT", "--import text.json", 2, usage + "--import needs"},
            {"get without key", "--get site", 2, usage + "--get needs"},
            {"set without =", "--set language site", 2, usage + "--set needs KEY=VALUE"},
            {"set with two modes", "--set language=en --export site", 2, usage + "choose only one of"},
            {"window with --lang", "--lang en site", 2, usage + "--lang goes with a mode"},
            {"diff, missing file", "--diff site none", 2, p + "cannot load none" + missing},
            {"diff, header fault", "--diff bad site", 2, p + "bad: "},

            {"write-defaults, no folder", "--write-defaults none/new", 3, p + "cannot save none/new" + missing},
            {"check, missing file", "--check site none", 3, p + "cannot load none" + missing},
            {"check, missing and faulty: the highest", "--check none bad", 3, p + "cannot load none" + missing},
            {"check, faulty and missing: the highest", "--check bad none", 3, p + "bad: "},
            {"check, a folder", "--check .", 3, p + "cannot load .: "},
            {"report, missing file", "--report none", 3, p + "cannot load none" + missing},
            {"pdf, missing file", "--pdf new.pdf none", 3, p + "cannot load none" + missing},
            {"pdf, no folder", "--pdf none/new.pdf site", 3, p + "cannot write none/new.pdf" + missing},
            {"export, missing file", "--export none", 3, p + "cannot load none" + missing},
            {"import, missing text", "--import none new", 3, p + "none" + missing},
            {"import, no folder", "--import text.json none/new", 3, p + "cannot save none/new" + missing},
            {"get, missing file", "--get language none", 3, p + "cannot load none" + missing},
            {"set, missing file", "--set language=en none", 3, p + "cannot load none" + missing},
            {"set, no folder for OUT", "--set language=en site -o none/new", 3, p + "cannot save none/new" + missing},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.arguments) << row.status << row.message;
    }

    void exitStatuses()
    {
        QFETCH(QString, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        writeFile(dir.filePath("site"), englishTenSources());
        writeFile(dir.filePath("site.kept"), englishTenSources());
        QByteArray bad("\xB4\x02\x01", 3);
        bad.resize(1024, '\0');
        writeFile(dir.filePath("bad"), bad);
        writeFile(dir.filePath("short"), englishTenSources().left(600));
        writeFile(dir.filePath("bad.json"), "{\"format\": 1, \"language\": \"nl\"}");
        // other and text.json are made by the program itself, so a fault in --write-defaults or
        // --export stops the row here, before it could be mistaken for a fault of the mode under
        // test.
        QCOMPARE(shell("cd \"$1\" && \"$0\" --lang de --write-defaults other && \"$0\" --export site >text.json",
                       {dir.path()}).exitCode, 0);

        // Standard output is thrown away, so only the status and the messages are judged.
        const Run r = shell("cd \"$1\" && exec \"$0\" " + arguments + " >/dev/null", {dir.path()});
        QVERIFY2(r.exitCode == status, qPrintable(QString("exit %1: %2").arg(r.exitCode).arg(QString::fromUtf8(r.err))));
        const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
        if (message.isEmpty()) {
            QVERIFY2(r.err.isEmpty(), r.err.constData());
        } else {
            // value(0) gives an empty string if there is no line at all, so a missing message
            // fails the check instead of reading past the end of the list.
            QVERIFY2(lines.value(0).startsWith(message), r.err.constData());
            // One line for each file that failed; a usage error adds the usage line.
            for (const QString& line : lines)
                QVERIFY2(line.startsWith("travin-config: ") || line.startsWith("usage: "), r.err.constData());
        }
        // A successful --set changes site, so only failed runs are compared, along with "diff,
        // different", whose 1 is no failure. Rows with -o or --import are left out; their output
        // goes to another name.
        if (status != 0 && !arguments.contains("-o ") && !arguments.startsWith("--import")) {
            QFile site(dir.filePath("site"));
            QVERIFY(site.open(QIODevice::ReadOnly));
            QCOMPARE(site.readAll(), englishTenSources());
        }
        // A failed run must not leave its output behind, not even as an empty file.
        if (status != 0)
            QVERIFY(!QFile::exists(dir.filePath("new")) && !QFile::exists(dir.filePath("new.pdf")));
    }

    // --write-defaults and --pdf never replace a file their user may not
    // write, and never take another user's file over.
    void outputsRefuseAFileTheUserMayNotWrite_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("ownFile"); // the user's own read-only file, or root's
        QTest::newRow("write-defaults, root's file") << "--write-defaults \"$1\"" << "cannot save" << false;
        QTest::newRow("pdf, root's file") << "--pdf \"$1\" \"$2\"" << "cannot write" << false;
        QTest::newRow("write-defaults, own read-only file") << "--write-defaults \"$1\"" << "cannot save" << true;
        QTest::newRow("pdf, own read-only file") << "--pdf \"$1\" \"$2\"" << "cannot write" << true;
    }

    void outputsRefuseAFileTheUserMayNotWrite()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, failure);
        QFETCH(bool, ownFile);
        // Only root can give files to another user and start the program as one, and setpriv does
        // the switch. The check comes first, before any file is made.
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() || ::geteuid() != 0)
            QSKIP("needs root and setpriv to run the program as another user");
        QTemporaryDir dir;
        // The number is hexadecimal: QFileDevice has one digit each for owner, user, group and
        // others, and 7 is read, write and execute. Because everyone may create and rename files
        // in this folder, the system would let the other user replace root.tvc. The refusal
        // therefore has to come from the program's regard for the file's own permissions.
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)); // everybody may create files
        const QString file = dir.filePath("root.tvc");
        const QString input = dir.filePath("in.tvc");
        writeFile(file, QByteArray(1024, 'r'));
        writeFile(input, englishTenSources());
        // The input must be readable for user 65534; otherwise the --pdf rows would fail on
        // loading it and never get as far as the output.
        QFile::setPermissions(input, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // The two cases end alike by different routes: either the file is the user's own with read
        // permission only, or it is root's, writable for root and merely readable for others. User
        // 65534 may not write to it in either case.
        const uint owner = ownFile ? 65534 : 0;
        QCOMPARE(::chown(file.toLocal8Bit().constData(), owner, owner), 0);
        QFile::setPermissions(file, ownFile ? QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther);
        // Both IDs are switched and the additional groups dropped, so that no right of root's is
        // left over. setpriv then runs the program in its own place, so the status is the
        // program's.
        const Run r = shell("exec setpriv --reuid=65534 --regid=65534 --clear-groups \"$0\" " + arguments, {file, input});
        QCOMPARE(r.exitCode, 3);
        QCOMPARE(QString::fromUtf8(r.err),
                 "travin-config: " + failure + " " + file + ": "
                     + QString::fromStdString(std::make_error_code(std::errc::permission_denied).message()) + "\n");
        QFile back(file);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray(1024, 'r'));
        // Equal bytes would not be enough: a file put in place of root's would belong to user
        // 65534. The listing that follows includes hidden files and shows whether a temporary one
        // was left behind.
        QCOMPARE(QFileInfo(file).ownerId(), owner);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"in.tvc", "root.tvc"}));
    }

    // The command a user types loads no window toolkit for the modes that need
    // no window; the editor's modes are handed to the editor program, which
    // does. The loader lists every library it loads (LD_DEBUG=libs).
    void onlyTheEditorLoadsQt_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("qtLoaded");
        QTest::newRow("--version") << "--version" << 0 << false;
        QTest::newRow("--help") << "--help" << 0 << false;
        QTest::newRow("--check") << "--check \"$1\"" << 0 << false;
        QTest::newRow("--check of a damaged file") << "--lang en --check \"$2\"" << 1 << false;
        QTest::newRow("--write-defaults") << "--write-defaults \"$3\"" << 0 << false;
        QTest::newRow("--diff") << "--diff \"$1\" \"$1\"" << 0 << false;
        QTest::newRow("--export") << "--export \"$1\"" << 0 << false;
        // The setting in front of the script reaches only the first command of a pipeline, so the
        // second one brings its own. Both write their lists to the same standard error, and
        // neither may load Qt.
        QTest::newRow("--export | --import") << "--export \"$1\" | LD_DEBUG=libs \"$0\" --import - \"$3\"" << 0 << false;
        QTest::newRow("--schema") << "--schema" << 0 << false;
        QTest::newRow("--keys") << "--keys" << 0 << false;
        QTest::newRow("--export --format=lines") << "--export --format=lines \"$1\"" << 0 << false;
        QTest::newRow("--textconv of a damaged file") << "--textconv \"$2\"" << 0 << false;
        QTest::newRow("--get") << "--get sources.3.name \"$1\"" << 0 << false;
        QTest::newRow("--set") << "--set displayBrightness=bright \"$1\" -o \"$3\"" << 0 << false;
        QTest::newRow("--diff --format=json") << "--diff --format=json \"$1\" \"$1\"" << 0 << false;
        QTest::newRow("--lint") << "--lint --lang de \"$1\" \"$2\"" << 1 << false;
        QTest::newRow("--lint --format=json") << "--lint --format=json \"$1\"" << 0 << false;
        QTest::newRow("wrong usage") << "--frobnicate" << 2 << false;
        // Qt's options alone must not cause the toolkit to be loaded: the mode that follows them
        // decides, and --check needs no window.
        QTest::newRow("Qt options before --check") << "-platform offscreen -reverse --check \"$1\"" << 0 << false;
        // --report and --pdf open no window either, but they are among the modes handed to the
        // editor program, so Qt is expected in the list.
        QTest::newRow("--report") << "--report \"$1\"" << 0 << true;
        QTest::newRow("--pdf") << "--pdf \"$4\" \"$1\"" << 0 << true;
    }

    void onlyTheEditorLoadsQt()
    {
        QFETCH(QString, arguments);
        QFETCH(int, exitCode);
        QFETCH(bool, qtLoaded);
#if !defined(Q_OS_LINUX)
        QSKIP("LD_DEBUG is the GNU loader's");
#endif
        QTemporaryDir dir;
        const QString site = dir.filePath("site.tvc");
        const QString damaged = dir.filePath("damaged.tvc");
        writeFile(site, englishTenSources());
        // 1024 bytes is the size of a configuration, so this file is damaged by its content and
        // not by its length.
        writeFile(damaged, QByteArray(1024, 'x'));
        // A variable set in front of exec is passed on to the program and from there to the
        // editor, if the command starts it. The loader writes its list to standard error, so r.err
        // holds the libraries of both.
        const Run r = shell("LD_DEBUG=libs exec \"$0\" " + arguments,
                            {site, damaged, dir.filePath("new.tvc"), dir.filePath("site.pdf")});
        QCOMPARE(r.exitCode, exitCode);
        // Without this check the rows that expect no Qt would also pass if the loader printed
        // nothing at all. libc.so.6 has to appear in a list that works.
        QVERIFY2(r.err.contains("libc.so.6"), "the loader listed no library: LD_DEBUG had no effect");
        QCOMPARE(r.err.contains("libQt6Core"), qtLoaded);
    }

    // Qt's options before the program's own reach the editor: an unknown
    // platform is Qt's to refuse (the window-free modes would take
    // "-platform" for an unknown option of theirs).
    void qtOptionsReachTheEditor()
    {
        const QStringList env{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
        // The status tells who refused: 1 with the display message comes from the editor, while an
        // option the command does not know gives 2, as the second run shows with "-nosuchoption",
        // which is not one of Qt's.
        const Run unknown = shell("exec \"$0\" -platform nosuchplatform", {}, env);
        QCOMPARE(unknown.exitCode, 1);
        QVERIFY2(unknown.err.startsWith("travin-config: no display could be opened"), unknown.err.constData());

        const Run notQts = shell("exec \"$0\" -nosuchoption", {}, env);
        QCOMPARE(notQts.exitCode, 2);
        QVERIFY2(notQts.err.startsWith("travin-config: unknown option '-nosuchoption'"), notQts.err.constData());
    }

    // The editor replaces the command's process (exec): the process a desktop
    // or a script started is the editor's, and a signal ends it as it would
    // end the command.
    void theEditorTakesTheCommandsProcess()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("reads /proc");
#else
        QProcess process;
        // Started directly and not through a shell, so that processId() is the command's own. The
        // offscreen platform lets the editor open its window without a display.
        process.start(QStringLiteral(TRAVIN_CONFIG_EXE), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
        QVERIFY(process.waitForStarted());
        const QString exe = QStringLiteral("/proc/%1/exe").arg(process.processId());
        // /proc/PID/exe points to the program that the process is running: first the command,
        // after the exec the editor. The moment of the change is not known, so the name is polled
        // for up to ten seconds. If the editor were started as a child process, the link would go
        // on pointing to the command.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(QFileInfo(exe).symLinkTarget()).fileName(), editorName(), 10000);
        // waitForFinished() returns false when the time runs out, which is the good case here:
        // after 300 ms the process is still running.
        QVERIFY(!process.waitForFinished(300)); // the window is open
        // ... with the command's own arguments, its name first (the window's
        // class and the desktop's StartupWMClass come from it).
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(process.processId()));
        QVERIFY(commandLine.open(QIODevice::ReadOnly));
        // The kernel lists the arguments with a zero byte after each one, the last included. The
        // first is expected to be the command's path, although the editor is running by now.
        const QByteArray expected = QByteArray(TRAVIN_CONFIG_EXE) + '\0' + "-platform" + '\0' + "offscreen" + '\0';
        QCOMPARE(commandLine.readAll(), expected);
        QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
        QVERIFY(process.waitForFinished(10000));
        // CrashExit is QProcess's word for a process ended by a signal. It shows that SIGTERM
        // reached the editor directly and was not turned into an ordinary exit on the way.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
#endif
    }

    // Where the command looks for the editor: where an installation puts it
    // (relative to the command's folder), else in its own folder (the build
    // tree); only an executable file counts.
    void findsTheEditor_data()
    {
        QTest::addColumn<QList<int>>("present");      // editorPlaces() indexes made executable
        QTest::addColumn<QList<int>>("notExecutable"); // indexes made as plain files
        QTest::addColumn<int>("found");               // the index expected, -1 none
        QTest::newRow("installed") << QList<int>{0} << QList<int>{} << 0;
        QTest::newRow("build tree") << QList<int>{1} << QList<int>{} << 1;
        QTest::newRow("both: the installed one") << QList<int>{0, 1} << QList<int>{} << 0;
        QTest::newRow("installed one not executable") << QList<int>{1} << QList<int>{0} << 1;
        QTest::newRow("none executable") << QList<int>{} << QList<int>{0, 1} << -1;
        QTest::newRow("none") << QList<int>{} << QList<int>{} << -1;
    }

    void findsTheEditor()
    {
        QFETCH(QList<int>, present);
        QFETCH(QList<int>, notExecutable);
        QFETCH(int, found);
        const std::vector<std::string> places = cli::editorPlaces();
        // The rows use the indexes 0 and 1, so the list must have exactly two entries before
        // placed() reads from it.
        QCOMPARE(places.size(), std::size_t(2));
        QTemporaryDir dir;
        const QString bin = dir.filePath("prefix/bin");
        QVERIFY(QDir().mkpath(bin));
        // The places are relative to the command's folder and may contain "..". cleanPath()
        // removes such steps so that paths can be compared as text.
        auto placed = [&](int index) { return QDir::cleanPath(bin + '/' + QString::fromStdString(places[index])); };
        for (const int index : present + notExecutable) {
            QVERIFY(QDir().mkpath(QFileInfo(placed(index)).path()));
            writeFile(placed(index), "#!/bin/sh\n");
            // A plain file gets 0600, one that counts as present 0700. This works for root as
            // well, who may execute a file only if it has at least one execute bit.
            QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
            if (present.contains(index))
                permissions |= QFile::ExeOwner;
            QVERIFY(QFile::setPermissions(placed(index), permissions));
        }
        // No travin-config is created in this folder: findEditor() gets only the path and has to
        // derive the places from it. An empty result stands for "not found".
        const std::string editor = cli::findEditor((bin + "/travin-config").toStdString());
        if (found < 0)
            QCOMPARE(QString::fromStdString(editor), QString());
        else
            QCOMPARE(QDir::cleanPath(QString::fromStdString(editor)), placed(found));
    }

    // A link to the command (say in ~/bin) finds the editor beside the
    // command itself; a copy of the command alone keeps its window-free
    // modes, and for the others says what is missing.
    void theCommandElsewhere()
    {
        QTemporaryDir dir;
        const QString site = dir.filePath("site.tvc");
        writeFile(site, englishTenSources());
        QVERIFY(QDir().mkpath(dir.filePath("links")));
        // The links folder holds nothing but this link, so the report below can succeed only if
        // the command follows the link to its own file and looks for the editor there.
        QVERIFY(QFile::link(QStringLiteral(TRAVIN_CONFIG_EXE), dir.filePath("links/travin-config")));
        const Run linked = shell("exec \"$1\" --report \"$2\"", {dir.filePath("links/travin-config"), site});
        QCOMPARE(linked.exitCode, 0);
        QVERIFY2(linked.out.startsWith("<html>"), linked.out.left(200).constData());

        QVERIFY(QDir().mkpath(dir.filePath("alone")));
        const QString alone = dir.filePath("alone/travin-config");
        // QFile::copy() takes the permissions along, so the copy can be executed. In these runs
        // the program is "$1", and the path passed as "$0" is not used.
        QVERIFY(QFile::copy(QStringLiteral(TRAVIN_CONFIG_EXE), alone));
        const Run checked = shell("exec \"$1\" --check \"$2\"", {alone, site});
        QCOMPARE(checked.exitCode, 0);
        QCOMPARE(checked.err, QByteArray());
        const Run report = shell("exec \"$1\" --report \"$2\"", {alone, site});
        QCOMPARE(report.exitCode, 3);
        QVERIFY(report.out.isEmpty());
        // The message must begin its list of places in the copy's own folder and end with the
        // editor's name. Paths are compared as the bytes of the file system, through encodeName(),
        // because r.err is not decoded here.
        QVERIFY2(report.err.startsWith("travin-config: the editor program is missing: looked for " + QFile::encodeName(dir.filePath("alone/"))),
                 report.err.constData());
        QVERIFY2(report.err.endsWith("/" + QFile::encodeName(editorName()) + "\n"), report.err.constData());
    }
};

TRAVIN_SUITE_TEST(TestCommandLineSafety, "tst_command_line_safety")

} // namespace command_line_safety_test

#include "tst_command_line_safety.moc"
