#pragma once
// Texts of the editor's Checks window (the findings of core/lint.h for the
// configuration being edited), in English, German, French and Spanish. "{1}"
// stands for a value. Standard library only.

#include <initializer_list>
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
    checksShown,          // the finding's control has the focus: {1} is what the finding is about
    checksIrTable,        // the value lives in the IR routing table, which is closed
    checksHiddenOutlet,   // an outlet beyond those the window shows
    checksNoControl,      // a value without a control
    checksAboutFile,      // a finding about the whole file
    checksClose,          // the Close button
    checksServiceControl, // a service control, hidden: the spot that shows them has the focus
    checksFourOutlets,    // shown only with the four-outlet Bendur: its switch has the focus
    checksSwitchedOff,    // its control is switched off by another setting
    // What a finding is about, in the window's words ({1} a number, {2} a name, {3} a detail).
    checksSource,         // a source: its number and name
    checksSourceDetail,   // ... and the control of it
    checksMemory,         // a volume memory: its number and name
    checksOutlet,         // an outlet: its number
    checksOutletNamed,    // ... and its name
    checksIrRoute,        // an IR route: its number
    checksZone,           // a zone of a source: its letter
    checksLanguage,       // the stored language
    checksTextCount
};

// The text in `language` (0..3); any other language answers in English.
std::string_view checksText(ChecksTextId id, int language);

// The text with "{1}" replaced by `value`.
std::string checksText(ChecksTextId id, int language, std::string_view value);

// The text with "{1}", "{2}" and "{3}" replaced by `values` in order.
std::string checksText(ChecksTextId id, int language, std::initializer_list<std::string_view> values);

} // namespace text
