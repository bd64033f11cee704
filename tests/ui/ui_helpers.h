#pragma once
// Driving the editor's widgets the way a user does.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace uitest {

// Opens the combo box's list and clicks the item at `index`.
inline void choose(QComboBox* box, int index)
{
    QVERIFY(box->isVisible());
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item); // a long list is scrolled to the item first
    const QRect rect = view->visualRect(item);
    QVERIFY(rect.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!view->isVisible());
}

// Types `text` into `widget` one key press at a time, also characters that
// have no key of their own on a US keyboard. A character outside the Basic
// Multilingual Plane (an emoji) is one key press carrying both of its UTF-16
// halves, as an input method delivers it.
inline void type(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 128) {
            QTest::keyClicks(widget, QString(c));
            continue;
        }
        QString character(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            character += text.at(++i);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &release);
    }
}

inline void click(QWidget* widget)
{
    QVERIFY(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

inline void clickRow(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

inline void doubleClickRow(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Runs `answer` on the next modal window that opens (checked every `intervalMs`
// milliseconds). The returned timer can be deleted to withdraw an answer that
// was not needed; it goes away by itself once it has answered.
inline QPointer<QTimer> whenModal(std::function<void(QWidget*)> answer, int intervalMs = 10)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
    return timer;
}

} // namespace uitest
