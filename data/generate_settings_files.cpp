// Writes the files that follow from the table of settings, at build time:
//   generate_settings_files schema OUT
//       the JSON Schema of the text form (the text of travin-config --schema);
//   generate_settings_files completion TEMPLATE OUT
//       the bash completion: TEMPLATE with @TRAVIN_KEYS@ replaced by every key
//       of the text form and @TRAVIN_VALUES@ by a case of the values each
//       key takes.

#include "core/config_text.h"
#include "core/device_settings.h"
#include "core/text_schema.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace settings = core::settings;

// A word in bash's single quotes.
std::string quoted(const std::string& word)
{
    std::string out = "'";
    // A single quote cannot stand inside bash's single quotes, so each one closes the quotes, adds
    // an escaped quote and opens them again: it's becomes 'it'\''s'.
    for (const char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The key with its indexes as bash patterns: "sources.*.zoneA".
std::string keyPattern(const settings::Setting& row)
{
    std::string out;
    // Entries of one array that differ only in their index come out alike, which lets valuesText
    // write one case for them.
    for (std::size_t p = 0; p < row.path.size(); ++p)
        out += (p ? "." : "") + (settings::isIndex(row.path[p]) ? std::string("*") : row.path[p]);
    return out;
}

// The values the completion offers for a row: what --set takes.
std::vector<std::string> valuesOf(const settings::Setting& row)
{
    std::vector<std::string> out;
    switch (row.kind) {
    case settings::Kind::Choice:
    case settings::Kind::RouteCommand:
        // Only the words are offered, not the aliases, and of them those whose stored number lies
        // within the strict range.
        for (const settings::Word& word : row.words)
            if (word.stored >= row.strictLow && word.stored <= row.strictHigh)
                out.push_back(word.text);
        break;
    case settings::Kind::Number:
        // A list of strict values takes precedence over the range. A range is listed up to 21
        // values: 0 to 20 is written out, 0 to 21 gives nothing.
        if (!row.strictValues.empty())
            for (const int v : row.strictValues)
                out.push_back(std::to_string(v));
        else if (row.strictHigh - row.strictLow <= 20)
            for (int v = row.strictLow; v <= row.strictHigh; ++v)
                out.push_back(std::to_string(v));
        break;
    case settings::Kind::Flag:
    case settings::Kind::ByteFlag:
    case settings::Kind::RouteEnabled:
    case settings::Kind::Bridge:
    case settings::Kind::DerivedFlag:
        out = {"true", "false"};
        break;
    case settings::Kind::Level:
        // The row holds the attenuation as a positive number, the text as zero or negative: a
        // strictHigh of 3 gives 0, -1, -2, -3.
        for (int v = 0; v <= row.strictHigh; ++v)
            out.push_back(std::to_string(-v));
        break;
    case settings::Kind::Zone:
        out.push_back("none");
        for (int k = 1; k <= core::inputCount; ++k)
            out.push_back("IN" + std::to_string(k));
        break;
    case settings::Kind::Action:
        out.push_back("unchanged");
        // The number is one more than the seconds, so v = 1 is "after 0s" and a strictHigh of 10
        // ends at "after 9s".
        for (const char* way : {"on", "off"})
            for (int v = 1; v <= row.strictHigh; ++v)
                out.push_back(std::string(way) + " after " + std::to_string(v - 1) + "s");
        break;
    // A name is free text; the empty list makes valuesText leave the key out.
    case settings::Kind::Name:
        break;
    }
    return out;
}

std::string keysText()
{
    const std::vector<std::string> keys = core::textform::allKeys();
    std::string out;
    // Every key but the last ends in a backslash, so that bash reads the lines as one command.
    for (std::size_t i = 0; i < keys.size(); ++i)
        out += "        " + keys[i] + (i + 1 < keys.size() ? " \\\n" : "\n");
    return out;
}

std::string valuesText()
{
    std::vector<std::string> patterns;
    std::string out;
    for (const settings::Setting& row : settings::table().rows) {
        const std::string pattern = keyPattern(row);
        const std::vector<std::string> values = valuesOf(row);
        bool seen = false;
        for (const std::string& known : patterns)
            seen = seen || known == pattern;
        // The first row with values speaks for its pattern. A row without values is not
        // remembered, so a later one of the same pattern can still supply them.
        if (seen || values.empty())
            continue;
        patterns.push_back(pattern);
        // The shell's printf repeats its format for each argument, which puts every value on its
        // own line, even one with spaces such as "on after 0s".
        out += "    " + pattern + ")\n        printf '%s\\n'";
        for (const std::string& value : values)
            out += " " + quoted(value);
        out += "\n        ;;\n";
    }
    return out;
}

// Replaces the first occurrence only; without one the text stays as it was and the result is
// false.
bool replace(std::string& text, const std::string& mark, const std::string& with)
{
    const std::size_t at = text.find(mark);
    if (at == std::string::npos)
        return false;
    text.replace(at, mark.size(), with);
    return true;
}

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so the test below also catches a write that fails only then.
    out.close();
    if (!out) {
        std::cerr << path << ": cannot write\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "schema")
        return writeFile(args[1], core::textform::schemaText()) ? 0 : 1;
    if (args.size() == 3 && args[0] == "completion") {
        std::ifstream in(args[1], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string completion = text.str();
        // Each mark includes its line end, because the inserted text brings its own. If the
        // template cannot be read or lacks a mark, OUT is not touched.
        if (!in || !replace(completion, "@TRAVIN_KEYS@\n", keysText())
            || !replace(completion, "@TRAVIN_VALUES@\n", valuesText())) {
            std::cerr << args[1] << ": not a completion template with @TRAVIN_KEYS@ and @TRAVIN_VALUES@\n";
            return 1;
        }
        return writeFile(args[2], completion) ? 0 : 1;
    }
    std::cerr << "usage: generate_settings_files schema OUT | completion TEMPLATE OUT\n";
    // Wrong arguments exit with 2, a failed read or write with 1.
    return 2;
}
