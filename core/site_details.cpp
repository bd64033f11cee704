/*
 * Turns site details into JSON and back, checks their texts and writes the schema, all from one
 * table of fields. A field's dotted key gives its place in the JSON: split() cuts it, a part
 * starting with a digit means an array position, and siteText() reaches the matching string in
 * SiteDetails. Reading goes from the file's text through the size, syntax and format checks to
 * readSiteObject(), which fills a local copy and hands it over only when nothing was refused. The
 * table is built once and shared read-only.
 */
#include "core/site_details.h"

#include "text/utf8.h"

#include <cctype>

namespace core {
namespace {

using T = text::SiteText;

// Limits in bytes, not characters. Together they keep a full file below siteFileMostBytes: 20
// single lines of 256, an address of 1024, a date of 10 and notes of 16384 make 22538, and even
// with each byte doubled by JSON escaping that is 45076 of 65536, before keys and indentation.
// Raising one means doing this sum again.
constexpr std::size_t lineBytes = 256;
constexpr std::size_t addressBytes = 1024;
constexpr std::size_t notesBytes = 16 * 1024;

// A member pointer can name the array but not one element of it, so each label gets its own small
// function whose address fits SiteField::slot. The index is a template argument because a plain
// function pointer cannot carry it.
template <int I>
std::string& zoneSlot(SiteDetails& d) { return d.zoneLabel[I]; }
template <int I>
std::string& inputSlot(SiteDetails& d) { return d.inputLabel[I]; }
template <int I>
std::string& outletSlot(SiteDetails& d) { return d.outletLabel[I]; }

// Row order decides which fault is found first and how the outlets array is filled. A row sets
// either the member pointer or the slot, and siteText() relies on one of them being there.
std::vector<SiteField> makeFields()
{
    using K = SiteTextKind;
    std::vector<SiteField> fields = {
        {"name", K::Line, lineBytes, "The site's name", &SiteDetails::name, nullptr},
        {"address", K::Lines, addressBytes, "The site's address", &SiteDetails::address, nullptr},
        {"client", K::Line, lineBytes, "The client", &SiteDetails::client, nullptr},
        {"installer.company", K::Line, lineBytes, "The installer's company", &SiteDetails::installerCompany, nullptr},
        {"installer.person", K::Line, lineBytes, "The installer's contact person", &SiteDetails::installerPerson, nullptr},
        {"installer.phone", K::Line, lineBytes, "The installer's phone number", &SiteDetails::installerPhone, nullptr},
        {"installer.email", K::Line, lineBytes, "The installer's e-mail address", &SiteDetails::installerEmail, nullptr},
        {"handoverDate", K::Date, 10, "The handover date, YYYY-MM-DD", &SiteDetails::handoverDate, nullptr},
    };
    // These three tables need as many entries as siteZoneCount, siteInputCount and
    // siteOutletCount. The loops below run to those counts, so raising one without adding its
    // entry would read past the table.
    std::string& (*const zones[])(SiteDetails&) = {zoneSlot<0>, zoneSlot<1>, zoneSlot<2>};
    std::string& (*const inputs[])(SiteDetails&) = {inputSlot<0>, inputSlot<1>, inputSlot<2>, inputSlot<3>,
                                                    inputSlot<4>, inputSlot<5>, inputSlot<6>};
    std::string& (*const outlets[])(SiteDetails&) = {outletSlot<0>, outletSlot<1>, outletSlot<2>, outletSlot<3>};
    for (int g = 0; g < siteZoneCount; ++g)
        fields.push_back({"zones." + std::string(1, char('A' + g)), K::Line, lineBytes,
                          "What zone " + std::string(1, char('A' + g)) + " is (a room)", nullptr, zones[g]});
    // The letters before the number keep isIndex() from taking this part for an array position, so
    // the inputs form an object with the keys IN1 to IN7.
    for (int k = 0; k < siteInputCount; ++k)
        fields.push_back({"inputs.IN" + std::to_string(k + 1), K::Line, lineBytes,
                          "What is plugged into IN" + std::to_string(k + 1), nullptr, inputs[k]});
    // The key counts from 0 because it is an array position, the description from 1: "outlets.0"
    // is described as outlet 1. The rows must stay in ascending order, as siteObject() appends
    // them without looking at the number.
    for (int o = 0; o < siteOutletCount; ++o)
        fields.push_back({"outlets." + std::to_string(o), K::Line, lineBytes,
                          "What is plugged into outlet " + std::to_string(o + 1), nullptr, outlets[o]});
    fields.push_back({"notes", K::Notes, notesBytes, "Free notes", &SiteDetails::notes, nullptr});
    return fields;
}

std::vector<std::string> split(const std::string& key)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t dot; (dot = key.find('.', from)) != std::string::npos; from = dot + 1)
        parts.push_back(key.substr(from, dot - from));
    parts.push_back(key.substr(from));
    return parts;
}

// Looks at the first character only, so no object key in the table may start with a digit. The
// cast is needed because isdigit is undefined for a negative char.
bool isIndex(const std::string& part) { return !part.empty() && std::isdigit(static_cast<unsigned char>(part[0])); }

// Takes real calendar days only. For 2024-02-30 the month allows 28 + 1 days, so 30 is refused;
// 1900-02-29 is refused because 1900 divides by 100 but not by 400.
bool validDate(const std::string& value)
{
    // The length comes first so that the fixed positions exist; the digit check after it means
    // stoi gets plain numbers and cannot throw.
    if (value.size() != 10 || value[4] != '-' || value[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(value[i])))
            return false;
    const int year = std::stoi(value.substr(0, 4));
    const int month = std::stoi(value.substr(5, 2));
    const int day = std::stoi(value.substr(8, 2));
    if (month < 1 || month > 12 || day < 1)
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

SiteFault fault(T id, std::vector<std::string> values = {})
{
    SiteFault f;
    f.ok = false;
    f.id = id;
    f.values = std::move(values);
    return f;
}

// The value at `parts` within `object`, or nullptr.
const json::Value* find(const json::Value& object, const std::vector<std::string>& parts)
{
    // Goes down one level per part. An absent key, a position past the end and a level of the
    // wrong kind all give nullptr, which readSiteObject() takes as a text not given.
    const json::Value* at = &object;
    for (const std::string& part : parts) {
        if (isIndex(part)) {
            const std::size_t i = std::stoul(part);
            if (!at->is_array() || i >= at->size())
                return nullptr;
            at = &(*at)[i];
        } else {
            if (!at->is_object() || !at->contains(part))
                return nullptr;
            at = &(*at)[part];
        }
    }
    return at;
}

// The first key within `value` (at `path`) that no field has, or empty.
std::string unknownKey(const json::Value& value, const std::string& path)
{
    // A text is known only where its whole path is a field's key. A text in a group's place, such
    // as "zones": "x", falls through to the end and its path is returned.
    if (value.is_string())
        for (const SiteField& field : siteFields())
            if (field.key == path)
                return {};
    const bool group = value.is_object() || value.is_array();
    if (group) {
        bool known = false;
        // A group is known when some field's key starts with its path and a dot: "zones" matches
        // "zones.A", but "zone" does not, as the dot is compared too. The top level has an empty
        // path and passes.
        for (const SiteField& field : siteFields())
            known = known || field.key.compare(0, path.size() + 1, path + ".") == 0 || path.empty();
        if (!known)
            return path;
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                const std::string inner = unknownKey(it.value(), path.empty() ? it.key() : path + "." + it.key());
                if (!inner.empty())
                    return inner;
            }
        } else {
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string inner = unknownKey(value[i], path + "." + std::to_string(i));
                if (!inner.empty())
                    return inner;
            }
        }
        return {};
    }
    return path; // a number, flag or null where a text or a group belongs: the field says "not a text"
}

} // namespace

bool SiteDetails::empty() const { return *this == SiteDetails{}; }

// A member added to SiteDetails must be added here as well. Otherwise empty() would overlook it,
// and writeSiteFile() would remove the file of details that hold nothing else.
bool SiteDetails::operator==(const SiteDetails& o) const
{
    return name == o.name && address == o.address && client == o.client && installerCompany == o.installerCompany
        && installerPerson == o.installerPerson && installerPhone == o.installerPhone
        && installerEmail == o.installerEmail && handoverDate == o.handoverDate && zoneLabel == o.zoneLabel
        && inputLabel == o.inputLabel && outletLabel == o.outletLabel && notes == o.notes;
}

const std::vector<SiteField>& siteFields()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. makeFields() must not call siteFields(), as re-entering a static's initialisation is
    // undefined.
    static const std::vector<SiteField> fields = makeFields();
    return fields;
}

std::string& siteText(const SiteField& field, SiteDetails& details)
{
    return field.text ? details.*field.text : field.slot(details);
}

const std::string& siteText(const SiteField& field, const SiteDetails& details)
{
    // The slots take a non-const SiteDetails, so const is cast away to share one lookup. Nothing
    // is written through it: the other overload only picks a reference, which goes back as const.
    return siteText(field, const_cast<SiteDetails&>(details));
}

SiteFault checkSiteText(const SiteField& field, const std::string& value)
{
    if (value.size() > field.mostBytes)
        return fault(T::TooLong, {field.key, std::to_string(field.mostBytes)});
    // Settled before the loop, which decodes and steps on by each character's length.
    if (!text::utf8::isValid(value))
        return fault(T::NotUtf8, {field.key});
    for (std::size_t at = 0; at < value.size();) {
        const text::utf8::Character c = text::utf8::decode(value, at);
        at += c.length;
        // A line break passes in an address and in notes, a tab in notes alone. In a date both are
        // refused as control characters before its form is looked at.
        const bool lineBreak = c.code == U'\n' && field.kind != SiteTextKind::Line && field.kind != SiteTextKind::Date;
        const bool tab = c.code == U'\t' && field.kind == SiteTextKind::Notes;
        if (text::utf8::isControl(c.code) && !lineBreak && !tab)
            return fault(T::Control, {field.key});
    }
    if (field.kind == SiteTextKind::Date && !value.empty() && !validDate(value))
        return fault(T::NotDate, {field.key});
    return {};
}

json::Value siteObject(const SiteDetails& details)
{
    json::Value object = json::Value::object();
    for (const SiteField& field : siteFields()) {
        json::Value* at = &object;
        const std::vector<std::string> parts = split(field.key);
        for (std::size_t n = 0; n + 1 < parts.size(); ++n) {
            // The next part decides what a new group is: "outlets.0" makes outlets an array,
            // "zones.A" makes zones an object. Later fields find the group there and add to it.
            const bool array = isIndex(parts[n + 1]);
            json::Value& inner = (*at)[parts[n]];
            if (inner.is_null())
                inner = array ? json::Value::array() : json::Value::object();
            at = &inner;
        }
        if (isIndex(parts.back()))
            at->push_back(siteText(field, details));
        else
            (*at)[parts.back()] = siteText(field, details);
    }
    return object;
}

SiteFault readSiteObject(const json::Value& object, SiteDetails& details, const std::string& prefix)
{
    if (!object.is_object())
        return fault(T::NotObject);
    const auto outlets = object.find("outlets");
    // A shorter array has to be refused here: with three outlets, find() would give nullptr for
    // "outlets.3" and the label would quietly read as empty.
    if (outlets != object.end() && (!outlets->is_array() || outlets->size() != siteOutletCount))
        return fault(T::OutletCount, {prefix + "outlets", std::to_string(siteOutletCount)});
    // Searched now but reported after the fields, because a number under a known key comes back as
    // unknown too. With "name": 5 the loop returns NotText, the more exact fault, first.
    const std::string unknown = unknownKey(object, {});
    // Starts empty, so a key that is not given clears its text instead of keeping the one in
    // `details`.
    SiteDetails read;
    for (const SiteField& field : siteFields()) {
        const json::Value* value = find(object, split(field.key));
        if (!value)
            continue;
        SiteField named = field;
        named.key = prefix + field.key;
        if (!value->is_string())
            return fault(T::NotText, {named.key});
        const std::string text = value->get<std::string>();
        const SiteFault checked = checkSiteText(named, text);
        if (!checked.ok)
            return checked;
        siteText(field, read) = text;
    }
    if (!unknown.empty())
        return fault(T::UnknownKey, {prefix + unknown});
    details = read;
    return {};
}

std::string siteFileText(const SiteDetails& details)
{
    json::Value file = json::Value::object();
    file["format"] = siteFormatVersion;
    const json::Value object = siteObject(details);
    for (auto it = object.begin(); it != object.end(); ++it)
        file[it.key()] = it.value();
    return file.dump(2) + "\n";
}

SiteFault readSiteFileText(const std::string& text, SiteDetails& details)
{
    if (text.size() > siteFileMostBytes)
        return fault(T::FileTooLarge, {std::to_string(siteFileMostBytes)});
    const json::ReadResult read = json::read(text);
    if (!read.ok)
        return fault(T::NotJson, {read.error});
    if (!read.value.is_object())
        return fault(T::NotObject);
    const auto format = read.value.find("format");
    // Negative numbers, fractions, texts and 0 all count as no format.
    if (format == read.value.end() || !format->is_number_unsigned() || format->get<unsigned long long>() < 1)
        return fault(T::NoFormat);
    // Comes before the fields are read, so a file of format 2 is reported as newer and not as
    // having some unknown key.
    if (format->get<unsigned long long>() > unsigned(siteFormatVersion))
        return fault(T::NewerFormat, {std::to_string(format->get<unsigned long long>()), std::to_string(siteFormatVersion)});
    json::Value object = read.value;
    // No field is called "format", so unknownKey() would refuse it if it stayed.
    object.erase("format");
    return readSiteObject(object, details);
}

json::Value siteObjectSchema()
{
    auto schemaOf = [](const SiteField& field) {
        json::Value s = json::Value::object();
        s["type"] = "string";
        s["description"] = field.description;
        s["maxLength"] = field.mostBytes; // characters at most; the program counts bytes
        // Allows an empty date and checks the shape only; validDate() alone knows the days of a
        // month.
        if (field.kind == SiteTextKind::Date)
            s["pattern"] = "^([0-9]{4}-[0-9]{2}-[0-9]{2})?$";
        return s;
    };
    json::Value root = json::Value::object();
    root["description"] = "what the configuration cannot hold about its site";
    root["type"] = "object";
    root["additionalProperties"] = false;
    json::Value properties = json::Value::object();
    for (const SiteField& field : siteFields()) {
        const std::vector<std::string> parts = split(field.key);
        json::Value* at = &properties;
        for (std::size_t n = 0; n + 1 < parts.size(); ++n) {
            json::Value& group = (*at)[parts[n]];
            const bool array = isIndex(parts[n + 1]);
            if (group.is_null()) {
                group["type"] = array ? "array" : "object";
                if (!array) {
                    group["additionalProperties"] = false;
                    group["properties"] = json::Value::object();
                }
            }
            // One items schema stands for all outlets, and equal bounds fix their number. Clearing
            // `at` keeps the code after the loop from adding a property named "0".
            if (array) {
                group["minItems"] = siteOutletCount;
                group["maxItems"] = siteOutletCount;
                group["items"] = schemaOf(field);
                at = nullptr;
                break;
            }
            at = &group["properties"];
        }
        if (at)
            (*at)[parts.back()] = schemaOf(field);
    }
    root["properties"] = properties;
    return root;
}

std::string siteSchemaText()
{
    json::Value root = json::Value::object();
    root["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    root["title"] = "travin-config site details";
    const json::Value object = siteObjectSchema();
    for (auto it = object.begin(); it != object.end(); ++it)
        root[it.key()] = it.value();
    // Only the format is required, since an absent field reads as an empty text.
    root["required"] = json::Value::array({"format"});
    json::Value properties = json::Value::object();
    properties["format"] = json::Value{{"type", "integer"}, {"minimum", 1}, {"maximum", siteFormatVersion}};
    // The format has to join the fields in one properties object: additionalProperties is false at
    // this level and would otherwise rule it out.
    for (auto it = object["properties"].begin(); it != object["properties"].end(); ++it)
        properties[it.key()] = it.value();
    root["properties"] = properties;
    return root.dump(2) + "\n";
}

} // namespace core
