/*
 * Makes outside text fit for a one-line message in a single pass, decoding a character at a time
 * and then copying it, escaping it or stopping at the limit.
 */
#include "text/message_text.h"

#include "text/utf8.h"

namespace text {

std::string messageText(std::string_view text, std::size_t most, Backslashes backslashes)
{
    static const char hex[] = "0123456789ABCDEF";
    auto escaped = [](std::string& out, unsigned char b) {
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 0xF];
    };
    std::string out;
    out.reserve(text.size() < 256 ? text.size() + 8 : 256);
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Character c = utf8::decode(text, i);
        const std::size_t length = c.valid ? c.length : 1;
        if (most != wholeText && i + length > most) {
            out += "...";
            break;
        }
        const bool control = c.valid && utf8::isControl(c.code);
        if (!c.valid || control) {
            // Byte by byte, so U+0085 comes out as \xC2\x85. An invalid byte counts as length 1,
            // and decoding resumes right after it.
            for (std::size_t k = 0; k < length; ++k)
                escaped(out, static_cast<unsigned char>(text[i + k]));
        } else if (text[i] == '\\' && backslashes == Backslashes::Escape) {
            out += "\\\\";
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

} // namespace text
