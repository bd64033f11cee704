// The editor program: the window, --report and --pdf. The command a user
// types, travin-config (cli/main.cpp), hands these modes over to it with the
// same arguments; run directly, it takes the modes without a window as well.

#include "cli/command_line.h"
#include "cli/qt_options.h"
#include "cli/run_services.h"
#include "cli/standard_streams.h"
#include "core/config_file.h"
#include "report/print_box.h"
#include "report/shown_settings.h"
#include "text/command_texts.h"
#include "text/language_table.h"
#include "text/message_text.h"
#include "ui/main/layout.h"
#include "ui/main/travinbox.h"

#include "build_info.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The messages of a start without a display, in the language of the
// messages (--lang's, else the locale's, else English).
int messages = text::English;

std::string displayInParentheses()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display ? " (DISPLAY=" + std::string(display) + ")" : std::string();
}

std::string noDisplayAdvice()
{
    return std::string(text::commandText(text::CommandText::NoDisplayAdvice, messages)) + "\n";
}

// A path from the command line, kept as the bytes the system gave; the
// document code takes UTF-8 paths on Windows.
std::string commandLinePath(const std::string& argument)
{
#if defined(Q_OS_WIN)
    return QString::fromLocal8Bit(argument.c_str()).toStdString();
#else
    return argument;
#endif
}

// On X11/Wayland systems Qt aborts with a cryptic plugin message when there is
// no display; say plainly what is missing instead.
bool displayNamed(const std::vector<std::string>& qtOptions)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return cli::choosesPlatform(qtOptions) || set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    (void)qtOptions;
    return true;
#endif
}

// Qt's own arguments, kept alive for QApplication.
struct QtArgv {
    std::vector<std::string> strings;
    std::vector<char*> pointers;
    int argc = 0;

    explicit QtArgv(std::vector<std::string> arguments)
        : strings(std::move(arguments))
    {
        for (std::string& argument : strings)
            pointers.push_back(argument.data());
        argc = static_cast<int>(strings.size());
        pointers.push_back(nullptr);
    }
    char** argv() { return pointers.data(); }
};

// While the application object is being made, a display that cannot be opened
// makes Qt give up with a fatal message and abort. That is turned into a plain
// message and exit status 1; Qt's warnings meanwhile are kept and passed on
// only when the start succeeds.
QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>>* heldMessages = nullptr;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::cerr << cli::programName << ": "
                  << text::commandMessage(text::CommandText::NoDisplayOpened, messages, {displayInParentheses()}) << '\n'
                  << noDisplayAdvice();
        std::cerr.flush();
        std::_Exit(1);
    }
    if (heldMessages && QString::fromLatin1(context.category ? context.category : "").startsWith("qt.qpa")) {
        heldMessages->emplace_back(type, message);
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

class GuardedApplication {
public:
    GuardedApplication(int& argc, char** argv)
    {
        heldMessages = &held_;
        previousHandler = qInstallMessageHandler(startupMessageHandler);
        app_ = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(previousHandler);
        heldMessages = nullptr;
        for (const auto& [type, message] : held_)
            qt_message_output(type, QMessageLogContext(), message);
    }
    QApplication& app() { return *app_; }

private:
    std::vector<std::pair<QtMsgType, QString>> held_;
    std::unique_ptr<QApplication> app_;
};

// The application object of --report and --pdf, offscreen unless -platform
// names another platform. The window is never shown: what Qt says about the
// desktop it runs without (no XDG_RUNTIME_DIR, no fonts configured, ...) is no
// concern of a script, whose standard error carries the program's own lines
// only. A platform named by -platform that cannot start (xcb without a
// display) makes Qt give up while the application object is made: one line
// and exit status 1, as for the window.
std::unique_ptr<QApplication> windowlessApplication(QtArgv& qtArgs)
{
    static bool starting = true;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtFatalMsg)
            return;
        if (starting) {
            std::cerr << cli::programName << ": "
                      << text::commandMessage(text::CommandText::NoDisplayForReport, messages, {displayInParentheses()})
                      << '\n';
        } else {
            std::cerr << cli::programName << ": "
                      << text::messageText(message.section(QLatin1Char('\n'), 0, 0).toStdString(), text::wholeText,
                                           text::Backslashes::Keep)
                      << '\n';
        }
        std::cerr.flush();
        std::_Exit(1);
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(qtArgs.argc, qtArgs.argv());
    starting = false;
    return app;
}

// The file, read once (it may be a pipe); a message and the exit status when
// it does not load.
std::optional<int> readReportFile(const cli::Options& options, core::ConfigImage& image)
{
    const core::LoadResult read = core::readConfigImage(commandLinePath(options.path), image, core::FileKinds::Any);
    if (read.status != core::LoadStatus::Loaded)
        return cli::reportLoadFailure(read, options.path, cli::messageLanguage(options), std::cerr);
    return std::nullopt;
}

// The print window's page of a file, made by the editor's own windows without
// showing them: the window starts as it would with FILE, and the Print button's
// page is made. `use` receives the print window holding the page.
int withReportOf(const cli::Options& options, QtArgv& qtArgs, const std::function<int(TPrintBox&)>& use)
{
    const std::string path = commandLinePath(options.path);
    core::ConfigImage image{};
    if (const std::optional<int> failed = readReportFile(options, image))
        return *failed;
    const std::unique_ptr<QApplication> app = windowlessApplication(qtArgs);
    TTravinBox window;
    window.prompts().showError = [](const QString&, const QString& text) {
        // One line, however the window's message names a file.
        std::cerr << cli::programName << ": "
                  << text::messageText(text.toStdString(), text::wholeText, text::Backslashes::Keep) << '\n';
    };
    window.FormShow();
    window.document()->loadImage(path, image);
    // --lang: the page as after a click on that language's flag.
    if (text::isLanguage(options.language))
        window.selectLanguage(options.language);
    // The print window alone: parts() would make the dialogs a report does not use.
    const int status = use(*window.findChild<TPrintBox*>());
    // Nothing will deliver the events the unshown window posted for itself;
    // dropping them in one go spares each control its own search of the queue
    // as it is destroyed.
    QCoreApplication::removePostedEvents(nullptr);
    return status;
}

// --report FILE: the page as UTF-8 HTML on standard output, as the Print
// button shows it once the window has started with FILE (and --lang's flag
// was clicked). The page is a function of the model and of what the window's
// boxes show, both followed without building the window; the application
// object is made only where -platform names a platform, which must start.
int printReport(const cli::Options& options, QtArgv& qtArgs, const std::vector<std::string>& qtOptions)
{
    const std::string path = commandLinePath(options.path);
    core::ConfigImage image{};
    if (const std::optional<int> failed = readReportFile(options, image))
        return *failed;
    std::unique_ptr<QApplication> app;
    if (cli::choosesPlatform(qtOptions))
        app = windowlessApplication(qtArgs);
    report::LoadedWindow window = report::windowAfterLoading(path, image, options.language);
    // The file's name as the window's caption shows it: bytes that are not UTF-8 as U+FFFD.
    window.model.currentFileName = layout::qs(window.model.currentFileName).toStdString();
    std::string page = report::fillpage(window.model, window.shown);
    while (!page.empty() && page.back() == '\n')
        page.pop_back();
    std::cout << page << '\n';
    return 0;
}

// --pdf OUT FILE: the page as the print window prints it, to OUT: a regular
// file is replaced only once the new one is complete and on disk; a device, a
// pipe or "-" (standard output) is written directly. FILE itself is never
// overwritten.
int exportPdf(const cli::Options& options, QtArgv& qtArgs)
{
    return withReportOf(options, qtArgs, [&options](TPrintBox& print) {
        print.fillpage(); // what the Print button shows
        const core::OutputResult result = print.writePdfFile(commandLinePath(options.outPath), core::FileKinds::Any,
                                                             commandLinePath(options.path));
        if (!result.ok) {
            const int language = cli::messageLanguage(options);
            std::cerr << cli::programName << ": "
                      << text::commandMessage(text::CommandText::CannotWrite, language,
                                              {text::messageFileName(options.outPath), cli::outputFailureMessage(result, language)})
                      << '\n';
        }
        return cli::outputStatus(result);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    cli::holdClosedStandardStreams();
    const cli::SplitArguments split = cli::splitQtOptions(std::vector<std::string>(argv, argv + argc));
    QtArgv qtArgs(split.qt.empty() ? std::vector<std::string>{std::string(cli::programName)} : split.qt);
    const cli::Options options = cli::parse(split.program);
    messages = cli::messageLanguage(options);
    if (options.mode != cli::Mode::Window)
        cli::keepStandardOutputErrors();
    if (options.mode == cli::Mode::Report)
        return cli::finishOutput(printReport(options, qtArgs, split.qt), cli::exitFileError, cli::messageLanguage(options));
    if (options.mode == cli::Mode::Pdf)
        return exportPdf(options, qtArgs);
    if (options.mode != cli::Mode::Window)
        return cli::finishOutput(cli::runWithoutWindow(options, std::cout, std::cerr),
                                 cli::outputFailureStatus(options.mode), cli::messageLanguage(options));

    if (!displayNamed(split.qt)) {
        std::cerr << cli::programName << ": " << text::commandText(text::CommandText::NoDisplaySet, messages) << '\n'
                  << noDisplayAdvice();
        return 1;
    }

    GuardedApplication guarded(qtArgs.argc, qtArgs.argv());
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The desktop entry installed as TRAVIN_APP_ID.desktop: Wayland compositors
    // and task bars find the program's name and icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(TRAVIN_APP_ID));
    QGuiApplication::setApplicationVersion(QStringLiteral(TRAVIN_VERSION));
    TTravinBox window(options.path.empty() ? std::nullopt : std::optional<std::string>(commandLinePath(options.path)));
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return guarded.app().exec();
}
