#pragma once
// The text form's values, one kind of setting at a time: how each kind
// (core::settings::Kind) is written as JSON, read back and checked, what the
// editor offers of it, and the model's saved values as one number or name a
// row. The document (config_text.cpp), the edits (setting_edits.cpp), the
// line form (line_form.cpp) and the schemas (text_schema.cpp) share it; it is
// no part of the text form's public face. Standard library and nlohmann-json only.

#include "core/config_model.h"
#include "core/config_text.h"
#include "core/device_settings.h"
#include "text/command_texts.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace core::textform {

using Json = nlohmann::ordered_json;

using settings::Kind;
using Leaf = settings::Setting;
using settings::Word;

// The table of settings.
const settings::Table& registry();

// A value of each row of the table: a number, or a name's bytes.
struct Values {
    std::vector<int> number;
    std::vector<std::string> text;
};

// Whether two words differ in case at most.
bool sameWord(const std::string& a, const std::string& b);

// A name as the text writes it: \xHH for a byte that is not part of UTF-8, \\ for a backslash.
std::string escapeName(const std::string& bytes);

// The word of input k (from 0) of a zone: "IN1".
std::string inputName(int k);

// The JSON value of a leaf; a DerivedFlag gives its value also when it follows its rule.
Json encode(const Leaf& leaf, const Values& values, std::size_t i, const ConfigModel& model);

// A JSON value on one line, as a message shows it.
std::string describe(const Json& value);

// A value read for a leaf: its number or name, or what is wrong with it.
struct Decoded {
    int number = 0;
    std::string text;
    std::string error; // what is wrong and what is allowed
    // NotAllowed or WriteInstead of the message table, with the value given
    // and what is allowed or to be written; none for the other errors.
    std::optional<text::CommandText> refusal;
    std::vector<std::string> values;
};

// Whether the number is one the leaf takes: with `strict`, one the editor offers.
bool numberAllowed(const Leaf& leaf, long long v, bool strict);

// A whole number: a JSON integer, or a number with a zero fraction (6.0), as
// JSON Schema's "integer" takes it. Far-off values are held to +-2^20.
bool wholeNumber(const Json& value, long long& v);

// The leaf's value read from JSON; with `strict`, only what the editor offers.
Decoded decode(const Leaf& leaf, const Json& value, bool strict);

// The saved values of the model, a name as the image keeps it; a flag that
// follows its rule as -1.
Values readValues(const ConfigModel& model);

// Checks what only a pair of leaves can break: an IR route that is off keeps
// a command of 1 to 128, one that is on a command of 0 to 127. On a fault,
// `key` names the leaf.
std::optional<text::CommandText> checkRoutes(const Values& values, std::string& key);

// Writes the values into the model (a flag given as -1 follows its rule).
void writeValues(const Values& values, ConfigModel& model);

// Whether row i is written; with `full`, the flags that follow their rule are too.
bool written(const Leaf& leaf, const Values& values, std::size_t i, bool full);

// The format the text of these values needs: the latest of the versions that
// came with each key written and with each word written.
int neededFormat(const Values& values, bool full);

// A result that failed with `error` (made one line).
TextResult failure(const std::string& error);

// A refusal of the message table: its English as the error, its values kept
// for the other languages.
TextResult refusal(text::CommandText id, std::vector<std::string> values);

// A value of `key` that is refused.
TextResult refusedValue(const std::string& key, const Decoded& d);

// The JSON value that a --set VALUE stands for, for this kind of setting.
Json valueFromText(const Leaf& leaf, const std::string& text);

} // namespace core::textform
