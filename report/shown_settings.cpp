/*
 * Works out, in plain numbers, the position each settings box would show for a model. show() first
 * applies the model's language, which sizes the lists, and then sets the boxes and check boxes;
 * selections() copies the result into the form the report reads. Positions outlive a call: a value
 * that no entry shows leaves the earlier position standing, so windowAfterLoading() shows the
 * factory values before the file's. The muting list hangs on the unit box and is resized with it.
 */
#include "report/shown_settings.h"

#include "core/language_switch.h"
#include "text/language_table.h"

#include <algorithm>

namespace report {

namespace settings = core::settings;

int boxLength(const settings::Setting& row, bool debugging)
{
    return row.plainCount != 0 && !debugging ? row.plainCount : text::listLength(row.list);
}

text::ListId mutingList(int unitPosition) { return unitPosition < 3 ? text::lstMutingDiff : text::lstPercent; }

int positionShown(const settings::Setting& row, const core::ConfigModel& model, int length)
{
    const settings::Table& table = settings::table();
    int position = settings::shownPosition(row, row.get(model));
    if (row.key == "debugLevel") // chosen in its hidden box only
        return -1;
    // Brightness 0 forces the first entry, whatever colour is stored. The length check at the end
    // still applies, so the list must have been sized before.
    if (row.key == "displayColour") {
        if (table["displayBrightness"].get(model) == 0)
            position = 0;
    } else if (row.plainCount != 0 && position >= row.plainCount && table["debugLevel"].get(model) == 0) {
        return -1;
    }
    return position >= 0 && position < length ? position : -1;
}

ShownSettings::ShownSettings()
{
    for (const settings::Setting* row : settings::table().boxRows())
        boxes_.push_back(Box{row});
}

ShownSettings::Box* ShownSettings::box(std::string_view key)
{
    for (Box& b : boxes_)
        if (b.row->key == key)
            return &b;
    return nullptr;
}

void ShownSettings::refillMuting()
{
    const Box* unit = box("volumeUnit");
    Box* muting = box("mutingDifference");
    muting->length = text::listLength(mutingList(unit->position));
    if (muting->position >= muting->length)
        muting->position = -1;
}

void ShownSettings::switchLanguage(core::ConfigModel& model, int language)
{
    // The index is stored even when it is no language; the return below then leaves the lists, the
    // memory names and language_ as they were.
    model.languageIndex = static_cast<std::uint8_t>(language);
    if (!text::isLanguage(language))
        return;
    language_ = language;
    const bool debugging = settings::table()["debugLevel"].get(model) != 0;
    for (Box& b : boxes_) {
        const settings::Setting& row = *b.row;
        // refillMuting() sizes the muting list further down. The debug box keeps length 0, as
        // positionShown() never selects in it.
        if (row.key == "mutingDifference" || row.key == "debugLevel")
            continue;
        if (row.key == "displayColour")
            b.length = text::listLength(row.list);
        else if (row.languageList)
            b.length = boxLength(row, debugging);
        else // the memory count: its counts
            b.length = static_cast<int>(row.values.size());
        if (b.position >= b.length)
            b.position = -1;
    }
    refillMuting();
    core::renameDefaultMemories(model, language);
}

void ShownSettings::show(core::ConfigModel& model)
{
    switchLanguage(model, model.languageIndex);
    for (Box& b : boxes_) {
        const int position = positionShown(*b.row, model, b.length);
        if (position >= 0)
            b.position = position;
        // Muting positions are checked against the list's length, so the unit's row has to come
        // before the muting row.
        if (b.row->key == "volumeUnit")
            refillMuting();
    }
    // The report's lines that no box shows are check boxes, checked by the flag.
    for (const settings::Setting* row : settings::table().reportRows())
        if (std::none_of(boxes_.begin(), boxes_.end(), [row](const Box& b) { return b.row == row; }))
            checks_[row->line] = row->get(model) != 0 ? 1 : 0;
}

Selections ShownSettings::selections() const
{
    Selections shown = checks_;
    shown.language = language_;
    // A box without a selection passes on -1.
    for (const Box& b : boxes_)
        if (b.row->line != settings::ReportLine::None)
            shown[b.row->line] = b.position;
    return shown;
}

LoadedWindow windowAfterLoading(const std::string& path, const core::ConfigImage& image, int language)
{
    LoadedWindow window;
    ShownSettings boxes;
    core::SetDefaults(window.model);
    boxes.show(window.model);
    core::openConfigImage(path, image, window.model);
    boxes.show(window.model);
    if (text::isLanguage(language))
        boxes.switchLanguage(window.model, language);
    window.shown = boxes.selections();
    return window;
}

} // namespace report
