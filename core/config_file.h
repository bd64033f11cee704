#pragma once
// Reading and writing configuration files (*.tvc): exactly one 1024-byte image.

#include "core/config_model.h"
#include "text/language_table.h"

#include <string>

namespace core {

enum class LoadStatus {
    Loaded,      // the whole image was read, its header is valid, the model holds it
    Missing,     // no file at that path: the caller stays silent
    HeaderFault, // `fault` names the language-table message to show
    IoError,     // the file could not be read as a whole image: see `reason`
};

struct LoadResult {
    LoadStatus status = LoadStatus::IoError;
    text::TextId fault = text::txtFileFaulty; // meaningful for HeaderFault only
    std::string reason;                       // meaningful for IoError only, plain English
};

// Checks the first `size` bytes of a configuration file, held in `bytes`
// (`size` is the file's whole length; only its first 1024 bytes are looked
// at): a file shorter than 512 bytes cannot be read, then the header is
// checked (magic, device kind, format version, stopping at the first fault),
// then a file shorter than 1024 bytes cannot be read. On success `image`
// holds the first 1024 bytes; otherwise `image` is left as it was.
LoadResult imageFromBytes(const std::uint8_t* bytes, std::size_t size, ConfigImage& image);

// Reads the file's first 512 bytes, checks the header (magic, device kind,
// format version, stopping at the first fault), then reads its first 1024
// bytes into `image`. Bytes after the first 1024 are ignored. `image` is
// written only when the result is Loaded.
LoadResult readConfigImage(const std::string& path, ConfigImage& image);

// readConfigImage, then on success: configImage := the image,
// currentFileName := path, and the image decoded into the model.
// On any other result the model is left exactly as it was.
LoadResult loadConfigFile(const std::string& path, ConfigModel& model);

struct SaveResult {
    bool ok = false;
    std::string reason; // plain English, when !ok
};

// Writes `image` to `path`. A regular file is replaced only once the new one
// has been written completely (through a temporary file in the same folder),
// so a failed save leaves any existing file untouched. Devices and other
// special files are written in place.
SaveResult writeConfigImage(const std::string& path, const ConfigImage& image);

// Encodes the model into configImage and writes it. currentFileName is not changed.
SaveResult saveConfigFile(const std::string& path, ConfigModel& model);

} // namespace core
