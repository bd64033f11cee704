// The settings rows of the main window: their boxes and what they show.

#include "ui/main/settings_table.h"

#include "text/language_table.h"
#include "ui/main/layout.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

namespace {

using report::Setting;
using report::SettingRow;

// Linear search; the result also indexes boxes_, which the constructor fills in the same row
// order. A setting without a row would yield 0, the first row's index, so each Setting needs its
// own row.
std::size_t indexOf(Setting setting)
{
    const auto& rows = report::settingRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].setting == setting)
            return i;
    return 0;
}

} // namespace

SettingControls::SettingControls(const QWidget* root)
{
    const auto& rows = report::settingRows();
    // boxes_ takes its size from the type of the row array, so a row added there gets its slot
    // here without a change to this loop.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString name = QString::fromUtf8(rows[i].control.data(), static_cast<qsizetype>(rows[i].control.size()));
        boxes_[i] = root->findChild<QComboBox*>(name);
        Q_ASSERT_X(boxes_[i] != nullptr, "SettingControls", "a settings row names no combo box of the window");
    }
}

QComboBox* SettingControls::box(Setting setting) const { return boxes_[indexOf(setting)]; }

bool SettingControls::choose(Setting setting, core::ConfigModel& model) const
{
    const SettingRow& row = report::settingRow(setting);
    const int value = report::storedValue(row, box(setting)->currentIndex());
    if (value < 0)
        return false;
    // row.field is a pointer to a member of the model, which lets one statement serve each
    // setting. The cast keeps only the low 8 bits, so stored values must lie in 0..255.
    model.*row.field = static_cast<std::uint8_t>(value);
    return true;
}

// Both show() and unlistedPositions() decide by this result, so what one leaves alone is exactly
// what the other records.
int SettingControls::positionFor(std::size_t i, const core::ConfigModel& model) const
{
    const SettingRow& row = report::settingRows()[i];
    int position = report::shownPosition(row, model.*row.field);
    switch (row.setting) {
    case Setting::DebugLevel: // chosen in its hidden box only
        return -1;
    case Setting::Colour:
        // With the display off the first entry is shown whatever colour is stored; the model's own
        // colour value stays untouched.
        if (model.displayBrightness == 0)
            position = 0;
        break;
    default:
        // With plainCount 4 and debugLevel 0, position 3 passes but 5 gives -1. With debugging on,
        // 5 passes here and is then checked against the box's length.
        if (row.plainCount != 0 && position >= row.plainCount && model.debugLevel == 0)
            return -1;
        break;
    }
    // The box must already hold its list: an empty one has count 0, so each position becomes -1.
    return position >= 0 && position < boxes_[i]->count() ? position : -1;
}

void SettingControls::show(const core::ConfigModel& model, const std::function<void()>& unitShown) const
{
    const auto& rows = report::settingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SettingRow& row = rows[i];
        if (row.setting == Setting::DebugLevel)
            continue;
        if (row.setting == Setting::Colour)
            boxes_[i]->setEnabled(model.displayBrightness != 0);
        const int position = positionFor(i, model);
        if (position >= 0)
            boxes_[i]->setCurrentIndex(position);
        // Runs inside the loop, so a list refilled by the callback is in place before later rows
        // are positioned; the muting row therefore has to follow the unit row.
        if (row.setting == Setting::Unit && unitShown)
            unitShown();
    }
}

core::ShownPositions SettingControls::unlistedPositions(const core::ConfigModel& model) const
{
    core::ShownPositions shown;
    // The debug level box is recorded each time, because positionFor returns -1 for it whatever
    // the model holds.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (positionFor(i, model) < 0)
            shown.emplace_back(static_cast<int>(i), boxes_[i]->currentIndex());
    return shown;
}

void SettingControls::showPositions(const core::ShownPositions& shown) const
{
    // The index is checked before use, and a position past the end of the present list clears the
    // selection instead.
    for (const auto& [i, position] : shown)
        if (i >= 0 && static_cast<std::size_t>(i) < boxes_.size())
            boxes_[i]->setCurrentIndex(position < boxes_[i]->count() ? position : -1);
}

void SettingControls::refill(int language, bool debugging) const
{
    const auto& rows = report::settingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SettingRow& row = rows[i];
        if (!row.languageList || row.setting == Setting::Muting || row.setting == Setting::Colour)
            continue;
        QComboBox* const box = boxes_[i];
        // Only rows with a nonzero plainCount are shortened. For plainCount 4 and a list of 7, the
        // box gets 4 items normally and 7 while debugging.
        const int length = row.plainCount != 0 && !debugging ? row.plainCount : text::listLength(row.list);
        QStringList items;
        for (int p = 0; p < length; ++p)
            items << layout::qs(text::listItem(row.list, language, p));
        // Read before clear(), which resets it. Position 5 chosen while debugging no longer exists
        // in a list of 4, so the box is left without a selection.
        const int kept = box->currentIndex();
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(kept < box->count() ? kept : -1);
    }
}

void SettingControls::fillSelections(report::Selections& shown) const
{
    const auto& rows = report::settingRows();
    // row.shown points to the member of Selections that belongs to the row; a box with nothing
    // selected puts -1 there.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].inReport)
            shown.*rows[i].shown = boxes_[i]->currentIndex();
}
