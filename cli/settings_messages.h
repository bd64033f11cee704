#pragma once
// The messages of --get and --set over many keys and files and of --set-from,
// all in one place (in English), each a piece of one line on standard error
// after "travin-config: ". Standard library only.

#include <string>

namespace cli::says {

// Where an assignment of --set-from comes from: "changes.txt, line 4".
inline std::string atLine(const std::string& source, int line)
{
    return source + ", line " + std::to_string(line);
}

// The name of standard input where a message names a file.
inline std::string standardInput() { return "standard input"; }

inline std::string cannotRead(const std::string& source, const std::string& reason)
{
    return "cannot read " + source + ": " + reason;
}

inline std::string standardInputTwice()
{
    return "--set-from reads standard input ('-') once; give it once";
}

inline std::string formatUnknown(const std::string& given, int version)
{
    return "format: unknown format " + given + "; allowed: format = " + std::to_string(version);
}

inline std::string formatNewer(const std::string& given, int version)
{
    return "format: format " + given + " is newer than this program reads (format " + std::to_string(version)
           + "); use a newer travin-config";
}

inline std::string formatNotFirst(int version)
{
    return "format: given after a setting; allowed: format = " + std::to_string(version) + " before every setting";
}

// Usage errors (with the usage line after them).
inline std::string outputWithSeveralFiles()
{
    return "-o goes with one FILE only; without -o each FILE is changed in place";
}

inline std::string optionAsValue(const std::string& option, const std::string& value, const std::string& given)
{
    return option + " needs " + value + ", not the option '" + given + "'";
}

} // namespace cli::says
