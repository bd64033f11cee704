/*
 * Gives the text form its site part: it writes and reads the "site" object of a document, and
 * gets, sets, compares and lists single fields by keys such as "site.installer.phone". The fields
 * and their checks come from siteFields() and checkSiteText(), and faults are turned into a
 * TextResult by refused(). To set a value, a key is first turned into an index by siteFieldIndex()
 * and then given to setSiteValue().
 */
#include "core/site_text.h"

#include "core/site_details.h"

namespace core::textform {
namespace {

const std::string prefix = "site.";

TextResult refused(const SiteFault& fault)
{
    // The error is worded in language 0; the id and values go along, as they are what
    // siteMessage() needs to word it in another.
    TextResult result;
    result.ok = false;
    result.error = fault.message(0);
    result.siteRefusal = fault.id;
    result.values = fault.values;
    return result;
}

TextResult fine() { return TextResult{true, {}, {}, {}, -1}; }

// JSON quoting turns a line break into \n, so an address or notes stay on one line. dump() throws
// on invalid UTF-8, which checkSiteText() keeps out.
std::string quoted(const std::string& text) { return json::Value(text).dump(); }

} // namespace

std::vector<std::string> siteKeys()
{
    std::vector<std::string> keys;
    for (const SiteField& field : siteFields())
        keys.push_back(prefix + field.key);
    return keys;
}

bool isSiteKey(const std::string& key) { return key == "site" || key.compare(0, prefix.size(), prefix) == 0; }

void writeSite(json::Value& document, const ConfigModel& model)
{
    if (model.site.empty())
        return;
    const long long format = document.value("format", 1);
    // Raised to siteSince at least, because readSite() refuses a "site" under an earlier version.
    // Documents without site details keep their format.
    document["format"] = std::max<long long>(format, siteSince);
    document["site"] = siteObject(model.site);
}

TextResult readSite(const json::Value& document, long long version, SiteDetails& details)
{
    const auto site = document.find("site");
    if (site == document.end()) {
        details = SiteDetails{};
        return fine();
    }
    if (version < siteSince) {
        SiteFault fault;
        fault.ok = false;
        fault.id = text::SiteText::UnknownKey;
        fault.values = {"site"};
        return refused(fault);
    }
    SiteDetails read;
    const SiteFault fault = readSiteObject(*site, read, prefix);
    if (!fault.ok)
        return refused(fault);
    details = read;
    return fine();
}

// Matches whole fields only: "site.name" gives 0 and "site.zones.A" gives 8, while "site" and
// "site.zones" give -1.
int siteFieldIndex(const std::string& key)
{
    const std::vector<SiteField>& fields = siteFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (prefix + fields[i].key == key)
            return int(i);
    return -1;
}

TextResult getSiteValue(const ConfigModel& model, const std::string& key, json::Value& value)
{
    const json::Value object = siteObject(model.site);
    if (key == "site") {
        value = object;
        return fine();
    }
    // The key must satisfy isSiteKey(). Its dots become slashes, so "site.outlets.0" looks up
    // /outlets/0, and a group such as "site.zones" is answered as a whole object.
    const json::Value::json_pointer pointer("/" + [&] {
        std::string path = key.substr(prefix.size());
        for (char& c : path)
            if (c == '.')
                c = '/';
        return path;
    }());
    // Keys with an empty part are turned away, and contains() is asked first because at() throws
    // for a path that is not there.
    if (key.size() > prefix.size() && key.find("..") == std::string::npos && key.back() != '.'
        && object.contains(pointer)) {
        value = object.at(pointer);
        return fine();
    }
    SiteFault fault;
    fault.ok = false;
    fault.id = text::SiteText::UnknownKey;
    fault.values = {json::shortened(key)};
    return refused(fault);
}

TextResult setSiteValue(SiteDetails& details, int field, const json::Value& value)
{
    // `field` must be a valid position from siteFieldIndex(), not its -1. The copy carries the
    // prefixed key for messages.
    SiteField named = siteFields()[std::size_t(field)];
    named.key = prefix + named.key;
    SiteFault fault;
    if (!value.is_string()) {
        fault.ok = false;
        fault.id = text::SiteText::NotText;
        fault.values = {named.key};
        return refused(fault);
    }
    const std::string text = value.get<std::string>();
    fault = checkSiteText(named, text);
    if (!fault.ok)
        return refused(fault);
    siteText(siteFields()[std::size_t(field)], details) = text;
    return fine();
}

std::vector<SettingChange> siteDifferences(const ConfigModel& a, const ConfigModel& b)
{
    std::vector<SettingChange> changes;
    for (const SiteField& field : siteFields()) {
        const std::string& ta = siteText(field, a.site);
        const std::string& tb = siteText(field, b.site);
        if (ta != tb)
            changes.push_back(SettingChange{prefix + field.key, quoted(ta), quoted(tb)});
    }
    return changes;
}

std::string siteLines(const ConfigModel& model)
{
    if (model.site.empty())
        return {};
    std::string lines;
    // Once one text is set, all fields are listed, the empty ones as "".
    for (const SiteField& field : siteFields())
        lines += prefix + field.key + " = " + quoted(siteText(field, model.site)) + "\n";
    return lines;
}

} // namespace core::textform
