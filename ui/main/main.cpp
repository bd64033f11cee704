#include "ui/main/command_line.h"
#include "report/print_box.h"
#include "ui/main/pdf_command.h"
#include "ui/main/travinbox.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// On X11/Wayland systems Qt aborts with a cryptic plugin message when there is
// no display; say plainly what is missing instead.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// The page the print window shows right after starting with the file and
// pressing Print, made by the window itself without showing anything.
int printReport(const cli::Options& options, int argc, char* argv[])
{
    cli::Options check = options;
    check.mode = cli::Mode::Check;
    if (const int status = cli::runWithoutWindow(check, std::cout, std::cerr); status != 0)
        return status;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TTravinBox window;
    bool failed = false;
    window.showError = [&failed](const QString&, const QString& text) {
        std::cerr << "travin-config: " << text.toStdString() << '\n';
        failed = true;
    };
    window.setStartupFile(QFile::decodeName(options.path.c_str()));
    window.FormShow();
    if (failed)
        return 1;
    window.PrintBox->fillpage(); // what the Print button shows
    std::string page = window.PrintBox->pageText();
    while (!page.empty() && page.back() == '\n')
        page.pop_back();
    std::cout << page << '\n';
    return std::cout.good() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const cli::Options options = cli::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.mode == cli::Mode::Report)
        return printReport(options, argc, argv);
    if (options.mode == cli::Mode::Pdf)
        return cli::exportPdf(options, argc, argv);
    if (options.mode != cli::Mode::Window)
        return cli::runWithoutWindow(options, std::cout, std::cerr);

    if (!displayAvailable()) {
        std::cerr << "travin-config: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or under a virtual display: xvfb-run travin-config [FILE]\n";
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TTravinBox window;
    if (!options.path.empty())
        window.setStartupFile(QFile::decodeName(options.path.c_str()));
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
