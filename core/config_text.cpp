#include "core/config_text.h"

#include "core/config_image.h"
#include "core/device_settings.h"
#include "core/json_reader.h"
#include "core/utf8.h"
#include "text/language_switch.h"
#include "text/language_table.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <array>
#include <string_view>
#include <unordered_map>

namespace core::textform {
namespace {

using Json = nlohmann::ordered_json;

using settings::Kind;
using Leaf = settings::Setting;
using settings::Word;

const settings::Table& registry() { return settings::table(); }

struct Values {
    std::vector<int> number;
    std::vector<std::string> text;
};

bool sameWord(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// --- Names -----------------------------------------------------------------

std::string escapeName(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const utf8::Character c = utf8::decode(bytes, i);
        const std::size_t length = c.valid ? c.length : 0;
        if (length == 0) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 0xF];
            ++i;
        } else if (bytes[i] == '\\') {
            out += "\\\\";
            ++i;
        } else {
            out.append(bytes, i, length);
            i += length;
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Why a name is refused: in English, and as a message of the table with
// its values after the key.
struct NameFault {
    std::string error; // empty: none
    text::CommandText id = text::CommandText::NameBackslash;
    std::vector<std::string> values;
};

NameFault nameFault(text::CommandText id, std::vector<std::string> values)
{
    std::vector<std::string> english{"{1}"};
    english.insert(english.end(), values.begin(), values.end());
    std::string error = text::commandMessage(id, text::English, english);
    error.erase(0, std::string("{1}: ").size()); // the key comes before it
    return NameFault{error, id, std::move(values)};
}

// The bytes an escaped name stands for; no `fault` on success.
std::string unescapeName(const std::string& text, NameFault& fault)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 && hexDigit(text[i + 3]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            fault = nameFault(text::CommandText::NameBackslash, {});
            return {};
        }
    }
    if (out.find('\0') != std::string::npos)
        fault = nameFault(text::CommandText::NameByteZero, {});
    else if (out.size() > savedNameBytes)
        fault = nameFault(text::CommandText::NameTooLong, {std::to_string(out.size()), std::to_string(savedNameBytes)});
    return out;
}

// --- Values as JSON ----------------------------------------------------------

std::string joinWords(const std::vector<Word>& words)
{
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i)
        out += (i ? ", \"" : "\"") + words[i].text + "\"";
    return out;
}

std::string inputName(int k) { return "IN" + std::to_string(k + 1); }

std::string actionText(int v)
{
    if (v == 0)
        return "unchanged";
    return (v > 0 ? "on after " : "off after ") + std::to_string(std::abs(v) - 1) + "s";
}

// The JSON value of a leaf; a DerivedFlag gives its value also when it follows its rule.
Json encode(const Leaf& leaf, const Values& values, std::size_t i, const ConfigModel& model)
{
    const int v = values.number[i];
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand:
        for (const Word& word : leaf.words)
            if (word.stored == v)
                return word.text;
        return v;
    case Kind::Number:
        return v;
    case Kind::Flag:
    case Kind::RouteEnabled:
        return v != 0;
    case Kind::DerivedFlag:
        return v < 0 ? leaf.rule(model) : v != 0;
    case Kind::ByteFlag:
        if (v == 0 || v == 1)
            return v == 1;
        return v;
    case Kind::Level:
        return -v;
    case Kind::Name:
        return escapeName(values.text[i]);
    case Kind::Zone: {
        std::vector<std::string> inputs;
        for (int k = 0; k < inputCount; ++k)
            if ((v >> k) & 1)
                inputs.push_back(inputName(k));
        if (inputs.empty())
            return "none";
        if (inputs.size() == 1)
            return inputs.front();
        return inputs;
    }
    case Kind::Bridge:
        return v == 3 ? Json(true) : v == 0 ? Json(false) : Json(v == 1 ? "left" : "right");
    case Kind::Action:
        return actionText(v);
    }
    return nullptr;
}

std::string describe(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

struct Decoded {
    int number = 0;
    std::string text;
    std::string error; // what is wrong and what is allowed
    // NotAllowed or WriteInstead of the message table, with the value given
    // and what is allowed or to be written; none for the other errors.
    std::optional<text::CommandText> refusal;
    std::vector<std::string> values;
};

std::string allowedRange(int low, int high) { return std::to_string(low) + " to " + std::to_string(high); }

std::string allowedNumbers(const Leaf& leaf, bool strict)
{
    if (strict && !leaf.strictValues.empty()) {
        std::string out;
        for (std::size_t i = 0; i < leaf.strictValues.size(); ++i)
            out += (i ? ", " : "") + std::to_string(leaf.strictValues[i]);
        return out;
    }
    return strict ? allowedRange(leaf.strictLow, leaf.strictHigh) : allowedRange(leaf.low, leaf.high);
}

bool numberAllowed(const Leaf& leaf, long long v, bool strict)
{
    if (v < leaf.low || v > leaf.high)
        return false;
    if (!strict)
        return true;
    if (!leaf.strictValues.empty())
        return std::find(leaf.strictValues.begin(), leaf.strictValues.end(), v) != leaf.strictValues.end();
    return v >= leaf.strictLow && v <= leaf.strictHigh;
}

// Parses "on after 3s", "off after 0s" or "unchanged" into an outlet action;
// `canonical` tells whether the text is written as the form writes it (no
// leading zeros).
bool parseAction(const std::string& text, long long& v, bool& canonical)
{
    canonical = true;
    if (text == "unchanged") {
        v = 0;
        return true;
    }
    const bool on = text.rfind("on after ", 0) == 0;
    const bool off = text.rfind("off after ", 0) == 0;
    if (!on && !off)
        return false;
    std::string rest = text.substr(on ? 9 : 10);
    if (rest.size() < 2 || rest.size() > 5 || rest.back() != 's')
        return false;
    rest.pop_back();
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    canonical = rest.size() == 1 || rest[0] != '0';
    const long long seconds = std::stoll(rest);
    v = on ? seconds + 1 : -(seconds + 1);
    return true;
}

// A whole number: a JSON integer, or a number with a zero fraction (6.0), as
// JSON Schema's "integer" takes it. Far-off values are held to +-2^20.
bool wholeNumber(const Json& value, long long& v)
{
    constexpr long long far = 1 << 20;
    if (value.is_number_unsigned()) {
        v = static_cast<long long>(std::min<std::uint64_t>(value.get<std::uint64_t>(), far));
        return true;
    }
    if (value.is_number_integer()) {
        v = std::max(std::min(value.get<long long>(), far), -far);
        return true;
    }
    if (!value.is_number_float())
        return false;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d)
        return false;
    v = d > static_cast<double>(far) ? far : d < -static_cast<double>(far) ? -far : static_cast<long long>(d);
    return true;
}

// " is not allowed; write "medium"": for a text that only differs in case or
// form from what the form writes.
void writeInstead(Decoded& d, const std::string& given, const std::string& instead)
{
    d.refusal = text::CommandText::WriteInstead;
    d.values = {given, instead};
    d.error = given + " is not allowed; write \"" + instead + "\"";
}

Decoded decode(const Leaf& leaf, const Json& value, bool strict)
{
    Decoded d;
    const std::string given = json::excerpt(value);
    auto fail = [&](const std::string& allowed) {
        d.refusal = text::CommandText::NotAllowed;
        d.values = {given, allowed};
        d.error = given + " is not allowed; allowed: " + allowed;
        return d;
    };
    auto number = [&](long long& v) { return wholeNumber(value, v); };
    long long v = 0;
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand: {
        std::vector<Word> offered;
        for (const Word& word : leaf.words)
            if (numberAllowed(leaf, word.stored, strict))
                offered.push_back(word);
        const std::string allowed = joinWords(offered) + " or the stored number, " + allowedNumbers(leaf, strict);
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            for (const std::vector<Word>* list : {&leaf.words, &leaf.aliases})
                for (const Word& word : *list) {
                    if (word.text != text)
                        continue;
                    if (strict && !numberAllowed(leaf, word.stored, strict))
                        return fail(allowed);
                    d.number = word.stored;
                    return d;
                }
            for (const std::vector<Word>* list : {&leaf.words, &leaf.aliases})
                for (const Word& word : *list)
                    if (sameWord(word.text, text)) {
                        writeInstead(d, given, word.text);
                        return d;
                    }
            return fail(allowed);
        }
        if (!number(v) || !numberAllowed(leaf, v, strict))
            return fail(allowed);
        d.number = static_cast<int>(v);
        return d;
    }
    case Kind::Number:
        if (!number(v) || !numberAllowed(leaf, v, strict))
            return fail("a whole number, " + allowedNumbers(leaf, strict));
        d.number = static_cast<int>(v);
        return d;
    case Kind::Flag:
    case Kind::RouteEnabled:
    case Kind::DerivedFlag:
        if (!value.is_boolean())
            return fail("true or false");
        d.number = value.get<bool>() ? 1 : 0;
        return d;
    case Kind::ByteFlag:
        if (value.is_boolean()) {
            d.number = value.get<bool>() ? 1 : 0;
            return d;
        }
        if (strict || !number(v) || v < 0 || v > 255)
            return fail(strict ? "true or false" : "true, false or a stored number 0 to 255");
        d.number = static_cast<int>(v);
        return d;
    case Kind::Level: {
        const int low = strict ? leaf.strictHigh : leaf.high;
        if (!number(v) || v > 0 || v < -low)
            return fail("a level in dB, -" + std::to_string(low) + " to 0");
        d.number = static_cast<int>(-v);
        return d;
    }
    case Kind::Name: {
        if (!value.is_string())
            return fail("a name in quotes");
        NameFault fault;
        d.text = unescapeName(value.get<std::string>(), fault);
        if (!fault.error.empty()) {
            d.error = fault.error;
            d.refusal = fault.id;
            d.values = fault.values;
        }
        return d;
    }
    case Kind::Zone: {
        const std::string allowed = strict ? "\"none\" or one input, \"IN1\" to \"IN7\""
                                           : "\"none\", one input \"IN1\" to \"IN7\" or an array of two or more "
                                             "different inputs";
        // The input a text names (-1 for none), and whether it is written as the form writes it.
        auto input = [](const Json& item, bool& exact) {
            exact = false;
            if (!item.is_string())
                return -1;
            for (int k = 0; k < inputCount; ++k)
                if (sameWord(item.get<std::string>(), inputName(k))) {
                    exact = item.get<std::string>() == inputName(k);
                    return k;
                }
            return -1;
        };
        bool exact = false;
        if (value.is_string() && sameWord(value.get<std::string>(), "none")) {
            if (value.get<std::string>() != "none")
                writeInstead(d, given, "none");
            return d;
        }
        if (value.is_string()) {
            const int k = input(value, exact);
            if (k < 0)
                return fail(allowed);
            if (!exact)
                writeInstead(d, given, inputName(k));
            d.number = 1 << k;
            return d;
        }
        if (strict || !value.is_array())
            return fail(allowed);
        std::vector<int> inputs;
        bool allExact = true;
        for (const Json& item : value) {
            const int k = input(item, exact);
            if (k < 0)
                return fail(allowed);
            allExact = allExact && exact;
            inputs.push_back(k);
            d.number |= 1 << k;
        }
        std::vector<int> different = inputs;
        std::sort(different.begin(), different.end());
        different.erase(std::unique(different.begin(), different.end()), different.end());
        if (different.empty())
            writeInstead(d, given, "none");
        else if (different.size() == 1)
            writeInstead(d, given, inputName(different.front()));
        else if (different.size() != inputs.size() || !allExact) {
            Json written = Json::array();
            for (int k : different)
                written.push_back(inputName(k));
            d.error = given + " is not allowed; write " + json::excerpt(written);
        }
        return d;
    }
    case Kind::Bridge:
        if (value.is_boolean()) {
            d.number = value.get<bool>() ? 3 : 0;
            return d;
        }
        if (!strict && value.is_string() && (value == "left" || value == "right")) {
            d.number = value == "left" ? 1 : 2;
            return d;
        }
        return fail(strict ? "true or false" : "true, false, \"left\" or \"right\"");
    case Kind::Action: {
        const int most = strict ? 5 : 126;
        const std::string allowed = "\"unchanged\", \"on after Ns\" or \"off after Ns\" with N from 0 to "
                                    + std::to_string(most) + (strict ? "" : " (off: 127)");
        bool canonical = true;
        if (!value.is_string() || !parseAction(value.get<std::string>(), v, canonical) || !numberAllowed(leaf, v, strict))
            return fail(allowed);
        if (!canonical) {
            writeInstead(d, given, actionText(static_cast<int>(v)));
            return d;
        }
        d.number = static_cast<int>(v);
        return d;
    }
    }
    return fail("nothing");
}

// --- Whole models --------------------------------------------------------------

Values readValues(const ConfigModel& model)
{
    const settings::Table& reg = registry();
    Values values;
    values.number.resize(reg.rows.size());
    values.text.resize(reg.rows.size());
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        if (leaf.kind == Kind::Name)
            values.text[i] = savedName(leaf.nameOf(model)); // what the image keeps
        else if (leaf.kind == Kind::DerivedFlag)
            values.number[i] = leaf.get(model) == (leaf.rule(model) ? 1 : 0) ? -1 : leaf.get(model);
        else
            values.number[i] = leaf.get(model);
    }
    return values;
}

// Checks what only a pair of leaves can break: an IR route that is off keeps
// a command of 1 to 128, one that is on a command of 0 to 127.
std::optional<text::CommandText> checkRoutes(const Values& values, std::string& key)
{
    const settings::Table& reg = registry();
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        if (leaf.kind != Kind::RouteEnabled)
            continue;
        const int command = values.number[static_cast<std::size_t>(leaf.partner)];
        if (values.number[i] && command > 127) {
            key = reg.rows[static_cast<std::size_t>(leaf.partner)].key;
            return text::CommandText::RouteCommandRange;
        }
        if (!values.number[i] && command == 0) {
            key = leaf.key;
            return text::CommandText::RouteZeroOff;
        }
    }
    return std::nullopt;
}

void writeValues(const Values& values, ConfigModel& model)
{
    const settings::Table& reg = registry();
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        switch (leaf.kind) {
        case Kind::Name:
            leaf.setName(model, values.text[i]);
            break;
        case Kind::DerivedFlag:
            break;
        case Kind::RouteCommand:
            break; // written with its partner: the magnitude first, then the sign
        case Kind::RouteEnabled:
            reg.rows[static_cast<std::size_t>(leaf.partner)].set(model, values.number[static_cast<std::size_t>(leaf.partner)]);
            leaf.set(model, values.number[i]);
            break;
        default:
            leaf.set(model, values.number[i]);
        }
    }
    // The flags kept in step with other settings, once those are all in place.
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        if (leaf.kind == Kind::DerivedFlag)
            leaf.set(model, values.number[i] < 0 ? (leaf.rule(model) ? 1 : 0) : values.number[i]);
    }
}

void insert(Json& root, const std::vector<std::string>& path, Json value)
{
    Json* node = &root;
    for (std::size_t p = 0; p + 1 < path.size(); ++p) {
        const bool nextIsIndex = settings::isIndex(path[p + 1]);
        Json& child = node->is_array() ? (*node)[static_cast<std::size_t>(std::stoi(path[p]))] : (*node)[path[p]];
        if (child.is_null())
            child = nextIsIndex ? Json::array() : Json::object();
        node = &child;
    }
    if (node->is_array())
        (*node)[static_cast<std::size_t>(std::stoi(path.back()))] = std::move(value);
    else
        (*node)[path.back()] = std::move(value);
}

// Whether row i is written; with `full`, the flags that follow their rule are too.
bool written(const Leaf& leaf, const Values& values, std::size_t i, bool full)
{
    return full || leaf.kind != Kind::DerivedFlag || values.number[i] >= 0;
}

// The format the text of these values needs: the latest of the versions that
// came with each key written and with each word written.
int neededFormat(const Values& values, bool full)
{
    const settings::Table& reg = registry();
    int format = 1;
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        if (!written(leaf, values, i, full))
            continue;
        format = std::max(format, leaf.since);
        if (leaf.kind == Kind::Choice || leaf.kind == Kind::RouteCommand)
            for (const Word& word : leaf.words)
                if (word.stored == values.number[i]) {
                    format = std::max(format, word.since);
                    break;
                }
    }
    return format;
}

// The document; with `full`, the flags that follow their rule are written too.
Json toJson(const ConfigModel& model, bool full)
{
    const settings::Table& reg = registry();
    const Values values = readValues(model);
    Json root = Json::object();
    root["format"] = neededFormat(values, full);
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        if (written(leaf, values, i, full))
            insert(root, leaf.path, encode(leaf, values, i, model));
    }
    return root;
}

const Json* find(const Json& root, const std::vector<std::string>& path)
{
    const Json* node = &root;
    for (const std::string& part : path) {
        if (node->is_object()) {
            const auto it = node->find(part);
            if (it == node->end())
                return nullptr;
            node = &*it;
        } else if (node->is_array() && settings::isIndex(part) && static_cast<std::size_t>(std::stoi(part)) < node->size()) {
            node = &(*node)[static_cast<std::size_t>(std::stoi(part))];
        } else {
            return nullptr;
        }
    }
    return node;
}

TextResult failure(const std::string& error) { return TextResult{false, json::oneLine(error), {}, {}, -1}; }

// A refusal of the message table: its English as the error, its values kept
// for the other languages.
TextResult refusal(text::CommandText id, std::vector<std::string> values)
{
    for (std::string& value : values)
        if (!text::isCommandPart(value))
            value = json::oneLine(value);
    TextResult result{false, text::commandMessage(id, text::English, values), id, {}, -1};
    result.values = std::move(values);
    return result;
}

// A value of `key` that is refused.
TextResult refusedValue(const std::string& key, const Decoded& d)
{
    if (!d.refusal)
        return failure(key + ": " + d.error);
    std::vector<std::string> values{key};
    values.insert(values.end(), d.values.begin(), d.values.end());
    return refusal(*d.refusal, values);
}

// Every key of the document must be one the form knows, in a container of the right shape.
TextResult checkShape(const Json& node, const std::string& key)
{
    const TextResult fine{true, {}, {}, {}, -1};
    const settings::Table& reg = registry();
    if (reg.byKey.count(key))
        return fine;
    const std::string name = key.empty() ? std::string("the text") : json::shortened(key);
    const auto container = reg.containers.find(key);
    if (container == reg.containers.end())
        return refusal(text::CommandText::UnknownKey, {name});
    if (container->second.array) {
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
        if (key.empty() && child == "format")
            continue;
        const TextResult shape = checkShape(value, key.empty() ? child : key + "." + child);
        if (!shape.ok)
            return shape;
    }
    return fine;
}


bool parseInteger(const std::string& text, long long& v)
{
    const std::size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
    if (digits == 0 || digits > 6)
        return false;
    if (!std::all_of(text.end() - static_cast<std::ptrdiff_t>(digits), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    v = std::stoll(text);
    return true;
}

// The JSON value that a --set VALUE stands for, for this kind of setting.
Json valueFromText(const Leaf& leaf, const std::string& text)
{
    long long v = 0;
    switch (leaf.kind) {
    case Kind::Name:
    case Kind::Zone:
    case Kind::Action:
        return text;
    case Kind::Flag:
    case Kind::RouteEnabled:
    case Kind::DerivedFlag:
    case Kind::Bridge:
    case Kind::ByteFlag:
        if (text == "true" || text == "false")
            return text == "true";
        return text;
    case Kind::Choice:
    case Kind::RouteCommand:
        for (const std::vector<Word>* list : {&leaf.words, &leaf.aliases})
            for (const Word& word : *list)
                if (sameWord(word.text, text))
                    return text;
        return parseInteger(text, v) ? Json(v) : Json(text);
    case Kind::Number:
    case Kind::Level:
        return parseInteger(text, v) ? Json(v) : Json(text);
    }
    return text;
}

} // namespace

std::string exportText(const ConfigModel& model)
{
    return toJson(model, false).dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
}

// The factory values in `language` (a language of the text; German, as the
// factory file is, for a number that is none).
Values factoryValues(int language)
{
    ConfigModel factory;
    SetDefaults(factory);
    if (text::isLanguage(language))
        text::selectLanguage(factory, language);
    return readValues(factory);
}

static TextResult importDocument(const Json& document, ConfigModel& model, const std::vector<int>& since)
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

    const settings::Table& reg = registry();
    Values values;
    values.number.resize(reg.rows.size());
    values.text.resize(reg.rows.size());
    std::optional<Values> factory; // made when a key that came later is missing
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        const Json* value = find(document, leaf.path);
        if (!value) {
            if (leaf.kind == Kind::DerivedFlag) {
                values.number[i] = -1;
                continue;
            }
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
    const std::optional<text::CommandText> routes = checkRoutes(values, key);
    if (routes)
        return refusal(*routes, {key});
    writeValues(values, model);
    return TextResult{true, {}, {}, {}, -1};
}

std::vector<int> keyVersions()
{
    std::vector<int> since;
    for (const Leaf& leaf : registry().rows)
        since.push_back(leaf.since);
    return since;
}

TextResult importText(const std::string& textIn, ConfigModel& model)
{
    static const std::vector<int> since = keyVersions();
    return importText(textIn, model, since);
}

TextResult importText(const std::string& textIn, ConfigModel& model, const std::vector<int>& since)
{
    if (since.size() != registry().rows.size())
        return failure("the text cannot be read: " + std::to_string(since.size()) + " key versions for "
                       + std::to_string(registry().rows.size()) + " keys");
    const json::ReadResult read = json::read(textIn);
    if (!read.ok)
        return refusal(*read.refusal, read.values);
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
    const settings::Table& reg = registry();
    if (key != "format" && !reg.byKey.count(key) && (key.empty() || !reg.containers.count(key)))
        return refusal(text::CommandText::UnknownKeyGet, {json::shortened(key)});
    const Json document = toJson(model, true);
    const Json* node = find(document, settings::splitKey(key));
    if (!node)
        return refusal(text::CommandText::UnknownKey, {json::shortened(key)});
    value = *node;
    return TextResult{true, {}, {}, {}, -1};
}

namespace {

// Why a key that is not a setting's is refused.
TextResult unknownKey(const std::string& key)
{
    const settings::Table& reg = registry();
    const std::vector<std::string> path = settings::splitKey(key);
    // An index past the end of a list of entries.
    std::string prefix;
    for (std::size_t p = 0; p + 1 < path.size(); ++p) {
        prefix += (p ? "." : "") + path[p];
        const auto container = reg.containers.find(prefix);
        if (container != reg.containers.end() && container->second.array && settings::isIndex(path[p + 1])
            && static_cast<std::size_t>(std::stoi(path[p + 1])) >= container->second.size)
            return refusal(text::CommandText::IndexOutOfRange,
                           {json::shortened(key), prefix + ".0", prefix + "." + std::to_string(container->second.size - 1)});
    }
    if (reg.containers.count(key))
        return refusal(text::CommandText::GroupKey, {key, key + "." + (reg.containers.at(key).array ? "0" : "name")});
    return refusal(text::CommandText::UnknownKeySet, {json::shortened(key)});
}

} // namespace

TextResult getSetting(const ConfigModel& model, const std::string& key, std::string& value)
{
    Json node;
    const TextResult got = getValue(model, key, node);
    if (!got.ok)
        return got;
    if (node.is_string())
        value = node.get<std::string>();
    else if (node.is_structured())
        value = node.dump(2);
    else
        value = node.dump();
    return got;
}

TextResult wordAssignment(const std::string& word, Assignment& assignment)
{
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
    edits.edits.clear();
    edits.edits.reserve(assignments.size());
    // The key and value that last set each row, so that a flag and the setting
    // it follows, given together, are seen to agree.
    std::map<std::size_t, std::pair<std::string, int>> setBy;
    for (std::size_t n = 0; n < assignments.size(); ++n) {
        const std::string& key = assignments[n].key;
        const auto it = reg.byKey.find(key);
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
        if (leaf.kind == Kind::DerivedFlag) {
            target = static_cast<std::size_t>(reg.byKey.at(leaf.follows));
            value = leaf.implies[d.number ? 1 : 0];
        }
        const auto earlier = setBy.find(target);
        if (earlier != setBy.end() && earlier->second.first != key && earlier->second.second != value) {
            const Leaf& flag = leaf.kind == Kind::DerivedFlag ? leaf : reg[earlier->second.first];
            const std::size_t follows = static_cast<std::size_t>(reg.byKey.at(flag.follows));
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
        edits.edits.push_back(SettingEdits::Edit{static_cast<int>(target), value,
                                                 target == i ? std::move(d.text) : std::string(), static_cast<int>(n)});
    }
    return TextResult{true, {}, {}, {}, -1};
}

TextResult applySettings(ConfigModel& model, const SettingEdits& edits)
{
    const settings::Table& reg = registry();
    Values values = readValues(model);
    // The last edit of each key, for a refusal that names a key.
    std::unordered_map<int, int> lastEdit;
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
    const bool debugEdited = lastEdit.count(debugIndex) != 0;
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& row = reg.rows[i];
        const int value = values.number[i];
        if (row.plainCount == 0 || debugLevel != 0 || debugEdited || value == row.get(model)
            || settings::positionOf(row, value) < row.plainCount)
            continue;
        std::string plain;
        for (int p = 0; p < row.plainCount; ++p)
            plain += (p ? ", " : "") + std::to_string(settings::storedValue(row, p));
        return refuse(row.key, text::CommandText::DebugOnly, {std::to_string(value), plain});
    }
    ConfigModel changed = model;
    writeValues(values, changed);
    // An edit of the language is a click on its flag: the default memory
    // names follow, but for the memories edited themselves.
    if (lastEdit.count(reg.byKey.at("language"))) {
        text::renameDefaultMemories(changed, changed.languageIndex);
        for (const SettingEdits::Edit& edit : edits.edits) {
            const Leaf& leaf = reg.rows[static_cast<std::size_t>(edit.index)];
            if (leaf.kind == Kind::Name && leaf.path.front() == "memories")
                leaf.setName(changed, values.text[static_cast<std::size_t>(edit.index)]);
        }
    }
    model = std::move(changed);
    return TextResult{true, {}, {}, {}, -1};
}

TextResult setSettings(ConfigModel& model, const std::vector<std::string>& words)
{
    // In order: a word without '=' is refused once the words before it are checked.
    std::vector<Assignment> assignments;
    assignments.reserve(words.size());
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
    if (!unread.ok)
        return unread;
    return applySettings(model, edits);
}

TextResult readAssignmentLines(const std::string& textIn, AssignmentLines& read)
{
    read = AssignmentLines{};
    std::string_view text = textIn;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int number = 0;
    auto refusedAt = [&number](TextResult result) {
        result.line = number;
        return result;
    };
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const AssignmentLine line = parseAssignmentLine(std::string(text.substr(0, end)));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.refusal)
            return refusedAt(refusal(*line.refusal, line.values));
        if (!line.error.empty())
            return refusedAt(failure(line.error));
        if (line.key.empty())
            continue;
        const json::ReadResult value = json::read(line.value); // read once already: compact JSON
        if (!value.ok)
            return refusedAt(failure(json::shortened(line.key) + ": " + value.error));
        if (line.key == "format") {
            // The version of the lines that follow: one this program reads, before every setting.
            long long version = 0;
            const std::string known = std::to_string(formatVersion);
            if (!read.assignments.empty())
                return refusedAt(refusal(text::CommandText::LinesFormatNotFirst, {known}));
            if (!wholeNumber(value.value, version) || version < 1)
                return refusedAt(refusal(text::CommandText::LinesFormatUnknown, {json::excerpt(value.value), known}));
            if (version > formatVersion)
                return refusedAt(refusal(text::CommandText::FormatNewer, {json::excerpt(value.value), known}));
            read.format = static_cast<int>(version);
            continue;
        }
        read.assignments.push_back(Assignment{line.key, value.value});
        read.lines.push_back(number);
    }
    return TextResult{true, {}, {}, {}, -1};
}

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

namespace {

// Blanks around a part of a line: spaces, tabs and a Windows line end.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string exportLines(const ConfigModel& model)
{
    const settings::Table& reg = registry();
    const Values values = readValues(model);
    std::string text = "format = " + std::to_string(neededFormat(values, true)) + "\n";
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        text += leaf.key + " = " + encode(leaf, values, i, model).dump(-1, ' ', false, Json::error_handler_t::strict) + "\n";
    }
    return text;
}

std::string hexLines(const std::string& bytes)
{
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        std::string line;
        for (int shift = 28; shift >= 0; shift -= 4)
            line += hex[(at >> shift) & 0xF];
        line += ' ';
        std::string ascii;
        for (std::size_t k = 0; k < 16; ++k) {
            if (k % 8 == 0)
                line += ' ';
            if (at + k < bytes.size()) {
                const auto b = static_cast<unsigned char>(bytes[at + k]);
                line += hex[b >> 4];
                line += hex[b & 0xF];
                line += ' ';
                ascii += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
            } else {
                line += "   ";
            }
        }
        text += line + " |" + ascii + "|\n";
    }
    return text;
}

// A line refused with a message of the table: its English as the error.
void refuseLine(AssignmentLine& result, text::CommandText id, std::vector<std::string> values)
{
    for (std::string& value : values)
        if (!text::isCommandPart(value))
            value = json::oneLine(value);
    result.error = json::oneLine(text::commandMessage(id, text::English, values));
    result.refusal = id;
    result.values = std::move(values);
}

AssignmentLine parseAssignmentLine(const std::string& line)
{
    AssignmentLine result;
    const std::string text = trimmed(line);
    if (text.empty() || text[0] == '#')
        return result;
    const std::size_t equals = text.find('=');
    const std::string key = trimmed(text.substr(0, equals == std::string::npos ? text.size() : equals));
    if (equals == std::string::npos || key.empty()) {
        refuseLine(result, text::CommandText::LineNotAssignment, {json::shortened(text)});
        return result;
    }
    const bool plainKey = std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
    if (!plainKey) {
        refuseLine(result, text::CommandText::LineKeyNotPlain, {json::shortened(key)});
        return result;
    }
    const std::string valueText = trimmed(text.substr(equals + 1));
    if (valueText.empty()) {
        refuseLine(result, text::CommandText::LineNoValue, {json::shortened(key)});
        return result;
    }
    const json::ReadResult read = json::read(valueText);
    if (!read.ok) {
        // "parse error at line 1, column C": the column counted in the value.
        refuseLine(result, text::CommandText::LineNotJson, {json::shortened(key), text::commandPart(*read.refusal, read.values)});
        return result;
    }
    result.key = key;
    result.value = describe(read.value);
    return result;
}

std::vector<SettingChange> differences(const ConfigModel& a, const ConfigModel& b)
{
    const settings::Table& reg = registry();
    const Values va = readValues(a);
    const Values vb = readValues(b);
    std::vector<SettingChange> changes;
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        const std::string ja = describe(encode(leaf, va, i, a));
        const std::string jb = describe(encode(leaf, vb, i, b));
        if (ja != jb)
            changes.push_back(SettingChange{leaf.key, ja, jb});
    }
    return changes;
}

std::string differencesJson(const ConfigModel& a, const ConfigModel& b)
{
    Json list = Json::array();
    for (const SettingChange& change : differences(a, b)) {
        Json entry = Json::object();
        entry["key"] = change.key;
        entry["a"] = json::read(change.a).value;
        entry["b"] = json::read(change.b).value;
        list.push_back(std::move(entry));
    }
    return list.dump(2) + "\n";
}

int keyIndex(const std::string& key)
{
    const settings::Table& reg = registry();
    const auto it = reg.byKey.find(key);
    return it == reg.byKey.end() ? -1 : it->second;
}

bool isListSetting(int index)
{
    const settings::Table& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.rows.size())
        return false;
    const Leaf& leaf = reg.rows[static_cast<std::size_t>(index)];
    return leaf.kind == Kind::Choice || (leaf.kind == Kind::Number && !leaf.strictValues.empty());
}

bool valueOffered(const ConfigModel& model, int index)
{
    const settings::Table& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.rows.size())
        return false;
    const Leaf& leaf = reg.rows[static_cast<std::size_t>(index)];
    if (leaf.kind == Kind::Name) {
        const std::string name = savedName(leaf.nameOf(model));
        return utf8::isValid(name) && name.find('\0') == std::string::npos;
    }
    const int v = leaf.get(model);
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand:
    case Kind::Number:
    case Kind::Action:
        return numberAllowed(leaf, v, true);
    case Kind::Flag:
    case Kind::RouteEnabled:
        return true;
    case Kind::ByteFlag:
        return v == 0 || v == 1;
    case Kind::DerivedFlag:
        return v == (leaf.rule(model) ? 1 : 0);
    case Kind::Level:
        return v >= 0 && v <= leaf.strictHigh;
    case Kind::Zone:
        return (v & (v - 1)) == 0; // none or one input
    case Kind::Bridge:
        return v == 0 || v == 3;
    case Kind::Name:
        break;
    }
    return false;
}

std::string valueText(const ConfigModel& model, int index)
{
    const settings::Table& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.rows.size())
        return {};
    const std::size_t i = static_cast<std::size_t>(index);
    const Leaf& leaf = reg.rows[i];
    Values values;
    values.number.resize(reg.rows.size());
    values.text.resize(reg.rows.size());
    if (leaf.kind == Kind::Name)
        values.text[i] = savedName(leaf.nameOf(model));
    else
        values.number[i] = leaf.get(model);
    const Json value = encode(leaf, values, i, model);
    return value.is_string() ? value.get<std::string>() : describe(value);
}

std::string offeredValues(int index)
{
    const settings::Table& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.rows.size())
        return {};
    const Leaf& leaf = reg.rows[static_cast<std::size_t>(index)];
    switch (leaf.kind) {
    case Kind::Name:
    case Kind::Zone:
    case Kind::Bridge:
    case Kind::Flag:
    case Kind::RouteEnabled:
    case Kind::DerivedFlag:
        return {}; // not numbers
    case Kind::ByteFlag:
        return "0, 1";
    default:
        break;
    }
    if (leaf.strictValues.empty())
        return std::to_string(leaf.strictLow) + "–" + std::to_string(leaf.strictHigh);
    std::string out;
    for (std::size_t k = 0; k < leaf.strictValues.size(); ++k)
        out += (k ? ", " : "") + std::to_string(leaf.strictValues[k]);
    return out;
}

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

Json leafSchema(const Leaf& row)
{
    Json node = Json::object();
    node["description"] = row.description;
    switch (row.kind) {
    case Kind::Choice:
    case Kind::RouteCommand: {
        Json words = Json::array();
        for (const std::vector<Word>* list : {&row.words, &row.aliases})
            for (const Word& word : *list)
                words.push_back(word.text);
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
        Json words = Json::array();
        for (const std::vector<Word>* list : {&leaf.words, &leaf.aliases})
            for (const Word& word : *list)
                if (numberAllowed(leaf, word.stored, true))
                    words.push_back(word.text);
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
