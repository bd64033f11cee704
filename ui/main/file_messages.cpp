// The window's messages about configuration files.

#include "ui/main/file_messages.h"

#include "core/config_image.h"
#include "text/file_texts.h"
#include "text/language_table.h"

#include <cerrno>

namespace filemessages {

// Turns load and save results into finished texts that name the file, where an empty string means
// there is nothing to show. The two save functions share one result: an unconfirmed save is passed
// over by saveFailure and gets its text from saveUnconfirmed. Nothing is kept between calls.
std::string loadFailure(const std::string& path, const core::LoadResult& result, int language)
{
    switch (result.status) {
    case core::LoadStatus::Loaded:
    case core::LoadStatus::Missing:
        return {};
    case core::LoadStatus::HeaderFault:
        return text::aboutFile(path, text::tr(result.fault, language));
    case core::LoadStatus::IoError:
        break;
    }
    // The specific causes come first; the system's error text below serves only an IoError with
    // neither flag set.
    if (result.notRegularFile)
        return text::aboutFile(path, text::safeguardText(text::txtNotARegularFile, language));
    if (result.tooShort)
        return text::aboutFile(path, text::fileTooShortText(result.length, core::imageSize, language));
    return text::aboutFile(path, text::systemErrorText(result.error, language, result.reason));
}

std::string missingStartupFile(const std::string& path, int language)
{
    // No result comes in here, so the cause is fixed as ENOENT.
    return text::aboutFile(path, text::systemErrorText(ENOENT, language) + "\n"
                                     + std::string(text::factoryShownText(language)));
}

std::string saveFailure(const std::string& path, const core::SaveResult& result, int language)
{
    if (result.ok || result.unconfirmed)
        return {};
    if (result.notRegularFile)
        return text::aboutFile(path, std::string(text::safeguardText(text::txtNotARegularFileToWrite, language)));
    return text::aboutFile(path, text::systemErrorText(result.error, language, result.reason));
}

std::string saveUnconfirmed(const std::string& path, const core::SaveResult& result, int language)
{
    if (!result.unconfirmed)
        return {};
    std::string message(text::saveUnconfirmedText(language));
    // An error of 0 leaves no cause to name, so the message then stands alone.
    if (result.error != 0)
        message += "\n" + text::systemErrorText(result.error, language, result.reason);
    return text::aboutFile(path, message);
}

} // namespace filemessages
