/*
 * Turns KEY=VALUE words, or a text of assignment lines, into changes of a ConfigModel. Both entry
 * points, setSettings and setSettingValues, first make a list of Assignments, then pass it through
 * decodeSettings, which checks each value without a model, and applySettings, which checks what
 * the edits make together. Settings are edited as rows numbered as in the registry, site details
 * as a separate list of texts. Each edit carries the position of its assignment, so that a late
 * refusal can still point at the input that caused it. The model is written once, after the last
 * check.
 */
#include "core/setting_edits.h"

#include "core/device_settings.h"
#include "core/language_switch.h"
#include "core/line_form.h"
#include "core/site_text.h"
#include "core/text_codec.h"

#include <map>
#include <unordered_map>

namespace core::textform {
namespace {

// Why a key that is not a setting's is refused.
TextResult unknownKey(const std::string& key)
{
    const settings::Table& reg = registry();
    const std::vector<std::string> path = settings::splitKey(key);
    // An index past the end of a list of entries.
    std::string prefix;
    // Tries each leading part of the key, shortest first. If `x` is a list of 4 entries, "x.9.y"
    // stops at prefix "x" because 9 >= 4, and the refusal names "x.0" and "x.3" as the ends of the
    // range.
    for (std::size_t p = 0; p + 1 < path.size(); ++p) {
        prefix += (p ? "." : "") + path[p];
        const auto container = reg.containers.find(prefix);
        if (container != reg.containers.end() && container->second.array && settings::isIndex(path[p + 1])
            && static_cast<std::size_t>(std::stoi(path[p + 1])) >= container->second.size)
            return refusal(text::CommandText::IndexOutOfRange,
                           {json::shortened(key), prefix + ".0", prefix + "." + std::to_string(container->second.size - 1)});
    }
    // The key names a group or list rather than a setting, so the refusal shows a longer key as a
    // hint.
    if (reg.containers.count(key))
        return refusal(text::CommandText::GroupKey, {key, key + "." + (reg.containers.at(key).array ? "0" : "name")});
    return refusal(text::CommandText::UnknownKeySet, {json::shortened(key)});
}

} // namespace

TextResult wordAssignment(const std::string& word, Assignment& assignment)
{
    // Only the first '=' divides, so a value may contain more of them: "k=a=b" is key "k" with
    // value "a=b", and "k=" has an empty value.
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos)
        return refusal(text::CommandText::GiveAssignment, {json::shortened(word)});
    assignment.key = word.substr(0, equals);
    const std::string text = word.substr(equals + 1);
    const settings::Setting* leaf = registry().find(assignment.key);
    // An unknown key keeps its text, for decodeSettings to refuse.
    assignment.value = leaf ? valueFromText(*leaf, text) : Json(text);
    return TextResult{true, {}, {}, {}, -1};
}

TextResult decodeSettings(const std::vector<Assignment>& assignments, SettingEdits& edits)
{
    const settings::Table& reg = registry();
    // Cleared first, so a SettingEdits used before carries nothing over.
    edits.edits.clear();
    edits.edits.reserve(assignments.size());
    edits.siteEdits.clear();
    // The key and value that last set each row, so that a flag and the setting
    // it follows, given together, are seen to agree.
    std::map<std::size_t, std::pair<std::string, int>> setBy;
    for (std::size_t n = 0; n < assignments.size(); ++n) {
        const std::string& key = assignments[n].key;
        const auto it = reg.byKey.find(key);
        // Site fields are tried only for keys the registry does not have; a registry key takes
        // precedence.
        if (const int field = it == reg.byKey.end() ? siteFieldIndex(key) : -1; field >= 0) {
            // The value is set on a blank SiteDetails and read back from it, so the edit keeps the
            // text as setSiteValue stored it and no real configuration is touched.
            SiteDetails probe;
            TextResult set = setSiteValue(probe, field, assignments[n].value);
            set.assignment = static_cast<int>(n);
            if (!set.ok)
                return set;
            edits.siteEdits.push_back({field, siteText(siteFields()[std::size_t(field)], probe), static_cast<int>(n)});
            continue;
        }
        if (it == reg.byKey.end()) {
            TextResult unknown = unknownKey(key);
            unknown.assignment = static_cast<int>(n);
            return unknown;
        }
        const std::size_t i = static_cast<std::size_t>(it->second);
        const Leaf& leaf = reg.rows[i];
        Decoded d = decode(leaf, assignments[n].value, true);
        if (!d.error.empty())
        {
            TextResult refused = refusedValue(key, d);
            refused.assignment = static_cast<int>(n);
            return refused;
        }
        // A flag the editor keeps in step stands for the setting it follows.
        std::size_t target = i;
        int value = d.number;
        // The edit is moved to the row the flag follows: fourOutletFlag=true becomes an edit of
        // outletCount with value 4, and false one with value 1.
        if (leaf.kind == Kind::DerivedFlag) {
            target = static_cast<std::size_t>(reg.byKey.at(leaf.follows));
            value = leaf.implies[d.number ? 1 : 0];
        }
        const auto earlier = setBy.find(target);
        // Only different keys can disagree. fourOutletFlag=true with outletCount=1 puts 4 and 1 on
        // the same row and is refused; with outletCount=4 it passes. The same key given twice is
        // no conflict, and the later value wins.
        if (earlier != setBy.end() && earlier->second.first != key && earlier->second.second != value) {
            // Two different keys share a row only through a derived flag, so when this one is not
            // the flag, the earlier one is.
            const Leaf& flag = leaf.kind == Kind::DerivedFlag ? leaf : reg[earlier->second.first];
            const std::size_t follows = static_cast<std::size_t>(reg.byKey.at(flag.follows));
            // Gives the wording of a stored value of the followed setting by encoding a blank set
            // of rows in which only that row is filled.
            auto word = [&](int stored) {
                Values one;
                one.number.assign(reg.rows.size(), 0);
                one.text.resize(reg.rows.size());
                one.number[follows] = stored;
                return describe(encode(reg.rows[follows], one, follows, ConfigModel{}));
            };
            TextResult against = refusal(text::CommandText::GoesAgainst,
                                         {key, json::excerpt(assignments[n].value), earlier->second.first, flag.key,
                                          flag.follows, word(flag.implies[1]), word(flag.implies[0])});
            against.assignment = static_cast<int>(n);
            return against;
        }
        setBy[target] = {key, value};
        // The decoded text belongs to the key's own row, so an edit moved to another row goes
        // without it.
        edits.edits.push_back(SettingEdits::Edit{static_cast<int>(target), value,
                                                 target == i ? std::move(d.text) : std::string(), static_cast<int>(n)});
    }
    return TextResult{true, {}, {}, {}, -1};
}

TextResult applySettings(ConfigModel& model, const SettingEdits& edits)
{
    const settings::Table& reg = registry();
    // A working copy with one number and one text per registry row; the checks below see the
    // edited rows together with the untouched ones.
    Values values = readValues(model);
    // The last edit of each key, for a refusal that names a key.
    std::unordered_map<int, int> lastEdit;
    // Taken in the order given, so a later edit of the same row overwrites the earlier one.
    for (const SettingEdits::Edit& edit : edits.edits) {
        const std::size_t i = static_cast<std::size_t>(edit.index);
        values.number[i] = edit.number;
        values.text[i] = edit.text;
        lastEdit[edit.index] = edit.assignment;
        // The editor changes these together: the flags that follow it keep their rule.
        for (std::size_t k = 0; k < reg.rows.size(); ++k)
            if (reg.rows[k].kind == Kind::DerivedFlag && reg.rows[k].follows == reg.rows[i].key)
                values.number[k] = -1;
    }
    // Here `values` is the words of the message, not the rows above. The refusal points at the
    // last edit of `key`, else at that of `partner`, else at no assignment (-1), when neither was
    // edited.
    auto refuse = [&](const std::string& key, text::CommandText id, std::vector<std::string> values, int partner = -1) {
        values.insert(values.begin(), key);
        TextResult result = refusal(id, std::move(values));
        const int index = reg.byKey.at(key);
        const auto at = lastEdit.find(index);
        const auto other = lastEdit.find(partner);
        result.assignment = at != lastEdit.end() ? at->second : other != lastEdit.end() ? other->second : -1;
        return result;
    };
    std::string key;
    const std::optional<text::CommandText> routes = checkRoutes(values, key);
    if (routes) {
        // The route's other half, when only that was edited.
        const Leaf& leaf = reg[key];
        // A command's other half is found by searching for the row whose `partner` points back at
        // it; other rows use their own `partner`.
        int partner = leaf.partner;
        if (leaf.kind == Kind::RouteCommand)
            for (std::size_t i = 0; i < reg.rows.size(); ++i)
                if (reg.rows[i].partner == reg.byKey.at(key))
                    partner = static_cast<int>(i);
        return refuse(key, *routes, {}, partner);
    }
    // A list's entries beyond its plain ones (the finest encoder resolutions)
    // are offered only while debugging; the editor keeps one chosen then
    // when debugging is switched off, as edits that set debugLevel too may.
    const int debugIndex = reg.byKey.at("debugLevel");
    const int debugLevel = values.number[static_cast<std::size_t>(debugIndex)];
    // This also covers debugging that was on before and is off now, since the level can only have
    // changed through an edit.
    const bool debugEdited = lastEdit.count(debugIndex) != 0;
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& row = reg.rows[i];
        const int value = values.number[i];
        // A value the model already holds passes, so unrelated edits do not trip over it.
        // Otherwise, with a plainCount of 3, positions 0 to 2 of the list pass and position 3 is
        // refused.
        if (row.plainCount == 0 || debugLevel != 0 || debugEdited || value == row.get(model)
            || settings::positionOf(row, value) < row.plainCount)
            continue;
        std::string plain;
        for (int p = 0; p < row.plainCount; ++p)
            plain += (p ? ", " : "") + std::to_string(settings::storedValue(row, p));
        return refuse(row.key, text::CommandText::DebugOnly, {std::to_string(value), plain});
    }
    // The remaining steps work on a copy, so `model` stays whole until the final move.
    ConfigModel changed = model;
    writeValues(values, changed);
    // An edit of the language is a click on its flag: the default memory
    // names follow, but for the memories edited themselves.
    if (lastEdit.count(reg.byKey.at("language"))) {
        // Must come after writeValues, which puts the new language into `changed`.
        core::renameDefaultMemories(changed, changed.languageIndex);
        // Renaming may have replaced a name given by an edit, for instance one that equals a
        // default name, so the edited names are written again.
        for (const SettingEdits::Edit& edit : edits.edits) {
            const Leaf& leaf = reg.rows[static_cast<std::size_t>(edit.index)];
            if (leaf.kind == Kind::Name && leaf.path.front() == "memories")
                leaf.setName(changed, values.text[static_cast<std::size_t>(edit.index)]);
        }
    }
    // Site texts are not among the rows, so writeValues does not carry them. For a field given
    // twice, the last text stays.
    for (const SettingEdits::SiteEdit& edit : edits.siteEdits)
        siteText(siteFields()[std::size_t(edit.field)], changed.site) = edit.text;
    // Each refusal has returned before this point, which is what makes the edits all or nothing.
    model = std::move(changed);
    return TextResult{true, {}, {}, {}, -1};
}

TextResult setSettings(ConfigModel& model, const std::vector<std::string>& words)
{
    // In order: a word without '=' is refused once the words before it are checked.
    std::vector<Assignment> assignments;
    assignments.reserve(words.size());
    // Holds the refusal of the first word without '='. Reading stops there, so positions in
    // `assignments` are also positions in `words`, and the number decodeSettings reports needs no
    // conversion.
    TextResult unread{true, {}, {}, {}, -1};
    for (std::size_t n = 0; n < words.size() && unread.ok; ++n) {
        Assignment assignment;
        unread = wordAssignment(words[n], assignment);
        unread.assignment = unread.ok ? -1 : static_cast<int>(n);
        if (unread.ok)
            assignments.push_back(std::move(assignment));
    }
    SettingEdits edits;
    const TextResult decoded = decodeSettings(assignments, edits);
    if (!decoded.ok)
        return decoded;
    // Words that decoded well are not applied either when a later one could not be read.
    if (!unread.ok)
        return unread;
    return applySettings(model, edits);
}

// Unlike setSettings, a text that cannot be read is refused before any of its assignments is
// decoded. Positions reported by the later steps count assignments in `lines.assignments`.
TextResult setSettingValues(ConfigModel& model, const std::string& text)
{
    AssignmentLines lines;
    const TextResult read = readAssignmentLines(text, lines);
    if (!read.ok)
        return read;
    SettingEdits edits;
    const TextResult decoded = decodeSettings(lines.assignments, edits);
    if (!decoded.ok)
        return decoded;
    return applySettings(model, edits);
}

} // namespace core::textform
