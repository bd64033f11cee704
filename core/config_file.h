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
    bool notRegularFile = false;              // IoError: refused, a pipe, device or socket
    int error = 0;                            // IoError: the system's error number (errno), 0 if none
    bool tooShort = false;                    // IoError: shorter than a configuration file, `length` long
    std::size_t length = 0;
};

// What may be read. The editor's window reads regular files only (after
// following links), so that a pipe never blocks it; the command line reads
// pipes and devices too and waits for their writer, as other tools do.
enum class FileKinds { Any, RegularOnly };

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
// Paths are the bytes the system names the file by (UTF-8 on Windows).
LoadResult readConfigImage(const std::string& path, ConfigImage& image, FileKinds kinds = FileKinds::Any);

// readConfigImage, then on success: configImage := the image,
// currentFileName := path, and the image decoded into the model.
// On any other result the model is left exactly as it was.
LoadResult loadConfigFile(const std::string& path, ConfigModel& model, FileKinds kinds = FileKinds::Any);

// An image already read from `path` (checked by readConfigImage): configImage
// := the image, currentFileName := path, and the image decoded into the model.
void loadConfigImage(const std::string& path, const ConfigImage& image, ConfigModel& model);

struct SaveResult {
    bool ok = false;
    std::string reason; // plain English, when !ok
    int error = 0;      // when !ok: the system's error number (errno), 0 if none
};

// Writes `image` to `path`. A regular file is replaced only once the new one
// has been written completely and flushed to disk (through a temporary file in
// the same folder, renamed over it; the folder is flushed after the rename),
// so a failed save leaves any existing file untouched. The replacement keeps
// the old file's permissions and, where the process may, its owner and group.
// A file the user may not write is never replaced.
//
// The file is written in place instead (opened without truncating, written,
// cut to 1024 bytes, flushed to disk) when it has more than one hard link, so
// that the links keep sharing it, and when it may be written but the folder
// does not let a temporary file be created or renamed over it (a read-only
// or sticky folder). Devices and other special files are written in place.
// A link is followed to the file it names, also when that file is missing.
SaveResult writeConfigImage(const std::string& path, const ConfigImage& image);

// Encodes the model into configImage and writes it. currentFileName is not changed.
SaveResult saveConfigFile(const std::string& path, ConfigModel& model);

} // namespace core
