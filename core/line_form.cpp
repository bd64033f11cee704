/*
 * Writes a configuration as lines of text and reads such lines back into assignments. On the way
 * in, readAssignmentLines cuts the text at its newlines, parseAssignmentLine takes each piece
 * apart, and the accepted value is parsed again into JSON. Nothing here changes a model or asks
 * whether a key exists. A refused line carries a message id and its values beside the English
 * text, and the first one ends the reading with its line number.
 */
#include "core/line_form.h"

#include "core/device_settings.h"
#include "core/site_text.h"
#include "core/text_codec.h"

#include <algorithm>
#include <cctype>

namespace core::textform {
namespace {

// Blanks around a part of a line: spaces, tabs and a Windows line end.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // With blanks only, substr below would get npos as its start and throw std::out_of_range.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string exportLines(const ConfigModel& model)
{
    const settings::Table& reg = registry();
    const Values values = readValues(model);
    // Site details raise the version to at least siteSince. The line goes first because
    // readAssignmentLines refuses a format after a setting.
    const int format = model.site.empty() ? neededFormat(values, true) : std::max(neededFormat(values, true), siteSince);
    std::string text = "format = " + std::to_string(format) + "\n";
    for (std::size_t i = 0; i < reg.rows.size(); ++i) {
        const Leaf& leaf = reg.rows[i];
        // Row i and values entry i belong together. Indent -1 keeps the JSON on one line, and
        // strict makes dump throw on invalid UTF-8.
        text += leaf.key + " = " + encode(leaf, values, i, model).dump(-1, ' ', false, Json::error_handler_t::strict) + "\n";
    }
    return text + siteLines(model);
}


// A line refused with a message of the table: its English as the error.
void refuseLine(AssignmentLine& result, text::CommandText id, std::vector<std::string> values)
{
    // Message parts stay as they are; other values become one line before they serve both the
    // English text and the stored list.
    for (std::string& value : values)
        if (!text::isCommandPart(value))
            value = json::oneLine(value);
    result.error = json::oneLine(text::commandMessage(id, text::English, values));
    result.refusal = id;
    result.values = std::move(values);
}

// Key and value are set only after every check has passed, so a refused line leaves both empty.
AssignmentLine parseAssignmentLine(const std::string& line)
{
    AssignmentLine result;
    const std::string text = trimmed(line);
    if (text.empty() || text[0] == '#')
        return result;
    // The first '=' splits the line: name = "A=B" keeps "A=B" whole as its value.
    const std::size_t equals = text.find('=');
    const std::string key = trimmed(text.substr(0, equals == std::string::npos ? text.size() : equals));
    if (equals == std::string::npos || key.empty()) {
        refuseLine(result, text::CommandText::LineNotAssignment, {json::shortened(text)});
        return result;
    }
    const bool plainKey = std::all_of(key.begin(), key.end(), [](char c) {
        // The cast matters for bytes above 127: isalnum is undefined for a negative char.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
    if (!plainKey) {
        refuseLine(result, text::CommandText::LineKeyNotPlain, {json::shortened(key)});
        return result;
    }
    const std::string valueText = trimmed(text.substr(equals + 1));
    if (valueText.empty()) {
        refuseLine(result, text::CommandText::LineNoValue, {json::shortened(key)});
        return result;
    }
    const json::ReadResult read = json::read(valueText);
    if (!read.ok) {
        // "parse error at line 1, column C": the column counted in the value.
        refuseLine(result, text::CommandText::LineNotJson, {json::shortened(key), text::commandPart(*read.refusal, read.values)});
        return result;
    }
    result.key = key;
    result.value = describe(read.value);
    return result;
}

TextResult readAssignmentLines(const std::string& textIn, AssignmentLines& read)
{
    read = AssignmentLines{};
    std::string_view text = textIn;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int number = 0;
    auto refusedAt = [&number](TextResult result) {
        result.line = number;
        return result;
    };
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const AssignmentLine line = parseAssignmentLine(std::string(text.substr(0, end)));
        // For "a = 1\nb = 2", end is 5 and six characters go; a last line without a newline
        // empties the text, ending the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Asked before error, since refuseLine fills both and only the refusal keeps the message
        // id.
        if (line.refusal)
            return refusedAt(refusal(*line.refusal, line.values));
        if (!line.error.empty())
            return refusedAt(failure(line.error));
        if (line.key.empty())
            continue;
        const json::ReadResult value = json::read(line.value); // read once already: compact JSON
        if (!value.ok)
            return refusedAt(failure(json::shortened(line.key) + ": " + value.error));
        if (line.key == "format") {
            // The version of the lines that follow: one this program reads, before every setting.
            long long version = 0;
            const std::string known = std::to_string(formatVersion);
            // Only settings count here: comments, empty lines or another format line may come
            // earlier, and the last format read stands.
            if (!read.assignments.empty())
                return refusedAt(refusal(text::CommandText::LinesFormatNotFirst, {known}));
            if (!wholeNumber(value.value, version) || version < 1)
                return refusedAt(refusal(text::CommandText::LinesFormatUnknown, {json::excerpt(value.value), known}));
            if (version > formatVersion)
                return refusedAt(refusal(text::CommandText::FormatNewer, {json::excerpt(value.value), known}));
            // The checks above limit version to 1 to formatVersion, so they must precede this
            // narrowing.
            read.format = static_cast<int>(version);
            continue;
        }
        // Both lists grow together, so lines[i] belongs to assignments[i].
        read.assignments.push_back(Assignment{line.key, value.value});
        read.lines.push_back(number);
    }
    return TextResult{true, {}, {}, {}, -1};
}

} // namespace core::textform
