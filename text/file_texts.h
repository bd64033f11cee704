#pragma once
// Texts of the editor's safeguards around files and the web link, in the four
// languages of the language table. Standard library only.

#include <string_view>

namespace text {

enum SafeguardTextId {
    txtNotARegularFile,     // a pipe, device or socket chosen as a configuration file
    txtBrowserCannotStart,  // the About box's link could not be opened
    txtNotARegularFileToWrite, // a pipe, device or socket chosen to save or export to
};

// The text in `language` (0..3); any other index answers in English.
std::string_view safeguardText(SafeguardTextId id, int language);

} // namespace text
