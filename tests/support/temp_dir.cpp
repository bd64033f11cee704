/*
 * File helpers for tests: a temporary folder that lasts as long as its object, whole-file reading
 * and writing, a sorted folder listing and, on Unix, a temporary cap on file size. The two classes
 * make their change in the constructor and undo it in the destructor, so a test that leaves early
 * still cleans up.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#if defined(__unix__)
#include <csignal>
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir()
{
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("travin-test-" + std::to_string(seed()));
        // create_directory returns false for a folder that already exists, so one that belongs to
        // another run is never taken over, and later deleted, by this object; another number is
        // tried instead.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> folderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order, so sorting makes the list comparable with a fixed
    // one.
    std::sort(names.begin(), names.end());
    return names;
}

#if defined(__unix__)
FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    savedCurrent_ = saved.rlim_cur;
    savedMaximum_ = saved.rlim_max;
    // Ignored before the limit is lowered, so a write that is too long returns an error instead of
    // ending the process.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down. The hard limit stays, because an unprivileged process could
    // not raise it again.
    small.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &small);
}

// Undoes the constructor's steps in reverse: the old limit is back before the signal gets its
// former handler.
FileSizeLimit::~FileSizeLimit()
{
    rlimit saved{};
    saved.rlim_cur = static_cast<rlim_t>(savedCurrent_);
    saved.rlim_max = static_cast<rlim_t>(savedMaximum_);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler_);
}
#endif

} // namespace testsupport
