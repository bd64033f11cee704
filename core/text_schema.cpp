#include "core/text_schema.h"

#include "core/config_image.h"
#include "core/config_text.h"
#include "core/device_settings.h"
#include "core/site_details.h"
#include "core/text_codec.h"

namespace core::textform {
namespace {

// --- The schema ----------------------------------------------------------------

constexpr const char* storedNumber = "the stored number, for a value the list does not have";

// The patterns' end of the text: nothing follows. ("$" would also match before
// a last newline in some validators' regular expressions.)
constexpr const char* textEnd = R"((?![\s\S]))";

// A character of a name written as itself: neither a backslash, nor the byte 0,
// nor half of a UTF-16 surrogate pair (no UTF-8 holds one).
constexpr const char* nameCharacter = R"([^\\\x00\ud800-\udfff])";

// The exact length of a name written in ASCII: "if" every character is ASCII,
// "then" at most savedNameBytes bytes, a character, \\ or `escape` (\xHH) being
// one byte each. Other names have their length checked by the reader alone
// (a pattern that counts the bytes of every width would be very long).
Json asciiNameBytes(const std::string& escape)
{
    const std::string units = R"([^\\]|\\\\)" + (escape.empty() ? std::string() : "|" + escape);
    return Json{{"if", Json{{"pattern", std::string(R"(^[\x00-\x7F]*)") + textEnd}}},
                {"then", Json{{"pattern", "^(?:" + units + "){0," + std::to_string(savedNameBytes) + "}" + textEnd}}}};
}

Json integerSchema(int low, int high)
{
    Json node = Json::object();
    node["type"] = "integer";
    node["minimum"] = low;
    node["maximum"] = high;
    return node;
}

// The words of a list setting and its aliases; with `strict`, only those
// of values the editor offers.
Json listWords(const Leaf& leaf, bool strict)
{
    Json words = Json::array();
    for (const std::vector<Word>* list : {&leaf.words, &leaf.aliases})
        for (const Word& word : *list)
            if (!strict || numberAllowed(leaf, word.stored, true))
                words.push_back(word.text);
    return words;
}

Json leafSchema(const Leaf& row)
{
    Json node = Json::object();
    node["description"] = row.description;
    switch (row.kind) {
    case Kind::Choice:
    case Kind::RouteCommand: {
        const Json words = listWords(row, false);
        Json number = integerSchema(row.low, row.high);
        number["description"] = storedNumber;
        node["anyOf"] = Json::array({Json{{"enum", words}}, number});
        break;
    }
    case Kind::Number:
        node.update(integerSchema(row.low, row.high));
        break;
    case Kind::Flag:
    case Kind::RouteEnabled:
    case Kind::DerivedFlag:
        node["type"] = "boolean";
        break;
    case Kind::ByteFlag:
        node["anyOf"] = Json::array({Json{{"type", "boolean"}}, integerSchema(0, 255)});
        break;
    case Kind::Level: node["$ref"] = "#/$defs/level"; break;
    case Kind::Name:
        node["description"] = row.description + "; at most " + std::to_string(savedNameBytes) + " bytes of UTF-8";
        node["$ref"] = "#/$defs/name";
        break;
    case Kind::Zone: node["$ref"] = "#/$defs/zone"; break;
    case Kind::Bridge: node["$ref"] = "#/$defs/bridge"; break;
    case Kind::Action: node["$ref"] = "#/$defs/action"; break;
    }
    return node;
}

// The children of a group, in the order of the table.
std::vector<std::string> childrenOf(const std::string& prefix)
{
    std::vector<std::string> children;
    const std::vector<std::string> parts = prefix.empty() ? std::vector<std::string>{} : settings::splitKey(prefix);
    for (const Leaf& row : registry().rows) {
        if (row.path.size() <= parts.size() || !std::equal(parts.begin(), parts.end(), row.path.begin()))
            continue;
        const std::string& child = row.path[parts.size()];
        if (std::find(children.begin(), children.end(), child) == children.end())
            children.push_back(child);
    }
    return children;
}

std::string joinKey(const std::string& prefix, const std::string& child)
{
    return prefix.empty() ? child : prefix + "." + child;
}

// An IR route's command and its switch: a route that is on keeps a command
// of 0 to 127, one that is off a command of 1 to 128.
Json routeRule()
{
    auto when = [](bool enabled, Json refused) {
        Json rule = Json::object();
        rule["if"] = Json{{"properties", Json{{"enabled", Json{{"const", enabled}}}}}, {"required", Json::array({"enabled"})}};
        rule["then"] = Json{{"properties", Json{{"command", Json{{"not", std::move(refused)}}}}}};
        return rule;
    };
    return Json::array({when(true, Json{{"const", 128}}), when(false, Json{{"enum", Json::array({0, "0"})}})});
}

Json groupSchema(const std::string& key)
{
    const settings::Table& reg = registry();
    if (const Leaf* row = reg.find(key))
        return leafSchema(*row);
    const settings::Container& group = reg.containers.at(key);
    Json node = Json::object();
    if (!key.empty())
        node["description"] = group.description;
    if (group.array) {
        node["type"] = "array";
        node["minItems"] = group.size;
        node["maxItems"] = group.size;
        node["items"] = groupSchema(joinKey(key, "0"));
        return node;
    }
    node["type"] = "object";
    Json properties = Json::object();
    Json required = Json::array();
    if (key.empty()) {
        Json format = integerSchema(1, formatVersion);
        format["description"] = "version of this text form, the latest its keys and words need; a program refuses a "
                                "text of a later format than it knows";
        properties["format"] = std::move(format);
        required.push_back("format");
        properties["site"] = siteObjectSchema();
    }
    for (const std::string& child : childrenOf(key)) {
        const std::string childKey = joinKey(key, child);
        properties[child] = groupSchema(childKey);
        const Leaf* row = reg.find(childKey);
        if (!row || (row->kind != Kind::DerivedFlag && row->since <= 1))
            required.push_back(child); // a key that came later is required by the format (laterKeys)
    }
    node["properties"] = std::move(properties);
    node["required"] = std::move(required);
    node["additionalProperties"] = false;
    if (childrenOf(key) == std::vector<std::string>{"command", "enabled", "rc5System", "rc5Command"})
        node["allOf"] = routeRule();
    return node;
}

// A key that came with format v is required of a text of format v or later:
// for each such format, "if" the format is one of them, "then" each of its keys.
Json laterKeys()
{
    Json rules = Json::array();
    for (int version = 2; version <= formatVersion; ++version) {
        Json keys = Json::array();
        for (const Leaf& row : registry().rows) {
            if (row.since != version || row.kind == Kind::DerivedFlag)
                continue;
            Json node = Json{{"required", Json::array({row.path.back()})}};
            for (std::size_t p = row.path.size() - 1; p-- > 0;)
                node = settings::isIndex(row.path[p]) ? Json{{"items", node}}
                                                      : Json{{"properties", Json{{row.path[p], node}}}};
            if (std::find(keys.begin(), keys.end(), node) == keys.end())
                keys.push_back(std::move(node)); // the entries of an array alike
        }
        if (!keys.empty())
            rules.push_back(Json{{"if", Json{{"properties", Json{{"format", Json{{"minimum", version}}}}}}},
                                 {"then", Json{{"allOf", std::move(keys)}}}});
    }
    return rules;
}

Json definitions()
{
    Json defs = Json::object();
    defs["name"] = Json{
        {"description", "a name of at most " + std::to_string(savedNameBytes)
                            + " bytes of UTF-8; \\xHH stands for a byte that is not part of UTF-8, \\\\ for a "
                              "backslash; never the byte 0"},
        {"type", "string"},
        {"maxLength", 4 * savedNameBytes},
        {"pattern", std::string("^(?:") + nameCharacter + R"(|\\\\|\\x(?:[1-9A-Fa-f][0-9A-Fa-f]|0[1-9A-Fa-f]))*)" + textEnd}};
    defs["name"].update(asciiNameBytes(R"(\\x[0-9A-Fa-f]{2})"));
    const Leaf& level = registry().rows[static_cast<std::size_t>(registry().byKey.at("sources.0.inputLevel.IN1"))];
    defs["level"] = Json{{"description", "an attenuation in dB, 0 or negative (-" + std::to_string(level.strictHigh)
                                             + " to 0 in the editor)"},
                         {"type", "integer"},
                         {"minimum", -level.high},
                         {"maximum", 0}};
    Json inputs = Json::array();
    for (int k = 0; k < inputCount; ++k)
        inputs.push_back(inputName(k));
    Json single = Json::array({"none"});
    for (const Json& input : inputs)
        single.push_back(input);
    defs["zone"] = Json{{"anyOf", Json::array({Json{{"enum", single}},
                                               Json{{"type", "array"},
                                                    {"minItems", 2},
                                                    {"uniqueItems", true},
                                                    {"items", Json{{"enum", inputs}}}}})}};
    defs["bridge"] = Json{{"anyOf", Json::array({Json{{"type", "boolean"}}, Json{{"enum", Json::array({"left", "right"})}}})}};
    // "on after Ns" with N from 0 to 126, "off after Ns" with N from 0 to 127,
    // digits without leading zeros; nothing after the text.
    defs["action"] = Json{
        {"type", "string"},
        {"pattern", std::string("^(unchanged|on after ([0-9]|[1-9][0-9]|1[01][0-9]|12[0-6])s|off after "
                                "([0-9]|[1-9][0-9]|1[01][0-9]|12[0-7])s)")
                        + textEnd}};
    return defs;
}

Json schemaJson()
{
    Json schema = Json::object();
    schema["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    schema["$id"] = "https://travin.invalid/travin-config.schema.json";
    schema["title"] = "Travin configuration";
    schema["description"] = "A configuration of a Travin amplifier and its Bendur outlet unit as written by "
                            "travin-config --export and read by travin-config --import. Names are UTF-8; a byte that "
                            "is not part of UTF-8 is written \\xHH and a backslash as two backslashes.";
    schema.update(groupSchema(""));
    if (const Json later = laterKeys(); !later.empty())
        schema["allOf"] = later;
    schema["$defs"] = definitions();
    return schema;
}

} // namespace

const std::string& schemaText()
{
    static const std::string text = schemaJson().dump(2) + "\n";
    return text;
}

namespace {

// The schema of one setting within the document's schema, found by its key's
// parts: an object's "properties", an array's "items"; nullptr when it has none.
Json* schemaOf(Json& schema, const std::vector<std::string>& path)
{
    Json* node = &schema;
    for (const std::string& part : path) {
        const char* member = settings::isIndex(part) ? "items" : "properties";
        if (!node->is_object() || !node->contains(member))
            return nullptr;
        node = &(*node)[member];
        if (!settings::isIndex(part)) {
            if (!node->contains(part))
                return nullptr;
            node = &(*node)[part];
        }
    }
    return node;
}

// What the editor writes for a setting, as a schema can state it.
Json strictSchemaOf(const Leaf& leaf)
{
    Json schema = Json::object();
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand: {
        const Json words = listWords(leaf, true);
        schema["enum"] = words;
        break;
    }
    case Kind::Number:
        if (!leaf.strictValues.empty()) {
            schema["enum"] = leaf.strictValues;
        } else {
            schema["type"] = "integer";
            schema["minimum"] = leaf.strictLow;
            schema["maximum"] = leaf.strictHigh;
        }
        break;
    case Kind::Flag:
    case Kind::ByteFlag:
    case Kind::RouteEnabled:
    case Kind::Bridge:
        schema["type"] = "boolean";
        break;
    case Kind::DerivedFlag:
        return false; // written only when a file breaks its rule
    case Kind::Level:
        schema["type"] = "integer";
        schema["minimum"] = -leaf.strictHigh;
        schema["maximum"] = 0;
        break;
    case Kind::Name:
        // UTF-8 only: no \xHH, a backslash as two, each byte at most two characters.
        schema["type"] = "string";
        schema["maxLength"] = 2 * static_cast<int>(savedNameBytes);
        schema["pattern"] = std::string("^(?:") + nameCharacter + R"(|\\\\)*)" + textEnd;
        schema.update(asciiNameBytes(""));
        break;
    case Kind::Zone: {
        Json inputs = Json::array({"none"});
        for (int k = 0; k < inputCount; ++k)
            inputs.push_back(inputName(k));
        schema["enum"] = inputs;
        break;
    }
    case Kind::Action:
        schema["type"] = "string";
        schema["pattern"] = "^(unchanged|(on|off) after [0-" + std::to_string(leaf.strictHigh - 1) + "]s)" + textEnd;
        break;
    }
    return schema;
}

} // namespace

const std::string& strictSchemaText()
{
    static const std::string text = [] {
        Json schema = schemaJson();
        schema["$id"] = "https://travin.invalid/travin-config.strict.schema.json";
        schema["description"] = schema.value("description", std::string())
                                + " This schema is the strict one: it admits only what the editor itself writes"
                                  " (travin-config --lint reports the rest).";
        for (const Leaf& leaf : registry().rows) {
            Json* node = schemaOf(schema, leaf.path);
            if (!node)
                continue;
            const Json strict = strictSchemaOf(leaf);
            if (!strict.is_object() || !node->is_object() || !node->contains("description")) {
                *node = strict;
                continue;
            }
            Json described = Json::object();
            described["description"] = (*node)["description"];
            described.update(strict);
            *node = std::move(described);
        }
        return schema.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
    }();
    return text;
}

} // namespace core::textform
