/*
 * Compares two configuration models and gives the differences as headed groups of items, then lays
 * such groups out as plain text lines or as an HTML page. The comparison runs through four passes
 * (device, outlets, other settings, sources) that append to one shared vector, so their order is
 * the order of the report. Within a pass a scoped builder collects one group and hands it over
 * when it goes out of scope. Stored values decide whether something differs, while separately made
 * texts in the chosen language say how it reads. The two layout functions work from the finished
 * groups and need no model.
 */
#include "report/config_diff.h"

#include "report/report_page.h"
#include "report/report_words.h"
#include "text/language_table.h"
#include "text/tool_texts.h"

#include <string_view>

namespace report {

namespace {

using core::settings::shownPosition;
using text::TextId;

constexpr std::string_view arrow = " \xE2\x86\x92 "; // " → "

// Collects the differences of one group.
class GroupBuilder {
public:
    // The vector is held by reference until the destructor runs, so it must outlive the builder.
    // The source mark has no effect on collecting; differencesText reads it to choose its layout.
    GroupBuilder(std::vector<DifferenceGroup>& groups, std::string heading, bool source, int language)
        : groups_(groups), language_(language)
    {
        group_.heading = std::move(heading);
        group_.source = source;
    }
    // Handing the group over here makes the end of a builder's scope fix its place in the report.
    // A group without items is dropped, so no heading appears with nothing under it.
    ~GroupBuilder()
    {
        if (!group_.items.empty())
            groups_.push_back(std::move(group_));
    }

    int language() const { return language_; }

    // One item: `keyA` and `keyB` are the stored values, `textA` and `textB`
    // what the editor shows for them. Equal stored values add nothing.
    void add(const std::string& label, const std::string& keyA, const std::string& keyB, std::string textA,
             std::string textB)
    {
        // The keys alone decide. Two settings with equal keys are skipped even if their texts
        // differ, so a key must hold everything whose change is to be reported.
        if (keyA == keyB)
            return;
        // Without the suffix the item would show the same text on both sides. If stored 7 and 9
        // both read "Off", the item shows "Off (7)" and "Off (9)".
        if (textA == textB) { // two values that read the same: show what is stored
            textA += " (" + keyA + ")";
            textB += " (" + keyB + ")";
        }
        group_.items.push_back({label, std::move(textA), std::move(textB)});
    }

    // A number shown through a text; a value without a text shows its number.
    template <typename Text>
    void number(const std::string& label, long long a, long long b, Text text)
    {
        // The callback returns an empty string for a value it has no words for. The keys below
        // come from the numbers themselves, so this fallback changes the wording and not whether
        // the item is added.
        std::string textA = text(a);
        std::string textB = text(b);
        if (textA.empty())
            textA = std::to_string(a);
        if (textB.empty())
            textB = std::to_string(b);
        add(label, std::to_string(a), std::to_string(b), std::move(textA), std::move(textB));
    }

    // The arguments are already reduced to bool, so a flag item reports a change between set and
    // clear, not between two different nonzero numbers.
    void flag(const std::string& label, bool a, bool b)
    {
        add(label, a ? "1" : "0", b ? "1" : "0", yesNoText(a, language_), yesNoText(b, language_));
    }

    // Two names that read the same (bytes that are not UTF-8, ...) show
    // their stored bytes.
    void name(const std::string& label, const std::string& a, const std::string& b)
    {
        std::string textA = nameText(a);
        std::string textB = nameText(b);
        // The bytes are added here because add() would put the raw name in brackets, which can be
        // just as unreadable. Once they are added the two texts differ, so add() puts no second
        // suffix behind them.
        if (a != b && textA == textB) {
            textA += " (" + storedBytes(a) + ")";
            textB += " (" + storedBytes(b) + ")";
        }
        add(label, a, b, std::move(textA), std::move(textB));
    }

    // An empty name gets a word of its own, so that neither side of an item is blank.
    std::string nameText(const std::string& name) const
    {
        return name.empty() ? std::string(text::toolText(text::tool_Empty, language_)) : visibleText(name);
    }

    // "Outlet 2 (AC OUT 2)": outlet `k` (0..3) by its number and its name in
    // `m`; "Outlet 2" when it has none.
    std::string outletText(const core::ConfigModel& m, int k) const
    {
        std::string out = std::string(text::toolText(text::tool_Outlet, language_)) + " " + std::to_string(k + 1);
        if (!m.outletName[k].empty())
            out += " (" + visibleText(m.outletName[k]) + ")";
        return out;
    }

private:
    // Gives two hexadecimal digits for each byte, separated by blanks: the bytes 0x41 0xFF become
    // "41 FF". An empty name gives an empty string.
    static std::string storedBytes(const std::string& bytes)
    {
        static constexpr char digits[] = "0123456789ABCDEF";
        std::string out;
        for (const char c : bytes) {
            // Where char is signed, a byte from 0x80 up would be negative, and the shift below
            // would then give a negative index into the digits.
            const auto byte = static_cast<unsigned char>(c);
            if (!out.empty())
                out += ' ';
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        }
        return out;
    }

public:

private:
    std::vector<DifferenceGroup>& groups_;
    DifferenceGroup group_;
    int language_;
};

// Returns a std::string so that callers can join words and separators with +.
std::string word(TextId id, int language) { return std::string(text::tr(id, language)); }

// A device-wide line of the report, its value given by the position the
// editor shows for the stored value.
template <typename Position>
void settingItem(GroupBuilder& group, SettingLine line, long long a, long long b, Position position,
                 int unitA = 0, int unitB = 0)
{
    const int language = group.language();
    // Each side is worded with its own unit, since the two configurations may use different ones.
    // The stored numbers remain the keys, so a change of unit alone does not list a row whose
    // number is the same on both sides.
    std::string textA = settingValue(line, position(a), language, unitA);
    std::string textB = settingValue(line, position(b), language, unitB);
    if (textA.empty())
        textA = std::to_string(a);
    if (textB.empty())
        textB = std::to_string(b);
    group.add(settingLabel(line, language), std::to_string(a), std::to_string(b), std::move(textA),
              std::move(textB));
}

// Narrows to int for the position lookup. The keys in settingItem are made from the full long long
// values, so the narrowing cannot hide a difference.
int same(long long value) { return static_cast<int>(value); }

// The rows come from the settings table, so a row added to a section in reportSections is compared
// here without further code. Values that are not rows of their own, the IR routing switch and the
// memory names, are added by hand beside the rows they belong to.
void deviceSettings(std::vector<DifferenceGroup>& groups, const core::ConfigModel& a, const core::ConfigModel& b,
                    int language)
{
    const core::settings::Table& table = core::settings::table();
    const core::settings::Setting& unit = table["volumeUnit"];
    for (const core::settings::Section section : core::settings::reportSections) {
        // Declared inside the loop, so the section's group is handed over before the next section
        // starts.
        GroupBuilder group(groups, sectionHeading(section, language), false, language);
        for (const core::settings::Setting* row : table.section(section)) {
            // The position the window shows for a stored value; a count or a
            // flag is its own position.
            auto position = [row](long long v) { return row->languageList ? shownPosition(*row, same(v)) : same(v); };
            settingItem(group, row->line, row->get(a), row->get(b), position, unit.get(a), unit.get(b));
            // The IR routing switch is listed right after the RC5 code. Its key is the stored
            // number while its text only tells zero from nonzero, so 1 against 2 would show the
            // same word followed by "(1)" and "(2)".
            if (row->line == SettingLine::Rc5Code)
                group.add(std::string(text::toolText(text::tool_IrRouting, language)), std::to_string(a.irRoutingEnabled),
                          std::to_string(b.irRoutingEnabled), yesNoText(a.irRoutingEnabled != 0, language),
                          yesNoText(b.irRoutingEnabled != 0, language));
        }
        if (section == core::settings::Section::VolumeMemory)
            for (int i = 0; i < core::nameSlots; ++i)
                group.name(word(text::txtMemory, language) + " " + std::to_string(i + 1), a.memoryName[i],
                           b.memoryName[i]);
    }
}

// Names come first, then three items for each outlet. The outlet settings are bit masks with one
// bit per outlet, so each is split up here and a change to one outlet does not list the others.
void outletSettings(std::vector<DifferenceGroup>& groups, const core::ConfigModel& a, const core::ConfigModel& b,
                    int language)
{
    GroupBuilder group(groups,
                       word(text::txtParameter, language) + " " + word(text::txtOutputs, language) + " "
                           + word(text::txtGlobal, language),
                       false, language);
    for (int i = 0; i < core::nameSlots; ++i)
        group.name(word(text::txtNameOf, language) + " " + word(text::txtSwitch, language) + " " + std::to_string(i + 1),
                   a.outletName[i], b.outletName[i]);
    for (int k = 0; k < core::outletSlots; ++k) {
        // Outlet index 0 is bit value 1, and index 2, shown as outlet 3, is bit value 4.
        const unsigned bit = 1u << k;
        // The label takes the outlet's name from the first configuration. A different name in the
        // second one is listed by the name items above.
        const std::string outlet = group.outletText(a, k) + ": ";
        const bool phaseA = a.outletPhase & bit;
        const bool phaseB = b.outletPhase & bit;
        group.add(outlet + word(text::txtSwitchingPoint, language), phaseA ? "1" : "0", phaseB ? "1" : "0",
                  word(phaseA ? text::txtMax : text::txtZero, language),
                  word(phaseB ? text::txtMax : text::txtZero, language));
        // Outlet 1's setting is kept twice: in the outlet bits and in the flag
        // byte. The window shows the bits; a copy that disagrees is named.
        auto standbyKey = [k, bit](const core::ConfigModel& m) {
            // For the first outlet the key holds both copies, as in "1/0" for the bit set and the
            // flag clear. Against "1/1" this is a difference although the bits agree.
            std::string key = (m.outletOffAtStandby & bit) ? "1" : "0";
            if (k == 0)
                key += m.outlet1StandbyFlag ? "/1" : "/0";
            return key;
        };
        auto standbyText = [k, bit, language](const core::ConfigModel& m) {
            const bool shown = m.outletOffAtStandby & bit;
            // The bit gives the main answer. With the bit set and the flag clear, the first outlet
            // reads "Yes" followed by the flag copy's "No" in brackets; copies that agree add
            // nothing.
            std::string out = yesNoText(shown, language);
            if (k == 0 && m.outlet1StandbyFlag != shown)
                out += " (" + std::string(text::toolText(text::tool_FlagCopy, language)) + ": "
                       + yesNoText(m.outlet1StandbyFlag, language) + ")";
            return out;
        };
        group.add(outlet + word(text::txtOffAtStandby, language), standbyKey(a), standbyKey(b), standbyText(a),
                  standbyText(b));
        // The masked value becomes a bool in the call, so any set bit, 8 as well as 1, counts as
        // set.
        group.flag(outlet + word(text::txtOffAtOff, language), a.outletOffAtOff & bit, b.outletOffAtOff & bit);
    }
}

// Words one route as remote key, RC5 system and RC5 command. A key or system that has no list
// entry shows its number.
std::string routeText(const core::ConfigModel& m, int r, int language)
{
    // The sign carries the on/off state: a negative command is the same key switched off. A stored
    // -5 is therefore looked up as entry 5, and the closing remark is added for the sign.
    const int command = m.irRouteCommand[r];
    const int magnitude = command < 0 ? -command : command;
    std::string out(text::listItem(text::lstRemoteKeys, language, magnitude));
    if (out.empty())
        out = std::to_string(magnitude);
    out += ", ";
    const std::string_view system = text::listItem(text::lstRc5Systems, language, m.irRouteRc5System[r]);
    out += system.empty() ? std::to_string(m.irRouteRc5System[r]) : std::string(system);
    out += ", " + std::to_string(m.irRouteRc5Command[r]);
    if (command < 0)
        out += " (" + std::string(text::toolText(text::tool_SwitchedOff, language)) + ")";
    return out;
}

void otherSettings(std::vector<DifferenceGroup>& groups, const core::ConfigModel& a, const core::ConfigModel& b,
                   int language)
{
    {
        // The inner block ends this group before the next builder is made. Without it both
        // builders would be destroyed at the end of the function, in reverse order, and the
        // routing table would come second.
        GroupBuilder group(groups, std::string(text::toolText(text::tool_IrRoutingTable, language)), false, language);
        for (int r = 0; r < core::routeCount; ++r) {
            auto key = [r](const core::ConfigModel& m) {
                // The slashes keep the numbers apart: without them 1, 12, 3 and 11, 2, 3 would
                // both give "1123" and the change would be missed. The command goes in with its
                // sign, so switching a route off is a difference.
                return std::to_string(m.irRouteCommand[r]) + "/" + std::to_string(m.irRouteRc5System[r]) + "/"
                       + std::to_string(m.irRouteRc5Command[r]);
            };
            group.add(std::string(text::toolText(text::tool_Route, language)) + " " + std::to_string(r + 1), key(a),
                      key(b), routeText(a, r, language),
                      routeText(b, r, language));
        }
    }
    GroupBuilder group(groups, std::string(text::toolText(text::tool_OtherSettings, language)), false, language);
    group.number(std::string(text::toolText(text::tool_Language, language)), a.languageIndex, b.languageIndex,
                 [](long long v) {
                     // The value is itself used as the language of the text, so the name comes
                     // from the stored language's own entry and not from the report's language. An
                     // index that is no language returns empty and is shown as a number.
                     return text::isLanguage(static_cast<int>(v))
                                ? std::string(text::toolText(text::tool_LanguageName, static_cast<int>(v)))
                                : std::string();
                 });
    const core::settings::Setting& debugLevel = core::settings::table()["debugLevel"];
    group.number(std::string(text::toolText(text::tool_DebugLevel, language)), debugLevel.get(a), debugLevel.get(b),
                 [language](long long v) {
                     if (v == 0)
                         return std::string(text::toolText(text::tool_DebugNone, language));
                     if (v == 1 || v == 2)
                         return std::string(text::toolText(text::tool_DebugLevelN, language)) + " " + std::to_string(v);
                     // Any other level has no words, so number() shows it as it is stored: 7 reads
                     // "7".
                     return std::string();
                 });
    group.flag(std::string(text::toolText(text::tool_AutoUpload, language)), a.autoUploadFlag, b.autoUploadFlag);
    // The window shows four outlets or one by the flag; the count is stored
    // beside it. A flag that disagrees with the count is named.
    auto outletsKey = [](const core::ConfigModel& m) {
        // Count and flag share one key, so "4/0" against "4/1" is reported even though the count
        // is the same.
        return std::to_string(m.outletCount) + (m.fourOutletFlag ? "/1" : "/0");
    };
    auto outletsText = [language](const core::ConfigModel& m) {
        std::string out = std::to_string(m.outletCount);
        // The flag agrees with the count when it is set for exactly 4 outlets and clear for any
        // other count. A count of 4 with the flag clear shows the flag's "No" in brackets.
        if (m.fourOutletFlag != (m.outletCount == 4))
            out += " (" + std::string(text::toolText(text::tool_FourOutletForm, language)) + ": "
                   + yesNoText(m.fourOutletFlag, language) + ")";
        return out;
    };
    group.add(std::string(text::toolText(text::tool_NumberOfOutlets, language)), outletsKey(a), outletsKey(b),
              outletsText(a), outletsText(b));
    group.number(std::string(text::toolText(text::tool_ParameterWithoutControl, language)), a.unlistedSetting,
                 b.unlistedSetting, [](long long v) { return std::to_string(v); });
    group.flag(std::string(text::toolText(text::tool_ReservedFlag, language)), a.reservedFlag, b.reservedFlag);
}

// The inputs that feed a zone: "IN2", "IN1+IN3" (a damaged file), or "Not".
std::string zoneInputs(const core::ConfigModel& m, int g, int s, int language)
{
    // The inputs are joined in ascending order, numbered from 1; the string being still empty
    // tells the first one, which takes no plus sign.
    std::string out;
    for (int k = 0; k < core::inputCount; ++k)
        if (m.zoneInput[g][s][k])
            out += (out.empty() ? "IN" : "+IN") + std::to_string(k + 1);
    return out.empty() ? word(text::txtNot, language) : out;
}

// One character for each input in order: inputs 1 and 3 of a zone give "101" followed by zeros for
// any further inputs.
std::string zoneInputKey(const core::ConfigModel& m, int g, int s)
{
    std::string key;
    for (int k = 0; k < core::inputCount; ++k)
        key += m.zoneInput[g][s][k] ? '1' : '0';
    return key;
}

// A zone's loop: both channels bridged "Yes", neither "No", one of them its side.
std::string bridgeText(const core::ConfigModel& m, int g, int s, int language)
{
    // A zone owns two neighbouring channels, left at 2g and right at 2g + 1, so zone index 1 uses
    // channels 2 and 3. The source is the first index here, unlike in zoneInput, where the zone
    // comes first.
    const bool left = m.exLoopBridged[s][2 * g];
    const bool right = m.exLoopBridged[s][2 * g + 1];
    if (left == right)
        return yesNoText(left, language);
    return word(left ? text::txtLeft : text::txtRight, language);
}

// All source slots are compared, whatever the two source counts are, so a change in a slot beyond
// the count is listed too.
void sourceSettings(std::vector<DifferenceGroup>& groups, const core::ConfigModel& a, const core::ConfigModel& b,
                    int language)
{
    {
        // This group has no heading, which both layouts treat specially: its line stands by
        // itself. The block hands it over before the first source group.
        GroupBuilder group(groups, std::string(), false, language);
        group.number(sourceCountLabel(language), a.sourceCount, b.sourceCount,
                     [](long long v) { return std::to_string(v); });
    }
    for (int s = 0; s < core::sourceSlots; ++s) {
        // The heading shows the first configuration's name for the slot. If the second one names
        // it differently, the title item below lists both.
        GroupBuilder group(groups, sourceHeading(s, visibleText(a.sourceName[s]), language), true, language);
        group.name(word(text::txtTitle, language), a.sourceName[s], b.sourceName[s]);

        const std::string active = word(text::txtActiveInputChannels, language) + ": ";
        for (int g = 0; g < core::zoneCount; ++g)
            group.add(active + zoneName(g, language), zoneInputKey(a, g, s), zoneInputKey(b, g, s),
                      zoneInputs(a, g, s, language), zoneInputs(b, g, s, language));

        const std::string inputs = word(text::txtAttenuation, language) + " "
                                   + std::string(text::toolText(text::tool_Inputs, language)) + ": IN";
        for (int k = 0; k < core::inputCount; ++k)
            group.number(inputs + std::to_string(k + 1), a.inputLevel[s][k], b.inputLevel[s][k],
                         [](long long v) { return inputLevelText(static_cast<std::int32_t>(v)); });

        const std::string outputs = word(text::txtAttenuation, language) + " " + word(text::txtOutputs, language) + ": ";
        // Output levels are indexed by channel and then source, input levels above by source and
        // then input; swapping the two indices would compare the wrong values.
        for (int c = 0; c < core::outputChannelCount; ++c)
            group.number(outputs + channelName(c, language), a.outputLevel[c][s], b.outputLevel[c][s],
                         [](long long v) { return outputLevelText(static_cast<std::int32_t>(v)); });

        const std::string bridged = word(text::txtExInOutBridged, language) + ": ";
        for (int g = 0; g < core::zoneCount; ++g) {
            // Two characters, left then right, so a change from left only ("10") to right only
            // ("01") is a difference.
            auto key = [g, s](const core::ConfigModel& m) {
                return std::string(m.exLoopBridged[s][2 * g] ? "1" : "0") + (m.exLoopBridged[s][2 * g + 1] ? "1" : "0");
            };
            group.add(bridged + zoneName(g, language), key(a), key(b), bridgeText(a, g, s, language),
                      bridgeText(b, g, s, language));
        }

        const std::string switches = word(text::txtExternalSwitchesAtBendur, language) + ": ";
        for (int o = 0; o < core::outletSlots; ++o)
            group.number(switches + group.outletText(a, o), a.outletAction[o][s], b.outletAction[o][s],
                         [language](long long v) { return outletActionText(static_cast<int>(v), language); });
    }
}

} // namespace

// Gives an empty vector when nothing differs, which differencesPage relies on to say so. Texts and
// labels are already in the given language, so the layout functions must be called with groups
// made for the language wanted.
std::vector<DifferenceGroup> compareConfigurations(const core::ConfigModel& a, const core::ConfigModel& b,
                                                   int language)
{
    std::vector<DifferenceGroup> groups;
    deviceSettings(groups, a, b, language);
    outletSettings(groups, a, b, language);
    otherSettings(groups, a, b, language);
    sourceSettings(groups, a, b, language);
    return groups;
}

namespace {

// A part of a line of the text form: visible, and without the arrow that
// separates the two values ("A → B" in a name reads "A -> B").
std::string linePart(const std::string& part)
{
    // The bare three-byte arrow, without the blanks of the separator, so that an arrow inside a
    // name is found whatever surrounds it.
    static constexpr std::string_view rightArrow = "\xE2\x86\x92";
    std::string out = visibleText(part);
    // The search goes on two characters further, just past the "->" put in.
    for (std::size_t at = out.find(rightArrow); at != std::string::npos; at = out.find(rightArrow, at + 2))
        out.replace(at, rightArrow.size(), "->");
    return out;
}

} // namespace

// A source group becomes a heading line with indented items below it. Any other group repeats its
// heading at the start of each line, so such a line can be understood alone, and items without a
// heading stand bare. No groups give an empty string.
std::string differencesText(const std::vector<DifferenceGroup>& groups)
{
    std::string out;
    for (const DifferenceGroup& group : groups) {
        std::string prefix;
        if (group.source) {
            out += linePart(group.heading) + ":\n";
            prefix = "  ";
        } else if (!group.heading.empty()) {
            prefix = linePart(group.heading) + ": ";
        }
        for (const Difference& item : group.items)
            out += prefix + linePart(item.label) + " = " + linePart(item.a) + std::string(arrow) + linePart(item.b)
                   + "\n";
    }
    return out;
}

// File names, headings, labels and values pass through escapeMarkup, so that a "<" in a name shows
// as text and does not start a tag. The fixed texts and the arrow go in as they are.
std::string differencesPage(const std::vector<DifferenceGroup>& groups, const std::string& nameA,
                            const std::string& nameB, int language)
{
    std::string page = "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" /></head>"
                       "<body><font size=\"5\">";
    page += text::toolText(text::tool_Differences, language);
    page += "<br></font><br><font size=\"1\">";
    page += escapeMarkup(nameA);
    page += arrow;
    page += escapeMarkup(nameB);
    page += "<br><br>";
    if (groups.empty()) {
        page += text::toolText(text::tool_NoDifferences, language);
        page += "<br>";
    }
    // Counted by index because the spacing at the end looks at the next group. The test for the
    // last group comes first there and keeps that look inside the vector.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const DifferenceGroup& group = groups[g];
        if (!group.heading.empty())
            page += "<b>" + escapeMarkup(group.heading) + ":</b><br>";
        for (const Difference& item : group.items) {
            page += escapeMarkup(item.label) + " = " + escapeMarkup(item.a);
            page += arrow;
            page += escapeMarkup(item.b) + "<br>";
        }
        // A blank line before the next heading; a line of its own (the number
        // of sources) follows without one.
        if (g + 1 == groups.size() || !groups[g + 1].heading.empty())
            page += "<br>";
    }
    page += "</font></body></html>";
    return page;
}

} // namespace report
