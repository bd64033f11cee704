#pragma once
// The window's messages about configuration files, in the window's language
// and each naming the file: why a file could not be loaded, compared or
// saved, that a saved file may not be on the disk yet, and that a file named
// at start does not exist.

#include "core/config_file.h"

#include <string>

namespace filemessages {

// Why `path` was not loaded; empty when it was, and when it is missing (the
// Load button's file that vanished between the dialog and the load).
std::string loadFailure(const std::string& path, const core::LoadResult& result, int language);

// A file named at start that does not exist: the factory configuration is shown.
std::string missingStartupFile(const std::string& path, int language);

// Why the model could not be saved to `path`; empty when it was, also when
// it was but is unconfirmed.
std::string saveFailure(const std::string& path, const core::SaveResult& result, int language);

// That `path` holds the saved model but may not be on the disk yet (with the
// system's error); empty unless the save is unconfirmed.
std::string saveUnconfirmed(const std::string& path, const core::SaveResult& result, int language);

} // namespace filemessages
