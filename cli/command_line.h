#pragma once
// The program's command line. Besides the optional configuration file that the
// editor opens, a few options let scripts and tests use the same document code
// without a display.

#include "core/config_file.h"
#include "core/config_model.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

enum class Mode {
    Window,        // open the editor, with `path` loaded when given
    WriteDefaults, // write the factory configuration to `path`
    Check,         // load `path` as the editor would and report the outcome
    Report,        // print the report of `path` as the print window shows it
    Diff,          // print the differences from `path` to `otherPath`
    Pdf,           // write the report of `path` as a PDF file to `outPath`
    Help,
    Version,
    UsageError,    // `error` says what is wrong
    Export,        // print the configuration of `path` as text (JSON)
    Import,        // write the configuration the text `path` describes to `outPath`
    Schema,        // print the JSON Schema of the text form
    Get,           // print the setting `key` of `path`
    Set,           // change `assignments` in `path`, written to `outPath` when given
    Lint,          // check `path` and `morePaths` (cli/lint_command.h)
};

struct Options {
    Mode mode = Mode::Window;
    int language = -1; // from --lang: 0..3, or -1 when not given
    std::string path;
    std::string otherPath; // --diff: the second file
    std::string outPath;   // --pdf: the PDF to write
    std::string error;
    std::vector<std::string> morePaths;   // --check: the files after the first
    std::string key;                      // --get
    std::vector<std::string> assignments; // --set: KEY=VALUE
    bool jsonFormat = false;              // --format=json
    bool strict = false;                  // --strict: --lint fails on warnings too
};

// `args` without the program name.
Options parse(const std::vector<std::string>& args);

// The value of the option at args[i]: the next argument, into `into`, with `i`
// moved onto it. False when there is none.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, std::string& into);

std::string usageLine();
std::string helpText();

// The configuration as the editor holds it right after starting: the factory
// values shown in their language, then switched to `language` when it is one
// (a click on its flag).
core::ConfigModel startupModel(int language);

// Tells `err` why a file could not be loaded, in one line that names the
// file ("travin-config: PATH: ..."); header faults in the language table's
// words in `language`. Returns 0 for a file that loaded, else 1.
int reportLoadFailure(const core::LoadResult& result, const std::string& path, int language, std::ostream& err);

// The language the command line's messages use: the factory one, or --lang's.
int messageLanguage(const Options& options);

// Runs the modes that need no window. Returns the process exit code:
// 0 success, 1 failure (a message went to `err`), 2 usage error.
int runWithoutWindow(const Options& options, std::ostream& out, std::ostream& err);

} // namespace cli
