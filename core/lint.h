#pragma once
// Checks of a configuration before it reaches a site, one table of rules:
// errors for values the editor itself never writes (a file damaged, written
// by hand or by another tool), warnings for setups an installer most likely
// did not mean (two sources in use with the same name, an outlet switched on
// and never off). Each finding names the key it is about, as --get and --set
// take it ("sources.3.zoneB", "irRoutes.7"), and has a message in each of the
// four languages. Standard library only.

#include "core/config_model.h"
#include "text/lint_texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace core::lint {

enum class Severity { Error, Warning };

struct Finding {
    std::string key;                 // dotted key; empty for the whole file
    Severity severity = Severity::Error;
    text::LintText text = text::LintText::NotOffered;
    std::vector<std::string> values; // what the message names, for "{1}", "{2}", ...
};


// The findings for `model`, errors and warnings in the order of the rules and,
// within a rule, of the keys. A key has at most one error: the first rule that
// finds one gives it.
std::vector<Finding> check(const ConfigModel& model);

// The handover's warnings, only for a configuration with site details: no
// site name, and a zone used by a source, an input in use or an outlet a
// source switches without its label. Part of check(), after its own.
std::vector<Finding> siteFindings(const ConfigModel& model);

// The finding's message in `language` (0..3; any other index: English).
std::string message(const Finding& finding, int language);

// "error" or "warning", the same in every language (for scripts).
std::string_view severityWord(Severity severity);

// True when a finding is an error, or with `strict` any finding at all.
bool fails(const std::vector<Finding>& findings, bool strict);

} // namespace core::lint
