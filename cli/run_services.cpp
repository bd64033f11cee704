/*
 * Loads, saves and reports for the command-line modes, turning results from core into one line on
 * err and an exit status. On the way in, startupModel prepares a model, a load fills it and
 * loadSiteDetails adds its site part. On the way out, saveModelWithSite takes a lock and passes it
 * through saveChangedModel and saveModel, then to saveSiteDetails, so both writes happen under the
 * same lock. Message texts follow the language argument, except reasons that come from the system.
 */
#include "cli/run_services.h"

#include "cli/diff_command.h"
#include "core/config_file.h"
#include "core/config_image.h"
#include "core/language_switch.h"
#include "core/site_file.h"
#include "text/command_texts.h"
#include "text/language_table.h"
#include "text/message_text.h"

#include "core/file_path.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>
#include <vector>

namespace cli {
namespace {

using T = text::CommandText;

} // namespace

std::string inputName(const std::string& path, int language)
{
    return path == "-" ? std::string(text::commandText(T::StandardInput, language)) : text::messageFileName(path);
}

core::ConfigModel startupModel(int language)
{
    core::ConfigModel model;
    // The defaults come first: the renaming works on the memories and the languageIndex they
    // leave. The requested language is selected last, and a value that is no language leaves the
    // startup one in place.
    core::SetDefaults(model);
    core::renameDefaultMemories(model, model.languageIndex);
    if (text::isLanguage(language))
        core::selectLanguage(model, language);
    return model;
}

std::string loadFailureMessage(const core::LoadResult& result, const std::string& path, int language)
{
    // IoError alone leaves the switch, since its reason still has to be chosen below; the other
    // cases return their text directly.
    switch (result.status) {
    case core::LoadStatus::Loaded:
        return {};
    case core::LoadStatus::HeaderFault:
        return inputName(path, language) + ": " + std::string(text::tr(result.fault, language));
    case core::LoadStatus::Missing:
        // A missing file carries no reason of its own here, so the standard text for "no such
        // file" is used.
        return text::commandMessage(T::CannotLoad, language,
                                    {inputName(path, language), std::make_error_code(std::errc::no_such_file_or_directory).message()});
    case core::LoadStatus::IoError:
        break;
    }
    // The system's reason as it gives it; the program's own in `language`.
    const std::string reason =
        result.tooShort ? text::commandMessage(T::TooShort, language,
                                               {std::to_string(result.length), std::to_string(core::imageSize)})
        : result.notRegularFile ? std::string(text::commandText(T::NotRegularFile, language))
                                : result.reason;
    return text::commandMessage(T::CannotLoad, language, {inputName(path, language), reason});
}

int reportLoadFailure(const core::LoadResult& result, const std::string& path, int language, std::ostream& err)
{
    if (result.status == core::LoadStatus::Loaded)
        return exitDone;
    err << programName << ": " << loadFailureMessage(result, path, language) << '\n';
    switch (result.status) {
    case core::LoadStatus::HeaderFault:
        return exitRefused;
    case core::LoadStatus::IoError:
        // Read whole, but too short for a configuration: its content is refused.
        return result.tooShort ? exitRefused : exitFileError;
    // Missing ends here; Loaded has already returned above.
    default:
        return exitFileError;
    }
}

std::string outputFailureMessage(const core::OutputResult& result, int language)
{
    // The flags are asked before the general text, so a failure with a known cause is told in
    // `language`. outputFailureText is the fallback for the rest.
    if (result.notRegularFile)
        return std::string(text::commandText(T::NotRegularFile, language));
    if (result.sameAsInput)
        return std::string(text::commandText(T::SameAsInput, language));
    if (result.linkRefused)
        return std::string(text::commandText(T::LinkRefused, language));
    // A wait of 1 second takes the singular text; 0 or 5 take the plural one.
    if (result.lockBusy)
        return text::commandMessage(result.waitedSeconds == 1 ? T::LockBusyOne : T::LockBusyMany, language,
                                    {std::to_string(result.waitedSeconds)});
    return core::outputFailureText(result);
}

int outputStatus(const core::OutputResult& result)
{
    if (result.ok)
        return exitDone;
    // These two are refusals of the chosen target, not failures of the disk, hence the different
    // status.
    if (result.sameAsInput || result.notRegularFile)
        return exitRefused;
    return result.unconfirmed ? exitUnconfirmed : exitFileError;
}

int saveModel(const std::string& path, core::ConfigModel& model, const std::string& input, std::ostream& err,
              const core::FileLock* held, int language)
{
    // Must run before configImage is handed over, because the bytes written are those it leaves
    // there.
    core::FillSDdata(model);
    const core::OutputResult written = core::writeOutputFile(path, model.configImage.data(), model.configImage.size(),
                                                             core::FileKinds::Any, input, nullptr, held);
    if (!written.ok)
        err << programName << ": "
            << text::commandMessage(T::CannotSave, language, {text::messageFileName(path), outputFailureMessage(written, language)})
            << '\n';
    return outputStatus(written);
}

namespace {

// Whether `path` is a regular file that holds exactly `size` bytes equal to `data`.
bool holdsBytes(const std::string& path, const unsigned char* data, std::size_t size)
{
    std::error_code error;
    const std::filesystem::path file = core::pathFromBytes(path);
    // A failed file_size also sets error, so the last test catches a file that vanished after the
    // first check.
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) != size || error)
        return false;
    std::ifstream in(file, std::ios::binary);
    // One byte more than expected is asked for: with size 4, a file that has grown to 5 or more
    // since the size check makes gcount() 5, and the comparison fails.
    std::vector<char> bytes(size + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Both sides are compared as unsigned char; where char is signed, a byte such as 0xB4 would
    // otherwise be negative on one side and never match.
    return static_cast<std::size_t>(in.gcount()) == size && std::equal(data, data + size, bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size),
                                                                          [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

} // namespace

int saveChangedModel(const std::string& path, core::ConfigModel& model, const std::string& input, std::ostream& err,
                     const core::FileLock* held, int language)
{
    core::FillSDdata(model);
    std::error_code error;
    // If either path cannot be examined, for instance because the target does not exist yet,
    // equivalent() gives false and the target counts as a different file.
    const bool isInput = !input.empty() && input != "-"
                         && std::filesystem::equivalent(core::pathFromBytes(path), core::pathFromBytes(input), error);
    // An output that already holds these bytes is left untouched, so its modification time stays.
    // When the target is the input itself the shortcut is skipped, and writeOutputFile decides
    // even if nothing changed.
    if (path != "-" && !isInput && holdsBytes(path, model.configImage.data(), model.configImage.size()))
        return exitDone;
    return saveModel(path, model, input, err, held, language);
}

int saveSiteDetails(const std::string& path, const core::ConfigModel& model, std::ostream& err,
                    const core::FileLock* held, int language)
{
    const core::SiteWriteResult written = core::writeSiteFile(path, model.site, held);
    if (written.ok)
        return exitDone;
    err << programName << ": " << written.message(path, language) << '\n';
    return exitFileError;
}

int saveModelWithSite(const std::string& path, core::ConfigModel& model, const std::string& input, std::ostream& err,
                      int language)
{
    // Lives until the function returns and so spans both writes. The writers get its address as
    // `held`, which tells them the caller already has the lock.
    core::FileLock lock;
    const core::OutputResult locked = core::lockOutputFile(path, lock);
    if (!locked.ok) {
        err << programName << ": "
            << text::commandMessage(T::CannotSave, language, {text::messageFileName(path), outputFailureMessage(locked, language)})
            << '\n';
        return outputStatus(locked);
    }
    const int status = saveChangedModel(path, model, input, err, &lock, language);
    // An unconfirmed write still goes on to the site details; after any other failure they are not
    // written, so they cannot get ahead of a configuration that was not saved.
    if (status != exitDone && status != exitUnconfirmed)
        return status;
    // The larger number wins, so details that were saved well do not hide an unconfirmed
    // configuration.
    return std::max(status, saveSiteDetails(path, model, err, &lock, language));
}

int loadSiteDetails(const std::string& path, core::ConfigModel& model, std::ostream& err, int language)
{
    const core::SiteReadResult read = core::readSiteFile(path, model.site);
    // Faulty is the one status treated as a failure; with any other the caller goes on with
    // model.site as the read left it.
    if (read.status != core::SiteLoad::Faulty)
        return exitDone;
    err << programName << ": " << read.message(language) << '\n';
    return exitRefused;
}

int outputFailureStatus(Mode mode)
{
    // --diff has its own statuses, where 1 means "different", so trouble needs diffTrouble. The
    // casts bring two separate enums to one type.
    return mode == Mode::Diff ? int(diffTrouble) : int(exitFileError);
}

} // namespace cli
