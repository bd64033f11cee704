#pragma once
// Building the main window's controls at their pixel places, with their texts.

#include <QFont>
#include <QString>
#include <QWidget>

#include <string_view>

namespace layout {

// A text of the language table, or any UTF-8 bytes, for a control.
inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Makes the window's base face, Tahoma, available where the system lacks it
// but a Tahoma-metric copy is installed (Debian's fonts-wine). Without either,
// the system's substitute is used. Runs once; later calls do nothing.
void registerFonts();

// The face that "Tahoma" resolves to after registerFonts(): "Tahoma" when the
// face or its Tahoma-metric copy is available, otherwise the system's choice.
bool tahomaAvailable();

inline QFont pixelFont(const char* family, int pixels, bool bold = false)
{
    registerFonts();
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
