/*
 * Reads the device, inode, size and modification time of whatever a path names, through stat,
 * which follows symbolic links. An empty path or a failed stat gives the default identity, with
 * exists false.
 */
#include "files/file_identity.h"

#include <sys/stat.h>

FileIdentity IdentityOf(const std::string& path)
{
    FileIdentity identity;
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return identity;
    identity.exists = true;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::int64_t>(info.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return identity;
}
