#pragma once
// Outside text in a message: a file name, a key, a value or a line as the
// program's messages show it, always on one line and never as a raw control
// byte. Every message that names such a text goes through messageText.
// Standard library only.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// What a backslash of the text stands for.
enum class Backslashes {
    Escape, // a backslash of its own: written \\ (a name, a key, a line)
    Keep,   // already the start of an escape (JSON text, a message): kept
};

// The most bytes of a key, a value or a line a message shows.
constexpr std::size_t messageExcerptBytes = 60;

// No cut.
constexpr std::size_t wholeText = std::string_view::npos;

// The most bytes of a file name a message shows: every name a system opens
// is shorter, and a fleet's long paths differ in their tails.
constexpr std::size_t fileNameBytes = 4096;

// `text` for a message: a backslash as \\ (unless kept), a control character
// (C0, DEL, C1 from U+0080 to U+009F) and every byte that is not part of a
// UTF-8 character (the bare bytes 0x80 to 0x9F among them) as \xHH, every
// other character as it is. Longer than `most` bytes, the text is cut after
// at most `most` of its bytes, at a character, and followed by "...".
std::string messageText(std::string_view text, std::size_t most = wholeText,
                        Backslashes backslashes = Backslashes::Escape);

// A file's name for a message: messageText, whole up to fileNameBytes.
inline std::string messageFileName(std::string_view path) { return messageText(path, fileNameBytes); }

} // namespace text
