/*
 * Compares the pixel width a widget's text needs with the width its style leaves for it, and adds
 * one line per misfit to a string list. collectCutTexts picks the measurement by widget type; the
 * room helpers ask the widget's own style through a filled style option, so results follow the
 * current style, font and size. A cut text fails nothing here: the caller checks that the list is
 * empty. Combo box popups are opened and waited for, so this needs a running QtTest function, and
 * a popup that does not appear fails the test and ends the collection there.
 */
#pragma once
// Whether the texts of a window fit their controls: labels, check boxes,
// group box titles, buttons, combo items (closed and open), list entries,
// field texts and spin box numbers, measured with the controls' own fonts.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QtTest>

namespace fitcheck {

// Gives the object name and the class for messages; an unnamed widget leaves just the slash and
// its class.
inline QString describe(const QWidget* w) { return w->objectName() + "/" + w->metaObject()->className(); }

// The width a line edit has for its text: inside its frame and margins.
inline int lineEditRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // The style insets the contents by lineWidth, so a frameless edit passes 0. A 60 pixel edit
    // with a 2 pixel frame and no text margins has 60 - 4 - 4 = 52.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2; // Qt keeps 2 pixels each side
}

inline int comboRoom(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.rect = box->rect();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // An editable box holds a line edit in that field, which keeps its own 2 pixels each side;
    // otherwise the text is drawn straight into the field.
    return box->isEditable() ? field.width() - 2 * 2 : field.width();
}

// The room of a push button for its icon and text: inside its bevel and margins.
inline int buttonRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The margin is taken off once, as the total for both sides.
    return contents.width() - button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
}

// Collects in `cut` every text of the visible `widgets` that does not fit.
// Combo boxes are opened to measure their lists.
inline void collectCutTexts(const QList<QWidget*>& widgets, QStringList& cut)
{
    auto fits = [&](const QWidget* w, const QString& text, int advance, int room) {
        // A text exactly as wide as its room fits.
        if (advance > room)
            cut << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(describe(w), text).arg(advance).arg(room);
    };
    for (QWidget* widget : widgets) {
        // A widget inside a hidden parent counts as hidden too, so the caller must show whatever
        // it wants measured.
        if (!widget->isVisible())
            continue;
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            fits(label, label->text(), metrics.horizontalAdvance(label->text()),
                 label->contentsRect().width() - 2 * label->margin());
        } else if (auto* check = qobject_cast<QCheckBox*>(widget); check && !check->text().isEmpty()) {
            // The size hint already includes the indicator and its gap, so it is held against the
            // full width.
            fits(check, check->text(), check->sizeHint().width(), check->width());
        } else if (auto* button = qobject_cast<QPushButton*>(widget); button && !button->text().isEmpty()) {
            // An icon costs its width and a 4 pixel gap: 16 pixels add 20.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            fits(button, button->text(), metrics.horizontalAdvance(button->text()) + icon, buttonRoom(button));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.rect = group->rect();
            const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            // right() is the last pixel column, hence the + 1: a label at x 8, 50 wide, ends at 57
            // and needs 58. The next check catches a title longer than the rectangle the style
            // gave it.
            fits(group, group->title(), label.right() + 1, group->width());
            fits(group, group->title(), metrics.horizontalAdvance(group->title()), label.width());
        } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const int room = comboRoom(box);
            for (int i = 0; i < box->count(); ++i) {
                const int icon = box->itemIcon(i).isNull() ? 0 : box->iconSize().width() + 4;
                fits(box, box->itemText(i), metrics.horizontalAdvance(box->itemText(i)) + icon, room);
            }
            // The list has its real width only once it is shown.
            box->showPopup();
            QAbstractItemView* view = box->view();
            QTRY_VERIFY(view->isVisible());
            fits(view, box->objectName() + " open", view->sizeHintForColumn(0), view->viewport()->width());
            box->hidePopup();
            // Waits until this popup is gone before the next widget is measured.
            QTRY_VERIFY(!view->isVisible());
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                fits(list, list->item(i)->text(), list->sizeHintForRow(i) > 0 ? list->sizeHintForColumn(0) : 0,
                     list->viewport()->width());
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            // The widest number it takes, in its field.
            const QLineEdit* edit = spin->findChild<QLineEdit*>();
            // The inner edit is looked up as a child because QAbstractSpinBox keeps its lineEdit()
            // accessor protected.
            const QString widest = spin->prefix() + QString::number(spin->maximum()) + spin->suffix();
            if (edit)
                fits(spin, widest, QFontMetrics(edit->font()).horizontalAdvance(widest), lineEditRoom(edit));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !qobject_cast<QComboBox*>(edit->parentWidget())
                   && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) {
            fits(edit, edit->text(), metrics.horizontalAdvance(edit->text()), lineEditRoom(edit));
        }
    }
}

} // namespace fitcheck
