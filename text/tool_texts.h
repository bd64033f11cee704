#pragma once
// Texts of the tools for preparing configurations: comparing two files,
// copying a source's setup and exporting the report as PDF, in English,
// German, French and Spanish. Standard library only.

#include <string_view>

namespace text {

enum ToolTextId {
    tool_CompareWithFile,     // command: compare the configuration with a file
    tool_CompareButton,       // the print window's short caption for it
    tool_ExportPdf,           // the print window's button
    tool_ExportPdfFailed,     // message when the PDF cannot be written
    tool_CopySetup,           // source list: copy the selected source's setup
    tool_PasteSetup,          // source list: paste into the selected source
    tool_PasteToAllSources,   // source list: paste into every listed source
    tool_Differences,         // title of the compare page
    tool_ThisConfiguration,   // the configuration in the editor
    tool_NoDifferences,       // the compare page when the two are the same
    tool_Empty,               // an empty name
    tool_Inputs,              // "Attenuation inputs"
    tool_Language,
    tool_LanguageName,        // the name of the language itself (English, Deutsch, ...)
    tool_OtherSettings,       // heading of settings the report does not print
    tool_DebugLevel,
    tool_NumberOfOutlets,
    tool_ParameterWithoutControl,
    tool_ReservedFlag,
    tool_SwitchedOff,         // an IR route that is switched off
    tool_IrRoutingTable,      // the IR routing dialog's title
    tool_Route,               // "Route 3" of the IR routing table
    tool_IrRouting,           // the main window's switch that turns IR routing on
    tool_Outlet,              // "Outlet 2 (AC OUT 2)"
    tool_FlagCopy,            // outlet 1's "Off at standby" as kept a second time, in the flag byte
    tool_FourOutletForm,      // the window shows four outlets (not one)
    tool_AutoUpload,          // the automatic upload to the Bendur
    tool_DebugNone,           // debug levels: none, 1, 2
    tool_DebugLevelN,         // "level" before the level's number
    toolTextCount
};

// The text in `language` (0..3); any other language gives English.
std::string_view toolText(ToolTextId id, int language);

} // namespace text
