// Whether media files exist, answered at once from a cache while a worker thread looks at the
// disk, so a slow or missing network path never blocks the window.
#ifndef TAVREL_FILE_CHECK_H
#define TAVREL_FILE_CHECK_H

#include "table/cell_checks.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// The system refuses a path of this many bytes or more (PATH_MAX, with its closing zero): such
// a path names no file, and a cell text of as many characters is at least that long.
constexpr size_t kPathLimit = 4096;

class FileCheckCache
{
public:
    // probe: true when the path names an existing file; may take as long as the disk takes.
    // notify: called on the worker thread after an answer changed what Lookup gives.
    using Probe = std::function<bool(const std::string& path)>;
    using Notify = std::function<void()>;

    FileCheckCache(Probe probe, Notify notify,
                   std::chrono::milliseconds freshFor = std::chrono::seconds(3));
    ~FileCheckCache();
    FileCheckCache(const FileCheckCache&) = delete;
    FileCheckCache& operator=(const FileCheckCache&) = delete;

    // Never waits for the disk: the last answer (Unknown before the first), and a new check
    // queued when there is none or it is older than freshFor.
    FileState Lookup(const std::string& path);

    // No more notifications after this returns; a probe still running is left to finish.
    void Stop();

    // A regular file (links followed) at the path.
    static bool RegularFileExists(const std::string& path);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

#endif
