#pragma once
// Writing a program output (a configuration file, a PDF) to a path: the one way
// every output reaches the disk or a stream.

#include "core/file_lock.h"

#include <cstddef>
#include <string>

namespace core {

// What may be read or written. The editor's window uses regular files only
// (after following links), so that a pipe never blocks it; the command line
// also reads and writes pipes, devices and its standard streams.
enum class FileKinds { Any, RegularOnly };

// The system calls the writer makes that can fail, as a test sees them.
enum class OutputCall {
    CreateTemporary, // the new file beside the target
    OpenTarget,      // the target itself, to be written in place or as a stream
    ReadBack,        // reading the old bytes of a file written in place, kept to be put back
    Reserve,         // reserving the disk space of a file written in place (posix_fallocate)
    Write,
    Truncate,        // cutting a file written in place to its new length
    SyncFile,        // fsync of the written file
    Close,
    CopyAttribute,   // an extended attribute (or access-control list) onto the new file
    ChangeOwner,
    ChangeMode,
    Rename,          // the new file over the target
    SyncFolder,      // fsync of the folder after the rename
};

// The seam for tests: asked before each of the calls above; 0 lets the call
// run, an errno value makes it fail with that error instead.
class OutputFaults {
public:
    virtual ~OutputFaults() = default;
    virtual int failure(OutputCall call) = 0;
};

struct OutputResult {
    bool ok = false;
    int error = 0;              // the errno of the failure (ENOSPC: the disk is full)
    std::string reason;         // plain English, when !ok
    bool notRegularFile = false; // refused: a pipe, device or socket where only regular files may go
    bool sameAsInput = false;    // refused: the target is the file the output was made from
    bool unconfirmed = false; // the new content is in place, but flushing it to disk failed
    bool linkRefused = false; // refused: a link of another user in a folder everyone may write to
    bool lockBusy = false;    // another save held the file `waitedSeconds` long (EWOULDBLOCK)
    long waitedSeconds = 0;
};

// Writes `size` bytes to the file or stream `path` names (bytes as the system
// names the file; UTF-8 on Windows).
//
// - Symbolic links are followed, across file systems and to a file that does
//   not exist yet, only where the system would follow them for a program
//   that protects itself: in a sticky folder that everyone may write to
//   (such as /tmp), only a link of this user or of the folder's owner. Any
//   other link there is refused (EACCES), as the last part of the path or a
//   folder in its middle, and so is a loop of links. The path is walked one
//   name at a time (path_walk.h); the file and its folder are then used
//   through the descriptors the walk holds, so that an entry swapped for a
//   link after it was looked at is not followed.
// - A regular file is replaced atomically: the bytes go to a new file with a
//   short hidden name in the same folder, flushed to disk, given the old
//   file's owner, group, extended attributes (access-control lists among
//   them) and permissions, renamed over it, and the folder is flushed. A
//   failure before the rename leaves the old file as it was and removes the
//   new one; a failing flush of the folder after it leaves the new file in
//   place and says so (`unconfirmed`). Leftovers of such a save that was
//   killed are recognised by their names (a form no person picks) and
//   removed at the next save of the same file when they are regular files of
//   this user (for root: of the file's owner); a new file whose save still
//   runs is locked and left alone.
// - It is written in place (no new file) only when it has several hard links,
//   when the folder takes no new file or no rename over it (read-only or
//   sticky folder), or when its owner or attributes cannot be given to a new
//   file by this user. Its old bytes are read first and the space of its new
//   length is reserved on the disk (its length unchanged) before a byte of it
//   changes; a failure after that puts the old bytes back and its old length.
//   So the file holds either all of its old bytes (the result says it
//   failed) or all of its new ones; a save killed meanwhile leaves one or the
//   other only where the length stays the same. A file this user may
//   not read back is not written in place, and one this user may not write
//   is never replaced.
// - An existing regular file is locked (FileLock) from before it is looked
//   at until after the new file is renamed over it, so that two saves of it
//   follow one another; a save waits FileLock::defaultWait for another, then
//   fails (EWOULDBLOCK, "another program is saving this file..."). A caller
//   that read the file to change it passes the lock it took before reading
//   (lockOutputFile) as `held`.
// - With FileKinds::Any, a device, pipe or socket is written directly, never
//   replaced, and "-", /dev/stdout, /dev/stderr and /dev/fd/N write to the
//   process's open stream. With RegularOnly they are refused without being
//   opened for long (a pipe is never waited for).
// - `input`, when not empty, names the file the output was made from: a
//   target that is that file (same path, or same device and inode) is refused.
//
// Every error is a failure, its errno kept; nothing falls back silently.
OutputResult writeOutputFile(const std::string& path, const void* data, std::size_t size,
                             FileKinds kinds = FileKinds::Any, const std::string& input = {},
                             OutputFaults* faults = nullptr, const FileLock* held = nullptr);

// Locks the regular file `path` leads to (following links as writeOutputFile
// does), for a caller that reads it, changes it and writes it back: taken
// before the read, passed to writeOutputFile, released after it. ok with
// nothing held where there is nothing to lock (no file yet, a stream, a
// device). Fails where writeOutputFile would refuse the links, or where
// another save holds the file past `wait`.
OutputResult lockOutputFile(const std::string& path, FileLock& lock,
                            std::chrono::milliseconds wait = FileLock::defaultWait);

// While one of these exists (a command line that saves many files holds one
// for its run), each folder is searched for leftovers of killed saves once,
// not at each save in it: the cost of a save stays the same however many
// files the folder holds. A leftover made after the search stays until a
// later save. Without one, each save searches its folder.
class LeftoverSearchOnce {
public:
    LeftoverSearchOnce();
    ~LeftoverSearchOnce();
    LeftoverSearchOnce(const LeftoverSearchOnce&) = delete;
    LeftoverSearchOnce& operator=(const LeftoverSearchOnce&) = delete;
};

// The message a command line shows for a failed output: the reason, in the
// system's words where the system gave one ("No space left on device").
std::string outputFailureText(int error, const std::string& reason);
inline std::string outputFailureText(const OutputResult& result)
{
    return outputFailureText(result.error, result.reason);
}

} // namespace core
