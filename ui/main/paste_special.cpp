/*
 * Runs a modal box that writes one chosen part of the copied source setup into the document's
 * model. Its action starts it: prepare refreshes the texts and the OK button, then exec shows the
 * box, and OK leads to paste. The copied setup stays with the tools and is read again at each
 * step, so nothing of it is stored here. The signal goes out after the model has changed and
 * before the box closes.
 */
#include "ui/main/paste_special.h"

#include "core/source_setup.h"
#include "text/overview_texts.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/main/config_tools.h"
#include "ui/main/layout.h"
#include "ui/main/light_scheme.h"
#include "ui/main/commands.h"
#include "ui/main/document.h"
#include "ui/main/travin_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using layout::qs;

namespace {

// Runs parallel to partText, partNames and parts_: position i must mean the same part in all four.
constexpr core::SetupPart partOf[] = {core::SetupPart::Levels, core::SetupPart::Routing,
                                      core::SetupPart::OutletActions};
constexpr text::OverviewTextId partText[] = {text::pasteLevels, text::pasteRouting, text::pasteOutlets};

} // namespace

TPasteSpecial::TPasteSpecial(const TWindowContext& context, const TConfigTools* tools)
    : QDialog(context.window, dialogs::closeBoxOnly())
    , context_(context)
    , tools_(tools)
    , action_(context.commands.action(Command::PasteSpecial))
    , what_(new QLabel(this))
    , where_(new QLabel(this))
    , nothing_(new QLabel(this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("PasteSpecialBox"));
    connect(action_, &QAction::triggered, this, [this] {
        prepare();
        exec();
    });
    // Offered while a setup is copied, as Paste to all sources is.
    QAction* pasteAll = context.commands.action(Command::PasteToAll);
    // Sets the state as it is now; the connection below follows later changes, with action_ as its
    // context so that it ends with that action.
    action_->setEnabled(pasteAll->isEnabled());
    connect(pasteAll, &QAction::changed, action_, [this, pasteAll] { action_->setEnabled(pasteAll->isEnabled()); });

    auto* layout = new QVBoxLayout(this);
    // Radio buttons of one parent exclude each other by default. Without two groups, choosing a
    // target would clear the chosen part.
    auto* partGroup = new QButtonGroup(this);
    auto* targetGroup = new QButtonGroup(this);
    static const char* const partNames[] = {"PasteLevels", "PasteRouting", "PasteOutlets"};
    static const char* const targetNames[] = {"PasteSelected", "PasteAll"};
    layout->addWidget(what_);
    for (int i = 0; i < 3; ++i) {
        parts_[i] = new QRadioButton(this);
        parts_[i]->setObjectName(QLatin1String(partNames[i]));
        partGroup->addButton(parts_[i]);
        layout->addWidget(parts_[i]);
    }
    layout->addSpacing(8);
    layout->addWidget(where_);
    for (int i = 0; i < 2; ++i) {
        targets_[i] = new QRadioButton(this);
        targets_[i]->setObjectName(QLatin1String(targetNames[i]));
        targetGroup->addButton(targets_[i]);
        layout->addWidget(targets_[i]);
    }
    what_->setBuddy(parts_[0]);
    where_->setBuddy(targets_[0]);
    // Set only once: prepare leaves the buttons alone, so a later opening starts with the choices
    // last made.
    parts_[0]->setChecked(true);
    targets_[0]->setChecked(true);
    nothing_->setObjectName(QStringLiteral("PasteNothing"));
    layout->addWidget(nothing_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &TPasteSpecial::paste);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The texts in the window's language, the selected source named; OK only with a setup to paste.
void TPasteSpecial::prepare()
{
    const int L = context_.language.language();
    const core::ConfigModel& model = context_.document->model();
    const int s = model.currentSource;
    setPalette(scheme::toolPalette(context_.form.Panel1));
    setWindowTitle(qs(text::overviewText(text::pasteTitle, L)));
    what_->setText(qs(text::overviewText(text::pasteWhat, L)));
    where_->setText(qs(text::overviewText(text::pasteWhere, L)));
    for (int i = 0; i < 3; ++i)
        parts_[i]->setText(qs(text::overviewText(partText[i], L)));
    // An index outside the slots gives an empty name instead of reading past the array.
    const std::string name = s >= 0 && s < core::sourceSlots ? model.sourceName[static_cast<std::size_t>(s)] : "";
    targets_[0]->setText(qs(text::overviewText(text::pasteSelected, L, {std::to_string(s), name})));
    targets_[1]->setText(qs(text::overviewText(text::pasteAll, L)));
    nothing_->setText(qs(text::overviewText(text::pasteNothingCopied, L)));
    const bool copied = tools_->hasCopiedSetup();
    nothing_->setVisible(!copied);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(copied);
    // Comes last, since the texts and the visible note decide the size.
    adjustSize();
}

void TPasteSpecial::paste()
{
    // Checked again although OK is disabled without a setup, because paste is public. With nothing
    // copied, the model stays as it is, no signal is sent and the box stays open.
    const auto& copied = tools_->copiedSetup();
    if (!copied)
        return;
    core::ConfigModel& model = context_.document->model();
    // One button of the group is checked, so the loop replaces this starting value with the part
    // at the same position.
    core::SetupPart what = core::SetupPart::Levels;
    for (int i = 0; i < 3; ++i)
        if (parts_[i]->isChecked())
            what = partOf[i];
    if (targets_[1]->isChecked())
        core::pasteSetupPartToAll(model, *copied, what);
    else
        core::pasteSetupPart(model, model.currentSource, *copied, what);
    emit pasted();
    accept();
}
