#pragma once
// What the runners of the modes share: the model they start from, the
// messages and exit statuses of a file that does not load or an output that
// fails, and saving a model. Standard library only.

#include "cli/command_line.h"

#include "core/config_file.h"
#include "core/config_model.h"
#include "core/file_lock.h"
#include "core/output_file.h"

#include <iosfwd>
#include <string>

namespace cli {

// The configuration as the editor holds it right after starting: the factory
// values shown in their language, then switched to `language` when it is one
// (a click on its flag).
core::ConfigModel startupModel(int language);

// A file a message names: "standard input" (in `language`) for '-', else the
// name escaped as every message escapes it.
std::string inputName(const std::string& path, int language);

// Tells `err` why a file could not be loaded, in one line that names the
// file ("travin-config: PATH: ..."); header faults in the language table's
// words in `language`. Returns the exit status: exitDone for a file that
// loaded, exitRefused for one that is no configuration, exitFileError for one
// the system could not read.
int reportLoadFailure(const core::LoadResult& result, const std::string& path, int language, std::ostream& err);
// The reason of that line, after the file's name ("cannot load PATH: ...").
std::string loadFailureMessage(const core::LoadResult& result, const std::string& path, int language);

// The exit status of a written output: exitDone, exitRefused (a target that
// is the input, or not a regular file where only one may go), exitUnconfirmed
// (in place, not confirmed on disk) or exitFileError.
int outputStatus(const core::OutputResult& result);

// Writes `model` (encoded as the editor saves it) to `path`; `input`, when
// given, is the file it was made from, which is refused as a target. On
// failure one line on `err`: "travin-config: cannot save PATH: REASON".
// `held`, when given, is the lock on `path` taken before the model was read
// (core::lockOutputFile). Returns the exit status, as outputStatus().
int saveModel(const std::string& path, core::ConfigModel& model, const std::string& input, std::ostream& err,
              const core::FileLock* held = nullptr, int language = 0);

// As saveModel, but leaves `path` alone when it is a regular file that holds
// exactly the bytes to write already (not `input` itself, which saveModel
// refuses): no new file, no flush, its time stamps as they were.
int saveChangedModel(const std::string& path, core::ConfigModel& model, const std::string& input, std::ostream& err,
                     const core::FileLock* held = nullptr, int language = 0);

// After saveModel wrote `path`: writes the model's site details beside it (or
// removes the site file there when it has none; nothing for a stream or
// device), under `held`, the lock on `path`. On failure one line on `err`
// saying the configuration was saved but its site details were not, and
// exitFileError.
int saveSiteDetails(const std::string& path, const core::ConfigModel& model, std::ostream& err,
                    const core::FileLock* held, int language);

// saveModel and saveSiteDetails under the lock of `path`, taken first: the
// configuration, then its site details.
int saveModelWithSite(const std::string& path, core::ConfigModel& model, const std::string& input, std::ostream& err,
                      int language);

// Reads the site details of the configuration `path` into the model. A site
// file that cannot be read is one line on `err` and exitRefused (the details
// would otherwise be lost at the next write), none is exitDone.
int loadSiteDetails(const std::string& path, core::ConfigModel& model, std::ostream& err, int language);

// Why an output failed, in `language`: the system's own words for an error
// of the system, the program's for the rest (core::outputFailureText).
std::string outputFailureMessage(const core::OutputResult& result, int language);

// The exit status when standard output cannot be written: exitFileError,
// for --diff diffTrouble (its 1 means "they differ").
int outputFailureStatus(Mode mode);

} // namespace cli
