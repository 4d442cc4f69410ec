#include "app/chosen_path.h"

#include "app/TrFrame.h"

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
    SplitStartupPath(path, dir, name);
    // The folder without its separator, as the dialogs give folders; the root keeps its own.
    if (dir.length() > 1)
        dir.RemoveLast();
}
