#include "ui/dialogs/dialog_frame.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace dialogs {
namespace {

// The application's style, but for buttons without icons: a button box made
// only for a caption then looks up no icon in the platform's icon theme.
class NoButtonIcons : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

QString standardButtonText(QDialogButtonBox::StandardButton which)
{
    static QPointer<QStyle> style; // the application's, until it goes
    if (!style) {
        style = new NoButtonIcons;
        style->setParent(qApp);
    }
    QDialogButtonBox box;
    box.setStyle(style);
    box.setStandardButtons(which);
    QPushButton* button = box.button(which);
    return button ? button->text() : QString();
}

} // namespace dialogs
