#include "core/save_leftovers.h"

#include "core/output_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#if !defined(_WIN32)
#include "core/path_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>
#endif

namespace core {
namespace {

// The name of a new file for `name`: hidden, short whatever the length of
// `name` (a name of 255 bytes must still be savable), and recognisable as a
// leftover of a save of `name` by its prefix.
std::uint32_t nameHash(const std::string& name)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const unsigned char byte : name) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

std::string hex(std::uint64_t value, int digits)
{
    char text[17];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return std::string(text, static_cast<std::size_t>(digits));
}

// ".NAME~HHHHHHHH.": at most 24 bytes of the name, not cutting a UTF-8 character.
std::string temporaryPrefix(const std::string& name)
{
    std::size_t keep = std::min<std::size_t>(name.size(), 24);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return "." + name.substr(0, keep) + "~" + hex(nameHash(name), 8) + ".";
}

constexpr const char* temporarySuffix = ".tmp";
constexpr std::size_t temporaryRandomDigits = 8;

bool isHexDigits(const std::string& text, std::size_t from, std::size_t count)
{
    if (text.size() < from + count)
        return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

bool endsWithSuffix(const std::string& entry)
{
    const std::size_t n = std::strlen(temporarySuffix);
    return entry.size() >= n && entry.compare(entry.size() - n, n, temporarySuffix) == 0;
}

// The part of `entry` that names the file it is a new file for, when it has
// the form of a new file of a save (".NAME~HASH.RANDOM.tmp"); empty when not.
// Names of other forms (also ".NAME.HEX.tmp" of earlier versions, which a
// person might pick) are never taken for a leftover.
std::string leftoverPrefix(const std::string& entry)
{
    const std::size_t suffix = std::strlen(temporarySuffix);
    const std::size_t tail = temporaryRandomDigits + suffix; // "RANDOM.tmp"
    const std::size_t least = 1 + 1 + 1 + 8 + 1 + tail;        // ".N~HASH.RANDOM.tmp"
    if (entry.size() < least || entry[0] != '.' || !endsWithSuffix(entry))
        return {};
    const std::size_t prefix = entry.size() - tail;
    if (!isHexDigits(entry, prefix, temporaryRandomDigits) || entry[prefix - 1] != '.'
        || !isHexDigits(entry, prefix - 9, 8) || entry[prefix - 10] != '~')
        return {};
    return entry.substr(0, prefix);
}

// One generator a thread: a command line saves many files at once.
std::uint64_t randomNumber()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    return random();
}

} // namespace

std::string temporaryName(const std::string& name)
{
    return temporaryPrefix(name) + hex(randomNumber() & 0xFFFFFFFFu, 8) + temporarySuffix;
}

#if !defined(_WIN32)

namespace {

// The leftovers of saves found in a folder, by the name they were for
// (leftoverPrefix), while a LeftoverSearchOnce lasts: each folder is read
// once, however many files in it are saved.
struct LeftoverIndex {
    std::mutex mutex;
    int scopes = 0;
    std::map<std::pair<dev_t, ino_t>, std::unordered_map<std::string, std::vector<std::string>>> folders;
};

LeftoverIndex& leftoverIndex()
{
    static LeftoverIndex index;
    return index;
}

// Calls `found` with each entry of the folder `walked` is in.
template <typename Found>
void readFolder(const WalkedPath& walked, Found found)
{
    const int fd = walked.openFolder();
    if (fd < 0)
        return; // search permission only: nothing to clean up
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir))
        found(std::string(entry->d_name));
    ::closedir(dir);
}

// The names in the folder of `walked` that have the form of a new file of a
// save of its name.
std::vector<std::string> leftoverNames(const WalkedPath& walked)
{
    const std::string prefix = temporaryPrefix(walked.name);
    std::vector<std::string> names;
    LeftoverIndex& index = leftoverIndex();
    std::unique_lock<std::mutex> hold(index.mutex);
    struct stat folder {};
    if (index.scopes == 0 || ::fstat(walked.folder, &folder) != 0) {
        hold.unlock();
        readFolder(walked, [&](const std::string& entry) {
            if (leftoverPrefix(entry) == prefix)
                names.push_back(entry);
        });
        return names;
    }
    const auto key = std::make_pair(folder.st_dev, folder.st_ino);
    auto known = index.folders.find(key);
    if (known == index.folders.end()) {
        known = index.folders.emplace(key, std::unordered_map<std::string, std::vector<std::string>>{}).first;
        auto& byName = known->second;
        readFolder(walked, [&](const std::string& entry) {
            const std::string of = leftoverPrefix(entry);
            if (!of.empty())
                byName[of].push_back(entry);
        });
    }
    const auto mine = known->second.find(prefix);
    if (mine != known->second.end()) {
        names = std::move(mine->second);
        known->second.erase(mine);
    }
    return names;
}

} // namespace

void removeLeftovers(const WalkedPath& walked)
{
    const uid_t self = ::geteuid();
    for (const std::string& entry : leftoverNames(walked)) {
        constexpr int flags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
        Descriptor file{::openat(walked.folder, entry.c_str(), O_RDONLY | flags)};
        if (file.fd < 0)
            file.fd = ::openat(walked.folder, entry.c_str(), O_WRONLY | flags);
        struct stat locked {};
        struct stat now {};
        if (file.fd < 0 || ::fstat(file.fd, &locked) != 0 || !S_ISREG(locked.st_mode))
            continue;
        const bool owned
            = locked.st_uid == self || (self == 0 && walked.exists() && locked.st_uid == walked.info.st_uid);
        if (owned && ::flock(file.fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(walked.folder, entry.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && locked.st_dev == now.st_dev
            && locked.st_ino == now.st_ino)
            ::unlinkat(walked.folder, entry.c_str(), 0);
    }
}

#endif

#if defined(_WIN32)
LeftoverSearchOnce::LeftoverSearchOnce() = default;
LeftoverSearchOnce::~LeftoverSearchOnce() = default;
#else
LeftoverSearchOnce::LeftoverSearchOnce()
{
    LeftoverIndex& index = leftoverIndex();
    const std::lock_guard<std::mutex> hold(index.mutex);
    ++index.scopes;
}

LeftoverSearchOnce::~LeftoverSearchOnce()
{
    LeftoverIndex& index = leftoverIndex();
    const std::lock_guard<std::mutex> hold(index.mutex);
    if (--index.scopes == 0)
        index.folders.clear();
}
#endif

} // namespace core
