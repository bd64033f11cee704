#pragma once
// The texts of a configuration's site details (core/site_details.h): the
// refusals of a site file, in the four languages of the language table. A
// message may name values: "{1}", "{2}" and "{3}" stand for them.
// Standard library only.

#include <string>
#include <string_view>
#include <vector>

namespace text {

enum class SiteText {
    FileFaulty,    // {1} the site file, {2} what is wrong
    FileTooLarge,  // {1} the most bytes
    NotJson,       // {1} the reader's message
    NotObject,
    NoFormat,
    NewerFormat,   // {1} the file's format, {2} the program's
    UnknownKey,    // {1} the key
    NotText,       // {1} the key
    TooLong,       // {1} the key, {2} the most bytes
    NotUtf8,       // {1} the key
    Control,       // {1} the key
    NotDate,       // {1} the key
    OutletCount,   // {1} the key, {2} the number of outlets
    NotWritten,    // {1} the configuration, {2} the site file, {3} the reason
    NotRemoved,    // {1} the configuration, {2} the site file, {3} the reason
    // The Site details dialog.
    BoxTitle,
    SiteGroup,
    SiteName,
    SiteAddress,
    SiteClient,
    InstallerGroup,
    InstallerCompany,
    InstallerPerson,
    InstallerPhone,
    InstallerEmail,
    HandoverDate,
    DateForm,
    ZonesGroup,
    ZoneLabel,
    InputsGroup,
    InputLabel,
    OutletsGroup,
    OutletLabel,
    Notes,
    Ok,
    Cancel,
};
inline constexpr int siteTextCount = 36;

std::string_view siteText(SiteText id, int language);
std::string siteMessage(SiteText id, int language, const std::vector<std::string>& values);

} // namespace text
