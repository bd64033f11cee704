#pragma once
// The site details in the text form: the export's `site` object (written only
// when there are site details, and then needing format 3), its `site.*` keys
// for --get, --set, --set-from, --keys, the line form and --diff.
// Standard library and nlohmann-json only.

#include "core/config_model.h"
#include "core/config_text.h"

#include <string>
#include <vector>

namespace core::textform {

// The format the `site` object came with.
constexpr int siteSince = 3;

// Every `site.*` key in its order ("site.name", "site.zones.A", "site.outlets.0").
std::vector<std::string> siteKeys();

// Whether `key` is `site` or begins with "site.".
bool isSiteKey(const std::string& key);

// Adds the `site` object to an export's document when the model has site
// details, and raises its format to siteSince.
void writeSite(json::Value& document, const ConfigModel& model);

// Reads the `site` object of a document of format `version` into `details`
// (empty details when there is none). Refused: a `site` in a text before
// siteSince, or site details the file could not hold.
TextResult readSite(const json::Value& document, long long version, SiteDetails& details);

// The value of a `site.*` key (a text, or the object of a group).
TextResult getSiteValue(const ConfigModel& model, const std::string& key, json::Value& value);

// The field of a `site.*` key that names one text, or -1.
int siteFieldIndex(const std::string& key);

// Sets the field `field` (siteFieldIndex) to `value`, a JSON text: refused,
// naming `key`, when it is no text or one the field cannot hold.
TextResult setSiteValue(SiteDetails& details, int field, const json::Value& value);

// The `site.*` keys whose texts differ from `a` to `b`.
std::vector<SettingChange> siteDifferences(const ConfigModel& a, const ConfigModel& b);

// The line form's lines of the site details ("site.name = \"Haus\""), none without details.
std::string siteLines(const ConfigModel& model);

} // namespace core::textform
