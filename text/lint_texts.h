#pragma once
// The messages of the checks of a configuration (core/lint.h), in the four
// languages of the language table. A message may name values: "{1}", "{2}"
// and "{3}" stand for them. Standard library only.

#include <string>
#include <string_view>
#include <vector>

namespace text {

enum class LintText {
    // Errors: values the editor itself never writes.
    SourceCount,
    MemoryCount,
    OutletCount,
    Language,
    FourOutletFlag,
    Outlet1StandbyFlag,
    RoutingSwitch,
    Level,
    ZoneInputs,
    HalfBridge,
    OutletAction,
    RouteCommand,
    NameNotUtf8,
    NoListItem,
    NotOffered,
    // Warnings: setups an installer most likely did not mean.
    NameControl,
    SourceNoName,
    SourceSameName,
    MemoryNoName,
    MemorySameName,
    OutletNoName,
    OutletSameName,
    RouteSameCode,
    OutletNeverOff,
    OutletNotOnUnit,
    StandbyNotOff,
    OutletBeyondFour,
    EncoderWithoutDiagnostics,
    DiagnosticsOn,
    RoutingWithoutRoute,
    // Warnings for the handover, only where a configuration has site details.
    SiteNoName,
    SiteZoneNoLabel,
    SiteInputNoLabel,
    SiteOutletNoLabel,
};

constexpr int lintTextCount = static_cast<int>(LintText::SiteOutletNoLabel) + 1;

// The message in `language` (0..3); any other index answers in English.
std::string_view lintText(LintText id, int language);

// The message with "{1}", "{2}", ... replaced by `values` in order.
std::string lintMessage(LintText id, int language, const std::vector<std::string>& values);

} // namespace text
