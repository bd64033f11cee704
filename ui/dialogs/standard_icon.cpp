/*
 * Puts off a style lookup: the QIcon handed out holds a widget pointer and an enum value until it
 * is painted or measured. Each such request goes through icon(), which asks the style on first use
 * and keeps the answer for the requests that follow.
 */
#include "ui/dialogs/standard_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

class DeferredStandardIcon final : public QIconEngine {
public:
    DeferredStandardIcon(const QWidget* widget, QStyle::StandardPixmap which)
        : widget_(widget)
        , which_(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    QIconEngine* clone() const override
    {
        // The copy takes over a picture already fetched, so it need not ask the style again.
        auto* copy = new DeferredStandardIcon(widget_, which_);
        copy->icon_ = icon_;
        return copy;
    }

    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }

private:
    const QIcon& icon()
    {
        // A null answer is not final: the next request asks the style again.
        if (icon_.isNull()) {
            // If the widget is destroyed before the first use, the QPointer reads null and the
            // application's style answers instead.
            const QStyle* style = widget_ ? widget_->style() : QApplication::style();
            if (style)
                icon_ = style->standardIcon(which_, nullptr, widget_);
        }
        return icon_;
    }

    QPointer<const QWidget> widget_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
};

} // namespace

namespace dialogs {

QIcon standardIcon(const QWidget* widget, QStyle::StandardPixmap which)
{
    return QIcon(new DeferredStandardIcon(widget, which));
}

} // namespace dialogs
