#pragma once
// Every saved setting of the configuration, one row each: its key in the text
// form, how it is read from and written to the model, the list of the
// language table it is chosen from and how a stored value and a list
// position map to each other, what the editor offers, the combo box that
// shows it, its section and line in the report, and its description in the
// text form's schema. The text form (reading, writing, --get, --set, the
// schema), the bash completion, the report, the comparison and the window's
// settings boxes all read this table; a new setting is a new row in
// device_settings.cpp. Standard library only.

#include "core/config_model.h"
#include "text/language_table.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core::settings {

// What kind of value a setting holds, and so how the text form writes it.
enum class Kind {
    Choice,       // a list setting: its English word, or the stored number
    Number,       // a plain number
    Flag,         // true or false
    ByteFlag,     // true or false; a damaged file's other bytes as numbers
    Level,        // an attenuation in dB: 0 or negative
    Name,         // text, at most savedNameBytes bytes, with \xHH and \\ escapes
    Zone,         // the input feeding a zone
    Bridge,       // a zone's loop bridged on both channels
    Action,       // what an outlet does when a source is chosen
    RouteCommand, // an IR route's device command (its magnitude)
    RouteEnabled, // whether the route is on (the command's sign)
    DerivedFlag,  // a flag the editor keeps in step with another setting
};

// How a stored value maps to the position its list shows.
enum class Mapping {
    Position, // the value is the position
    Values,   // the value is the position's entry in `values`
    Delay,    // as Values (a delay list), and a value between two entries shows the shorter delay
    Muting,   // mutingStep half-dB per position, from mutingStep
};

// The muting list's step: position p stores (p + 1) * mutingStep half-dB.
constexpr int mutingStep = 20;

// The encoder list's entries shown while not debugging (the finer ones follow).
constexpr int plainEncoderSteps = 6;

// The device-wide lines of the report, each "label = value", in the order
// the report prints them.
enum class ReportLine {
    Rc5Code,        // Remote control
    Brightness,     // Display
    Colour,
    TextRemainTime,
    Step,           // Volume
    Unit,
    Muting,
    Encoder,
    Fade,
    MemoryCount,    // Volume memories
    StandbyAfter,   // Energy
    FullOff,
    ShowCountdown,
    PowerOffAfter,
    AfterPowerOn,
    ButtonLightOff,
    None,           // not a report line
};

constexpr int reportLineCount = static_cast<int>(ReportLine::None);

// The report's sections of device-wide lines, in the report's order.
enum class Section { RemoteControl, Display, Volume, VolumeMemory, Energy, None };
constexpr std::array<Section, 5> reportSections = {Section::RemoteControl, Section::Display, Section::Volume,
                                                   Section::VolumeMemory, Section::Energy};

// An English word of the text form and the stored value it stands for.
struct Word {
    std::string text;
    int stored = 0;
    int since = 1; // the version of the text form (its `format`) that first wrote this word
};

struct Setting {
    std::string key;               // "textRemainTime", "sources.3.inputLevel.IN2"
    std::vector<std::string> path; // the key's parts
    Kind kind = Kind::Number;
    std::string description;       // what the schema says of it
    // The version of the text form (its `format`) that came with this key: a
    // text of an older format lacks it, and reading one gives it its factory value.
    int since = 1;

    // The list it is chosen from (Choice, RouteCommand): the words the text
    // form writes, and in the window the language table's list.
    std::vector<Word> words;
    // Words read as well but never written: an older form of a word ("1" for
    // "1 dB"), or the word another volume unit shows for the same value ("40%").
    std::vector<Word> aliases;
    bool hasList = false;           // `list` is used
    text::ListId list = text::lstNumbers;
    bool languageList = false;      // its box's entries are `list` in the window's language
    Mapping mapping = Mapping::Position;
    std::vector<int> values;        // Values and Delay: the stored value of each position
    int plainCount = 0;             // entries shown while not debugging (0: all)

    int low = 0, high = 255;             // what the model can hold
    int strictLow = 0, strictHigh = 255; // what the editor offers
    std::vector<int> strictValues;       // what the editor offers, when a list of values

    std::function<int(const ConfigModel&)> get;
    std::function<void(ConfigModel&, int)> set;
    std::function<const std::string&(const ConfigModel&)> nameOf;
    std::function<void(ConfigModel&, const std::string&)> setName;
    std::function<bool(const ConfigModel&)> rule; // DerivedFlag: the value the rule gives
    int partner = -1;                             // RouteEnabled: the index of its RouteCommand row
    std::string follows;                          // DerivedFlag: the key it follows
    std::array<int, 2> implies{};                 // DerivedFlag: the value of `follows` that false, true stand for

    std::string_view control;               // the window's combo box or check box, or empty
    int boxOrder = -1;                      // a combo box's place in the order the window fills them; -1: none
    Section section = Section::None;        // the report's section of a device-wide line
    ReportLine line = ReportLine::None;     // the report's line
    std::vector<text::TextId> label;        // the report's label: these words of the language table, one blank apart

    // A device-wide setting's place in the file: the byte of the image that
    // holds it and, for a flag or an outlet's bit, its bit (0: the whole
    // byte); -1 for the settings of the records (names, sources, routes).
    int imageByte = -1;
    std::uint8_t imageBit = 0;
};

// A group of keys: an object ("sources.3") or an array ("sources").
struct Container {
    bool array = false;
    std::size_t size = 0; // arrays: the number of entries
    std::string description;
};

class Table {
public:
    std::vector<Setting> rows;
    std::unordered_map<std::string, int> byKey;
    std::map<std::string, Container> containers; // by key; "" is the whole document

    const Setting& operator[](std::string_view key) const { return rows[static_cast<std::size_t>(byKey.at(std::string(key)))]; }
    const Setting* find(std::string_view key) const;
    // The row of the combo box `control`, or nullptr.
    const Setting* forControl(std::string_view control) const;
    // The rows that have a report line, in the order of the lines.
    std::vector<const Setting*> reportRows() const;
    // The rows that the device-wide bytes of the image hold, in the table's order.
    const std::vector<const Setting*>& imageRows() const { return imageRows_; }
    // The row of a report line, or nullptr.
    const Setting* forLine(ReportLine line) const;
    // The rows shown in the window's settings combo boxes, in the order the
    // window fills them from the model (their boxOrder: the unit before the muting depth).
    const std::vector<const Setting*>& boxRows() const { return boxRows_; }
    // The rows of one report section, in the report's order.
    std::vector<const Setting*> section(Section section) const;

private:
    friend const Table& table();
    Table();
    std::vector<const Setting*> boxRows_;
    std::vector<const Setting*> imageRows_;
};

// The one table, built on first use.
const Table& table();

// The key's parts ("sources", "3", "name").
std::vector<std::string> splitKey(const std::string& key);
// True for a part that is an index ("3").
bool isIndex(const std::string& part);

// The value stored for position p of the row's list, or -1 when p is none of its positions.
int storedValue(const Setting& row, int position);

// The position shown for a stored value, or -1 when no position shows it.
int shownPosition(const Setting& row, int value);

// The position of the value in the row's values, or -1.
int positionOf(const Setting& row, int value);

} // namespace core::settings
