#pragma once
// The standard streams of a command-line run: held open when the program was
// started without them, and checked once the output is written.

namespace cli {

// A standard stream that was closed when the program started is held open on
// /dev/null, read-only, so that no file the program opens takes its number and
// so that writing the output fails, and is reported, instead of going astray.
void holdClosedStandardStreams();

// Everything written to standard output is flushed and checked: a full disk,
// a closed pipe or a closed stream is an error, reported in one line, and the
// exit status is `failedStatus` (--diff's 1 means "they differ", so it fails
// with 2); otherwise `status`.
int finishOutput(int status, int failedStatus = 1);

} // namespace cli
