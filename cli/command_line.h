#pragma once
// The program's command line. Besides the optional configuration file that the
// editor opens, a few options let scripts and tests use the same document code
// without a display. Every mode is one row of modeTable(): the parser, the
// usage line, --help, the manual's synopsis and the bash completion are made
// from it.

#include "core/config_file.h"
#include "core/config_model.h"
#include "core/output_file.h"
#include "text/command_texts.h"
#include "text/language_table.h"

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    Get,           // print the settings `keys` of `path` and `morePaths`
    Set,           // change `assignments` (and those of `assignmentFiles`) in `path` and `morePaths`, or write `outPath`
    Lint,          // check `path` and `morePaths` (cli/lint_command.h)
    Keys,          // print every key of --get and --set, one a line
    TextConv,      // print `path` for git's textconv: the line form, or the bytes of a file that does not load
    SiteSchema,    // print the JSON Schema of a site file (core/site_details.h)
};

// The program's name, as its messages begin.
inline constexpr std::string_view programName = "travin-config";

// The exit statuses, the same for every mode. Where one call handles several
// files, the highest status of them is the call's.
enum ExitStatus : int {
    exitDone = 0,        // done (--diff: the files are the same)
    exitRefused = 1,     // refused, nothing changed (--check: a file does not load; --diff: they differ)
    exitUsage = 2,       // wrong usage (--diff: any trouble, as diff)
    exitFileError = 3,   // a file could not be read or written (the system's error), nothing changed
    exitUnconfirmed = 4, // the change is in place, but the system could not confirm it on disk
};

struct ExitStatusRow {
    int status;
    std::string_view meaning; // one line, as --help, the manual and the README show it
};
const std::vector<ExitStatusRow>& exitStatusTable();

// A value a usage error names: a text as given, a list of them joined in the
// message's language ("--diff or --lint"), or words of the message table.
struct UsageValue {
    std::string given;
    std::vector<std::string> list;
    text::CommandText joiner = text::CommandText::ListAnd;
    std::optional<text::CommandText> words;
};

struct Options {
    Mode mode = Mode::Window;
    int language = -1; // from --lang: 0..3, or -1 when not given
    std::string path;
    std::string otherPath; // --diff: the second file
    std::string outPath;   // --pdf, --import: the file to write; --set: -o
    std::string error;                    // a usage error, in English
    text::CommandText errorText = text::CommandText::UnknownOption; // the usage error, in any language
    std::vector<UsageValue> errorValues;                           // (usageErrorMessage)
    std::vector<std::string> morePaths;   // --check, --lint, --get, --set: the files after the first
    std::vector<std::string> keys;        // --get: KEY, in the order given
    std::vector<std::string> assignments; // --set: KEY=VALUE
    std::vector<std::string> assignmentFiles; // --set-from: files of KEY = VALUE lines ('-': standard input)
    std::string format;                   // --format's value ("json", "text", "lines"), empty when not given
    bool jsonFormat = false;              // --format=json
    bool strict = false;                  // --strict: --lint fails on warnings too
    std::string filesFrom;                // --files-from: a file of FILE names, one a line ('-': standard input)
    bool nullSeparated = false;           // -0, --null: the names of --files-from end in NUL, not line breaks
    bool withFileName = false;            // -H, --with-filename: --get names the file also when it is the only one
};

using ModeRunner = int (*)(const Options& options, std::ostream& out, std::ostream& err);

// What a mode allows, or-ed together in its row.
enum ModeFlag : unsigned {
    noFlags = 0,
    moreOperands = 1u << 0,     // the last operand repeats ("FILE...")
    operandsOptional = 1u << 1, // none at all is fine (the window)
    takesOut = 1u << 2,         // -o OUT
    byEditor = 1u << 4,         // run by the editor program (needsEditor)
    immediate = 1u << 5,        // --help, --version: the other arguments are not looked at
    takesStrict = 1u << 6,      // --strict
    takesWithFileName = 1u << 7, // -H, --with-filename
};

// One mode of the command line. A mode may have several rows, each with its
// own option that takes a value (--set KEY=VALUE, --set-from LINES); their
// options go together in one call.
struct ModeRow {
    Mode mode;
    std::string_view option;    // "--check"; empty for the window
    std::string_view shortName; // "-h", or empty
    // What the mode takes: its option's value (`value`, into `values`, the
    // option may repeat), then the arguments that are no option, in order,
    // into `operands` (the last one repeats with moreOperands).
    std::string_view value;                       // "KEY=VALUE" (one with '=' must hold one), "KEY", or empty
    std::vector<std::string> Options::*values;    // where `value` goes, or nullptr
    std::vector<std::string Options::*> operands; // e.g. {&Options::outPath, &Options::path}
    std::string_view operandNames;                // as usage shows them: "OUT FILE"
    std::optional<text::CommandText> needs;       // "two files: OUT FILE", for a usage error
    unsigned flags;                               // ModeFlag values
    ModeRunner run;                               // the runner of a mode without a window; nullptr for the editor's
    std::string_view help;                        // --help's text: lines after the first indented
    std::string_view formats = {};                // the values --format takes, "json|text"; empty: no --format

    bool has(ModeFlag flag) const { return (flags & flag) != 0; }
    bool takesFormat() const { return !formats.empty(); }
};

// Every mode, in the order --help shows them.
const std::vector<ModeRow>& modeTable();
// The (first) row of `mode`; nullptr for UsageError.
const ModeRow* modeRow(Mode mode);

// The codes --lang takes, and the languages they name.
constexpr std::array<std::pair<std::string_view, int>, 4> languageCodes = {{
    {"en", text::English},
    {"de", text::German},
    {"fr", text::French},
    {"es", text::Spanish},
}};
// The codes as usage shows them.
constexpr std::string_view languageChoice = "en|de|fr|es";

// `args` without the program name.
Options parse(const std::vector<std::string>& args);

// The language of the command line's messages (errors, usage, findings):
// --lang's, else the first of LC_ALL, LC_MESSAGES and LANG that is set, when
// it names English, German, French or Spanish ("de_AT.UTF-8"), else English.
// What a mode prints as its content (--report, --pdf, --diff) keeps --lang,
// else the file's language.
int messageLanguage(const Options& options);

// Runs the modes that need no window. Returns the exit status (ExitStatus).
int runWithoutWindow(const Options& options, std::ostream& out, std::ostream& err);

} // namespace cli
