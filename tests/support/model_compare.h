#pragma once

#include "core/config_model.h"

#include <string>

namespace testsupport {

// The factory configuration, as SetDefaults makes it.
core::ConfigModel factoryModel();

// Names of the saved variables in which `a` and `b` differ, comma separated;
// empty when every saved variable (everything but the editor state) is equal.
std::string savedDifferences(const core::ConfigModel& a, const core::ConfigModel& b);

// `model` with every name as a configuration file keeps it (savedName).
core::ConfigModel namesAsSaved(core::ConfigModel model);

} // namespace testsupport
