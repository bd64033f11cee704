// The selected source: source list, routing schematic, level fields and outlets.

#include "ui/main/travinbox.h"

#include "core/source_setup.h"
#include "text/language_table.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/controls.h"
#include "ui/main/dialog_placement.h"
#include "ui/main/document_keeper.h"
#include "ui/main/layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace {

using layout::qs;

// Ties the panel's controls to one selected source of the model, in both directions. Picking a row
// stores its index in model_.currentSource and loadSource copies that source's levels, routing and
// outlet settings into the controls; the click and change handlers write edits back under the same
// index. An outlet's action packs two things into one number: zero is inactive, the sign is on or
// off, and the magnitude is the delay in seconds plus one, so 4 is on after 3s and -4 is off with
// 3s remembered. While updatingControls is set, the check box handlers return early, so loading a
// source isn't taken for an edit.
QString delayText(int action) { return QString::number(action == 0 ? 0 : std::abs(action) - 1) + QStringLiteral("s"); }

} // namespace

// ---------------------------------------------------------------------------
// Source list

void TTravinBox::ComboBox4Change()
{
    const int p = ComboBox4->currentIndex();
    if (p < 0)
        return;
    // The choices start at two sources: index 0 gives 2, index 3 gives 5.
    model_.sourceCount = static_cast<std::uint8_t>(p + 2);
    fillSourceList();
    {
        // Blocked so that selecting the first row loads nothing by itself; the direct
        // ListBox1Click call below does it once, after the list is complete.
        const QSignalBlocker blocker(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    ListBox1Click();
}

// Rebuilds the rows with the list's signals blocked, since clear() drops the current row and would
// otherwise announce it. No row is selected again here, so the caller has to choose one.
void TTravinBox::fillSourceList()
{
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    for (int s = 0; s < core::listedSources(model_); ++s)
        ListBox1->addItem(displayName(model_.sourceName[s]));
}

// With no current row Qt reports -1, and the previously selected source then stays in force.
void TTravinBox::ListBox1Click()
{
    const int s = ListBox1->currentRow();
    if (s < 0 || s >= core::sourceSlots)
        return;
    model_.currentSource = s;
    loadSource();
}

// Expects currentSource to be a valid index already, as ListBox1Click ensures; it is used here
// without a check. The input fields must be filled before ShowRouting, because SetExinDamp copies
// their text into the zone displays.
void TTravinBox::loadSource()
{
    const int s = model_.currentSource;
    for (int k = 0; k < core::inputCount; ++k)
        inputFields[k]->setText(makeDB(model_.inputLevel[s][k]));
    ShowRouting();

    // Without this flag, ticking an activate box here could run CheckBoxAktChange, which would
    // replace a stored 4 with -1 and lose both the on state and the delay.
    model_.updatingControls = true;
    for (int o = 1; o <= core::outletSlots; ++o) {
        const int v = model_.outletAction[o - 1][s];
        activateBoxes[o - 1]->setChecked(v != 0);
        onOffButtons[o - 1]->setEnabled(v != 0);
        onOffButtons[o - 1]->setChecked(v > 0);
        delayFields[o - 1]->setEnabled(v != 0);
        delayFields[o - 1]->setText(delayText(v));
    }
    model_.updatingControls = false;

    for (int c = 0; c < core::outputChannelCount; ++c)
        outputFields[c]->setText(makeDB(model_.outputLevel[c][s]));
}

void TTravinBox::ListBox1DblClick()
{
    const int s = ListBox1->currentRow();
    QListWidgetItem* item = ListBox1->currentItem();
    if (s < 0 || s >= core::sourceSlots || !item || !item->isSelected())
        return;
    editBox()->StaticText1->setText(qs(text::tr(text::txtNewNameOfThe, shownLanguage_)));
    parts_.editBox->StaticText2->setText(qs(text::tr(text::txtAudioChannel, shownLanguage_)));
    parts_.editBox->Edit1->setText(item->text());
    // Held until the function returns, so the write of the new name below falls within the same
    // step.
    const auto step = parts_.keeper->oneStep();
    if (parts_.editBox->exec() != 1)
        return;
    model_.sourceName[s] = storedText(parts_.editBox->Edit1->text());
    // Shows the name as read back from the model, so the row matches what was stored rather than
    // what was typed.
    item->setText(displayName(model_.sourceName[s]));
}

// ---------------------------------------------------------------------------
// Routing schematic

void TTravinBox::RoutingButtonClick()
{
    CheckAllButtons();
    SetExinDamp();
}

// Copies the whole button grid for the current source, released buttons included, so an input that
// was switched away from is cleared too. The buttons are indexed input first, the model zone
// first.
void TTravinBox::CheckAllButtons()
{
    const int s = model_.currentSource;
    if (s < 0 || s >= core::sourceSlots)
        return;
    for (int g = 0; g < core::zoneCount; ++g)
        for (int k = 0; k < core::inputCount; ++k)
            model_.zoneInput[g][s][k] = routingButtons[k][g]->isChecked();
}

// Shows for each zone the level of the input routed to it, taken from the input field's text. A
// zone with no input reads 0dB, and if several are set the highest input index wins because it is
// written last.
void TTravinBox::SetExinDamp()
{
    const int s = model_.currentSource;
    for (QLineEdit* display : exinFields)
        display->setText(QStringLiteral("0dB"));
    if (s < 0 || s >= core::sourceSlots)
        return;
    for (int g = 0; g < core::zoneCount; ++g)
        for (int k = 0; k < core::inputCount; ++k)
            if (model_.zoneInput[g][s][k])
                exinFields[g]->setText(inputFields[k]->text());
}

void TTravinBox::BridgeButtonClick(int zone)
{
    const int s = model_.currentSource;
    if (s < 0 || s >= core::sourceSlots)
        return;
    core::setZoneBridged(model_, s, zone, bridgeButtons[zone]->isChecked());
}

// If the model holds inputs 0 and 2 for one zone, the pass for 2 releases 0, so the last one stays
// pressed, which agrees with what SetExinDamp displays. The model itself keeps both until
// CheckAllButtons next runs.
void TTravinBox::ShowRouting()
{
    const int s = model_.currentSource;
    for (int g = 0; g < core::zoneCount; ++g)
        for (int k = 0; k < core::inputCount; ++k) {
            const bool pressed = model_.zoneInput[g][s][k];
            routingButtons[k][g]->setChecked(pressed);
            if (pressed) // a pressed button releases the others of its zone
                for (int other = 0; other < core::inputCount; ++other)
                    if (other != k)
                        routingButtons[other][g]->setChecked(false);
        }
    SetExinDamp();
    for (int g = 0; g < core::zoneCount; ++g)
        bridgeButtons[g]->setChecked(model_.exLoopBridged[s][2 * g + 1]);
}

// ---------------------------------------------------------------------------
// Level fields and the value slider

QString makeDB(int value)
{
    if (value > 0)
        return QStringLiteral("-%1dB").arg(value);
    return QStringLiteral("%1dB").arg(value);
}

// Finds the clicked field by pointer and opens the slider with that field's level and code. Inputs
// use k + 1, outputs the table below; a field in neither group does nothing.
void TTravinBox::LevelFieldClick(QLineEdit* field)
{
    const int s = model_.currentSource;
    if (s < 0 || s >= core::sourceSlots)
        return;
    for (int k = 0; k < core::inputCount; ++k)
        if (field == inputFields[k]) {
            MoveTB1(field, field->x(), field->y(), model_.inputLevel[s][k], k + 1, 0, 20);
            return;
        }
    // AL, AR, BL, BR, CL, CR: slider offsets and codes.
    static const int offsets[] = {80, 80, 100, 100, 120, 120};
    // Left channels have 10 to 12 and right channels 13 to 15, so the codes don't follow the field
    // order: AR, at index 1, is 13.
    static const int codes[] = {10, 13, 11, 14, 12, 15};
    for (int c = 0; c < core::outputChannelCount; ++c)
        if (field == outputFields[c]) {
            MoveTB1(field, field->x() - offsets[c], field->y(), model_.outputLevel[c][s], codes[c], 0, 20);
            return;
        }
}

// Sets up the shared slider box for one field and runs it modally. The code, kept as the box's
// tag, tells which value is being edited; below 20 it is a level in dB, from 20 on an outlet delay
// in seconds.
void TTravinBox::MoveTB1(QWidget* field, int x, int y, int value, int code, int minimum, int maximum)
{
    parts_.sliderBox->Label2->setText(code < 20 ? QStringLiteral("-dB") : qs(text::tr(text::txtSeconds, shownLanguage_)));
    parts_.sliderBox->TrackBar1->setPageStep(maximum / 4);
    parts_.sliderBox->TrackBar1->setMinimum(minimum);
    parts_.sliderBox->TrackBar1->setMaximum(maximum);
    parts_.sliderBox->Label1->setText(QString::number(minimum));
    parts_.sliderBox->Label3->setText(QString::number(maximum));
    // Must follow the range: a slider cuts its value to the current limits, so a level of 12 set
    // while a delay's 0 to 5 still applied would become 5.
    parts_.sliderBox->TrackBar1->setValue(value);
    parts_.sliderBox->setTag(code);
    // Where the field asks for it, moved only as far as keeps it on the
    // screen and off the field it edits and the source list.
    const QRect frame = frameGeometry();
    // The space taken by the window's title bar and borders, used as the estimate for the slider
    // box's own frame.
    const QSize decoration = frame.size() - size();
    const QPoint wanted(frame.left() + x, frame.top() + y + 100);
    // Control positions are relative to their parents, while the placement works in screen
    // coordinates.
    auto onScreen = [](const QWidget* control) { return QRect(control->mapToGlobal(QPoint(0, 0)), control->size()); };
    const QScreen* screen = this->screen();
    const QPoint at = screen ? placement::clearOf(wanted, dialogs::frameSize(parts_.sliderBox, decoration),
                                                  {onScreen(field), onScreen(ListBox1)}, screen->availableGeometry())
                             : wanted;
    dialogs::placeInside(parts_.sliderBox, at, decoration);
    const auto step = parts_.keeper->oneStep(); // every move of the session together
    parts_.sliderBox->exec();
}

// Rewrites the level and delay texts of the current source from the model. The input fields come
// before SetExinDamp, which reads them.
void TTravinBox::RefreshLevels()
{
    const int s = model_.currentSource;
    if (s < 0 || s >= core::sourceSlots)
        return;
    for (int k = 0; k < core::inputCount; ++k)
        inputFields[k]->setText(makeDB(model_.inputLevel[s][k]));
    for (int c = 0; c < core::outputChannelCount; ++c)
        outputFields[c]->setText(makeDB(model_.outputLevel[c][s]));
    for (int o = 1; o <= core::outletSlots; ++o)
        SpeedButtonOutletClick(o);
    SetExinDamp();
}

// ---------------------------------------------------------------------------
// Outlets

void TTravinBox::CheckBoxAktChange(int o)
{
    if (model_.updatingControls)
        return;
    const int s = model_.currentSource;
    if (s < 0 || s >= core::sourceSlots)
        return;
    const bool active = activateBoxes[o - 1]->isChecked();
    onOffButtons[o - 1]->setEnabled(active);
    delayFields[o - 1]->setEnabled(active);
    // Activating starts at -1, off with no delay. Deactivating stores 0, which drops the delay: 4
    // unticked and ticked again comes back as -1.
    model_.outletAction[o - 1][s] = active ? -1 : 0;
    // Released before the call below, which takes the sign from this button and would otherwise
    // turn -1 into 1.
    onOffButtons[o - 1]->setChecked(false);
    SpeedButtonOutletClick(o);
}

void TTravinBox::SpeedButtonOutletClick(int o)
{
    const int s = model_.currentSource;
    if (s < 0 || s >= core::sourceSlots)
        return;
    // -128 from a damaged file has no positive twin in a byte: switched On it
    // becomes 127, so the button never shows a state the model does not hold.
    // An Off outlet keeps its -128: a refresh of the levels is no edit of it.
    const int magnitude = std::abs(static_cast<int>(model_.outletAction[o - 1][s]));
    // Only the sign changes, so the delay survives switching: -4 pressed becomes 4 and released
    // becomes -4 again. An inactive 0 stays 0 either way.
    const int v = onOffButtons[o - 1]->isChecked() ? std::min(magnitude, 127) : -magnitude;
    model_.outletAction[o - 1][s] = static_cast<std::int8_t>(v);
    showOutletDelay(o);
}

void TTravinBox::showOutletDelay(int o)
{
    delayFields[o - 1]->setText(delayText(model_.outletAction[o - 1][model_.currentSource]));
}

void TTravinBox::DelayFieldClick(int o)
{
    QLineEdit* field = delayFields[o - 1];
    const int s = model_.currentSource;
    if (!field->isEnabled() || s < 0 || s >= core::sourceSlots)
        return;
    const int v = model_.outletAction[o - 1][s];
    // Takes the one back off the magnitude, so -4 opens at 3 seconds. An enabled field goes with a
    // nonzero action, which keeps this from reaching -1. Outlet 1 gets code 20, the first of the
    // delay codes.
    MoveTB1(field, field->x() + 175, field->y() + 50, std::abs(v) - 1, 19 + o, 0, 5);
}

void TTravinBox::NameFieldChange(int o)
{
    model_.outletName[o - 1] = storedText(nameFields[o - 1]->text());
}

void TTravinBox::CheckBoxAusStbChange(int o)
{
    if (model_.updatingControls)
        return;
    // Outlets count from 1 and bits from 0: outlet 1 is mask 1, outlet 3 is mask 4.
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (o - 1));
    const bool checked = standbyBoxes[o - 1]->isChecked();
    if (o == 1)
        model_.outlet1StandbyFlag = checked;
    if (checked)
        model_.outletOffAtStandby |= bit;
    else
        model_.outletOffAtStandby &= static_cast<std::uint8_t>(~bit);
    // Ticking standby ticks and locks the off box; unticking it unlocks the box but clears it as
    // well, so an earlier tick there isn't restored. The mask behind that box is written in
    // CheckBoxAusAusChange, not here.
    offBoxes[o - 1]->setChecked(checked);
    offBoxes[o - 1]->setEnabled(!checked);
}

void TTravinBox::CheckBoxAusAusChange(int o)
{
    if (model_.updatingControls)
        return;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (o - 1));
    if (offBoxes[o - 1]->isChecked())
        model_.outletOffAtOff |= bit;
    else
        model_.outletOffAtOff &= static_cast<std::uint8_t>(~bit);
}

void TTravinBox::CheckBoxPhaseChange(int o)
{
    if (model_.updatingControls)
        return;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (o - 1));
    if (phaseBoxes[o - 1]->isChecked())
        model_.outletPhase |= bit;
    else
        model_.outletPhase &= static_cast<std::uint8_t>(~bit);
}

// Switches to a single outlet. The actions and names stored for the other outlets are left alone,
// so they are still there after switching back.
void TTravinBox::Image14DblClick()
{
    SMode(false);
    model_.fourOutletFlag = false;
    model_.outletCount = 1;
}

void TTravinBox::Image15DblClick()
{
    SMode(true);
    model_.fourOutletFlag = true;
    model_.outletCount = 4;
}

// Changes visibility only; the callers set the matching flag and count in the model. Pictures 14
// and 15 are shown alternately, one per mode.
void TTravinBox::SMode(bool fourOutlets)
{
    Image[15]->setVisible(!fourOutlets);
    QList<QWidget*> fourOnly{Image[14], Image[16], control<QWidget>(QStringLiteral("Label3")),
                             control<QWidget>(QStringLiteral("Label23"))};
    for (int o = 1; o <= core::outletSlots; ++o) {
        fourOnly << phaseBoxes[o - 1] << offBoxes[o - 1] << delayFields[o - 1];
        // Outlet 1 keeps its on/off, activate, standby and name controls in both modes, so these
        // are added from outlet 2 on.
        if (o >= 2)
            fourOnly << onOffButtons[o - 1] << activateBoxes[o - 1] << standbyBoxes[o - 1] << nameFields[o - 1];
    }
    for (QWidget* w : fourOnly)
        w->setVisible(fourOutlets);
}
