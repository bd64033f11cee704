/*
 * Builds a small fixed-size slider dialog and writes each slider movement straight into the
 * configuration model. The tag picks the kind of value and its index, and the model's current
 * source picks the other index; both are read anew at every change, so one handler serves input
 * levels, output levels and outlet delays. The tag also supplies the window title and the slider's
 * accessible name, so it has to be set before the dialog is shown.
 */
#include "ui/dialogs/slider_box.h"

#include "text/dialog_access_texts.h"
#include "ui/dialogs/dialog_access.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/standard_icon.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>

#include <cstdint>

namespace {

// Tags 10..15 name the output channels left first: AL, BL, CL, then AR, BR, CR.
constexpr core::OutputChannel outputOfTag[] = {core::AL, core::BL, core::CL, core::AR, core::BR, core::CR};

} // namespace

TSliderBox::TSliderBox(core::ConfigModel& model, QWidget* parent)
    : QDialog(parent, dialogs::closeBoxOnly())
    , model_(model)
{
    setObjectName(QStringLiteral("SliderBox"));
    setFixedSize(304, 84);

    // The bar with its three labels above it: minimum, unit, maximum.
    const QRect bar(8, 30, 208, 44);

    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(bar);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setTickInterval(1);
    TrackBar1->setSingleStep(1);
    TrackBar1->setRange(0, 20);
    TrackBar1->setPageStep(5);
    TrackBar1->setValue(0);

    Label1 = new QLabel(QStringLiteral("xx"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(bar.left(), 8, 48, 20);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Label2 = new QLabel(QStringLiteral("Sekunden"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(bar.center().x() - 55, 8, 110, 20);
    Label2->setAlignment(Qt::AlignCenter);

    Label3 = new QLabel(QStringLiteral("zz"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // right() is 8 + 208 - 1 = 215, so this label covers x 168 to 215 and ends flush with the bar;
    // Label1 covers 8 to 55 and Label2 56 to 165.
    Label3->setGeometry(bar.right() - 47, 8, 48, 20);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    BitBtn1 = new QPushButton(dialogs::standardButtonText(QDialogButtonBox::Ok), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(dialogs::standardIcon(this, QStyle::SP_DialogOkButton));
    BitBtn1->setGeometry(226, 37, 70, 30);
    BitBtn1->setDefault(true);

    connect(TrackBar1, &QSlider::valueChanged, this, &TSliderBox::TrackBar1Change);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });

    access_ = new TDialogAccess(this);
    access_->applyTexts = [this](int language) {
        auto texts = [language](const char* control) {
            return text::dialogControlTexts("SliderBox", control, language);
        };
        setAccessibleName(dialogs::qs(texts("SliderBox").name));
        access::setTexts(TrackBar1, texts("TrackBar1"));
        access::setTexts(BitBtn1, texts("BitBtn1"));
    };
    access_->watch(TrackBar1);
    access_->watch(BitBtn1);
}

void TSliderBox::applyLanguage(int language)
{
    access_->setLanguage(language);
}

void TSliderBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window; name
    // and focus then stay as they are.
    if (event->spontaneous())
        return;
    access_->shown();
    // Named and titled by what it edits this time ("IN3 level"); the keys move it at once.
    const QString edited = dialogs::qs(text::sliderValueName(tag_, access_->language()));
    // Written after access_->shown(), because applyTexts also sets this slider's texts and could
    // otherwise replace the name.
    TrackBar1->setAccessibleName(edited);
    setWindowTitle(edited);
    TrackBar1->setFocus(Qt::OtherFocusReason);
}

void TSliderBox::TrackBar1Change(int position)
{
    const int s = model_.currentSource;
    // Without a valid source nothing is stored, though the refresh below still runs. Tag 3 writes
    // inputLevel[s][2], tag 12 writes outputLevel[core::CL][s], and tag 21 at position 4 stores 5
    // in outletAction[1][s].
    if (s >= 0 && s < core::sourceSlots) {
        if (tag_ >= 1 && tag_ <= core::inputCount)
            model_.inputLevel[s][tag_ - 1] = position;
        else if (tag_ >= 10 && tag_ <= 15)
            model_.outputLevel[outputOfTag[tag_ - 10]][s] = position;
        else if (tag_ >= 20 && tag_ <= 23)
            // Delay + 1, positive; the outlet refresh re-applies the on/off sign.
            model_.outletAction[tag_ - 20][s] = static_cast<std::int8_t>(position + 1);
    }
    // The callback is optional; calling an empty std::function would throw.
    if (refreshMainWindow)
        refreshMainWindow();
}

void TSliderBox::done(int result)
{
    // Cleared first, so handlers of the signals QDialog::done() emits already see tag 0.
    tag_ = 0;
    QDialog::done(result);
}

void TSliderBox::reject()
{
    // 2 is neither Accepted (1) nor Rejected (0), so only finished() is emitted, not accepted() or
    // rejected().
    done(2);
}
