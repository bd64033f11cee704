/*
 * Moves configuration images between files and the model. A load runs from readConfigImage(),
 * which opens the input and reads at most one image, through the checks of imageFromBytes() to
 * loadConfigImage() or openConfigImage(), which readInto() calls only after a result of Loaded. A
 * save runs the other way: the model is encoded into its own image, which then goes to
 * writeOutputFile(). Failures are returned as result values with a reason and, where the system
 * gave one, an error number.
 */
#include "core/config_file.h"
#include "core/file_path.h"

#include "core/config_image.h"
#include "core/language_switch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace core {
namespace {

constexpr std::size_t headerBytes = 512;

std::FILE* openFile(const fs::path& path, const char* mode)
{
#ifdef _WIN32
    // Widening character by character is enough because mode strings such as "rb" are plain ASCII.
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::string errnoText(int error)
{
    return std::generic_category().message(error);
}

int lastError()
{
    // The C standard does not oblige the stdio calls to set errno. EIO stands in for 0, which in a
    // result means that there is no system error number.
    return errno != 0 ? errno : EIO;
}

std::string tooShortReason(long size)
{
    return "the file is too short (" + std::to_string(size) + " bytes; a configuration file has "
           + std::to_string(imageSize) + ")";
}

const char* const notRegularReason = "not a regular file";

// Closes the file on every way out.
struct FileCloser {
    // Null means there is nothing to close, which is how standard input stays open. Code that
    // closes the file itself must set this to null first, or the file would be closed twice.
    std::FILE* file;
    ~FileCloser()
    {
        if (file)
            std::fclose(file);
    }
};

LoadResult failure(std::string reason, int error = 0)
{
    LoadResult result;
    result.status = LoadStatus::IoError;
    result.reason = std::move(reason);
    result.error = error;
    return result;
}

// A failure of the system, by its error number.
LoadResult systemFailure(int error) { return failure(errnoText(error), error); }

LoadResult tooShort(std::size_t size)
{
    LoadResult result = failure(tooShortReason(static_cast<long>(size)));
    result.tooShort = true;
    result.length = size;
    return result;
}

LoadResult notRegular()
{
    LoadResult result = failure(notRegularReason);
    result.notRegularFile = true;
    return result;
}

// Opens a file for reading. With RegularOnly anything but a regular file is
// refused before it is read; a pipe is opened without waiting for a writer
// and then refused. Sets `refused` when that happened.
std::FILE* openForReading(const fs::path& path, FileKinds kinds, bool& refused)
{
    refused = false;
    // A plain open may wait here until a pipe has a writer, which is wanted for this kind.
    if (kinds == FileKinds::Any)
        return openFile(path, "rb");
#if defined(_WIN32)
    std::error_code ec;
    // A failed status query does not count as a regular file either, so it ends as refused.
    if (!fs::is_regular_file(fs::status(path, ec))) {
        refused = true;
        return nullptr;
    }
    return openFile(path, "rb");
#else
    // O_NONBLOCK lets the open of a pipe without a writer return at once. It is cleared again once
    // the file has proved regular. The type is taken from the open descriptor, so it belongs to
    // the file that will be read even if the path has come to name another since the caller's
    // check.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // close() may change errno, so the number from fstat() is kept and put back for the
        // caller.
        const int error = lastError();
        ::close(fd);
        errno = error;
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        refused = true;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor and fclose() closes it; on failure it still
    // belongs to this function.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
#endif
}

} // namespace

LoadResult readConfigImage(const std::string& path, ConfigImage& image, FileKinds kinds)
{
    // With RegularOnly, "-" is an ordinary file name.
    const bool standardInput = kinds == FileKinds::Any && path == "-";
    FileCloser closer{nullptr};
    if (!standardInput) {
        const fs::path file = pathFromBytes(path);
        std::error_code ec;
        const fs::file_status status = fs::status(file, ec);
        // This comes before the test of `ec`, which can also be set when the path does not exist.
        // Otherwise a missing file could be reported as an I/O error.
        if (status.type() == fs::file_type::not_found)
            return LoadResult{LoadStatus::Missing, text::txtFileFaulty, {}, false};
        // The condition's value is an errno number where the library knows a match, also on
        // Windows, where the code itself is a number of that system.
        if (ec)
            return failure(ec.message(), ec.default_error_condition().value());
        // Some systems let a directory be opened for reading and fail only at the first read, so
        // it is turned away here.
        if (fs::is_directory(status))
            return systemFailure(EISDIR);
        if (kinds == FileKinds::RegularOnly && !fs::is_regular_file(status))
            return notRegular();

        // Cleared so that lastError() cannot pick up a number left by an earlier call.
        errno = 0;
        bool refused = false;
        closer.file = openForReading(file, kinds, refused);
        if (refused)
            return notRegular();
        if (!closer.file)
            return systemFailure(lastError());
    }
    std::FILE* const input = standardInput ? stdin : closer.file;

    // The first 1024 bytes, or as many as the file has.
    ConfigImage buffer{};
    std::size_t got = 0;
    errno = 0;
    // fread() may return less than asked, so it is repeated until the buffer is full or it returns
    // 0. That means end or error, which ferror() tells apart afterwards. A file of 600 bytes gives
    // 600, then 0, and goes on with `got` at 600.
    while (got < buffer.size()) {
        const std::size_t n = std::fread(buffer.data() + got, 1, buffer.size() - got, input);
        if (n == 0)
            break;
        got += n;
    }
    if (std::ferror(input))
        return systemFailure(lastError());
    // The handle is taken from the closer before fclose(), so that a failure to close can be
    // reported without a second close.
    std::FILE* handle = closer.file;
    closer.file = nullptr;
    if (handle && std::fclose(handle) != 0)
        return systemFailure(lastError());
    return imageFromBytes(buffer.data(), got, image);
}

LoadResult imageFromBytes(const std::uint8_t* bytes, std::size_t size, ConfigImage& image)
{
    // The order of checks decides the answer. 300 bytes are too short whatever they hold; 700
    // bytes with a wrong first byte are a header fault; 700 bytes with a valid header are too
    // short. This first check also ensures that the three header bytes exist.
    if (size < headerBytes)
        return tooShort(size);
    LoadResult result;
    result.status = LoadStatus::HeaderFault;
    if (bytes[0] != imageMagic) {
        result.fault = text::txtFileFaulty;
        return result;
    }
    if (bytes[1] != imageDeviceKind) {
        result.fault = text::txtWrongDeviceFile;
        return result;
    }
    if (bytes[2] != imageFormatVersion) {
        result.fault = text::txtFileWrongVersionNumber;
        return result;
    }
    if (size < image.size())
        return tooShort(size);
    std::copy(bytes, bytes + image.size(), image.begin());
    result.status = LoadStatus::Loaded;
    return result;
}

void loadConfigImage(const std::string& path, const ConfigImage& image, ConfigModel& model)
{
    // Filldata() decodes model.configImage, so the image must be in place first. It does nothing
    // when the first byte is wrong, so an unchecked image would leave the new name and bytes
    // beside the old settings.
    model.configImage = image;
    model.currentFileName = path;
    Filldata(model);
}

void openConfigImage(const std::string& path, const ConfigImage& image, ConfigModel& model)
{
    loadConfigImage(path, image, model);
    // Must follow the load, since languageIndex is to be the one of the file just decoded.
    core::renameDefaultMemories(model, model.languageIndex);
}

namespace {

// readConfigImage, then on success `take` (loadConfigImage or openConfigImage).
LoadResult readInto(const std::string& path, ConfigModel& model, FileKinds kinds,
                    void (*take)(const std::string&, const ConfigImage&, ConfigModel&))
{
    // Read into a local image, so a failed read leaves the model's own image untouched.
    ConfigImage image{};
    LoadResult result = readConfigImage(path, image, kinds);
    if (result.status == LoadStatus::Loaded)
        take(path, image, model);
    return result;
}

} // namespace

LoadResult openConfigFile(const std::string& path, ConfigModel& model, FileKinds kinds)
{
    return readInto(path, model, kinds, openConfigImage);
}

LoadResult loadConfigFile(const std::string& path, ConfigModel& model, FileKinds kinds)
{
    return readInto(path, model, kinds, loadConfigImage);
}

SaveResult writeConfigImage(const std::string& path, const ConfigImage& image, FileKinds kinds, const FileLock* held)
{
    const OutputResult written = writeOutputFile(path, image.data(), image.size(), kinds, {}, nullptr, held);
    SaveResult result;
    result.ok = written.ok;
    result.reason = written.reason;
    result.error = written.error;
    result.notRegularFile = written.notRegularFile;
    result.unconfirmed = written.unconfirmed;
    return result;
}

SaveResult saveConfigFile(const std::string& path, ConfigModel& model, FileKinds kinds, const FileLock* held)
{
    // The model's image is encoded anew before the write, and it stays so even if the write fails.
    FillSDdata(model);
    return writeConfigImage(path, model.configImage, kinds, held);
}

} // namespace core
