#pragma once
// UTF-8, once for the whole program: reading a character, writing one, and
// cutting text between characters. The text form's name escapes, the
// report's visible text and the names' cut to their slots all use it.
// Standard library only.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

namespace utf8 {

struct Character {
    bool valid = false;   // a whole character: no overlong form, no surrogate, nothing above U+10FFFF
    std::size_t length = 1; // valid: its bytes; else the bytes of the broken sequence as far as it went (at least 1)
    char32_t code = 0;    // valid: the character
};

// The character that starts at byte `at` of `text` (at < text.size()).
Character decode(std::string_view text, std::size_t at);

// Appends the UTF-8 bytes of `code`.
void append(std::string& out, char32_t code);

// True for a control character: C0 (below U+0020), DEL and C1 (U+0080 to U+009F).
constexpr bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// True when every byte of `text` belongs to a whole character.
bool isValid(std::string_view text);

} // namespace utf8

// The longest prefix of `bytes` that has at most `maxBytes` bytes and does not
// end inside a UTF-8 character. Bytes that are not UTF-8 are kept as they are.
std::string utf8Prefix(const std::string& bytes, std::size_t maxBytes);

} // namespace text
