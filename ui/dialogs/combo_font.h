#pragma once
// Giving a new combo box its font cheaply.

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QObject>

namespace dialogs {

// Sets the font of a combo box that has not been shown yet, without the font
// change event: QComboBox answers that event by building its popup list at
// once, which costs more than the rest of the box. The popup, built when it
// is first needed, takes the box's font then, so nothing shown differs.
inline void setComboFont(QComboBox* box, const QFont& font)
{
    struct Quiet : QObject {
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::FontChange; }
    };
    if (box->findChild<QAbstractItemView*>()) { // the popup exists already: it must follow
        box->setFont(font);
        return;
    }
    static Quiet quiet;
    box->installEventFilter(&quiet);
    box->setFont(font);
    box->removeEventFilter(&quiet);
}

} // namespace dialogs
