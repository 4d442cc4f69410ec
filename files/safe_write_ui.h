// Reading a table file whole, and writing a file so that a failure never damages the old one.
#ifndef TAVREL_SAFE_WRITE_UI_H
#define TAVREL_SAFE_WRITE_UI_H

#include <wx/string.h>

#include <functional>
#include <string>

// Reads a regular file whole. Directories, FIFOs and devices are refused without blocking or
// being opened; a read error refuses the file too. On failure reason says why.
bool ReadRegularFile(const wxString& path, std::string& bytes, wxString& reason);

// Writes the bytes to a temporary file beside the target and renames it over the target.
// A symbolic link is kept and its target replaced; the replaced file's permissions (and, for
// the superuser, its owner) are kept. A target that cannot be opened for writing (a read-only
// or immutable file, a read-only file system) or that is not a regular file is refused.
// On failure the target is unchanged, no temporary file is left behind, and reason says why.
bool WriteFileSafely(const wxString& path, const std::string& bytes, wxString& reason);

// Test seam: called with the temporary file's path once it holds every byte, just before it
// replaces the target. A nonzero result is taken as the error number of a failure at that
// point. An empty function (the default) removes the hook.
using SafeWriteHook = std::function<int(const wxString& tempPath)>;
void SetBeforeReplaceHook(SafeWriteHook hook);

#endif
