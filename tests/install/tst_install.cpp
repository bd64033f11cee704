// The program as a desktop installs it: `cmake --install` into a scratch
// prefix, then the desktop's own tools judge what arrived there — the desktop
// entry, the AppStream metadata, the file type with its detection by name and
// by content, the icons, the manual page — and `cpack -G DEB` builds a Debian
// package that carries all of it with the right dependencies.
//
// File type detection is checked for both ways of installing: into a prefix
// such as ~/.local, seen through XDG_DATA_DIRS beside the system's database
// (by GLib's gio), and into the system's one database as the package does
// (by gio and by Qt's QMimeDatabase), made here from the system's type
// definitions and the installed one. Qt 6.4 lets the magic of a later data
// folder override a stronger one of an earlier folder, so Qt programs
// recognise an extensionless configuration only in the merged database.

#include "build_info.h"
#include "support/run_command.h"
#include "ui/artwork/artwork.h"
#include "ui/main/travinbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString appId = QStringLiteral(TRAVIN_APP_ID);
const QString mimeType = QStringLiteral(TRAVIN_MIME_TYPE);
const QString scratch = QStringLiteral(INSTALL_SCRATCH);
const QString prefix = scratch + QStringLiteral("/prefix");
// The system's data folder after installing the package: its MIME database
// merged with the installed type.
const QString systemData = scratch + QStringLiteral("/system/share");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end; a program that is missing or does not finish in
// time fails the test that asked for it. `environment` changes the test's own
// ("NAME=VALUE").
Run run(const QString& program, const QStringList& arguments, int timeoutMs = 120000,
    const QStringList& environment = {})
{
    Run result;
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.err = program + QStringLiteral(" is missing: scripts/setup.sh installs it");
        return result;
    }
    std::vector<std::string> argv{path.toStdString()};
    for (const QString& argument : arguments)
        argv.push_back(argument.toStdString());
    testsupport::CommandSetup setup;
    setup.timeoutSeconds = timeoutMs / 1000;
    for (const QString& setting : environment)
        setup.environment.push_back(setting.toStdString());
    const testsupport::CommandRun done = testsupport::runCommand(argv, setup);
    result.exitCode = done.exitCode;
    result.out = QString::fromStdString(done.out);
    result.err = QString::fromStdString(done.err);
    if (done.exitCode < 0 && result.err.isEmpty())
        result.err = program + QStringLiteral(" did not finish");
    return result;
}

#define RUN_OK(result)                                                                                     \
    do {                                                                                                   \
        if ((result).exitCode != 0)                                                                        \
            QFAIL(qPrintable(QStringLiteral("exit %1\n%2%3").arg((result).exitCode).arg((result).out, (result).err))); \
    } while (false)

QString installed(const QString& relative)
{
    return prefix + QLatin1Char('/') + relative;
}

QString desktopEntryPath() { return installed(QStringLiteral("share/applications/%1.desktop").arg(appId)); }
QString metainfoPath() { return installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(appId)); }
QString manPagePath() { return installed(QStringLiteral("share/man/man1/travin-config.1.gz")); }
QString docPath(const char* name) { return installed(QStringLiteral("share/doc/travin-config/") + QLatin1String(name)); }

// Whether a file is gzip data as Debian wants it: the best compression, and
// neither the original name nor a time stamp kept.
bool gzipAsDebianWants(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(10);
    return head.size() == 10 && head.startsWith("\x1f\x8b\x08") && !(head[3] & 0x08) // FNAME
        && head.mid(4, 4) == QByteArray(4, '\0') // MTIME
        && head[8] == 2; // XFL: slowest, best compression
}
QString iconPath(int side)
{
    return installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(appId));
}

// Every file the installation must bring, relative to the prefix.
QStringList expectedFiles()
{
    QStringList files = {
        QStringLiteral("bin/travin-config"),
        QStringLiteral(EDITOR_INSTALLED),
        QStringLiteral("share/applications/%1.desktop").arg(appId),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(appId),
        QStringLiteral("share/mime/packages/%1.xml").arg(appId),
        QStringLiteral("share/man/man1/travin-config.1.gz"),
        QStringLiteral("share/doc/travin-config/LICENSE"),
        QStringLiteral("share/travin-config/travin-config.schema.json"),
        QStringLiteral("share/bash-completion/completions/travin-config"),
        QStringLiteral("share/doc/travin-config/copyright"),
        QStringLiteral("share/doc/travin-config/changelog.gz"),
    };
    for (const int side : artwork::iconSizes)
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(appId);
    return files;
}

// The keys of a desktop entry's [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString& path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// The first three bytes of a configuration, then `length` - 3 zero bytes.
QByteArray startingWith(const QByteArray& head, int length = 1024)
{
    QByteArray bytes = head;
    bytes.append(QByteArray(qMax(0, length - int(head.size())), '\0'));
    return bytes;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

public:
    // Before anything looks at a MIME type: this process sees the system's
    // data folder as the package leaves it, and no data of the user's.
    static void initMain()
    {
        qputenv("XDG_DATA_DIRS", QFile::encodeName(systemData));
        qputenv("XDG_DATA_HOME", QFile::encodeName(scratch + QStringLiteral("/no-user-data")));
    }

private slots:
    void initTestCase();
    void installsEveryFile();
    void installedProgramRuns();
    void iconsAreTheWindowIcon_data();
    void iconsAreTheWindowIcon();
    void desktopEntryIsValid();
    void metainfoIsValid();
    void fileTypeIsDetected_data();
    void fileTypeIsDetected();
    void fileTypeSpeaksFourLanguages_data();
    void fileTypeSpeaksFourLanguages();
    void manPageRenders();
    void manPageTellsTheRules();
    void debianPackageDocuments();
    void debianPackage();
};

void TestInstall::initTestCase()
{
    QVERIFY(QDir(scratch).removeRecursively());
    QVERIFY(QDir().mkpath(scratch));
    const Run install = run(QStringLiteral(CMAKE_COMMAND_PATH),
        {QStringLiteral("--install"), QStringLiteral(TRAVIN_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    RUN_OK(install);
    // What the desktop's package tools run after installing a file type:
    // in the prefix, and in a copy of the system's database with the type added.
    const Run mime = run(QStringLiteral("update-mime-database"), {installed(QStringLiteral("share/mime"))});
    RUN_OK(mime);
    const QString packages = systemData + QStringLiteral("/mime/packages");
    QVERIFY(QDir().mkpath(packages));
    const QDir systemPackages(QStringLiteral("/usr/share/mime/packages"));
    const QStringList definitions = systemPackages.entryList({QStringLiteral("*.xml")}, QDir::Files);
    QVERIFY2(definitions.contains(QStringLiteral("freedesktop.org.xml")), "shared-mime-info is missing");
    for (const QString& definition : definitions)
        QVERIFY(QFile::copy(systemPackages.filePath(definition), packages + QLatin1Char('/') + definition));
    QVERIFY(QFile::copy(installed(QStringLiteral("share/mime/packages/%1.xml").arg(appId)),
        packages + QStringLiteral("/%1.xml").arg(appId)));
    const Run merged = run(QStringLiteral("update-mime-database"), {systemData + QStringLiteral("/mime")});
    RUN_OK(merged);
}

void TestInstall::installsEveryFile()
{
    for (const QString& file : expectedFiles()) {
        const QFileInfo info(installed(file));
        QVERIFY2(info.isFile() && info.size() > 0, qPrintable(file + QStringLiteral(" is not installed")));
    }
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/travin-config"))).isExecutable());
    QVERIFY(QFileInfo(installed(QStringLiteral(EDITOR_INSTALLED))).isExecutable());
}

void TestInstall::installedProgramRuns()
{
    const Run version = run(installed(QStringLiteral("bin/travin-config")), {QStringLiteral("--version")});
    RUN_OK(version);
    QCOMPARE(version.out, QStringLiteral("travin-config " TRAVIN_VERSION "\n"));

    // The command needs no Qt library; the editor does.
    const Run command = run(QStringLiteral("readelf"), {QStringLiteral("-d"), installed(QStringLiteral("bin/travin-config"))});
    RUN_OK(command);
    QVERIFY2(command.out.contains(QStringLiteral("(NEEDED)")) && !command.out.contains(QStringLiteral("libQt6")),
        qPrintable(command.out));
    const Run editor = run(QStringLiteral("readelf"), {QStringLiteral("-d"), installed(QStringLiteral(EDITOR_INSTALLED))});
    RUN_OK(editor);
    QVERIFY2(editor.out.contains(QStringLiteral("libQt6Widgets")), qPrintable(editor.out));

    // The command finds the editor where the installation put it, from a
    // link to it too (a user's ~/bin), and hands it --report.
    const QString site = scratch + QStringLiteral("/site.tvc");
    const Run written = run(installed(QStringLiteral("bin/travin-config")),
        {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--write-defaults"), site});
    RUN_OK(written);
    const QString link = scratch + QStringLiteral("/link-to-travin-config");
    QFile::remove(link);
    QVERIFY(QFile::link(installed(QStringLiteral("bin/travin-config")), link));
    for (const QString& command : {installed(QStringLiteral("bin/travin-config")), link}) {
        const Run report = run(command, {QStringLiteral("--report"), site});
        RUN_OK(report);
        QVERIFY2(report.out.startsWith(QStringLiteral("<html>")) && report.out.contains(QStringLiteral("site.tvc")),
            qPrintable(command + QStringLiteral(": ") + report.out.left(200)));
    }
}

void TestInstall::iconsAreTheWindowIcon_data()
{
    QTest::addColumn<int>("side");
    for (const int side : artwork::iconSizes)
        QTest::addRow("%dx%d", side, side) << side;
}

// The installed icons, the window's icon and the logo are one drawing.
void TestInstall::iconsAreTheWindowIcon()
{
    QFETCH(int, side);
    const QImage file(iconPath(side));
    QCOMPARE(file.size(), QSize(side, side));
    QCOMPARE(file.convertToFormat(QImage::Format_ARGB32_Premultiplied), artwork::logoImage(QSize(side, side)));
    // Opaque in the middle, transparent in the corners: a badge, not a square.
    QCOMPARE(qAlpha(file.pixel(side / 2, side / 2)), 255);
    QCOMPARE(qAlpha(file.pixel(0, 0)), 0);

    TTravinBox window;
    const QImage shown = window.windowIcon().pixmap(QSize(side, side), 1.0).toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
        file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestInstall::desktopEntryIsValid()
{
    const Run validate = run(QStringLiteral("desktop-file-validate"), {desktopEntryPath()});
    RUN_OK(validate);
    // Not even a hint.
    QCOMPARE(validate.out + validate.err, QString());

    const QMap<QString, QString> keys = desktopEntry(desktopEntryPath());
    QCOMPARE(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("travin-config %f"));
    QCOMPARE(keys.value(QStringLiteral("Icon")), appId);
    QCOMPARE(keys.value(QStringLiteral("MimeType")), mimeType + QLatin1Char(';'));
    // The program it starts is the one installed beside it.
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + keys.value(QStringLiteral("TryExec")))).isExecutable());
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        const QString english = keys.value(QLatin1String(key));
        QVERIFY2(!english.isEmpty(), key);
        for (const char* language : {"de", "fr", "es"}) {
            const QString translated = keys.value(QStringLiteral("%1[%2]").arg(QLatin1String(key), QLatin1String(language)));
            QVERIFY2(!translated.isEmpty() && translated != english,
                qPrintable(QStringLiteral("%1[%2]").arg(QLatin1String(key), QLatin1String(language))));
        }
    }
}

void TestInstall::metainfoIsValid()
{
    const Run validate = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                                 QStringLiteral("--no-color"), metainfoPath()});
    RUN_OK(validate);

    QFile file(metainfoPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QMap<QString, QString> untranslated; // element name -> text of the element without xml:lang
    QStringList releases, screenshots, languages;
    QString contentRating;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        const QString language = xml.attributes().value(QStringLiteral("xml:lang")).toString();
        if (name == QLatin1String("release"))
            releases << xml.attributes().value(QStringLiteral("version")).toString();
        else if (name == QLatin1String("content_rating"))
            contentRating = xml.attributes().value(QStringLiteral("type")).toString();
        else if (name == QLatin1String("image"))
            screenshots << xml.readElementText();
        else if (!language.isEmpty()) {
            if (name == QLatin1String("summary"))
                languages << language;
        } else if (name != QLatin1String("component") && name != QLatin1String("description")
            && name != QLatin1String("ul") && name != QLatin1String("screenshots")
            && name != QLatin1String("screenshot") && name != QLatin1String("provides")
            && name != QLatin1String("releases")) {
            untranslated.insert(name, xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified());
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(untranslated.value(QStringLiteral("id")), appId);
    QCOMPARE(untranslated.value(QStringLiteral("launchable")), appId + QStringLiteral(".desktop"));
    QCOMPARE(untranslated.value(QStringLiteral("project_license")), QStringLiteral("MIT"));
    QCOMPARE(untranslated.value(QStringLiteral("metadata_license")), QStringLiteral("CC0-1.0"));
    QCOMPARE(untranslated.value(QStringLiteral("binary")), QStringLiteral("travin-config"));
    QCOMPARE(untranslated.value(QStringLiteral("mediatype")), mimeType);
    QVERIFY(!untranslated.value(QStringLiteral("name")).isEmpty());
    QCOMPARE(releases, QStringList{QStringLiteral(TRAVIN_VERSION)});
    QCOMPARE(screenshots.size(), 1);
    QVERIFY(screenshots.first().startsWith(QLatin1String("https://")));
    QCOMPARE(contentRating, QStringLiteral("oars-1.1"));
    languages.sort();
    QCOMPARE(languages, (QStringList{QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr")}));
}

void TestInstall::fileTypeIsDetected_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("configuration");

    const QByteArray header("\xB4\x01\x01", 3);
    QTest::newRow("by name") << "site.tvc" << startingWith(header) << true;
    QTest::newRow("by name, capitals") << "SITE.TVC" << startingWith(header) << true;
    QTest::newRow("by content, no extension") << "site" << startingWith(header) << true;
    QTest::newRow("by content, header only") << "head" << header << true;
    // Near misses, which other types (a TGA image for x 01 01) may claim.
    QTest::newRow("other format version") << "version2" << startingWith(QByteArray("\xB4\x01\x02", 3)) << false;
    QTest::newRow("other device") << "device2" << startingWith(QByteArray("\xB4\x02\x01", 3)) << false;
    QTest::newRow("no mark") << "tga" << startingWith(QByteArray("\x00\x01\x01", 3)) << false;
    QTest::newRow("header later") << "shifted" << startingWith(QByteArray("\x00\xB4\x01\x01", 4)) << false;
}

// As Qt's desktops (QMimeDatabase) and GLib's (gio) detect the type.
void TestInstall::fileTypeIsDetected()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, configuration);

    const QString folder = scratch + QStringLiteral("/files");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    file.close();

    auto byGio = [&path](const QString& dataDirs) {
        const QStringList environment{QStringLiteral("XDG_DATA_DIRS=") + dataDirs};
        const Run gio = run(QStringLiteral("gio"),
            {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"), path}, 30000,
            environment);
        const QString type =
            QRegularExpression(QStringLiteral("standard::content-type: (\\S+)")).match(gio.out).captured(1);
        return gio.exitCode == 0 && !type.isEmpty() ? type : QStringLiteral("(gio failed: %1)").arg(gio.err);
    };
    const QString detected[] = {
        QMimeDatabase().mimeTypeForFile(path).name(),            // Qt, installed by the package
        byGio(systemData),                                       // gio, installed by the package
        byGio(installed(QStringLiteral("share:/usr/share"))),    // gio, installed into a prefix
    };
    for (const QString& type : detected) {
        if (configuration)
            QCOMPARE(type, mimeType);
        else
            QVERIFY2(type != mimeType && !type.startsWith(QLatin1Char('(')), qPrintable(type));
    }
}

void TestInstall::fileTypeSpeaksFourLanguages_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("comment");
    QTest::newRow("English") << QLocale::English << "Travin configuration";
    QTest::newRow("German") << QLocale::German << "Travin-Konfiguration";
    QTest::newRow("French") << QLocale::French << "configuration Travin";
    QTest::newRow("Spanish") << QLocale::Spanish << "configuraci\u00F3n de Travin";
}

// What a file manager shows as the type of a .tvc file.
void TestInstall::fileTypeSpeaksFourLanguages()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, comment);
    const QLocale before;
    QLocale::setDefault(QLocale(language));
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    const QString shown = type.comment();
    QLocale::setDefault(before);
    QVERIFY(type.isValid());
    QCOMPARE(shown, comment);
    QVERIFY(type.globPatterns().contains(QStringLiteral("*.tvc")));
}

void TestInstall::manPageRenders()
{
    QVERIFY2(gzipAsDebianWants(manPagePath()), "the manual page is not compressed with gzip -9n");
    const QString source = scratch + QStringLiteral("/travin-config.1");
    const Run unpacked = run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("gzip -dc \"$0\" > \"$1\""),
                                                     manPagePath(), source});
    RUN_OK(unpacked);
    // mandoc's checker finds no fault (style remarks aside).
    const Run lint = run(QStringLiteral("mandoc"), {QStringLiteral("-Tlint"), QStringLiteral("-Wwarning"), source});
    QVERIFY2(lint.exitCode == 0 && lint.out.isEmpty() && lint.err.isEmpty(), qPrintable(lint.out + lint.err));

    // Every warning on, no hyphenation, plain text.
    const Run render = run(QStringLiteral("groff"), {QStringLiteral("-man"), QStringLiteral("-Tutf8"), QStringLiteral("-ww"),
                                                         QStringLiteral("-rHY=0"), QStringLiteral("-P-cbou"), source});
    RUN_OK(render);
    QCOMPARE(render.err, QString());
    const QString page = render.out;
    QVERIFY(page.contains(QStringLiteral("travin-config " TRAVIN_VERSION)));
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "EXIT STATUS"})
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(section)),
                     QRegularExpression::MultilineOption)),
            section);

    // Every option the program's own help names is described.
    const Run help = run(installed(QStringLiteral("bin/travin-config")), {QStringLiteral("--help")});
    RUN_OK(help);
    QStringList options;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)")).globalMatch(help.out);
    while (it.hasNext())
        options << it.next().captured(1);
    options.removeDuplicates();
    QVERIFY(options.contains(QStringLiteral("--write-defaults")));
    for (const QString& option : options)
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(option)))),
            qPrintable(option + QStringLiteral(" is not in the manual page")));

    // The keys of the editor window.
    for (const char* key : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+P", "Ctrl+Q", "Ctrl+Z", "Ctrl+Y", "Ctrl+C",
             "Ctrl+V", "F2", "Ctrl+D", "Ctrl+E"})
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("^ +%1\\b").arg(QRegularExpression::escape(QLatin1String(key))),
                     QRegularExpression::MultilineOption)),
            key);
}

// The copyright file in Debian's machine-readable form with the licence
// text, and a change log that names this release, compressed.
void TestInstall::debianPackageDocuments()
{
    QFile copyright(docPath("copyright"));
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(copyright.readAll());
    QVERIFY2(text.startsWith(QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")),
             qPrintable(text));
    QFile license(QStringLiteral(TRAVIN_SOURCE_DIR "/LICENSE"));
    QVERIFY(license.open(QIODevice::ReadOnly));
    const QString licenseText = QString::fromUtf8(license.readAll());
    const QString holder = QRegularExpression(QStringLiteral("Copyright \\(c\\) (.*)")).match(licenseText).captured(1).trimmed();
    QVERIFY(!holder.isEmpty());
    QVERIFY2(text.contains(QStringLiteral("\nFiles: *\nCopyright: ") + holder + QStringLiteral("\nLicense: Expat\n")), qPrintable(text));
    // The licence's paragraphs, each line indented by a blank, an empty line as " .".
    const QString lastLine = licenseText.trimmed().section(QLatin1Char('\n'), -1);
    QVERIFY2(text.contains(QStringLiteral("\nLicense: Expat\n ")) && text.trimmed().endsWith(lastLine.trimmed()), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\n .\n ")), qPrintable(text));

    QVERIFY2(gzipAsDebianWants(docPath("changelog.gz")), "the change log is not compressed with gzip -9n");
    const Run changelog = run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("gzip -dc \"$0\""), docPath("changelog.gz")});
    RUN_OK(changelog);
    QVERIFY2(changelog.out.startsWith(QStringLiteral("travin-config (" TRAVIN_VERSION ") ")), qPrintable(changelog.out));
}

// What the manual says beside the options: the environment the program
// reads, standard input, the paper of --pdf and --diff's lines.
void TestInstall::manPageTellsTheRules()
{
    const QString source = scratch + QStringLiteral("/travin-config.1");
    const Run unpacked = run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("gzip -dc \"$0\" > \"$1\""),
                                                     manPagePath(), source});
    RUN_OK(unpacked);
    const Run render = run(QStringLiteral("groff"), {QStringLiteral("-man"), QStringLiteral("-Tutf8"), QStringLiteral("-rHY=0"),
                                                         QStringLiteral("-P-cbou"), source});
    RUN_OK(render);
    auto section = [&render](const char* name) {
        const QRegularExpression heading(QStringLiteral("^%1$(.*?)^\\S").arg(QLatin1String(name)),
                                         QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
        return heading.match(render.out).captured(1).simplified();
    };
    const QString environment = section("ENVIRONMENT");
    for (const char* variable : {"LANG", "LC_ALL", "LC_PAPER", "LC_MESSAGES", "DISPLAY"})
        QVERIFY2(environment.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(variable)))),
                 qPrintable(QLatin1String(variable) + QStringLiteral(" is not under ENVIRONMENT: ") + environment));
    const QString options = section("OPTIONS");
    for (const char* rule : {"/dev/stdin", "/etc/papersize", "Letter", "A4", "language stored in A",
                             "Display: Brightness = medium \xE2\x86\x92 bright", "U+FFFD", "travin-config " TRAVIN_VERSION})
        QVERIFY2(options.contains(QString::fromUtf8(rule)), rule);
    QVERIFY2(options.contains(QRegularExpression(QStringLiteral("or a lone - reads the configuration from standard input"))), qPrintable(options));
}

void TestInstall::debianPackage()
{
    const QString folder = scratch + QStringLiteral("/package");
    const Run cpack = run(QStringLiteral(CPACK_COMMAND_PATH),
        {QStringLiteral("--config"), QStringLiteral(TRAVIN_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-G"),
            QStringLiteral("DEB"), QStringLiteral("-B"), folder},
        300000);
    RUN_OK(cpack);
    const QStringList packages = QDir(folder).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    const QString deb = folder + QLatin1Char('/') + packages.first();
    QVERIFY2(packages.first().startsWith(QStringLiteral("travin-config_" TRAVIN_VERSION "_")), qPrintable(packages.first()));

    const Run info = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), deb});
    RUN_OK(info);
    auto field = [&info](const char* name) {
        return QRegularExpression(QStringLiteral("^ %1: (.*)$").arg(QLatin1String(name)), QRegularExpression::MultilineOption)
            .match(info.out)
            .captured(1);
    };
    QCOMPARE(field("Package"), QStringLiteral("travin-config"));
    QCOMPARE(field("Version"), QStringLiteral(TRAVIN_VERSION));
    QVERIFY2(field("Maintainer").contains(QRegularExpression(QStringLiteral("^\\S.* <\\S+@\\S+>$"))),
        qPrintable(field("Maintainer")));
    QVERIFY(!field("Description").isEmpty());
    // A long description below the summary, in lines that fit a terminal.
    QStringList longDescription;
    const QStringList lines = info.out.split(QLatin1Char('\n'));
    for (qsizetype i = lines.indexOf(QRegularExpression(QStringLiteral("^ Description: .*"))) + 1;
         i > 0 && i < lines.size() && lines[i].startsWith(QLatin1String("  ")); ++i)
        longDescription << lines[i];
    QVERIFY2(longDescription.size() >= 3, qPrintable(info.out));
    for (const QString& line : longDescription)
        QVERIFY2(line.size() <= 81, qPrintable(line)); // the field's own indent, then 80 at most
    // Found by dpkg-shlibdeps from the program's libraries.
    QStringList depends; // the package names, without versions
    for (const QString& item : field("Depends").split(QStringLiteral(", ")))
        depends << item.section(QLatin1Char(' '), 0, 0);
    for (const char* library : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6"})
        QVERIFY2(depends.contains(QLatin1String(library)),
            qPrintable(QLatin1String(library) + QStringLiteral(" missing from: ") + field("Depends")));
    QVERIFY(field("Recommends").contains(QStringLiteral("qt6-translations-l10n")));

    const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
    RUN_OK(contents);
    QStringList files;
    for (const QString& line : contents.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        files << line.section(QLatin1Char(' '), -1);
    for (const QString& file : expectedFiles())
        QVERIFY2(files.contains(QStringLiteral("./usr/") + file), qPrintable(file + QStringLiteral(" is not in the package")));
    for (const QString& file : files)
        QVERIFY2(file.startsWith(QLatin1String("./usr/")) || file == QLatin1String("./"), qPrintable(file));

    // Debian's package checker finds no error in it.
    if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty())
        QSKIP("lintian is missing: scripts/setup.sh installs it");
    const Run lintian = run(QStringLiteral("lintian"), {deb}, 300000);
    const QStringList errors = lintian.out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^E: ")));
    QVERIFY2(errors.isEmpty() && lintian.exitCode == 0, qPrintable(lintian.out + lintian.err));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
