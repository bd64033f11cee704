// The one UTF-8 reader: whole characters, broken sequences as far as they
// went, and the cut between characters.

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Read {
    const char* name;
    std::string bytes;
    bool valid;
    // Bytes taken: the whole character, or for a broken sequence the part that could still have
    // become one. E2 86 gives 2, but ED A0 80 gives 1, because A0 may not follow ED.
    std::size_t length;
    char32_t code; // valid only
};

TEST(Utf8, DecodesOneCharacter)
{
    const Read cases[] = {
        {"ASCII", "A", true, 1, U'A'},
        {"two bytes", "\xC3\xA9", true, 2, U'\u00E9'},
        {"three bytes", "\xE2\x86\x92", true, 3, U'\u2192'},
        {"four bytes", "\xF0\x9F\x8E\xB5", true, 4, U'\U0001F3B5'},
        {"overlong two", "\xC0\xAF", false, 1, 0},
        {"overlong three", "\xE0\x80\xAF", false, 1, 0},
        {"surrogate", "\xED\xA0\x80", false, 1, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, 1, 0},
        {"lone continuation", "\x80", false, 1, 0},
        {"cut short after two of three", "\xE2\x86", false, 2, 0},
        {"broken by ASCII after two of four", "\xF0\x9F" "A", false, 2, 0},
    };
    for (const Read& c : cases) {
        const text::utf8::Character read = text::utf8::decode(c.bytes, 0);
        EXPECT_EQ(read.valid, c.valid) << c.name;
        EXPECT_EQ(read.length, c.length) << c.name;
        if (c.valid) {
            EXPECT_EQ(read.code, c.code) << c.name;
            std::string written;
            // Written back, the code has to give the same bytes, so append and decode are checked
            // against each other.
            text::utf8::append(written, read.code);
            EXPECT_EQ(written, c.bytes) << c.name;
        }
        // Each valid case is exactly one character, so the whole string is valid just when its
        // first character is.
        EXPECT_EQ(text::utf8::isValid(c.bytes), c.valid) << c.name;
    }
}

TEST(Utf8, CutsBetweenCharacters)
{
    EXPECT_EQ(text::utf8Prefix("abc", 5), "abc");
    EXPECT_EQ(text::utf8Prefix("ab\xC3\xA9", 3), "ab");
    // The arrow takes bytes 2 to 4, so a limit of 3 falls inside it and drops it whole, while 4
    // keeps it.
    EXPECT_EQ(text::utf8Prefix("a\xE2\x86\x92z", 3), "a");
    EXPECT_EQ(text::utf8Prefix("a\xE2\x86\x92z", 4), "a\xE2\x86\x92");
    // Bytes that are not UTF-8 are cut where they fall.
    EXPECT_EQ(text::utf8Prefix("ab\x80\x80\x80", 3), "ab\x80");
}

} // namespace
