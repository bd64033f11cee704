#pragma once
// The messages of the command line (travin-config): its usage errors, why a
// file did not load or could not be written, and the fixed words of the text
// form's refusals, in the four languages of the language table. A message may
// name values: "{1}", "{2}" and "{3}" stand for them (file names, options,
// the system's own reason), which are never translated. Standard library only.

#include <string>
#include <string_view>
#include <vector>

namespace text {

enum class CommandText {
    // Usage.
    Usage,             // the word before the usage line: "usage"
    LangNeedsValue,
    UnknownLanguage,   // {1} the code given
    NeedsOneFile,      // {1} the option (-o)
    FormatNeedsValue,
    FormatChoice,      // {1} the values the mode takes, as a list, {2} the mode, {3} the value given
    UnknownOption,     // {1} the argument
    OnlyOneMode,       // {1} the modes, as a list
    GivenTwice,        // {1} the option
    NeedsValue,        // {1} the option, {2} what it takes (KEY=VALUE)
    NeedsValueNot,     // {1} the option, {2} what it takes, {3} what was given
    Needs,             // {1} the option, {2} what it needs (one of the Need... texts)
    TooMany,           // {1} the option, {2} what it takes (one of the Need... texts)
    TooManyNoFile,     // {1} the option
    GoesWithOnly,      // {1} the option, {2} the modes, as a list
    LangWithWindow,    // {1} the modes, as a list
    OptionAsValue,     // {1} the option, {2} what it takes, {3} the option given instead
    OutputWithSeveralFiles,
    NeedsWindow,
    NotTextMode,
    // What a mode needs (after Needs and TooMany).
    NeedOneOut,
    NeedFiles,
    NeedOneFile,
    NeedTwoFiles,
    NeedOutAndFile,
    NeedTextAndOut,
    NeedKeyAndFile,
    NeedAssignmentAndFile,
    NeedLinesAndFile,
    // The words that join the last two items of a list.
    ListAnd,
    ListOr,
    // Files.
    CannotLoad,        // {1} the file, {2} why
    CannotSave,        // {1} the file, {2} why
    CannotWrite,       // {1} the file, {2} why
    CannotWriteOutput, // {1} why
    TooShort,          // {1} its length, {2} a configuration file's
    NotRegularFile,
    SameAsInput,
    LinkRefused,
    LockBusyOne,       // {1} the seconds waited (1)
    LockBusyMany,      // {1} the seconds waited
    StandardInput,     // a name for standard input where a file's name stands
    TextTooLong,       // {1} the most bytes
    EditorMissing,     // {1} the places looked at
    CannotStart,       // {1} the program, {2} why
    // The text form's refusals.
    UnknownKey,        // {1} the key
    UnknownKeyGet,     // {1} the key
    UnknownKeySet,     // {1} the key
    NotAllowed,        // {1} the value given, {2} what is allowed (values, as they are)
    WriteInstead,      // {1} the value given, {2} the word to write
    GiveAssignment,    // {1} the argument
    Missing,           // {1} the key
    IndexOutOfRange,   // {1} the key, {2} the first key of the list, {3} its last
    GroupKey,          // {1} the key of a group, {2} one of its keys
    MustBeArray,       // {1} the key, {2} the number of entries
    MustBeObject,      // {1} the key
    NotAnObject,
    FormatMissing,     // {1} the format this program reads
    FormatUnknown,     // {1} the format given, {2} the format this program reads
    FormatNewer,       // {1} the format given, {2} the format this program reads
    NameBackslash,     // {1} the key
    NameByteZero,      // {1} the key
    NameTooLong,       // {1} the key, {2} the name's bytes, {3} the most a name keeps
    // The JSON reader's refusals: JsonAt holds one of the texts after it.
    JsonAt,            // {1} the line, {2} the column, {3} what is wrong
    JsonFoundEnd,      // what was found: the end of the text
    JsonFoundByte,     // what was found: {1} a byte (0x01)
    JsonNoValue,
    JsonAfterEnd,      // {1} what was found
    JsonEndsWhereValue,
    JsonDepth,         // {1} the most levels
    JsonExpected,      // {1} the word (true, false, null)
    JsonWhereValue,    // {1} what was found
    JsonWhereKey,      // {1} what was found
    JsonKeyTwiceOneLine, // {1} the key, {2} the line
    JsonKeyTwice,      // {1} the key, {2} its first line, {3} its second
    JsonAfterKey,      // {1} what was found, {2} the key
    JsonInObject,      // {1} what was found
    JsonInArray,       // {1} what was found
    JsonKeyTooLong,    // {1} the key's bytes, {2} the most
    JsonKeyControl,    // {1} the key
    JsonHexDigits,
    JsonNoClosingQuote,
    JsonControlInString, // {1} the byte
    JsonNotUtf8,       // {1} the byte
    JsonLowSurrogate,
    JsonHighSurrogate,
    JsonBackslash,
    JsonNumberDigit,   // {1} what was found
    JsonNumberPoint,   // {1} what was found
    JsonNumberExponent, // {1} what was found
    JsonNumberRange,   // {1} the number
    JsonNul,
    // A line KEY = VALUE that cannot be read (--set-from).
    LineNotAssignment, // {1} the line
    LineKeyNotPlain,   // {1} the key
    LineNoValue,       // {1} the key
    LineNotJson,       // {1} the key, {2} the JSON reader's refusal (JsonAt)
    // Settings that go together.
    RouteCommandRange, // {1} the key
    RouteZeroOff,      // {1} the key
    DebugOnly,         // {1} the key, {2} the value, {3} the values allowed
    GoesAgainst,       // {1} the key, {2} its value, {3} the key given too, {4} the flag, {5} the setting it
                       // follows, {6} the setting's value with the flag true, {7} with it false
    // --set-from.
    AtLine,            // {1} the file, {2} the line's number
    CannotRead,        // {1} the file, {2} why
    StandardInputTwice,
    LinesFormatUnknown, // {1} the format given, {2} the format this program reads
    LinesFormatNotFirst, // {1} the format this program reads
    // The editor program without a display.
    NoDisplayOpened,   // {1} " (DISPLAY=:1)", or nothing
    NoDisplayForReport, // {1} " (DISPLAY=:1)", or nothing
    NoDisplaySet,
    NoDisplayAdvice,
    // What a setting allows, the {2} of NotAllowed (values as the text form writes them).
    AllowedRange,      // {1} the lowest, {2} the highest
    AllowedWordsOrNumber, // {1} the words, {2} the stored numbers (AllowedRange or a list)
    AllowedWholeNumber, // {1} the numbers (AllowedRange or a list)
    AllowedTrueFalse,
    AllowedTrueFalseOrByte, // {1} the numbers (AllowedRange)
    AllowedLevel,      // {1} the levels (AllowedRange)
    AllowedName,
    AllowedOneInput,
    AllowedInputs,
    AllowedBridge,
    AllowedAction,     // {1} the most seconds
    AllowedActionOrOff, // {1} the most seconds
    AllowedNothing,
    FilesFromStandardInput,
};

constexpr int commandTextCount = static_cast<int>(CommandText::FilesFromStandardInput) + 1;

// The message in `language` (0..3); any other index answers in English.
std::string_view commandText(CommandText id, int language);

// The message with "{1}", "{2}", ... replaced by `values` in order (a value
// that holds "{2}" is not replaced again).
std::string commandMessage(CommandText id, int language, const std::vector<std::string>& values = {});

// A message of the table as a value of another message: commandMessage says
// it, with its own values, in the language of the message that holds it.
std::string commandPart(CommandText id, const std::vector<std::string>& values = {});

// Whether `value` is a message made by commandPart (its text stays as it is).
bool isCommandPart(std::string_view value);

// `items` as a list in `language`: "a, b and c" (ListAnd) or "a, b or c" (ListOr).
std::string commandList(const std::vector<std::string>& items, CommandText joiner, int language);

} // namespace text
