#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readBytes(const std::string& path);
// The names of the entries of `folder`, sorted.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);
// The file's bytes as text; empty when there is no such file.
std::string readText(const std::string& path);

#if defined(__unix__)
// While it lives, no file this process writes can grow beyond `bytes`: such a
// write fails as on a full disk (the signal that would end the process is
// ignored). The limit and the signal's handler come back after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t savedCurrent_ = 0;
    std::uint64_t savedMaximum_ = 0;
    void (*savedHandler_)(int) = nullptr;
};
#endif

} // namespace testsupport
