// Which file a path names and in what state: enough to tell, later, whether another program
// has changed, replaced or deleted it since.
#ifndef TAVREL_FILES_FILE_IDENTITY_H
#define TAVREL_FILES_FILE_IDENTITY_H

#include <cstdint>
#include <string>

struct FileIdentity
{
    bool exists = false; // false: nothing at the path, or it could not be looked at
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modifiedSeconds == other.modifiedSeconds &&
               modifiedNanoseconds == other.modifiedNanoseconds;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of the file a native path names now, symbolic links followed.
FileIdentity IdentityOf(const std::string& path);

#endif
