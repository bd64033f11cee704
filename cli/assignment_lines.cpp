#include "cli/assignment_lines.h"

#include "cli/settings_messages.h"
#include "core/json_reader.h"

#include <cmath>

namespace cli {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The version a `format` value names: the number, 0 for one that is no
// whole number of 1 or more.
double formatNumber(const core::json::Value& value)
{
    if (!value.is_number())
        return 0;
    const double v = value.get<double>();
    return std::isfinite(v) && std::floor(v) == v && v >= 1 ? v : 0;
}

} // namespace

LineKind parseAssignmentLine(std::string_view line, core::textform::Assignment& assignment, std::string& error)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    line = trimmed(line);
    if (line.empty() || line.front() == '#')
        return LineKind::Blank;
    const std::size_t equals = line.find('=');
    const std::string_view key = equals == std::string_view::npos ? line : trimmed(line.substr(0, equals));
    if (equals == std::string_view::npos || key.empty()
        || key.find_first_of(" \t") != std::string_view::npos) {
        error = says::notAnAssignment();
        return LineKind::Fault;
    }
    assignment.key = std::string(key);
    const core::json::ReadResult read = core::json::read(trimmed(line.substr(equals + 1)));
    if (!read.ok) {
        // The reader's words without its place, which counts from the value.
        std::string reason = read.error;
        const std::size_t at = reason.find(": ");
        if (reason.rfind("parse error at ", 0) == 0 && at != std::string::npos)
            reason = reason.substr(at + 2);
        error = says::valueNotJson(core::json::shortened(assignment.key), reason);
        return LineKind::Fault;
    }
    assignment.value = read.value;
    return LineKind::Assignment;
}

std::string readAssignmentLines(std::string_view text, const std::string& source, std::vector<NumberedAssignment>& lines)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    bool settingSeen = false;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        NumberedAssignment read;
        read.line = number;
        std::string error;
        const LineKind kind = parseAssignmentLine(line, read.assignment, error);
        if (kind == LineKind::Blank)
            continue;
        if (kind == LineKind::Assignment && read.assignment.key == "format") {
            const core::json::Value& value = read.assignment.value;
            const double version = formatNumber(value);
            const int known = core::textform::formatVersion;
            if (settingSeen)
                error = says::formatNotFirst(known);
            else if (version > known)
                error = says::formatNewer(core::json::excerpt(value), known);
            else if (version != known)
                error = says::formatUnknown(core::json::excerpt(value), known);
            else
                continue;
        }
        if (!error.empty())
            return core::json::oneLine(says::atLine(source, number) + ": " + error);
        settingSeen = true;
        lines.push_back(std::move(read));
    }
    return {};
}

} // namespace cli
