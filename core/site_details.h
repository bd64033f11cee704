#pragma once
// What a configuration file cannot hold about the site it is for: the site,
// the client, the installer, the handover date, a label for each zone, input
// and outlet, and notes. They are kept in a small JSON file of their own
// beside the configuration (core/site_file.h), never in its 1024 bytes.
// Every text is UTF-8 and bounded; each field is one row of siteFields(),
// which the file, the text form and the keys are written from.
// Standard library and nlohmann-json only.

#include "core/json_reader.h"
#include "text/site_texts.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace core {

constexpr int siteZoneCount = 3;   // zones A, B, C
constexpr int siteInputCount = 7;  // inputs IN1..IN7
constexpr int siteOutletCount = 4; // outlets 1..4 of the Bendur

struct SiteDetails {
    std::string name;
    std::string address; // may hold line breaks
    std::string client;
    std::string installerCompany;
    std::string installerPerson;
    std::string installerPhone;
    std::string installerEmail;
    std::string handoverDate; // YYYY-MM-DD or empty
    std::array<std::string, siteZoneCount> zoneLabel;
    std::array<std::string, siteInputCount> inputLabel;
    std::array<std::string, siteOutletCount> outletLabel;
    std::string notes; // may hold line breaks and tabs

    // No detail at all: nothing is written, and a file there is removed.
    bool empty() const;
    bool operator==(const SiteDetails& other) const;
    bool operator!=(const SiteDetails& other) const { return !(*this == other); }
};

// The version of the site details' form, in the file's "format" and in the
// text form's "site" object; a later one is refused.
constexpr int siteFormatVersion = 1;

// The longest site file read or written.
constexpr std::size_t siteFileMostBytes = 64 * 1024;

enum class SiteTextKind {
    Line,      // one line: no control character
    Lines,     // line breaks allowed (an address)
    Notes,     // line breaks and tabs allowed
    Date,      // YYYY-MM-DD
};

struct SiteField {
    std::string key; // dotted path within the site object: "name", "installer.phone", "zones.A", "outlets.0"
    SiteTextKind kind = SiteTextKind::Line;
    std::size_t mostBytes = 0;
    std::string description; // for the schema
    std::string SiteDetails::*text = nullptr; // a single text, or
    std::string& (*slot)(SiteDetails&) = nullptr; // a label of an array
};

// Every field in its order.
const std::vector<SiteField>& siteFields();

// The field's text in `details`.
std::string& siteText(const SiteField& field, SiteDetails& details);
const std::string& siteText(const SiteField& field, const SiteDetails& details);

// What is wrong with site details read or given: the message and its values.
struct SiteFault {
    bool ok = true;
    text::SiteText id = text::SiteText::NotObject;
    std::vector<std::string> values;
    std::string message(int language) const { return text::siteMessage(id, language, values); }
};

// Checks one text for its field: UTF-8, its length, its characters, a date.
SiteFault checkSiteText(const SiteField& field, const std::string& value);

// The site details as a JSON object of their fields (every field, in order),
// without a format.
json::Value siteObject(const SiteDetails& details);

// Reads a site object: every key known, every value a text its field takes;
// a missing key is an empty text. `prefix` goes before the keys in messages
// ("site." in the text form). On a fault `details` is left as it was.
SiteFault readSiteObject(const json::Value& object, SiteDetails& details, const std::string& prefix = {});

// The site file's text: {"format": 1, ...siteObject} pretty-printed, ending in a newline.
std::string siteFileText(const SiteDetails& details);

// Reads a site file's text (format first, then the object).
SiteFault readSiteFileText(const std::string& text, SiteDetails& details);

// The JSON Schema of the site object (the fields, no format).
json::Value siteObjectSchema();

// The JSON Schema of a site file, pretty-printed, ending in a newline.
std::string siteSchemaText();

} // namespace core
