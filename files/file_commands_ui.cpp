// The File menu: New, Open, Save, Save As, Exit, the close box, and the table reader and writer
// over the grid.
#include "app/TrFrame.h"
#include "app/grid_table.h"
#include "app/text_bytes.h"
#include "files/cue_list.h"
#include "files/safe_write_ui.h"
#include "files/table_format.h"

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace
{
const char* const kWildcard = "Table files (*.tbl)|*.tbl";
const char* const kDialogName = "filedlg";

wxString JoinPath(const wxString& dir, const wxString& name)
{
    if (dir.empty())
        return name;
    if (dir.EndsWith(wxFILE_SEP_PATH))
        return dir + name;
    return dir + wxFILE_SEP_PATH + name;
}

void ShowWriteFailure(const wxString& what, const wxString& path, const wxString& reason)
{
    wxMessageDialog(nullptr, wxString::Format("%s could not be written:\n%s\n\n%s", what, path, reason),
                    "Warning", wxOK | wxICON_WARNING)
        .ShowModal();
}
} // namespace

wxString TavrelFrame::DocumentPath() const { return JoinPath(m_dirName, m_fileName); }

wxString TavrelFrame::StartDirectory() const
{
    return m_dirName.empty() ? wxGetHomeDir() : m_dirName;
}

bool TavrelFrame::LoadTable(const wxString& path)
{
    std::string bytes;
    if (!ReadRegularFile(path, bytes))
    {
        wxLogMessage("Can't Open File !!");
        return false;
    }
    {
        GridTable table(m_grid);
        wxGridUpdateLocker batch(m_grid);
        ParseTableFile(bytes, table);
    }
    RefreshChecks();
    return true;
}

bool TavrelFrame::SaveTable(const wxString& path)
{
    TableFiles files;
    {
        GridTable table(m_grid);
        wxGridUpdateLocker batch(m_grid);
        files = FormatTableFiles(table);
    }

    wxString reason;
    if (!WriteFileSafely(path, files.table, reason))
    {
        ShowWriteFailure("The table file", path, reason);
        return false;
    }

    const wxString cuePath = BytesToText(CueListPath(TextToBytes(path)));
    if (cuePath == path)
    {
        wxMessageDialog(nullptr,
                        wxString::Format("The table was saved as %s.\nIts cue list would have "
                                         "the same name, so no cue list was written.",
                                         path),
                        "Warning", wxOK | wxICON_WARNING)
            .ShowModal();
    }
    else if (!WriteFileSafely(cuePath, files.cueList, reason))
    {
        ShowWriteFailure("The cue list", cuePath, reason);
    }

    m_modified = false;
    ShowTitle();
    m_history.MarkAsSaved();
    return true;
}

bool TavrelFrame::SaveCurrent()
{
    return IsUntitled() ? SaveAsDialog() : SaveTable(DocumentPath());
}

bool TavrelFrame::SaveBeforeStep()
{
    if (!m_modified)
        return true;
    wxMessageDialog prompt(nullptr, "File is modied.\nDo you want to save it before open ?",
                           "Warning", wxYES_NO);
    if (prompt.ShowModal() != wxID_YES)
        return true;
    // A save that did not complete stops the command, so nothing is lost.
    return SaveCurrent();
}

void TavrelFrame::OnNew(wxCommandEvent&)
{
    if (!SaveBeforeStep())
        return;
    m_modified = false;
    ResetDocument();
    ClearHistory();
}

void TavrelFrame::OnOpen(wxCommandEvent&)
{
    if (!SaveBeforeStep())
        return;
    wxFileDialog dialog(this, "Open File", StartDirectory(), "", kWildcard, wxFD_OPEN,
                        wxDefaultPosition, wxDefaultSize, kDialogName);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_modified = false;
    m_dirName = dialog.GetDirectory();
    ResetDocument();
    ClearHistory();
    SetDocumentName(dialog.GetFilename());
    LoadTable(JoinPath(dialog.GetDirectory(), dialog.GetFilename()));
}

void TavrelFrame::OnSave(wxCommandEvent&) { SaveCurrent(); }

void TavrelFrame::OnSaveAs(wxCommandEvent&) { SaveAsDialog(); }

void TavrelFrame::OnExit(wxCommandEvent&)
{
    if (m_modified && !SaveAsDialog())
        return; // cancelled or failed: closing now would lose the changes
    Close(true);
}

void TavrelFrame::OnClose(wxCloseEvent& event)
{
    if (!m_modified || !event.CanVeto())
    {
        Destroy();
        return;
    }
    wxMessageDialog prompt(this, "File is modified.\nDo you want to save it before closing ?",
                           "Warning", wxYES_NO | wxCANCEL);
    switch (prompt.ShowModal())
    {
    case wxID_YES:
        if (SaveCurrent())
            Destroy();
        else
            event.Veto();
        break;
    case wxID_NO:
        Destroy();
        break;
    default:
        event.Veto();
        break;
    }
}

bool TavrelFrame::SaveAsDialog()
{
    const wxString startDir = StartDirectory();
    for (;;)
    {
        wxFileDialog dialog(this, "Save As", startDir, "Untitled.tbl", kWildcard, wxFD_SAVE,
                            wxDefaultPosition, wxDefaultSize, kDialogName);
        if (dialog.ShowModal() != wxID_OK)
            return false;

        const wxString dir = dialog.GetDirectory();
        wxString name = dialog.GetFilename();
        // The name remembered, the file written and its cue list all carry the ".tbl".
        if (!name.Contains(".tbl"))
            name += ".tbl";
        const wxString path = JoinPath(dir, name);

        if (wxFile::Exists(path))
        {
            wxMessageDialog prompt(nullptr, wxString::Format("%s exist, over write", path),
                                   "Warning", wxYES_NO | wxNO_DEFAULT);
            if (prompt.ShowModal() != wxID_YES)
                continue;
        }
        return SaveUnderName(name, dir, path);
    }
}

bool TavrelFrame::SaveUnderName(const wxString& name, const wxString& dir, const wxString& path)
{
    const wxString oldName = m_fileName;
    m_fileName = name;
    if (!SaveTable(path))
    {
        m_fileName = oldName; // the document keeps its old name, title and modified mark
        return false;
    }
    m_dirName = dir;
    return true;
}
