#include "core/file_lock.h"

#include <cerrno>
#include <thread>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core {

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(other.fd_)
    , device_(other.device_)
    , inode_(other.inode_)
{
    other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        device_ = other.device_;
        inode_ = other.inode_;
        other.fd_ = -1;
    }
    return *this;
}

#if defined(_WIN32)

int FileLock::acquire(const std::string&, std::chrono::milliseconds)
{
    release();
    return 0;
}

bool FileLock::holds(const std::string&) const { return false; }

void FileLock::release() { fd_ = -1; }

#else

namespace {

// Errors that say the file system keeps no such locks: the file is written
// unlocked, as any other program would write it.
bool noLocksHere(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL;
}

int openForLock(int folder, const std::string& path)
{
    // Non-blocking, so that a pipe put there is not waited for; a file the
    // user may write but not read is locked through a write descriptor.
    const int flags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(folder, path.c_str(), O_RDONLY | flags);
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        fd = ::openat(folder, path.c_str(), O_WRONLY | flags);
    return fd;
}

} // namespace

int FileLock::acquire(const std::string& path, std::chrono::milliseconds wait)
{
    return acquireAt(AT_FDCWD, path, wait);
}

int FileLock::acquireAt(int folder, const std::string& path, std::chrono::milliseconds wait)
{
    release();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (int round = 0; round < 1000; ++round) {
        const int fd = openForLock(folder, path);
        if (fd < 0) {
            const int error = errno;
            // Nothing there (or a link put there), or a file this user may
            // neither read nor write (and so cannot write): nothing to lock.
            return error == ENOENT || error == ELOOP || error == ENXIO || error == EACCES || error == EPERM ? 0 : error;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return 0;
        }
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                break;
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error != EWOULDBLOCK) {
                ::close(fd);
                return noLocksHere(error) ? 0 : error;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                return EWOULDBLOCK;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        struct stat now {};
        if (::fstatat(folder, path.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == info.st_dev
            && now.st_ino == info.st_ino) {
            fd_ = fd;
            device_ = static_cast<unsigned long long>(info.st_dev);
            inode_ = static_cast<unsigned long long>(info.st_ino);
            return 0;
        }
        // Replaced (or removed) while this waited: the lock is on a file
        // that no longer has this name.
        ::close(fd);
    }
    return EWOULDBLOCK; // replaced a thousand times while this waited
}

bool FileLock::holds(const std::string& path) const { return holdsAt(AT_FDCWD, path); }

bool FileLock::holdsAt(int folder, const std::string& path) const
{
    struct stat now {};
    return fd_ >= 0 && ::fstatat(folder, path.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0
           && static_cast<unsigned long long>(now.st_dev) == device_
           && static_cast<unsigned long long>(now.st_ino) == inode_;
}

void FileLock::release()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the last descriptor of the file releases the lock
    fd_ = -1;
}

#endif

} // namespace core
