#pragma once
// The text form written and read one setting a line.
// Standard library and nlohmann-json only.

#include "core/config_text.h"

#include <optional>
#include <string>
#include <vector>

namespace core::textform {

// "format = 1", then "KEY = VALUE" for every key of allKeys() in its order
// (the order of the JSON export), VALUE as compact JSON: a word or a name in
// quotes, a number or a flag bare, a damaged file's several inputs of a zone
// as an array. `fourOutletFlag` and `outlet1StandbyFlag` are always written.
// Made for diffs and for tools that read lines (git, grep, sed).

// The whole configuration in the line form, ending in a newline.
std::string exportLines(const ConfigModel& model);

// One line of the line form, taken apart.
struct AssignmentLine {
    std::string key;   // "sources.2.name"; empty for a line without an assignment
    std::string value; // the value as compact JSON text ("\"Radio\"", "-6", "true")
    std::string error; // one line saying what is wrong; empty when the line is good
    // The same in the message table (as TextResult holds it), when it is one of its refusals.
    std::optional<text::CommandText> refusal;
    std::vector<std::string> values;
};

// Parses one line "KEY = VALUE" (blanks around both, a Windows line end, are
// left out; VALUE is one JSON value, read by the one JSON reader). An empty
// line, or one whose first character besides blanks is '#', is no assignment:
// `key` and `error` are both empty. Whether the key is one of the text form is
// for the caller to ask (setSettingValues).
AssignmentLine parseAssignmentLine(const std::string& line);

// A text of the line form, read: its assignments, each with its line.
struct AssignmentLines {
    std::vector<Assignment> assignments;
    std::vector<int> lines; // the line (from 1) of each assignment
    int format = 0;         // the version its `format` line names; 0 when it has none
};

// The one reader of the line form (--set-from, and every program that
// applies lines): a UTF-8 byte order mark at the start is left out, each line
// (up to a newline) read by parseAssignmentLine; lines without an assignment
// are passed over. A `format` line, when there is one, must come before every
// setting and name a version from 1 to formatVersion (a later one is refused
// with both versions named); it sets nothing, so that the lines of
// exportLines, of this format or an older one, can be applied as they are.
// On the first fault the result says what is wrong and `line` names its line;
// `read` is then incomplete.
TextResult readAssignmentLines(const std::string& text, AssignmentLines& read);

} // namespace core::textform
