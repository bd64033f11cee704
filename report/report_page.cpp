#include "report/report_page.h"

#include "text/language_table.h"

#include <cstdlib>
#include <string_view>

namespace report {

namespace {

using text::ListId;
using text::TextId;

// The zones A, B and C under their colour words.
constexpr TextId zoneWord[core::zoneCount] = {text::txtRed, text::txtGreen, text::txtYellow};

std::string number(long long value) { return std::to_string(value); }

// A source index that has a slot in the model.
bool isSourceSlot(int source) { return source >= 0 && source < core::sourceSlots; }

} // namespace

std::string escapeMarkup(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string MakeBoolText(bool flag, int language)
{
    return std::string(text::tr(flag ? text::txtYes : text::txtNo, language));
}

void makeprogtext(std::string& page, const core::ConfigModel& model, const Selections& shown, int source)
{
    if (!isSourceSlot(source))
        return;
    const int lang = shown.language;
    const int s = source;
    auto tr = [lang](TextId id) { return text::tr(id, lang); };

    // Heading.
    page += "<b>";
    page += tr(text::txtAudioChannel);
    page += " ";
    page += number(s);
    page += " (";
    page += escapeMarkup(model.sourceName[s]);
    page += "):";
    page += "</b><br>";

    // Inputs that feed the zones. The last input found wins, so a zone that
    // (against the rules of the editor) has several inputs names the highest.
    std::string zoneText[core::zoneCount];
    for (int g = 0; g < core::zoneCount; ++g) {
        for (int i = 1; i <= core::inputCount; ++i) {
            if (!model.zoneInput[g][s][i - 1])
                continue;
            std::string t = g == core::ZoneA ? "" : ", ";
            t += tr(zoneWord[g]);
            t += "=IN";
            t += number(i);
            const std::int32_t level = model.inputLevel[s][i - 1];
            if (level != 0) {
                t += "(-";
                t += number(level);
                t += "dB)";
            }
            zoneText[g] = t;
        }
    }
    if (zoneText[0].empty() && zoneText[1].empty() && zoneText[2].empty())
        zoneText[0] = tr(text::txtNot);
    page += tr(text::txtActiveInputChannels);
    page += ": ";
    page += zoneText[0];
    page += zoneText[1];
    page += zoneText[2];
    page += "<br>";

    // Output attenuation, channels AL, AR, BL, BR, CL, CR.
    std::string outputs;
    for (int c = 0; c < core::outputChannelCount; ++c) {
        const std::int32_t level = model.outputLevel[c][s];
        if (level == 0)
            continue;
        outputs += tr(zoneWord[c / 2]);
        outputs += "-";
        outputs += tr(c % 2 == 0 ? text::txtLeft : text::txtRight);
        outputs += "=";
        outputs += number(level);
        outputs += "dB ";
    }
    if (outputs.empty())
        outputs = tr(text::txtNot);
    page += tr(text::txtAttenuation);
    page += " ";
    page += tr(text::txtOutputs);
    page += ": ";
    page += outputs;
    page += "<br>";

    // Bridged external loops; the right channel's flag stands for its zone.
    constexpr core::OutputChannel rightChannel[core::zoneCount] = {core::AR, core::BR, core::CR};
    std::string bridged;
    for (int g = 0; g < core::zoneCount; ++g) {
        if (model.exLoopBridged[s][rightChannel[g]]) {
            bridged += tr(zoneWord[g]);
            bridged += " ";
        }
    }
    if (bridged.empty())
        bridged = tr(text::txtNot);
    page += tr(text::txtExInOutBridged);
    page += ": ";
    page += bridged;
    page += "<br>";

    // What each of the four outlets does when this source is chosen.
    page += tr(text::txtExternalSwitchesAtBendur);
    page += ": <br>";
    for (int k = 1; k <= core::outletSlots; ++k) {
        const int v = model.outletAction[k - 1][s];
        page += escapeMarkup(model.outletName[k - 1]);
        page += " = ";
        page += tr(v == 0 ? text::txtNoChange : v > 0 ? text::txtOn : text::txtOff);
        if (std::abs(v) > 1) {
            page += " ";
            page += tr(text::txtAfter);
            page += " ";
            page += number(std::abs(v) - 1);
            page += "s";
        }
        page += "<br>";
    }
    page += "<br>";
}

std::string fillpage(const core::ConfigModel& model, const Selections& shown)
{
    const int lang = shown.language;
    auto tr = [lang](TextId id) { return text::tr(id, lang); };
    auto entry = [lang](ListId list, int position) { return text::listItem(list, lang, position); };
    auto yesNo = [lang](bool flag) { return MakeBoolText(flag, lang); };

    std::string page;

    page += "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" /></head>";
    page += "<body>";
    page += "<font size=\"5\">";

    page += tr(text::txtTravinConfiguration);
    page += ": ";
    page += escapeMarkup(model.currentFileName);
    page += "<br></font>";

    page += "<br><font size=\"1\">";

    // Remote control: the selection index is the RC5 system address.
    page += "<b>";
    page += tr(text::txtRemoteControl);
    page += ":</b> ";
    page += "<br>";
    page += tr(text::txtRC5Code);
    page += " = ";
    if (shown.rc5Code >= 0 && shown.rc5Code < text::listLength(text::lstRc5Systems))
        page += number(shown.rc5Code);
    page += "<br>";
    page += "<br>";

    // Display.
    page += "<b>";
    page += tr(text::txtDisplay);
    page += ":</b> ";
    page += "<br>";
    page += tr(text::txtBrightness);
    page += " = ";
    page += entry(text::lstBrightness, shown.brightness);
    page += "<br>";
    page += tr(text::txtColor);
    page += " = ";
    page += entry(text::lstColours, shown.colour);
    page += "<br>";
    page += tr(text::txtTextRemainTime);
    page += " = ";
    page += entry(text::lstSpeed, shown.textRemainTime);
    page += "<br>";
    page += "<br>";

    // Volume. The muting list follows the unit: dB below index 3, percent from 3.
    page += "<b>";
    page += tr(text::txtVolume);
    page += ": </b><br>";
    page += tr(text::txtStep);
    page += " = ";
    page += entry(text::lstStepSizes, shown.step);
    page += "<br>";
    page += tr(text::txtUnit);
    page += " = ";
    page += entry(text::lstVuScale, shown.unit);
    page += "<br>";
    page += tr(text::txtMutingDifference);
    page += " = ";
    page += entry(shown.unit < 3 ? text::lstMutingDiff : text::lstPercent, shown.muting);
    page += "<br>";
    page += tr(text::txtEncoderResolution);
    page += " = ";
    page += entry(text::lstEncoderSteps, shown.encoder);
    page += "<br>";
    page += tr(text::txtFade);
    page += " = ";
    page += entry(text::lstHardness, shown.fade);
    page += "<br>";
    page += "<br>";

    // Volume memories: the count is the selection index + 1, held to the
    // names the model has (no selection: none).
    int memories = shown.memoryCount + 1;
    if (memories < 0)
        memories = 0;
    if (memories > core::nameSlots)
        memories = core::nameSlots;
    page += "<b>";
    page += tr(text::txtVolumeMemory);
    page += ": </b><br>";
    page += tr(text::txtQuantity);
    page += " ";
    page += tr(text::txtMemory);
    page += " = ";
    page += number(memories);
    page += "<br>";
    for (int i = 1; i <= memories; ++i) {
        page += tr(text::txtMemory);
        page += " ";
        page += number(i);
        page += ": ";
        page += escapeMarkup(model.memoryName[i - 1]);
        page += "<br>";
    }
    page += "<br>";

    // Energy.
    page += "<b>";
    page += tr(text::txtEnergy);
    page += ": </b><br>";
    page += tr(text::txtStandbyAfter);
    page += " = ";
    page += entry(text::lstAutoStandby, shown.standbyAfter);
    page += ", ";
    page += tr(text::txtTravinFullOff);
    page += " = ";
    page += yesNo(shown.fullOff);
    page += ", ";
    page += tr(text::txtShowCountdown);
    page += " = ";
    page += yesNo(shown.showCountdown);
    page += "<br>";
    page += tr(text::txtPowerOffAfter);
    page += " = ";
    page += entry(text::lstAutoStandby, shown.powerOffAfter);
    page += "<br>";
    page += tr(text::txtAfterPowerOn);
    page += " = ";
    page += entry(text::lstSwitchState, shown.afterPowerOn);
    page += "<br>";
    page += tr(text::txtAfterBendurOff);
    page += " ";
    page += tr(text::txtButtonLightOff);
    page += " = ";
    page += yesNo(shown.buttonLightOff);
    page += "<br>";
    page += "<br>";

    // The four outlets' global parameters, whatever the number of outlets.
    page += "<b>";
    page += tr(text::txtParameter);
    page += " ";
    page += tr(text::txtOutputs);
    page += " ";
    page += tr(text::txtGlobal);
    page += ": </b><br>";
    for (int k = 1; k <= core::outletSlots; ++k) {
        const unsigned bit = 1u << (k - 1);
        page += escapeMarkup(model.outletName[k - 1]);
        page += ": ";
        page += tr(text::txtSwitchingPoint);
        page += " = ";
        page += tr((model.outletPhase & bit) ? text::txtMax : text::txtZero);
        page += ", ";
        page += tr(text::txtOffAtStandby);
        page += "  = ";
        page += yesNo(model.outletOffAtStandby & bit);
        page += ", ";
        page += tr(text::txtOffAtOff);
        page += "  = ";
        page += yesNo(model.outletOffAtOff & bit);
        page += "<br>";
    }
    page += "<br>";

    // The sources. A damaged file may claim more sources than the model has
    // slots: only the ten that exist are counted and printed.
    int sources = model.sourceCount;
    if (sources > core::sourceSlots)
        sources = core::sourceSlots;
    page += "<b><u>";
    page += tr(text::txtQuantity);
    page += " ";
    page += tr(text::txtAudioChannels);
    page += ": ";
    page += number(sources);
    page += "</b></u>";
    page += "<br>";
    for (int s = 0; s < sources; ++s)
        makeprogtext(page, model, shown, s);

    page += "</body></html>";
    return page;
}

} // namespace report
