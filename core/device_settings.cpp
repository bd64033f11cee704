/*
 * Builds the table that describes the settings: key, kind, access to the model, words, permitted
 * values, place in the image, and control and report line. buildRows declares the rows through
 * Builder, while inImage and shows add to the row they are handed and pass it on. The Table
 * constructor then derives the key index, the shape of the groups, and the lists of box rows and
 * image rows. Those lists point into the rows, so the rows must not change once it is done. The
 * functions at the end translate between a stored value and a position in a setting's list.
 */
#include "core/device_settings.h"

#include <algorithm>
#include <cstdlib>

namespace core::settings {

namespace {

// The stored values of the lists whose positions are not their values.
const std::vector<int> stepValues = {2, 4, 10};              // volumeStep, half-dB: 1, 2, 5 dB
const std::vector<int> brightnessValues = {0, 40, 80, 160};  // displayBrightness: off .. bright
const std::vector<int> remainValues = {20, 40, 80};          // textRemainTime: fast, medium, slow
// After 0 (never) the periods fall from 72 (72 x 5 minutes = 6 hours) to 1 (5 minutes).
// shownPosition takes the first one not above the stored value, so the falling order must be kept.
const std::vector<int> delayValues = {0, 72, 48, 24, 12, 6, 3, 1}; // standby/power off, five-minute steps
const std::vector<int> encoderValues = {16, 24, 32, 42, 51, 64, 85, 128};
const std::vector<int> memoryCounts = {1, 2, 3, 4, 5};

// Removes blanks only, not tabs or line ends; a text of nothing but blanks becomes empty.
std::string trimRight(std::string_view text)
{
    std::string s(text);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

const char* const zoneLetters[zoneCount] = {"A", "B", "C"};
// In the order of OutputChannel, because the same index picks both the name and the model's
// outputLevel row.
const char* const channelNames[outputChannelCount] = {"AL", "AR", "BL", "BR", "CL", "CR"};

// Builds the rows. Each add... call declares one row and returns it, so that
// a declaration can go on with what only that row has.
class Builder {
public:
    // Keeps a reference, so the vector must outlive the builder.
    explicit Builder(std::vector<Setting>& rows) : rows_(rows) {}

    using Get = std::function<int(const ConfigModel&)>;
    using Set = std::function<void(ConfigModel&, int)>;

    // The reference returned points into the vector, and the next add may move all rows. Finish
    // with one row before declaring another, or hold its index from lastIndex.
    Setting& add(std::string key, Kind kind, std::string description, Get get, Set set)
    {
        Setting row;
        row.key = std::move(key);
        // Split from row.key, as `key` itself has been moved from by now.
        row.path = splitKey(row.key);
        row.kind = kind;
        row.description = std::move(description);
        row.get = std::move(get);
        row.set = std::move(set);
        rows_.push_back(std::move(row));
        return rows_.back();
    }

    // Makes a row over one byte or bool member. The setter casts without a check: for a byte
    // member 256 would be stored as 0, so the range must be settled before set is called.
    template <typename Field>
    Setting& byte(std::string key, Kind kind, Field ConfigValues::*field, std::string description)
    {
        return add(std::move(key), kind, std::move(description),
                   [field](const ConfigModel& m) { return static_cast<int>(m.*field); },
                   [field](ConfigModel& m, int v) { m.*field = static_cast<Field>(v); });
    }

    // A device-wide list setting: its words are the list's English entries
    // (trimmed of trailing blanks with `trim`), each standing for the value
    // its position stores.
    Setting& list(std::string key, std::uint8_t ConfigValues::*field, text::ListId list, Mapping mapping,
                  std::string description, const std::vector<int>& values = {}, bool trim = false)
    {
        // Values and words pair up by position, so `values` must follow the order of the language
        // table's items. For brightness, position 2 stands for 80. Position and Muting mappings
        // compute the stored value and need no `values`.
        Setting& row = byte(std::move(key), Kind::Choice, field, std::move(description));
        row.hasList = true;
        row.list = list;
        row.languageList = true;
        row.mapping = mapping;
        row.values = values;
        // storedValue reads the row's mapping and values, so both have to be set before this loop.
        for (int p = 0; p < text::listLength(list); ++p) {
            const std::string_view item = text::listItem(list, text::English, p);
            row.words.push_back(Word{trim ? trimRight(item) : std::string(item), storedValue(row, p)});
        }
        // By default an edit may store exactly what the words stand for.
        for (const Word& word : row.words)
            row.strictValues.push_back(word.stored);
        return row;
    }

    // A list setting whose words are fixed (not the language table's).
    Setting& words(std::string key, std::uint8_t ConfigValues::*field, std::vector<Word> words, std::string description)
    {
        Setting& row = byte(std::move(key), Kind::Choice, field, std::move(description));
        // From here only row.words may be read, since the parameter has been emptied by the move.
        row.words = std::move(words);
        for (const Word& word : row.words)
            row.strictValues.push_back(word.stored);
        return row;
    }

    Setting& number(std::string key, std::uint8_t ConfigValues::*field, int strictLow, int strictHigh,
                    std::string description)
    {
        Setting& row = byte(std::move(key), Kind::Number, field, std::move(description));
        row.strictLow = strictLow;
        row.strictHigh = strictHigh;
        return row;
    }

    Setting& flag(std::string key, bool ConfigValues::*field, std::string description)
    {
        return byte(std::move(key), Kind::Flag, field, std::move(description));
    }

    // A name is text, so get and set stay null and callers must go by the row's kind and use
    // nameOf and setName. The index is captured as given and must be below N.
    template <std::size_t N>
    Setting& name(std::string key, std::array<std::string, N> ConfigValues::*names, int i, std::string description)
    {
        Setting& row = add(std::move(key), Kind::Name, std::move(description), nullptr, nullptr);
        // The return type is spelled out because a lambda would otherwise return a copy, and the
        // reference handed on would then point to a dead string.
        row.nameOf = [names, i](const ConfigModel& m) -> const std::string& { return (m.*names)[i]; };
        // Stores the text whole; cutting it to nameBytes has to happen before.
        row.setName = [names, i](ConfigModel& m, const std::string& n) { (m.*names)[i] = n; };
        return row;
    }

    // Makes a row over a single bit of a byte shared by several rows, read as 0 or 1.
    Setting& bit(std::string key, Kind kind, std::uint8_t ConfigValues::*field, int b, std::string description)
    {
        return add(std::move(key), kind, std::move(description),
                   [field, b](const ConfigModel& m) { return (m.*field >> b) & 1; },
                   [field, b](ConfigModel& m, int v) {
                       // Touches bit b alone. With b = 2 and a byte of 0x01, setting gives 0x05
                       // and clearing that again gives 0x01, so the other outlets keep theirs.
                       m.*field = static_cast<std::uint8_t>(v ? (m.*field | (1u << b)) : (m.*field & ~(1u << b)));
                   });
    }

    // An index stays right when the vector moves its rows, unlike a reference from add.
    int lastIndex() const { return static_cast<int>(rows_.size()) - 1; }

private:
    std::vector<Setting>& rows_;
};

// The row's control, its report line with the label's words, and for a
// combo box its place in the order the window fills the boxes.
Setting& shows(Setting& row, std::string_view control, Section section, ReportLine line,
               std::vector<text::TextId> label, int boxOrder = -1)
{
    row.control = control;
    row.section = section;
    row.line = line;
    row.label = std::move(label);
    // -1 keeps the row out of the box list, and so out of reach of forControl; the check boxes
    // rely on this default.
    row.boxOrder = boxOrder;
    return row;
}

// The flag byte of the device-wide settings and its bits.
constexpr int flagsByte = 0x1C;
// The masks follow the bit numbers given with the flags in ConfigValues: bit 5, the four-outlet
// flag, is 1 << 5 = 0x20.
constexpr unsigned bitOutlet1Standby = 0x01;
constexpr unsigned bitButtonLightOff = 0x02;
constexpr unsigned bitFullOff = 0x04;
constexpr unsigned bitShowCountdown = 0x08;
constexpr unsigned bitAutoUpload = 0x10;
constexpr unsigned bitFourOutlet = 0x20;
constexpr unsigned bitReserved = 0x40;

// The device-wide byte of the image that holds the row, and its bit (0: the whole byte).
Setting& inImage(Setting& row, int byte, unsigned bit = 0)
{
    row.imageByte = byte;
    // A mask and not a bit number: outlet 8 gives 1 << 7 = 0x80, the highest that fits the byte.
    row.imageBit = static_cast<std::uint8_t>(bit);
    return row;
}

// The order of the declarations is the order of the keys in lists, differences and imports. The
// language must stay first, because importDocument needs it to fill in missing keys. Only
// descriptions go into `containers` here; the Table constructor works out the shapes.
void buildRows(std::vector<Setting>& rows, std::map<std::string, Container>& containers)
{
    Builder b(rows);
    using M = ConfigModel;

    // Device-wide settings.
    inImage(b.words("language", &M::languageIndex, {{"en", 0}, {"de", 1}, {"fr", 2}, {"es", 3}},
            "language of every text of the device and the editor: en English, de German, fr French, es Spanish"), 0x10);
    shows(inImage(b.list("rc5SystemAddress", &M::rc5SystemAddress, text::lstRc5Systems, Mapping::Position,
                 "RC5 system address of the device's own remote control", {}, true), 0x11),
          "ComboBox3", Section::RemoteControl, ReportLine::Rc5Code, {text::txtRC5Code}, 2);
    inImage(b.byte("irRoutingEnabled", Kind::ByteFlag, &M::irRoutingEnabled,
           "the IR routing table (irRoutes) is in use; a damaged file's other bytes as numbers"), 0x23);
    inImage(b.number("sourceCount", &M::sourceCount, 2, sourceSlots, "number of sources the device offers, 2 to 10"), 0x12);
    shows(inImage(b.list("volumeUnit", &M::volumeUnit, text::lstVuScale, Mapping::Position, "volume display scale"), 0x13),
          "ComboBox1", Section::Volume, ReportLine::Unit, {text::txtUnit}, 1);
    {
        // Written as the dB word; the word a percent unit shows for the same
        // depth ("40%" for "-40dB") is read too.
        Setting& muting = shows(inImage(b.list("mutingDifference", &M::mutingDifference, text::lstMutingDiff, Mapping::Muting,
                                       "depth of muting; \"40%\", as a percent volume unit shows it, reads as \"-40dB\""), 0x14),
                                "ComboBox5", Section::Volume, ReportLine::Muting, {text::txtMutingDifference}, 3);
        // Each percent item stands for the value stored by the same position of the dB list, so
        // the two lists must run in step for "40%" to mean "-40dB".
        for (int p = 0; p < text::listLength(text::lstPercent); ++p)
            muting.aliases.push_back(
                Word{std::string(text::listItem(text::lstPercent, text::English, p)), storedValue(muting, p)});
    }
    {
        // The list's items ("1", "2", "5") would read like the stored numbers
        // (1 to 5 half-dB): the text writes them with their unit since format
        // 2, and still reads the bare items that format 1 wrote.
        Setting& step = shows(inImage(b.list("volumeStep", &M::volumeStep, text::lstStepSizes, Mapping::Values,
                                     "volume step in dB (the stored number counts half-dB steps: 2 is \"1 dB\")",
                                     stepValues), 0x15),
                              "ComboBox2", Section::Volume, ReportLine::Step, {text::txtStep}, 0);
        // The bare word is copied to the aliases before it is changed. Stored 2 thus gets the word
        // "1 dB", marked as format 2, and the alias "1" with the word's earlier version.
        for (Word& word : step.words) {
            step.aliases.push_back(word);
            word.text += " dB";
            word.since = 2;
        }
    }
    shows(inImage(b.list("displayBrightness", &M::displayBrightness, text::lstBrightness, Mapping::Values, "display brightness",
                 brightnessValues), 0x16),
          "ComboBox6", Section::Display, ReportLine::Brightness, {text::txtBrightness}, 6);
    shows(inImage(b.list("displayColour", &M::displayColour, text::lstColours, Mapping::Position, "display colour"), 0x1E),
          "ColorBox1", Section::Display, ReportLine::Colour, {text::txtColor}, 10);
    shows(inImage(b.list("fadeHardness", &M::fadeHardness, text::lstHardness, Mapping::Position, "fade curve"), 0x17),
          "ComboBox7", Section::Volume, ReportLine::Fade, {text::txtFade}, 4);
    shows(inImage(b.list("textRemainTime", &M::textRemainTime, text::lstSpeed, Mapping::Values,
                 "how long texts stay on the display", remainValues), 0x18),
          "ComboBox8", Section::Display, ReportLine::TextRemainTime, {text::txtTextRemainTime}, 5);
    shows(inImage(b.list("powerOffAfter", &M::powerOffAfter, text::lstAutoStandby, Mapping::Delay,
                 "switch off after this time without use", delayValues), 0x19),
          "ComboBox9", Section::Energy, ReportLine::PowerOffAfter, {text::txtPowerOffAfter}, 7);
    shows(inImage(b.list("standbyAfter", &M::standbyAfter, text::lstAutoStandby, Mapping::Delay,
                 "go to standby after this time without use", delayValues), 0x1B),
          "ComboBox12", Section::Energy, ReportLine::StandbyAfter, {text::txtStandbyAfter}, 8);
    {
        // Written as a number; its box shows the list of steps.
        Setting& encoder = inImage(b.list("encoderResolution", &M::encoderResolution, text::lstEncoderSteps, Mapping::Values,
                                  "steps of the volume encoder: 16, 24, 32, 42, 51 or 64; 85 and 128 while debugLevel "
                                  "is not NoDebugInfo",
                                  encoderValues), 0x1A);
        // These changes come after list(), which made the row a choice. It has also filled
        // strictValues from the words already, so clearing the words does not lose the permitted
        // steps.
        encoder.kind = Kind::Number;
        encoder.words.clear();
        encoder.plainCount = plainEncoderSteps;
        shows(encoder, "ComboBox10", Section::Volume, ReportLine::Encoder, {text::txtEncoderResolution}, 9);
    }
    shows(inImage(b.list("afterPowerOn", &M::afterPowerOn, text::lstSwitchState, Mapping::Position, "state after power on"), 0x1D),
          "ComboBox13", Section::Energy, ReportLine::AfterPowerOn, {text::txtAfterPowerOn}, 11);
    {
        // Written as a number; its box shows the counts "1" to "5".
        Setting& memories = inImage(b.number("memoryCount", &M::memoryCount, 1, 5, "number of volume memories, 1 to 5"), 0x1F);
        // The list serves the box alone, while the text keeps the plain number. Through
        // memoryCounts a count of 3 is found at position 2.
        memories.hasList = true;
        memories.list = text::lstNumbers;
        memories.mapping = Mapping::Values;
        memories.values = memoryCounts;
        shows(memories, "ComboBox14", Section::VolumeMemory, ReportLine::MemoryCount, {text::txtQuantity, text::txtMemory}, 13);
    }
    {
        // The hidden diagnostic box: fixed entries, not in the report.
        Setting& debug = inImage(b.words("debugLevel", &M::debugLevel, {{"NoDebugInfo", 0}, {"DebugLevel1", 1}, {"DebugLevel2", 2}},
                                 "device diagnostic level"), 0x0F);
        // Set directly and not through shows, which would also give the row a section and a line
        // in the report.
        debug.hasList = true;
        debug.control = "ComboBoxH1";
        debug.boxOrder = 12;
    }
    inImage(b.number("unlistedSetting", &M::unlistedSetting, 0, 255, "a device parameter without a control, kept as it is"), 0x24);
    shows(inImage(b.flag("buttonLightOffFlag", &M::buttonLightOffFlag, "button lights off after the Bendur unit is switched off"), flagsByte, bitButtonLightOff),
          "CheckBox2", Section::Energy, ReportLine::ButtonLightOff, {text::txtAfterBendurOff, text::txtButtonLightOff});
    shows(inImage(b.flag("fullOffFlag", &M::fullOffFlag, "the Travin switches fully off"), flagsByte, bitFullOff), "CheckBox3", Section::Energy,
          ReportLine::FullOff, {text::txtTravinFullOff});
    shows(inImage(b.flag("showCountdownFlag", &M::showCountdownFlag, "show a countdown"), flagsByte, bitShowCountdown), "CheckBox4", Section::Energy,
          ReportLine::ShowCountdown, {text::txtShowCountdown});
    inImage(b.flag("autoUploadFlag", &M::autoUploadFlag, "upload the configuration to the Bendur unit automatically"), flagsByte, bitAutoUpload);
    inImage(b.flag("reservedFlag", &M::reservedFlag, "a flag without a control, kept as it is"), flagsByte, bitReserved);
    inImage(b.number("outletCount", &M::outletCount, 0, 255, "number of switched outlets of the Bendur unit: 1 or 4"), 0x20).strictValues
        = {1, 4};
    {
        Setting& four = inImage(b.flag("fourOutletFlag", &M::fourOutletFlag,
                               "present only when a damaged file breaks the rule that this flag is set exactly when "
                               "outletCount is 4; otherwise it follows outletCount"), flagsByte, bitFourOutlet);
        // Changed after flag() has set up the access. The kind is what lets importDocument accept
        // a text without this key.
        four.kind = Kind::DerivedFlag;
        // Gives the value the flag ought to have. A count of 4 with the flag clear breaks the
        // rule, as does a count of 1 with it set.
        four.rule = [](const ConfigModel& m) { return m.outletCount == 4; };
        four.follows = "outletCount";
        // The count that belongs to a clear flag, then the one that belongs to a set flag.
        four.implies = {1, 4}; // the editor's two forms of the unit
    }

    // Outlets.
    containers["outlets"].description = "outlets 1 to 8 at index 0 to 7";
    // The stored numbers are those of an outletPhase bit: 0 switches at zero, 1 at the peak.
    const std::vector<Word> phaseWords = {{std::string(text::tr(text::txtZero, text::English)), 0},
                                          {std::string(text::tr(text::txtMax, text::English)), 1}};
    // Runs over all eight names and bits, not just the four outlets of the unit, so that an export
    // and import lose nothing of the bytes.
    for (int o = 0; o < nameSlots; ++o) {
        const std::string at = "outlets." + std::to_string(o);
        containers[at].description = "an outlet; outlets 5 to 8 are not on the unit, their names and bits are kept";
        b.name(at + ".name", &M::outletName, o, "name of the outlet");
        inImage(b.bit(at + ".offAtOff", Kind::Flag, &M::outletOffAtOff, o,
              "the outlet is switched off when the Travin is switched off"), 0x21, 1u << o);
        inImage(b.bit(at + ".offAtStandby", Kind::Flag, &M::outletOffAtStandby, o, "the outlet is switched off at standby"), 0x22, 1u << o);
        Setting& phase = inImage(b.bit(at + ".switchingPoint", Kind::Choice, &M::outletPhase, o,
                               "where in the mains cycle the outlet switches: at the zero crossing or at the peak (max)"), 0x25, 1u << o);
        phase.words = phaseWords;
        phase.high = 1;
        phase.strictHigh = 1;
    }
    {
        // Declared after the outlets, so that in key order it follows the setting it mirrors.
        Setting& standby = inImage(b.flag("outlet1StandbyFlag", &M::outlet1StandbyFlag,
                                  "present only when a damaged file breaks the rule that this flag equals "
                                  "outlets.0.offAtStandby; otherwise it follows that setting"), flagsByte, bitOutlet1Standby);
        standby.kind = Kind::DerivedFlag;
        // Bit 0 belongs to outlet 1, which is index 0 in the key named by `follows`.
        standby.rule = [](const ConfigModel& m) { return (m.outletOffAtStandby & 1) != 0; };
        standby.follows = "outlets.0.offAtStandby";
        standby.implies = {0, 1};
    }

    // Volume memories.
    containers["memories"].description = "names of volume memories 1 to 8 at index 0 to 7";
    for (int i = 0; i < nameSlots; ++i)
        b.name("memories." + std::to_string(i), &M::memoryName, i, "name of a volume memory");

    // Sources.
    containers["sources"].description = "sources 0 to 9 at index 0 to 9, all kept whatever sourceCount is";
    // Covers all ten sources whatever sourceCount is, so the setup of sources not in use survives
    // a round trip.
    for (int s = 0; s < sourceSlots; ++s) {
        const std::string at = "sources." + std::to_string(s);
        containers[at].description = "the setup of a source";
        containers[at + ".exLoopBridged"].description = "bridging of each zone's external loop (ExOUT to ExIN)";
        containers[at + ".inputLevel"].description = "attenuation of each input in dB while this source is chosen";
        containers[at + ".outputLevel"].description =
            "attenuation of each output channel in dB while this source is chosen";
        containers[at + ".outletAction"].description = "what outlets 1 to 4 (index 0 to 3) do when this source is chosen";
        b.name(at + ".name", &M::sourceName, s, "name of the source");
        for (int g = 0; g < zoneCount; ++g)
            b.add(at + ".zone" + zoneLetters[g], Kind::Zone,
                  std::string("the input that feeds zone ") + zoneLetters[g]
                      + " while this source is chosen: none or IN1 to IN7; a damaged file's several inputs as an array",
                  [g, s](const ConfigModel& m) {
                      // Bit k stands for input k + 1: IN3 alone gives 1 << 2 = 4, IN1 with IN3
                      // gives 5, and no input gives 0. A mask can thus carry the several inputs of
                      // a damaged file.
                      int mask = 0;
                      for (int k = 0; k < inputCount; ++k)
                          mask |= m.zoneInput[g][s][k] ? 1 << k : 0;
                      return mask;
                  },
                  [g, s](ConfigModel& m, int mask) {
                      // Writes all seven inputs, so an input chosen earlier is cleared by the same
                      // call.
                      for (int k = 0; k < inputCount; ++k)
                          m.zoneInput[g][s][k] = (mask >> k) & 1;
                  });
        for (int g = 0; g < zoneCount; ++g)
            b.add(at + ".exLoopBridged." + zoneLetters[g], Kind::Bridge,
                  std::string("the external loop of zone ") + zoneLetters[g]
                      + " is bridged on both channels; \"left\" or \"right\" when a damaged file bridges only one",
                  [g, s](const ConfigModel& m) {
                      // Bit 0 is the left channel and bit 1 the right, so 3 means both. Channels
                      // lie in pairs: zone B (g = 1) uses 2 and 3, BL and BR.
                      return (m.exLoopBridged[s][2 * g] ? 1 : 0) | (m.exLoopBridged[s][2 * g + 1] ? 2 : 0);
                  },
                  [g, s](ConfigModel& m, int v) {
                      m.exLoopBridged[s][2 * g] = v & 1;
                      // v & 2 is 0 or 2, and the conversion to bool turns 2 into true.
                      m.exLoopBridged[s][2 * g + 1] = v & 2;
                  });
        for (int k = 0; k < inputCount; ++k) {
            const std::string input = "IN" + std::to_string(k + 1);
            Setting& level = b.add(at + ".inputLevel." + input, Kind::Level, "level of input " + input + " in dB",
                                   [k, s](const ConfigModel& m) { return m.inputLevel[s][k]; },
                                   [k, s](ConfigModel& m, int v) { m.inputLevel[s][k] = v; });
            // The model holds attenuation as a positive number, so a level of -12 dB is stored as
            // 12. The upper limit of the form is 127, while an edit under the strict rules stops
            // at 20.
            level.high = 127;
            level.strictHigh = 20;
        }
        for (int ch = 0; ch < outputChannelCount; ++ch) {
            // The index order is channel first, then source, the reverse of inputLevel above.
            Setting& level = b.add(at + ".outputLevel." + channelNames[ch], Kind::Level,
                                   std::string("level of output channel ") + channelNames[ch] + " in dB",
                                   [ch, s](const ConfigModel& m) { return m.outputLevel[ch][s]; },
                                   [ch, s](ConfigModel& m, int v) { m.outputLevel[ch][s] = v; });
            level.high = 127;
            level.strictHigh = 20;
        }
        for (int o = 0; o < outletSlots; ++o) {
            Setting& action = b.add(
                at + ".outletAction." + std::to_string(o), Kind::Action,
                "\"unchanged\", or \"on after Ns\" / \"off after Ns\" with a delay of N seconds (0 to 5 in the editor)",
                [o, s](const ConfigModel& m) { return m.outletAction[o][s]; },
                [o, s](ConfigModel& m, int v) { m.outletAction[o][s] = static_cast<std::int8_t>(v); });
            // The wide range is all an int8_t can hold. The strict one follows from the delay
            // being one less than the magnitude: 6 is on after 5 s, -6 is off after 5 s, and -1 is
            // off after 0 s.
            action.low = -128;
            action.high = 127;
            action.strictLow = -6;
            action.strictHigh = 6;
        }
    }

    // IR routes.
    containers["irRoutes"].description = "IR routes 1 to 16 at index 0 to 15";
    for (int r = 0; r < routeCount; ++r) {
        const std::string at = "irRoutes." + std::to_string(r);
        containers[at].description = "an IR route";
        // One signed number holds two settings, its magnitude the command and its sign the on/off
        // state. The setter keeps the sign: with -5 stored, choosing 9 stores -9 and the route
        // stays off.
        Setting& command = b.add(at + ".command", Kind::RouteCommand, "the device command the route sends",
                                 [r](const ConfigModel& m) { return std::abs(m.irRouteCommand[r]); },
                                 [r](ConfigModel& m, int v) { m.irRouteCommand[r] = m.irRouteCommand[r] < 0 ? -v : v; });
        command.hasList = true;
        command.list = text::lstRemoteKeys;
        // The stored command is the item's position, so the order of the list is part of the
        // file's meaning.
        for (int p = 0; p < text::listLength(text::lstRemoteKeys); ++p)
            command.words.push_back(Word{std::string(text::listItem(text::lstRemoteKeys, text::English, p)), p});
        command.high = 128;
        // The routing table offers every command but the last entry ("---").
        command.strictHigh = static_cast<int>(command.words.size()) - 2;
        // Taken as an index because the next add may move the rows and leave `command` dangling.
        const int commandIndex = b.lastIndex();
        // Declared after the command, since the setter only changes the sign of the magnitude
        // already there; in the other order a fresh 0 would swallow the off state. Zero has no
        // sign, so a route with command 0 reads as switched on.
        Setting& enabled = b.add(at + ".enabled", Kind::RouteEnabled, "the route is switched on",
                                 [r](const ConfigModel& m) { return m.irRouteCommand[r] >= 0 ? 1 : 0; },
                                 [r](ConfigModel& m, int v) {
                                     const int magnitude = std::abs(m.irRouteCommand[r]);
                                     m.irRouteCommand[r] = v ? magnitude : -magnitude;
                                 });
        // Leads from this row to the command that shares its number.
        enabled.partner = commandIndex;
        Setting& system = b.add(at + ".rc5System", Kind::Choice, "RC5 system address of the route",
                                [r](const ConfigModel& m) { return m.irRouteRc5System[r]; },
                                [r](ConfigModel& m, int v) { m.irRouteRc5System[r] = static_cast<std::uint8_t>(v); });
        system.hasList = true;
        system.list = text::lstRc5Systems;
        // The position is the RC5 address itself, and every address in the list is permitted in an
        // edit.
        for (int p = 0; p < text::listLength(text::lstRc5Systems); ++p) {
            system.words.push_back(Word{trimRight(text::listItem(text::lstRc5Systems, text::English, p)), p});
            system.strictValues.push_back(p);
        }
        b.add(at + ".rc5Command", Kind::Number, "RC5 command number of the route",
              [r](const ConfigModel& m) { return m.irRouteRc5Command[r]; },
              [r](ConfigModel& m, int v) { m.irRouteRc5Command[r] = static_cast<std::uint8_t>(v); });
    }
}

} // namespace

// Cuts at every dot and keeps empty parts: "sources.3.name" gives three parts, "a..b" has an empty
// one in the middle, and an empty key gives a single empty part.
std::vector<std::string> splitKey(const std::string& key)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        // Without a further dot the rest of the key is the last part, and the function returns
        // just below.
        parts.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

bool isIndex(const std::string& part)
{
    // Three digits at most, so the stoi that callers use cannot overflow. "IN3" and "-1" are not
    // indexes and therefore name object members.
    return !part.empty() && part.size() <= 3
           && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Table::Table()
{
    // All rows must exist before the loops below, which store positions and pointers into them.
    buildRows(rows, containers);
    // The root of the document is a container too, under the empty key; checkShape starts its
    // descent from it.
    containers[""].description = "";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Setting& row = rows[i];
        byKey[row.key] = static_cast<int>(i);
        std::string prefix;
        // Visits each proper prefix of the key: "sources.3.name" touches "sources" and
        // "sources.3". A container without a description is created here.
        for (std::size_t p = 0; p + 1 < row.path.size(); ++p) {
            prefix += (p ? "." : "") + row.path[p];
            Container& container = containers[prefix];
            if (isIndex(row.path[p + 1])) {
                container.array = true;
                // The size is the highest index seen plus one, so outlets 0 to 7 give 8.
                container.size = std::max(container.size, static_cast<std::size_t>(std::stoi(row.path[p + 1])) + 1);
            }
        }
    }
    // The window fills its boxes in the rows' box order (the unit before the
    // muting depth, whose list follows the unit).
    for (const Setting& row : rows) {
        // The pointers refer to this table's own rows. Adding a row later, or copying the table,
        // would leave them pointing at the wrong place.
        if (row.boxOrder >= 0)
            boxRows_.push_back(&row);
        if (row.imageByte >= 0)
            imageRows_.push_back(&row);
    }
    // std::sort does not keep the order of equals, so each box needs a number of its own; the rows
    // use 0 to 13 once each.
    std::sort(boxRows_.begin(), boxRows_.end(), [](const Setting* a, const Setting* b) { return a->boxOrder < b->boxOrder; });
}

// Gives null for an unknown key and also for a group such as "sources", which has no row.
const Setting* Table::find(std::string_view key) const
{
    const auto it = byKey.find(std::string(key));
    return it == byKey.end() ? nullptr : &rows[static_cast<std::size_t>(it->second)];
}

const Setting* Table::forControl(std::string_view control) const
{
    // Searches the boxes only, so a check box such as "CheckBox2" gives null although its row
    // names a control.
    for (const Setting* row : boxRows_)
        if (row->control == control)
            return row;
    return nullptr;
}

const Setting* Table::forLine(ReportLine line) const
{
    // Rows outside the report share ReportLine::None, so asking for None must give nothing rather
    // than the first of them.
    for (const Setting& row : rows)
        if (row.line == line && line != ReportLine::None)
            return &row;
    return nullptr;
}

std::vector<const Setting*> Table::section(Section section) const
{
    std::vector<const Setting*> out;
    for (const Setting& row : rows)
        if (row.section == section && section != Section::None)
            out.push_back(&row);
    // Within a section the enumerators' order in ReportLine decides the order of the lines, not
    // the order of declaration.
    std::sort(out.begin(), out.end(), [](const Setting* a, const Setting* b) { return a->line < b->line; });
    return out;
}

std::vector<const Setting*> Table::reportRows() const
{
    std::vector<const Setting*> out;
    // The sequence of reportSections sets the order of the sections; the rows inside each come
    // sorted from section().
    for (const Section s : reportSections)
        for (const Setting* row : section(s))
            out.push_back(row);
    return out;
}

const Table& table()
{
    // Built at the first call and shared from then on. Being const and never destroyed before the
    // program ends, it lets callers keep pointers to its rows.
    static const Table instance;
    return instance;
}

// Gives the value a list position stores, or -1 when there is none. Position 3 of a delay list
// gives 24, two hours; position 0 of the muting list gives one mutingStep. Under Position no upper
// bound is applied.
int storedValue(const Setting& row, int position)
{
    if (position < 0)
        return -1;
    switch (row.mapping) {
    case Mapping::Position: return position;
    case Mapping::Values:
    case Mapping::Delay: return position < static_cast<int>(row.values.size()) ? row.values[static_cast<std::size_t>(position)] : -1;
    case Mapping::Muting: return (position + 1) * mutingStep;
    }
    return -1;
}

// Finds an exact match only. Rows with the Position or Muting mapping normally carry no values, so
// they get -1 here and go through shownPosition instead.
int positionOf(const Setting& row, int value)
{
    for (std::size_t p = 0; p < row.values.size(); ++p)
        if (row.values[p] == value)
            return static_cast<int>(p);
    return -1;
}

// The way back from storedValue: the list position to show for a stored value, or -1 when no entry
// fits.
int shownPosition(const Setting& row, int value)
{
    switch (row.mapping) {
    case Mapping::Position: return value;
    case Mapping::Values: return positionOf(row, value);
    case Mapping::Delay:
        // Never has to be caught first, as the loop skips entry 0 and no other entry is as small
        // as 0.
        if (value == 0)
            return 0;
        // A period between two entries shows as the next shorter one: 30 passes 72 and 48 and
        // stops at 24, position 3. Storing that position again would therefore change 30 to 24.
        for (std::size_t p = 1; p < row.values.size(); ++p)
            if (row.values[p] <= value)
                return static_cast<int>(p);
        // Reached by negative values only, because the last entry, 1, catches every positive one.
        return -1;
    // Undoes (position + 1) * mutingStep. The division rounds down, and a value below one step, 0
    // included, gives -1.
    case Mapping::Muting: return value / mutingStep - 1;
    }
    return -1;
}

} // namespace core::settings
