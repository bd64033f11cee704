#pragma once
// The messages of --get and --set over many keys and files and of --set-from,
// each a piece of one line on standard error after "travin-config: ", in
// `language` (messageLanguage()); their words are in the message table
// (text/command_texts.h). Standard library only.

#include "text/command_texts.h"
#include "text/language_table.h"

#include <string>

namespace cli::says {

using T = text::CommandText;

// Where an assignment of --set-from comes from: "changes.txt, line 4".
inline std::string atLine(const std::string& source, int line, int language = text::English)
{
    return text::commandMessage(T::AtLine, language, {source, std::to_string(line)});
}

// The name of standard input where a message names a file.
inline std::string standardInput(int language = text::English)
{
    return std::string(text::commandText(T::StandardInput, language));
}

inline std::string cannotRead(const std::string& source, const std::string& reason, int language = text::English)
{
    return text::commandMessage(T::CannotRead, language, {source, reason});
}

inline std::string standardInputTwice(int language = text::English)
{
    return std::string(text::commandText(T::StandardInputTwice, language));
}

} // namespace cli::says
