#pragma once
// Reading and writing configuration files (*.tvc): exactly one 1024-byte image.

#include "core/config_model.h"
#include "core/output_file.h"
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
// Paths are the bytes the system names the file by (UTF-8 on Windows). With
// FileKinds::Any, "-" is standard input; pipes and devices are read and their
// writer waited for, as other tools do.
LoadResult readConfigImage(const std::string& path, ConfigImage& image, FileKinds kinds = FileKinds::Any);

// readConfigImage, then on success: configImage := the image,
// currentFileName := path, and the image decoded into the model.
// On any other result the model is left exactly as it was.
LoadResult loadConfigFile(const std::string& path, ConfigModel& model, FileKinds kinds = FileKinds::Any);

// An image already read from `path` (checked by readConfigImage): configImage
// := the image, currentFileName := path, and the image decoded into the model.
// The model then holds the file's own bytes, as the command line's text modes
// (--get, --export, --textconv, --diff, --lint) show them and --set, --set-from
// and --import keep them.
void loadConfigImage(const std::string& path, const ConfigImage& image, ConfigModel& model);

// The load of what shows a file as the editor does (the window, --report,
// --pdf): loadConfigImage, then the file's language applied, which makes
// each memory name that is empty or a default name of any language the
// default name of the file's language (core::renameDefaultMemories).
void openConfigImage(const std::string& path, const ConfigImage& image, ConfigModel& model);

// readConfigImage, then on success openConfigImage; on any other result the
// model is left exactly as it was.
LoadResult openConfigFile(const std::string& path, ConfigModel& model, FileKinds kinds = FileKinds::Any);

struct SaveResult {
    bool ok = false;
    std::string reason;          // plain English, when !ok
    int error = 0;               // its errno (ENOSPC: the disk is full)
    bool notRegularFile = false; // refused: a pipe or device where only regular files may be written
    bool unconfirmed = false;    // the new content is in place, but flushing it to disk failed
};

// Writes `image` to `path` through writeOutputFile (output_file.h): a regular
// file is replaced only once the new one is complete and on disk, keeping its
// owner, permissions and extended attributes; it is written in place where it
// has several hard links or its folder takes no new file. A file the user may
// not write is never replaced. Links are followed, also to a missing file.
// With FileKinds::Any a device or pipe is written directly ("-" is standard
// output); with RegularOnly it is refused. `held`: the lock that a caller
// which read the file to change it took before reading (lockOutputFile).
SaveResult writeConfigImage(const std::string& path, const ConfigImage& image, FileKinds kinds = FileKinds::Any,
                            const FileLock* held = nullptr);

// Encodes the model into configImage and writes it. currentFileName is not changed.
SaveResult saveConfigFile(const std::string& path, ConfigModel& model, FileKinds kinds = FileKinds::Any,
                          const FileLock* held = nullptr);

} // namespace core
