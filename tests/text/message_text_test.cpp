// The one escape of outside text in messages: what each kind of byte becomes,
// and the cut of keys, values and lines at a character.

#include "core/json_reader.h"
#include "text/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using text::Backslashes;
using text::messageText;

struct Shown {
    const char* name;
    std::string text;
    std::string escaped; // Backslashes::Escape, no cut
    std::string kept;    // Backslashes::Keep, no cut
};

TEST(MessageText, EscapesEveryControlAndEveryByteThatIsNotUtf8)
{
    const std::vector<Shown> cases = {
        {"plain text and UTF-8 as they are", "a.tvc \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5 \xC2\xA0",
         "a.tvc \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5 \xC2\xA0", "a.tvc \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5 \xC2\xA0"},
        {"a terminal title: ESC ] 0 ; ... BEL", "\x1B]0;T\x07", "\\x1B]0;T\\x07", "\\x1B]0;T\\x07"},
        {"line break, tab, carriage return", "a\nb\tc\r", "a\\x0Ab\\x09c\\x0D", "a\\x0Ab\\x09c\\x0D"},
        {"DEL", "x\x7Fy", "x\\x7Fy", "x\\x7Fy"},
        {"C1 as UTF-8: CSI and U+0080", "\xC2\x9B" "1m\xC2\x80", "\\xC2\\x9B1m\\xC2\\x80", "\\xC2\\x9B1m\\xC2\\x80"},
        {"C1 as a bare byte", "\x9B" "1m\x85", "\\x9B1m\\x85", "\\x9B1m\\x85"},
        {"bytes that are not UTF-8", "Caf\xE9 \xFF\xC0\x80 \xE2\x82", "Caf\\xE9 \\xFF\\xC0\\x80 \\xE2\\x82",
         "Caf\\xE9 \\xFF\\xC0\\x80 \\xE2\\x82"},
        {"a backslash, and text that looks escaped", "C:\\x1B\\\\", "C:\\\\x1B\\\\\\\\", "C:\\x1B\\\\"},
    };
    for (const Shown& c : cases) {
        EXPECT_EQ(messageText(c.text), c.escaped) << c.name;
        EXPECT_EQ(messageText(c.text, text::wholeText, Backslashes::Keep), c.kept) << c.name;
        // What it gives is left as it is by the kept form: no site escapes twice.
        EXPECT_EQ(messageText(c.escaped, text::wholeText, Backslashes::Keep), c.escaped) << c.name;
    }
    EXPECT_EQ(messageText(std::string("a\0b", 3)), "a\\x00b");
}

TEST(MessageText, CutsAfterItsBytesAtACharacter)
{
    const std::string sixty(60, 'k');
    EXPECT_EQ(messageText(sixty, 60), sixty);
    EXPECT_EQ(messageText(sixty + "k", 60), sixty + "...");
    EXPECT_EQ(messageText(std::string(2048, 'k'), 60), sixty + "...");
    // The character that would cross the 60th byte goes whole.
    EXPECT_EQ(messageText(std::string(59, 'k') + "\xC3\xA9z", 60), std::string(59, 'k') + "...");
    EXPECT_EQ(messageText(std::string(58, 'k') + "\xE2\x82\xAC", 60), std::string(58, 'k') + "...");
    // Bytes that are not UTF-8 count one each; the escape comes after the cut.
    EXPECT_EQ(messageText(std::string(59, 'k') + "\x9B\x9B", 60), std::string(59, 'k') + "\\x9B...");
    // A file name is shown whole, up to the longest a system opens.
    const std::string path = std::string(4000, 'd') + "/\x1B.tvc";
    EXPECT_EQ(text::messageFileName(path), std::string(4000, 'd') + "/\\x1B.tvc");
    EXPECT_EQ(text::messageFileName(std::string(5000, 'd')), std::string(4096, 'd') + "...");
}

TEST(MessageText, JsonExcerptsKeepTheirOwnEscapes)
{
    using Value = core::json::Value;
    EXPECT_EQ(core::json::excerpt(Value("a\\b\x1B\"")), "\"a\\\\b\\u001b\\\"\"");
    EXPECT_EQ(core::json::excerpt(Value("x\x7F\xC2\x9By")), "\"x\\x7F\\xC2\\x9By\"");
    // A string that is not UTF-8 (a --set word) keeps its bytes, as \xHH, never U+FFFD.
    EXPECT_EQ(core::json::excerpt(Value(std::string("Caf\xE9 \xC3\xA9"))), "\"Caf\\xE9 \xC3\xA9\"");
    EXPECT_EQ(core::json::excerpt(Value::parse("[1,{\"k\":\"\\u009b\"}]")), "[1,{\"k\":\"\\xC2\\x9B\"}]");
    EXPECT_EQ(core::json::excerpt(Value(std::string(100, 'v'))), "\"" + std::string(59, 'v') + "...");
}

} // namespace
