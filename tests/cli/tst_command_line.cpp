// The program's command line, run as a user or a script runs it.

#include "cli/command_line.h"
#include "cli/run_services.h"
#include "cli/usage_text.h"
#include "core/config_file.h"
#include "core/config_image.h"
#include "core/language_switch.h"
#include "report/report_page.h"
#include "support/factory_selections.h"
#include "support/qt_files.h"
#include "support/run_command.h"
#include "support/suite_main.h"
#include "text/language_table.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <QDir>
#include <QLibraryInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

namespace command_line_test {

using testsupport::writeFile;

// What one run of the program left behind. The exit code starts at -1, outside the statuses 0 to 4
// that the tests expect. The raw bytes are kept beside the decoded text because decoding turns
// broken UTF-8 into U+FFFD, after which nobody could tell whether the output itself was valid.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray rawOut; // the bytes of standard output
};

// Converts to UTF-8 strings in the same order, the form that both runCommand() and cli::parse()
// take here.
std::vector<std::string> strings(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& item : list)
        out.push_back(item.toStdString());
    return out;
}

// The locale's variables are cleared, so that messages are in English unless
// `environment` (or --lang) says otherwise.
Run run(const QStringList& args, const QStringList& environment = {})
{
    testsupport::CommandSetup setup;
    // The caller's entries come after the three bare names, so a case with "LANG=es_ES.UTF-8" sets
    // the variable after it was cleared.
    setup.environment = strings(QStringList{"LC_ALL", "LC_MESSAGES", "LANG"} + environment);
    const testsupport::CommandRun done = testsupport::runCommand(strings(QStringList{TRAVIN_CONFIG_EXE} + args), setup);
    Run result;
    result.exitCode = done.exitCode;
    result.rawOut = QByteArray::fromStdString(done.out);
    result.out = QString::fromUtf8(result.rawOut);
    result.err = QString::fromStdString(done.err);
    return result;
}

// A file that cannot be opened gives an empty array, just like an empty file. Tests that care
// whether a file is there ask QFile::exists() or list the folder.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The length is passed along because a string_view need not end with a NUL.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Reads a name from its 16-byte slot, up to the first NUL. A name that fills the slot has no NUL
// and comes back whole; split() gives at least one part, so first() is valid even for an empty
// slice.
QByteArray slotText(const QByteArray& image, int offset)
{
    return image.mid(offset, 16).split('\0').first();
}

// The factory configuration as the editor saves it in English.
core::ConfigModel englishFactory()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    // The defaults have to be in place first, because choosing a language also renames the default
    // memories: after French the first one is "Mémoire A".
    core::selectLanguage(model, text::English);
    return model;
}

// Takes the model by value, so the caller's copy is untouched by saving. A failed save prints a
// warning and still returns the path; the test then fails at the first check that needs the file,
// with the warning to explain it.
QString saveModel(const QTemporaryDir& dir, const QString& name, core::ConfigModel model)
{
    const QString path = dir.filePath(name);
    if (!core::saveConfigFile(path.toStdString(), model).ok)
        qWarning("cannot save %s", qPrintable(path));
    return path;
}

// A poppler tool's output for a PDF file.
QString poppler(const QString& tool, const QStringList& args)
{
    // The tool is looked up in PATH. A missing tool and a failed run both give an empty text,
    // which fails the caller's search for a line or a match; only the missing tool adds a warning.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        qWarning("%s is missing: scripts/setup.sh installs poppler-utils", qPrintable(tool));
        return {};
    }
    const testsupport::CommandRun done = testsupport::runCommand(strings(QStringList{program} + args));
    return done.exitCode == 0 ? QString::fromStdString(done.out) : QString();
}

// Stands between the old and the new value in the output of --diff: U+2192 with a space on each
// side, written as its UTF-8 bytes.
const QString arrow = QString::fromUtf8(" \xE2\x86\x92 ");

using ModelChange = std::function<void(core::ConfigModel&)>;

} // namespace command_line_test

// Lets a function be a column of a test table, as diff_data() needs. The macro has to stand at
// global scope, which is why the namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(command_line_test::ModelChange)

namespace command_line_test {

// QtTest calls each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot of the same name. Most tests start the real program through run(); those about
// parsing or statuses call the cli functions directly. Tests that write files do so in a temporary
// folder of their own, so they don't depend on each other's order.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void versionAndHelp()
    {
        const Run version = run({"--version"});
        QCOMPARE(version.exitCode, 0);
        // The version macro must expand to a string literal, since it is joined to its neighbours
        // at compile time.
        QCOMPARE(version.out, QStringLiteral("travin-config " TRAVIN_EXPECTED_VERSION "\n"));

        const Run help = run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains("--write-defaults OUT"));
        QVERIFY(help.out.contains("-h, --help"));
        QCOMPARE(run({"-h"}).out, help.out);
        QVERIFY(help.out.contains("--check FILE"));
        QVERIFY(help.out.contains("--diff [--format=json|text] A B"));
        QVERIFY(help.out.contains("--pdf OUT FILE"));
        QVERIFY(help.out.contains("Compare with file"));
        QVERIFY(help.out.contains("Export PDF"));
        QVERIFY(help.out.contains("Ctrl+C, Ctrl+V"));
    }

    // Each row holds a command line and a part of the complaint it must cause. The files named
    // here don't exist, so a row passes only if the arguments are refused before any file is
    // opened.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "unknown option '--frobnicate'";
        QTest::newRow("check without file") << QStringList{"--check"} << "--check needs one or more files";
        QTest::newRow("write without file") << QStringList{"--write-defaults"} << "--write-defaults needs";
        QTest::newRow("unknown language") << QStringList{"--lang", "nl", "--check", "x.tvc"} << "unknown language 'nl'";
        QTest::newRow("language without value") << QStringList{"--lang"} << "--lang needs a language";
        QTest::newRow("two modes") << QStringList{"--check", "a", "--write-defaults", "b"} << "only one of";
        QTest::newRow("two files to report") << QStringList{"--report", "a.tvc", "b.tvc"} << "too many arguments";
        QTest::newRow("export and check") << QStringList{"--export", "a", "--check", "b"} << "only one";
        QTest::newRow("get without file") << QStringList{"--get", "language"} << "--get needs a key and a file";
        // The first operand has no "=", so it is no assignment, although the number of operands
        // would do.
        QTest::newRow("set without value") << QStringList{"--set", "language", "a.tvc"} << "--set needs KEY=VALUE";
        QTest::newRow("set without file") << QStringList{"--set", "language=en"} << "--set needs KEY=VALUE and a file";
        QTest::newRow("import without out") << QStringList{"--import", "a.json"} << "--import needs a text and a file";
        QTest::newRow("unknown format") << QStringList{"--diff", "--format=xml", "a", "b"} << "--format takes json or text";
        QTest::newRow("output without set") << QStringList{"--export", "a.tvc", "-o", "b"} << "-o goes with --set or --set-from only";
        // Without a mode the file would be opened in the window, and --lang is refused there.
        QTest::newRow("language for the window") << QStringList{"--lang", "en", "a.tvc"} << "--lang goes with";
        QTest::newRow("report without file") << QStringList{"--report"} << "--report needs exactly one file";
        QTest::newRow("diff with one file") << QStringList{"--diff", "a.tvc"} << "--diff needs two files: A B";
        QTest::newRow("pdf with one file") << QStringList{"--pdf", "out.pdf"} << "--pdf needs two files: OUT FILE";
        // Operands are counted wherever they stand: x.tvc before the option plus a and b make
        // three for the two places of --diff.
        QTest::newRow("diff and a file") << QStringList{"x.tvc", "--diff", "a", "b"} << "too many arguments: --diff";
        QTest::newRow("output with pdf") << QStringList{"-o", "x.pdf", "--pdf", "out.pdf", "a.tvc"} << "-o goes with --set or --set-from only";
        QTest::newRow("output with diff") << QStringList{"--diff", "a", "b", "-o", "x"} << "-o goes with --set or --set-from only";
        QTest::newRow("output with check") << QStringList{"--check", "a", "-o", "x"} << "-o goes with --set or --set-from only";
        // One -o names one output, which cannot take the results for both f and g.
        QTest::newRow("output with several files") << QStringList{"--set", "a=b", "f", "g", "-o", "x"} << "-o goes with one FILE only";
        QTest::newRow("format with export") << QStringList{"--export", "a.tvc", "--format=text"} << "--format takes json or lines with --export, not 'text'";
        QTest::newRow("lines with diff") << QStringList{"--diff", "--format=lines", "a", "b"} << "--format takes json or text with --diff";
        QTest::newRow("format without value") << QStringList{"--lint", "a", "--format"} << "--format takes a value";
        // Without "=", --format takes the next argument as its value, so "a" is read as the format
        // and not as the file to lint.
        QTest::newRow("a file as the format") << QStringList{"--lint", "--format", "a"}
                                              << "--format takes json or text with --lint, not 'a'";
        QTest::newRow("format with check") << QStringList{"--format=text", "--check", "a.tvc"} << "--format goes with --diff, --export, --get or --lint only";
        QTest::newRow("textconv without file") << QStringList{"--textconv"} << "--textconv needs exactly one file";
        QTest::newRow("keys and a file") << QStringList{"--keys", "a.tvc"} << "too many arguments: --keys takes no file";
        // Repeating a mode gets its own complaint, unlike "only one of" for two different modes.
        // --get may be repeated, as the parse table shows.
        QTest::newRow("a mode twice") << QStringList{"--check", "a", "--check", "b"} << "--check is given twice";
        QTest::newRow("schema and a file") << QStringList{"--schema", "a.tvc"} << "too many arguments: --schema takes no file";
        QTest::newRow("diff and check") << QStringList{"--diff", "a", "b", "--check", "c"} << "only one of";
    }

    // Every usage error has the same shape: status 2, nothing on standard output, and two lines on
    // standard error, the complaint first and the usage line after it.
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, complaint);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
        // The count is compared before the lines are read by index; a failed QCOMPARE leaves the
        // test, so lines[1] is never read from a shorter list.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("travin-config: ") && lines[0].contains(complaint), qPrintable(r.err));
        QCOMPARE(lines[1], QString::fromStdString(cli::usageLine()));
        QVERIFY(r.out.isEmpty());
    }

    // The usage line, --help, and the synopsis name every mode of the table
    // with what it takes.
    void everyModeIsShown()
    {
        // The expected names come from the program's own mode table, so a new mode is covered here
        // without a new line in the test.
        const QString usage = QString::fromStdString(cli::usageLine());
        const QString help = run({"--help"}).out;
        const std::vector<std::string> synopsis = cli::synopsisLines();
        QCOMPARE(synopsis.size(), cli::modeTable().size());
        for (const cli::ModeRow& row : cli::modeTable()) {
            const QString option = QString::fromUtf8(row.option.data(), int(row.option.size()));
            const QString operands = QString::fromUtf8(row.operandNames.data(), int(row.operandNames.size()));
            // What to look for in the texts: a row without an option shows its operands, one
            // without operands shows the option alone. With both, only the option and a space are
            // searched, because other words may follow, as in "--diff [--format=json|text] A B".
            const QString shown = option.isEmpty() ? operands : operands.isEmpty() ? option : option + " ";
            QVERIFY2(usage.contains(shown), qPrintable(option + " in " + usage));
            // In the help an entry starts a line after two spaces or follows a short form and a
            // comma, as in "-h, --help".
            QVERIFY2(help.contains("\n  " + shown) || help.contains(", " + shown), qPrintable(option));
            if (row.has(cli::takesOut))
                QVERIFY2(usage.contains(option) && usage.contains("[-o OUT]"), qPrintable(option));
        }
        // The help opens with the usage line exactly as the usage errors print it, so the two
        // cannot drift apart.
        QVERIFY(usage.startsWith("usage: travin-config "));
        QVERIFY(help.startsWith(usage + "\n"));
        // The spaces around the number tie the match to the column of statuses: status 3 is
        // searched as "  3   ", which a 3 inside a sentence does not match.
        for (const cli::ExitStatusRow& status : cli::exitStatusTable())
            QVERIFY2(help.contains(QStringLiteral("  %1   ").arg(status.status)), qPrintable(help));
    }

    // Arguments as the parser reads them: the mode, the files in their
    // places, or a usage error. Options and files may come in any order.
    void parseCases_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("fields"); // path, otherPath, outPath, key, morePaths joined by ','
        QTest::addColumn<int>("language");
        const int usage = int(cli::Mode::UsageError);
        const QStringList none;
        // Builds the five expected texts in the order of the column. Left out ones are empty:
        // fields("a", "b") expects path "a", otherPath "b" and nothing in outPath, key and
        // morePaths.
        auto fields = [](QString path, QString other = {}, QString out = {}, QString key = {}, QString more = {}) {
            return QStringList{path, other, out, key, more};
        };
        // The language stands between --check and its file. "en" must go to --lang, which leaves
        // f.tvc as the first and only file.
        QTest::newRow("check, --lang after the option") << QStringList{"--check", "--lang", "en", "f.tvc"}
                                                        << int(cli::Mode::Check) << fields("f.tvc") << int(text::English);
        QTest::newRow("check, --lang after the files") << QStringList{"--check", "a", "b", "--lang=fr"}
                                                       << int(cli::Mode::Check) << fields("a", {}, {}, {}, "b")
                                                       << int(text::French);
        // Operands get their places by their order among themselves, not by where the option
        // stands: the first is the output, the second the file to read. The -1 at the end means
        // that no language was given.
        QTest::newRow("pdf, files first") << QStringList{"out.pdf", "in.tvc", "--pdf"} << int(cli::Mode::Pdf)
                                          << fields("in.tvc", {}, "out.pdf") << -1;
        QTest::newRow("diff, format after the files") << QStringList{"--diff", "a", "b", "--format=json"}
                                                      << int(cli::Mode::Diff) << fields("a", "b") << -1;
        QTest::newRow("get") << QStringList{"--lang", "de", "--get", "sources.1.name", "f.tvc"} << int(cli::Mode::Get)
                             << fields("f.tvc", {}, {}, "sources.1.name") << int(text::German);
        // The output of -o lands in outPath. The assignment "language=en" is not among the
        // compared fields; it only must not be taken for a file.
        QTest::newRow("set with -o first") << QStringList{"-o", "new.tvc", "--set", "language=en", "f.tvc"}
                                           << int(cli::Mode::Set) << fields("f.tvc", {}, "new.tvc") << -1;
        // A single dash is an operand, not an option, and reaches path unchanged.
        QTest::newRow("import from standard input") << QStringList{"--import", "-", "out.tvc"} << int(cli::Mode::Import)
                                                    << fields("-", {}, "out.tvc") << -1;
        // fields({}) is five empty texts, so this row also checks that no path was set. The usage
        // rows pass an empty list instead, as nothing but the error is checked for them.
        QTest::newRow("schema with --lang") << QStringList{"--schema", "--lang", "es"} << int(cli::Mode::Schema)
                                            << fields({}) << int(text::Spanish);
        QTest::newRow("version with --lang") << QStringList{"--lang", "en", "--version"} << int(cli::Mode::Version)
                                             << fields({}) << int(text::English);
        // Help next to another mode is not "only one of": it takes over, and the file of --check
        // is dropped.
        QTest::newRow("help wins") << QStringList{"--check", "a", "--help"} << int(cli::Mode::Help) << fields({}) << -1;
        // After "--" nothing is an option any more, so "--lang" is the name of the file to export
        // and the language stays -1.
        QTest::newRow("a file named like an option") << QStringList{"--export", "--", "--lang"} << int(cli::Mode::Export)
                                                     << fields("--lang") << -1;
        QTest::newRow("-o with pdf") << QStringList{"-o", "x", "--pdf", "out", "f"} << usage << none << -1;
        QTest::newRow("-o with diff") << QStringList{"-o", "x", "--diff", "a", "b"} << usage << none << -1;
        QTest::newRow("-o with check") << QStringList{"--check", "f", "-o", "x"} << usage << none << -1;
        QTest::newRow("-o with export") << QStringList{"--export", "f", "-o", "x"} << usage << none << -1;
        QTest::newRow("-o with get") << QStringList{"--get", "k", "f", "-o", "x"} << usage << none << -1;
        QTest::newRow("-o for the window") << QStringList{"f", "-o", "x"} << usage << none << -1;
        QTest::newRow("format with export") << QStringList{"--format=text", "--export", "f"} << usage << none << -1;
        QTest::newRow("export as lines") << QStringList{"--format=lines", "--export", "f"} << int(cli::Mode::Export)
                                         << fields("f") << -1;
        QTest::newRow("export as json") << QStringList{"--export", "f", "--format=json"} << int(cli::Mode::Export)
                                        << fields("f") << -1;
        QTest::newRow("textconv") << QStringList{"--textconv", "f"} << int(cli::Mode::TextConv) << fields("f") << -1;
        QTest::newRow("keys") << QStringList{"--keys", "--lang", "en"} << int(cli::Mode::Keys) << fields({})
                              << int(text::English);
        QTest::newRow("format with set") << QStringList{"--set", "a=b", "f", "--format=text"} << usage << none << -1;
        QTest::newRow("format with get") << QStringList{"--get", "k", "f", "--format=json"} << int(cli::Mode::Get)
                                         << fields("f", {}, {}, "k") << -1;
        // The first operand after each --get is a key and the rest are files. Here k and l are the
        // keys, f is the path, and g and h follow in morePaths.
        QTest::newRow("get, keys and files") << QStringList{"--get", "k", "f", "--get", "l", "g", "h"} << int(cli::Mode::Get)
                                             << fields("f", {}, {}, "k,l", "g,h") << -1;
        // Several files are fine as long as -o is absent; the next row adds -o to the same files
        // and is refused.
        QTest::newRow("set, several files") << QStringList{"--set", "a=b", "f", "g"} << int(cli::Mode::Set)
                                            << fields("f", {}, {}, {}, "g") << -1;
        QTest::newRow("-o with set and two files") << QStringList{"--set", "a=b", "f", "g", "-o", "x"} << usage << none << -1;
        QTest::newRow("two files to export") << QStringList{"--export", "a", "b"} << usage << none << -1;
        QTest::newRow("three files to diff") << QStringList{"--diff", "a", "b", "c"} << usage << none << -1;
        QTest::newRow("set without =") << QStringList{"--set", "language", "f"} << usage << none << -1;
        QTest::newRow("-o twice") << QStringList{"--set", "a=b", "f", "-o", "x", "-o", "y"} << usage << none << -1;
        // A mode takes its files as separate arguments; the form with "=" is for options with a
        // value, such as --lang=fr.
        QTest::newRow("--check=FILE") << QStringList{"--check=f"} << usage << none << -1;
    }

    void parseCases()
    {
        QFETCH(QStringList, args);
        QFETCH(int, mode);
        QFETCH(QStringList, fields);
        QFETCH(int, language);
        const cli::Options options = cli::parse(strings(args));
        // A wrong mode prints the parser's own complaint, which usually tells more than the two
        // numbers.
        QVERIFY2(int(options.mode) == mode, options.error.c_str());
        // After an error only the presence of a complaint counts; its wording is checked in
        // usageErrors(), and the other members are not looked at.
        if (mode == int(cli::Mode::UsageError)) {
            QVERIFY(!options.error.empty());
            return;
        }
        QCOMPARE(options.language, language);
        // Keeps the five index reads below from reaching past a shorter list.
        if (fields.isEmpty() || fields.size() == 1)
            return;
        QCOMPARE(QString::fromStdString(options.path), fields[0]);
        QCOMPARE(QString::fromStdString(options.otherPath), fields[1]);
        QCOMPARE(QString::fromStdString(options.outPath), fields[2]);
        // Keys and further paths are lists, joined by commas to compare them with one text of the
        // row: the keys k and l become "k,l".
        QStringList keys;
        for (const std::string& key : options.keys)
            keys << QString::fromStdString(key);
        QCOMPARE(keys.join(','), fields[3]);
        QStringList more;
        for (const std::string& path : options.morePaths)
            more << QString::fromStdString(path);
        QCOMPARE(more.join(','), fields[4]);
    }

    // A written output's exit status: refused, not written, or written but
    // not confirmed on disk.
    void outputStatuses_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("sameAsInput");
        QTest::addColumn<bool>("notRegularFile");
        QTest::addColumn<bool>("unconfirmed");
        QTest::addColumn<int>("status");
        QTest::newRow("written") << true << false << false << false << 0;
        QTest::newRow("the input itself") << false << true << false << false << 1;
        QTest::newRow("no regular file") << false << false << true << false << 1;
        QTest::newRow("not written") << false << false << false << false << 3;
        // Here ok is false just as in the row before, yet the status is 4 and not 3. The flag has
        // to be looked at before a plain failure is assumed, since the output was written and only
        // its confirmation is missing.
        QTest::newRow("in place, not confirmed") << false << false << false << true << 4;
    }

    // The result is filled by hand and no program is started, so the unconfirmed case can be
    // checked without a disk that fails.
    void outputStatuses()
    {
        QFETCH(bool, ok);
        QFETCH(bool, sameAsInput);
        QFETCH(bool, notRegularFile);
        QFETCH(bool, unconfirmed);
        QFETCH(int, status);
        core::OutputResult result;
        result.ok = ok;
        result.sameAsInput = sameAsInput;
        result.notRegularFile = notRegularFile;
        result.unconfirmed = unconfirmed;
        QCOMPARE(cli::outputStatus(result), status);
    }

    // The editor opens the first of several files; "--" ends the options.
    void windowFilesAndTheEndOfOptions_data()
    {
        // Parsing alone is tested here: running the program with these arguments would open the
        // window and wait for its user.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("path");
        const int window = int(cli::Mode::Window);
        QTest::newRow("one") << QStringList{"a.tvc"} << window << "a.tvc";
        // Further files are accepted without a complaint, and path is the first of them.
        QTest::newRow("two") << QStringList{"a.tvc", "b.tvc"} << window << "a.tvc";
        QTest::newRow("three") << QStringList{"a.tvc", "b.tvc", "c.tvc"} << window << "a.tvc";
        QTest::newRow("dash file") << QStringList{"--", "-x.tvc"} << window << "-x.tvc";
        // "--help" comes after "--" and is a second file name, so it does not win as it does among
        // the options.
        QTest::newRow("dash files") << QStringList{"--", "-x.tvc", "--help"} << window << "-x.tvc";
        QTest::newRow("file then --") << QStringList{"a.tvc", "--", "--version"} << window << "a.tvc";
        // An empty path stands for no file; "--" alone is the same as no arguments.
        QTest::newRow("no file") << QStringList{"--"} << window << "";
        QTest::newRow("option after --") << QStringList{"--", "--check", "x"} << window << "--check";
        QTest::newRow("check then files") << QStringList{"--check", "a.tvc", "b.tvc"} << int(cli::Mode::Check) << "a.tvc";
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
        // The three bytes that --check looks at. Its table shows what a change does: another
        // second byte gives the message about the device, another third byte the one about the
        // version.
        QCOMPARE(image.left(3), QByteArray("\xB4\x01\x01"));
        QCOMPARE(int(image[0x10]), 1);  // German
        QCOMPARE(int(image[0x12]), 6);  // six sources
        // The byte is read as unsigned, so that a value above 127 would not show up as a negative
        // number in a failure.
        QCOMPARE(int(quint8(image[0x140])), 16); // vol+ route
        QCOMPARE(int(quint8(image[0x141])), 17); // vol- route
        // Eight slots of 16 bytes from 0x40: memory A is at 0x40, memory B at 0x50 and memory H at
        // 0xB0, so the names end just before 0xC0.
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
            // The eight name slots, 0x40 to 0xBF. Together with the language byte at 0x10 they are
            // left out of the comparison; the other 895 bytes must be equal.
            const bool memoryName = i >= 0x40 && i < 0xC0;
            if (i != 0x10 && !memoryName)
                QVERIFY2(englishImage[i] == image[i], qPrintable(QString::number(i, 16)));
        }

        // Writes over the English file, so this also checks that an existing output is replaced,
        // and that "--lang=es" works like the two-word form.
        QCOMPARE(run({"--lang=es", "--write-defaults", english}).exitCode, 0);
        QCOMPARE(slotText(readFile(english), 0x40), QByteArray("Memoria A"));
    }

    void writeDefaultsFailure()
    {
        QTemporaryDir dir;
        // The folder "missing" is never made, so the output cannot be created. The program must
        // report that with status 3 rather than make the folder.
        const QString path = dir.filePath("missing/out.tvc");
        const Run r = run({"--write-defaults", path});
        QCOMPARE(r.exitCode, 3);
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
        // The length is given because a header may hold a NUL: without it, the bytes 00 02 02
        // further down would end before their first byte and give an empty array.
        const QByteArray good("\xB4\x01\x01", 3);
        QTest::newRow("good") << none << good << 1024 << 0 << QString();
        // Bytes after the first 1024 do no harm: a file twice as long loads like one of the right
        // size.
        QTest::newRow("longer") << none << good << 2048 << 0 << QString();
        // All three header bytes are wrong, but one message is expected, the general one, and
        // neither that of the device nor that of the version.
        QTest::newRow("faulty, English without a locale") << none << QByteArray("\x00\x02\x02", 3) << 1024 << 1
                                                          << qs(text::tr(text::txtFileFaulty, text::English));
        // The text is cut in two because a hex escape runs on as long as hex digits follow: the
        // "a" of "appareil" would become part of \xB4.
        QTest::newRow("device, French") << QStringList{"--lang", "fr"} << QByteArray("\xB4\x02\x01", 3) << 1024 << 1
                                        << QString::fromUtf8("Fichier d\xC2\xB4" "appareil incorrect!");
        QTest::newRow("version, English") << QStringList{"--lang", "en"} << QByteArray("\xB4\x01\x02", 3) << 1024
                                          << 1 << QStringLiteral("File wrong version number!");
        // The header is good, so it is the size alone that gets this file refused.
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
        // Fills up with zero bytes behind the header to the size of the row. For the empty file
        // both are zero and nothing is added.
        bytes.resize(size, '\0');
        writeFile(path, bytes);
        const Run r = run(lang + QStringList{"--check", path});
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY(r.out.isEmpty());
        // Three kinds of rows: a good file prints nothing; one of full size with a wrong header
        // gets exactly the message of the text table; a short one is matched by its beginning and
        // the size it names, as the rest of the sentence is not fixed here.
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
        // Status 3 means that the file could not be read at all, while 1 is for a file that was
        // read and refused.
        QCOMPARE(absent.exitCode, 3);
        // The reason is asked from the C++ library and not written out, since its wording belongs
        // to the platform.
        QCOMPARE(absent.err, "travin-config: cannot load " + missing + ": " +
                                 QString::fromStdString(std::make_error_code(std::errc::no_such_file_or_directory).message()) + "\n");

        // A folder is there but is no file. Only the beginning of the line is compared, because
        // the system chooses the reason.
        const Run folder = run({"--check", dir.path()});
        QCOMPARE(folder.exitCode, 3);
        QVERIFY2(folder.err.startsWith("travin-config: cannot load " + dir.path() + ": "), qPrintable(folder.err));
    }

    // The page the print window shows after starting with the file and pressing Print.
    void report()
    {
        QTemporaryDir dir;
        // The name holds a space and "&" on purpose: the path is printed in the page's title and
        // must arrive there as "en &amp; more.tvc".
        const QString path = dir.filePath("en & more.tvc");
        QCOMPARE(run({"--lang", "en", "--write-defaults", path}).exitCode, 0);
        const Run r = run({"--report", path});
        QCOMPARE(r.exitCode, 0);

        core::ConfigModel model;
        // The model is loaded from the same path that the program gets, because the title of the
        // page shows the file name kept in the model.
        QVERIFY(core::loadConfigFile(path.toStdString(), model).status == core::LoadStatus::Loaded);
        // What the window shows for the factory values.
        const report::Selections shown = testsupport::factorySelections();
        // The program prints the page and one line break after it. Comparing the whole text ties
        // --report to fillpage(), so a change of the page needs no change here.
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
        // Sets the index alone, without selectLanguage(), so the file keeps its German memory
        // names and the language change is left to the program when it shows the model.
        model.languageIndex = 2;
        model.displayBrightness = 0; // the colour box shows "off"
        model.displayColour = 5;
        // No entry stands for 6, so positionShown() gives -1 and the box is left alone. It still
        // holds the position from the factory values shown before the file was loaded, and that is
        // why the report says "Niveau = 1".
        model.volumeStep = 6;        // matches no step: the box keeps showing "1"
        model.sourceName[1] = "R&B <Live>";
        QVERIFY(core::saveConfigFile(path.toStdString(), model).ok);
        const Run r = run({"--report", path});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QString::fromUtf8("Couleur = D\xC3\xA9" "brayer<br>")), qPrintable(r.out));
        QVERIFY(r.out.contains("Niveau = 1<br>"));
        QVERIFY(r.out.contains(QString::fromUtf8("Quantit\xC3\xA9  M\xC3\xA9moire = 2<br>")));
        // Names go into an HTML page, so "&" and "<" have to be escaped; otherwise "<Live>" would
        // be taken for a tag and vanish.
        QVERIFY(r.out.contains("(R&amp;B &lt;Live&gt;)"));
    }

    // --lang with --report and --pdf: the page as after a click on the
    // language's flag; the file stays as it was. Qt's own texts follow.
    void reportAndPdfSpeakTheLanguage_data()
    {
        QTest::addColumn<QStringList>("lang");
        QTest::addColumn<QString>("line");
        QTest::newRow("the file's own") << QStringList() << QStringLiteral("Helligkeit = mittel");
        QTest::newRow("English") << QStringList{"--lang", "en"} << QStringLiteral("Brightness = medium");
        QTest::newRow("French") << QStringList{"--lang", "fr"} << QString::fromUtf8("Luminosit\xC3\xA9 = moyen");
        QTest::newRow("Spanish") << QStringList{"--lang", "es"} << QStringLiteral("Brillo = medio");
    }

    void reportAndPdfSpeakTheLanguage()
    {
        QFETCH(QStringList, lang);
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString path = dir.filePath("de.tvc");
        QCOMPARE(run({"--lang", "de", "--write-defaults", path}).exitCode, 0);
        // Kept to show at the end that a language given with --lang changes the output only and is
        // not written back into the file.
        const QByteArray before = readFile(path);

        const Run report = run(lang + QStringList{"--report", path});
        QCOMPARE(report.exitCode, 0);
        QVERIFY2(report.out.contains(line + "<br>"), qPrintable(report.out.left(600)));
        // The program's own parser turns a code such as "fr" into its index. "--check x" is there
        // only to make the command line complete; parsing opens no file. Without --lang the file's
        // own German is expected.
        const int language = lang.isEmpty() ? text::German : cli::parse({"--lang", lang.value(1).toStdString(), "--check", "x"}).language;
        core::ConfigModel model;
        QVERIFY(core::loadConfigFile(path.toStdString(), model).status == core::LoadStatus::Loaded);
        // Default memory names follow the language. Switching the loaded model in the same way
        // gives the name the report must show: "Speicher A" in the file becomes "Memory A" for
        // English.
        core::selectLanguage(model, language);
        QVERIFY2(report.out.contains(qs(text::tr(text::txtMemory, language)) + " 1: " + qs(model.memoryName[0]) + "<br>"),
                 qPrintable(report.out.left(900)));

        const QString pdf = dir.filePath("de.pdf");
        const Run written = run(lang + QStringList{"--pdf", pdf, path});
        QVERIFY2(written.exitCode == 0, qPrintable(written.err));
        // The dash sends the tool's text to standard output, where poppler() picks it up. The line
        // must be in the PDF in the same words as in the page.
        QVERIFY(poppler("pdftotext", {pdf, "-"}).contains(line));
        QCOMPARE(readFile(path), before);
    }

    // A PDF that cannot be written: one line naming the file and the reason,
    // in the language of the messages (--lang's, else the locale's, else
    // English; the system's reason as it gives it), and nothing left behind.
    void pdfWriteFailureIsOneLine()
    {
        QTemporaryDir dir;
        const QString path = saveModel(dir, "en.tvc", englishFactory());
        const QString nowhere = dir.filePath("missing/out.pdf");
        const QString missing = QStringLiteral(": No such file or directory\n");
        // Each case holds the arguments for the language, the locale and the whole expected line.
        // The sentence changes with the language, in German even the place of the file name, while
        // the system's reason at the end stays the same.
        const QList<std::tuple<QStringList, QStringList, QString>> cases = {
            {{}, {}, "travin-config: cannot write " + nowhere + missing},
            {{"--lang", "de"}, {}, "travin-config: " + nowhere + QString::fromUtf8(" l\xC3\xA4sst sich nicht schreiben") + missing},
            {{}, {"LANG=es_ES.UTF-8"}, "travin-config: no se puede escribir " + nowhere + missing},
        };
        for (const auto& [lang, locale, line] : cases) {
            const Run failed = run(lang + QStringList{"--pdf", nowhere, path}, locale);
            QCOMPARE(failed.exitCode, 3);
            QVERIFY2(failed.err == line, qPrintable(failed.err));
            // Hidden entries are listed too, so a temporary file with a leading dot would be
            // noticed. Only the input may be left.
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{"en.tvc"});
        }
    }

    // A platform named on the command line that cannot start: one line, exit 1.
    void reportWithAPlatformThatCannotStart()
    {
        QTemporaryDir dir;
        const QString path = saveModel(dir, "a.tvc", englishFactory());
        for (const QStringList& mode : {QStringList{"--report", path}, QStringList{"--pdf", dir.filePath("a.pdf"), path}}) {
            // Names a display that no server is expected to answer on, and empties the other two
            // variables so that they cannot lead Qt to a platform that works.
            const Run r = run(QStringList{"-platform", "xcb"} + mode,
                              {"DISPLAY=:4711", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="});
            QCOMPARE(r.exitCode, 1);
            QVERIFY(r.out.isEmpty());
            QVERIFY2(r.err.startsWith("travin-config: no display could be opened (DISPLAY=:4711)"), qPrintable(r.err));
            // One line break means one line: messages that Qt prints for itself when a platform
            // fails must not appear beside the program's own.
            QCOMPARE(r.err.count('\n'), 1);
            QVERIFY(!QFile::exists(dir.filePath("a.pdf")));
        }
    }

    // Names that are not UTF-8 or hold control characters: the report stays
    // UTF-8 on one line, --diff one item a line.
    void outputIsUtf8OnItsLines()
    {
        QTemporaryDir dir;
        core::ConfigModel model = englishFactory();
        // The byte FF occurs nowhere in valid UTF-8, so this name cannot be decoded as it is and
        // has to be shown with U+FFFD in its place.
        model.sourceName[1] = "Tu\xFFner";
        model.sourceName[2] = "CD\nline 2";
        // The name holds the very arrow that --diff puts between two values.
        model.outletName[0] = "a \xE2\x86\x92 b";
        const QString odd = saveModel(dir, "odd.tvc", model);
        const QString plain = saveModel(dir, "plain.tvc", englishFactory());

        const Run report = run({"--report", odd});
        QCOMPARE(report.exitCode, 0);
        QVERIFY(!report.rawOut.contains('\xFF'));
        // Decoding replaces every broken sequence with U+FFFD, so encoding again gives the same
        // bytes only if there was none.
        QCOMPARE(QString::fromUtf8(report.rawOut).toUtf8(), report.rawOut); // valid UTF-8
        // The only line break is the one after the page. The break inside "CD\nline 2" must have
        // become the visible sign U+240A.
        QCOMPARE(report.rawOut.count('\n'), 1);
        QVERIFY(report.out.contains(QString::fromUtf8("(Tu\xEF\xBF\xBDner):</b>")));
        QVERIFY(report.out.contains(QString::fromUtf8("(CD\xE2\x90\x8Aline 2):</b>")));

        const Run diff = run({"--diff", plain, odd});
        QCOMPARE(diff.exitCode, 1);
        QCOMPARE(QString::fromUtf8(diff.rawOut).toUtf8(), diff.rawOut);
        const QStringList lines = diff.out.split('\n', Qt::SkipEmptyParts);
        // A line is an indented item, a heading that ends with a colon, or an item on its own with
        // exactly one arrow, so that a script can split it there.
        for (const QString& line : lines)
            QVERIFY2(line.startsWith("  ") || line.endsWith(':') || line.count(arrow) == 1, qPrintable(line));
        // The arrow in the name is written as "->", which leaves the one before the new value as
        // the only real arrow on the line.
        QVERIFY2(lines.contains("Parameter outputs global: Name of Switch 1 = AC OUT 1" + arrow + "a -> b"), qPrintable(diff.out));
        QVERIFY2(lines.contains(QString::fromUtf8("  Title = 1 Tuner") + arrow + QString::fromUtf8("Tu\xEF\xBF\xBDner")),
                 qPrintable(diff.out));
        QVERIFY2(lines.contains("  Title = 2 CD" + arrow + QString::fromUtf8("CD\xE2\x90\x8Aline 2")), qPrintable(diff.out));
        QCOMPARE(lines.size(), 5); // the outlet's name, and two sources' heading and title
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
        // A file that is refused gives the same message in both modes, so the wording is checked
        // once, in check().
        QCOMPARE(report.err, check.err);
        // A missing file keeps its own status here as well: 3, against 1 for the file with the
        // wrong header.
        QCOMPARE(run({"--report", dir.filePath("none.tvc")}).exitCode, 3);
    }

    // --diff prints one line per differing setting; the exit status is diff's.
    void diff_data()
    {
        // Each row changes one thing in the factory model and gives the full output in both
        // directions, so an extra line fails as surely as a missing one.
        QTest::addColumn<ModelChange>("change");
        QTest::addColumn<QStringList>("lang");
        QTest::addColumn<QString>("expected"); // from the factory file to the changed one
        QTest::addColumn<QString>("backwards"); // the other way round
        using Change = ModelChange;
        const QStringList none;
        QTest::newRow("identical") << Change([](core::ConfigModel&) {}) << none << QString() << QString();
        QTest::newRow("one setting") << Change([](core::ConfigModel& m) { m.displayBrightness = 160; }) << none
                                     << "Display: Brightness = medium" + arrow + "bright\n"
                                     << "Display: Brightness = bright" + arrow + "medium\n";
        // Inputs are counted from 0 in the model and from 1 in the text: turning index 2 off and
        // index 6 on reads as IN3 to IN7. The source keeps its number, 3. Its heading comes first
        // and the change is indented below it.
        QTest::newRow("routing of one source")
            << Change([](core::ConfigModel& m) {
                   m.zoneInput[core::ZoneB][3][2] = false;
                   m.zoneInput[core::ZoneB][3][6] = true;
               })
            << none << "Audio-Channel 3 (3 TV):\n  Active input channels: green = IN3" + arrow + "IN7\n"
            << "Audio-Channel 3 (3 TV):\n  Active input channels: green = IN7" + arrow + "IN3\n";
        // The output is plain text, so "&" and "<" stay as they are, whereas --report writes the
        // same characters escaped.
        QTest::newRow("renamed outlet, markup stays plain")
            << Change([](core::ConfigModel& m) { m.outletName[0] = "Amp & <Sub>"; }) << none
            << "Parameter outputs global: Name of Switch 1 = AC OUT 1" + arrow + "Amp & <Sub>\n"
            << "Parameter outputs global: Name of Switch 1 = Amp & <Sub>" + arrow + "AC OUT 1\n";
        // Fewer sources give just the line with the count; sources 4 to 6, which one of the files
        // no longer uses, are not listed as differences.
        QTest::newRow("source counts") << Change([](core::ConfigModel& m) { m.sourceCount = 3; }) << none
                                       << "Quantity Audio-Channels = 6" + arrow + "3\n"
                                       << "Quantity Audio-Channels = 3" + arrow + "6\n";
        // Both files are saved in English, so the German words can only come from --lang.
        QTest::newRow("German by --lang")
            << Change([](core::ConfigModel& m) { m.displayBrightness = 40; }) << QStringList{"--lang", "de"}
            << "Anzeige: Helligkeit = mittel" + arrow + "dunkel\n" << "Anzeige: Helligkeit = dunkel" + arrow + "mittel\n";
    }

    void diff()
    {
        QFETCH(ModelChange, change);
        QFETCH(QStringList, lang);
        QFETCH(QString, expected);
        QFETCH(QString, backwards);
        QTemporaryDir dir;
        const QString a = saveModel(dir, "a.tvc", englishFactory());
        core::ConfigModel changed = englishFactory();
        change(changed);
        const QString b = saveModel(dir, "b.tvc", changed);

        const Run forth = run(lang + QStringList{"--diff", a, b});
        QCOMPARE(forth.out, expected);
        // As with the diff tool, 0 means no difference and 1 means that there are some. The status
        // must agree with the output: no line, no 1.
        QCOMPARE(forth.exitCode, expected.isEmpty() ? 0 : 1);
        QVERIFY2(forth.err.isEmpty(), qPrintable(forth.err));
        // With the files swapped, each line must show its two values the other way round, still
        // under the same heading.
        const Run back = run(lang + QStringList{"--diff", b, a});
        QCOMPARE(back.out, backwards);
        QCOMPARE(back.exitCode, backwards.isEmpty() ? 0 : 1);
    }

    // Without --lang the words are A's language.
    void diffSpeaksTheFirstFilesLanguage()
    {
        QTemporaryDir dir;
        core::ConfigModel french = englishFactory();
        // Changes more than the language index: the default memories are renamed as well, so the
        // comparison finds the names and the language different.
        core::selectLanguage(french, text::French);
        core::ConfigModel english = englishFactory();
        const QString a = saveModel(dir, "fr.tvc", french);
        const QString b = saveModel(dir, "en.tvc", english);
        const Run r = run({"--diff", a, b});
        QCOMPARE(r.exitCode, 1);
        // The labels are French because the first file is, while the values are each file's own
        // name for the memory.
        QVERIFY2(r.out.startsWith(QString::fromUtf8("Volume-M\xC3\xA9moire: M\xC3\xA9moire 1 = M\xC3\xA9moire A")
                                  + arrow + "Memory A\n"),
                 qPrintable(r.out));
        // The name of the language is cut in two after \xA7 because the "a" that follows would be
        // read as another hex digit.
        QVERIFY2(r.out.contains(QString::fromUtf8("Autres r\xC3\xA9glages: Langue = Fran\xC3\xA7" "ais") + arrow
                                + "English\n"),
                 qPrintable(r.out));
    }

    void diffOfAFileThatDoesNotLoad()
    {
        QTemporaryDir dir;
        const QString good = saveModel(dir, "good.tvc", englishFactory());
        const QString bad = dir.filePath("bad.tvc");
        QByteArray bytes("\xB4\x02\x01", 3);
        bytes.resize(1024, '\0');
        writeFile(bad, bytes);
        // The bad file is tried in either place, since both have to load before anything is
        // printed.
        for (const QStringList& args : {QStringList{"--diff", good, bad}, QStringList{"--diff", bad, good}}) {
            const Run r = run(args);
            // The status is 2 and not the 1 of --check, because with --diff a 1 already means that
            // the files differ.
            QCOMPARE(r.exitCode, 2);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err, run({"--check", bad}).err);
        }
        const Run missing = run({"--lang", "en", "--diff", good, dir.filePath("none.tvc")});
        // A missing file also gives 2 here, although --check and --report give 3 for it.
        QCOMPARE(missing.exitCode, 2);
        QVERIFY2(missing.err.startsWith("travin-config: cannot load " + dir.filePath("none.tvc")), qPrintable(missing.err));
    }

    // --pdf writes the page the print window prints, on the paper of the
    // locale's LC_PAPER (not its language).
    void pdf_data()
    {
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Sets both variables to one locale. A filled LC_ALL overrides every LC_ variable, so
        // words and paper come from the same place.
        auto all = [](const QString& locale) { return QStringList{"LC_ALL=" + locale, "LANG=" + locale}; };
        // A4 in points: 210 mm / 25.4 * 72 = 595.276 and 297 mm / 25.4 * 72 = 841.89. Letter is
        // 8.5 by 11 inches, so 612 by 792.
        QTest::newRow("German: A4") << all("de_DE.UTF-8") << "A4" << 595.276 << 841.89;
        QTest::newRow("British: A4") << all("en_GB.UTF-8") << "A4" << 595.276 << 841.89;
        QTest::newRow("American: Letter") << all("en_US.UTF-8") << "letter" << 612.0 << 792.0;
        QTest::newRow("Canadian French: Letter") << all("fr_CA.UTF-8") << "letter" << 612.0 << 792.0;
        // LC_ALL has to be empty in this row and the next, or it would hide LC_PAPER. Words and
        // paper point to different countries, which shows that only LC_PAPER decides the size.
        QTest::newRow("American words, German paper")
            << QStringList{"LC_ALL=", "LANG=en_US.UTF-8", "LC_MESSAGES=en_US.UTF-8", "LC_PAPER=de_DE.UTF-8"} << "A4"
            << 595.276 << 841.89;
        QTest::newRow("German words, American paper")
            << QStringList{"LC_ALL=", "LANG=de_DE.UTF-8", "LC_MESSAGES=de_DE.UTF-8", "LC_PAPER=en_US.UTF-8"} << "letter"
            << 612.0 << 792.0;
    }

    void pdf()
    {
        QFETCH(QStringList, locale);
        QFETCH(QString, paper);
        QFETCH(double, width);
        QFETCH(double, height);
        QTemporaryDir dir;
        core::ConfigModel model = englishFactory();
        // The name looks like markup. In the PDF it must read as it was typed, so it has to be
        // escaped once on its way through the page, neither less nor more.
        model.sourceName[2] = "R&B <Live>";
        const QString in = saveModel(dir, "in.tvc", model);
        const QString out = dir.filePath("report.pdf");
        const Run r = run({"--pdf", out, in}, locale);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(r.out.isEmpty() && r.err.isEmpty());
        // The folder holds the input and the finished report and nothing else; a hidden temporary
        // file would be listed too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"in.tvc", "report.pdf"}));

        const QString info = poppler("pdfinfo", {out});
        // Captures the width, the height and, if the tool knows the size, its name in brackets:
        // "595.276 x 841.89 pts (A4)" gives the three parts.
        const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts(?: \\((\\w+)\\))?"));
        const QRegularExpressionMatch match = size.match(info);
        QVERIFY2(match.hasMatch(), qPrintable(info));
        // Half a point of tolerance takes up rounding in the file and in the tool's output, and
        // still tells A4 from Letter, which differ by more than 16 points in width.
        QVERIFY2(qAbs(match.captured(1).toDouble() - width) < 0.5, qPrintable(info));
        QVERIFY2(qAbs(match.captured(2).toDouble() - height) < 0.5, qPrintable(info));
        QCOMPARE(match.captured(3), paper);

        // The report's text, names as they are; no ligatures: "fi" reads as its letters.
        const QString text = poppler("pdftotext", {"-layout", out, "-"});
        // The long title wraps where the path has a slash.
        QVERIFY2(QString(text).remove('\n').contains("Travin Configuration: " + in), qPrintable(text.left(200)));
        // One line from the device settings, one heading with the odd name and one routing line
        // stand for the whole text.
        for (const QString& line : {QStringLiteral("Brightness = medium"),
                                    QStringLiteral("Audio-Channel 2 (R&B <Live>):"),
                                    QStringLiteral("Active input channels: red=IN4, green=IN5, yellow=IN6")})
            QVERIFY2(text.contains(line), qPrintable(line + "\n---\n" + text));

        // Half an inch (36 pt) from the left and top edge to the first word.
        const QString boxes = poppler("pdftotext", {"-bbox", "-f", "1", "-l", "1", out, "-"});
        // In this mode the tool gives a box for each word. The first match is the first word of
        // page one, whose left and top edges show where the margins end.
        const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
        const QRegularExpressionMatch first = word.match(boxes);
        QVERIFY2(first.hasMatch(), qPrintable(boxes.left(400)));
        const double left = first.captured(1).toDouble();
        const double top = first.captured(2).toDouble();
        QVERIFY2(left >= 35.5 && left <= 37.5, qPrintable(QString::number(left)));
        QVERIFY2(top >= 35.5 && top <= 40.0, qPrintable(QString::number(top)));
        // Finds the word that reaches furthest right on the page. It may end half an inch before
        // the edge at most: 595.276 - 36 + 0.5 = 559.776 for A4 and 576.5 for Letter.
        double right = 0;
        for (auto it = QRegularExpression(QStringLiteral("xMax=\"([0-9.]+)\"")).globalMatch(boxes); it.hasNext();)
            right = std::max(right, it.next().captured(1).toDouble());
        QVERIFY2(right <= width - 36 + 0.5, qPrintable(QString::number(right)));
    }

    // A file that does not load writes nothing, and keeps an older OUT.
    void pdfOfAFileThatDoesNotLoad()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath("bad.tvc");
        // The third byte is the wrong one, so the complaint below is the one about the version.
        QByteArray bytes("\xB4\x01\x02", 3);
        bytes.resize(1024, '\0');
        writeFile(bad, bytes);
        const QString out = dir.filePath("out.pdf");
        const Run fresh = run({"--lang", "en", "--pdf", out, bad});
        QCOMPARE(fresh.exitCode, 1);
        QCOMPARE(fresh.err, QStringLiteral("travin-config: %1: File wrong version number!\n").arg(bad));
        QVERIFY(!QFile::exists(out));

        // An older file now stands where the output would go. The input is missing this time, so
        // the program has to stop before it touches the output.
        writeFile(out, "an older report");
        QCOMPARE(run({"--pdf", out, dir.filePath("none.tvc")}).exitCode, 3);
        QCOMPARE(readFile(out), QByteArray("an older report"));
        // Both failed runs together left no temporary file behind, hidden ones included.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"bad.tvc", "out.pdf"}));

        // An OUT that cannot be written is reported; nothing is left behind.
        const QString good = saveModel(dir, "good.tvc", englishFactory());
        const QString nowhere = dir.filePath("missing/out.pdf");
        const Run unwritable = run({"--pdf", nowhere, good});
        QCOMPARE(unwritable.exitCode, 3);
        QVERIFY2(unwritable.err.startsWith("travin-config: cannot write " + nowhere + ": "), qPrintable(unwritable.err));

        // Writing over an older OUT replaces it whole.
        QCOMPARE(run({"--pdf", out, good}).exitCode, 0);
        // The older text is gone from the start of the file, where a PDF has its signature.
        QVERIFY(readFile(out).startsWith("%PDF"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"bad.tvc", "good.tvc", "out.pdf"}));
    }

    // A file written by the program checks fine, also in another language.
    void writtenFileChecks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("round.tvc");
        QCOMPARE(run({"--lang", "fr", "--write-defaults", path}).exitCode, 0);
        QCOMPARE(run({"--check", path}).exitCode, 0);
        // --lang chooses the words of the messages only, so a French file is as good under Spanish
        // as without the option.
        QCOMPARE(run({"--lang", "es", "--check", path}).exitCode, 0);
    }
};

TRAVIN_SUITE_TEST(TestCommandLine, "tst_command_line")

} // namespace command_line_test

#include "tst_command_line.moc"
