#include "core/config_text.h"

#include "core/config_image.h"
#include "core/setting_values.h"
#include "text/language_table.h"

#include "config_text_schema.h" // generated from data/travin-config.schema.json: travinConfigSchema

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <array>
#include <unordered_map>

namespace core::textform {
namespace {

using Json = nlohmann::ordered_json;

enum class Kind {
    Choice,       // a list setting: English word, or the stored number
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

struct Choice {
    std::vector<std::pair<std::string, int>> words;
};

struct Leaf {
    std::string key;
    std::vector<std::string> path;
    Kind kind = Kind::Number;
    const Choice* choice = nullptr;
    int low = 0, high = 255;             // what the model can hold
    int strictLow = 0, strictHigh = 255; // what the editor offers
    std::vector<int> strictValues;       // what the editor offers, when a list of values
    std::function<int(const ConfigModel&)> get;
    std::function<void(ConfigModel&, int)> set;
    std::function<const std::string&(const ConfigModel&)> nameOf;
    std::function<void(ConfigModel&, const std::string&)> setName;
    std::function<bool(const ConfigModel&)> rule; // DerivedFlag: the value the rule gives
    int partner = -1; // RouteEnabled: the index of its RouteCommand leaf
};

// The values of every leaf; a DerivedFlag holds -1 while it follows its rule.
struct Values {
    std::vector<int> number;
    std::vector<std::string> text;
};

std::string trimRight(std::string_view text)
{
    std::string s(text);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

bool sameWord(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// --- Names -----------------------------------------------------------------

// Length of the valid UTF-8 character at `i`, or 0.
std::size_t utf8Length(const std::string& s, std::size_t i)
{
    auto at = [&](std::size_t j) { return static_cast<unsigned char>(s[j]); };
    const unsigned char b = at(i);
    if (b < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned int code = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        code = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        code = b & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    for (std::size_t j = 1; j < length; ++j) {
        if ((at(i + j) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at(i + j) & 0x3F);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
        return 0;
    return length;
}

std::string escapeName(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8Length(bytes, i);
        if (length == 0) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 0xF];
            ++i;
        } else if (bytes[i] == '\\') {
            out += "\\\\";
            ++i;
        } else {
            out.append(bytes, i, length);
            i += length;
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes an escaped name stands for; empty `error` on success.
std::string unescapeName(const std::string& text, std::string& error)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 && hexDigit(text[i + 3]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            error = "a backslash in a name starts \\\\ (a backslash) or \\xHH (a byte in hex)";
            return {};
        }
    }
    if (out.find('\0') != std::string::npos)
        error = "a name cannot hold the byte 0";
    else if (out.size() > savedNameBytes)
        error = "this name has " + std::to_string(out.size()) + " bytes; allowed: a name keeps at most "
                + std::to_string(savedNameBytes) + " bytes";
    return out;
}

// --- Words of the lists ------------------------------------------------------

Choice listChoice(text::ListId list, const std::function<int(int)>& stored, bool trim = false)
{
    Choice choice;
    for (int p = 0; p < text::listLength(list); ++p) {
        const std::string_view item = text::listItem(list, text::English, p);
        choice.words.emplace_back(trim ? trimRight(item) : std::string(item), stored(p));
    }
    return choice;
}

template <std::size_t N>
std::function<int(int)> tableValue(const std::array<int, N>& values)
{
    return [&values](int p) { return values[static_cast<std::size_t>(p)]; };
}

const std::function<int(int)> samePosition = [](int p) { return p; };

struct Choices {
    Choice language{{{"en", 0}, {"de", 1}, {"fr", 2}, {"es", 3}}};
    Choice rc5 = listChoice(text::lstRc5Systems, samePosition, true);
    Choice vuScale = listChoice(text::lstVuScale, samePosition);
    Choice muting = listChoice(text::lstMutingDiff, [](int p) { return (p + 1) * 20; });
    Choice step = listChoice(text::lstStepSizes, tableValue(settings::stepValues));
    Choice brightness = listChoice(text::lstBrightness, tableValue(settings::brightnessValues));
    Choice colour = listChoice(text::lstColours, samePosition);
    Choice hardness = listChoice(text::lstHardness, samePosition);
    Choice speed = listChoice(text::lstSpeed, tableValue(settings::remainValues));
    Choice delay = listChoice(text::lstAutoStandby, tableValue(settings::delayValues));
    Choice switchState = listChoice(text::lstSwitchState, samePosition);
    Choice debug{{{"NoDebugInfo", 0}, {"DebugLevel1", 1}, {"DebugLevel2", 2}}};
    Choice phase{{{std::string(text::tr(text::txtZero, text::English)), 0},
                  {std::string(text::tr(text::txtMax, text::English)), 1}}};
    Choice remoteKeys = listChoice(text::lstRemoteKeys, samePosition);
};

// --- The keys ----------------------------------------------------------------

std::vector<std::string> split(const std::string& key)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        parts.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

bool isIndex(const std::string& part)
{
    return !part.empty() && part.size() <= 3 && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Container {
    bool array = false;
    std::size_t size = 0; // arrays: the number of entries
};

class Registry {
public:
    Registry() { build(); }

    std::vector<Leaf> leaves;
    std::unordered_map<std::string, int> byKey;
    std::map<std::string, Container> containers; // by key; "" is the whole document
    Choices choices;

private:
    using Get = std::function<int(const ConfigModel&)>;
    using Set = std::function<void(ConfigModel&, int)>;

    Leaf& add(std::string key, Kind kind, Get get, Set set)
    {
        Leaf leaf;
        leaf.key = std::move(key);
        leaf.path = split(leaf.key);
        leaf.kind = kind;
        leaf.get = std::move(get);
        leaf.set = std::move(set);
        leaves.push_back(std::move(leaf));
        return leaves.back();
    }

    template <typename Field>
    Leaf& byte(std::string key, Kind kind, Field ConfigModel::*field)
    {
        return add(std::move(key), kind, [field](const ConfigModel& m) { return static_cast<int>(m.*field); },
                   [field](ConfigModel& m, int v) { m.*field = static_cast<Field>(v); });
    }

    Leaf& choice(std::string key, std::uint8_t ConfigModel::*field, const Choice& words)
    {
        Leaf& leaf = byte(std::move(key), Kind::Choice, field);
        leaf.choice = &words;
        for (const auto& word : words.words)
            leaf.strictValues.push_back(word.second);
        return leaf;
    }

    Leaf& number(std::string key, std::uint8_t ConfigModel::*field, int strictLow, int strictHigh)
    {
        Leaf& leaf = byte(std::move(key), Kind::Number, field);
        leaf.strictLow = strictLow;
        leaf.strictHigh = strictHigh;
        return leaf;
    }

    Leaf& flag(std::string key, bool ConfigModel::*field) { return byte(std::move(key), Kind::Flag, field); }

    template <std::size_t N>
    Leaf& nameLeaf(std::string key, std::array<std::string, N> ConfigModel::*names, int i)
    {
        Leaf& leaf = add(std::move(key), Kind::Name, nullptr, nullptr);
        leaf.nameOf = [names, i](const ConfigModel& m) -> const std::string& { return (m.*names)[i]; };
        leaf.setName = [names, i](ConfigModel& m, const std::string& name) { (m.*names)[i] = name; };
        return leaf;
    }

    Leaf& bit(std::string key, Kind kind, std::uint8_t ConfigModel::*field, int b)
    {
        return add(std::move(key), kind, [field, b](const ConfigModel& m) { return (m.*field >> b) & 1; },
                   [field, b](ConfigModel& m, int v) {
                       m.*field = static_cast<std::uint8_t>(v ? (m.*field | (1u << b)) : (m.*field & ~(1u << b)));
                   });
    }

    void build()
    {
        const Choices& c = choices;
        choice("language", &ConfigModel::languageIndex, c.language);
        choice("rc5SystemAddress", &ConfigModel::rc5SystemAddress, c.rc5);
        byte("irRoutingEnabled", Kind::ByteFlag, &ConfigModel::irRoutingEnabled);
        number("sourceCount", &ConfigModel::sourceCount, 2, sourceSlots);
        choice("volumeUnit", &ConfigModel::volumeUnit, c.vuScale);
        choice("mutingDifference", &ConfigModel::mutingDifference, c.muting);
        choice("volumeStep", &ConfigModel::volumeStep, c.step);
        choice("displayBrightness", &ConfigModel::displayBrightness, c.brightness);
        choice("displayColour", &ConfigModel::displayColour, c.colour);
        choice("fadeHardness", &ConfigModel::fadeHardness, c.hardness);
        choice("textRemainTime", &ConfigModel::textRemainTime, c.speed);
        choice("powerOffAfter", &ConfigModel::powerOffAfter, c.delay);
        choice("standbyAfter", &ConfigModel::standbyAfter, c.delay);
        Leaf& encoder = number("encoderResolution", &ConfigModel::encoderResolution, 0, 255);
        encoder.strictValues.assign(settings::encoderValues.begin(), settings::encoderValues.end());
        choice("afterPowerOn", &ConfigModel::afterPowerOn, c.switchState);
        number("memoryCount", &ConfigModel::memoryCount, 1, 5);
        choice("debugLevel", &ConfigModel::debugLevel, c.debug);
        number("unlistedSetting", &ConfigModel::unlistedSetting, 0, 255);
        flag("buttonLightOffFlag", &ConfigModel::buttonLightOffFlag);
        flag("fullOffFlag", &ConfigModel::fullOffFlag);
        flag("showCountdownFlag", &ConfigModel::showCountdownFlag);
        flag("autoUploadFlag", &ConfigModel::autoUploadFlag);
        flag("reservedFlag", &ConfigModel::reservedFlag);
        Leaf& count = number("outletCount", &ConfigModel::outletCount, 0, 255);
        count.strictValues = {1, 4};
        Leaf& four = flag("fourOutletFlag", &ConfigModel::fourOutletFlag);
        four.kind = Kind::DerivedFlag;
        four.rule = [](const ConfigModel& m) { return m.outletCount == 4; };

        for (int o = 0; o < nameSlots; ++o) {
            const std::string at = "outlets." + std::to_string(o) + ".";
            nameLeaf(at + "name", &ConfigModel::outletName, o);
            bit(at + "offAtOff", Kind::Flag, &ConfigModel::outletOffAtOff, o);
            bit(at + "offAtStandby", Kind::Flag, &ConfigModel::outletOffAtStandby, o);
            Leaf& phase = bit(at + "switchingPoint", Kind::Choice, &ConfigModel::outletPhase, o);
            phase.choice = &c.phase;
            phase.high = 1;
            phase.strictHigh = 1;
        }
        Leaf& standby = flag("outlet1StandbyFlag", &ConfigModel::outlet1StandbyFlag);
        standby.kind = Kind::DerivedFlag;
        standby.rule = [](const ConfigModel& m) { return (m.outletOffAtStandby & 1) != 0; };

        for (int i = 0; i < nameSlots; ++i)
            nameLeaf("memories." + std::to_string(i), &ConfigModel::memoryName, i);

        static const char* const zoneLetters[zoneCount] = {"A", "B", "C"};
        static const char* const channels[outputChannelCount] = {"AL", "AR", "BL", "BR", "CL", "CR"};
        for (int s = 0; s < sourceSlots; ++s) {
            const std::string at = "sources." + std::to_string(s) + ".";
            nameLeaf(at + "name", &ConfigModel::sourceName, s);
            for (int g = 0; g < zoneCount; ++g)
                add(at + "zone" + zoneLetters[g], Kind::Zone,
                    [g, s](const ConfigModel& m) {
                        int mask = 0;
                        for (int k = 0; k < inputCount; ++k)
                            mask |= m.zoneInput[g][s][k] ? 1 << k : 0;
                        return mask;
                    },
                    [g, s](ConfigModel& m, int mask) {
                        for (int k = 0; k < inputCount; ++k)
                            m.zoneInput[g][s][k] = (mask >> k) & 1;
                    });
            for (int g = 0; g < zoneCount; ++g)
                add(at + "exLoopBridged." + zoneLetters[g], Kind::Bridge,
                    [g, s](const ConfigModel& m) {
                        return (m.exLoopBridged[s][2 * g] ? 1 : 0) | (m.exLoopBridged[s][2 * g + 1] ? 2 : 0);
                    },
                    [g, s](ConfigModel& m, int v) {
                        m.exLoopBridged[s][2 * g] = v & 1;
                        m.exLoopBridged[s][2 * g + 1] = v & 2;
                    });
            for (int k = 0; k < inputCount; ++k) {
                Leaf& level = add(at + "inputLevel.IN" + std::to_string(k + 1), Kind::Level,
                                  [k, s](const ConfigModel& m) { return m.inputLevel[s][k]; },
                                  [k, s](ConfigModel& m, int v) { m.inputLevel[s][k] = v; });
                level.high = 127;
                level.strictHigh = 20;
            }
            for (int ch = 0; ch < outputChannelCount; ++ch) {
                Leaf& level = add(at + "outputLevel." + channels[ch], Kind::Level,
                                  [ch, s](const ConfigModel& m) { return m.outputLevel[ch][s]; },
                                  [ch, s](ConfigModel& m, int v) { m.outputLevel[ch][s] = v; });
                level.high = 127;
                level.strictHigh = 20;
            }
            for (int o = 0; o < outletSlots; ++o) {
                Leaf& action = add(at + "outletAction." + std::to_string(o), Kind::Action,
                                   [o, s](const ConfigModel& m) { return m.outletAction[o][s]; },
                                   [o, s](ConfigModel& m, int v) { m.outletAction[o][s] = static_cast<std::int8_t>(v); });
                action.low = -128;
                action.high = 127;
                action.strictLow = -6;
                action.strictHigh = 6;
            }
        }

        for (int r = 0; r < routeCount; ++r) {
            const std::string at = "irRoutes." + std::to_string(r) + ".";
            Leaf& command = add(at + "command", Kind::RouteCommand,
                                [r](const ConfigModel& m) { return std::abs(m.irRouteCommand[r]); },
                                [r](ConfigModel& m, int v) { m.irRouteCommand[r] = m.irRouteCommand[r] < 0 ? -v : v; });
            command.choice = &c.remoteKeys;
            command.high = 128;
            // The routing table offers every remote key but the last one, "---".
            command.strictHigh = static_cast<int>(c.remoteKeys.words.size()) - 2;
            const int commandIndex = static_cast<int>(leaves.size()) - 1;
            Leaf& enabled = add(at + "enabled", Kind::RouteEnabled,
                                [r](const ConfigModel& m) { return m.irRouteCommand[r] >= 0 ? 1 : 0; },
                                [r](ConfigModel& m, int v) {
                                    const int magnitude = std::abs(m.irRouteCommand[r]);
                                    m.irRouteCommand[r] = v ? magnitude : -magnitude;
                                });
            enabled.partner = commandIndex;
            Leaf& system = add(at + "rc5System", Kind::Choice, [r](const ConfigModel& m) { return m.irRouteRc5System[r]; },
                               [r](ConfigModel& m, int v) { m.irRouteRc5System[r] = static_cast<std::uint8_t>(v); });
            system.choice = &c.rc5;
            for (const auto& word : c.rc5.words)
                system.strictValues.push_back(word.second);
            add(at + "rc5Command", Kind::Number, [r](const ConfigModel& m) { return m.irRouteRc5Command[r]; },
                [r](ConfigModel& m, int v) { m.irRouteRc5Command[r] = static_cast<std::uint8_t>(v); });
        }

        containers[""] = Container{false, 0};
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            const Leaf& leaf = leaves[i];
            byKey[leaf.key] = static_cast<int>(i);
            std::string prefix;
            for (std::size_t p = 0; p + 1 < leaf.path.size(); ++p) {
                prefix += (p ? "." : "") + leaf.path[p];
                Container& container = containers[prefix];
                if (isIndex(leaf.path[p + 1])) {
                    container.array = true;
                    container.size = std::max(container.size, static_cast<std::size_t>(std::stoi(leaf.path[p + 1])) + 1);
                }
            }
        }
    }
};

const Registry& registry()
{
    static const Registry instance;
    return instance;
}

// --- Values as JSON ----------------------------------------------------------

std::string joinWords(const Choice& choice)
{
    std::string out;
    for (std::size_t i = 0; i < choice.words.size(); ++i)
        out += (i ? ", \"" : "\"") + choice.words[i].first + "\"";
    return out;
}

std::string inputName(int k) { return "IN" + std::to_string(k + 1); }

std::string actionText(int v)
{
    if (v == 0)
        return "unchanged";
    return (v > 0 ? "on after " : "off after ") + std::to_string(std::abs(v) - 1) + "s";
}

// The JSON value of a leaf; a DerivedFlag gives its value also when it follows its rule.
Json encode(const Leaf& leaf, const Values& values, std::size_t i, const ConfigModel& model)
{
    const int v = values.number[i];
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand:
        for (const auto& [word, stored] : leaf.choice->words)
            if (stored == v)
                return word;
        return v;
    case Kind::Number:
        return v;
    case Kind::Flag:
    case Kind::RouteEnabled:
        return v != 0;
    case Kind::DerivedFlag:
        return v < 0 ? leaf.rule(model) : v != 0;
    case Kind::ByteFlag:
        if (v == 0 || v == 1)
            return v == 1;
        return v;
    case Kind::Level:
        return -v;
    case Kind::Name:
        return escapeName(values.text[i]);
    case Kind::Zone: {
        std::vector<std::string> inputs;
        for (int k = 0; k < inputCount; ++k)
            if ((v >> k) & 1)
                inputs.push_back(inputName(k));
        if (inputs.empty())
            return "none";
        if (inputs.size() == 1)
            return inputs.front();
        return inputs;
    }
    case Kind::Bridge:
        return v == 3 ? Json(true) : v == 0 ? Json(false) : Json(v == 1 ? "left" : "right");
    case Kind::Action:
        return actionText(v);
    }
    return nullptr;
}

std::string describe(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

struct Decoded {
    int number = 0;
    std::string text;
    std::string error; // what is wrong and what is allowed
};

std::string allowedRange(int low, int high) { return std::to_string(low) + " to " + std::to_string(high); }

std::string allowedNumbers(const Leaf& leaf, bool strict)
{
    if (strict && !leaf.strictValues.empty()) {
        std::string out;
        for (std::size_t i = 0; i < leaf.strictValues.size(); ++i)
            out += (i ? ", " : "") + std::to_string(leaf.strictValues[i]);
        return out;
    }
    return strict ? allowedRange(leaf.strictLow, leaf.strictHigh) : allowedRange(leaf.low, leaf.high);
}

bool numberAllowed(const Leaf& leaf, long long v, bool strict)
{
    if (v < leaf.low || v > leaf.high)
        return false;
    if (!strict)
        return true;
    if (!leaf.strictValues.empty())
        return std::find(leaf.strictValues.begin(), leaf.strictValues.end(), v) != leaf.strictValues.end();
    return v >= leaf.strictLow && v <= leaf.strictHigh;
}

// Parses "on after 3s", "off after 0s" or "unchanged" into an outlet action.
bool parseAction(const std::string& text, long long& v)
{
    if (text == "unchanged") {
        v = 0;
        return true;
    }
    const bool on = text.rfind("on after ", 0) == 0;
    const bool off = text.rfind("off after ", 0) == 0;
    if (!on && !off)
        return false;
    std::string rest = text.substr(on ? 9 : 10);
    if (rest.size() < 2 || rest.size() > 5 || rest.back() != 's')
        return false;
    rest.pop_back();
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long long seconds = std::stoll(rest);
    v = on ? seconds + 1 : -(seconds + 1);
    return true;
}

Decoded decode(const Leaf& leaf, const Json& value, bool strict)
{
    Decoded d;
    const std::string given = describe(value);
    auto fail = [&](const std::string& allowed) {
        d.error = given + " is not allowed; allowed: " + allowed;
        return d;
    };
    auto number = [&](long long& v) {
        if (!value.is_number_integer())
            return false;
        v = value.is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(value.get<std::uint64_t>(), 1u << 20))
                                       : value.get<long long>();
        return true;
    };
    long long v = 0;
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand: {
        const std::string allowed = joinWords(*leaf.choice) + " or the stored number, " + allowedNumbers(leaf, strict);
        if (value.is_string()) {
            const std::string word = value.get<std::string>();
            for (const auto& [item, stored] : leaf.choice->words)
                if (sameWord(item, word)) {
                    if (!numberAllowed(leaf, stored, strict))
                        return fail(allowed);
                    d.number = stored;
                    return d;
                }
            return fail(allowed);
        }
        if (!number(v) || !numberAllowed(leaf, v, strict))
            return fail(allowed);
        d.number = static_cast<int>(v);
        return d;
    }
    case Kind::Number:
        if (!number(v) || !numberAllowed(leaf, v, strict))
            return fail("a whole number, " + allowedNumbers(leaf, strict));
        d.number = static_cast<int>(v);
        return d;
    case Kind::Flag:
    case Kind::RouteEnabled:
    case Kind::DerivedFlag:
        if (!value.is_boolean())
            return fail("true or false");
        d.number = value.get<bool>() ? 1 : 0;
        return d;
    case Kind::ByteFlag:
        if (value.is_boolean()) {
            d.number = value.get<bool>() ? 1 : 0;
            return d;
        }
        if (strict || !number(v) || v < 0 || v > 255)
            return fail(strict ? "true or false" : "true, false or a stored number 0 to 255");
        d.number = static_cast<int>(v);
        return d;
    case Kind::Level: {
        const int low = strict ? leaf.strictHigh : leaf.high;
        if (!number(v) || v > 0 || v < -low)
            return fail("a level in dB, -" + std::to_string(low) + " to 0");
        d.number = static_cast<int>(-v);
        return d;
    }
    case Kind::Name: {
        if (!value.is_string())
            return fail("a name in quotes");
        std::string error;
        d.text = unescapeName(value.get<std::string>(), error);
        if (!error.empty())
            d.error = error;
        return d;
    }
    case Kind::Zone: {
        const std::string allowed = strict ? "\"none\" or one input, \"IN1\" to \"IN7\""
                                           : "\"none\", one input \"IN1\" to \"IN7\" or an array of inputs";
        auto input = [](const Json& item) {
            if (!item.is_string())
                return -1;
            for (int k = 0; k < inputCount; ++k)
                if (sameWord(item.get<std::string>(), inputName(k)))
                    return k;
            return -1;
        };
        if (value.is_string() && sameWord(value.get<std::string>(), "none"))
            return d;
        if (value.is_string()) {
            const int k = input(value);
            if (k < 0)
                return fail(allowed);
            d.number = 1 << k;
            return d;
        }
        if (strict || !value.is_array())
            return fail(allowed);
        for (const Json& item : value) {
            const int k = input(item);
            if (k < 0)
                return fail(allowed);
            d.number |= 1 << k;
        }
        return d;
    }
    case Kind::Bridge:
        if (value.is_boolean()) {
            d.number = value.get<bool>() ? 3 : 0;
            return d;
        }
        if (!strict && value.is_string() && (value == "left" || value == "right")) {
            d.number = value == "left" ? 1 : 2;
            return d;
        }
        return fail(strict ? "true or false" : "true, false, \"left\" or \"right\"");
    case Kind::Action: {
        const int most = strict ? 5 : 126;
        const std::string allowed = "\"unchanged\", \"on after Ns\" or \"off after Ns\" with N from 0 to "
                                    + std::to_string(most) + (strict ? "" : " (off: 127)");
        if (!value.is_string() || !parseAction(value.get<std::string>(), v) || !numberAllowed(leaf, v, strict))
            return fail(allowed);
        d.number = static_cast<int>(v);
        return d;
    }
    }
    return fail("nothing");
}

// --- Whole models --------------------------------------------------------------

Values readValues(const ConfigModel& model)
{
    const Registry& reg = registry();
    Values values;
    values.number.resize(reg.leaves.size());
    values.text.resize(reg.leaves.size());
    for (std::size_t i = 0; i < reg.leaves.size(); ++i) {
        const Leaf& leaf = reg.leaves[i];
        if (leaf.kind == Kind::Name)
            values.text[i] = savedName(leaf.nameOf(model)); // what the image keeps
        else if (leaf.kind == Kind::DerivedFlag)
            values.number[i] = leaf.get(model) == (leaf.rule(model) ? 1 : 0) ? -1 : leaf.get(model);
        else
            values.number[i] = leaf.get(model);
    }
    return values;
}

// Checks what only a pair of leaves can break: an IR route that is off keeps
// a command of 1 to 128, one that is on a command of 0 to 127.
std::string checkRoutes(const Values& values, std::string& key)
{
    const Registry& reg = registry();
    for (std::size_t i = 0; i < reg.leaves.size(); ++i) {
        const Leaf& leaf = reg.leaves[i];
        if (leaf.kind != Kind::RouteEnabled)
            continue;
        const int command = values.number[static_cast<std::size_t>(leaf.partner)];
        if (values.number[i] && command > 127) {
            key = reg.leaves[static_cast<std::size_t>(leaf.partner)].key;
            return "a route that is on keeps a command of 0 to 127";
        }
        if (!values.number[i] && command == 0) {
            key = leaf.key;
            return "a route with command \"0\" (0) cannot be off; allowed for command 0: true";
        }
    }
    return {};
}

void writeValues(const Values& values, ConfigModel& model)
{
    const Registry& reg = registry();
    for (std::size_t i = 0; i < reg.leaves.size(); ++i) {
        const Leaf& leaf = reg.leaves[i];
        switch (leaf.kind) {
        case Kind::Name:
            leaf.setName(model, values.text[i]);
            break;
        case Kind::DerivedFlag:
            break;
        case Kind::RouteCommand:
            break; // written with its partner: the magnitude first, then the sign
        case Kind::RouteEnabled:
            reg.leaves[static_cast<std::size_t>(leaf.partner)].set(model, values.number[static_cast<std::size_t>(leaf.partner)]);
            leaf.set(model, values.number[i]);
            break;
        default:
            leaf.set(model, values.number[i]);
        }
    }
    // The flags kept in step with other settings, once those are all in place.
    for (std::size_t i = 0; i < reg.leaves.size(); ++i) {
        const Leaf& leaf = reg.leaves[i];
        if (leaf.kind == Kind::DerivedFlag)
            leaf.set(model, values.number[i] < 0 ? (leaf.rule(model) ? 1 : 0) : values.number[i]);
    }
}

void insert(Json& root, const std::vector<std::string>& path, Json value)
{
    Json* node = &root;
    for (std::size_t p = 0; p + 1 < path.size(); ++p) {
        const bool nextIsIndex = isIndex(path[p + 1]);
        Json& child = node->is_array() ? (*node)[static_cast<std::size_t>(std::stoi(path[p]))] : (*node)[path[p]];
        if (child.is_null())
            child = nextIsIndex ? Json::array() : Json::object();
        node = &child;
    }
    if (node->is_array())
        (*node)[static_cast<std::size_t>(std::stoi(path.back()))] = std::move(value);
    else
        (*node)[path.back()] = std::move(value);
}

// The document; with `full`, the flags that follow their rule are written too.
Json toJson(const ConfigModel& model, bool full)
{
    const Registry& reg = registry();
    const Values values = readValues(model);
    Json root = Json::object();
    root["format"] = formatVersion;
    for (std::size_t i = 0; i < reg.leaves.size(); ++i) {
        const Leaf& leaf = reg.leaves[i];
        if (leaf.kind == Kind::DerivedFlag && values.number[i] < 0 && !full)
            continue;
        insert(root, leaf.path, encode(leaf, values, i, model));
    }
    return root;
}

const Json* find(const Json& root, const std::vector<std::string>& path)
{
    const Json* node = &root;
    for (const std::string& part : path) {
        if (node->is_object()) {
            const auto it = node->find(part);
            if (it == node->end())
                return nullptr;
            node = &*it;
        } else if (node->is_array() && isIndex(part) && static_cast<std::size_t>(std::stoi(part)) < node->size()) {
            node = &(*node)[static_cast<std::size_t>(std::stoi(part))];
        } else {
            return nullptr;
        }
    }
    return node;
}

// Every key of the document must be one the form knows, in a container of the right shape.
std::string checkShape(const Json& node, const std::string& key)
{
    const Registry& reg = registry();
    if (reg.byKey.count(key))
        return {};
    const auto container = reg.containers.find(key);
    if (container == reg.containers.end())
        return (key.empty() ? std::string("the text") : key) + ": unknown key";
    const std::string name = key.empty() ? std::string("the text") : key;
    if (container->second.array) {
        if (!node.is_array() || node.size() != container->second.size)
            return name + ": must be an array of " + std::to_string(container->second.size) + " entries";
        for (std::size_t i = 0; i < node.size(); ++i) {
            const std::string error = checkShape(node[i], key + "." + std::to_string(i));
            if (!error.empty())
                return error;
        }
        return {};
    }
    if (!node.is_object())
        return name + ": must be an object";
    for (const auto& [child, value] : node.items()) {
        if (key.empty() && child == "format")
            continue;
        const std::string error = checkShape(value, key.empty() ? child : key + "." + child);
        if (!error.empty())
            return error;
    }
    return {};
}

TextResult failure(std::string error) { return TextResult{false, std::move(error)}; }

bool parseInteger(const std::string& text, long long& v)
{
    const std::size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
    if (digits == 0 || digits > 6)
        return false;
    if (!std::all_of(text.end() - static_cast<std::ptrdiff_t>(digits), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    v = std::stoll(text);
    return true;
}

// The JSON value that a --set VALUE stands for, for this kind of setting.
Json valueFromText(const Leaf& leaf, const std::string& text)
{
    long long v = 0;
    switch (leaf.kind) {
    case Kind::Name:
    case Kind::Zone:
    case Kind::Action:
        return text;
    case Kind::Flag:
    case Kind::RouteEnabled:
    case Kind::DerivedFlag:
    case Kind::Bridge:
    case Kind::ByteFlag:
        if (text == "true" || text == "false")
            return text == "true";
        return text;
    case Kind::Choice:
    case Kind::RouteCommand:
        for (const auto& word : leaf.choice->words)
            if (sameWord(word.first, text))
                return text;
        return parseInteger(text, v) ? Json(v) : Json(text);
    case Kind::Number:
    case Kind::Level:
        return parseInteger(text, v) ? Json(v) : Json(text);
    }
    return text;
}

} // namespace

std::string exportText(const ConfigModel& model)
{
    return toJson(model, false).dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
}

TextResult importText(const std::string& textIn, ConfigModel& model)
{
    Json document;
    try {
        document = Json::parse(textIn);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        const std::size_t at = what.find("] ");
        return failure(at == std::string::npos ? what : what.substr(at + 2));
    }
    if (!document.is_object())
        return failure("the text must be a JSON object");
    const auto format = document.find("format");
    if (format == document.end())
        return failure("format: missing; this program reads format " + std::to_string(formatVersion));
    if (!format->is_number_integer() || format->get<long long>() < 1)
        return failure("format: unknown format " + describe(*format) + "; this program reads format "
                       + std::to_string(formatVersion));
    if (format->get<long long>() > formatVersion)
        return failure("format: format " + describe(*format) + " is newer than this program reads (format "
                       + std::to_string(formatVersion) + "); use a newer travin-config");
    const std::string shape = checkShape(document, "");
    if (!shape.empty())
        return failure(shape);

    const Registry& reg = registry();
    Values values;
    values.number.resize(reg.leaves.size());
    values.text.resize(reg.leaves.size());
    for (std::size_t i = 0; i < reg.leaves.size(); ++i) {
        const Leaf& leaf = reg.leaves[i];
        const Json* value = find(document, leaf.path);
        if (!value) {
            if (leaf.kind == Kind::DerivedFlag) {
                values.number[i] = -1;
                continue;
            }
            return failure(leaf.key + ": missing");
        }
        Decoded d = decode(leaf, *value, false);
        if (!d.error.empty())
            return failure(leaf.key + ": " + d.error);
        values.number[i] = d.number;
        values.text[i] = std::move(d.text);
    }
    std::string key;
    const std::string routes = checkRoutes(values, key);
    if (!routes.empty())
        return failure(key + ": " + routes);
    writeValues(values, model);
    return TextResult{true, {}};
}

std::vector<std::string> allKeys()
{
    std::vector<std::string> keys;
    for (const Leaf& leaf : registry().leaves)
        keys.push_back(leaf.key);
    return keys;
}

TextResult getSetting(const ConfigModel& model, const std::string& key, std::string& value)
{
    const Json document = toJson(model, true);
    const Registry& reg = registry();
    if (key != "format" && !reg.byKey.count(key) && (key.empty() || !reg.containers.count(key)))
        return failure(key + ": unknown key; allowed: the keys that travin-config --export shows");
    const Json* node = find(document, split(key));
    if (!node)
        return failure(key + ": unknown key");
    if (node->is_string())
        value = node->get<std::string>();
    else if (node->is_structured())
        value = node->dump(2);
    else
        value = node->dump();
    return TextResult{true, {}};
}

TextResult setSettings(ConfigModel& model, const std::vector<std::string>& assignments)
{
    const Registry& reg = registry();
    Values values = readValues(model);
    for (const std::string& assignment : assignments) {
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos)
            return failure(assignment + ": give KEY=VALUE");
        const std::string key = assignment.substr(0, equals);
        const std::string text = assignment.substr(equals + 1);
        const auto it = reg.byKey.find(key);
        if (it == reg.byKey.end()) {
            const std::vector<std::string> path = split(key);
            // An index past the end of a list of entries.
            std::string prefix;
            for (std::size_t p = 0; p + 1 < path.size(); ++p) {
                prefix += (p ? "." : "") + path[p];
                const auto container = reg.containers.find(prefix);
                if (container != reg.containers.end() && container->second.array && isIndex(path[p + 1])
                    && static_cast<std::size_t>(std::stoi(path[p + 1])) >= container->second.size)
                    return failure(key + ": index out of range; allowed: " + prefix + "." + "0 to " + prefix + "."
                                   + std::to_string(container->second.size - 1));
            }
            if (reg.containers.count(key))
                return failure(key + ": names a group of settings; allowed: one of its keys, such as "
                               + key + "." + (reg.containers.at(key).array ? "0" : "name"));
            return failure(key + ": unknown key; allowed: the keys that travin-config --export shows, such as "
                                 "displayBrightness or sources.2.name");
        }
        const std::size_t i = static_cast<std::size_t>(it->second);
        const Leaf& leaf = reg.leaves[i];
        if (leaf.kind == Kind::DerivedFlag)
            return failure(key + ": follows " + (key == "fourOutletFlag" ? "outletCount" : "outlets.0.offAtStandby")
                           + "; allowed: set that instead");
        Decoded d = decode(leaf, valueFromText(leaf, text), true);
        if (!d.error.empty())
            return failure(key + ": " + d.error);
        values.number[i] = d.number;
        values.text[i] = std::move(d.text);
        // The editor changes these together.
        if (key == "outletCount")
            values.number[static_cast<std::size_t>(reg.byKey.at("fourOutletFlag"))] = -1;
        if (key == "outlets.0.offAtStandby")
            values.number[static_cast<std::size_t>(reg.byKey.at("outlet1StandbyFlag"))] = -1;
    }
    std::string key;
    const std::string routes = checkRoutes(values, key);
    if (!routes.empty())
        return failure(key + ": " + routes);
    // The editor offers the two finest encoder resolutions only while debugging.
    const std::size_t encoder = static_cast<std::size_t>(reg.byKey.at("encoderResolution"));
    const int debugLevel = values.number[static_cast<std::size_t>(reg.byKey.at("debugLevel"))];
    const int resolution = values.number[encoder];
    if (resolution != reg.leaves[encoder].get(model) && debugLevel == 0
        && settings::positionOf(settings::encoderValues, resolution) >= 6)
        return failure("encoderResolution: " + std::to_string(resolution)
                       + " is offered only while debugLevel is not \"NoDebugInfo\"; allowed: 16, 24, 32, 42, 51, 64");
    ConfigModel changed = model;
    writeValues(values, changed);
    model = std::move(changed);
    return TextResult{true, {}};
}

std::vector<SettingChange> differences(const ConfigModel& a, const ConfigModel& b)
{
    const Registry& reg = registry();
    const Values va = readValues(a);
    const Values vb = readValues(b);
    std::vector<SettingChange> changes;
    for (std::size_t i = 0; i < reg.leaves.size(); ++i) {
        const Leaf& leaf = reg.leaves[i];
        const std::string ja = describe(encode(leaf, va, i, a));
        const std::string jb = describe(encode(leaf, vb, i, b));
        if (ja != jb)
            changes.push_back(SettingChange{leaf.key, ja, jb});
    }
    return changes;
}

std::string differencesJson(const ConfigModel& a, const ConfigModel& b)
{
    Json list = Json::array();
    for (const SettingChange& change : differences(a, b)) {
        Json entry = Json::object();
        entry["key"] = change.key;
        entry["a"] = Json::parse(change.a);
        entry["b"] = Json::parse(change.b);
        list.push_back(std::move(entry));
    }
    return list.dump(2) + "\n";
}

int keyIndex(const std::string& key)
{
    const Registry& reg = registry();
    const auto it = reg.byKey.find(key);
    return it == reg.byKey.end() ? -1 : it->second;
}

bool isListSetting(int index)
{
    const Registry& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.leaves.size())
        return false;
    const Leaf& leaf = reg.leaves[static_cast<std::size_t>(index)];
    return leaf.kind == Kind::Choice || (leaf.kind == Kind::Number && !leaf.strictValues.empty());
}

bool valueOffered(const ConfigModel& model, int index)
{
    const Registry& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.leaves.size())
        return false;
    const Leaf& leaf = reg.leaves[static_cast<std::size_t>(index)];
    if (leaf.kind == Kind::Name) {
        const std::string name = savedName(leaf.nameOf(model));
        for (std::size_t i = 0; i < name.size();) {
            const std::size_t length = utf8Length(name, i);
            if (length == 0 || name[i] == '\0')
                return false;
            i += length;
        }
        return true;
    }
    const int v = leaf.get(model);
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand:
    case Kind::Number:
    case Kind::Action:
        return numberAllowed(leaf, v, true);
    case Kind::Flag:
    case Kind::RouteEnabled:
        return true;
    case Kind::ByteFlag:
        return v == 0 || v == 1;
    case Kind::DerivedFlag:
        return v == (leaf.rule(model) ? 1 : 0);
    case Kind::Level:
        return v >= 0 && v <= leaf.strictHigh;
    case Kind::Zone:
        return (v & (v - 1)) == 0; // none or one input
    case Kind::Bridge:
        return v == 0 || v == 3;
    case Kind::Name:
        break;
    }
    return false;
}

std::string valueText(const ConfigModel& model, int index)
{
    const Registry& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.leaves.size())
        return {};
    const std::size_t i = static_cast<std::size_t>(index);
    const Leaf& leaf = reg.leaves[i];
    Values values;
    values.number.resize(reg.leaves.size());
    values.text.resize(reg.leaves.size());
    if (leaf.kind == Kind::Name)
        values.text[i] = savedName(leaf.nameOf(model));
    else
        values.number[i] = leaf.get(model);
    const Json value = encode(leaf, values, i, model);
    return value.is_string() ? value.get<std::string>() : describe(value);
}

std::string offeredValues(int index)
{
    const Registry& reg = registry();
    if (index < 0 || static_cast<std::size_t>(index) >= reg.leaves.size())
        return {};
    const Leaf& leaf = reg.leaves[static_cast<std::size_t>(index)];
    switch (leaf.kind) {
    case Kind::Name:
    case Kind::Zone:
    case Kind::Bridge:
    case Kind::Flag:
    case Kind::RouteEnabled:
    case Kind::DerivedFlag:
        return {}; // not numbers
    case Kind::ByteFlag:
        return "0, 1";
    default:
        break;
    }
    if (leaf.strictValues.empty())
        return std::to_string(leaf.strictLow) + "–" + std::to_string(leaf.strictHigh);
    std::string out;
    for (std::size_t k = 0; k < leaf.strictValues.size(); ++k)
        out += (k ? ", " : "") + std::to_string(leaf.strictValues[k]);
    return out;
}

const std::string& schemaText()
{
    static const std::string text(reinterpret_cast<const char*>(travinConfigSchema), sizeof travinConfigSchema);
    return text;
}

namespace {

// The schema of one setting within the document's schema, found by its key's
// parts: an object's "properties", an array's "items"; nullptr when it has none.
Json* schemaOf(Json& schema, const std::vector<std::string>& path)
{
    Json* node = &schema;
    for (const std::string& part : path) {
        const char* member = isIndex(part) ? "items" : "properties";
        if (!node->is_object() || !node->contains(member))
            return nullptr;
        node = &(*node)[member];
        if (!isIndex(part)) {
            if (!node->contains(part))
                return nullptr;
            node = &(*node)[part];
        }
    }
    return node;
}

// What the editor writes for a setting, as a schema can state it.
Json strictSchemaOf(const Leaf& leaf)
{
    Json schema = Json::object();
    switch (leaf.kind) {
    case Kind::Choice:
    case Kind::RouteCommand: {
        Json words = Json::array();
        for (const auto& [word, stored] : leaf.choice->words)
            if (numberAllowed(leaf, stored, true))
                words.push_back(word);
        schema["enum"] = words;
        break;
    }
    case Kind::Number:
        if (!leaf.strictValues.empty()) {
            schema["enum"] = leaf.strictValues;
        } else {
            schema["type"] = "integer";
            schema["minimum"] = leaf.strictLow;
            schema["maximum"] = leaf.strictHigh;
        }
        break;
    case Kind::Flag:
    case Kind::ByteFlag:
    case Kind::RouteEnabled:
    case Kind::Bridge:
        schema["type"] = "boolean";
        break;
    case Kind::DerivedFlag:
        return false; // written only when a file breaks its rule
    case Kind::Level:
        schema["type"] = "integer";
        schema["minimum"] = -leaf.strictHigh;
        schema["maximum"] = 0;
        break;
    case Kind::Name:
        schema["type"] = "string";
        schema["maxLength"] = static_cast<int>(savedNameBytes);
        schema["pattern"] = R"(^(?:[^\\]|\\\\)*$)"; // UTF-8 only: no \xHH, a backslash as two
        break;
    case Kind::Zone: {
        Json inputs = Json::array({"none"});
        for (int k = 0; k < inputCount; ++k)
            inputs.push_back(inputName(k));
        schema["enum"] = inputs;
        break;
    }
    case Kind::Action:
        schema["type"] = "string";
        schema["pattern"] = "^(unchanged|(on|off) after [0-" + std::to_string(leaf.strictHigh - 1) + "]s)$";
        break;
    }
    return schema;
}

} // namespace

const std::string& strictSchemaText()
{
    static const std::string text = [] {
        Json schema = Json::parse(schemaText());
        schema["$id"] = "https://travin.invalid/travin-config.strict.schema.json";
        schema["description"] = schema.value("description", std::string())
                                + " This schema is the strict one: it admits only what the editor itself writes"
                                  " (travin-config --lint reports the rest).";
        for (const Leaf& leaf : registry().leaves) {
            Json* node = schemaOf(schema, leaf.path);
            if (!node)
                continue;
            const Json strict = strictSchemaOf(leaf);
            if (!strict.is_object() || !node->is_object() || !node->contains("description")) {
                *node = strict;
                continue;
            }
            Json described = Json::object();
            described["description"] = (*node)["description"];
            described.update(strict);
            *node = std::move(described);
        }
        return schema.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
    }();
    return text;
}

} // namespace core::textform
