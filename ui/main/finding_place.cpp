/*
 * Turns the dotted key of a finding into the object name of the main-window control that shows the
 * value, and into the words the window uses for it. The first part of the key picks the branch,
 * and the later parts and the model complete the control's name. placeOf and subjectOf share the
 * helpers sourceControl, outletControl and settingControl, so the place and the words agree.
 * mentionOf passes values that look like keys on to subjectOf. Nothing but constants is kept
 * between calls. The control names are plain strings, so renaming a control in the window means
 * changing it here too.
 */
#include "ui/main/finding_place.h"

#include "core/device_settings.h"
#include "text/utf8.h"
#include "text/accessibility_texts.h"
#include "text/checks_texts.h"
#include "text/dialog_access_texts.h"
#include "text/language_table.h"

#include <algorithm>
#include <vector>

namespace findings {
namespace {

const char* const channels[] = {"AL", "AR", "BL", "BR", "CL", "CR"};

// A key's parts: "sources", "4", "inputLevel", "IN5".
struct Parts {
    std::vector<std::string> parts;
    const std::string& at(std::size_t i) const
    {
        // A part beyond the end reads as the empty string, so callers can test p.at(3) without
        // first checking how long the key is.
        static const std::string none;
        return i < parts.size() ? parts[i] : none;
    }
    // The index at part i, or -1.
    int index(std::size_t i) const
    {
        // At most three digits reach std::stoi, so it cannot overflow: "12" gives 12, while "IN5"
        // and "1234" give -1.
        return core::settings::isIndex(at(i)) && at(i).size() <= 3 ? std::stoi(at(i)) : -1;
    }
};

// "A", "B" and "C" give 0, 1 and 2; an empty or longer string gives -1, which callers must rule
// out before indexing with it.
int zoneOf(const std::string& letter) { return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'C' ? letter[0] - 'A' : -1; }

// The control of a source's value (the source selected), or "" for none.
std::string sourceControl(const Parts& p, int s, const core::ConfigModel& model)
{
    const std::string& what = p.at(2);
    if (what == "name")
        return "ListBox1";
    // Exactly three parts: a zone key with anything after the zone falls through to the empty
    // result at the end.
    if (what.rfind("zone", 0) == 0 && p.parts.size() == 3) {
        // A zone fed by several inputs: the routing button of the first of them.
        const int g = zoneOf(what.substr(4));
        if (g < 0)
            return {};
        const auto& inputs = model.zoneInput[static_cast<std::size_t>(g)][static_cast<std::size_t>(s)];
        const auto first = std::find(inputs.begin(), inputs.end(), true);
        // With no input set the first button stands in. If the third input is the first one set
        // for zoneB, k is 2 and the result is "SpeedButton3B".
        const int k = first == inputs.end() ? 0 : static_cast<int>(first - inputs.begin());
        return "SpeedButton" + std::to_string(k + 1) + what.substr(4);
    }
    // The zone letter appears twice in the name: exLoopBridged.A gives "SpeedButtonAA".
    if (what == "exLoopBridged" && zoneOf(p.at(3)) >= 0)
        return "SpeedButton" + p.at(3) + p.at(3);
    // Takes "IN" plus one character and keeps that character: "IN5" gives "EditE5".
    if (what == "inputLevel" && p.at(3).size() == 3 && p.at(3).rfind("IN", 0) == 0)
        return "EditE" + p.at(3).substr(2);
    if (what == "outputLevel" && std::find(std::begin(channels), std::end(channels), p.at(3)) != std::end(channels))
        return "Edit" + p.at(3);
    // Keys count outlets from 0 and the check boxes from 1, so outletAction.0 is "CheckBoxAkt1".
    // Slots from outletSlots on have no box and end in the empty result.
    if (what == "outletAction" && p.index(3) >= 0 && p.index(3) < core::outletSlots)
        return "CheckBoxAkt" + std::to_string(p.index(3) + 1);
    return {};
}

// The control of an outlet's value (o = 0..3), or "".
std::string outletControl(const Parts& p, int o)
{
    const std::string n = std::to_string(o + 1);
    const std::string& what = p.at(2);
    // An empty part means the key names the outlet as a whole, such as "outlets.2", which leads to
    // "CheckBoxAusStb3".
    if (what.empty() || what == "offAtStandby")
        return "CheckBoxAusStb" + n; // an outlet never switched off: what switches it off at standby
    if (what == "name")
        return "Edit" + n;
    if (what == "offAtOff")
        return "CheckBoxAusAus" + n;
    if (what == "switchingPoint")
        return "CheckBoxPhase" + n;
    return {};
}

// A device-wide key's control: the settings table's, or one the window has for it.
std::string settingControl(const std::string& key, const core::ConfigModel& model)
{
    // The keys tested here are answered before the settings table is asked, so a table entry for
    // one of them would have no effect.
    if (key == "sourceCount")
        return "ComboBox4";
    if (key == "outletCount" || key == "fourOutletFlag")
        return model.fourOutletFlag ? "Image14" : "Image15"; // the Bendur shown, which switches the count
    if (key == "outlet1StandbyFlag")
        return "CheckBoxAusStb1";
    if (key == "irRoutingEnabled")
        return "CheckBox1";
    // A key the table does not know gives an empty name, which placeOf turns into FileOnly and
    // subjectOf into the key itself.
    const core::settings::Setting* setting = core::settings::table().find(key);
    return setting ? std::string(setting->control) : std::string();
}

const char* const flags[] = {"Image35", "Image34", "Image36", "Image37"}; // English, German, French, Spanish

// A name as the window shows it: bytes that are no UTF-8 as U+FFFD.
std::string shownName(const std::string& bytes)
{
    std::string out;
    // The step is the length decode reports, also for invalid bytes, so the loop relies on that
    // length being at least 1.
    for (std::size_t at = 0; at < bytes.size();) {
        const text::utf8::Character c = text::utf8::decode(bytes, at);
        text::utf8::append(out, c.valid ? c.code : U'\uFFFD');
        at += c.length;
    }
    return out;
}

std::string nameOf(std::string_view control, int language) { return text::controlTexts(control, language).name; }

} // namespace

// Place starts as FileOnly, and each branch changes that only once it has something to show. A key
// whose index fails its branch's test falls through to the settings lookup at the end.
Place placeOf(std::string_view keyView, const core::ConfigModel& model)
{
    const std::string key(keyView);
    Place place;
    if (key.empty()) {
        place.where = Where::WholeFile;
        return place;
    }
    const Parts p{core::settings::splitKey(key)};
    const std::string& group = p.at(0);
    if (group == "irRoutes" && p.index(1) >= 0 && p.index(1) < core::routeCount) {
        place.where = Where::IrTable;
        place.irRoute = p.index(1) + 1;
        const std::string n = std::to_string(place.irRoute);
        const std::string& what = p.at(2);
        // Any other third part, or none, means the row's check box: "irRoutes.0.rc5Command" gives
        // "SpinEdit1", plain "irRoutes.0" gives "CheckBox1".
        place.control = what == "command" ? "ComboBox" + n
            : what == "rc5System"         ? "ComboBoxSub" + n
            : what == "rc5Command"        ? "SpinEdit" + n
                                          : "CheckBox" + n;
        return place;
    }
    if (group == "sources" && p.index(1) >= 0) {
        const int s = p.index(1);
        // Tested before sourceControl, which returns an empty name for these slots too; the place
        // would then be FileOnly instead of HiddenOutlet.
        if (p.at(2) == "outletAction" && p.index(3) >= core::outletSlots) {
            place.where = Where::HiddenOutlet;
            return place;
        }
        place.control = sourceControl(p, s, model);
        // The source is set only together with a control, so a FileOnly place never asks for a
        // source to be selected.
        if (!place.control.empty()) {
            place.where = Where::Control;
            place.source = s;
        }
        return place;
    }
    if (group == "outlets" && p.index(1) >= 0) {
        if (p.index(1) >= core::outletSlots) {
            place.where = Where::HiddenOutlet;
            return place;
        }
        place.control = outletControl(p, p.index(1));
        if (!place.control.empty())
            place.where = Where::Control;
        return place;
    }
    if (group == "memories" && p.index(1) >= 0) {
        place.where = Where::Control;
        place.control = "ListBox2";
        // The row is the key's index as it stands, not compared with the number of entries listed.
        place.listRow = p.index(1);
        return place;
    }
    if (key == "language") {
        place.where = Where::Control;
        // A language index of 4 or more falls back to the first flag.
        place.control = flags[model.languageIndex < 4 ? model.languageIndex : 0];
        return place;
    }
    place.control = settingControl(key, model);
    if (!place.control.empty())
        place.where = Where::Control;
    return place;
}

std::string subjectOf(std::string_view keyView, const core::ConfigModel& model, int language)
{
    const int L = language;
    const std::string key(keyView);
    if (key.empty())
        return std::string(text::checksText(text::checksWholeFile, L));
    const Parts p{core::settings::splitKey(key)};
    const std::string& group = p.at(0);
    const int n = p.index(1);
    if (group == "irRoutes" && n >= 0) {
        // A whole route, or one beyond the table, is named by its number counted from 1; a value
        // within a route takes the name of its control in the routing dialog.
        if (p.parts.size() == 2 || n >= core::routeCount)
            return text::checksText(text::checksIrRoute, L, std::to_string(n + 1));
        return text::dialogControlTexts("IRouteBox", placeOf(key, model).control, L).name;
    }
    // The upper bound comes before the name is read from the model, as n indexes sourceName
    // directly.
    if (group == "sources" && n >= 0 && n < core::sourceSlots) {
        const std::string number = std::to_string(n);
        const std::string name = shownName(model.sourceName[static_cast<std::size_t>(n)]);
        if (p.parts.size() == 2 || p.at(2) == "name")
            return text::checksText(text::checksSource, L, {number, name});
        // Zones are worded by their letter, since sourceControl would give the button of just one
        // input. Outlets without a check box are worded by number: outletAction.4 becomes outlet
        // 5.
        std::string detail;
        if (p.at(2).rfind("zone", 0) == 0)
            detail = text::checksText(text::checksZone, L, p.at(2).substr(4));
        else if (p.at(2) == "outletAction" && p.index(3) >= core::outletSlots)
            detail = text::checksText(text::checksOutlet, L, std::to_string(p.index(3) + 1));
        else
            detail = nameOf(sourceControl(p, n, model), L);
        // A value without a named control is shown by its part of the key, so the detail is not
        // left blank.
        if (detail.empty())
            detail = p.at(2);
        return text::checksText(text::checksSourceDetail, L, {number, name, detail});
    }
    if (group == "outlets" && n >= 0 && n < core::nameSlots) {
        const std::string number = std::to_string(n + 1);
        const std::string name = shownName(model.outletName[static_cast<std::size_t>(n)]);
        // Only outlets with controls take a control's name; the others, and keys of two parts, are
        // worded by number and, if they have one, by name.
        if (n < core::outletSlots && p.parts.size() > 2) {
            if (std::string words = nameOf(outletControl(p, n), L); !words.empty())
                return words;
        }
        return name.empty() ? text::checksText(text::checksOutlet, L, number)
                            : text::checksText(text::checksOutletNamed, L, {number, name});
    }
    if (group == "memories" && n >= 0 && n < core::nameSlots)
        return text::checksText(text::checksMemory, L,
                                {std::to_string(n + 1), shownName(model.memoryName[static_cast<std::size_t>(n)])});
    if (key == "language")
        return std::string(text::checksText(text::checksLanguage, L));
    if (std::string words = nameOf(settingControl(key, model), L); !words.empty())
        return words;
    return key; // no control, no words of the window: the key
}

std::string mentionOf(const std::string& value, const core::ConfigModel& model, int language)
{
    const std::vector<std::string> parts = core::settings::splitKey(value);
    // Both a known group and a numeric second part are required, so ordinary text that merely
    // starts with such a word stays unchanged.
    for (const char* group : {"sources", "memories", "outlets", "irRoutes"})
        if (parts.size() >= 2 && parts[0] == group && core::settings::isIndex(parts[1])) {
            // An outlet's name: the outlet, with its name.
            const std::string suffix = ".name";
            const bool outletName = value.rfind("outlets.", 0) == 0 && value.size() > suffix.size()
                && value.compare(value.size() - suffix.size(), suffix.size(), suffix) == 0;
            // With ".name" left on, subjectOf would answer with the name of the edit field.
            // "outlets.0.name" is therefore passed as "outlets.0"; for sources subjectOf treats
            // both forms alike.
            return subjectOf(outletName ? value.substr(0, value.size() - suffix.size()) : value, model, language);
        }
    return value;
}

} // namespace findings
