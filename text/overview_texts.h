#pragma once
// Texts of the editor's routing overview (every listed source's routing,
// levels and outlet actions in one table) and of Paste special, in English,
// German, French and Spanish. "{1}", "{2}", ... stand for values. Standard
// library only.

#include <initializer_list>
#include <string>
#include <string_view>

namespace text {

enum OverviewTextId {
    overviewTitle,        // the window's title
    overviewTableName,    // what a screen reader calls the table
    overviewTableHelp,    // ... and how it is used
    overviewClose,        // the Close button
    // Column headers: {1} a zone letter, an input number or an outlet number.
    overviewSourceColumn,
    overviewZoneInputColumn,
    overviewZoneLoopColumn,
    overviewZoneLeftColumn,
    overviewZoneRightColumn,
    overviewInputLevelColumn,
    overviewOutletColumn,
    // What the cells show.
    overviewNoInput,      // a zone without an input
    overviewBridged,      // the zone's external loop bridged
    overviewThroughLoop,  // ... not bridged: the signal goes through the external loop
    overviewMixedLoop,    // left and right channel differ (only from a file)
    overviewNoChange,     // an outlet left as it is
    overviewOn,           // switched on after {1} seconds
    overviewOff,          // switched off after {1} seconds
    // What a screen reader says of a cell: {1} the source's number, {2} its name.
    overviewSourceCell,    // the source column
    overviewZoneInputCell, // {3} the zone, {4} its input(s), {5} the level of the input shown
    overviewZoneNoneCell,  // {3} the zone, {4} "none"
    overviewZoneLoopCell,  // {3} the zone, {4} bridged or not
    overviewZoneLevelCell, // {3} the zone, {4} the level
    overviewZoneRightCell, // ... of the right channel
    overviewInputCell,     // {3} the input, {4} its level
    overviewOutletCell,    // {3} the outlet's number, {4} its name, {5} what it does
    overviewSeveralInputs, // a finding: several inputs feed the zone
    overviewMixedFinding,  // a finding: the zone's two loop channels differ
    overviewSliderHint,    // the level cells' tooltip: Space opens the value slider
    // Paste special.
    pasteTitle,
    pasteWhat,          // the group of parts
    pasteLevels,
    pasteRouting,
    pasteOutlets,
    pasteWhere,         // the group of targets
    pasteSelected,      // {1} the selected source's number, {2} its name
    pasteAll,           // every listed source
    pasteNothingCopied, // nothing copied yet
    overviewTextCount
};

// The text in `language` (0..3); any other language answers in English.
std::string_view overviewText(OverviewTextId id, int language);

// The text with "{1}", "{2}", ... replaced by `values` in order.
std::string overviewText(OverviewTextId id, int language, std::initializer_list<std::string_view> values);

} // namespace text
