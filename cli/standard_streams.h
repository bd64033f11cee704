#pragma once
// The standard streams of a command-line run: held open when the program was
// started without them, and checked once the output is written.

#include "cli/command_line.h"
#include "cli/run_services.h"

namespace cli {

// A standard stream that was closed when the program started is held open on
// /dev/null, read-only, so that no file the program opens takes its number and
// so that writing the output fails, and is reported, instead of going astray.
void holdClosedStandardStreams();

// From here on std::cout writes to the process's standard output through a
// buffer that keeps the system's reason when a write fails ("No space left on
// device", "Bad file descriptor"), also when it fails long before the end.
void keepStandardOutputErrors();

// Everything written to standard output is flushed and checked: a full disk,
// a closed pipe or a closed stream is an error, reported in one line with the
// system's reason, and the exit status is `failedStatus`
// (outputFailureStatus() of the mode); otherwise `status`.
// The line is in `language` (messageLanguage()).
int finishOutput(int status, int failedStatus = exitFileError, int language = 0);

} // namespace cli
