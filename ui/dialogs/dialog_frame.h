#pragma once
// Small helpers shared by the dialogs: the fixed window frame with a close box
// only, centring on the screen, the platform's standard button texts, and
// conversion of the language table's texts.

#include <QDialogButtonBox>
#include <QFont>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <string_view>

namespace dialogs {

// Title bar with the close box only: no minimise, maximise or help button.
inline Qt::WindowFlags closeBoxOnly()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint;
}

// Puts the window in the middle of the screen it is on (or the primary
// screen), unless whoever shows it has placed it with move(). Like Qt's own
// placement of dialogs, this does not count as placing it.
inline void centreOnScreen(QWidget* window)
{
    if (window->testAttribute(Qt::WA_Moved))
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    window->setAttribute(Qt::WA_Moved, false);
}

// The size `window` takes on the screen with its frame. Before it was first
// shown the frame is not known yet; `decoration` (what the frame adds to
// another window of the program, e.g. the main window) stands in for it.
inline QSize frameSize(const QWidget* window, QSize decoration = {})
{
    const QSize framed = window->frameGeometry().size();
    if (framed != window->size())
        return framed;
    return window->size() + decoration.expandedTo(QSize(0, 0));
}

// Moves the window's frame to `wanted`, or as near to it as keeps the whole
// window inside the available area of the screen there (no task bar or panel
// covers it, nothing of it lies off the screen). A window larger than that
// area keeps its top left corner in it.
inline void placeInside(QWidget* window, QPoint wanted, QSize decoration = {})
{
    const QSize size = frameSize(window, decoration);
    QScreen* screen = QGuiApplication::screenAt(QRect(wanted, size).center());
    if (!screen)
        screen = QGuiApplication::screenAt(wanted);
    if (!screen && window->parentWidget())
        screen = window->parentWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->move(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    const int x = std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - size.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - size.height()));
    window->move(x, y);
}

// The platform's caption of a standard button ("OK", "Cancel"), as a dialog
// button box would show it.
QString standardButtonText(QDialogButtonBox::StandardButton which);

inline QFont pixelFont(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace dialogs
