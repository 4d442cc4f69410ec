#include "grid/chosen_path.h"

#include "grid/text_bytes.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

#include <cstring>
#include <string>

#include <unistd.h>

wxString JoinPath(const wxString& dir, const wxString& name)
{
    if (dir.empty())
        return name;
    if (dir.EndsWith(wxFILE_SEP_PATH))
        return dir + name;
    return dir + wxFILE_SEP_PATH + name;
}

wxString ChosenPath(const wxString& path, const wxString& dir, const wxString& name)
{
    // Under the toolkit's dialog test hooks GetPath() is empty; the other two are right there.
    return path.empty() ? JoinPath(dir, name) : path;
}

wxString ChosenPath(const wxFileDialog& dialog)
{
    return ChosenPath(dialog.GetPath(), dialog.GetDirectory(), dialog.GetFilename());
}

void SplitChosenPath(const wxString& path, wxString& dir, wxString& name)
{
    SplitStartupPath(path, dir, name);
    // The folder without its separator, as the dialogs give folders; the root keeps its own.
    if (dir.length() > 1)
        dir.RemoveLast();
}

void SplitStartupPath(const wxString& path, wxString& dir, wxString& name)
{
    const int sep = path.Find(wxFILE_SEP_PATH, true);
    if (sep == wxNOT_FOUND)
    {
        dir.clear();
        name = path;
        return;
    }
    dir = path.Left(sep + 1);
    name = path.Mid(sep + 1);
}

wxString AbsolutePath(const wxString& path)
{
    if (path.empty() || path[0] == wxFILE_SEP_PATH)
        return path;
    // The current folder as bytes, so a folder name that is not UTF-8 survives.
    std::string cwd(4096, '\0');
    if (!::getcwd(cwd.data(), cwd.size()))
        return path;
    cwd.resize(std::strlen(cwd.c_str()));
    return JoinPath(BytesToText(cwd), path);
}
