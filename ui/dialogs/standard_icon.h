#pragma once
// A style's standard icon (the tick of an OK button, the cross of Cancel)
// that is fetched from the style the first time it is drawn or measured.
// Every dialog is built when the program starts, most are never opened:
// decoding the style's pictures for them would only slow the start down.

#include <QIcon>
#include <QStyle>

class QWidget;

namespace dialogs {

// The icon `widget`'s style gives for `which`, looked up on first use.
QIcon standardIcon(const QWidget* widget, QStyle::StandardPixmap which);

} // namespace dialogs
