// The main window's pictures and shapes.

#include "ui/main/controls.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent)
    : QLabel(parent)
{
}

bool TImage::acts() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TImage::clicked))
        || isSignalConnected(QMetaMethod::fromSignal(&TImage::doubleClicked));
}

// A visible picture is drawn at once, since no show event is due; a hidden one waits for
// showEvent() or paintEvent().
void TImage::setPixmapSource(std::function<QPixmap()> draw)
{
    draw_ = std::move(draw);
    if (isVisible())
        drawPixmap();
}

void TImage::drawPixmap()
{
    if (!draw_)
        return;
    // The function is taken out before it runs, so each source is drawn once and a paint during
    // the drawing finds nothing left to do. A moved-from std::function has no defined content,
    // hence the explicit reset.
    const std::function<QPixmap()> draw = std::move(draw_);
    draw_ = nullptr;
    setPixmap(draw());
}

void TImage::showEvent(QShowEvent* event)
{
    drawPixmap();
    QLabel::showEvent(event);
}

void TImage::paintEvent(QPaintEvent* event)
{
    drawPixmap(); // painted without being shown (render, grab)
    QLabel::paintEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the picture is no click. A double-click emits clicked, doubleClicked and
    // clicked again, as Qt sends a release after each press.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    event->accept();
}

TShape::TShape(QWidget* parent, Kind kind)
    : QWidget(parent)
    , kind_(kind)
{
    // Mouse events pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::setBrushColor(const QColor& colour)
{
    brush_ = colour;
    update();
}

void TShape::setPenColor(const QColor& colour)
{
    pen_ = colour;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(pen_);
    painter.setBrush(brush_);
    // Half a pixel inwards keeps the outline inside: at width 10 it runs from 0.5 to 9.5, and a
    // pen one pixel wide covers 0 to 10.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (kind_ == Circle) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(area);
    } else {
        painter.drawRect(area);
    }
}
