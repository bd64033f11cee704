#pragma once
// Closes the window it watches once its first frame has been painted: how the
// start-up benchmarks stop a window.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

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
