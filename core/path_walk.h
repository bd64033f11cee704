#pragma once
// Walking a path one name at a time from a held folder descriptor, following
// a symbolic link only where the system's protection of shared folders would
// follow it, so that no link swapped in mid-way leads a save elsewhere.
// POSIX only.

#if !defined(_WIN32)

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

// Keeps a descriptor closed on every way out unless released.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int release()
    {
        const int kept = fd;
        fd = -1;
        return kept;
    }
};

// Where a path leads: the folder holding its last name (held open), that
// name, and the file there when one exists (held open without being opened
// for reading or writing, so that a pipe is not waited for).
class WalkedPath {
public:
    WalkedPath() = default;
    ~WalkedPath();
    WalkedPath(const WalkedPath&) = delete;
    WalkedPath& operator=(const WalkedPath&) = delete;
    WalkedPath(WalkedPath&& other) noexcept;
    WalkedPath& operator=(WalkedPath&& other) noexcept;

    int folder = -1;       // the folder holding `name`
    std::string name;      // never empty, ".", ".." or with a slash once walked
    int file = -1;         // the file `name` names (-1: none exists yet)
    struct stat info {};   // of `file`
    int error = 0;         // the walk failed (ELOOP for a loop of links)
    bool refused = false;  // a link refused by the rule below (error EACCES)

    bool exists() const { return file >= 0; }

    // Opens the walked file itself for `flags` (O_WRONLY, O_RDWR...), never
    // another file that took its name meanwhile; -1 with errno set when it
    // cannot be.
    int reopen(int flags) const;

    // A path naming the walked file itself (for calls that take a path).
    std::string selfPath() const;

    // Opens the folder for reading its entries or flushing them.
    int openFolder() const;

private:
    void close();
};

// Walks `path` (relative to the working folder unless it starts with '/').
// A link is followed, at any place in the path, as the system follows it for
// a program that protects itself: in a sticky folder that everyone may write
// to (such as /tmp), only a link of this user or of the folder's owner; any
// other link there is refused. 40 links at most (ELOOP).
WalkedPath walkPath(const std::string& path);

// Whether a link owned by `linkOwner` in the folder `folder` may be followed
// by this user under the rule above.
bool mayFollowLink(const struct stat& folder, uid_t linkOwner);

} // namespace core

#endif
