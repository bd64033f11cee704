// The program's command line, run as a user or a script runs it.

#include "core/config_file.h"
#include "core/config_image.h"
#include "report/report_page.h"
#include "support/factory_selections.h"
#include "text/language_table.h"
#include "ui/main/command_line.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(TRAVIN_CONFIG_EXE), args);
    Run result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

QByteArray slotText(const QByteArray& image, int offset)
{
    return image.mid(offset, 16).split('\0').first();
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void versionAndHelp()
    {
        const Run version = run({"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QStringLiteral("V1.5.0\n"));

        const Run help = run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains("--write-defaults OUT"));
        QVERIFY(help.out.contains("--check FILE"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "unknown option '--frobnicate'";
        QTest::newRow("check without file") << QStringList{"--check"} << "--check needs exactly one file";
        QTest::newRow("write without file") << QStringList{"--write-defaults"} << "--write-defaults needs";
        QTest::newRow("unknown language") << QStringList{"--lang", "nl", "--check", "x.tvc"} << "unknown language 'nl'";
        QTest::newRow("language without value") << QStringList{"--lang"} << "--lang needs a language";
        QTest::newRow("two modes") << QStringList{"--check", "a", "--write-defaults", "b"} << "only one of";
        QTest::newRow("two files to check") << QStringList{"--check", "a.tvc", "b.tvc"} << "too many arguments";
        QTest::newRow("language for the window") << QStringList{"--lang", "en", "a.tvc"} << "--lang goes with";
        QTest::newRow("report without file") << QStringList{"--report"} << "--report needs exactly one file";
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, complaint);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(complaint), qPrintable(r.err));
        QVERIFY2(r.err.contains("usage: travin-config"), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    // The editor opens the first of several files; "--" ends the options.
    void windowFilesAndTheEndOfOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("path");
        const int window = int(cli::Mode::Window);
        QTest::newRow("one") << QStringList{"a.tvc"} << window << "a.tvc";
        QTest::newRow("two") << QStringList{"a.tvc", "b.tvc"} << window << "a.tvc";
        QTest::newRow("three") << QStringList{"a.tvc", "b.tvc", "c.tvc"} << window << "a.tvc";
        QTest::newRow("dash file") << QStringList{"--", "-x.tvc"} << window << "-x.tvc";
        QTest::newRow("dash files") << QStringList{"--", "-x.tvc", "--help"} << window << "-x.tvc";
        QTest::newRow("file then --") << QStringList{"a.tvc", "--", "--version"} << window << "a.tvc";
        QTest::newRow("no file") << QStringList{"--"} << window << "";
        QTest::newRow("option after --") << QStringList{"--", "--check", "x"} << window << "--check";
        QTest::newRow("check then file") << QStringList{"--check", "a.tvc", "b.tvc"} << int(cli::Mode::UsageError) << "";
    }

    void windowFilesAndTheEndOfOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(int, mode);
        QFETCH(QString, path);
        std::vector<std::string> argv;
        for (const QString& a : args)
            argv.push_back(a.toStdString());
        const cli::Options options = cli::parse(argv);
        QCOMPARE(int(options.mode), mode);
        QCOMPARE(QString::fromStdString(options.path), path);
    }

    // What the editor would save right after starting, without any edit.
    void writeDefaults()
    {
        QTemporaryDir dir;
        const QString german = dir.filePath("de.tvc");
        const Run r = run({"--write-defaults", german});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());
        const QByteArray image = readFile(german);
        QCOMPARE(image.size(), 1024);
        QCOMPARE(image.left(3), QByteArray("\xB4\x01\x01"));
        QCOMPARE(int(image[0x10]), 1);  // German
        QCOMPARE(int(image[0x12]), 6);  // six sources
        QCOMPARE(int(quint8(image[0x140])), 16); // vol+ route
        QCOMPARE(int(quint8(image[0x141])), 17); // vol- route
        for (int i = 0; i < 8; ++i)
            QCOMPARE(slotText(image, 0x40 + 16 * i), QByteArray("Speicher ") + char('A' + i));

        const QString english = dir.filePath("en.tvc");
        QCOMPARE(run({"--lang", "en", "--write-defaults", english}).exitCode, 0);
        const QByteArray englishImage = readFile(english);
        QCOMPARE(int(englishImage[0x10]), 0);
        QCOMPARE(slotText(englishImage, 0x40), QByteArray("Memory A"));
        QCOMPARE(slotText(englishImage, 0x40 + 16 * 7), QByteArray("Memory H"));
        // Nothing but the language and the memory names differs.
        for (int i = 0; i < 1024; ++i) {
            const bool memoryName = i >= 0x40 && i < 0xC0;
            if (i != 0x10 && !memoryName)
                QVERIFY2(englishImage[i] == image[i], qPrintable(QString::number(i, 16)));
        }

        QCOMPARE(run({"--lang=es", "--write-defaults", english}).exitCode, 0);
        QCOMPARE(slotText(readFile(english), 0x40), QByteArray("Memoria A"));
    }

    void writeDefaultsFailure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/out.tvc");
        const Run r = run({"--write-defaults", path});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("travin-config: cannot save " + path + ": "), qPrintable(r.err));
        QVERIFY(!QFile::exists(path));
    }

    void check_data()
    {
        QTest::addColumn<QStringList>("lang");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QStringList none;
        const QByteArray good("\xB4\x01\x01", 3);
        QTest::newRow("good") << none << good << 1024 << 0 << QString();
        QTest::newRow("longer") << none << good << 2048 << 0 << QString();
        QTest::newRow("faulty, German") << none << QByteArray("\x00\x02\x02", 3) << 1024 << 1
                                        << qs(text::tr(text::txtFileFaulty, text::German));
        QTest::newRow("device, French") << QStringList{"--lang", "fr"} << QByteArray("\xB4\x02\x01", 3) << 1024 << 1
                                        << QString::fromUtf8("Fichier d\xC2\xB4" "appareil incorrect!");
        QTest::newRow("version, English") << QStringList{"--lang", "en"} << QByteArray("\xB4\x01\x02", 3) << 1024
                                          << 1 << QStringLiteral("File wrong version number!");
        QTest::newRow("short") << none << good << 600 << 1 << QStringLiteral("too short (600 bytes");
        QTest::newRow("empty") << none << QByteArray() << 0 << 1 << QStringLiteral("too short (0 bytes");
    }

    void check()
    {
        QFETCH(QStringList, lang);
        QFETCH(QByteArray, header);
        QFETCH(int, size);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("in.tvc");
        QByteArray bytes = header;
        bytes.resize(size, '\0');
        writeFile(path, bytes);
        const Run r = run(lang + QStringList{"--check", path});
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY(r.out.isEmpty());
        if (message.isEmpty())
            QVERIFY(r.err.isEmpty());
        else if (header.size() == 3 && size == 1024)
            QCOMPARE(r.err, "travin-config: " + path + ": " + message + "\n"); // the file, then the table's message
        else
            QVERIFY2(r.err.startsWith("travin-config: cannot load " + path + ": ") && r.err.contains(message),
                     qPrintable(r.err));
    }

    void checkWhatIsNoFile()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("nothing.tvc");
        const Run absent = run({"--check", missing});
        QCOMPARE(absent.exitCode, 1);
        QCOMPARE(absent.err, "travin-config: cannot load " + missing + ": " +
                                 QString::fromStdString(std::make_error_code(std::errc::no_such_file_or_directory).message()) + "\n");

        const Run folder = run({"--check", dir.path()});
        QCOMPARE(folder.exitCode, 1);
        QVERIFY2(folder.err.startsWith("travin-config: cannot load " + dir.path() + ": "), qPrintable(folder.err));
    }

    // The page the print window shows after starting with the file and pressing Print.
    void report()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("en & more.tvc");
        QCOMPARE(run({"--lang", "en", "--write-defaults", path}).exitCode, 0);
        const Run r = run({"--report", path});
        QCOMPARE(r.exitCode, 0);

        core::ConfigModel model;
        QVERIFY(core::loadConfigFile(path.toStdString(), model).status == core::LoadStatus::Loaded);
        // What the window shows for the factory values.
        const report::Selections shown = testsupport::factorySelections();
        const QString expected = QString::fromStdString(report::fillpage(model, shown)) + "\n";
        QCOMPARE(r.out, expected);
        QVERIFY(r.out.contains("Travin Configuration: " + path.toHtmlEscaped() + "<br>"));
        QVERIFY(r.out.endsWith("</body></html>\n"));
    }

    // The report prints what the controls show, which is not always the model.
    void reportFollowsTheControls()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("fr.tvc");
        core::ConfigModel model;
        core::SetDefaults(model);
        model.languageIndex = 2;
        model.displayBrightness = 0; // the colour box shows "off"
        model.displayColour = 5;
        model.volumeStep = 6;        // matches no step: the box keeps showing "1"
        model.sourceName[1] = "R&B <Live>";
        QVERIFY(core::saveConfigFile(path.toStdString(), model).ok);
        const Run r = run({"--report", path});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QString::fromUtf8("Couleur = D\xC3\xA9" "brayer<br>")), qPrintable(r.out));
        QVERIFY(r.out.contains("Niveau = 1<br>"));
        QVERIFY(r.out.contains(QString::fromUtf8("Quantit\xC3\xA9  M\xC3\xA9moire = 2<br>")));
        QVERIFY(r.out.contains("(R&amp;B &lt;Live&gt;)"));
    }

    void reportOfAFileThatDoesNotLoad()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.tvc");
        QByteArray bytes("\xB4\x02\x01", 3);
        bytes.resize(1024, '\0');
        writeFile(path, bytes);
        const Run report = run({"--report", path});
        const Run check = run({"--check", path});
        QCOMPARE(report.exitCode, 1);
        QVERIFY(report.out.isEmpty());
        QCOMPARE(report.err, check.err);
        QCOMPARE(run({"--report", dir.filePath("none.tvc")}).exitCode, 1);
    }

    // A file written by the program checks fine, also in another language.
    void writtenFileChecks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("round.tvc");
        QCOMPARE(run({"--lang", "fr", "--write-defaults", path}).exitCode, 0);
        QCOMPARE(run({"--check", path}).exitCode, 0);
        QCOMPARE(run({"--lang", "es", "--check", path}).exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
