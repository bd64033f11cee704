#include "report/report_words.h"

#include "core/config_model.h"
#include "report/setting_table.h"
#include "text/language_table.h"

#include <cstdlib>

namespace report {

namespace {

using text::TextId;

std::string word(TextId id, int language) { return std::string(text::tr(id, language)); }

std::string entry(text::ListId list, int language, int position)
{
    return std::string(text::listItem(list, language, position));
}

constexpr TextId zoneWord[core::zoneCount] = {text::txtRed, text::txtGreen, text::txtYellow};

} // namespace

std::string settingLabel(SettingLine line, int language)
{
    switch (line) {
    case SettingLine::Rc5Code: return word(text::txtRC5Code, language);
    case SettingLine::Brightness: return word(text::txtBrightness, language);
    case SettingLine::Colour: return word(text::txtColor, language);
    case SettingLine::TextRemainTime: return word(text::txtTextRemainTime, language);
    case SettingLine::Step: return word(text::txtStep, language);
    case SettingLine::Unit: return word(text::txtUnit, language);
    case SettingLine::Muting: return word(text::txtMutingDifference, language);
    case SettingLine::Encoder: return word(text::txtEncoderResolution, language);
    case SettingLine::Fade: return word(text::txtFade, language);
    case SettingLine::MemoryCount: return word(text::txtQuantity, language) + " " + word(text::txtMemory, language);
    case SettingLine::StandbyAfter: return word(text::txtStandbyAfter, language);
    case SettingLine::FullOff: return word(text::txtTravinFullOff, language);
    case SettingLine::ShowCountdown: return word(text::txtShowCountdown, language);
    case SettingLine::PowerOffAfter: return word(text::txtPowerOffAfter, language);
    case SettingLine::AfterPowerOn: return word(text::txtAfterPowerOn, language);
    case SettingLine::ButtonLightOff:
        return word(text::txtAfterBendurOff, language) + " " + word(text::txtButtonLightOff, language);
    }
    return {};
}

std::string settingValue(SettingLine line, int position, int language, int unitPosition)
{
    switch (line) {
    case SettingLine::Rc5Code:
        return position >= 0 && position < text::listLength(text::lstRc5Systems) ? std::to_string(position)
                                                                                  : std::string();
    case SettingLine::Muting:
        return entry(unitPosition < 3 ? text::lstMutingDiff : text::lstPercent, language, position);
    case SettingLine::MemoryCount: return std::to_string(position);
    case SettingLine::FullOff:
    case SettingLine::ShowCountdown:
    case SettingLine::ButtonLightOff: return yesNoText(position != 0, language);
    default: break;
    }
    // The entry of the setting's own list.
    const SettingRow* row = settingRowFor(line);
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
    return zoneName(channel / 2, language) + "-" + word(channel % 2 == 0 ? text::txtLeft : text::txtRight, language);
}

std::string inputLevelText(std::int32_t level)
{
    return level == 0 ? std::string("0dB") : "-" + std::to_string(level) + "dB";
}

std::string outputLevelText(std::int32_t level) { return std::to_string(level) + "dB"; }

std::string outletActionText(int action, int language)
{
    std::string out = word(action == 0 ? text::txtNoChange : action > 0 ? text::txtOn : text::txtOff, language);
    if (std::abs(action) > 1)
        out += " " + word(text::txtAfter, language) + " " + std::to_string(std::abs(action) - 1) + "s";
    return out;
}

std::string sourceHeading(int source, const std::string& name, int language)
{
    return word(text::txtAudioChannel, language) + " " + std::to_string(source) + " (" + name + ")";
}

std::string sourceCountLabel(int language)
{
    return word(text::txtQuantity, language) + " " + word(text::txtAudioChannels, language);
}

namespace {

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t replacement = 0xFFFD;

} // namespace

std::string visibleText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t c = replacement;
        std::size_t length = 1;
        // The sequence's length and the range its second byte must be in
        // (no overlong forms, no surrogates, nothing above U+10FFFF).
        int expected = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            expected = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            expected = 2;
            c = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            expected = 3;
            c = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        bool whole = lead < 0x80;
        if (expected > 0) {
            whole = true;
            for (int k = 0; k < expected; ++k) {
                if (i + length >= text.size()) {
                    whole = false;
                    break;
                }
                const auto next = static_cast<unsigned char>(text[i + length]);
                if (next < (k == 0 ? low : 0x80) || next > (k == 0 ? high : 0xBF)) {
                    whole = false;
                    break;
                }
                c = (c << 6) | (next & 0x3F);
                ++length;
            }
        }
        i += length;
        if (!whole)
            c = replacement; // one for the broken sequence as far as it went
        else if (c < 0x20)
            c = 0x2400 + c; // the control pictures: U+240A for a line feed
        else if (c == 0x7F)
            c = 0x2421;
        else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029)
            c = replacement;
        appendUtf8(out, c);
    }
    return out;
}

} // namespace report
