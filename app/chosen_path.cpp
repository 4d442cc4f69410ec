#include "app/chosen_path.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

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
    const int sep = path.Find(wxFILE_SEP_PATH, true);
    if (sep == wxNOT_FOUND)
    {
        dir.clear();
        name = path;
        return;
    }
    dir = sep == 0 ? wxString(wxFILE_SEP_PATH) : path.Left(sep);
    name = path.Mid(sep + 1);
}
