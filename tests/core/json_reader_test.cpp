// The JSON reader under any text, and the text form through it: numbers
// beyond a double, deep nesting, keys given twice, a byte 0, long values in
// messages; and texts that must still read exactly as before.

#include "core/config_image.h"
#include "core/config_model.h"
#include "core/config_text.h"
#include "core/json_reader.h"
#include "core/setting_edits.h"
#include "support/model_compare.h"
#include "support/sample_images.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace tf = core::textform;
using core::json::Fault;
using Json = nlohmann::ordered_json;

// Wraps the inner text in as many arrays as asked: nested(2) gives [[1]].
std::string nested(std::size_t levels, const std::string& inner = "1")
{
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

// The same value as nlohmann-json's own parser gives, down to the kind of
// each number (unsigned, signed, double).
bool sameValue(const Json& a, const Json& b)
{
    // The kinds are compared first because nlohmann's == converts between number kinds: 1 == 1.0
    // is true there, which would hide an integer read as a double.
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        // Both objects are walked in step, so the order of the keys counts too; ordered_json keeps
        // them as inserted. The size check above keeps ib from running past the end of b.
        auto ib = b.begin();
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !sameValue(ia.value(), ib.value()))
                return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i]))
                return false;
        return true;
    }
    // Reached by null, booleans, strings and numbers, whose kinds are known to be equal by now.
    return a == b;
}

// --- The reader alone ----------------------------------------------------------

struct ReaderCase {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    // A std::string and not a char pointer, because some texts hold a byte 0 and need their length
    // kept.
    std::string text;
    Fault fault;          // Fault::None: the text reads
    // Not looked at when the text is expected to read, which is why those cases leave it empty.
    const char* message;  // a part of the one-line message
};

class ReaderCases : public testing::TestWithParam<ReaderCase> {};

// Accepted texts must give the value that nlohmann's own parser gives. Refused ones must give a
// null value, never a half-read one, and a message that starts with the position and stays on one
// line.
TEST_P(ReaderCases, GiveAValueOrOneShortLine)
{
    const ReaderCase& c = GetParam();
    const core::json::ReadResult result = core::json::read(c.text);
    EXPECT_EQ(result.fault, c.fault) << result.error;
    if (c.fault == Fault::None) {
        ASSERT_TRUE(result.ok) << result.error;
        // Json::parse throws on text it refuses, so a Fault::None case must be valid for that
        // parser as well.
        EXPECT_TRUE(sameValue(result.value, Json::parse(c.text))) << result.value.dump();
        return;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.value.is_null());
    // rfind with start position 0 can match at the very beginning only, which makes this a test
    // for the prefix.
    EXPECT_EQ(result.error.rfind("parse error at line ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    // The limit holds for inputs of several hundred thousand bytes too, so a message may quote no
    // more than a short piece of the text.
    EXPECT_LE(result.error.size(), 200u) << result.error;
}

// The integer 10 to the power 400, far beyond the largest double of about 1.8e308. It must be
// defined above the list that uses it, since objects in one source file are initialised in order.
const std::string big = "1" + std::string(400, '0');

// Columns count from 1. Eight levels are allowed, so nested(100000) fails at its ninth bracket,
// column 9; in deepObjects each level takes the five characters {"a": and the ninth brace stands
// at 8 * 5 + 1 = 41. In nulAfterValue the object fills 12 bytes, which puts the byte 0 in column
// 13. Texts with a byte 0 are built with an explicit length, as a plain literal would end there.
// Literals such as "K\xFC" "che" are split because the c would otherwise be read as part of the
// hex escape.
INSTANTIATE_TEST_SUITE_P(JsonReader, ReaderCases, testing::Values(
    // Numbers beyond a double.
    ReaderCase{"numberPastDouble", R"({"format":1e400})", Fault::Number, "line 1, column 11: the number 1e400 is beyond"},
    ReaderCase{"negativePastDouble", "{\"format\": 1,\n \"x\": -1e999}", Fault::Number, "line 2, column 7: the number -1e999"},
    ReaderCase{"inArray", "[1e999]", Fault::Number, "line 1, column 2"},
    ReaderCase{"longInteger", "[" + big + "]", Fault::Number, "the number 100000000000000000000000..."},
    ReaderCase{"tinyIsZero", "[1e-400, -1e-400]", Fault::None, ""},
    // Nesting.
    ReaderCase{"deepArrays", nested(100000), Fault::Depth, "line 1, column 9: objects and arrays nest more than 8"},
    ReaderCase{"deepObjects", R"({"a":{"a":{"a":{"a":{"a":{"a":{"a":{"a":{"a":1}}}}}}}}})", Fault::Depth, "column 41"},
    ReaderCase{"eightLevels", nested(8), Fault::None, ""},
    ReaderCase{"unclosedDeep", std::string(500000, '['), Fault::Depth, "column 9"},
    // A key twice.
    ReaderCase{"keyTwice", "{\n\"displayBrightness\": \"medium\",\n\"displayBrightness\": \"bright\"\n}", Fault::DuplicateKey,
               "line 3, column 1: the key \"displayBrightness\" is given twice in one object, on line 2 and on line 3"},
    ReaderCase{"formatTwice", R"({"format":1,"format":1})", Fault::DuplicateKey,
               "\"format\" is given twice in one object, both on line 1"},
    ReaderCase{"keyTwiceByEscape", R"({"format":1,"\u0066ormat":2})", Fault::DuplicateKey, "\"format\""},
    ReaderCase{"keyTwiceNested", "{\"a\":[{\"x\":1},\n{\"x\":1,\"x\":2}]}", Fault::DuplicateKey, "line 2, column 8"},
    ReaderCase{"sameKeyInTwoObjects", R"([{"x":1},{"x":2}])", Fault::None, ""},
    // A byte 0.
    ReaderCase{"nulAfterValue", std::string("{\"format\":1}\0garbage", 20), Fault::Nul, "line 1, column 13: a byte 0"},
    ReaderCase{"nulInString", std::string("{\n\"a\":\"x\0y\"}", 12), Fault::Nul, "line 2, column 7"},
    ReaderCase{"nulAlone", std::string(1, '\0'), Fault::Nul, "line 1, column 1"},
    // Keys a message could not name on one short line.
    ReaderCase{"longKey", "{\"" + std::string(65, 'k') + "\":1}", Fault::Key, "a key of 65 bytes"},
    ReaderCase{"keyWithLineBreak", R"({"a\nb":1})", Fault::Key, "holds a control character"},
    ReaderCase{"keyOf64Bytes", "{\"" + std::string(64, 'k') + "\":1}", Fault::None, ""},
    // Not JSON.
    ReaderCase{"empty", "", Fault::Syntax, "line 1, column 1: the text holds no JSON value"},
    ReaderCase{"valueMissing", "{\n  \"format\": 1,\n  \"language\": \n}", Fault::Syntax, "line 4, column 1"},
    ReaderCase{"unclosedString", "{\"a\": \"" + std::string(100000, 'x'), Fault::Syntax, "line 1, column 7: this string has no closing"},
    ReaderCase{"longBadToken", "[" + std::string(100000, 'x') + "]", Fault::Syntax, "line 1, column 2: 'x' where a value"},
    ReaderCase{"notUtf8", "[\"K\xFC" "che\"]", Fault::Syntax, "the byte 0xFC"},
    ReaderCase{"overlongUtf8", "[\"\xC0\xAF\"]", Fault::Syntax, "the byte 0xC0"},
    ReaderCase{"surrogateInUtf8", "[\"\xED\xA0\x80\"]", Fault::Syntax, "the byte 0xED"},
    ReaderCase{"loneHighSurrogate", R"(["\uD83D"])", Fault::Syntax, "high surrogate"},
    ReaderCase{"loneLowSurrogate", R"(["\uDE00x"])", Fault::Syntax, "low surrogate"},
    ReaderCase{"controlInString", "[\"a\tb\"]", Fault::Syntax, "the control character 0x09"},
    ReaderCase{"badEscape", R"(["\q"])", Fault::Syntax, "a backslash in a string"},
    ReaderCase{"trailingComma", "[1,]", Fault::Syntax, "line 1, column 4: ']' where a value"},
    ReaderCase{"leadingZero", "[01]", Fault::Syntax, "'1' in an array"},
    ReaderCase{"plusSign", "[+1]", Fault::Syntax, "'+' where a value"},
    ReaderCase{"bareFraction", "[1.]", Fault::Syntax, "expected a digit after '.'"},
    ReaderCase{"afterValue", "{} {}", Fault::Syntax, "line 1, column 4: '{' after the end"},
    ReaderCase{"misspelt", "[tru]", Fault::Syntax, "expected true"},
    ReaderCase{"singleQuotes", "{'a':1}", Fault::Syntax, "''' where a key"},
    // Texts every JSON reader reads, read to the same value.
    ReaderCase{"byteOrderMark", "\xEF\xBB\xBF{\"a\": 1}", Fault::None, ""},
    ReaderCase{"escapes", R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20AC\ud83d\ude00", "\u0000"])", Fault::None, ""},
    ReaderCase{"utf8", "[\"K\xC3\xBC" "che \xE2\x82\xAC \xF0\x9F\x98\x80\"]", Fault::None, ""},
    ReaderCase{"numbers", "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 18446744073709551616,"
                          " -9223372036854775809, 2.5, -0.0, 1E3, 1e+3, 1.5e-3]", Fault::None, ""},
    ReaderCase{"literals", " \t\r\n[true, false, null, {}, []] \n", Fault::None, ""},
    ReaderCase{"orderKept", R"({"b":1,"a":{"d":[],"c":null}})", Fault::None, ""}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(JsonReader, ExcerptsAreShortAndWhole)
{
    EXPECT_EQ(core::json::excerpt(Json("medium")), "\"medium\"");
    // The limit of 60 bytes includes the opening quote: one quote and 59 letters, then the three
    // dots. The closing quote is lost with the cut.
    EXPECT_EQ(core::json::excerpt(Json(std::string(100000, 'a'))), "\"" + std::string(59, 'a') + "...");
    // Cut before a character, never inside one: "ü" is two bytes.
    std::string umlauts;
    for (int i = 0; i < 50; ++i)
        umlauts += "\xC3\xBC";
    // With a limit of 4, the quote and one "ü" take 3 bytes. The next "ü" would end at byte 5, so
    // the cut comes after 3.
    EXPECT_EQ(core::json::excerpt(Json(umlauts), 4), "\"\xC3\xBC...");
    // 60 bytes of the array's text plus three dots make 63; arrays are cut like strings.
    EXPECT_EQ(core::json::excerpt(Json(std::vector<int>(50000, 1))).size(), 63u);
    // shortened takes plain text without quotes, so all 60 bytes are letters here.
    EXPECT_EQ(core::json::shortened(std::string(100, 'k')), std::string(60, 'k') + "...");
    EXPECT_EQ(core::json::shortened("short"), "short");
    // Control characters, 0x7F included, are written as \x and two hex digits, so a quoted text
    // can't break the line.
    EXPECT_EQ(core::json::oneLine("a\nb\tc\x7F"), "a\\x0Ab\\x09c\\x7F");
}

// --- The text form through the reader ------------------------------------------

core::ConfigModel englishTenSources()
{
    // The image goes into configImage first, then Filldata decodes it into the fields, the
    // opposite direction of FillSDdata. Without that last call the model would still show the
    // defaults. The memcpy needs an image no longer than configImage.
    core::ConfigModel model;
    core::SetDefaults(model);
    const std::vector<std::uint8_t> image = testsupport::englishTenSourcesImage();
    std::memcpy(model.configImage.data(), image.data(), image.size());
    core::Filldata(model);
    return model;
}

// Replaces the first occurrence only. A text that is not found fails the test, since the case
// would otherwise run on an unchanged export and prove nothing.
std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    // EXPECT does not stop the function, and replace would throw std::out_of_range for npos, so
    // the text is returned as it is in that case.
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

struct ImportCase {
    const char* name;
    // A function instead of a ready text, because the export it changes is made while the test
    // runs.
    std::function<std::string(const std::string&)> text; // from an export
    const char* message;                                 // empty: the text imports
};

class ImportCases : public testing::TestWithParam<ImportCase> {};

// A refused text leaves the model as it was and says why on one short line;
// an accepted one writes exactly the image of the exported configuration.
TEST_P(ImportCases, RefuseOnOneShortLineOrImportExactly)
{
    const core::ConfigModel original = englishTenSources();
    const std::string text = GetParam().text(tf::exportText(original));
    core::ConfigModel model;
    core::SetDefaults(model);
    // Marks the model with a value of its own, so a refused import that reset the model to
    // defaults or stored part of the text would differ from the copy taken next.
    model.sourceName[0] = "kept";
    const core::ConfigModel before = model;
    const tf::TextResult result = tf::importText(text, model);
    if (std::string(GetParam().message).empty()) {
        ASSERT_TRUE(result.ok) << result.error;
        // Both models are encoded afresh before the comparison, so the images reflect the fields:
        // what was imported against what was exported, byte for byte.
        core::ConfigModel expected = original;
        core::FillSDdata(expected);
        core::FillSDdata(model);
        EXPECT_EQ(model.configImage, expected.configImage);
        return;
    }
    EXPECT_FALSE(result.ok);
    // The printed message is cut to 300 bytes so that a failure with a huge input does not flood
    // the log.
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error.substr(0, 300);
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    EXPECT_LE(result.error.size(), 200u) << result.error.substr(0, 300);
    EXPECT_EQ(testsupport::savedDifferences(model, before), "");
}

INSTANTIATE_TEST_SUITE_P(JsonReader, ImportCases, testing::Values(
    ImportCase{"formatPastDouble", [](const std::string& t) { return replaced(t, "\"format\": 2", "\"format\": 1e400"); },
               "parse error at line 2, column 13: the number 1e400"},
    ImportCase{"levelPastDouble", [](const std::string& t) { return replaced(t, "\"IN2\": 0", "\"IN2\": -1e999"); },
               "the number -1e999 is beyond"},
    ImportCase{"zonePastDouble", [](const std::string& t) { return replaced(t, "\"zoneA\": \"none\"", "\"zoneA\": [1e999]"); },
               "the number 1e999 is beyond"},
    ImportCase{"deepValue", [](const std::string& t) { return replaced(t, "\"medium\"", nested(100000)); },
               "objects and arrays nest more than 8 levels deep"},
    ImportCase{"deepValueKeptShort", [](const std::string& t) { return replaced(t, "\"medium\"", nested(60000)); },
               "nest more than 8"},
    ImportCase{"longValue", [](const std::string& t) { return replaced(t, "\"medium\"", "\"" + std::string(100000, 'm') + "\""); },
               "displayBrightness: \"mmmmmmmmmm"},
    ImportCase{"wideValue", [](const std::string& t) { return replaced(t, "\"medium\"", Json(std::vector<int>(50000, 1)).dump()); },
               "displayBrightness: [1,1,1"},
    ImportCase{"longFormat",
               [](const std::string& t) { return replaced(t, "\"format\": 2", "\"format\": \"" + std::string(100000, 'f') + "\""); },
               "format: unknown format \"ffff"},
    ImportCase{"keyTwice", [](const std::string& t) { return replaced(t, "\"displayBrightness\": \"medium\",",
                                                                      "\"displayBrightness\": \"medium\",\n\"displayBrightness\": \"bright\","); },
               "the key \"displayBrightness\" is given twice in one object, on line 10 and on line 11"},
    ImportCase{"formatTwice", [](const std::string& t) { return replaced(t, "\"format\": 2,", "\"format\": 1, \"format\": 1,"); },
               "the key \"format\" is given twice in one object, both on line 2"},
    ImportCase{"nameTwice", [](const std::string& t) { return replaced(t, "\"name\": \"Zehn\"", "\"name\": \"Zehn\", \"name\": \"Elf\""); },
               "the key \"name\" is given twice"},
    ImportCase{"garbageAfterNul", [](const std::string& t) { return t + std::string(1, '\0') + "garbage"; }, "a byte 0"},
    ImportCase{"nulInName", [](const std::string& t) { return replaced(t, "\"Zehn\"", std::string("\"Ze\0hn\"", 7)); }, "a byte 0"},
    ImportCase{"unknownLongKey",
               [](const std::string& t) { return replaced(t, "\"format\": 2,", "\"format\": 1, \"" + std::string(5000, 'k') + "\": 1,"); },
               "a key of 5000 bytes"},
    // Texts as people and tools write them still import exactly.
    ImportCase{"asExported", [](const std::string& t) { return t; }, ""},
    ImportCase{"compact", [](const std::string& t) { return Json::parse(t).dump(); }, ""},
    ImportCase{"windowsLineEnds", [](const std::string& t) {
                   // Turns each line feed into a carriage return and line feed. This can't alter a
                   // value: JSON strings hold no raw line breaks, so the added characters fall
                   // between tokens, where they are white space.
                   std::string out;
                   for (const char c : t)
                       out += c == '\n' ? std::string("\r\n") : std::string(1, c);
                   return out;
               }, ""},
    ImportCase{"byteOrderMark", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }, ""},
    ImportCase{"asciiEscapes", [](const std::string& t) { return Json::parse(t).dump(1, '\t', true); }, ""},
    ImportCase{"escapedName", [](const std::string& t) { return replaced(t, "\"Zehn\"", R"("\u005aeh\u006E")"); }, ""}),
    [](const testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// --set gives one short line as well, whatever its key and value hold.
struct ReaderSetCase {
    const char* name;
    // The whole KEY=VALUE argument; either part, or both, may be huge or malformed.
    std::string assignment;
    const char* message;
};

class SetCases : public testing::TestWithParam<ReaderSetCase> {};

// The long inputs are there to show that key and value are both shortened before they go into the
// message, and that the model keeps its settings when the assignment is refused.
TEST_P(SetCases, RefuseOnOneShortLine)
{
    core::ConfigModel model = englishTenSources();
    const core::ConfigModel before = model;
    const tf::TextResult result = tf::setSettings(model, {GetParam().assignment});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error.substr(0, 300);
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    // The bound is wider than the 200 bytes for imports, as this message names the key and may add
    // an excerpt of the value or the allowed range.
    EXPECT_LE(result.error.size(), 300u) << result.error.substr(0, 300);
    EXPECT_EQ(testsupport::savedDifferences(model, before), "");
}

// A key is cut to its first bytes and dots before the reason follows, as in longKey. In
// longKeyPastAnIndex the index 999 is reported, with the allowed range 0 to 9, before the unknown
// name behind it. The line feed in keyWithLineBreak has to appear as \x0A; the doubled backslash
// in the expected text is a single one in the message.
INSTANTIATE_TEST_SUITE_P(JsonReader, SetCases, testing::Values(
    ReaderSetCase{"longValue", "displayBrightness=" + std::string(100000, 'b'), "displayBrightness: \"bbbbbbbb"},
    ReaderSetCase{"longLevel", "sources.1.inputLevel.IN2=" + std::string(100000, '9'), "sources.1.inputLevel.IN2: \"9999"},
    ReaderSetCase{"longKey", std::string(100000, 'k') + "=1", "kkkkkkkkkk...: unknown key"},
    ReaderSetCase{"longKeyWithoutValue", std::string(100000, 'k'), "kkkkkkkkkk...: give KEY=VALUE"},
    ReaderSetCase{"longKeyPastAnIndex", "sources.999." + std::string(100000, 'k') + "=1",
            "k...: index out of range; allowed: sources.0 to sources.9"},
    ReaderSetCase{"keyWithLineBreak", "display\nBrightness=bright", "display\\x0ABrightness: unknown key"}),
    [](const testing::TestParamInfo<ReaderSetCase>& info) { return std::string(info.param.name); });

} // namespace
