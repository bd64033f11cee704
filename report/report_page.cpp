#include "report/report_page.h"

#include "report/report_words.h"
#include "text/language_table.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace report {

namespace {

using text::TextId;

std::string number(long long value) { return std::to_string(value); }

// What follows a device-wide section's heading text (the first two sections
// put the blank before the closing tag).
const char* headingEnd(core::settings::Section section)
{
    using core::settings::Section;
    return section == Section::RemoteControl || section == Section::Display ? ":</b> <br>" : ": </b><br>";
}

// The energy section's first three lines share a row of the page.
bool continuesLine(SettingLine line) { return line == SettingLine::StandbyAfter || line == SettingLine::FullOff; }

// A source index that has a slot in the model.
bool isSourceSlot(int source) { return source >= 0 && source < core::sourceSlots; }

} // namespace

Selections::Selections()
{
    lines.fill(-1);
    for (const SettingLine flag : {SettingLine::FullOff, SettingLine::ShowCountdown, SettingLine::ButtonLightOff})
        (*this)[flag] = 0;
}

std::string escapeMarkup(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : visibleText(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string MakeBoolText(bool flag, int language) { return yesNoText(flag, language); }

void makeprogtext(std::string& page, const core::ConfigModel& model, const Selections& shown, int source)
{
    if (!isSourceSlot(source))
        return;
    const int lang = shown.language;
    const int s = source;
    auto tr = [lang](TextId id) { return text::tr(id, lang); };

    // Heading.
    page += "<b>";
    page += sourceHeading(s, escapeMarkup(model.sourceName[s]), lang);
    page += ":";
    page += "</b><br>";

    // Inputs that feed the zones. The last input found wins, so a zone that
    // (against the rules of the editor) has several inputs names the highest.
    std::string zoneText[core::zoneCount];
    for (int g = 0; g < core::zoneCount; ++g) {
        for (int i = 1; i <= core::inputCount; ++i) {
            if (!model.zoneInput[g][s][i - 1])
                continue;
            std::string t = g == core::ZoneA ? "" : ", ";
            t += zoneName(g, lang);
            t += "=IN";
            t += number(i);
            const std::int32_t level = model.inputLevel[s][i - 1];
            if (level != 0) {
                t += "(";
                t += inputLevelText(level);
                t += ")";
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
        outputs += channelName(c, lang);
        outputs += "=";
        outputs += outputLevelText(level);
        outputs += " ";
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
            bridged += zoneName(g, lang);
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
        page += escapeMarkup(model.outletName[k - 1]);
        page += " = ";
        page += outletActionText(model.outletAction[k - 1][s], lang);
        page += "<br>";
    }
    page += "<br>";
}

std::string fillpage(const core::ConfigModel& model, const Selections& shown)
{
    const int lang = shown.language;
    auto tr = [lang](TextId id) { return text::tr(id, lang); };
    auto yesNo = [lang](bool flag) { return MakeBoolText(flag, lang); };
    // "label = value" of a device-wide line, for the shown list position.
    auto line = [lang, &shown](SettingLine which, int position) {
        return settingLabel(which, lang) + " = " + settingValue(which, position, lang, shown[SettingLine::Unit]);
    };

    std::string page;

    page += "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" /></head>";
    page += "<body>";
    page += "<font size=\"5\">";

    page += tr(text::txtTravinConfiguration);
    page += ": ";
    page += escapeMarkup(model.currentFileName);
    page += "<br></font>";

    page += "<br><font size=\"1\">";

    // The device-wide sections, their lines as the table of settings orders them.
    for (const core::settings::Section section : core::settings::reportSections) {
        page += "<b>";
        page += sectionHeading(section, lang);
        page += headingEnd(section);
        int memories = 0;
        for (const core::settings::Setting* row : core::settings::table().section(section)) {
            int position = shown[row->line];
            if (row->line == SettingLine::MemoryCount) {
                // The count is the selection index + 1, held to the names the
                // model has (no selection: none).
                memories = std::min(std::max(position + 1, 0), core::nameSlots);
                position = memories;
            }
            page += line(row->line, position);
            page += continuesLine(row->line) ? ", " : "<br>";
        }
        for (int i = 1; i <= memories; ++i) {
            page += tr(text::txtMemory);
            page += " ";
            page += number(i);
            page += ": ";
            page += escapeMarkup(model.memoryName[i - 1]);
            page += "<br>";
        }
        page += "<br>";
    }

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
    page += sourceCountLabel(lang);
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
