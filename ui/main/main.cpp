#include "ui/main/command_line.h"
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

} // namespace

int main(int argc, char* argv[])
{
    const cli::Options options = cli::parse(std::vector<std::string>(argv + 1, argv + argc));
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
