/*
 * Turns a configuration into JSON text and back by walking the rows of the settings table. Going
 * out, readValues takes the model's values, encode turns each into JSON and insert hangs it at the
 * row's path. Coming in, the text is parsed, its format, shape and site details are checked, and
 * the rows are decoded into a Values before writeValues touches the model. A Values runs parallel
 * to the table: entry i belongs to row i. Reading single keys and comparing two models use the
 * same readValues and encode, so their values agree with an export's.
 */
#include "core/config_text.h"

#include "core/device_settings.h"
#include "core/language_switch.h"
#include "core/site_text.h"
#include "core/text_codec.h"
#include "text/language_table.h"

#include <optional>

namespace core::textform {
namespace {

// Walks to the parent of the last path part, making containers on the way. For "sources.3.name"
// the part "3" makes "sources" an array, and "name" makes its entry 3 an object. Indexing an array
// past its end fills the gap with nulls, so rows need not arrive in index order.
void insert(Json& root, const std::vector<std::string>& path, Json value)
{
    Json* node = &root;
    for (std::size_t p = 0; p + 1 < path.size(); ++p) {
        const bool nextIsIndex = settings::isIndex(path[p + 1]);
        Json& child = node->is_array() ? (*node)[static_cast<std::size_t>(std::stoi(path[p]))] : (*node)[path[p]];
        // Null means the child was only just made by the lookup above; a container that earlier
        // rows have filled must be kept.
        if (child.is_null())
            child = nextIsIndex ? Json::array() : Json::object();
        node = &child;
    }
    if (node->is_array())
        (*node)[static_cast<std::size_t>(std::stoi(path.back()))] = std::move(value);
    else
        (*node)[path.back()] = std::move(value);
}

// The document; with `full`, the flags that follow their rule are written too.
Json toJson(const ConfigModel& model, bool full)
{
    const settings::Table& reg = registry();
    const Values values = readValues(model);
    Json root = Json::object();
    // The format depends on which keys and words this export writes, so it is worked out from the
    // same values and the same `full` as the loop below.
    root["format"] = neededFormat(values, full);
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        if (written(leaf, values, i, full))
            insert(root, leaf.path, encode(leaf, values, i, model));
    }
    writeSite(root, model);
    return root;
}

// Gives the node at `path`, or null when a part is absent or does not fit its container. The
// pointer leads into `root` and lasts no longer than that document.
const Json* find(const Json& root, const std::vector<std::string>& path)
{
    const Json* node = &root;
    for (const std::string& part : path) {
        if (node->is_object()) {
            const auto it = node->find(part);
            if (it == node->end())
                return nullptr;
            // The bound is tested before indexing because a const array does not grow. isIndex
            // admits three digits at most, so stoi cannot overflow.
            node = &*it;
        } else if (node->is_array() && settings::isIndex(part) && static_cast<std::size_t>(std::stoi(part)) < node->size()) {
            node = &(*node)[static_cast<std::size_t>(std::stoi(part))];
        } else {
            return nullptr;
        }
    }
    return node;
}

// Every key of the document must be one the form knows, in a container of the right shape.
TextResult checkShape(const Json& node, const std::string& key)
{
    const TextResult fine{true, {}, {}, {}, -1};
    const settings::Table& reg = registry();
    // A setting ends the descent whatever its JSON type is; decode judges the value later.
    if (reg.byKey.count(key))
        return fine;
    const std::string name = key.empty() ? std::string("the text") : json::shortened(key);
    const auto container = reg.containers.find(key);
    if (container == reg.containers.end())
        return refusal(text::CommandText::UnknownKey, {name});
    if (container->second.array) {
        // The size must match exactly, so a short array is refused here, while a key missing from
        // an object passes and is reported by importDocument.
        if (!node.is_array() || node.size() != container->second.size)
            return refusal(text::CommandText::MustBeArray, {name, std::to_string(container->second.size)});
        for (std::size_t i = 0; i < node.size(); ++i) {
            const TextResult shape = checkShape(node[i], key + "." + std::to_string(i));
            if (!shape.ok)
                return shape;
        }
        return fine;
    }
    if (!node.is_object())
        return refusal(text::CommandText::MustBeObject, {name});
    for (const auto& [child, value] : node.items()) {
        // These two belong to the top level alone and are read by importDocument and readSite;
        // deeper down the same names are unknown keys.
        if (key.empty() && (child == "format" || child == "site"))
            continue;
        const TextResult shape = checkShape(value, key.empty() ? child : key + "." + child);
        if (!shape.ok)
            return shape;
    }
    return fine;
}



// The factory values in `language` (a language of the text; German, as the
// factory file is, for a number that is none).
Values factoryValues(int language)
{
    ConfigModel factory;
    SetDefaults(factory);
    if (text::isLanguage(language))
        core::selectLanguage(factory, language);
    return readValues(factory);
}

TextResult importDocument(const Json& document, ConfigModel& model, const std::vector<int>& since)
{
    if (!document.is_object())
        return refusal(text::CommandText::NotAnObject, {});
    const auto format = document.find("format");
    if (format == document.end())
        return refusal(text::CommandText::FormatMissing, {std::to_string(formatVersion)});
    long long version = 0;
    if (!wholeNumber(*format, version) || version < 1)
        return refusal(text::CommandText::FormatUnknown, {json::excerpt(*format), std::to_string(formatVersion)});
    if (version > formatVersion)
        return refusal(text::CommandText::FormatNewer, {json::excerpt(*format), std::to_string(formatVersion)});
    const TextResult shape = checkShape(document, "");
    if (!shape.ok)
        return shape;
    // Read into a local first, since a later row may still be refused and the model must then keep
    // its old site details.
    SiteDetails site;
    const TextResult siteRead = readSite(document, version, site);
    if (!siteRead.ok)
        return siteRead;

    const settings::Table& reg = registry();
    Values values;
    values.number.resize(reg.rows.size());
    values.text.resize(reg.rows.size());
    // Filling this uses the language already decoded from the text, so the language row must stand
    // before any row that may be missing. buildRows adds it first.
    std::optional<Values> factory; // made when a key that came later is missing
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        const Json* value = find(document, leaf.path);
        if (!value) {
            // A derived flag is normally left out of a text. -1 is neither 0 nor 1, so its absence
            // stays distinct from a written false.
            if (leaf.kind == Kind::DerivedFlag) {
                values.number[i] = -1;
                continue;
            }
            // A format 2 text may lack a key that came with format 3, but lacking one that came
            // with format 2 is a refusal.
            if (since[i] <= version)
                return refusal(text::CommandText::Missing, {leaf.key});
            // A key that came after the text's format: its factory value in
            // the text's language (`language` is a key of format 1).
            if (!factory)
                factory = factoryValues(values.number[static_cast<std::size_t>(reg.byKey.at("language"))]);
            values.number[i] = factory->number[i];
            values.text[i] = factory->text[i];
            continue;
        }
        Decoded d = decode(leaf, *value, false);
        if (!d.error.empty())
            return refusedValue(leaf.key, d);
        values.number[i] = d.number;
        values.text[i] = std::move(d.text);
    }
    std::string key;
    // Needs the complete set of rows, as a route is spread over several of them; `key` receives
    // the name to report.
    const std::optional<text::CommandText> routes = checkRoutes(values, key);
    if (routes)
        return refusal(*routes, {key});
    // Nothing is refused from here on, which is what leaves the model untouched by a bad text.
    writeValues(values, model);
    model.site = site;
    return TextResult{true, {}, {}, {}, -1};
}

std::vector<int> keyVersions()
{
    std::vector<int> since;
    for (const Leaf& leaf : registry().rows)
        since.push_back(leaf.since);
    return since;
}

} // namespace

std::string exportText(const ConfigModel& model)
{
    // The strict handler makes dump throw on a string that is not valid UTF-8, so encode must have
    // escaped stray bytes of names by now.
    return toJson(model, false).dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
}


TextResult importText(const std::string& textIn, ConfigModel& model)
{
    static const std::vector<int> since = keyVersions();
    return importText(textIn, model, since);
}

TextResult importText(const std::string& textIn, ConfigModel& model, const std::vector<int>& since)
{
    // importDocument indexes `since` by row number, so a list of another length could be read past
    // its end.
    if (since.size() != registry().rows.size())
        return failure("the text cannot be read: " + std::to_string(since.size()) + " key versions for "
                       + std::to_string(registry().rows.size()) + " keys");
    const json::ReadResult read = json::read(textIn);
    if (!read.ok)
        return refusal(*read.refusal, read.values);
    // The JSON library and stoi report trouble by throwing; callers get an ordinary failure
    // instead, with the message cut to 200 bytes.
    try {
        return importDocument(read.value, model, since); // changes the model only once all is read
    } catch (const std::exception& e) {
        return failure("the text cannot be read: " + std::string(e.what()).substr(0, 200));
    }
}

std::vector<std::string> allKeys()
{
    std::vector<std::string> keys;
    for (const Leaf& leaf : registry().rows)
        keys.push_back(leaf.key);
    return keys;
}

TextResult getValue(const ConfigModel& model, const std::string& key, json::Value& value)
{
    if (isSiteKey(key))
        return getSiteValue(model, key, value);
    const settings::Table& reg = registry();
    // The empty key is the root container of the table and is excluded by hand, so it cannot be
    // used to fetch the whole document. "format" is neither a row nor a container.
    if (key != "format" && !reg.byKey.count(key) && (key.empty() || !reg.containers.count(key)))
        return refusal(text::CommandText::UnknownKeyGet, {json::shortened(key)});
    // A full export holds the derived flags even while they follow their rule, so asking for
    // `fourOutletFlag` finds a value.
    const Json document = toJson(model, true);
    const Json* node = find(document, settings::splitKey(key));
    if (!node)
        return refusal(text::CommandText::UnknownKey, {json::shortened(key)});
    // Copied, because `document` ends with this call.
    value = *node;
    return TextResult{true, {}, {}, {}, -1};
}

TextResult getValues(const ConfigModel& model, const std::vector<std::string>& keys, std::vector<json::Value>& values)
{
    const settings::Table& reg = registry();
    values.clear();
    values.reserve(keys.size());
    // A setting's value is encoded alone; a group and "format" are taken from the export.
    const Values read = readValues(model);
    std::optional<Json> document;
    for (const std::string& key : keys) {
        const auto leaf = reg.byKey.find(key);
        if (leaf != reg.byKey.end()) {
            const std::size_t i = static_cast<std::size_t>(leaf->second);
            values.push_back(encode(reg.rows[i], read, i, model));
            continue;
        }
        if (key == "format" || (!key.empty() && reg.containers.count(key))) {
            // Built at the first group key and reused for later ones, so a list of plain settings
            // never pays for an export.
            if (!document)
                document = toJson(model, true);
            if (const Json* node = find(*document, settings::splitKey(key))) {
                values.push_back(*node);
                continue;
            }
        }
        // Every other key, and its refusal, as getValue has them.
        Json value;
        const TextResult got = getValue(model, key, value);
        if (!got.ok)
            return got;
        values.push_back(std::move(value));
    }
    return TextResult{true, {}, {}, {}, -1};
}

std::vector<SettingChange> differences(const ConfigModel& a, const ConfigModel& b)
{
    const settings::Table& reg = registry();
    const Values va = readValues(a);
    const Values vb = readValues(b);
    std::vector<SettingChange> changes;
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        // Comparing the described JSON rather than the stored numbers means a difference is
        // reported exactly when the two texts would differ. Each side is encoded with its own
        // model.
        const std::string ja = describe(encode(leaf, va, i, a));
        const std::string jb = describe(encode(leaf, vb, i, b));
        if (ja != jb)
            changes.push_back(SettingChange{leaf.key, ja, jb});
    }
    // Site details have no rows in the table, so their changes are appended after those of the
    // settings.
    for (SettingChange& change : siteDifferences(a, b))
        changes.push_back(std::move(change));
    return changes;
}

// At most one of the two message tables is consulted, the settings' one first; a failure made with
// plain text has neither and stays in English.
std::string refusalMessage(const TextResult& result, int language)
{
    if (result.refusal)
        return text::commandMessage(*result.refusal, language, result.values);
    if (result.siteRefusal)
        return text::siteMessage(*result.siteRefusal, language, result.values);
    return result.error;
}

std::string differencesJson(const ConfigModel& a, const ConfigModel& b)
{
    Json list = Json::array();
    for (const SettingChange& change : differences(a, b)) {
        Json entry = Json::object();
        entry["key"] = change.key;
        // The described value is JSON text; parsing it again keeps its type, so a count appears as
        // 6 and not as the string "6".
        entry["a"] = json::read(change.a).value;
        entry["b"] = json::read(change.b).value;
        list.push_back(std::move(entry));
    }
    return list.dump(2) + "\n";
}

} // namespace core::textform
