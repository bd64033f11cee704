/*
 * Resolves a path name by name, reading each symbolic link itself instead of leaving that to the
 * kernel. walkPath carries two things along: the folder reached so far, held as an open
 * descriptor, and a queue of the names still to come. Each name is looked at relative to that
 * folder; a link that mayFollowLink accepts has its text put at the front of the queue, and a
 * folder replaces the one held. The WalkedPath that results owns its descriptors, and reopen and
 * openFolder start from those rather than from the path.
 */
#include "core/path_walk.h"

#if !defined(_WIN32)

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace core {
namespace {

#if defined(O_PATH)
// A descriptor that only names a file: no pipe is waited for, no device
// opened, and a link itself is named rather than followed.
constexpr int lookFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
// Opening for reading asks for read permission on each folder walked through, which O_PATH does
// not.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

constexpr int mostLinks = 40;

// Puts the names of `text` before those already queued. Empty pieces are dropped, so "/a//b/"
// gives "a", "b"; whether the text began with '/' is for the caller to check.
void splitNames(const std::string& text, std::deque<std::string>& names)
{
    // Collected apart first, since pushing each name to the front of `names` would reverse their
    // order.
    std::deque<std::string> found;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t slash = text.find('/', at);
        const std::size_t end = slash == std::string::npos ? text.size() : slash;
        if (end > at)
            found.push_back(text.substr(at, end - at));
        if (slash == std::string::npos)
            break;
        at = slash + 1;
    }
    names.insert(names.begin(), found.begin(), found.end());
}

// Takes ownership of `next` and closes what `fd` held. A failed open is stored as well, so callers
// test the descriptor afterwards; passing -1 just closes.
void replace(int& fd, int next)
{
    if (fd >= 0)
        ::close(fd);
    fd = next;
}

// Looks at `name` in `folder` without following it: its descriptor (-1 where
// the system cannot name a file without opening it and it is a link), its
// state and, for a link, what it holds. 0 or the errno.
int look(int folder, const std::string& name, int& fd, struct stat& info, std::string& linkText)
{
    fd = -1;
#if defined(O_PATH)
    fd = ::openat(folder, name.c_str(), lookFlags);
    if (fd < 0)
        return errno;
    if (::fstat(fd, &info) != 0)
        return errno;
#else
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISLNK(info.st_mode)) {
        const int kind = S_ISDIR(info.st_mode) ? folderFlags : O_RDONLY | O_CLOEXEC;
        // O_NONBLOCK keeps a pipe without a writer from blocking the open. O_NOFOLLOW makes a link
        // that took the name since the look fail with ELOOP, which is turned into EAGAIN so that
        // ELOOP keeps meaning too many links.
        fd = ::openat(folder, name.c_str(), kind | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        struct stat now {};
        if (fd < 0 || ::fstat(fd, &now) != 0)
            return fd < 0 && errno == ELOOP ? EAGAIN : errno;
        if (now.st_dev != info.st_dev || now.st_ino != info.st_ino)
            return EAGAIN; // replaced between the look and the open
    }
#endif
    if (!S_ISLNK(info.st_mode))
        return 0;
    // The spare bytes reveal a link that grew after its size was read: for a size of 10 the buffer
    // has 12, and a read that fills all 12 may be cut short, so it is refused below. A size of 0
    // gets 257 bytes.
    std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 2);
#if defined(O_PATH)
    // The empty name reads the link that `fd` itself names, so the text belongs to the same link
    // as `info`.
    const ssize_t n = ::readlinkat(fd, "", buffer.data(), buffer.size());
#else
    const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
#endif
    if (n < 0)
        return errno;
    if (static_cast<std::size_t>(n) >= buffer.size())
        return ENAMETOOLONG; // changed while read
    linkText.assign(buffer.data(), static_cast<std::size_t>(n));
    return linkText.empty() ? ENOENT : 0;
}

} // namespace

bool mayFollowLink(const struct stat& folder, uid_t linkOwner)
{
    // Mode 1777 goes on to the owner check; 0777 and 0755 each lack one of the two bits and pass
    // here.
    if ((folder.st_mode & S_ISVTX) == 0 || (folder.st_mode & S_IWOTH) == 0)
        return true;
    return linkOwner == ::geteuid() || linkOwner == folder.st_uid;
}

WalkedPath::~WalkedPath() { close(); }

// The members' initial -1 is what lets the assignment call close() on this new object without
// closing anything.
WalkedPath::WalkedPath(WalkedPath&& other) noexcept { *this = std::move(other); }

WalkedPath& WalkedPath::operator=(WalkedPath&& other) noexcept
{
    if (this != &other) {
        close();
        folder = other.folder;
        file = other.file;
        name = std::move(other.name);
        info = other.info;
        error = other.error;
        refused = other.refused;
        // Ownership has moved, so the other object's destructor must find nothing to close.
        other.folder = -1;
        other.file = -1;
    }
    return *this;
}

void WalkedPath::close()
{
    replace(folder, -1);
    replace(file, -1);
}

std::string WalkedPath::selfPath() const { return "/proc/self/fd/" + std::to_string(file); }

// The caller owns the descriptor returned. O_NOFOLLOW is dropped for the /proc path because that
// entry is itself a link; a failure there other than ENOENT is final and does not fall back to the
// name.
int WalkedPath::reopen(int flags) const
{
    flags |= O_CLOEXEC | O_NOCTTY;
#if defined(O_PATH)
    // The descriptor held names the very file walked to; opening it through
    // /proc opens that file, whatever its name leads to now.
    const int fd = ::open(selfPath().c_str(), flags & ~O_NOFOLLOW);
    if (fd >= 0 || errno != ENOENT)
        return fd;
#endif
    // No /proc: the name again, never through a link, and only if it is
    // still the same file.
    const int again = ::openat(folder, name.c_str(), flags | O_NOFOLLOW);
    if (again < 0)
        return -1;
    struct stat now {};
    if (::fstat(again, &now) != 0 || now.st_dev != info.st_dev || now.st_ino != info.st_ino) {
        ::close(again);
        // Set after close(), which may change errno itself.
        errno = EAGAIN;
        return -1;
    }
    return again;
}

// Opens "." anew because the held descriptor may be an O_PATH one, which cannot list entries. The
// caller owns the result.
int WalkedPath::openFolder() const { return ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

WalkedPath walkPath(const std::string& path)
{
    WalkedPath walked;
    if (path.empty()) {
        walked.error = ENOENT;
        return walked;
    }
    walked.folder = ::open(path[0] == '/' ? "/" : ".", folderFlags);
    if (walked.folder < 0) {
        walked.error = errno;
        return walked;
    }
    std::deque<std::string> names;
    splitNames(path, names);
    int links = 0;
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        // Worked out afresh each turn: a link in last place queues its own names, and the last of
        // those then becomes the last name.
        const bool last = names.empty();
        if (name == "." || name == "..") {
            if (last) {
                walked.error = EISDIR;
                return walked;
            }
            if (name == "..")
                replace(walked.folder, ::openat(walked.folder, "..", folderFlags));
            if (walked.folder < 0) {
                walked.error = errno;
                return walked;
            }
            continue;
        }
        int fd = -1;
        struct stat info {};
        std::string linkText;
        const int error = look(walked.folder, name, fd, info, linkText);
        // Only the last name may be missing; a missing folder on the way is an error.
        if (error == ENOENT && last) {
            walked.name = name; // a new file
            return walked;
        }
        if (error != 0) {
            replace(fd, -1);
            walked.error = error;
            return walked;
        }
        if (S_ISLNK(info.st_mode)) {
            replace(fd, -1);
            struct stat here {};
            if (::fstat(walked.folder, &here) != 0) {
                walked.error = errno;
                return walked;
            }
            if (!mayFollowLink(here, info.st_uid)) {
                walked.error = EACCES;
                walked.refused = true;
                return walked;
            }
            // Counted over the whole walk, not for each name: the 40th link is still followed, the
            // 41st is not.
            if (++links > mostLinks) {
                walked.error = ELOOP;
                return walked;
            }
            // The held folder stays the one containing the link, so a relative target starts
            // there. With "a/f" and `a` a link to "../c", the queue goes from "f" to "..", "c",
            // "f".
            splitNames(linkText, names);
            if (linkText[0] == '/')
                replace(walked.folder, ::open("/", folderFlags));
            if (walked.folder < 0) {
                walked.error = errno;
                return walked;
            }
            if (names.empty()) { // a link to "/"
                walked.error = EISDIR;
                return walked;
            }
            continue;
        }
        // Whatever its type, the last name ends the walk here, a folder included; `info` tells the
        // caller which it is.
        if (last) {
            walked.name = name;
            walked.file = fd;
            walked.info = info;
            return walked;
        }
        if (!S_ISDIR(info.st_mode)) {
            replace(fd, -1);
            walked.error = ENOTDIR;
            return walked;
        }
        // The descriptor passes to `walked`, and the parent folder is closed.
        replace(walked.folder, fd);
    }
    // Reached only when the path held no names at all, such as "/" or "//".
    walked.error = EISDIR; // "/" itself
    return walked;
}

} // namespace core

#endif
