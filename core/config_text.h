#pragma once
// The configuration as text: a JSON document that people and tools can read,
// write, diff and check, holding every saved variable of the model, so that a
// model written as text and read back encodes to exactly the same image.
//
// The form, key by key, is described by the table of settings
// (core/device_settings.h), from which the JSON Schema (core/text_schema.h,
// printed by `travin-config --schema` and installed by the build) is written.
// Edits of single settings are in core/setting_edits.h, the form of one
// setting a line in core/line_form.h.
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
#include "text/site_texts.h"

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
// Format 3: the `site` object of the site details (core/site_text.h), written
// only when a configuration has them.
constexpr int formatVersion = 3;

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
    // A refusal of site details (`values` as above): text::siteMessage(*siteRefusal, language, values).
    std::optional<text::SiteText> siteRefusal{};
};

// Why a text or an edit was refused, in `language` (its English `error` when
// the refusal is none of a message table's).
std::string refusalMessage(const TextResult& result, int language);

// One edit of a setting: its key and its value as the text form writes it
// ("displayBrightness" and "bright", "sources.2.name" and "Radio", "sourceCount" and 6).
struct Assignment {
    std::string key;
    json::Value value;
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

// Every key of the text form in its order (dotted paths such as "sources.3.name"),
// including `fourOutletFlag` and `outlet1StandbyFlag`, which an export holds
// only when a damaged file breaks their rule.
std::vector<std::string> allKeys();

// The value of one key with its JSON type, as --export writes it; a group
// key gives the group. Fails, naming the key, for a key the form does not have.
TextResult getValue(const ConfigModel& model, const std::string& key, json::Value& value);

// The values of several keys, in their order, as getValue gives each, from
// one export of the model (the first refusal is returned, `values` then
// holds those before it).
TextResult getValues(const ConfigModel& model, const std::vector<std::string>& keys, std::vector<json::Value>& values);

struct SettingChange {
    std::string key;
    std::string a; // JSON of the value in the first configuration
    std::string b; // JSON of the value in the second
};

// Every key whose value differs from `a` to `b`, in key order.
std::vector<SettingChange> differences(const ConfigModel& a, const ConfigModel& b);

// The differences as a JSON array of {"key", "a", "b"} objects, pretty-printed, ending in a newline.
std::string differencesJson(const ConfigModel& a, const ConfigModel& b);

} // namespace core::textform
