#pragma once
// Texts of the editor's messages about files and of its safeguards around
// files and the web link, in the four languages of the language table.
// Standard library only.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

enum SafeguardTextId {
    txtNotARegularFile,     // a pipe, device or socket chosen as a configuration file
    txtBrowserCannotStart,  // the About box's link could not be opened
    txtNotARegularFileToWrite, // a pipe, device or socket chosen to save or export to
};

// The text in `language` (0..3); any other index answers in English.
std::string_view safeguardText(SafeguardTextId id, int language);

// The failures of the system that a user can act on, and any other.
enum class SystemFault { DiskFull, NoPermission, ReadOnlyDisk, IsAFolder, NotFound, Busy, Other };

// The kind of the system's error number `error` (an errno value).
SystemFault systemFault(int error);

// The system's error `error` put into words in `language`. An error of no
// known kind is "The system reports: " and `systemText` (the system's own
// words, which may be English), or a general sentence without them.
std::string systemErrorText(int error, int language, std::string_view systemText = {});

// A file too short to be a configuration file: its length and the length a
// configuration file has.
std::string fileTooShortText(std::size_t length, std::size_t needed, int language);

// A save whose file holds the new content, but whose flush to the disk failed.
std::string_view saveUnconfirmedText(int language);

// A file named at start that does not exist: what the window shows instead.
std::string_view factoryShownText(int language);

// Why a name field takes no more: a file keeps 15 bytes of a name, and
// letters beyond English ones take two or more.
std::string_view nameFullText(int language);

// A message about the file `path`: the name, an empty line, then `text`.
std::string aboutFile(std::string_view path, std::string_view text);

} // namespace text
