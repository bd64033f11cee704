#include "cli/line_commands.h"

#include "cli/run_services.h"
#include "cli/text_commands.h"
#include "core/config_file.h"
#include "core/line_form.h"
#include "core/site_text.h"
#include "text/language_table.h"

#include <ostream>

namespace cli {
namespace {

// Bytes as hex lines, 16 a line: the offset, the bytes in two groups of 8,
// and the printable ASCII characters ("00000000  b4 01 01 00 ...  |....|"),
// each line ending in a newline. For a file that does not load.
std::string hexLines(const std::string& bytes)
{
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        std::string line;
        for (int shift = 28; shift >= 0; shift -= 4)
            line += hex[(at >> shift) & 0xF];
        line += ' ';
        std::string ascii;
        for (std::size_t k = 0; k < 16; ++k) {
            if (k % 8 == 0)
                line += ' ';
            if (at + k < bytes.size()) {
                const auto b = static_cast<unsigned char>(bytes[at + k]);
                line += hex[b >> 4];
                line += hex[b & 0xF];
                line += ' ';
                ascii += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
            } else {
                line += "   ";
            }
        }
        text += line + " |" + ascii + "|\n";
    }
    return text;
}

// What --textconv shows for a file that does not load: one line naming the
// fault, without the file's name (git gives a temporary one), then the bytes.
std::string faultLine(const core::LoadResult& result, int language)
{
    const std::string fault = result.status == core::LoadStatus::HeaderFault ? std::string(text::tr(result.fault, language))
                                                                             : result.reason;
    return "does not load: " + fault + "\n";
}

int runTextConv(const Options& options, std::ostream& out)
{
    std::string bytes;
    std::string reason;
    int status = exitDone;
    if (!readText(options.path, bytes, reason, status, messageLanguage(options))) {
        out << "does not load: " << reason << '\n';
        return exitDone;
    }
    core::ConfigImage image{};
    const core::LoadResult loaded =
        core::imageFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image);
    if (loaded.status != core::LoadStatus::Loaded) {
        out << faultLine(loaded, messageLanguage(options)) << hexLines(bytes);
        return exitDone;
    }
    core::ConfigModel model = startupModel(options.language);
    core::loadConfigImage(options.path, image, model);
    out << core::textform::exportLines(model);
    return exitDone;
}

} // namespace

int runLineCommand(const Options& options, std::ostream& out, std::ostream& err)
{
    // Output to standard output is checked, and its failure reported, once
    // everything is written (finishOutput, standard_streams.h).
    switch (options.mode) {
    case Mode::Keys:
        for (const std::string& key : core::textform::allKeys())
            out << key << '\n';
        for (const std::string& key : core::textform::siteKeys())
            out << key << '\n';
        return exitDone;
    case Mode::TextConv:
        return runTextConv(options, out);
    default:
        err << programName << ": not a mode of the line form\n";
        return exitUsage;
    }
}

} // namespace cli
