#pragma once
// The one reader of JSON text in the program: a text becomes a JSON value, or
// one line that says what is wrong and where (line and column, counted in
// bytes from 1).
//
// It reads standard JSON (RFC 8259; a UTF-8 byte order mark at the start is
// skipped) and is stricter than the standard where a configuration text needs
// it, so that any bytes give a value or one short line, never a crash:
//   - a byte 0 anywhere is refused (it would otherwise end the text early);
//   - objects and arrays nest at most `Limits::depth` levels; deeper is refused
//     as soon as it starts, before anything of it is built;
//   - a key appears once in an object; a second one is refused with the lines
//     of both;
//   - a key has at most `Limits::keyBytes` bytes and no control characters, so
//     that a message naming it stays one short line;
//   - a number beyond the range of a double (1e400) is refused; one that is
//     merely very small (1e-400) becomes 0 as in every JSON reader.
// An integer is kept as an unsigned number when it is 0 or more, else as a
// signed one; an integer beyond 64 bits and every number with a fraction or an
// exponent as a double: the value is the one nlohmann-json's own parser gives.
// Standard library and nlohmann-json only.

#include "text/message_text.h"
#include "text/command_texts.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::json {

using Value = nlohmann::ordered_json;

struct Limits {
    int depth = 8;              // objects and arrays inside each other (a configuration needs 4)
    std::size_t keyBytes = 64;  // the longest key
};

// What was wrong with a text that could not be read.
enum class Fault {
    None,
    Syntax,       // not JSON: a wrong character, a missing quote, bad UTF-8, text after the value...
    Nul,          // a byte 0
    Depth,        // nested deeper than Limits::depth
    DuplicateKey, // a key twice in one object
    Key,          // a key too long or holding a control character
    Number,       // a number beyond the range of a double
};

struct ReadResult {
    bool ok = false;
    Value value;       // the value read; null when !ok
    Fault fault = Fault::None;
    std::string error; // "parse error at line L, column C: what is wrong"; one line
    // The same in the message table: JsonAt with the line, the column and what
    // is wrong (a commandPart), so that it can be said in any language:
    // text::commandMessage(*refusal, language, values).
    std::optional<text::CommandText> refusal;
    std::vector<std::string> values;
};

// Reads a whole text as one JSON value. Never throws for any input (short of
// running out of memory).
ReadResult read(std::string_view text, const Limits& limits = {});

// `value` as compact JSON for a message: at most `most` bytes of it, cut at a
// character and followed by "..." when longer. The JSON escapes are its own;
// other control characters and bytes that are not UTF-8 are written \xHH
// (messageText).
std::string excerpt(const Value& value, std::size_t most = text::messageExcerptBytes);

// Text for a message (a key a user typed): messageText, cut after `most` bytes.
std::string shortened(std::string_view text, std::size_t most = text::messageExcerptBytes);

// A message as one line: control characters (a line break, a tab, a byte 0)
// and bytes that are not UTF-8 written as \xHH; its backslashes kept.
std::string oneLine(std::string_view message);

} // namespace core::json
