#include "core/output_file.h"

#include "core/path_walk.h"
#include "core/save_leftovers.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif
#endif

namespace core {
namespace {

std::string errnoText(int error)
{
    return std::generic_category().message(error);
}

OutputResult success()
{
    OutputResult result;
    result.ok = true;
    return result;
}

OutputResult failure(int error)
{
    OutputResult result;
    result.error = error != 0 ? error : EIO;
    result.reason = errnoText(result.error);
    return result;
}

OutputResult notRegular()
{
    OutputResult result;
    result.error = EINVAL;
    result.reason = "not a regular file";
    result.notRegularFile = true;
    return result;
}

#if !defined(_WIN32)
// Failed, yet the new content is in place: only its flush to disk failed.
OutputResult unconfirmed(int error)
{
    OutputResult result = failure(error);
    result.unconfirmed = true;
    return result;
}

constexpr const char* linkRefusedReason = "not following a link that another user made in a folder everyone may write to";

OutputResult linkRefused()
{
    OutputResult result;
    result.error = EACCES;
    result.reason = linkRefusedReason;
    result.linkRefused = true;
    return result;
}

OutputResult lockBusy(std::chrono::milliseconds wait)
{
    OutputResult result;
    result.error = EWOULDBLOCK;
    const auto seconds = (wait.count() + 999) / 1000;
    result.lockBusy = true;
    result.waitedSeconds = static_cast<long>(seconds);
    result.reason = "another program is saving this file; gave up after waiting " + std::to_string(seconds)
                    + (seconds == 1 ? " second" : " seconds");
    return result;
}
#endif

OutputResult sameAsInput()
{
    OutputResult result;
    result.error = EINVAL;
    result.reason = "it is the file the output is made from";
    result.sameAsInput = true;
    return result;
}

// Asks the test seam whether `call` is to fail; sets errno when it is.
struct Faults {
    OutputFaults* faults;
    bool fail(OutputCall call) const
    {
        if (!faults)
            return false;
        const int error = faults->failure(call);
        if (error == 0)
            return false;
        errno = error;
        return true;
    }
};

int lastError()
{
    return errno != 0 ? errno : EIO;
}


#if defined(_WIN32)

namespace fs = std::filesystem;

OutputResult writeStreamFile(std::FILE* file, const void* data, std::size_t size, bool close)
{
    errno = 0;
    bool good = std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0;
    int error = good ? 0 : lastError();
    if (good && close && _commit(_fileno(file)) != 0) {
        good = false;
        error = lastError();
    }
    if (close && std::fclose(file) != 0 && good) {
        good = false;
        error = lastError();
    }
    return good ? success() : failure(error);
}

OutputResult writeOutput(const std::string& path, const void* data, std::size_t size, FileKinds kinds,
                         const std::string& input, OutputFaults*, const FileLock*)
{
    if (kinds == FileKinds::Any && path == "-") {
        std::fflush(stdout);
        _setmode(_fileno(stdout), _O_BINARY); // no line ends added to a binary file
        return writeStreamFile(stdout, data, size, false);
    }
    const fs::path target = fs::u8path(path);
    if (path.empty() || !target.has_filename())
        return failure(EINVAL);
    std::error_code ec;
    if (!input.empty() && (input == path || fs::equivalent(fs::u8path(input), target, ec)))
        return sameAsInput();
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status))
        return failure(EISDIR);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        if (kinds != FileKinds::Any)
            return notRegular();
        std::FILE* device = _wfopen(target.c_str(), L"wb");
        return device ? writeStreamFile(device, data, size, true) : failure(lastError());
    }
    const std::string name = target.filename().u8string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        temporary = folder / fs::u8path(temporaryName(name));
        file = _wfopen(temporary.c_str(), L"wbx");
        if (!file && errno != EEXIST)
            return failure(lastError());
    }
    if (!file)
        return failure(EEXIST);
    OutputResult written = writeStreamFile(file, data, size, true);
    if (written.ok) {
        fs::rename(temporary, target, ec);
        if (!ec)
            return written;
        written = failure(ec.value());
    }
    fs::remove(temporary, ec);
    return written;
}

OutputResult lockOutput(const std::string&, FileLock& lock, std::chrono::milliseconds)
{
    lock.release();
    return success();
}

#else

// Where writeAll puts the bytes.
enum class WriteAt {
    Position, // at the descriptor's position (write)
    Start,    // from the file's start, the position left alone (pwrite)
};

// Writes all of `size` bytes; `done`, when given, counts those written.
int writeAll(int fd, const void* data, std::size_t size, const Faults& faults, WriteAt at = WriteAt::Position,
             std::size_t* done = nullptr)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    if (done)
        *done = 0;
    while (written < size) {
        if (faults.fail(OutputCall::Write))
            return lastError();
        const ssize_t n = at == WriteAt::Start
                              ? ::pwrite(fd, bytes + written, size - written, static_cast<off_t>(written))
                              : ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (n == 0)
            return EIO;
        written += static_cast<std::size_t>(n);
        if (done)
            *done = written;
    }
    return 0;
}

int closeChecked(Descriptor& file, const Faults& faults)
{
    const int fd = file.release();
    if (faults.fail(OutputCall::Close)) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    return ::close(fd) == 0 || errno == EINTR ? 0 : lastError();
}

// The descriptor a stream path names: "-" and /dev/stdout standard output,
// /dev/stderr standard error, /dev/fd/N and /proc/self/fd/N descriptor N.
// -1 for any other path.
int streamDescriptor(const std::string& path)
{
    if (path == "-" || path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::size_t n = std::strlen(prefix);
        if (path.size() > n && path.size() <= n + 9 && path.compare(0, n, prefix) == 0
            && path.find_first_not_of("0123456789", n) == std::string::npos)
            return std::stoi(path.substr(n));
    }
    return -1;
}

// fsync where the file keeps what was written; a pipe, terminal or
// character device that keeps nothing answers EINVAL (or ENOTSUP, EROFS).
int syncIfKept(int fd, const Faults& faults)
{
    if (faults.fail(OutputCall::SyncFile) || ::fsync(fd) != 0) {
        const int error = lastError();
        if (error != EINVAL && error != ENOTSUP && error != EROFS)
            return error;
    }
    return 0;
}

// A device, pipe or socket (or a stream already open): written directly,
// waiting for a pipe's reader as other tools do. The walked file is opened
// through the descriptor that named it, so that a link put in its place
// meanwhile is not followed.
OutputResult writeStream(const WalkedPath* walked, int openFd, const void* data, std::size_t size,
                         const Faults& faults)
{
    Descriptor file;
    int fd = openFd;
    if (fd < 0) {
        if (faults.fail(OutputCall::OpenTarget))
            return failure(lastError());
        file.fd = walked->reopen(O_WRONLY);
        if (file.fd < 0)
            return failure(lastError());
        fd = file.fd;
    } else if (::fcntl(fd, F_GETFL) < 0) {
        return failure(lastError());
    }
    if (const int error = writeAll(fd, data, size, faults))
        return failure(error);
    if (const int error = syncIfKept(fd, faults))
        return failure(error);
    if (file.fd >= 0)
        if (const int error = closeChecked(file, faults))
            return failure(error);
    return success();
}

// Reads the whole regular file `fd` from its start.
int readAll(int fd, std::vector<unsigned char>& bytes, off_t expected, const Faults& faults)
{
    if (faults.fail(OutputCall::ReadBack))
        return lastError();
    try {
        bytes.resize(static_cast<std::size_t>(expected > 0 ? expected : 0) + 1);
        std::size_t done = 0;
        for (;;) {
            if (done == bytes.size())
                bytes.resize(bytes.size() * 2);
            const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return lastError();
            }
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    return 0;
}


// Puts the old bytes of a file written in place back (unless none of them
// changed), then its old length, flushed. The length is cut back wherever its
// bytes are the old ones, also when writing them failed because none had
// changed. 0 when it is back as it was.
int putBack(int fd, const std::vector<unsigned char>& old, bool changed, const Faults& faults)
{
    std::size_t done = 0;
    if (changed)
        if (const int error = writeAll(fd, old.data(), old.size(), faults, WriteAt::Start, &done))
            return error;
    while (::ftruncate(fd, static_cast<off_t>(old.size())) != 0)
        if (errno != EINTR)
            return lastError();
    return ::fsync(fd) == 0 || errno == EINVAL ? 0 : lastError();
}

// A failure after the file written in place began to change (`changed`: a
// byte of it was written): its old bytes are put back, and the result says
// whether they could not be.
OutputResult failedInPlace(int error, int fd, const std::vector<unsigned char>& old, const Faults& faults,
                           bool changed = true)
{
    OutputResult result = failure(error);
    if (const int notBack = putBack(fd, old, changed, faults))
        result.reason += "; its old content could not be put back either (" + errnoText(notBack) + ")";
    return result;
}

// Reserves the disk space of `size` bytes from the file's start without
// changing its length, so that a save killed before its bytes are written
// leaves the old file as it was. 0 where the file system reserves nothing
// (the write then finds out).
int reserve(int fd, std::size_t size, off_t length, const Faults& faults)
{
    if (faults.fail(OutputCall::Reserve))
        return lastError();
#if defined(__linux__)
    (void)length;
    int error = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0 ? 0 : errno;
#else
    // Elsewhere a reservation may grow the file: only within its length.
    int error = static_cast<off_t>(size) <= length ? ::posix_fallocate(fd, 0, static_cast<off_t>(size)) : 0;
#endif
    return error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL || error == ENOSYS ? 0 : error;
}

// The existing regular file itself, opened without truncating. Its old bytes
// are read first, and the disk space of its new length is reserved (its
// length unchanged) before anything in it changes; then it is written from
// its start, cut to its new length and flushed. A failure at any step after
// the reservation puts the old bytes back, so that it holds either its whole
// old or its whole new content. A pipe put in its place since it was looked
// at is not waited for, and not written.
OutputResult writeInPlace(const WalkedPath& target, const void* data, std::size_t size, const Faults& faults)
{
    if (faults.fail(OutputCall::OpenTarget))
        return failure(lastError());
    // Read and write: a file whose old bytes cannot be read back is not written in place.
    Descriptor file{target.reopen(O_RDWR | O_NONBLOCK)};
    if (file.fd < 0)
        return failure(lastError());
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return failure(lastError());
    if (!S_ISREG(info.st_mode))
        return notRegular();
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);

    std::vector<unsigned char> old;
    if (const int error = readAll(file.fd, old, info.st_size, faults))
        return failure(error);
    if (size > 0)
        if (const int error = reserve(file.fd, size, info.st_size, faults)) {
            struct stat now {};
            if (::fstat(file.fd, &now) == 0 && now.st_size != info.st_size)
                return failedInPlace(error, file.fd, old, faults, false); // grown in part: its old length back
            return failure(error);
        }
    std::size_t written = 0;
    if (const int error = writeAll(file.fd, data, size, faults, WriteAt::Start, &written))
        return failedInPlace(error, file.fd, old, faults, written > 0);
    if (faults.fail(OutputCall::Truncate) || ::ftruncate(file.fd, static_cast<off_t>(size)) != 0)
        return failedInPlace(lastError(), file.fd, old, faults);
    if (faults.fail(OutputCall::SyncFile) || ::fsync(file.fd) != 0)
        return failedInPlace(lastError(), file.fd, old, faults);
    // A second descriptor, so that the old bytes can still be put back when
    // closing (which reports a network file system's write errors) fails.
    Descriptor spare{::fcntl(file.fd, F_DUPFD_CLOEXEC, 0)};
    if (spare.fd < 0)
        return failedInPlace(lastError(), file.fd, old, faults);
    if (const int error = closeChecked(file, faults))
        return failedInPlace(error, spare.fd, old, faults);
    if (const int error = closeChecked(spare, Faults{nullptr}))
        return unconfirmed(error); // the new bytes are in place and flushed; the system still reported an error
    return success();
}


// Creates a new file beside the target, locked while this save runs. Another
// save's clean-up may lock and remove a new file in the moment between its
// creation and its lock: a file that no longer has its name once locked is
// given up for another.
int createTemporary(const WalkedPath& walked, mode_t mode, std::string& temporary, const Faults& faults)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporaryName(walked.name);
        if (faults.fail(OutputCall::CreateTemporary))
            return -1;
        const int fd
            = ::openat(walked.folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno != EEXIST)
                return -1;
            continue;
        }
        // A clean-up holds the lock only for a moment; a file system without
        // such locks has none to take.
        for (int wait = 0; wait < 100 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR);
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        struct stat mine {};
        struct stat now {};
        if (::fstat(fd, &mine) == 0 && ::fstatat(walked.folder, temporary.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0
            && mine.st_dev == now.st_dev && mine.st_ino == now.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Errors that say a user may not give a file an owner or an attribute (as
// opposed to a disk that fails).
bool notPermitted(int error)
{
    return error == EPERM || error == EACCES || error == ENOTSUP || error == EOPNOTSUPP;
}

enum class Kept { Yes, NotPermitted, Failed };

// Gives the new file the old one's owner and group, extended attributes
// (its access-control lists among them) and permissions, in that order: an
// owner change clears set-id bits and capabilities.
Kept keepAttributes(int fd, const std::string& original, const struct stat& old, int& error, const Faults& faults)
{
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) {
        error = lastError();
        return Kept::Failed;
    }
    if (faults.fail(OutputCall::ChangeOwner)
        || ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)) {
        error = lastError();
        return notPermitted(error) ? Kept::NotPermitted : Kept::Failed;
    }
#if defined(__linux__)
    std::vector<char> names(1024);
    ssize_t length = 0;
    for (;;) {
        length = ::listxattr(original.c_str(), names.data(), names.size());
        if (length >= 0)
            break;
        if (errno == ERANGE) {
            names.resize(names.size() * 4);
            continue;
        }
        if (errno == ENOTSUP) {
            length = 0;
            break;
        }
        error = lastError();
        return notPermitted(error) ? Kept::NotPermitted : Kept::Failed;
    }
    for (ssize_t at = 0; at < length;) {
        const std::string attribute(names.data() + at);
        at += static_cast<ssize_t>(attribute.size()) + 1;
        std::vector<char> value(256);
        ssize_t valueLength = 0;
        for (;;) {
            valueLength = ::getxattr(original.c_str(), attribute.c_str(), value.data(), value.size());
            if (valueLength >= 0 || errno != ERANGE)
                break;
            value.resize(value.size() * 4);
        }
        if (valueLength < 0) {
            if (errno == ENODATA)
                continue;
            error = lastError();
            return notPermitted(error) ? Kept::NotPermitted : Kept::Failed;
        }
        if (faults.fail(OutputCall::CopyAttribute)
            || ::fsetxattr(fd, attribute.c_str(), value.data(), static_cast<std::size_t>(valueLength), 0) != 0) {
            error = lastError();
            return notPermitted(error) ? Kept::NotPermitted : Kept::Failed;
        }
    }
#else
    (void)original;
#endif
    if (faults.fail(OutputCall::ChangeMode) || ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = lastError();
        return Kept::Failed;
    }
    return Kept::Yes;
}

// Flushes the folder's entries (the rename) to disk. A folder that cannot be
// opened for reading (search permission only) or a file system without
// folder flushes is passed over; a failing flush leaves the save unconfirmed.
int syncFolder(const WalkedPath& walked, const Faults& faults)
{
    Descriptor dir{walked.openFolder()};
    if (dir.fd < 0)
        return 0;
    if (faults.fail(OutputCall::SyncFolder) || ::fsync(dir.fd) != 0) {
        const int error = lastError();
        if (error != EINVAL && error != ENOTSUP)
            return error;
    }
    return 0;
}

enum class Replaced { Done, WriteInPlace, Failed, Unconfirmed };

// The atomic replacement (or creation, when it does not exist) of the walked
// file, all in the folder held open.
Replaced replaceAtomically(const WalkedPath& target, const void* data, std::size_t size, int& error,
                           const Faults& faults)
{
    const struct stat* old = target.exists() ? &target.info : nullptr;
    std::string temporary;
    Descriptor file{createTemporary(target, old ? 0600 : 0666, temporary, faults)};
    if (file.fd < 0) {
        error = lastError();
        // The folder takes no new file: one that exists may still be written.
        return old && (error == EACCES || error == EPERM) ? Replaced::WriteInPlace : Replaced::Failed;
    }
    // Holds the new file's lock from the close (which reports a network file
    // system's write errors) until after the rename, so that no other save's
    // clean-up takes it for a leftover in between.
    Descriptor keeper;
    auto giveUp = [&](Replaced how) {
        ::unlinkat(target.folder, temporary.c_str(), 0);
        if (file.fd >= 0)
            ::close(file.release());
        return how;
    };
    if ((error = writeAll(file.fd, data, size, faults)) != 0)
        return giveUp(Replaced::Failed);
    if (old) {
        switch (keepAttributes(file.fd, target.selfPath(), *old, error, faults)) {
        case Kept::Yes:
            break;
        case Kept::NotPermitted:
            return giveUp(Replaced::WriteInPlace);
        case Kept::Failed:
            return giveUp(Replaced::Failed);
        }
    }
    if (faults.fail(OutputCall::SyncFile) || ::fsync(file.fd) != 0) {
        error = lastError();
        return giveUp(Replaced::Failed);
    }
    keeper.fd = ::fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
    if (keeper.fd < 0) {
        error = lastError();
        return giveUp(Replaced::Failed);
    }
    if ((error = closeChecked(file, faults)) != 0)
        return giveUp(Replaced::Failed);
    if (faults.fail(OutputCall::Rename)
        || ::renameat(target.folder, temporary.c_str(), target.folder, target.name.c_str()) != 0) {
        error = lastError();
        giveUp(Replaced::Failed);
        // A sticky folder lets a file be made but not renamed over another user's.
        return old && (error == EACCES || error == EPERM) ? Replaced::WriteInPlace : Replaced::Failed;
    }
    if ((error = syncFolder(target, faults)) != 0)
        return Replaced::Unconfirmed;
    return Replaced::Done;
}

bool sameFile(const std::string& input, const std::string& path, const WalkedPath& target)
{
    if (input.empty() || input == "-")
        return false;
    if (input == path)
        return true;
    struct stat in {};
    return target.exists() && ::stat(input.c_str(), &in) == 0 && in.st_dev == target.info.st_dev
           && in.st_ino == target.info.st_ino;
}

// Walks to the file the output goes to; a failure when links are refused or
// the path names a folder.
OutputResult walkOutput(const std::string& path, WalkedPath& walked)
{
    if (path.back() == '/')
        return failure(EISDIR);
    walked = walkPath(path);
    if (walked.refused)
        return linkRefused();
    if (walked.error != 0)
        return failure(walked.error);
    if (walked.exists() && S_ISDIR(walked.info.st_mode))
        return failure(EISDIR);
    return success();
}

// Walks to the file and, when it is a regular file, locks it (unless `held`
// holds it), then checks that the walk still leads to the locked file:
// another save may have renamed a new file over it, or the path changed.
OutputResult walkAndLock(const std::string& path, WalkedPath& walked, FileLock& lock, const FileLock* held,
                         std::chrono::milliseconds wait)
{
    for (int round = 0; round < 8; ++round) {
        const OutputResult walkedTo = walkOutput(path, walked);
        if (!walkedTo.ok)
            return walkedTo;
        if (!walked.exists() || !S_ISREG(walked.info.st_mode))
            return success();
        if (held && held->holdsAt(walked.folder, walked.name))
            return success();
        if (const int error = lock.acquireAt(walked.folder, walked.name, wait))
            return error == EWOULDBLOCK ? lockBusy(wait) : failure(error);
        struct stat now {};
        if (!lock.held())
            return success();
        if (lock.holdsAt(walked.folder, walked.name)
            && ::fstatat(walked.folder, walked.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0
            && now.st_dev == walked.info.st_dev && now.st_ino == walked.info.st_ino)
            return success();
        lock.release();
    }
    return failure(EAGAIN);
}

// The writable check of an existing file, on the file walked to.
int mayWrite(const WalkedPath& walked)
{
    if (::faccessat(AT_FDCWD, walked.selfPath().c_str(), W_OK, AT_EACCESS) == 0)
        return 0;
    if (errno != ENOENT)
        return lastError();
    return ::faccessat(walked.folder, walked.name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : lastError();
}

OutputResult writeOutput(const std::string& path, const void* data, std::size_t size, FileKinds kinds,
                         const std::string& input, OutputFaults* seam, const FileLock* held)
{
    const Faults faults{seam};
    if (path.empty())
        return failure(ENOENT);
    if (kinds == FileKinds::Any) {
        const int stream = streamDescriptor(path);
        if (stream >= 0) {
            struct stat info {};
            if (::fstat(stream, &info) != 0)
                return failure(lastError());
            if (!input.empty() && input != "-") {
                struct stat in {};
                if (S_ISREG(info.st_mode) && ::stat(input.c_str(), &in) == 0 && in.st_dev == info.st_dev
                    && in.st_ino == info.st_ino)
                    return sameAsInput();
            }
            return writeStream(nullptr, stream, data, size, faults);
        }
    }

    // Held from before the file is looked at until after the new one is in its place.
    WalkedPath target;
    FileLock own;
    const OutputResult locked = walkAndLock(path, target, own, held, FileLock::defaultWait);
    if (!locked.ok)
        return locked;
    if (sameFile(input, path, target))
        return sameAsInput();
    if (target.exists()) {
        if (!S_ISREG(target.info.st_mode))
            return kinds == FileKinds::Any ? writeStream(&target, -1, data, size, faults) : notRegular();
        if (const int error = mayWrite(target))
            return failure(error);
    }

    removeLeftovers(target);
    // Hard links keep sharing the file only when it is written in place.
    if (target.exists() && target.info.st_nlink > 1)
        return writeInPlace(target, data, size, faults);
    int error = 0;
    switch (replaceAtomically(target, data, size, error, faults)) {
    case Replaced::Done:
        return success();
    case Replaced::WriteInPlace:
        return writeInPlace(target, data, size, faults);
    case Replaced::Unconfirmed:
        return unconfirmed(error);
    case Replaced::Failed:
        break;
    }
    return failure(error);
}

OutputResult lockOutput(const std::string& path, FileLock& lock, std::chrono::milliseconds wait)
{
    lock.release();
    if (path.empty() || streamDescriptor(path) >= 0)
        return success();
    WalkedPath target;
    return walkAndLock(path, target, lock, nullptr, wait);
}

#endif

} // namespace

OutputResult writeOutputFile(const std::string& path, const void* data, std::size_t size, FileKinds kinds,
                             const std::string& input, OutputFaults* faults, const FileLock* held)
{
    return writeOutput(path, data, size, kinds, input, faults, held);
}

OutputResult lockOutputFile(const std::string& path, FileLock& lock, std::chrono::milliseconds wait)
{
    return lockOutput(path, lock, wait);
}


std::string outputFailureText(int error, const std::string& reason)
{
    return reason.empty() ? errnoText(error != 0 ? error : EIO) : reason;
}

} // namespace core
