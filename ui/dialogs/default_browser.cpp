/*
 * Finds the program that opens web pages and writes its arguments as a template with "%s" where
 * the address goes. The public function hands over to the one lookUp() built for the platform:
 * Windows reads the registry, Unix other than macOS asks xdg-settings for a desktop file and takes
 * its Exec line apart, and elsewhere the result is empty. The two real lookups end alike: the
 * command is split into words, its placeholder becomes "%s", and the words are quoted again and
 * joined with blanks. Nothing is kept between calls.
 */
#include "ui/dialogs/default_browser.h"

#include <QStringList>

#include <algorithm>

#if defined(Q_OS_WIN)
#include <QProcess>
#include <QSettings>
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#endif

namespace dialogs {
namespace {

// One argument written so that QProcess::splitCommand reads it back whole:
// quoted when it holds blanks or quotes, a quote inside written as three.
[[maybe_unused]] QString quotedArgument(QString argument)
{
    const bool plain = !argument.isEmpty()
        && std::none_of(argument.cbegin(), argument.cend(), [](QChar c) { return c.isSpace() || c == u'"'; });
    if (plain)
        return argument;
    // splitCommand reads three quotes in a row as one literal quote, so a "b is written as "a
    // """b" and comes back unchanged.
    argument.replace(u'"', QStringLiteral("\"\"\""));
    return u'"' + argument + u'"';
}

#if defined(Q_OS_WIN)

// The open command of the browser chosen for http, e.g.
// "C:\...\browser.exe" -osint -url "%1", where %1 is the address.
DefaultBrowser lookUp()
{
    const QSettings userChoice(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice"),
        QSettings::NativeFormat);
    QString progId = userChoice.value(QStringLiteral("ProgId")).toString();
    // Without a choice made by the user, the class "http" itself is asked for its open command.
    if (progId.isEmpty())
        progId = QStringLiteral("http");
    const QSettings open(QStringLiteral("HKEY_CLASSES_ROOT\\") + progId + QStringLiteral("\\shell\\open\\command"),
                         QSettings::NativeFormat);
    // "Default" is the QSettings name for a registry key's unnamed value. A missing command gives
    // no words, and so an empty result.
    const QStringList words = QProcess::splitCommand(open.value(QStringLiteral("Default")).toString());
    if (words.isEmpty())
        return {};

    QStringList parameters;
    bool hasAddress = false;
    for (int i = 1; i < words.size(); ++i) {
        QString word = words[i];
        // The placeholder may be part of a longer word: --url=%1 becomes --url=%s.
        if (word.contains(QStringLiteral("%1"))) {
            word.replace(QStringLiteral("%1"), QStringLiteral("%s"));
            hasAddress = true;
        }
        if (word != QStringLiteral("%*"))
            parameters << quotedArgument(word);
    }
    // A template without "%s" would get the address in front of its options; naming the place here
    // puts it last.
    if (!hasAddress)
        parameters << QStringLiteral("%s");
    return {words.first(), parameters.join(u' ')};
}

#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

// The desktop file id of the default browser, e.g. "firefox.desktop".
QString defaultBrowserId()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-settings"));
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    // False also when the program could not start. After five seconds the process is killed, and
    // the second wait lets it end before the QProcess is destroyed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QString id = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // The output must be a bare file name, since it is looked up below the applications
    // directories; a slash would make it a path.
    if (!id.endsWith(QStringLiteral(".desktop")) || id.contains(u'/'))
        return {};
    return id;
}

// The Exec value of the [Desktop Entry] group, with the string escapes undone.
QString desktopEntryExec(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            // Other groups, such as the desktop actions, can have an Exec line too, so the flag is
            // worked out anew at each group header.
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals < 0 || line.left(equals).trimmed() != QStringLiteral("Exec"))
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        QString unescaped;
        // First of two rounds of unescaping; execWords does the second. "a\\$b" in the file
        // becomes "a\$b" here and a$b there. A backslash at the very end stays as it is.
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] == u'\\' && i + 1 < value.size()) {
                const QChar next = value[++i];
                unescaped += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t')
                    : next == u'r' ? QChar(u'\r') : next;
            } else {
                unescaped += value[i];
            }
        }
        return unescaped;
    }
    return {};
}

// The words of an Exec value: blanks separate, double quotes group, and inside
// quotes a backslash escapes ", `, $ and itself.
QStringList execWords(const QString& exec)
{
    QStringList words;
    QString word;
    // Kept apart from the word's text so that "" still counts as an empty word. Quoted and bare
    // parts that touch form one word: a"b c"d gives ab cd.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec[i + 1]))
                word += exec[++i];
            else if (c == u'"')
                quoted = false;
            else
                word += c;
        } else if (c == u'"') {
            quoted = true;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it; one whose quote was never closed is also taken, up to
    // the end of the text.
    if (inWord)
        words << word;
    return words;
}

// Field codes: the first %u, %U, %f or %F becomes "%s", "%%" a percent sign;
// every other code is dropped.
QString expandFieldCodes(const QString& word, bool& hasAddress)
{
    // The flag is shared by the calls for one command line, so a second address code in a later
    // word is dropped as well. For example --url=%u gives --url=%s, %i gives an empty word, and a
    // lone % at the end is kept.
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != u'%' || i + 1 >= word.size()) {
            out += word[i];
            continue;
        }
        const QChar code = word[++i];
        if (code == u'%') {
            out += u'%';
        } else if (QStringLiteral("uUfF").contains(code) && !hasAddress) {
            out += QStringLiteral("%s");
            hasAddress = true;
        }
    }
    return out;
}

// Returns the program if it can be run, otherwise an empty string. A relative path with a slash is
// refused, as its meaning would depend on the current directory; a bare name is searched for in
// PATH.
QString executable(const QString& program)
{
    if (program.contains(u'/')) {
        const QFileInfo info(program);
        return info.isAbsolute() && info.isFile() && info.isExecutable() ? program : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// xdg-settings names the desktop file of the default browser; its Exec line
// gives the program and the template.
DefaultBrowser lookUp()
{
    // Each step passes an empty value on to the next, so a failure at one of them ends with an
    // empty program and leads to xdg-open below.
    const QString id = defaultBrowserId();
    const QString file = id.isEmpty() ? QString() : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    const QStringList words = file.isEmpty() ? QStringList() : execWords(desktopEntryExec(file));
    const QString program = words.isEmpty() ? QString() : executable(words.first());
    if (!program.isEmpty()) {
        QStringList parameters;
        bool hasAddress = false;
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString word = expandFieldCodes(words[i], hasAddress);
            // A word that held nothing but a dropped field code must not become an empty argument.
            if (!word.isEmpty())
                parameters << quotedArgument(word);
        }
        if (!hasAddress)
            parameters << QStringLiteral("%s");
        return {program, parameters.join(u' ')};
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        return {opener, QStringLiteral("%s")};
    return {};
}

#else

// Elsewhere the desktop's URL handler opens the page.
DefaultBrowser lookUp() { return {}; }

#endif

} // namespace

// Can block for seconds while xdg-settings runs, so it should not be called on the window's
// thread.
DefaultBrowser lookUpDefaultBrowser()
{
    return lookUp();
}

} // namespace dialogs
