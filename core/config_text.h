#pragma once
// The configuration as text: a JSON document that people and tools can read,
// write, diff and check, holding every saved variable of the model, so that a
// model written as text and read back encodes to exactly the same image.
//
// The form, key by key, is described by the table of settings
// (core/device_settings.h), from which the JSON Schema (schemaText, printed by
// `travin-config --schema` and installed by the build) is written.
// Its outline:
//   - one key per device-wide setting, named as the model names it; a list
//     setting holds its English list item ("medium") when the stored value is
//     one of the list's, else the stored number; a flag holds true or false;
//   - `outletCount`, with `fourOutletFlag` only when a damaged file breaks the
//     rule that the flag is set exactly when the count is 4; `outlets` (8
//     entries, outlets 1 to 8 at index 0 to 7; only 1 to 4 exist on the unit)
//     with `outlet1StandbyFlag` after it only when it differs from outlet 1's
//     off-at-standby bit;
//   - `memories` (8 names), `sources` (10 entries, source s at index s) and
//     `irRoutes` (16 entries, route r + 1 at index r);
//   - per source: the input feeding each zone ("IN3" or "none"; a damaged file's
//     two or more different inputs as an array), the bridging of each zone's loop (true or
//     false; "left" or "right" when only one channel is bridged), levels in dB
//     (0 or negative), outlet actions ("unchanged", "on after 2s", "off after 0s");
//   - names as UTF-8 text; a byte that is not part of UTF-8 is written \xHH
//     (backslash, x, two hex digits) and a backslash itself as two backslashes.
//
// Reading is strict: every key of the text's format must be present and known (one
// that came with a later format takes its factory value), every value of the
// right type and one the model can hold; words are read as written, case
// included, and a number with a zero fraction (6.0) as that whole number.
// The schema and the reader take exactly the same documents, but for names
// over 15 bytes not written in ASCII, which only the reader counts. Changing single settings (setSettings)
// is stricter still: only values the editor itself offers are allowed.
// Standard library and nlohmann-json only.

#include "core/config_model.h"
#include "core/json_reader.h"
#include "text/command_texts.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core::textform {

// The latest version of the text form, which this program reads; a text of a
// later format is refused. Each key and each word came with a version
// (Setting::since, Word::since); a text is written with the format its keys and
// words need, the latest of theirs, so that a file an older program wrote its
// text of still gives that text, and an older program can read it.
// Format 2: the volume step's words carry their unit ("1 dB" for format 1's "1").
constexpr int formatVersion = 2;

// The whole configuration as pretty-printed JSON (one setting a line), ending in a newline.
std::string exportText(const ConfigModel& model);

struct TextResult {
    bool ok = false;
    std::string error; // one line: names the key (or the line and column of a syntax error)
    // For the refusals of the message table: the message and its values (the
    // key first), so that `error`, its English, can be said in any language:
    // text::commandMessage(*refusal, language, values).
    std::optional<text::CommandText> refusal;
    std::vector<std::string> values;
    int assignment = -1; // decodeSettings, applySettings: the position of the assignment refused, when one is
    int line = 0;        // readAssignmentLines: the line refused (from 1), when one is
};

// Reads a whole text into the saved variables of `model`. On any fault the
// model is left exactly as it was. A text of every format from 1 to
// formatVersion is read; a key that came after the text's format may be
// missing, and then has its factory value in the text's language (the value
// the editor's factory configuration has after a click on that language's
// flag; German, as the factory file is, for a language number that is none).
TextResult importText(const std::string& text, ConfigModel& model);

// The same with the version each key came with given by `since` (one for
// each key of allKeys(), in its order) in place of the table's: for tests of
// the rules of the versions.
TextResult importText(const std::string& text, ConfigModel& model, const std::vector<int>& since);

// The JSON Schema (draft 2020-12) that every export meets.
const std::string& schemaText();

// The same schema made strict: it admits only what the editor itself writes,
// as far as a schema can state it (the values setSettings takes; no several
// inputs of a zone, no loop bridged on one channel, no \xHH in a name, no
// flag against its rule). Built, like schemaText(), from the table of
// settings (each row's strict values).
const std::string& strictSchemaText();

// Every key of the text form in its order (dotted paths such as "sources.3.name"),
// including `fourOutletFlag` and `outlet1StandbyFlag`, which an export holds
// only when a damaged file breaks their rule.
std::vector<std::string> allKeys();

// The value of one key as text: a string without quotes, anything else as JSON.
// A key naming a group ("sources.2") gives the group as pretty-printed JSON.
TextResult getSetting(const ConfigModel& model, const std::string& key, std::string& value);

// Applies KEY=VALUE edits together: either all of them or, on the first one
// that cannot be made, none (the model is left as it was); wordAssignment,
// decodeSettings and applySettings in one. VALUE is the
// setting's word ("bright", "IN3", "on after 2s"), or for a list setting a
// stored number that the list holds; a name is taken as it is (with the \xHH
// and \\ escapes). Keeps the editor's rules: a zone takes one input, a
// loop is bridged on both channels, outlet count and flag go together, outlet
// 1's off-at-standby bit and its flag go together. Setting one of those flags
// sets what it follows as the editor does (fourOutletFlag=true: outletCount
// 4, false: 1); a flag and what it follows given together must agree. A list
// setting also takes its aliases (Setting::aliases: "1" for "1 dB", "40%" for
// "-40dB").
TextResult setSettings(ConfigModel& model, const std::vector<std::string>& assignments);

// One edit of a setting: its key and its value as the text form writes it
// ("displayBrightness" and "bright", "sources.2.name" and "Radio", "sourceCount" and 6).
struct Assignment {
    std::string key;
    json::Value value;
};

// A KEY=VALUE of setSettings as an Assignment: VALUE read as the kind of
// KEY's setting takes it ("true" a flag, "6" a count, "5" the word of a list
// that has one, else its stored number). Fails only without '='.
TextResult wordAssignment(const std::string& word, Assignment& assignment);

// Assignments decoded once, to be applied to one configuration after another.
struct SettingEdits {
    struct Edit {
        int index = 0;         // among allKeys()
        int number = 0;        // the stored value
        std::string text;      // a name's bytes
        int assignment = 0;    // its position among the assignments
    };
    std::vector<Edit> edits;
};

// Checks each assignment on its own, as setSettings does: a key setSettings
// takes and a value the editor offers for it. On the first that fails, the
// result names it (`assignment`); `edits` is then incomplete.
TextResult decodeSettings(const std::vector<Assignment>& assignments, SettingEdits& edits);

// Applies decoded edits together, as setSettings does: all of them, or none
// when what they make breaks a rule that concerns several settings (a route's
// command and state; the encoder's finest steps, offered only while debugLevel
// is on before or after the change or set by the same edits, as a replayed
// export sets it). Where a key is given twice, the later value counts. An
// edit of `language` does what a click on the language's flag does: memory
// names that are default names (or empty) follow the language, but for the
// memories the edits name themselves.
TextResult applySettings(ConfigModel& model, const SettingEdits& edits);

// The value of one key with its JSON type, as --export writes it; a group
// key gives the group. Fails, naming the key, for a key the form does not have.
TextResult getValue(const ConfigModel& model, const std::string& key, json::Value& value);

struct SettingChange {
    std::string key;
    std::string a; // JSON of the value in the first configuration
    std::string b; // JSON of the value in the second
};

// Every key whose value differs from `a` to `b`, in key order.
std::vector<SettingChange> differences(const ConfigModel& a, const ConfigModel& b);

// The differences as a JSON array of {"key", "a", "b"} objects, pretty-printed, ending in a newline.
std::string differencesJson(const ConfigModel& a, const ConfigModel& b);

// --- The line form: one setting a line --------------------------------------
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

// Bytes as hex lines, 16 a line: the offset, the bytes in two groups of 8,
// and the printable ASCII characters ("00000000  b4 01 01 00 ...  |....|"),
// each line ending in a newline. For a file that does not load.
std::string hexLines(const std::string& bytes);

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

// Applies a text of the line form (readAssignmentLines) as setSettings
// applies its edits: either all of them or none, with the same rules; the
// JSON value is read as --import reads it (2 is the stored number 2, "2" the
// list's word), but only values the editor offers are taken.
TextResult setSettingValues(ConfigModel& model, const std::string& text);

// For checks of a configuration (core/lint.h), asked of the same keys that
// --get and --set use:
// The position of `key` among allKeys(), or -1 when there is no such key.
int keyIndex(const std::string& key);

// Whether the key at position `index` of allKeys() is a list setting: one
// whose value is a word of a list ("medium") or one of a list of numbers
// (encoderResolution, outletCount).
bool isListSetting(int index);

// Whether the key at position `index` of allKeys() holds, in `model`, a value
// the editor itself writes, which setSettings takes for it: a list setting
// one of its list's values, a count, level or outlet action within what the
// editor offers, a zone fed by one input or none, a loop bridged on both
// channels or on neither, a flag that keeps its rule, a route command the
// routing table offers. A name is taken by setSettings as any bytes (so that
// every file can be restored), but the editor writes only text: a name is
// offered when its saved bytes are valid UTF-8.
bool valueOffered(const ConfigModel& model, int index);

// The value of the key at `index` as --get prints it on one line ("medium",
// "IN3", "on after 2s", a name as it is, an array or a number as JSON).
std::string valueText(const ConfigModel& model, int index);

// The numbers the editor offers for the key at `index`, as a range
// ("2–10") or a list ("1, 4"), the same in every language; empty for a key
// whose value is no number (a name, a flag, a zone's input, a loop's bridge).
std::string offeredValues(int index);

} // namespace core::textform
