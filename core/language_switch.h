#pragma once
// The parts of switching the language that concern the configuration itself,
// shared by the main window and the command line.

#include "core/config_model.h"

namespace core {

// Every memory name (all eight, whatever memoryCount is) that is empty or is,
// exactly, that memory's default name in any of the four languages becomes the
// memory's default name in `language`. Other names are the user's and stay.
// Does nothing for a language outside 0..3.
void renameDefaultMemories(ConfigModel& model, int language);

// What a click on a language flag does to the model: languageIndex := language,
// then the default memory names follow it. `language` must be 0..3.
void selectLanguage(ConfigModel& model, int language);

} // namespace core
