#pragma once
// travin-config --pdf OUT FILE: the report of FILE as a PDF file, made by the
// editor's own windows without showing them.

#include "ui/main/command_line.h"

namespace cli {

// Loads `options.path` as the editor does at start-up and writes the page the
// print window shows to `options.outPath`, as the print window prints it.
// Returns 0 on success, 1 when the file does not load or OUT cannot be
// written (a message goes to standard error; OUT is then left as it was).
// Creates its own QApplication on the offscreen platform.
int exportPdf(const Options& options, int argc, char* argv[]);

} // namespace cli
