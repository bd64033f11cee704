/*
 * Reading goes through decode, which judges one character at a time and reports how many bytes to
 * step over; isValid walks a text with it. append is the reverse direction. utf8Prefix does not
 * use decode: it looks just at the bytes around the cut, so broken text passes through it
 * unchanged.
 */
#include "text/utf8.h"

namespace text {

namespace utf8 {

// For the euro sign, E2 82 AC, the lead gives 2, the next byte makes it 0x82 and the last 0x20AC,
// with length 3.
Character decode(std::string_view text, std::size_t at)
{
    Character c;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        c.valid = true;
        c.code = lead;
        return c;
    }
    // The sequence's length and the range its second byte must be in.
    int expected = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        expected = 1;
        c.code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        expected = 2;
        c.code = lead & 0x0F;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        expected = 3;
        c.code = lead & 0x07;
        // F0 needs at least 90 to avoid an overlong form; F4 allows at most 8F, which ends at
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return c;
    }
    for (int k = 0; k < expected; ++k) {
        // length counts the bytes accepted so far, so a cut-off sequence returns with the part
        // that was there.
        if (at + c.length >= text.size())
            return c;
        const auto next = static_cast<unsigned char>(text[at + c.length]);
        if (next < (k == 0 ? low : 0x80) || next > (k == 0 ? high : 0xBF))
            return c;
        c.code = (c.code << 6) | (next & 0x3F);
        ++c.length;
    }
    c.valid = true;
    return c;
}

void append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isValid(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const Character c = decode(text, i);
        if (!c.valid)
            return false;
        i += c.length;
    }
    return true;
}

} // namespace utf8

// With "a\xC3\xA9" and 2 bytes, the cut falls on A9; its lead C3 at 1 announces 2 bytes, so "a"
// remains.
std::string utf8Prefix(const std::string& bytes, std::size_t maxBytes)
{
    if (bytes.size() <= maxBytes)
        return bytes;
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto isContinuation = [&](std::size_t i) { return (at(i) & 0xC0) == 0x80; };

    std::size_t cut = maxBytes;
    if (isContinuation(cut)) {
        // Find the lead byte of the character that the cut would split; the
        // length its lead byte announces decides (so that what a file keeps
        // stays as it always was, also for bytes that are not UTF-8).
        std::size_t lead = cut;
        while (lead > 0 && cut - lead < 3 && isContinuation(lead))
            --lead;
        const unsigned char b = at(lead);
        const std::size_t length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (length != 0 && lead + length > cut)
            cut = lead;
    }
    return bytes.substr(0, cut);
}

} // namespace text
