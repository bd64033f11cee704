#pragma once
// The line form of settings that --set-from reads: one assignment a line,
// `KEY = VALUE` with VALUE in JSON as --export writes it ("bright", 6, true,
// "on after 2s"), blank lines and comment lines that start with '#'; a first
// assignment `format = 1` names the version of the form. Standard library
// and nlohmann-json only.

#include "core/config_text.h"
#include "text/language_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// An assignment and the line it was read from (counted from 1).
struct NumberedAssignment {
    core::textform::Assignment assignment;
    int line = 0;
};

enum class LineKind { Blank, Assignment, Fault };

// Reads one line (without its line break; a carriage return at its end is
// taken off): Blank for an empty or comment line, Assignment with
// `assignment` filled in, or Fault with `error` saying what is wrong in `language`.
LineKind parseAssignmentLine(std::string_view line, core::textform::Assignment& assignment, std::string& error,
                             int language = text::English);

// Reads a whole text of `source` (a name for messages) into `lines`,
// checking `format` when it is given. Returns an empty string, or one line
// that names the source and the line: "changes.txt, line 4: ...".
std::string readAssignmentLines(std::string_view text, const std::string& source, std::vector<NumberedAssignment>& lines,
                                int language = 0); // the messages in `language` (0: English)

} // namespace cli
