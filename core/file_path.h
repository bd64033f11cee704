#pragma once
// A file name as the system gave it, as a std::filesystem path.

#include <filesystem>
#include <string>

namespace core {

// Paths are kept as the bytes the system names the file by; on Windows, where
// the system names files in UTF-16, they are UTF-8.
inline std::filesystem::path pathFromBytes(const std::string& bytes)
{
#ifdef _WIN32
    return std::filesystem::u8path(bytes);
#else
    return std::filesystem::path(bytes);
#endif
}

} // namespace core
