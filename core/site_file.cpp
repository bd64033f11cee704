/*
 * Reads, replaces or removes the small file that stands beside a configuration and holds its site
 * details. Parsing and formatting are left to readSiteFileText() and siteFileText(); the code here
 * deals with paths, file kinds, the lock and system errors. Reading tells an absent file from an
 * unusable one, and writing does its work only while the configuration's lock is held.
 */
#include "core/site_file.h"

#include "text/message_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

std::string siteFilePath(const std::string& configPath)
{
    if (configPath.empty() || configPath == "-")
        return {};
    return configPath + ".site";
}

std::string SiteReadResult::message(int language) const
{
    const std::string what = reason.empty() ? fault.message(language) : reason;
    return text::siteMessage(text::SiteText::FileFaulty, language, {text::messageFileName(path), what});
}

SiteReadResult readSiteFile(const std::string& configPath, SiteDetails& details)
{
    SiteReadResult result;
    result.path = siteFilePath(configPath);
    if (result.path.empty())
        return result;
    struct stat st{};
    if (::stat(result.path.c_str(), &st) != 0) {
        // No such file is the normal case of a configuration without site details, so it empties
        // them and is no fault.
        if (errno == ENOENT || errno == ENOTDIR) {
            details = SiteDetails{};
            return result;
        }
        result.status = SiteLoad::Faulty;
        result.reason = std::strerror(errno);
        return result;
    }
    // Set ahead of the checks, so that each early return below reports a fault; only a text read
    // without one changes it to Loaded.
    result.status = SiteLoad::Faulty;
    if (!S_ISREG(st.st_mode)) {
        result.reason = "not a regular file";
        return result;
    }
    std::ifstream in(result.path, std::ios::binary);
    if (!in) {
        result.reason = std::strerror(errno);
        return result;
    }
    std::string text;
    // One byte more than allowed: a larger file then yields 65537 bytes and readSiteFileText()
    // refuses it, instead of parsing a cut-off text.
    text.resize(siteFileMostBytes + 1);
    in.read(&text[0], std::streamsize(text.size()));
    // Only bad() counts here, as reading a file shorter than the buffer sets the end and fail bits
    // too.
    if (in.bad()) {
        result.reason = "cannot be read";
        return result;
    }
    text.resize(std::size_t(in.gcount()));
    result.fault = readSiteFileText(text, details);
    if (result.fault.ok)
        result.status = SiteLoad::Loaded;
    return result;
}

std::string SiteWriteResult::message(const std::string& configPath, int language) const
{
    return text::siteMessage(removed ? text::SiteText::NotRemoved : text::SiteText::NotWritten, language,
                             {text::messageFileName(configPath), text::messageFileName(path),
                              outputFailureText(output)});
}

SiteWriteResult writeSiteFile(const std::string& configPath, const SiteDetails& details, const FileLock* held,
                              OutputFaults* faults, std::chrono::milliseconds wait)
{
    SiteWriteResult result;
    result.path = siteFilePath(configPath);
    struct stat st{};
    if (result.path.empty() || ::stat(configPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return result; // a stream or device: nothing beside it
    // Declared at function level so that a lock taken here lasts through the removal or the write.
    FileLock own;
    if (!held || !held->held()) {
        // A configuration written without its lock held (a new file): its lock from now on.
        result.output = lockOutputFile(configPath, own, wait);
        if (!result.output.ok) {
            result.ok = false;
            result.removed = details.empty();
            return result;
        }
    }
    if (details.empty()) {
        if (::unlink(result.path.c_str()) == 0) {
            result.removed = true;
        } else if (errno != ENOENT) {
            result.ok = false;
            result.output.error = errno;
            result.output.reason = std::strerror(errno);
            // Makes message() say that the file was not removed; `ok` tells this from a real
            // removal.
            result.removed = true; // what was meant
        }
        return result;
    }
    const std::string text = siteFileText(details);
    result.output = writeOutputFile(result.path, text.data(), text.size(), FileKinds::RegularOnly, {}, faults);
    // An unconfirmed write counts as written; `output` still carries the difference.
    result.ok = result.output.ok || result.output.unconfirmed;
    result.wrote = result.ok;
    return result;
}

} // namespace core
