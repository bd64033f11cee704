// The fair yardstick of the editor's first frame: the editor window's visible
// widgets built the plainest way (plain_widgets.cpp, which dump_window writes
// from the editor's own widget tree at build time): Qt's own classes at the
// same places with the same fonts, colours, texts, pictures and menus, no
// model and no handlers. Shown until its first frame is painted, then
// closed, as bench/editor_window is.

#include "first_frame.h"
#include "plain_widgets.h"

#include <QApplication>
#include <QWidget>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    std::unique_ptr<QWidget> window(buildPlainWindow());
    FirstFrame frame;
    window->installEventFilter(&frame);
    window->show();
    return app.exec();
}
