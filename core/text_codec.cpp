/*
 * Translates settings between the model and their JSON text, one row of the registry at a time.
 * The kind of a row decides how encode shows its number or name and how decode checks and reads it
 * back. Whole models pass through Values, two arrays indexed by registry row: readValues fills
 * them and writeValues puts them into a model, while checkRoutes judges the pairs of rows that
 * decode, seeing one value, cannot. In Values a derived flag of -1 means that it follows its rule.
 * Most refusals carry a message id and its values beside the English text, so that they can be
 * said in another language.
 */
#include "core/text_codec.h"

#include "core/config_image.h"
#include "text/language_table.h"
#include "text/utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace core::textform {

const settings::Table& registry() { return settings::table(); }

bool sameWord(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
    // The casts are needed because std::tolower is undefined for negative char values, which bytes
    // above 127 can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// --- Names -----------------------------------------------------------------

namespace {

// Gives 0 to 15 for a digit in either case and -1 for anything else; unescapeName tests for -1
// before it joins two digits to a byte.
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

// Fills the message's first place with "{1}" itself, so the placeholder survives and can be cut
// off with the colon and space after it. This relies on the English message beginning with "{1}:
// "; otherwise five characters of its text would be lost. refusedValue puts the key in that first
// place later.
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
        // Two escapes exist: a doubled backslash, and \x with exactly two hex digits. "\x41" gives
        // 4 * 16 + 1 = 65, the letter A. The size tests come first in each condition, so a text
        // that ends in the middle of an escape is refused without reading past its end.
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
    // Checked on the decoded bytes, since an escape can produce a zero byte that the text does not
    // show. The length counts bytes too: "\xE9" takes four characters but counts as one, and a
    // two-byte UTF-8 letter counts as two.
    if (out.find('\0') != std::string::npos)
        fault = nameFault(text::CommandText::NameByteZero, {});
    else if (out.size() > savedNameBytes)
        fault = nameFault(text::CommandText::NameTooLong, {std::to_string(out.size()), std::to_string(savedNameBytes)});
    return out;
}

} // namespace

// The reverse of unescapeName: valid UTF-8 stays readable, a backslash is doubled, and a byte that
// belongs to no valid character becomes \x and two capital hex digits. A name with broken bytes
// thus survives the way through JSON, which holds only valid UTF-8.
std::string escapeName(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const text::utf8::Character c = text::utf8::decode(bytes, i);
        // A length of 0 stands for an invalid character. That branch moves on by one byte, so the
        // loop advances on whatever bytes it meets.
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

// --- Values as JSON ----------------------------------------------------------

std::string inputName(int k) { return "IN" + std::to_string(k + 1); }

namespace {

std::string joinWords(const std::vector<Word>& words)
{
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i)
        out += (i ? ", \"" : "\"") + words[i].text + "\"";
    return out;
}

// The sign tells on from off and the magnitude is the delay plus one, which keeps 0 free for
// "unchanged": 4 is "on after 3s" and -1 is "off after 0s". parseAction does the reverse.
std::string actionText(int v)
{
    if (v == 0)
        return "unchanged";
    return (v > 0 ? "on after " : "off after ") + std::to_string(std::abs(v) - 1) + "s";
}

} // namespace

// The JSON value of a leaf; a DerivedFlag gives its value also when it follows its rule.
Json encode(const Leaf& leaf, const Values& values, std::size_t i, const ConfigModel& model)
{
    const int v = values.number[i];
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand:
        // A stored number without a word is written as the plain number, so an unusual value is
        // still shown and not replaced by a wrong word.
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
    // 0 and 1 become false and true; another byte value keeps its number, which decode takes back
    // only when it is not strict.
    case Kind::ByteFlag:
        if (v == 0 || v == 1)
            return v == 1;
        return v;
    // Levels are stored as positive numbers and shown negative: 12 is written as -12. decode turns
    // the sign back.
    case Kind::Level:
        return -v;
    case Kind::Name:
        return escapeName(values.text[i]);
    // The number is a bit mask with bit k for input k. 0 gives "none", 4 gives "IN3", and 5 gives
    // the list of "IN1" and "IN3", so a list appears only for two or more inputs.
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
    // Two bits, 1 for left and 2 for right: both together are true, neither is false, and one
    // alone is named by its side.
    case Kind::Bridge:
        return v == 3 ? Json(true) : v == 0 ? Json(false) : Json(v == 1 ? "left" : "right");
    case Kind::Action:
        return actionText(v);
    }
    return nullptr;
}

// The replace handler matters: with the library's default one, dump throws on a string that is not
// valid UTF-8. The indent of -1 keeps the result on one line.
std::string describe(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace {

// "2 to 10", said in the message's language (a part of the message table).
std::string allowedRange(long long low, long long high)
{
    return text::commandPart(text::CommandText::AllowedRange, {std::to_string(low), std::to_string(high)});
}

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

} // namespace

// The range low to high binds in both modes. Strict adds either the list of strictValues or, only
// when that list is empty, the range strictLow to strictHigh.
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

namespace {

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
    // Leaves one to four digits and the closing "s", so std::stoll below cannot overflow. Whether
    // the delay suits the setting is left to numberAllowed.
    if (rest.size() < 2 || rest.size() > 5 || rest.back() != 's')
        return false;
    rest.pop_back();
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // "0" is canonical but "03" is not; decode answers the latter with the spelling to use.
    canonical = rest.size() == 1 || rest[0] != '0';
    const long long seconds = std::stoll(rest);
    v = on ? seconds + 1 : -(seconds + 1);
    return true;
}

} // namespace

// A whole number: a JSON integer, or a number with a zero fraction (6.0), as
// JSON Schema's "integer" takes it. Far-off values are held to +-2^20.
bool wholeNumber(const Json& value, long long& v)
{
    // The limit is 1048576. It lets decode cast the result to int without loss, while a far-off
    // number remains far off for the range checks.
    constexpr long long far = 1 << 20;
    // Asked before the signed case because the library counts unsigned numbers as integers too,
    // and a value above the range of long long would change its meaning when read as one.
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
    // The comparisons come before the cast, as converting a double that long long cannot hold is
    // undefined.
    v = d > static_cast<double>(far) ? far : d < -static_cast<double>(far) ? -far : static_cast<long long>(d);
    return true;
}

namespace {

// " is not allowed; write "medium"": for a text that only differs in case or
// form from what the form writes.
void writeInstead(Decoded& d, const std::string& given, const std::string& instead)
{
    d.refusal = text::CommandText::WriteInstead;
    d.values = {given, instead};
    d.error = given + " is not allowed; write \"" + instead + "\"";
}

} // namespace

// Checks one JSON value against its row and gives the number or name to store, or a filled
// `error`. Strict narrows most kinds to the values offered; without it the wider range of the row,
// byte values, input lists and one-sided bridges pass as well. After an error the number may still
// be set, so `error` has to be looked at first.
Decoded decode(const Leaf& leaf, const Json& value, bool strict)
{
    Decoded d;
    const std::string given = json::excerpt(value);
    // What is allowed, a part of the message table said in the message's language.
    using A = text::CommandText;
    // Keeps what is allowed twice: as a message part in `values`, to be said in another language
    // later, and already written out in the English `error`.
    auto fail = [&](A allowed, const std::vector<std::string>& values = {}) {
        d.refusal = A::NotAllowed;
        d.values = {given, text::commandPart(allowed, values)};
        d.error = given + " is not allowed; allowed: " + text::commandMessage(allowed, text::English, values);
        return d;
    };
    auto number = [&](long long& v) { return wholeNumber(value, v); };
    long long v = 0;
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand: {
        // Only words whose number would pass are listed, so the refusal does not suggest a value
        // that would be refused in turn.
        std::vector<Word> offered;
        for (const Word& word : leaf.words)
            if (numberAllowed(leaf, word.stored, strict))
                offered.push_back(word);
        const std::vector<std::string> allowed = {joinWords(offered), allowedNumbers(leaf, strict)};
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            // Exact spellings in both lists are tried before any spelling that differs in case, so
            // a word written correctly is never answered with a correction.
            for (const std::vector<Word>* list : {&leaf.words, &leaf.aliases})
                for (const Word& word : *list) {
                    if (word.text != text)
                        continue;
                    if (strict && !numberAllowed(leaf, word.stored, strict))
                        return fail(A::AllowedWordsOrNumber, allowed);
                    d.number = word.stored;
                    return d;
                }
            // Reached when no word matches exactly. A difference in case alone is refused too, but
            // with the spelling to write, which keeps one text per value.
            for (const std::vector<Word>* list : {&leaf.words, &leaf.aliases})
                for (const Word& word : *list)
                    if (sameWord(word.text, text)) {
                        writeInstead(d, given, word.text);
                        return d;
                    }
            return fail(A::AllowedWordsOrNumber, allowed);
        }
        if (!number(v) || !numberAllowed(leaf, v, strict))
            return fail(A::AllowedWordsOrNumber, allowed);
        d.number = static_cast<int>(v);
        return d;
    }
    case Kind::Number:
        if (!number(v) || !numberAllowed(leaf, v, strict))
            return fail(A::AllowedWholeNumber, {allowedNumbers(leaf, strict)});
        d.number = static_cast<int>(v);
        return d;
    case Kind::Flag:
    case Kind::RouteEnabled:
    case Kind::DerivedFlag:
        if (!value.is_boolean())
            return fail(A::AllowedTrueFalse);
        d.number = value.get<bool>() ? 1 : 0;
        return d;
    case Kind::ByteFlag:
        if (value.is_boolean()) {
            d.number = value.get<bool>() ? 1 : 0;
            return d;
        }
        // In strict mode even the numbers 0 and 1 are refused here and only true and false pass;
        // otherwise any whole number from 0 to 255 does.
        if (strict || !number(v) || v < 0 || v > 255)
            return strict ? fail(A::AllowedTrueFalse) : fail(A::AllowedTrueFalseOrByte, {allowedRange(0, 255)});
        d.number = static_cast<int>(v);
        return d;
    case Kind::Level: {
        // The row's bound is a magnitude while the text is negative: with a bound of 60, -60 to 0
        // would pass, and -12 is stored as 12.
        const int low = strict ? leaf.strictHigh : leaf.high;
        if (!number(v) || v > 0 || v < -low)
            return fail(A::AllowedLevel, {allowedRange(-low, 0)});
        d.number = static_cast<int>(-v);
        return d;
    }
    case Kind::Name: {
        if (!value.is_string())
            return fail(A::AllowedName);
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
        const A allowed = strict ? A::AllowedOneInput : A::AllowedInputs;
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
            // One bit for the input: "IN3" has k = 2 and gives 4.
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
        // The sorted list without repeats is the form to write. "IN3", "IN1", "IN3" gives inputs
        // 2, 0, 2 and different 0, 2, so it is refused with the list of "IN1" and "IN3". "IN3",
        // "IN1" passes, because order alone is no reason to refuse. An empty list or one with a
        // single input is refused in favour of the plain text.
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
            // writeInstead would set the list in quotes as if it were a text. No message id is set
            // here, so refusedValue passes the English error on as it is.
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
        return fail(strict ? A::AllowedTrueFalse : A::AllowedBridge);
    case Kind::Action: {
        // This number only appears in the message; the row's own range does the checking, so the
        // two have to agree. "on after 126s" is stored as 127, the most a std::int8_t holds.
        const int most = strict ? 5 : 126;
        const A allowed = strict ? A::AllowedAction : A::AllowedActionOrOff;
        bool canonical = true;
        if (!value.is_string() || !parseAction(value.get<std::string>(), v, canonical) || !numberAllowed(leaf, v, strict))
            return fail(allowed, {std::to_string(most)});
        if (!canonical) {
            writeInstead(d, given, actionText(static_cast<int>(v)));
            return d;
        }
        d.number = static_cast<int>(v);
        return d;
    }
    }
    // Each case above returns, so this is met only by a kind without a case.
    return fail(A::AllowedNothing);
}

// --- Whole models --------------------------------------------------------------

Values readValues(const ConfigModel& model)
{
    const settings::Table& reg = registry();
    Values values;
    // Both arrays get a place for every row, used or not, so that one index serves the registry,
    // the numbers and the texts.
    values.number.resize(reg.rows.size());
    values.text.resize(reg.rows.size());
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        // A derived flag equal to its rule becomes -1 instead of its value, so that it keeps
        // following the rule when other settings change. If the rule gives true, a stored 1 is
        // read as -1 and a stored 0 stays 0.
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
        // `partner` is the row index of the route's command. A command out of range is reported
        // under the command's key, a route that cannot be off under its own; the first one found
        // ends the search.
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

// Checks nothing itself: it expects arrays with a place for each row, as readValues makes them,
// and pairs of routes that checkRoutes would accept.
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
        // A negative number asks the rule again, against the model as just written. Run within the
        // first loop, the rule could still see old settings.
        if (leaf.kind == Kind::DerivedFlag)
            leaf.set(model, values.number[i] < 0 ? (leaf.rule(model) ? 1 : 0) : values.number[i]);
    }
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
    // Starts at 1 and only rises: if all rows came with format 1 but one written word with format
    // 3, the result is 3. Rows left out by written() do not count.
    const settings::Table& reg = registry();
    int format = 1;
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        if (!written(leaf, values, i, full))
            continue;
        format = std::max(format, leaf.since);
        // Aliases are not looked at, since encode writes only from `words`. A number without a
        // word adds nothing beyond its key's format.
        if (leaf.kind == Kind::Choice || leaf.kind == Kind::RouteCommand)
            for (const Word& word : leaf.words)
                if (word.stored == values.number[i]) {
                    format = std::max(format, word.since);
                    break;
                }
    }
    return format;
}

TextResult failure(const std::string& error) { return TextResult{false, json::oneLine(error), {}, {}, -1}; }

// A refusal of the message table: its English as the error, its values kept
// for the other languages.
TextResult refusal(text::CommandText id, std::vector<std::string> values)
{
    // Done before the message is built, so that the English error and the kept values hold the
    // same texts. Message parts are left untouched so that they can still be said in another
    // language.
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
    // Without an id the English error is all there is, and the key is put before it. With one, the
    // key becomes the first value, the "{1}" that nameFault cut away.
    if (!d.refusal)
        return failure(key + ": " + d.error);
    std::vector<std::string> values{key};
    values.insert(values.end(), d.values.begin(), d.values.end());
    return refusal(*d.refusal, values);
}

namespace {

bool parseInteger(const std::string& text, long long& v)
{
    // Counts the characters after a leading minus: "-12" has two, while "-" and an empty text have
    // none and are refused. With at most six digits std::stoll cannot overflow.
    const std::size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
    if (digits == 0 || digits > 6)
        return false;
    if (!std::all_of(text.end() - static_cast<std::ptrdiff_t>(digits), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    v = std::stoll(text);
    return true;
}

} // namespace

// The JSON value that a --set VALUE stands for, for this kind of setting.
Json valueFromText(const Leaf& leaf, const std::string& text)
{
    // Nothing is refused here. A text that fits no number, flag or word is handed on as a JSON
    // string, and decode then refuses it with the message for that kind.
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
        // Words are tried before numbers, so a word made of digits would stay a word. A match in
        // another case keeps the given spelling, which lets decode name the right one.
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

// A route command does not count, although it has words too.
bool isListSetting(int index)
{
    const settings::Table& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.rows.size())
        return false;
    const Leaf& leaf = reg.rows[static_cast<std::size_t>(index)];
    return leaf.kind == Kind::Choice || (leaf.kind == Kind::Number && !leaf.strictValues.empty());
}

// Tells whether the model's present value is one that strict mode offers. An index outside the
// registry gives false.
bool valueOffered(const ConfigModel& model, int index)
{
    const settings::Table& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.rows.size())
        return false;
    const Leaf& leaf = reg.rows[static_cast<std::size_t>(index)];
    if (leaf.kind == Kind::Name) {
        // Looks at the name as it is saved; one with broken UTF-8 or a zero byte does not count as
        // offered.
        const std::string name = savedName(leaf.nameOf(model));
        return text::utf8::isValid(name) && name.find('\0') == std::string::npos;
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
    // Offered only while it agrees with its rule; a flag set against the rule is not.
    case Kind::DerivedFlag:
        return v == (leaf.rule(model) ? 1 : 0);
    case Kind::Level:
        return v >= 0 && v <= leaf.strictHigh;
    case Kind::Zone:
        // v & (v - 1) clears the lowest set bit. 4 & 3 is 0, one input; 5 & 4 is 4, so a second
        // input remains.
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
    // encode reads only place i, so the other rows can stay empty. A derived flag is given its
    // real value here, not the -1 of readValues.
    Values values;
    values.number.resize(reg.rows.size());
    values.text.resize(reg.rows.size());
    if (leaf.kind == Kind::Name)
        values.text[i] = savedName(leaf.nameOf(model));
    else
        values.number[i] = leaf.get(model);
    const Json value = encode(leaf, values, i, model);
    // A text comes without JSON quotes, and everything else as JSON, such as true, -12 or a list
    // of inputs.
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
    // The numbers are the stored ones. A list of strict values takes the place of the range, as in
    // numberAllowed.
    if (leaf.strictValues.empty())
        return std::to_string(leaf.strictLow) + "–" + std::to_string(leaf.strictHigh);
    std::string out;
    for (std::size_t k = 0; k < leaf.strictValues.size(); ++k)
        out += (k ? ", " : "") + std::to_string(leaf.strictValues[k]);
    return out;
}

} // namespace core::textform
