#include "report/report_words.h"

#include "core/config_model.h"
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
    case SettingLine::Brightness: return entry(text::lstBrightness, language, position);
    case SettingLine::Colour: return entry(text::lstColours, language, position);
    case SettingLine::TextRemainTime: return entry(text::lstSpeed, language, position);
    case SettingLine::Step: return entry(text::lstStepSizes, language, position);
    case SettingLine::Unit: return entry(text::lstVuScale, language, position);
    case SettingLine::Muting:
        return entry(unitPosition < 3 ? text::lstMutingDiff : text::lstPercent, language, position);
    case SettingLine::Encoder: return entry(text::lstEncoderSteps, language, position);
    case SettingLine::Fade: return entry(text::lstHardness, language, position);
    case SettingLine::MemoryCount: return std::to_string(position);
    case SettingLine::StandbyAfter:
    case SettingLine::PowerOffAfter: return entry(text::lstAutoStandby, language, position);
    case SettingLine::AfterPowerOn: return entry(text::lstSwitchState, language, position);
    case SettingLine::FullOff:
    case SettingLine::ShowCountdown:
    case SettingLine::ButtonLightOff: return yesNoText(position != 0, language);
    }
    return {};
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

} // namespace report
