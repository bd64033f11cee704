#pragma once
// Edits of single settings of the text form (--set, --set-from) and what
// the checks of a configuration ask of a key's value.
// Standard library and nlohmann-json only.

#include "core/config_text.h"

#include <string>
#include <vector>

namespace core::textform {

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
    // Edits of the site details (`site.*` keys): the field (siteFieldIndex) and its text.
    struct SiteEdit {
        int field = 0;
        std::string text;
        int assignment = 0;
    };
    std::vector<SiteEdit> siteEdits;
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

// Applies a text of the line form (readAssignmentLines) as setSettings
// applies its edits: either all of them or none, with the same rules; the
// JSON value is read as --import reads it (2 is the stored number 2, "2" the
// list's word), but only values the editor offers are taken.
TextResult setSettingValues(ConfigModel& model, const std::string& text);

// For checks of a configuration (core/lint.h), asked of the same keys that
// --get and --set use:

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
