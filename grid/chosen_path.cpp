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

wxString ChooseFile(wxWindow* parent, const wxString& title, const wxString& dir,
                    const wxString& name, const wxString& wildcard, long style)
{
    // GTK's file chooser restarts a short timer whenever the text of its name field changes
    // (the dialog fills it in, and so does the operator typing), and stops the timer only when
    // the chooser is finalised, which its folder reading delays. Deleted at once, before the
    // caller loads or saves a large table without letting the event loop run, the timer then
    // fires on the destroyed chooser, and GTK logs a run of criticals. Deleted once the loop is
    // idle again, after the caller's work, the chooser has had its timer run while whole.
    auto* dialog = new wxFileDialog(parent, title, dir, name, wildcard, style, wxDefaultPosition,
                                    wxDefaultSize, "filedlg");
    const wxString path = dialog->ShowModal() == wxID_OK ? ChosenPath(*dialog) : wxString();
    dialog->Destroy();
    return path;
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
