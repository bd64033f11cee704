#include "core/config_file.h"

#include "core/config_image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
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

fs::path toPath(const std::string& bytes)
{
#ifdef _WIN32
    return fs::u8path(bytes);
#else
    return fs::path(bytes);
#endif
}

std::FILE* openFile(const fs::path& path, const char* mode)
{
#ifdef _WIN32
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

SaveResult saveFailure(std::string reason, int error = 0)
{
    SaveResult result;
    result.reason = std::move(reason);
    result.error = error;
    return result;
}

// A failure of the system, by its error number.
SaveResult saveFailure(int error) { return saveFailure(errnoText(error), error); }

// Opens a file for reading. With RegularOnly anything but a regular file is
// refused before it is read; a pipe is opened without waiting for a writer
// and then refused. Sets `refused` when that happened.
std::FILE* openForReading(const fs::path& path, FileKinds kinds, bool& refused)
{
    refused = false;
    if (kinds == FileKinds::Any)
        return openFile(path, "rb");
#if defined(_WIN32)
    std::error_code ec;
    if (!fs::is_regular_file(fs::status(path, ec))) {
        refused = true;
        return nullptr;
    }
    return openFile(path, "rb");
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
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
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
#endif
}

// Flushes the file's data to the disk.
bool syncToDisk(std::FILE* file)
{
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

// Flushes a folder's entries (a rename in it) to the disk, where the system can.
void syncFolder(const fs::path& folder)
{
#if !defined(_WIN32)
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

// Whether this process may write to the existing file at `path`.
bool mayWrite(const fs::path& path)
{
#if defined(_WIN32)
    std::error_code ec;
    const fs::perms perms = fs::status(path, ec).permissions();
    return !ec && (perms & fs::perms::owner_write) != fs::perms::none;
#else
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
#endif
}

// Writes the image to an open file and closes it; with `cut`, the file is cut
// to the image's length first. The data reaches the disk before the file is
// closed. Returns the system's error number, 0 on success.
int writeAndClose(std::FILE* file, const ConfigImage& image, bool cut)
{
    int reason = 0;
    errno = 0;
    if (std::fwrite(image.data(), 1, image.size(), file) != image.size() || std::fflush(file) != 0)
        reason = lastError();
    if (reason == 0 && cut) {
#if defined(_WIN32)
        const bool done = _chsize_s(_fileno(file), static_cast<long long>(image.size())) == 0;
#else
        const bool done = ::ftruncate(::fileno(file), static_cast<off_t>(image.size())) == 0;
#endif
        if (!done)
            reason = lastError();
    }
    errno = 0;
    if (reason == 0 && !syncToDisk(file))
        reason = lastError();
    errno = 0;
    if (std::fclose(file) != 0 && reason == 0)
        reason = lastError();
    return reason;
}

// Writes into the existing file itself: opened without truncating, written, cut to 1024 bytes.
SaveResult writeInPlace(const fs::path& target, const ConfigImage& image, bool cut)
{
    errno = 0;
    std::FILE* file = openFile(target, cut ? "r+b" : "wb");
    if (!file)
        return saveFailure(lastError());
    const int reason = writeAndClose(file, image, cut);
    return reason == 0 ? SaveResult{true, {}} : saveFailure(reason);
}

// Gives the new file the permissions and, where the process may, the owner
// and group of the file it replaces.
void takeOverAttributes(std::FILE* file, const fs::path& temporary, const fs::path& original)
{
#if defined(_WIN32)
    (void)file;
    std::error_code ec;
    fs::permissions(temporary, fs::status(original, ec).permissions(), ec);
#else
    (void)temporary;
    struct stat info {};
    if (::stat(original.c_str(), &info) != 0)
        return;
    const int fd = ::fileno(file);
    if (::fchown(fd, info.st_uid, info.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), info.st_gid); // at least the group, where allowed
    ::fchmod(fd, info.st_mode & 07777);
#endif
}

// Creates a new, unused file next to `target` and opens it for writing.
std::FILE* createTemporary(const fs::path& target, fs::path& temporary, int& error)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[20];
        std::snprintf(suffix, sizeof suffix, "%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        temporary = folder / ("." + target.filename().string() + "." + suffix + ".tmp");
        errno = 0;
        if (std::FILE* file = openFile(temporary, "wbx"))
            return file;
        error = lastError();
        if (error != EEXIST)
            return nullptr;
    }
    return nullptr;
}

// The file a path names: symbolic links followed, also to a file that does
// not exist yet. Gives up (and keeps the last path) after 40 links.
fs::path followLinks(fs::path path)
{
    std::error_code ec;
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hop) {
        const fs::path next = fs::read_symlink(path, ec);
        if (ec)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

} // namespace

LoadResult readConfigImage(const std::string& path, ConfigImage& image, FileKinds kinds)
{
    const fs::path file = toPath(path);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found)
        return LoadResult{LoadStatus::Missing, text::txtFileFaulty, {}, false};
    if (ec)
        return failure(ec.message(), ec.default_error_condition().value());
    if (fs::is_directory(status))
        return systemFailure(EISDIR);
    if (kinds == FileKinds::RegularOnly && !fs::is_regular_file(status))
        return notRegular();

    errno = 0;
    bool refused = false;
    FileCloser closer{openForReading(file, kinds, refused)};
    if (refused)
        return notRegular();
    if (!closer.file)
        return systemFailure(lastError());

    // The first 1024 bytes, or as many as the file has.
    ConfigImage buffer{};
    std::size_t got = 0;
    errno = 0;
    while (got < buffer.size()) {
        const std::size_t n = std::fread(buffer.data() + got, 1, buffer.size() - got, closer.file);
        if (n == 0)
            break;
        got += n;
    }
    if (std::ferror(closer.file))
        return systemFailure(lastError());
    std::FILE* handle = closer.file;
    closer.file = nullptr;
    if (std::fclose(handle) != 0)
        return systemFailure(lastError());
    return imageFromBytes(buffer.data(), got, image);
}

LoadResult imageFromBytes(const std::uint8_t* bytes, std::size_t size, ConfigImage& image)
{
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
    model.configImage = image;
    model.currentFileName = path;
    Filldata(model);
}

LoadResult loadConfigFile(const std::string& path, ConfigModel& model, FileKinds kinds)
{
    ConfigImage image{};
    LoadResult result = readConfigImage(path, image, kinds);
    if (result.status == LoadStatus::Loaded)
        loadConfigImage(path, image, model);
    return result;
}

SaveResult writeConfigImage(const std::string& path, const ConfigImage& image)
{
    const fs::path named = toPath(path);
    if (named.empty() || !named.has_filename())
        return saveFailure("no file name given");

    // Write what a link points at, not the link itself, even where that file is missing.
    const fs::path target = followLinks(named);

    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && fs::is_directory(status))
        return saveFailure(EISDIR);

    if (exists && !fs::is_regular_file(status))
        return writeInPlace(target, image, false); // a device or pipe: nothing to keep

    if (exists && !mayWrite(target))
        return saveFailure(EACCES);

    // Hard links keep sharing the file only when it is written in place.
    if (exists && fs::hard_link_count(target, ec) > 1 && !ec)
        return writeInPlace(target, image, true);

    fs::path temporary;
    int error = 0;
    std::FILE* file = createTemporary(target, temporary, error);
    if (!file) {
        // The folder takes no new file, but the file itself may be written.
        if (exists)
            return writeInPlace(target, image, true);
        return saveFailure(error != 0 ? error : EIO);
    }

    if (exists)
        takeOverAttributes(file, temporary, target);
    const int reason = writeAndClose(file, image, false);
    if (reason == 0) {
        fs::rename(temporary, target, ec);
        if (ec) {
            const std::error_code renameError = ec;
            fs::remove(temporary, ec);
            // A sticky folder lets a file be created but not renamed over another's.
            if (exists)
                return writeInPlace(target, image, true);
            return saveFailure(renameError.message(), renameError.default_error_condition().value());
        }
        syncFolder(target.parent_path());
        return SaveResult{true, {}};
    }
    fs::remove(temporary, ec);
    return saveFailure(reason);
}

SaveResult saveConfigFile(const std::string& path, ConfigModel& model)
{
    FillSDdata(model);
    return writeConfigImage(path, model.configImage);
}

} // namespace core
