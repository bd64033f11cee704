/*
 * Turns settings, levels, switch actions and names from the model into the words the report prints
 * in a given language. Fixed words come from the language table through word(), list entries
 * through entry(), and a setting's label and list from its row in the settings table. The
 * functions keep no state of their own and return plain strings without markup, so the page
 * builder adds tags and line breaks. Escaping is the caller's task too: visibleText only replaces
 * broken or invisible characters and leaves &, < and > as they are.
 */
#include "report/report_words.h"

#include "core/config_model.h"
#include "text/utf8.h"
#include "text/language_table.h"

#include <cstdlib>

namespace report {

namespace {

using text::TextId;

std::string word(TextId id, int language) { return std::string(text::tr(id, language)); }

// The position goes on unchecked, so what -1 or an index past the end yields is decided by
// listItem.
std::string entry(text::ListId list, int language, int position)
{
    return std::string(text::listItem(list, language, position));
}

// Indexed by zone number, so the order must follow the model's zone numbering.
constexpr TextId zoneWord[core::zoneCount] = {text::txtRed, text::txtGreen, text::txtYellow};

} // namespace

std::string sectionHeading(core::settings::Section section, int language)
{
    using core::settings::Section;
    switch (section) {
    case Section::RemoteControl: return word(text::txtRemoteControl, language);
    case Section::Display: return word(text::txtDisplay, language);
    case Section::Volume: return word(text::txtVolume, language);
    case Section::VolumeMemory: return word(text::txtVolumeMemory, language);
    case Section::Energy: return word(text::txtEnergy, language);
    case Section::None: break;
    }
    return {};
}

std::string settingLabel(SettingLine line, int language)
{
    // The words of the row's label, one blank apart.
    const core::settings::Setting* row = core::settings::table().forLine(line);
    std::string label;
    if (row != nullptr)
        for (const TextId id : row->label)
            label += (label.empty() ? "" : " ") + word(id, language);
    return label;
}

std::string settingValue(SettingLine line, int position, int language, int unitPosition)
{
    switch (line) {
    case SettingLine::Rc5Code:
        return position >= 0 && position < text::listLength(text::lstRc5Systems) ? std::to_string(position)
                                                                                  : std::string();
    case SettingLine::Muting:
        return entry(unitPosition < 3 ? text::lstMutingDiff : text::lstPercent, language, position);
    // The position is already the count here, as the page builder has added 1 to the selection
    // index and limited it: index 4 arrives as 5 and prints "5".
    case SettingLine::MemoryCount: return std::to_string(position);
    case SettingLine::FullOff:
    case SettingLine::ShowCountdown:
    case SettingLine::ButtonLightOff: return yesNoText(position != 0, language);
    default: break;
    }
    // The entry of the setting's own list.
    const core::settings::Setting* row = core::settings::table().forLine(line);
    return row != nullptr && row->languageList ? entry(row->list, language, position) : std::string();
}

std::string yesNoText(bool flag, int language) { return word(flag ? text::txtYes : text::txtNo, language); }

std::string zoneName(int zone, int language)
{
    return zone >= 0 && zone < core::zoneCount ? word(zoneWord[zone], language) : std::string();
}

std::string channelName(int channel, int language)
{
    if (channel < 0 || channel >= core::outputChannelCount)
        return {};
    // Channels come in left/right pairs per zone: 3 / 2 = 1 picks the second zone and the odd
    // remainder the right side.
    return zoneName(channel / 2, language) + "-" + word(channel % 2 == 0 ? text::txtLeft : text::txtRight, language);
}

std::string inputLevelText(std::int32_t level)
{
    return level == 0 ? std::string("0dB") : "-" + std::to_string(level) + "dB";
}

// Unlike inputLevelText, which puts a minus before a stored 6, this prints the stored sign: -6
// gives "-6dB".
std::string outputLevelText(std::int32_t level) { return std::to_string(level) + "dB"; }

std::string outletActionText(int action, int language)
{
    // The sign picks on or off and the magnitude less 1 is the delay in seconds: 1 is on at once,
    // 4 is on after 3s, -6 is off after 5s.
    std::string out = word(action == 0 ? text::txtNoChange : action > 0 ? text::txtOn : text::txtOff, language);
    if (std::abs(action) > 1)
        out += " " + word(text::txtAfter, language) + " " + std::to_string(std::abs(action) - 1) + "s";
    return out;
}

std::string sourceHeading(int source, const std::string& name, int language)
{
    // The name goes in as given, so a caller building HTML must escape it first, as makeprogtext
    // does.
    return word(text::txtAudioChannel, language) + " " + std::to_string(source) + " (" + name + ")";
}

std::string sourceCountLabel(int language)
{
    return word(text::txtQuantity, language) + " " + word(text::txtAudioChannels, language);
}

std::string visibleText(std::string_view text)
{
    constexpr char32_t replacement = 0xFFFD;
    std::string out;
    // Only a starting size: a control character grows from one byte to three.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const text::utf8::Character character = text::utf8::decode(text, i);
        i += character.length;
        char32_t c = character.code;
        if (!character.valid)
            c = replacement; // one for the broken sequence as far as it went
        else if (c < 0x20)
            c = 0x2400 + c; // the control pictures: U+240A for a line feed
        else if (c == 0x7F)
            c = 0x2421;
        else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029)
            c = replacement;
        text::utf8::append(out, c);
    }
    return out;
}

} // namespace report
