/*
 * Follows a path to the regular file behind it and records what it looks like now; the first step
 * that fails returns a stamp with exists still false.
 */
#include "core/file_stamp.h"
#include "core/file_path.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace core {

FileStamp stampOf(const std::string& path)
{
    FileStamp stamp;
    if (path.empty())
        return stamp;
    std::error_code error;
    const fs::path file = pathFromBytes(path);
    const fs::path target = fs::canonical(file, error);
    if (error || !fs::is_regular_file(target, error) || error)
        return stamp;
    stamp.size = fs::file_size(target, error);
    if (error)
        return stamp;
    const auto time = fs::last_write_time(target, error);
    if (error)
        return stamp;
    stamp.modified = static_cast<std::int64_t>(time.time_since_epoch().count());
    std::ifstream in(target, std::ios::binary);
    if (!in)
        return stamp;
    stamp.head.resize(FileStamp::stampedBytes);
    in.read(reinterpret_cast<char*>(stamp.head.data()), static_cast<std::streamsize>(stamp.head.size()));
    // Shorter files fill less of the buffer: 10 bytes read leave a head of 10.
    stamp.head.resize(static_cast<std::size_t>(in.gcount()));
    stamp.target = target.string();
    // Set last, since the early returns may leave size or modified already filled.
    stamp.exists = true;
    return stamp;
}

} // namespace core
