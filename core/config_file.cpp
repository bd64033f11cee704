#include "core/config_file.h"

#include "core/config_image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace core {
namespace {

constexpr std::size_t headerBytes = 512;

fs::path toPath(const std::string& utf8)
{
#ifdef _WIN32
    return fs::u8path(utf8);
#else
    return fs::path(utf8);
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

std::string tooShort(long size)
{
    return "the file is too short (" + std::to_string(size) + " bytes; a configuration file has "
           + std::to_string(imageSize) + ")";
}

// Closes the file on every way out.
struct FileCloser {
    std::FILE* file;
    ~FileCloser()
    {
        if (file)
            std::fclose(file);
    }
};

LoadResult failure(std::string reason)
{
    LoadResult result;
    result.status = LoadStatus::IoError;
    result.reason = std::move(reason);
    return result;
}

SaveResult saveFailure(std::string reason)
{
    SaveResult result;
    result.reason = std::move(reason);
    return result;
}

// Writes the image to an open file and closes it; returns an empty text on success.
std::string writeAndClose(std::FILE* file, const ConfigImage& image)
{
    std::string reason;
    errno = 0;
    if (std::fwrite(image.data(), 1, image.size(), file) != image.size() || std::fflush(file) != 0)
        reason = errnoText(errno != 0 ? errno : EIO);
    errno = 0;
    if (std::fclose(file) != 0 && reason.empty())
        reason = errnoText(errno != 0 ? errno : EIO);
    return reason;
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
        error = errno != 0 ? errno : EIO;
        if (error != EEXIST)
            return nullptr;
    }
    return nullptr;
}

} // namespace

LoadResult readConfigImage(const std::string& path, ConfigImage& image)
{
    const fs::path file = toPath(path);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found)
        return LoadResult{LoadStatus::Missing, text::txtFileFaulty, {}};
    if (ec)
        return failure(ec.message());
    if (fs::is_directory(status))
        return failure(std::make_error_code(std::errc::is_a_directory).message());

    errno = 0;
    FileCloser closer{openFile(file, "rb")};
    if (!closer.file)
        return failure(errnoText(errno != 0 ? errno : EIO));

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
        return failure(errnoText(errno != 0 ? errno : EIO));
    std::FILE* handle = closer.file;
    closer.file = nullptr;
    if (std::fclose(handle) != 0)
        return failure(errnoText(errno != 0 ? errno : EIO));
    return imageFromBytes(buffer.data(), got, image);
}

LoadResult imageFromBytes(const std::uint8_t* bytes, std::size_t size, ConfigImage& image)
{
    if (size < headerBytes)
        return failure(tooShort(static_cast<long>(size)));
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
        return failure(tooShort(static_cast<long>(size)));
    std::copy(bytes, bytes + image.size(), image.begin());
    result.status = LoadStatus::Loaded;
    return result;
}

LoadResult loadConfigFile(const std::string& path, ConfigModel& model)
{
    ConfigImage image{};
    LoadResult result = readConfigImage(path, image);
    if (result.status != LoadStatus::Loaded)
        return result;
    model.configImage = image;
    model.currentFileName = path;
    Filldata(model);
    return result;
}

SaveResult writeConfigImage(const std::string& path, const ConfigImage& image)
{
    fs::path target = toPath(path);
    if (target.empty() || !target.has_filename())
        return saveFailure("no file name given");

    std::error_code ec;
    fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && fs::is_directory(status))
        return saveFailure(std::make_error_code(std::errc::is_a_directory).message());

    if (exists && !fs::is_regular_file(status)) {
        // A device or pipe: there is nothing to keep, write straight into it.
        errno = 0;
        std::FILE* file = openFile(target, "wb");
        if (!file)
            return saveFailure(errnoText(errno != 0 ? errno : EIO));
        std::string reason = writeAndClose(file, image);
        return reason.empty() ? SaveResult{true, {}} : saveFailure(reason);
    }

    // Replace what a link points at, not the link itself.
    if (exists && fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path resolved = fs::canonical(target, ec);
        if (!ec)
            target = resolved;
    }

    fs::path temporary;
    int error = 0;
    std::FILE* file = createTemporary(target, temporary, error);
    if (!file)
        return saveFailure(errnoText(error != 0 ? error : EIO));

    std::string reason = writeAndClose(file, image);
    if (reason.empty()) {
        if (exists)
            fs::permissions(temporary, fs::status(target, ec).permissions(), ec);
        fs::rename(temporary, target, ec);
        if (ec)
            reason = ec.message();
    }
    if (!reason.empty()) {
        fs::remove(temporary, ec);
        return saveFailure(reason);
    }
    return SaveResult{true, {}};
}

SaveResult saveConfigFile(const std::string& path, ConfigModel& model)
{
    FillSDdata(model);
    return writeConfigImage(path, model.configImage);
}

} // namespace core
