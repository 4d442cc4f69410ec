// Reading a table file whole, and writing a file so that a failure never damages the old one.
#ifndef TAVREL_FILES_SAFE_WRITE_H
#define TAVREL_FILES_SAFE_WRITE_H

#include <functional>
#include <string>

// Paths are native: the bytes the operating system sees. A reason is the C library's error text
// (in the locale's encoding) or a short English sentence.

// Called with the temporary file's path once it holds every byte, just before it replaces the
// target; a nonzero result is taken as the error number of a failure at that point. Tests use
// it to inject a failure there.
using BeforeReplaceHook = std::function<int(const std::string& tempPath)>;

// Reads a regular file whole. Directories, FIFOs and devices are refused without blocking or
// being opened; a read error refuses the file too. On failure reason says why.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason);

// Writes the bytes to a temporary file beside the target and renames it over the target.
// A symbolic link is kept and its target replaced; the replaced file's permissions (and, for
// the superuser, its owner) are kept. A target that cannot be opened for writing (a read-only
// or immutable file, a read-only file system) or that is not a regular file is refused.
// On failure the target is unchanged, no temporary file is left behind, and reason says why.
// An empty beforeReplace (the default) replaces the target without a pause. A new file gets
// newFileMode, less the user's file creation mask.
bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& reason,
                     const BeforeReplaceHook& beforeReplace = {}, unsigned newFileMode = 0666);

#endif
