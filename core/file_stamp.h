#pragma once
// What a file on disk looked like when the editor last read or wrote it, so
// that a save can tell whether another program has changed it since: the file
// the name leads to (after links), its size, its modification time and its
// first bytes. Standard library only.

#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct FileStamp {
    bool exists = false;
    std::string target;       // the file the path leads to, links followed
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // the file time's own ticks
    std::vector<std::uint8_t> head; // the first bytes, at most stampedBytes

    static constexpr std::size_t stampedBytes = 64 * 1024;

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && target == other.target && size == other.size && modified == other.modified
            && head == other.head;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file at `path` (bytes as the system names it, UTF-8 on
// Windows). A missing or unreadable file gives a stamp with exists false.
FileStamp stampOf(const std::string& path);

} // namespace core
