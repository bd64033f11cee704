// The light scheme's plain group frames and the colour box's swatches.

#include "ui/main/light_scheme.h"

#include "text/language_table.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <cstdlib>
#include <utility>

namespace scheme {

// The scheme is read from the panel's palette, not from a flag, so the answer is right only once
// that palette has been set.
bool isDark(const QWidget* panel) { return panel->palette().color(QPalette::Window) == darkBackground(); }

QPalette toolPalette(const QWidget* panel)
{
    // A null panel gets the application's palette unchanged.
    QPalette p = QApplication::palette();
    if (panel && isDark(panel)) {
        const QColor background = darkBackground();
        // lighter(125) raises the brightness by a quarter, so entry fields come out near #505064
        // and stand out from the #404050 around them.
        const QColor field = background.lighter(125);
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            p.setColor(role, background);
        p.setColor(QPalette::Base, field);
        p.setColor(QPalette::AlternateBase, field);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, Qt::white);
        // Has to follow the loop above: setColor without a group sets all groups, and would turn
        // the disabled grey back to white.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, QColor(0xa0, 0xa0, 0xa8));
    }
    return p;
}

namespace {

// Paints a group box as a plain frame with its title, in place of the style.
class PlainFrame : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true for a paint event keeps the box's own painting from running; other events
    // pass through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QGroupBox*>(watched);
        if (!box || event->type() != QEvent::Paint)
            return false;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        QStyle* style = box->style();
        const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);

        QPainter painter(box);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(box->palette().color(QPalette::Mid));
        painter.setBrush(Qt::NoBrush);
        // The top of the frame where the style puts it: below the title.
        QRectF line = QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5);
        // A title whose last pixel row is 15 puts the line at 18.5, the middle of row 18, so the
        // antialiased line stays one pixel sharp with two rows free above it.
        line.setTop(label.bottom() + 3.5);
        painter.drawRoundedRect(line, 2, 2);
        style->drawItemText(&painter, label, Qt::TextShowMnemonic | int(option.textAlignment), box->palette(),
                            box->isEnabled(), option.text, QPalette::WindowText);
        return true;
    }
};

PlainFrame* plainFrame()
{
    // One filter serves all boxes, as it holds no state. It belongs to qApp, so the application
    // object must exist before the first call.
    static PlainFrame* filter = new PlainFrame(qApp);
    return filter;
}

} // namespace

void drawPlainFrames(QWidget* panel, bool plain)
{
    for (QGroupBox* box : panel->findChildren<QGroupBox*>()) {
        // Removing first covers both cases: the box goes back to its style when plain is false,
        // and repeated calls do not stack filters.
        box->removeEventFilter(plainFrame());
        if (plain)
            box->installEventFilter(plainFrame());
        box->update();
    }
}

QIcon swatch(const QColor& colour, const QColor& field)
{
    // White on a white field differs by 0 and is outlined; black on a white field differs by 255
    // and is not.
    const bool outlined = std::abs(colour.lightness() - field.lightness()) < 48;
    static QHash<QPair<QRgb, bool>, QIcon> swatches;
    // The outline is part of the key because the same colour may need one on one field and not on
    // another. The field itself is not, as it affects nothing else in the icon.
    QIcon& icon = swatches[qMakePair(colour.rgba(), outlined)];
    if (icon.isNull()) {
        QPixmap pixmap(14, 14);
        pixmap.fill(colour);
        if (outlined) {
            QPainter painter(&pixmap);
            painter.setPen(colour.lightness() < 128 ? QColor(160, 160, 160) : QColor(96, 96, 96));
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so
            // without the -1 the right and bottom edges would fall outside the pixmap.
            painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
        }
        icon = QIcon(pixmap);
    }
    return icon;
}

void paintSwatches(QComboBox* colourBox)
{
    // The field colour is read at the time of the call, so the swatches need painting again after
    // the box's palette changes.
    const QColor field = colourBox->palette().color(QPalette::Base);
    for (int i = 0; i < colourBox->count(); ++i) {
        // The row number is the colour's index, so the box must list its items in the order
        // colourValue counts them.
        const text::Swatch value = text::colourValue(i);
        const QColor colour = value.systemWindowColour ? QApplication::palette().color(QPalette::Base)
                                                       : QColor(QRgb(value.rgb));
        colourBox->setItemIcon(i, swatch(colour, field));
    }
}

} // namespace scheme
