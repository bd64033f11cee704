#include "core/lint.h"

#include "core/config_image.h"
#include "core/config_text.h"
#include "core/device_settings.h"
#include "core/setting_edits.h"
#include "text/message_text.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

namespace core::lint {

using text::LintText;
using Values = std::vector<std::string>;

// A key a rule looks at: its text, its place among the keys of the text form
// (-1 for a group such as "irRoutes.7") and the numbers among its parts
// ("sources.3.outletAction.1": 3, 1).
struct Subject {
    std::string key;
    int index = -1;
    int id = 0; // the key's place among all keys and groups
    std::vector<int> at;
    std::string last; // the key's last part
};

using Test = bool (*)(const ConfigModel& model, const Subject& subject, Values& values);

// One rule: the keys it looks at, how bad a finding is, the test and the
// message. `keys` is a pattern over the keys of the text form: dot-separated
// parts, where "*" in a part stands for any characters ("sources.*.zone*");
// several patterns are separated by ", "; "<list>" stands for every list
// setting and "**" for every key. A group's key ("irRoutes.7", "outlets.2")
// matches as well as a setting's.
struct Rule {
    std::string_view keys;
    Severity severity;
    Test test;
    LintText text;
};

namespace {

namespace tf = core::textform;

// --- What the tests share ------------------------------------------------------

int sourcesInUse(const ConfigModel& m) { return std::min<int>(m.sourceCount, sourceSlots); }
// A list setting is read through its row of the table, as everywhere outside the table.
int memoriesInUse(const ConfigModel& m)
{
    static const settings::Setting& row = settings::table()["memoryCount"];
    return std::min<int>(row.get(m), nameSlots);
}
int outletsOnUnit(const ConfigModel& m) { return std::clamp<int>(m.outletCount, 1, outletSlots); }

std::string sourceKey(int s) { return "sources." + std::to_string(s); }

// A name as the file keeps it; "" for one of spaces only.
std::string shownName(const std::string& name)
{
    const std::string saved = savedName(name);
    return saved.find_first_not_of(' ') == std::string::npos ? std::string() : saved;
}

// The value does not keep to what the editor writes: names the stored value and what is offered.
bool notOffered(const ConfigModel& m, const Subject& subject, Values& values)
{
    if (subject.index < 0 || tf::valueOffered(m, subject.index))
        return false;
    values = {tf::valueText(m, subject.index), tf::offeredValues(subject.index)};
    return true;
}

bool fourOutletFlagAgainstCount(const ConfigModel& m, const Subject& subject, Values& values)
{
    if (tf::valueOffered(m, subject.index))
        return false;
    values = {std::to_string(m.outletCount)};
    return true;
}

bool severalInputs(const ConfigModel& m, const Subject& subject, Values& values)
{
    const int g = subject.last.back() - 'A';
    const auto& inputs = m.zoneInput[static_cast<std::size_t>(g)][static_cast<std::size_t>(subject.at[0])];
    if (std::count(inputs.begin(), inputs.end(), true) < 2)
        return false;
    std::string list;
    for (int k = 0; k < inputCount; ++k)
        if (inputs[static_cast<std::size_t>(k)])
            list += (list.empty() ? "IN" : ", IN") + std::to_string(k + 1);
    values = {list};
    return true;
}

bool halfBridge(const ConfigModel& m, const Subject& subject, Values& values)
{
    const int g = subject.last.front() - 'A';
    const auto& bridged = m.exLoopBridged[static_cast<std::size_t>(subject.at[0])];
    const bool left = bridged[static_cast<std::size_t>(2 * g)];
    if (left == bridged[static_cast<std::size_t>(2 * g + 1)])
        return false;
    values = {subject.last + (left ? "L" : "R")};
    return true;
}

// A name that holds a control character (C0, DEL or C1), which the window's
// name fields cannot type: named as a message shows it.
bool nameControl(const ConfigModel& m, const Subject& subject, Values& values)
{
    const std::string name = tf::valueText(m, subject.index);
    for (std::size_t at = 0; at < name.size();) {
        const text::utf8::Character c = text::utf8::decode(name, at);
        if (c.valid && text::utf8::isControl(c.code)) {
            values = {text::messageText(name, text::wholeText, text::Backslashes::Keep)};
            return true;
        }
        at += c.length;
    }
    return false;
}

// Two names of a list that are in use and read the same: the later one names the earlier.
template <std::size_t N>
bool sameNameAs(const std::array<std::string, N>& names, int i, int inUse, const std::string& prefix,
                const std::string& suffix, Values& values)
{
    if (i >= inUse)
        return false;
    const std::string name = shownName(names[static_cast<std::size_t>(i)]);
    if (name.empty())
        return false;
    for (int j = 0; j < i; ++j)
        if (shownName(names[static_cast<std::size_t>(j)]) == name) {
            values = {prefix + std::to_string(j) + suffix};
            return true;
        }
    return false;
}

template <std::size_t N>
bool noName(const std::array<std::string, N>& names, int i, int inUse)
{
    return i < inUse && shownName(names[static_cast<std::size_t>(i)]).empty();
}

bool sourceNoName(const ConfigModel& m, const Subject& subject, Values&)
{
    return noName(m.sourceName, subject.at[0], sourcesInUse(m));
}

bool sourceSameName(const ConfigModel& m, const Subject& subject, Values& values)
{
    return sameNameAs(m.sourceName, subject.at[0], sourcesInUse(m), "sources.", ".name", values);
}

bool memoryNoName(const ConfigModel& m, const Subject& subject, Values&)
{
    return noName(m.memoryName, subject.at[0], memoriesInUse(m));
}

bool memorySameName(const ConfigModel& m, const Subject& subject, Values& values)
{
    return sameNameAs(m.memoryName, subject.at[0], memoriesInUse(m), "memories.", "", values);
}

bool outletNoName(const ConfigModel& m, const Subject& subject, Values&)
{
    return noName(m.outletName, subject.at[0], outletsOnUnit(m));
}

bool outletSameName(const ConfigModel& m, const Subject& subject, Values& values)
{
    return sameNameAs(m.outletName, subject.at[0], outletsOnUnit(m), "outlets.", ".name", values);
}

// Two switched-on routes that listen for the same RC5 code: the later one names the earlier.
bool routeSameCode(const ConfigModel& m, const Subject& subject, Values& values)
{
    const std::size_t r = static_cast<std::size_t>(subject.at[0]);
    if (m.irRouteCommand[r] < 0)
        return false;
    for (std::size_t q = 0; q < r; ++q)
        if (m.irRouteCommand[q] >= 0 && m.irRouteRc5System[q] == m.irRouteRc5System[r]
            && m.irRouteRc5Command[q] == m.irRouteRc5Command[r]) {
            values = {std::to_string(m.irRouteRc5System[r]), std::to_string(m.irRouteRc5Command[r]),
                      "irRoutes." + std::to_string(q)};
            return true;
        }
    return false;
}

bool bit(std::uint8_t mask, int o) { return ((mask >> o) & 1) != 0; }

// An outlet of the unit that a source in use switches on and nothing switches off again.
bool outletNeverOff(const ConfigModel& m, const Subject& subject, Values& values)
{
    const int o = subject.at[0];
    if (o >= outletsOnUnit(m) || bit(m.outletOffAtStandby, o) || bit(m.outletOffAtOff, o))
        return false;
    int firstOn = -1;
    for (int s = 0; s < sourcesInUse(m); ++s) {
        const int action = m.outletAction[static_cast<std::size_t>(o)][static_cast<std::size_t>(s)];
        if (action < 0)
            return false;
        if (action > 0 && firstOn < 0)
            firstOn = s;
    }
    if (firstOn < 0)
        return false;
    values = {sourceKey(firstOn)};
    return true;
}

bool outletNotOnUnit(const ConfigModel& m, const Subject& subject, Values& values)
{
    const int s = subject.at[0];
    const int o = subject.at[1];
    if (s >= sourcesInUse(m) || o < outletsOnUnit(m) || m.outletAction[static_cast<std::size_t>(o)][static_cast<std::size_t>(s)] == 0)
        return false;
    values = {std::to_string(o + 1)};
    return true;
}

bool standbyNotOff(const ConfigModel& m, const Subject& subject, Values&)
{
    const int o = subject.at[0];
    return o < outletsOnUnit(m) && bit(m.outletOffAtStandby, o) && !bit(m.outletOffAtOff, o);
}

// A setting of outlets 5 to 8, which the editor never shows, set all the same.
bool outletBeyondFour(const ConfigModel& m, const Subject& subject, Values& values)
{
    const int o = subject.at[0];
    const std::uint8_t mask = subject.last == "offAtOff" ? m.outletOffAtOff
                              : subject.last == "offAtStandby" ? m.outletOffAtStandby
                                                               : m.outletPhase;
    if (o < outletSlots || !bit(mask, o))
        return false;
    values = {std::to_string(o + 1)};
    return true;
}

// The two finest encoder resolutions, which the editor offers only while debugging.
bool encoderWithoutDiagnostics(const ConfigModel& m, const Subject&, Values& values)
{
    // The list's entries shown while not debugging come first; the others only with a diagnostic level.
    static const settings::Setting& row = settings::table()["encoderResolution"];
    const int resolution = row.get(m);
    if (m.debugLevel != 0 || settings::positionOf(row, resolution) < row.plainCount)
        return false;
    values = {std::to_string(resolution)};
    return true;
}

bool diagnosticsOn(const ConfigModel& m, const Subject& subject, Values& values)
{
    if (m.debugLevel == 0 || !tf::valueOffered(m, subject.index))
        return false;
    values = {tf::valueText(m, subject.index)};
    return true;
}

bool routingWithoutRoute(const ConfigModel& m, const Subject&, Values&)
{
    return m.irRoutingEnabled != 0
           && std::none_of(m.irRouteCommand.begin(), m.irRouteCommand.end(), [](std::int32_t c) { return c >= 0; });
}

// --- The rules ------------------------------------------------------------------

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// A new check is a new row. Errors first: a key has at most one error, that of
// the first row that finds one, so the specific rows come before the general.
const Rule rules[] = {
    {"sourceCount", E, notOffered, LintText::SourceCount},
    {"memoryCount", E, notOffered, LintText::MemoryCount},
    {"outletCount", E, notOffered, LintText::OutletCount},
    {"language", E, notOffered, LintText::Language},
    {"fourOutletFlag", E, fourOutletFlagAgainstCount, LintText::FourOutletFlag},
    {"outlet1StandbyFlag", E, notOffered, LintText::Outlet1StandbyFlag},
    {"irRoutingEnabled", E, notOffered, LintText::RoutingSwitch},
    {"sources.*.inputLevel.*, sources.*.outputLevel.*", E, notOffered, LintText::Level},
    {"sources.*.zone*", E, severalInputs, LintText::ZoneInputs},
    {"sources.*.exLoopBridged.*", E, halfBridge, LintText::HalfBridge},
    {"sources.*.outletAction.*", E, notOffered, LintText::OutletAction},
    {"irRoutes.*.command", E, notOffered, LintText::RouteCommand},
    {"sources.*.name, memories.*, outlets.*.name", E, notOffered, LintText::NameNotUtf8},
    {"<list>", E, notOffered, LintText::NoListItem},
    {"**", E, notOffered, LintText::NotOffered},

    {"sources.*.name, memories.*, outlets.*.name", W, nameControl, LintText::NameControl},
    {"sources.*.name", W, sourceNoName, LintText::SourceNoName},
    {"sources.*.name", W, sourceSameName, LintText::SourceSameName},
    {"memories.*", W, memoryNoName, LintText::MemoryNoName},
    {"memories.*", W, memorySameName, LintText::MemorySameName},
    {"outlets.*.name", W, outletNoName, LintText::OutletNoName},
    {"outlets.*.name", W, outletSameName, LintText::OutletSameName},
    {"irRoutes.*", W, routeSameCode, LintText::RouteSameCode},
    {"outlets.*", W, outletNeverOff, LintText::OutletNeverOff},
    {"sources.*.outletAction.*", W, outletNotOnUnit, LintText::OutletNotOnUnit},
    {"outlets.*.offAtOff", W, standbyNotOff, LintText::StandbyNotOff},
    {"outlets.*.offAtOff, outlets.*.offAtStandby, outlets.*.switchingPoint", W, outletBeyondFour,
     LintText::OutletBeyondFour},
    {"encoderResolution", W, encoderWithoutDiagnostics, LintText::EncoderWithoutDiagnostics},
    {"debugLevel", W, diagnosticsOn, LintText::DiagnosticsOn},
    {"irRoutingEnabled", W, routingWithoutRoute, LintText::RoutingWithoutRoute},
};

// --- Keys and patterns ------------------------------------------------------------

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + separator.size();
    }
}

// `text` against a part of a pattern, where "*" stands for any characters.
bool glob(std::string_view pattern, std::string_view text)
{
    if (pattern.empty())
        return text.empty();
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= text.size(); ++skip)
            if (glob(pattern.substr(1), text.substr(skip)))
                return true;
        return false;
    }
    return !text.empty() && pattern.front() == text.front() && glob(pattern.substr(1), text.substr(1));
}

// A key's parts against a pattern's ("**" and "<list>" are whole patterns).
bool matches(const std::vector<std::string>& pattern, const std::vector<std::string>& parts, int index)
{
    if (pattern.size() == 1 && pattern.front() == "**")
        return true;
    if (pattern.size() == 1 && pattern.front() == "<list>")
        return tf::isListSetting(index);
    if (pattern.size() != parts.size())
        return false;
    for (std::size_t p = 0; p < parts.size(); ++p)
        if (!glob(pattern[p], parts[p]))
            return false;
    return true;
}

bool isNumber(const std::string& part)
{
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every rule's subjects, found once among the keys of the text form and their groups.
struct Table {
    std::vector<std::vector<Subject>> subjects; // by rule
    int keyCount = 0;

    Table()
    {
        // The keys in their order, each group just before its first key.
        std::vector<std::pair<std::string, int>> keys;
        std::unordered_map<std::string, bool> seen;
        const std::vector<std::string> all = tf::allKeys();
        for (std::size_t i = 0; i < all.size(); ++i) {
            std::string prefix;
            for (const std::string& part : split(all[i], ".")) {
                prefix += (prefix.empty() ? "" : ".") + part;
                if (seen.emplace(prefix, true).second)
                    keys.emplace_back(prefix, prefix == all[i] ? static_cast<int>(i) : -1);
            }
        }
        keyCount = static_cast<int>(keys.size());
        std::vector<std::vector<std::string>> keyParts;
        keyParts.reserve(keys.size());
        for (const auto& key : keys)
            keyParts.push_back(split(key.first, "."));
        for (const Rule& rule : rules) {
            std::vector<std::vector<std::string>> patterns;
            for (const std::string& pattern : split(rule.keys, ", "))
                patterns.push_back(split(pattern, "."));
            std::vector<Subject> found;
            for (std::size_t id = 0; id < keys.size(); ++id) {
                const std::vector<std::string>& parts = keyParts[id];
                if (std::none_of(patterns.begin(), patterns.end(),
                                 [&](const std::vector<std::string>& p) { return matches(p, parts, keys[id].second); }))
                    continue;
                Subject subject;
                subject.key = keys[id].first;
                subject.index = keys[id].second;
                subject.id = static_cast<int>(id);
                subject.last = parts.back();
                for (const std::string& part : parts)
                    if (isNumber(part))
                        subject.at.push_back(std::stoi(part));
                found.push_back(std::move(subject));
            }
            subjects.push_back(std::move(found));
        }
    }
};

const Table& table()
{
    static const Table instance;
    return instance;
}

} // namespace

std::vector<Finding> check(const ConfigModel& model)
{
    std::vector<Finding> site = siteFindings(model);
    const Table& t = table();
    std::vector<Finding> findings;
    std::vector<bool> hasError(static_cast<std::size_t>(t.keyCount), false);
    Values values;
    for (std::size_t r = 0; r < std::size(rules); ++r) {
        const Rule& rule = rules[r];
        for (const Subject& subject : t.subjects[r]) {
            if (rule.severity == Severity::Error && hasError[static_cast<std::size_t>(subject.id)])
                continue;
            values.clear();
            if (!rule.test(model, subject, values))
                continue;
            if (rule.severity == Severity::Error)
                hasError[static_cast<std::size_t>(subject.id)] = true;
            findings.push_back(Finding{subject.key, rule.severity, rule.text, values});
        }
    }
    findings.insert(findings.end(), site.begin(), site.end());
    return findings;
}

std::vector<Finding> siteFindings(const ConfigModel& model)
{
    std::vector<Finding> findings;
    const SiteDetails& site = model.site;
    if (site.empty())
        return findings; // a configuration without site details gains nothing
    auto warn = [&](std::string key, text::LintText id, std::vector<std::string> values) {
        findings.push_back(Finding{std::move(key), Severity::Warning, id, std::move(values)});
    };
    if (site.name.empty())
        warn("site.name", text::LintText::SiteNoName, {});
    const int sources = std::min<int>(model.sourceCount, sourceSlots);
    std::array<bool, zoneCount> zoneUsed{};
    std::array<bool, inputCount> inputUsed{};
    for (int g = 0; g < zoneCount; ++g)
        for (int s = 0; s < sources; ++s)
            for (int k = 0; k < inputCount; ++k)
                if (model.zoneInput[g][s][k]) {
                    zoneUsed[g] = true;
                    inputUsed[k] = true;
                }
    for (int g = 0; g < zoneCount; ++g)
        if (zoneUsed[g] && site.zoneLabel[g].empty()) {
            const std::string zone(1, char('A' + g));
            warn("site.zones." + zone, text::LintText::SiteZoneNoLabel, {zone});
        }
    for (int k = 0; k < inputCount; ++k)
        if (inputUsed[k] && site.inputLabel[k].empty())
            warn("site.inputs.IN" + std::to_string(k + 1), text::LintText::SiteInputNoLabel,
                 {"IN" + std::to_string(k + 1)});
    const int outlets = std::min<int>(model.outletCount, outletSlots);
    for (int o = 0; o < outlets; ++o) {
        bool switched = false;
        for (int s = 0; s < sources; ++s)
            switched = switched || model.outletAction[o][s] != 0;
        if (switched && site.outletLabel[o].empty())
            warn("site.outlets." + std::to_string(o), text::LintText::SiteOutletNoLabel, {std::to_string(o + 1)});
    }
    return findings;
}

std::string message(const Finding& finding, int language)
{
    return text::lintMessage(finding.text, language, finding.values);
}

std::string_view severityWord(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

bool fails(const std::vector<Finding>& findings, bool strict)
{
    return std::any_of(findings.begin(), findings.end(),
                       [strict](const Finding& f) { return strict || f.severity == Severity::Error; });
}

} // namespace core::lint
