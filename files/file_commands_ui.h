// The File menu: New, Open, Save, Save As, Exit, the close box, the table named at start-up, and
// the table reader and writer over the grid.
#ifndef TAVREL_FILES_FILE_COMMANDS_UI_H
#define TAVREL_FILES_FILE_COMMANDS_UI_H

#include "files/changed_on_disk_ui.h"
#include "files/recovery_ui.h"
#include "files/safe_write.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include <string>
#include <utility>

class Document;
class EntryLine;
class RecentFiles;
class RecoveryKeeper;
struct RecoveryRecord;
class StagedTable;
class StoredAreaCache;
class WindowServices;
class wxGrid;
struct TableExtent;

// Whether the grid can hold a table of this extent, as loaded whole; when not, reason says why.
// The grid is never smaller than the working size, whatever the file holds.
bool FitsLoadLimit(const TableExtent& extent, wxString& reason);

class FileCommands : public wxEvtHandler
{
public:
    FileCommands(Document& document, wxGrid* grid, EntryLine& entry, StoredAreaCache& storedArea,
                 WindowServices& window, RecoveryKeeper& recovery)
        : m_document(document), m_grid(grid), m_entry(entry), m_storedArea(storedArea),
          m_window(window), m_recovery(recovery),
          m_onDisk(document, grid, window, [this] { return ReloadFromDisk(); })
    {
        // A recovered table still knows which state of its file it was read from or saved to.
        m_recovery.SetIdentitySource([this] { return m_onDisk.Remembered(); });
    }

    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    // File/Open Recent's items: the same question first as Open.
    void OnOpenRecent(wxCommandEvent& event);
    // Files dropped on the window: the first table file among them opens, after the same
    // question as Open. Whether one was opened.
    bool OpenDropped(const wxArrayString& paths);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // The window became active: a table file changed by another program is reported then.
    void OnActivate(wxActivateEvent& event) { m_onDisk.OnActivate(event); }

    // The table named on the command line: read when it can be, a new table under its name
    // when it is missing.
    void OpenAtStartup(const wxString& path);
    // The list of File/Open Recent, which opens and saves add to.
    void SetRecentFiles(RecentFiles* recent) { m_recent = recent; }

    // Offers the recovery files that programs no longer running left behind; whether a table
    // was recovered.
    bool OfferRecovery();
    // Puts a recovered table on show, modified, under the name it had.
    void RecoverDocument(const RecoveryRecord& record);

    // Both return whether the table file was read or written. A table file is read whole, with
    // the grid grown to hold every stored row and column, or not at all.
    bool LoadTable(const wxString& path);
    bool SaveTable(const wxString& path);

    // An empty working table named Untitled; the undo history and the modified mark are the
    // caller's.
    void ResetDocument();

    // The question the commands that replace the table ask first when it holds changes not
    // saved: whether the command may go on (the table was saved, or its changes given up).
    bool SaveBeforeStep();

    // Called by each file a save writes, just before the new file replaces the old one. Tests
    // set it to make the save fail at that point.
    void SetBeforeReplaceHook(BeforeReplaceHook hook) { m_beforeReplace = std::move(hook); }

private:
    enum class Reading
    {
        Read,
        Failed,   // said to the operator
        Cancelled // by the operator, in the progress dialog
    };
    // Reads a table file whole into a table off the grid.
    Reading ReadTableFile(const wxString& path, StagedTable& staged);
    // A table off the grid that refuses a file the grid could not hold (FitsLoadLimit).
    StagedTable LimitedTable() const;
    // Puts a table read off the grid on show, into the grid as ResetDocument left it.
    void FillGrid(StagedTable& staged);
    bool SaveTableAs(const wxString& path, const wxString& name);
    // Reads the table file whole and makes it the document; false, said to the operator, when
    // it cannot be read.
    bool OpenPath(const wxString& path);
    void ReportCellsLeftOut();
    bool SaveCurrent();
    bool SaveAsDialog();
    bool SaveUnderName(const wxString& name, const wxString& dir, const wxString& path);
    wxString StartDirectory() const;
    bool ReloadFromDisk();

    Document& m_document;
    wxGrid* m_grid;
    EntryLine& m_entry;
    StoredAreaCache& m_storedArea;
    WindowServices& m_window;
    RecoveryKeeper& m_recovery;
    RecentFiles* m_recent = nullptr;
    BeforeReplaceHook m_beforeReplace;
    ChangedOnDisk m_onDisk;
};

#endif
