// The yardstick of scripts/bench.sh: an empty 840 x 560 Qt window, shown until
// its first frame is painted, then closed. Whatever the editor costs beyond
// this is its own.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class EmptyWindow : public QWidget {
public:
    EmptyWindow() { setFixedSize(840, 560); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    EmptyWindow window;
    window.show();
    return app.exec();
}
