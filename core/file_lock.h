#pragma once
// A lock on a file while it is read, changed and written back, so that two
// saves of one file follow one another instead of one losing the other's
// change. The lock is the system's advisory lock (flock) on the file itself:
// no lock file is made beside it, and a holder that dies releases it.

#include <chrono>
#include <string>

namespace core {

class FileLock {
public:
    // How long a second save waits for the first before it gives up.
    static constexpr std::chrono::milliseconds defaultWait{5000};

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    // Locks the regular file at `path` (a final symbolic link is not
    // followed: pass the path links lead to). Waits up to `wait` for another
    // holder. Once locked, checks that `path` still names the locked file (a
    // save that finished meanwhile renamed a new file over it) and locks the
    // file that is there now if not.
    //
    // Returns 0 when the file is locked, and also when there is nothing to
    // lock (no file at `path`, not a regular file, a file this user may
    // neither read nor write, or a file system without such locks): held()
    // tells. EWOULDBLOCK when another holder kept it
    // past `wait`; another errno when the file cannot be opened.
    // On Windows nothing is locked (returns 0, held() is false).
    int acquire(const std::string& path, std::chrono::milliseconds wait = defaultWait);
#if !defined(_WIN32)
    // The same for the file `name` in the folder open as `folder`.
    int acquireAt(int folder, const std::string& name, std::chrono::milliseconds wait = defaultWait);
    bool holdsAt(int folder, const std::string& name) const;
#endif

    bool held() const { return fd_ >= 0; }

    // Whether this lock is held on the file `path` names now (final link not
    // followed).
    bool holds(const std::string& path) const;

    void release();

private:
    int fd_ = -1;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

} // namespace core
