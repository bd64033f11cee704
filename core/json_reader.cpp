#include "core/json_reader.h"

#include "text/message_text.h"
#include "text/utf8.h"

#include "text/command_texts.h"
#include "text/language_table.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core::json {
namespace {

// Thrown inside the reader only, caught by read().
struct Refusal {
    Fault fault;
    std::size_t at; // byte offset the message points to
    text::CommandText what;
    std::vector<std::string> values;
};

using text::CommandText;

constexpr std::size_t numberExcerptBytes = 24;

std::string hexByte(unsigned char b)
{
    static const char hex[] = "0123456789ABCDEF";
    return std::string{'0', 'x', hex[b >> 4], hex[b & 0xF]};
}

// The line and column of byte `at`, as numbers for a message.
std::vector<std::string> position(std::string_view text, std::size_t at)
{
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at && i < text.size(); ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {std::to_string(line), std::to_string(at - lineStart + 1)};
}

// The refusal at byte `at` of `text` as the result says it.
void refused(ReadResult& result, std::string_view text, std::size_t at, text::CommandText what,
             const std::vector<std::string>& values)
{
    result.values = position(text, at);
    // JsonAt takes its values in the order line, column, reason, and the reason goes in as one
    // finished part.
    result.values.push_back(text::commandPart(what, values));
    result.refusal = text::CommandText::JsonAt;
    result.error = oneLine(text::commandMessage(text::CommandText::JsonAt, text::English, result.values));
}

std::size_t lineOf(std::string_view text, std::size_t at)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i)
        line += text[i] == '\n' ? 1 : 0;
    return line;
}

class Reader {
public:
    Reader(std::string_view text, const Limits& limits) : text_(text), limits_(limits) {}

    Value document()
    {
        // The three bytes of the mark still count in positions: the first character after it is at
        // column 4.
        if (text_.size() >= 3 && text_.substr(0, 3) == "\xEF\xBB\xBF")
            i_ = 3;
        skipSpace();
        if (i_ == text_.size())
            refuse(Fault::Syntax, i_, CommandText::JsonNoValue);
        Value value = readValue(0);
        skipSpace();
        // The value must be the whole text: in "1 2" the 2 is refused at offset 2.
        if (i_ != text_.size())
            refuse(Fault::Syntax, i_, CommandText::JsonAfterEnd, {found()});
        return value;
    }

private:
    std::string_view text_;
    Limits limits_;
    std::size_t i_ = 0;

    // Being noreturn lets readValue and the endless loops below end on a refusal without a return
    // value.
    [[noreturn]] void refuse(Fault fault, std::size_t at, CommandText what, std::vector<std::string> values = {}) const
    {
        throw Refusal{fault, at, what, std::move(values)};
    }

    bool atEnd() const { return i_ >= text_.size(); }
    // Call it only when atEnd() is false, since it reads text_[i_] unchecked. The result is
    // unsigned so that bytes from 0x80 up compare as large numbers, not as negative ones.
    unsigned char peek() const { return static_cast<unsigned char>(text_[i_]); }

    // The character at the current position, for a message.
    std::string found() const
    {
        if (atEnd())
            return text::commandPart(CommandText::JsonFoundEnd);
        const unsigned char c = peek();
        // A space or a byte outside printable ASCII would be invisible or broken in a message, so
        // it is shown in hex: "- 1" reports 0x20.
        if (c > 0x20 && c < 0x7F)
            return std::string("'") + static_cast<char>(c) + "'";
        return text::commandPart(CommandText::JsonFoundByte, {hexByte(c)});
    }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++i_;
    }

    // Picks the reader by the first byte, which is enough to tell the JSON types apart. Callers
    // skip the space before it; depth is the number of containers already open around this value.
    Value readValue(int depth)
    {
        if (atEnd())
            refuse(Fault::Syntax, i_, CommandText::JsonEndsWhereValue);
        const unsigned char c = peek();
        if (c == '{' || c == '[') {
            // Testing before the container is entered also bounds the recursion, and so the stack
            // used. With a limit of 2, "[[" passes at depths 0 and 1, and a third "[" arrives with
            // depth 2 and is refused.
            if (depth >= limits_.depth)
                refuse(Fault::Depth, i_, CommandText::JsonDepth, {std::to_string(limits_.depth)});
            return c == '{' ? readObject(depth + 1) : readArray(depth + 1);
        }
        if (c == '"')
            return readString();
        if (c == '-' || (c >= '0' && c <= '9'))
            return readNumber();
        for (const auto& [word, value] : {std::pair<std::string_view, Value>{"true", true},
                                          std::pair<std::string_view, Value>{"false", false},
                                          std::pair<std::string_view, Value>{"null", nullptr}})
            if (c == static_cast<unsigned char>(word[0])) {
                // substr stops at the end of the text, so a cut "tru" simply compares unequal.
                // What follows the word is left to the caller: "truex" reads as true and the x is
                // then refused.
                if (text_.substr(i_, word.size()) != word)
                    refuse(Fault::Syntax, i_, CommandText::JsonExpected, {std::string(word)});
                i_ += word.size();
                return value;
            }
        refuse(Fault::Syntax, i_, CommandText::JsonWhereValue, {found()});
    }

    Value readObject(int depth)
    {
        Value object = Value::object();
        auto& members = object.get_ref<Value::object_t&>();
        // A hash lookup keeps the duplicate test quick in large objects, and the offset lets a
        // refusal name the line of the first key.
        std::unordered_map<std::string, std::size_t> keyAt; // each key's offset
        ++i_;                                               // {
        skipSpace();
        // An empty object has to end here because the loop demands a key. For the same reason
        // {"a":1,} is refused: after the comma it meets } where a key must stand.
        if (!atEnd() && peek() == '}') {
            ++i_;
            return object;
        }
        while (true) {
            skipSpace();
            if (atEnd() || peek() != '"')
                refuse(Fault::Syntax, i_, CommandText::JsonWhereKey, {found()});
            // Taken before readString moves i_, so that faults of the key point to its opening
            // quote.
            const std::size_t at = i_;
            std::string key = readString();
            checkKey(key, at);
            // The key is copied into the map, since messages and members still need it. When it
            // was there already, fresh is false and first leads to the earlier entry.
            const auto [first, fresh] = keyAt.emplace(key, at);
            if (!fresh) {
                const std::size_t line1 = lineOf(text_, first->second), line2 = lineOf(text_, at);
                if (line1 == line2)
                    refuse(Fault::DuplicateKey, at, CommandText::JsonKeyTwiceOneLine,
                           {excerpt(key), std::to_string(line1)});
                refuse(Fault::DuplicateKey, at, CommandText::JsonKeyTwice,
                       {excerpt(key), std::to_string(line1), std::to_string(line2)});
            }
            skipSpace();
            if (atEnd() || peek() != ':')
                refuse(Fault::Syntax, i_, CommandText::JsonAfterKey, {found(), excerpt(key)});
            ++i_;
            skipSpace();
            Value value = readValue(depth);
            // The key is new (keyAt says so): append without the object's linear search.
            members.emplace_back(std::move(key), std::move(value));
            skipSpace();
            if (!atEnd() && peek() == ',') {
                ++i_;
                continue;
            }
            if (!atEnd() && peek() == '}') {
                ++i_;
                return object;
            }
            refuse(Fault::Syntax, i_, CommandText::JsonInObject, {found()});
        }
    }

    Value readArray(int depth)
    {
        Value array = Value::array();
        auto& items = array.get_ref<Value::array_t&>();
        ++i_; // [
        skipSpace();
        if (!atEnd() && peek() == ']') {
            ++i_;
            return array;
        }
        while (true) {
            skipSpace();
            // After a comma this requires a value, so "[1,]" is refused at the bracket.
            items.push_back(readValue(depth));
            skipSpace();
            if (!atEnd() && peek() == ',') {
                ++i_;
                continue;
            }
            if (!atEnd() && peek() == ']') {
                ++i_;
                return array;
            }
            refuse(Fault::Syntax, i_, CommandText::JsonInArray, {found()});
        }
    }

    void checkKey(const std::string& key, std::size_t at) const
    {
        if (key.size() > limits_.keyBytes)
            refuse(Fault::Key, at, CommandText::JsonKeyTooLong,
                   {std::to_string(key.size()), std::to_string(limits_.keyBytes)});
        for (const char c : key)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                refuse(Fault::Key, at, CommandText::JsonKeyControl, {excerpt(key)});
    }

    // Reads four hex digits without moving i_; the caller advances. `at` is the first digit, two
    // bytes past the backslash, so at - 2 points the message to the start of the escape.
    int hex4(std::size_t at) const
    {
        if (at + 4 > text_.size())
            refuse(Fault::Syntax, at - 2, CommandText::JsonHexDigits);
        int code = 0;
        for (std::size_t k = at; k < at + 4; ++k) {
            const char c = text_[k];
            const int digit = c >= '0' && c <= '9' ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                refuse(Fault::Syntax, at - 2, CommandText::JsonHexDigits);
            // For 00e9 the code goes 0, 0, 14, then 14 * 16 + 9 = 233.
            code = code * 16 + digit;
        }
        return code;
    }

    std::string readString()
    {
        const std::size_t start = i_;
        ++i_; // "
        std::string out;
        while (true) {
            if (atEnd())
                refuse(Fault::Syntax, start, CommandText::JsonNoClosingQuote);
            const unsigned char c = peek();
            if (c == '"') {
                ++i_;
                return out;
            }
            if (c < 0x20)
                refuse(Fault::Syntax, i_, CommandText::JsonControlInString, {hexByte(c)});
            if (c >= 0x80) {
                // A well-formed character (RFC 3629), taken as it is.
                const text::utf8::Character character = text::utf8::decode(text_, i_);
                if (!character.valid)
                    refuse(Fault::Syntax, i_, CommandText::JsonNotUtf8, {hexByte(c)});
                out.append(text_.substr(i_, character.length));
                i_ += character.length;
                continue;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                ++i_;
                continue;
            }
            const std::size_t escape = i_;
            if (i_ + 1 >= text_.size())
                refuse(Fault::Syntax, start, CommandText::JsonNoClosingQuote);
            const char e = text_[i_ + 1];
            i_ += 2;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned int code = static_cast<unsigned int>(hex4(i_));
                i_ += 4;
                if (code >= 0xDC00 && code <= 0xDFFF)
                    refuse(Fault::Syntax, escape, CommandText::JsonLowSurrogate);
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (text_.substr(i_, 2) != "\\u")
                        refuse(Fault::Syntax, escape, CommandText::JsonHighSurrogate);
                    const unsigned int low = static_cast<unsigned int>(hex4(i_ + 2));
                    if (low < 0xDC00 || low > 0xDFFF)
                        refuse(Fault::Syntax, escape, CommandText::JsonHighSurrogate);
                    i_ += 6;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                text::utf8::append(out, code);
                break;
            }
            default:
                refuse(Fault::Syntax, escape, CommandText::JsonBackslash);
            }
        }
    }

    // Walks the JSON number grammar first and converts afterwards, because the conversion
    // functions do not enforce that grammar themselves.
    Value readNumber()
    {
        const std::size_t start = i_;
        auto digits = [&] {
            const std::size_t from = i_;
            while (!atEnd() && peek() >= '0' && peek() <= '9')
                ++i_;
            return i_ > from;
        };
        const bool negative = peek() == '-';
        if (negative)
            ++i_;
        // A leading 0 stands alone: "01" ends the number after the 0, and the caller refuses the
        // 1.
        if (!atEnd() && peek() == '0')
            ++i_;
        else if (!digits())
            refuse(Fault::Syntax, i_, CommandText::JsonNumberDigit, {found()});
        bool integer = true;
        if (!atEnd() && peek() == '.') {
            ++i_;
            integer = false;
            if (!digits())
                refuse(Fault::Syntax, i_, CommandText::JsonNumberPoint, {found()});
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            ++i_;
            integer = false;
            if (!atEnd() && (peek() == '+' || peek() == '-'))
                ++i_;
            if (!digits())
                refuse(Fault::Syntax, i_, CommandText::JsonNumberExponent, {found()});
        }
        const std::string_view token = text_.substr(start, i_ - start);
        const char* first = token.data();
        const char* last = token.data() + token.size();
        // An integer that does not fit makes from_chars report an error and falls through to the
        // double below: 18446744073709551615 stays an unsigned integer, while 18446744073709551616
        // becomes a double.
        if (integer && negative) {
            std::int64_t v = 0;
            const auto [end, error] = std::from_chars(first, last, v);
            if (error == std::errc() && end == last)
                return v;
        } else if (integer) {
            std::uint64_t v = 0;
            const auto [end, error] = std::from_chars(first, last, v);
            if (error == std::errc() && end == last)
                return v;
        }
        // A double, read as strtod reads it in the "C" locale, whatever the locale is.
        std::string copy(token);
        // strtod expects the locale's own point. Where that is a comma, "1.5" must become "1,5",
        // or reading would stop at the point and give 1.
        const char point = *std::localeconv()->decimal_point;
        if (point != '.')
            for (char& c : copy)
                if (c == '.')
                    c = point;
        const double v = std::strtod(copy.c_str(), nullptr);
        // Overflow comes back as infinity and is refused, as for 1e400; 1e-400 comes back finite
        // and passes.
        if (!std::isfinite(v)) {
            const std::string shown = token.size() <= numberExcerptBytes
                                          ? std::string(token)
                                          : std::string(token.substr(0, numberExcerptBytes)) + "...";
            refuse(Fault::Number, start, CommandText::JsonNumberRange, {shown});
        }
        return v;
    }
};

} // namespace

ReadResult read(std::string_view text, const Limits& limits)
{
    ReadResult result;
    // Searched for before parsing, so a byte 0 is the fault reported even when a syntax error
    // stands earlier in the text.
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        result.fault = Fault::Nul;
        refused(result, text, nul, CommandText::JsonNul, {});
        return result;
    }
    try {
        result.value = Reader(text, limits).document();
        result.ok = true;
    } catch (const Refusal& refusal) {
        result.value = nullptr;
        result.fault = refusal.fault;
        // Line and column are worked out here, once, from the offset, which spares the Reader from
        // counting lines as it goes.
        refused(result, text, refusal.at, refusal.what, refusal.values);
    }
    return result;
}

std::string shortened(std::string_view text, std::size_t most) { return text::messageText(text, most); }

namespace {

// `value` as compact JSON, with the bytes of a string that are not UTF-8 as
// they are (nlohmann-json would refuse them or write U+FFFD).
std::string jsonText(const Value& value)
{
    if (value.is_array() || value.is_object()) {
        std::string out(1, value.is_array() ? '[' : '{');
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it, first = false) {
            out += first ? "" : ",";
            if (value.is_object())
                out += jsonText(Value(it.key())) + ':';
            out += jsonText(*it);
        }
        return out + (value.is_array() ? ']' : '}');
    }
    if (!value.is_string())
        return value.dump();
    const std::string& bytes = value.get_ref<const std::string&>();
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t end = i;
        for (text::utf8::Character c; end < bytes.size() && (c = text::utf8::decode(bytes, end)).valid;)
            end += c.length;
        if (end > i) {
            const std::string run = Value(bytes.substr(i, end - i)).dump();
            out.append(run, 1, run.size() - 2);
            i = end;
        } else {
            out += bytes[i++]; // escaped for the message
        }
    }
    return out + '"';
}

} // namespace

std::string excerpt(const Value& value, std::size_t most)
{
    return text::messageText(jsonText(value), most, text::Backslashes::Keep);
}

std::string oneLine(std::string_view message) { return text::messageText(message, text::wholeText, text::Backslashes::Keep); }

} // namespace core::json
