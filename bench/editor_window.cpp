// The editor's window as the program starts it (Fusion style, the menu bar,
// FILE when given), shown until its first frame is painted, then closed: the
// counterpart of empty_window for a whole-process measure of the start.

#include "first_frame.h"
#include "ui/main/travinbox.h"

#include <QApplication>

#include <optional>
#include <string>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TTravinBox window(argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt);
    FirstFrame frame;
    window.installEventFilter(&frame);
    window.show();
    return app.exec();
}
