// Reading a table file whole, and writing a file so that a failure never damages the old one.
#ifndef TAVREL_SAFE_WRITE_UI_H
#define TAVREL_SAFE_WRITE_UI_H

#include <wx/string.h>

#include <string>

// Reads a regular file whole. Directories, FIFOs and devices are refused without blocking.
bool ReadRegularFile(const wxString& path, std::string& bytes);

// Writes the bytes to a temporary file beside the target and renames it over the target.
// A symbolic link is kept and its target replaced; the replaced file's permissions are kept.
// On failure the target is unchanged and reason says why.
bool WriteFileSafely(const wxString& path, const std::string& bytes, wxString& reason);

#endif
