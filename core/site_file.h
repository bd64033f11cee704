#pragma once
// The file of a configuration's site details (core/site_details.h): named
// after the configuration with ".site" added ("Haus Müller.tvc" →
// "Haus Müller.tvc.site"), so that it sorts beside it and neither a "*.tvc"
// nor a "*.json" glob takes it. It is read with the configuration and
// written after it, under the configuration's lock, each file replaced
// atomically by writeOutputFile. While there are no site details no file is
// written, and one that is there is removed. The configuration's own bytes
// never depend on it. Standard library and nlohmann-json only.

#include "core/file_lock.h"
#include "core/output_file.h"
#include "core/site_details.h"

#include <string>

namespace core {

// The site file of the configuration at `configPath`; empty for standard
// input or output ("-"), which has nothing beside it.
std::string siteFilePath(const std::string& configPath);

enum class SiteLoad {
    None,   // no site file: no site details
    Loaded, // read into the details
    Faulty, // there, but not readable as site details: `fault` (or `reason`) says why
};

struct SiteReadResult {
    SiteLoad status = SiteLoad::None;
    std::string path;  // the site file
    SiteFault fault;   // Faulty with the content refused
    std::string reason; // Faulty because it could not be read (plain English, the system's reason)
    std::string message(int language) const; // Faulty: one line naming the file
};

// Reads the site details of the configuration at `configPath`: empty details
// where there is no site file. On a fault `details` is left as it was.
SiteReadResult readSiteFile(const std::string& configPath, SiteDetails& details);

struct SiteWriteResult {
    bool ok = true;
    bool wrote = false;   // a site file was written
    bool removed = false; // one was removed, as there are no details
    std::string path;
    OutputResult output; // !ok: the failure
    // !ok: one line saying the configuration was saved but its site details were not.
    std::string message(const std::string& configPath, int language) const;
};

// Writes `details` beside the configuration just written to `configPath`, or
// removes the site file there when `details` is empty. Nothing is done for
// an output that is no regular file (standard output, a pipe, a device). The
// configuration's lock `held` is kept through it; where none is given, the
// configuration's lock is taken for it, waiting `wait` for another holder;
// where another holds it longer, nothing is written.
SiteWriteResult writeSiteFile(const std::string& configPath, const SiteDetails& details,
                              const FileLock* held = nullptr, OutputFaults* faults = nullptr,
                              std::chrono::milliseconds wait = FileLock::defaultWait);

} // namespace core
