/*
 * Reads and writes table files through std::filesystem and the toolkit. Reading checks for a
 * regular file and reads by its measured size. Writing resolves a symbolic link to its target,
 * refuses folders, and lets wxTempFile write beside the target and commit. Failures come back as
 * the system's error text.
 */
#include "files/safe_write_ui.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

bool ReadRegularFile(const wxString& path, std::string& bytes)
{
    const fs::path p(path.fn_str().data());
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    if (path.empty() || !fs::is_regular_file(p, ec))
        return false;
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0)
        return false;
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), size);
    // A read shorter than the measured size keeps only the bytes got; only a bad stream fails.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
}

namespace
{
wxString ErrorText(int code) { return wxSysErrorMsgStr(code); }

// The file a write really replaces: a symbolic link's target, so the link survives.
wxString WriteTarget(const wxString& path)
{
    const fs::path p(path.fn_str().data());
    std::error_code ec;
    if (!fs::is_symlink(p, ec))
        return path;
    const fs::path target = fs::weakly_canonical(p, ec);
    // weakly_canonical resolves every link in the path; on error the link path itself is used.
    return ec ? path : wxString(target.c_str(), *wxConvFileName);
}
} // namespace

bool WriteFileSafely(const wxString& path, const std::string& bytes, wxString& reason)
{
    const wxString target = WriteTarget(path);
    std::error_code ec;
    if (fs::is_directory(fs::path(target.fn_str().data()), ec))
    {
        reason = "The path names a folder.";
        return false;
    }

    // The toolkit would show its own error boxes; the caller reports one clear message instead.
    wxLogNull quiet;
    wxTempFile temp;
    // errno is cleared before each step so an older error number is not reported.
    errno = 0;
    if (!temp.Open(target))
    {
        reason = ErrorText(errno);
        return false;
    }
    errno = 0;
    if (!temp.Write(bytes.data(), bytes.size()) || !temp.Flush())
    {
        reason = ErrorText(errno);
        temp.Discard();
        return false;
    }
    errno = 0;
    if (!temp.Commit())
    {
        reason = ErrorText(errno);
        return false;
    }
    return true;
}
