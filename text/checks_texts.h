#pragma once
// Texts of the editor's Checks window (the findings of core/lint.h for the
// configuration being edited), in English, German, French and Spanish. "{1}"
// stands for a value. Standard library only.

#include <string>
#include <string_view>

namespace text {

enum ChecksTextId {
    checksTitle,          // the window's title
    checksListName,       // what a screen reader calls the list of findings
    checksListHelp,       // ... and how it is used
    checksStatusName,     // what a screen reader calls the status line
    checksNone,           // the list when there is nothing to report
    checksError,          // the severity words
    checksWarning,
    checksWholeFile,      // the key of a finding about the whole file
    checksShown,          // the finding's control has the focus: {1} is the key
    checksSourceShown,    // its source is shown, no control of the window holds it: {1} is the key
    checksIrTable,        // the value lives in the IR routing table: {1} is the key
    checksHiddenOutlet,   // an outlet beyond those the window shows: {1} is the key
    checksNoControl,      // a value without a control: {1} is the key
    checksAboutFile,      // a finding about the whole file
    checksClose,          // the Close button
    checksTextCount
};

// The text in `language` (0..3); any other language answers in English.
std::string_view checksText(ChecksTextId id, int language);

// The text with "{1}" replaced by `value`.
std::string checksText(ChecksTextId id, int language, std::string_view value);

} // namespace text
