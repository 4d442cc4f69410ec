#include "files/file_commands_ui.h"

#include "files/cue_list.h"
#include "files/recent_files_ui.h"
#include "files/recovery_ui.h"
#include "files/safe_write.h"
#include "files/stored_area_ui.h"
#include "files/table_format.h"
#include "grid/chosen_path.h"
#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/entry_line.h"
#include "grid/grid_table.h"
#include "grid/staged_table.h"
#include "grid/text_bytes.h"
#include "grid/window_services.h"
#include "grid/work_signs_ui.h"
#include "table/file_check.h"

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace
{
const char* const kWildcard = "Table files (*.tbl)|*.tbl";
// A file that would fill more cells than this is refused rather than loaded in part: the
// texts of so many cells alone take gigabytes.
constexpr long long kMaxLoadCells = 10'000'000;
constexpr int kResetColWidth = 50;

void ShowWriteFailure(const wxString& what, const wxString& path, const wxString& reason)
{
    wxMessageDialog(nullptr,
                    wxString::Format("%s could not be written:\n%s\n\n%s", what, path, reason),
                    "Warning", wxOK | wxICON_WARNING)
        .ShowModal();
}

// The table file was written but its cue list was not: what the equipment reads is not this
// table, and the document stays modified until a save writes both.
void ShowCueListFailure(const wxString& cuePath, const wxString& reason)
{
    const bool oldOneThere = FileCheckCache::RegularFileExists(TextToBytes(cuePath));
    wxMessageDialog(nullptr,
                    wxString::Format("The cue list could not be written:\n%s\n\n%s\n\nThe table "
                                     "file was saved, but %s. The table stays marked as modified.",
                                     cuePath, reason,
                                     oldOneThere ? "the cue list on disk is the old one"
                                                 : "there is no cue list on disk for it"),
                    "Warning", wxOK | wxICON_WARNING)
        .ShowModal();
}

void ShowUnreadable(const wxString& path, const wxString& reason)
{
    wxLogMessage("%s", wxString::Format("Can't Open File !!\n%s: %s", path, reason));
}

// Safe writing works on native paths. The window holds paths in the reversible text form of
// cell texts, and a reason comes back in the locale's encoding, which wxString converts from.
bool ReadFileAt(const wxString& path, std::string& bytes, wxString& reason)
{
    std::string why;
    const bool read = ReadRegularFile(TextToBytes(path), bytes, why);
    reason = wxString(why);
    return read;
}

bool WriteFileAt(const wxString& path, const std::string& bytes, wxString& reason,
                 const BeforeReplaceHook& beforeReplace)
{
    std::string why;
    const bool written = WriteFileSafely(TextToBytes(path), bytes, why, beforeReplace);
    reason = wxString(why);
    return written;
}

} // namespace

bool FitsLoadLimit(const TableExtent& extent, wxString& reason)
{
    if (static_cast<long long>(std::max(extent.rows, kWorkingRows)) *
            std::max(extent.cols, kWorkingCols) <=
        kMaxLoadCells)
        return true;
    reason =
        wxString::Format("the table is too large (%d rows, %d columns)", extent.rows, extent.cols);
    return false;
}

wxString FileCommands::StartDirectory() const
{
    return m_document.Folder().empty() ? wxGetHomeDir() : m_document.Folder();
}

FileCommands::Reading FileCommands::ReadTableFile(const wxString& path, StagedTable& staged)
{
    // The file is read whole, then taken apart off the grid, before anything of the table on
    // show changes; a large one shows its progress, and Cancel leaves everything as it was.
    std::string bytes;
    wxString reason;
    if (!ReadFileAt(path, bytes, reason))
    {
        ShowUnreadable(path, reason);
        return Reading::Failed;
    }
    {
        ProgressSign progress(m_window.MainWindow(), "Open", wxString::Format("Reading %s", path),
                              ShowsBusyCursorForBytes(static_cast<long long>(bytes.size())), true);
        if (!ParseTableFile(bytes, staged, progress))
            return Reading::Cancelled;
    }
    if (staged.Refused())
    {
        // Said with the whole file's extent, which the reading stopped short of.
        FitsLoadLimit(MeasureTableFile(bytes), reason);
        ShowUnreadable(path, reason);
        return Reading::Failed;
    }
    return Reading::Read;
}

StagedTable FileCommands::LimitedTable() const
{
    StagedTable staged([](const TableExtent& extent) {
        wxString reason;
        return FitsLoadLimit(extent, reason);
    });
    // As wide as the grid will be once the document is reset.
    staged.ExpectColumns(std::max(m_grid->GetNumberCols(), kWorkingCols));
    return staged;
}

bool FileCommands::LoadTable(const wxString& path)
{
    StagedTable staged = LimitedTable();
    if (ReadTableFile(path, staged) != Reading::Read)
        return false;
    FillGrid(staged);
    return true;
}

void FileCommands::FillGrid(StagedTable& staged)
{
    {
        const BusySign busy(static_cast<long long>(staged.Extent().rows) * staged.Extent().cols);
        wxGridUpdateLocker batch(m_grid);
        // Every stored column gets a place before the first cell goes in; the rows come with
        // their cells.
        GrowGrid(m_grid, 0, staged.Extent().cols);
        staged.MoveInto(m_grid);
    }
    // The entry line shows the cursor cell of the new table, so an ENTER before any cursor move
    // writes back the text that is there instead of the line's old (or empty) text.
    m_entry.Show(SafeCellValue(m_grid, m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol()));
    m_window.RefreshChecks();
}

bool FileCommands::SaveTable(const wxString& path) { return SaveTableAs(path, m_document.Name()); }

bool FileCommands::SaveTableAs(const wxString& path, const wxString& name)
{
    const BusySign busy(TableCells(m_grid));
    TableFiles files;
    {
        GridTable table(m_grid);
        wxGridUpdateLocker batch(m_grid);
        files = FormatTableFiles(table);
    }

    wxString reason;
    if (!WriteFileAt(path, files.table, reason, m_beforeReplace))
    {
        ShowWriteFailure("The table file", path, reason);
        return false;
    }

    const wxString cuePath = BytesToText(CueListPath(TextToBytes(path)));
    bool cueListFailed = false;
    if (cuePath == path)
    {
        wxMessageDialog(nullptr,
                        wxString::Format("The table was saved as %s.\nIts cue list would have "
                                         "the same name, so no cue list was written.",
                                         path),
                        "Warning", wxOK | wxICON_WARNING)
            .ShowModal();
    }
    else if (!WriteFileAt(cuePath, files.cueList, reason, m_beforeReplace))
    {
        cueListFailed = true;
        ShowCueListFailure(cuePath, reason);
    }

    m_document.MarkSaved(name);
    if (cueListFailed)
        m_document.MarkSavedWithoutCueList();
    ReportCellsLeftOut();
    return true;
}

void FileCommands::ReportCellsLeftOut()
{
    // Found afresh: what was saved is the table as it is now, however its cells were written.
    m_storedArea.Forget();
    const LeftOut out = m_storedArea.FindLeftOut();
    if (!out.Any())
        return;
    // What the operator sees is not what was saved: the table stays modified, so closing and
    // the commands that save first still ask.
    m_document.MarkSavedLeavingOut();
    wxString message = "The table was saved, but cells holding text were left out of it.\n";
    message += DescribeLeftOut(out, m_storedArea.Get());
    message += "\n\nThe table stays marked as modified.";
    wxMessageDialog(nullptr, message, "Warning", wxOK | wxICON_WARNING).ShowModal();
}

bool FileCommands::SaveCurrent()
{
    if (m_document.IsUntitled())
        return SaveAsDialog();
    // Another program may have changed or deleted the file since it was read or saved.
    switch (m_onDisk.BeforeSave())
    {
    case ChangedOnDisk::SaveAnswer::Write:
        break;
    case ChangedOnDisk::SaveAnswer::SaveAs:
        return SaveAsDialog();
    case ChangedOnDisk::SaveAnswer::Cancel:
        return false;
    }
    const wxString path = m_document.Path();
    if (!SaveTable(path))
        return false;
    // The table file is the one written now, even when its cue list was not.
    m_onDisk.RememberSaved(path);
    // A save that left cells out or missed the cue list is not complete: a command waiting on
    // it stops.
    return !m_document.SaveIncomplete();
}

bool FileCommands::SaveBeforeStep()
{
    if (!m_document.IsModified())
        return true;
    wxMessageDialog prompt(nullptr, "File is modied.\nDo you want to save it before open ?",
                           "Warning", wxYES_NO | wxCANCEL);
    switch (prompt.ShowModal())
    {
    case wxID_YES:
        // A save that did not complete stops the command, so nothing is lost.
        return SaveCurrent();
    case wxID_NO:
        return true;
    default:
        // Cancel, Escape or the prompt's close box: the command stops, nothing changes.
        return false;
    }
}

void FileCommands::OnNew(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    if (!SaveBeforeStep())
        return;
    ResetDocument();
    m_document.ClearHistory();
}

void FileCommands::OnOpen(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    if (!SaveBeforeStep())
        return;
    const wxString path = ChooseFile(m_window.MainWindow(), "Open File", StartDirectory(), "",
                                     kWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path.empty())
        OpenPath(path);
}

void FileCommands::OnOpenRecent(wxCommandEvent& event)
{
    if (!m_recent)
        return;
    const wxString path = m_recent->PathFor(event.GetId());
    if (path.empty())
        return;
    CommitCellEdit(m_grid);
    if (!SaveBeforeStep())
        return;
    // A table that is gone is said so and leaves the list; one that cannot be read stays.
    if (!OpenPath(path) && !wxFileName::Exists(path))
        m_recent->Remove(path);
}

bool FileCommands::OpenDropped(const wxArrayString& paths)
{
    for (const wxString& path : paths)
    {
        if (!path.Lower().EndsWith(".tbl"))
            continue;
        CommitCellEdit(m_grid);
        return SaveBeforeStep() && OpenPath(path);
    }
    return false;
}

bool FileCommands::OpenPath(const wxString& path)
{
    // The file is read before anything of the current table goes, so a file that cannot be
    // read, or whose reading was cancelled, leaves the table, its name, its modified mark and
    // its undo history as they were.
    const FileIdentity seen = ChangedOnDisk::Look(path);
    StagedTable staged = LimitedTable();
    if (ReadTableFile(path, staged) != Reading::Read)
        return false;
    // Clearing the old table and showing the new one go over every cell of both.
    const BusySign busy(TableCells(m_grid) +
                        static_cast<long long>(staged.Extent().rows) * staged.Extent().cols);
    wxString dir, name;
    SplitChosenPath(path, dir, name);
    m_document.SetFolder(dir);
    ResetDocument();
    m_document.ClearHistory();
    m_document.SetName(name);
    FillGrid(staged);
    m_onDisk.RememberRead(m_document.Path(), seen);
    if (m_recent)
        m_recent->Add(m_document.Path());
    return true;
}

void FileCommands::OnSave(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    SaveCurrent();
}

void FileCommands::OnSaveAs(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    SaveAsDialog();
}

void FileCommands::OnExit(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    if (m_document.IsModified() && !SaveAsDialog())
        return; // cancelled or failed: closing now would lose the changes
    m_window.MainWindow()->Close(true);
}

void FileCommands::OnClose(wxCloseEvent& event)
{
    wxWindow* window = m_window.MainWindow();
    // Text typed in a cell counts as a change like any other.
    CommitCellEdit(m_grid);
    if (!m_document.IsModified() || !event.CanVeto())
    {
        // Closed without a chance to ask: changes not saved stay in the recovery file.
        m_recovery.Closing(false);
        window->Destroy();
        return;
    }
    wxMessageDialog prompt(window, "File is modified.\nDo you want to save it before closing ?",
                           "Warning", wxYES_NO | wxCANCEL);
    switch (prompt.ShowModal())
    {
    case wxID_YES:
        if (SaveCurrent())
        {
            m_recovery.Closing(false);
            window->Destroy();
        }
        else
            event.Veto();
        break;
    case wxID_NO:
        m_recovery.Closing(true);
        window->Destroy();
        break;
    default:
        event.Veto();
        break;
    }
}

bool FileCommands::SaveAsDialog()
{
    const wxString startDir = StartDirectory();
    for (;;)
    {
        const wxString chosen = ChooseFile(m_window.MainWindow(), "Save As", startDir,
                                           "Untitled.tbl", kWildcard, wxFD_SAVE);
        if (chosen.empty())
            return false;

        wxString dir, name;
        SplitChosenPath(chosen, dir, name);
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

bool FileCommands::SaveUnderName(const wxString& name, const wxString& dir, const wxString& path)
{
    // A failed save leaves the document its old name, title and modified mark.
    if (!SaveTableAs(path, name))
        return false;
    m_document.SetFolder(dir);
    m_onDisk.RememberSaved(path);
    if (m_recent)
        m_recent->Add(path);
    return !m_document.SaveIncomplete();
}

void FileCommands::OpenAtStartup(const wxString& given)
{
    if (given.empty())
        return;
    // The dialogs start in the table's folder, and Save writes the file that was read,
    // whatever the current folder is later.
    const wxString path = AbsolutePath(given);
    wxString dir, name;
    SplitStartupPath(path, dir, name);
    m_document.SetFolder(dir);
    m_document.SetName(name);
    // A file that is there but cannot be read must not become an empty table under its
    // name, which the next Save would write over it. A missing one is a new table, and a file
    // that appears there meanwhile is one another program made.
    const FileIdentity seen = ChangedOnDisk::Look(path);
    const bool loaded = LoadTable(path);
    if (!loaded && FileCheckCache::RegularFileExists(TextToBytes(path)))
    {
        m_document.SetName(UntitledName);
        return;
    }
    m_onDisk.RememberRead(m_document.Path(), seen);
    if (loaded && m_recent)
        m_recent->Add(m_document.Path());
}

bool FileCommands::ReloadFromDisk()
{
    // Read as Open reads: whole or not at all, so a file that cannot be read leaves the table,
    // its name and its history as they were.
    return OpenPath(m_document.Path());
}

bool FileCommands::OfferRecovery()
{
    return m_recovery.OfferOrphans(
        m_window.MainWindow(), [this](const RecoveryRecord& record) { RecoverDocument(record); });
}

void FileCommands::RecoverDocument(const RecoveryRecord& record)
{
    ResetDocument();
    m_document.ClearHistory();
    if (record.originalPath != RecoveryUntitled)
    {
        const wxString path = BytesToText(record.originalPath);
        wxString dir, name;
        SplitStartupPath(path, dir, name);
        m_document.SetFolder(dir);
        m_document.SetName(name);
        // As the program that kept the changes knew the file: Save asks when another program
        // changed it since.
        m_onDisk.RememberRead(path, record.originalIdentity);
    }
    StagedTable staged;
    staged.ExpectColumns(m_grid->GetNumberCols());
    ParseTableFile(record.table, staged);
    FillGrid(staged);
    // Nothing of it is saved: the title says so, closing asks, and Save writes the file it
    // came from. Undo back to this state does not make it saved either.
    m_document.MarkNeverSaved();
}

void FileCommands::ResetDocument()
{
    const BusySign busy(TableCells(m_grid));
    m_entry.Show("");
    wxGridUpdateLocker batch(m_grid);
    m_grid->ClearGrid();
    // A fresh table shows its columns in their own order.
    m_grid->ResetColPos();
    // A grid made small by deletions becomes a working table again; a larger one keeps its size.
    GrowGrid(m_grid, 0, kWorkingCols);
    m_grid->SetDefaultColSize(kResetColWidth, true);
    for (int c = 0; c < m_grid->GetNumberCols(); ++c)
        m_grid->SetColLabelValue(c, "");
    // Deleting and re-adding the rows also drops every cell's colour and the selection.
    const int rows = m_grid->GetNumberRows();
    if (rows > 0)
        m_grid->DeleteRows(0, rows);
    m_grid->AppendRows(std::max(rows, kWorkingRows));
    m_document.SetName(UntitledName);
    m_onDisk.Forget();
    m_window.RefreshChecks();
}
