/*
 * Asks for one short name and reports how the dialog ended. The controls are built once, so the
 * object can be shown again; each showing centres it, names the field after the two prompt labels
 * and selects the text. A caller therefore sets the labels and Edit1 before showing it. The
 * outcome is a result code, 1 from OK and 2 from reject(), while the text stays in Edit1 for the
 * caller to read.
 */
#include "ui/dialogs/edit_box.h"

#include "core/config_image.h"
#include "text/dialog_access_texts.h"
#include "text/file_texts.h"
#include "ui/dialogs/dialog_access.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/standard_icon.h"
#include "ui/dialogs/name_limit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

TEditBox::TEditBox(QWidget* parent)
    : QDialog(parent, dialogs::closeBoxOnly())
{
    setObjectName(QStringLiteral("EditBox"));
    setWindowTitle(QStringLiteral("EditBox"));
    setFixedSize(290, 173);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 0, 273, 166);

    // The two prompt lines, left of the buttons.
    StaticText1 = new QLabel(QStringLiteral("StaticText1"), GroupBox1);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    // The prompts end at 14 + 144 = 158, 4 pixels before the buttons at 162; a wider text is
    // clipped, as the labels do not wrap.
    StaticText1->setGeometry(14, 18, 144, 20);
    StaticText1->setFont(dialogs::pixelFont(font(), 13, true));

    StaticText2 = new QLabel(QStringLiteral("StaticText2"), GroupBox1);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setGeometry(14, 40, 144, 20);
    StaticText2->setFont(dialogs::pixelFont(font(), 13, true));

    Edit1 = new QLineEdit(QStringLiteral("Edit1"), GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(14, 96, 241, 37);
    Edit1->setFont(dialogs::pixelFont(font(), 24));
    // At most the 15 bytes of UTF-8 a file keeps of a name, never half a
    // character; a longer name given by the caller is shown whole.
    NameLimit::attach(Edit1, static_cast<int>(core::savedNameBytes));

    BitBtn1 = new QPushButton(dialogs::standardButtonText(QDialogButtonBox::Ok), GroupBox1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(dialogs::standardIcon(this, QStyle::SP_DialogOkButton));
    BitBtn1->setGeometry(162, 8, 93, 30);
    // As default button it is also pressed by Enter in the name field.
    BitBtn1->setDefault(true);

    BitBtn2 = new QPushButton(dialogs::standardButtonText(QDialogButtonBox::Cancel), GroupBox1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setIcon(dialogs::standardIcon(this, QStyle::SP_DialogCancelButton));
    BitBtn2->setGeometry(162, 48, 93, 30);

    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, &TEditBox::reject);

    access_ = new TDialogAccess(this);
    access_->applyTexts = [this](int language) {
        auto texts = [language](const char* control) { return text::dialogControlTexts("EditBox", control, language); };
        setAccessibleName(dialogs::qs(texts("EditBox").name));
        access::setTexts(Edit1, texts("Edit1"));
        access::setTexts(BitBtn1, texts("BitBtn1"));
        access::setTexts(BitBtn2, texts("BitBtn2"));
    };
    for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2)})
        access_->watch(control);
}

void TEditBox::applyLanguage(int language)
{
    access_->setLanguage(language);
    // The limiter is found as a child of Edit1, so this relies on the constructor having attached
    // it; of() returns null otherwise.
    NameLimit::of(Edit1)->setHint(dialogs::qs(text::nameFullText(language)));
}

void TEditBox::reject()
{
    // QDialog's own reject() would end with 0; Escape and the close box arrive here too, so they
    // match Cancel.
    done(2);
}

void TEditBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window;
    // position and selection are then left alone.
    if (event->spontaneous())
        return;
    dialogs::centreOnScreen(this);
    // Runs before the field is named, because applyTexts also sets texts on Edit1 and the prompt
    // must have the last word.
    access_->shown();
    // The field is named by the prompt, which says what is renamed.
    Edit1->setAccessibleName((StaticText1->text().trimmed() + QLatin1Char(' ') + StaticText2->text().trimmed()).trimmed());
    // The name is ready to be typed over, or added to as far as it fits.
    NameLimit::of(Edit1)->clearFull();
    // A reused dialog would otherwise keep the focus where it was last, perhaps on a button.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}
