// The editor's window as the program starts it (Fusion style, the menu bar,
// FILE when given), shown until its first frame is painted, then closed: the
// counterpart of empty_window for a whole-process measure of the start.

#include "ui/main/travinbox.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <optional>
#include <string>

namespace {

// Closes the window once its first frame has been painted.
class FirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, static_cast<QWidget*>(watched), &QWidget::close);
        }
        return false;
    }

private:
    bool painted_ = false;
};

} // namespace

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
