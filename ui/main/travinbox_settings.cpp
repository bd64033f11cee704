// Device settings and volume memories.

#include "ui/main/travinbox.h"

#include "report/shown_settings.h"
#include "text/language_table.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/main/controls.h"
#include "ui/main/document_keeper.h"
#include "ui/main/layout.h"
#include "ui/main/setting_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using layout::qs;

} // namespace

// Each choice stores its value through its row of the table of settings; a
// box showing no position leaves the model as it is.

void TTravinBox::ComboBox2Change() { settings_->choose("ComboBox2", model_); }

// The entries ComboBox[5] offers depend on the position of ComboBox[1], so they are rebuilt here,
// but only when choose() returns true.
void TTravinBox::ComboBox1Change()
{
    if (settings_->choose("ComboBox1", model_))
        ComboBox1Refill();
}

// Rebuilds ComboBox[5] from the muting list that belongs to the current position of ComboBox[1],
// with the texts in the shown language.
void TTravinBox::ComboBox1Refill()
{
    const int L = shownLanguage_;
    // Read before clear(), which resets the current index to -1.
    const int kept = ComboBox[5]->currentIndex();
    const text::ListId list = report::mutingList(ComboBox[1]->currentIndex());
    ComboBox[5]->clear();
    for (int i = 0; i < text::listLength(list); ++i)
        ComboBox[5]->addItem(qs(text::listItem(list, L, i)));
    // The old position survives only if the new list is long enough: a kept 4 in a list of three
    // entries becomes -1, which shows no choice. A kept -1 stays -1.
    ComboBox[5]->setCurrentIndex(kept < ComboBox[5]->count() ? kept : -1);
}

void TTravinBox::ComboBox5Change() { settings_->choose("ComboBox5", model_); }
void TTravinBox::ComboBox10Change() { settings_->choose("ComboBox10", model_); }
void TTravinBox::ComboBox7Change() { settings_->choose("ComboBox7", model_); }

// ColorBox1 follows this box: position 0 disables it and puts it on its first entry, while other
// positions enable it and bring back the colour held in the model.
void TTravinBox::ComboBox6Change()
{
    if (!settings_->choose("ComboBox6", model_))
        return;
    if (ComboBox[6]->currentIndex() == 0) {
        ColorBox1->setEnabled(false);
        ColorBox1->setCurrentIndex(0);
    } else {
        ColorBox1->setEnabled(true);
        // A displayColour beyond the last entry leaves the box where it stands, and the number in
        // the model stays untouched.
        if (model_.displayColour < ColorBox1->count())
            ColorBox1->setCurrentIndex(model_.displayColour);
    }
}

void TTravinBox::ColorBox1Change() { settings_->choose("ColorBox1", model_); }
void TTravinBox::ComboBox8Change() { settings_->choose("ComboBox8", model_); }
void TTravinBox::ComboBox12Change() { settings_->choose("ComboBox12", model_); }
void TTravinBox::ComboBox9Change() { settings_->choose("ComboBox9", model_); }
void TTravinBox::ComboBox13Change() { settings_->choose("ComboBox13", model_); }
void TTravinBox::ComboBox3Change() { settings_->choose("ComboBox3", model_); }
void TTravinBox::ComboBoxH1Change() { settings_->choose("ComboBoxH1", model_); }

void TTravinBox::CheckBox1Change()
{
    // During a restore the flag is written only if it disagrees with the box. A restored 3 with
    // the box checked stays 3, whereas the same box checked by hand stores 1.
    const bool checked = CheckBox[1]->isChecked();
    // A restored state is shown as it was recorded: a routing flag other than 1 stays.
    if (!document_->isRestoring() || (model_.irRoutingEnabled != 0) != checked)
        model_.irRoutingEnabled = checked ? 1 : 0;
    if (checked) {
        irouteBox()->show(); // where DialogPlacement puts it
    } else if (parts_.irouteBox) {
        // Uses the stored pointer after testing it, so unchecking does nothing to the dialog while
        // there is none.
        parts_.irouteBox->hide();
    }
}

// Stores the flag and swaps two pictures, of which exactly one is set visible for either state.
void TTravinBox::CheckBox2Change()
{
    const bool checked = CheckBox[2]->isChecked();
    model_.buttonLightOffFlag = checked;
    Image[10]->setVisible(!checked);
    Image[11]->setVisible(checked);
}

// Works like CheckBox2Change, but with the picture numbers the other way round: 12 belongs to the
// checked state and 13 to the unchecked one.
void TTravinBox::CheckBox3Change()
{
    const bool checked = CheckBox[3]->isChecked();
    model_.fullOffFlag = checked;
    Image[13]->setVisible(!checked);
    Image[12]->setVisible(checked);
}

void TTravinBox::CheckBox4Change() { model_.showCountdownFlag = CheckBox[4]->isChecked(); }
void TTravinBox::CheckBox5Change() { model_.autoUploadFlag = CheckBox[5]->isChecked(); }

void TTravinBox::Image41DblClick()
{
    // isHidden() reports the widget's own hidden state, not that of its parents, so each double
    // click flips it reliably. The two widgets are flipped independently of each other.
    ComboBoxH1->setVisible(ComboBoxH1->isHidden());
    CheckBox[1]->setVisible(CheckBox[1]->isHidden());
}

// ---------------------------------------------------------------------------
// Volume memories

void TTravinBox::ComboBox14Change()
{
    if (settings_->choose("ComboBox14", model_))
        fillMemoryList();
}

// Lists the names in slot order, so a row number is also the index into memoryName;
// ListBox2DblClick relies on this.
void TTravinBox::fillMemoryList()
{
    ListBox2->clear();
    // The count is capped at the number of name slots, so a larger memoryCount cannot read past
    // the end of memoryName. A count of 0 leaves the list empty.
    const int shown = std::min<int>(model_.memoryCount, core::nameSlots);
    for (int i = 0; i < shown; ++i)
        ListBox2->addItem(displayName(model_.memoryName[i]));
}

void TTravinBox::ListBox2DblClick()
{
    const QList<QListWidgetItem*> selected = ListBox2->selectedItems();
    if (selected.isEmpty())
        return;
    const int index = ListBox2->row(selected.first());
    if (index < 0 || index >= core::nameSlots)
        return;
    editBox()->StaticText1->setText(qs(text::tr(text::txtNewNameOfThe, shownLanguage_)));
    parts_.editBox->StaticText2->setText(qs(text::tr(text::txtMemoryOf, shownLanguage_)));
    editBox()->Edit1->setText(selected.first()->text());
    // Held until the function returns, so it spans both the dialog and the write of the new name
    // below.
    const auto step = parts_.keeper->oneStep();
    // Any result other than 1 leaves the model and the list as they were.
    if (parts_.editBox->exec() != 1)
        return;
    model_.memoryName[index] = storedText(parts_.editBox->Edit1->text());
    // Shows the name as read back from the model, so the row matches what storedText() kept rather
    // than what was typed.
    selected.first()->setText(displayName(model_.memoryName[index]));
}
