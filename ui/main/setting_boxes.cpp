/*
 * Binds the rows of the settings table to the panel's controls. The constructor looks up each
 * control once by name, and the other methods walk the stored pairs in table order. A choice
 * travels from a box's position through storedValue into the model; a redraw travels back through
 * positionFor. unlistedPositions and showPositions exchange indices into boxes_, so a recorded
 * state fits only while the table keeps its order.
 */
#include "ui/main/setting_boxes.h"

#include "report/shown_settings.h"
#include "text/language_table.h"
#include "ui/main/layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <QWidget>

namespace {

namespace settings = core::settings;

QString nameOf(std::string_view control)
{
    return QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
}

} // namespace

SettingBoxes::SettingBoxes(const QWidget* root)
{
    for (const settings::Setting* row : settings::table().boxRows()) {
        // The assertion is compiled out when QT_NO_DEBUG is defined, so a new row needs a control
        // of exactly that name below root before this constructor runs.
        boxes_.push_back(Box{row, root->findChild<QComboBox*>(nameOf(row->control))});
        Q_ASSERT_X(boxes_.back().box != nullptr, "SettingBoxes", "a settings row names no combo box of the window");
    }
    for (const settings::Setting* row : settings::table().reportRows()) {
        reported_.emplace_back(row, root->findChild<QWidget*>(nameOf(row->control)));
        Q_ASSERT_X(reported_.back().second != nullptr, "SettingBoxes", "a report line names no control of the window");
    }
}

bool SettingBoxes::choose(std::string_view control, core::ConfigModel& model) const
{
    for (const Box& b : boxes_) {
        if (b.row->control != control)
            continue;
        // A negative value means the position stands for nothing that can be stored; leaving
        // before set() keeps the model as it was.
        const int value = settings::storedValue(*b.row, b.box->currentIndex());
        if (value < 0)
            return false;
        b.row->set(model, value);
        return true;
    }
    return false;
}

int SettingBoxes::positionFor(const Box& b, const core::ConfigModel& model) const
{
    return report::positionShown(*b.row, model, b.box->count());
}

void SettingBoxes::show(const core::ConfigModel& model, const std::function<void()>& unitShown) const
{
    const bool displayLit = settings::table()["displayBrightness"].get(model) != 0;
    for (const Box& b : boxes_) {
        const settings::Setting& row = *b.row;
        if (row.key == "debugLevel")
            continue;
        if (row.key == "displayColour")
            b.box->setEnabled(displayLit);
        const int position = positionFor(b, model);
        // setCurrentIndex does not emit activated, the signal the window's choice handlers use, so
        // a redraw is not taken for a user's choice.
        if (position >= 0)
            b.box->setCurrentIndex(position);
        // The callback may refill another box. positionFor reads count() afresh for each row, so
        // rows after the unit are placed in the new list.
        if (row.key == "volumeUnit" && unitShown)
            unitShown();
    }
}

core::ShownPositions SettingBoxes::unlistedPositions(const core::ConfigModel& model) const
{
    core::ShownPositions shown;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (positionFor(boxes_[i], model) < 0)
            shown.emplace_back(static_cast<int>(i), boxes_[i].box->currentIndex());
    return shown;
}

void SettingBoxes::showPositions(const core::ShownPositions& shown) const
{
    // Entries with an index outside boxes_ are skipped. With 3 items in the box, position 2 is
    // selected, while 5 clears the selection.
    for (const auto& [i, position] : shown)
        if (i >= 0 && static_cast<std::size_t>(i) < boxes_.size()) {
            QComboBox* box = boxes_[static_cast<std::size_t>(i)].box;
            box->setCurrentIndex(position < box->count() ? position : -1);
        }
}

void SettingBoxes::refill(int language, const core::ConfigModel& model) const
{
    const bool debugging = settings::table()["debugLevel"].get(model) != 0;
    for (const Box& b : boxes_) {
        const settings::Setting& row = *b.row;
        if (!row.languageList || row.key == "mutingDifference" || row.key == "displayColour")
            continue;
        const int length = report::boxLength(row, debugging);
        QStringList items;
        for (int p = 0; p < length; ++p)
            items << layout::qs(text::listItem(row.list, language, p));
        // clear() drops the selection, so the position is read first. If 6 was selected and the
        // new list has 4 items, the box ends with none selected (-1).
        const int kept = b.box->currentIndex();
        b.box->clear();
        b.box->addItems(items);
        b.box->setCurrentIndex(kept < b.box->count() ? kept : -1);
    }
}

void SettingBoxes::fillSelections(report::Selections& shown) const
{
    for (const auto& [row, control] : reported_) {
        // A combo box reports its position, -1 when none is selected, and a check box 1 or 0. A
        // control of another type adds no entry for its line.
        if (auto* box = qobject_cast<QComboBox*>(control))
            shown[row->line] = box->currentIndex();
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            shown[row->line] = check->isChecked() ? 1 : 0;
    }
}
