#pragma once
// Building the main window's controls at their pixel places, with their texts.

#include <QFont>
#include <QString>
#include <QWidget>

#include <string_view>

namespace layout {

// A text of the language table, or any UTF-8 bytes, for a control.
inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

inline QFont pixelFont(const char* family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A new control of type W named `name` at x, y with size w x h on `parent`.
template <typename W>
W* place(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace layout
