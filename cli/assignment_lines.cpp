/*
 * Reads settings given as KEY = VALUE lines into assignments that remember their line number. Each
 * line goes through the parser in core::textform; the reader of a whole text skips blank lines,
 * checks and drops a `format` line, and collects the rest in order. The first fault ends the
 * reading with a message that names the source and the line.
 */
#include "cli/assignment_lines.h"

#include "cli/settings_messages.h"
#include "core/json_reader.h"

#include <cmath>

namespace cli {
namespace {

// The version a `format` value names: the number, 0 for one that is no
// whole number of 1 or more.
double formatNumber(const core::json::Value& value)
{
    if (!value.is_number())
        return 0;
    const double v = value.get<double>();
    // 1.5, 0 and -2 all give 0, so a malformed version is refused in the same way as an unknown
    // one.
    return std::isfinite(v) && std::floor(v) == v && v >= 1 ? v : 0;
}

} // namespace

LineKind parseAssignmentLine(std::string_view line, core::textform::Assignment& assignment, std::string& error,
                             int language)
{
    const core::textform::AssignmentLine parsed = core::textform::parseAssignmentLine(std::string(line));
    if (!parsed.error.empty()) {
        error = parsed.refusal ? text::commandMessage(*parsed.refusal, language, parsed.values) : parsed.error;
        return LineKind::Fault;
    }
    if (parsed.key.empty())
        return LineKind::Blank;
    assignment.key = parsed.key;
    assignment.value = core::json::read(parsed.value).value; // read once already: compact JSON
    return LineKind::Assignment;
}

std::string readAssignmentLines(std::string_view text, const std::string& source, std::vector<NumberedAssignment>& lines,
                                int language)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    bool settingSeen = false;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its line break: npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        NumberedAssignment read;
        read.line = number;
        std::string error;
        const LineKind kind = parseAssignmentLine(line, read.assignment, error, language);
        if (kind == LineKind::Blank)
            continue;
        if (kind == LineKind::Assignment && read.assignment.key == "format") {
            const core::json::Value& value = read.assignment.value;
            const double version = formatNumber(value);
            const int known = core::textform::formatVersion;
            if (settingSeen)
                error = says::formatNotFirst(known, language);
            else if (version > known)
                error = says::formatNewer(core::json::excerpt(value), known, language);
            else if (version != known)
                error = says::formatUnknown(core::json::excerpt(value), known, language);
            else
                continue;
        }
        // On a fault `lines` keeps the assignments read before it, so a caller must look at the
        // returned text first.
        if (!error.empty())
            return core::json::oneLine(says::atLine(source, number, language) + ": " + error);
        // Set by real settings only: a `format` line may follow comments or another accepted
        // `format` line.
        settingSeen = true;
        lines.push_back(std::move(read));
    }
    return {};
}

} // namespace cli
