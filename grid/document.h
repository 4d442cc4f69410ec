// The table on show as a document: its name and folder, its undo history, whether it holds
// changes not saved, and the one path every change to the table takes.
#ifndef TAVREL_GRID_DOCUMENT_H
#define TAVREL_GRID_DOCUMENT_H

#include "grid/undo_history.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <utility>

class wxGrid;
struct TableChange;

extern const char* const UntitledName; // "Untitled"

// What shows the document: the main window's title, entry line, cell checks and status line.
class DocumentView
{
public:
    // The title names the document, with the modified mark or without it.
    virtual void ShowTitle(bool modified) = 0;
    // The table changed: the entry line, the cell checks and the status line follow it.
    virtual void ShowChangedTable() = 0;

protected:
    ~DocumentView() = default;
};

class Document
{
public:
    // The history keeps the last historySteps steps; older ones are dropped.
    Document(DocumentView& view, int historySteps);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The grid the table's undo steps change, once the window has made it.
    void SetGrid(wxGrid* grid) { m_grid = grid; }
    // Called after anything that may change the table or whether it is modified: every
    // change, Undo and Redo, saving, naming, New and Open. The recovery file follows it.
    void SetListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // The name as the title shows it, the folder the file dialogs start in, and the two joined.
    const wxString& Name() const { return m_name; }
    const wxString& Folder() const { return m_folder; }
    wxString Path() const;
    bool IsUntitled() const;
    // The title shows the new name at once, without the modified mark: a document is named by
    // New, Open and start-up, which leave it unmodified.
    void SetName(const wxString& name);
    void SetFolder(const wxString& folder) { m_folder = folder; }

    // Every change to the table, made already, passes here: the change becomes an undo step
    // (unless it changed nothing), the document is marked modified, and the title, entry line,
    // checks and status line show it. An empty change still marks the document: the operator
    // did something that counts as a change.
    void Change(TableChange&& change, const wxString& name);
    // The same path for any undo step; no step marks the document without one.
    void Change(std::unique_ptr<wxCommand> step);
    // A change the history holds no step for; the title is touched only when the mark appears.
    void MarkModified() { Change(nullptr); }

    // Undo and Redo of the table's last step; false when there was none.
    bool Undo();
    bool Redo();

    // The table as it is now was written under this name: it is clean, and the title says so.
    void MarkSaved(const wxString& name);
    // The last save left cells holding text out: what is on show is not what was saved, so the
    // document stays modified until it is saved whole or cleared; Undo and Redo leave it so.
    void MarkSavedLeavingOut();
    bool SavedLeavesOut() const { return m_savedLeavesOut; }
    // The last save wrote the table file but not its cue list, so the cue list on disk is an
    // older one (or none): the document stays modified until a save writes both or it is
    // cleared; Undo and Redo leave it so, as no step brings the cue list on disk up to date.
    void MarkSavedWithoutCueList();
    // The last save was not complete: a command waiting on it stops.
    bool SaveIncomplete() const { return m_savedLeavesOut || m_cueListNotSaved; }
    // New and Open: no step to undo, and the table counts as saved.
    void ClearHistory();
    // The table on show came from a file that is not a table file, so no state of it is saved
    // anywhere: the document stays modified until it is saved or cleared, whatever Undo and
    // Redo do.
    void MarkNeverSaved() { MarkIncomplete(m_neverSaved); }

    // Modified: away from the state last saved, or that save was not complete, or a change was
    // marked without a step since the history last moved.
    bool IsModified() const;
    UndoHistory& History() { return m_history; }

private:
    // Stores the step (none: marks the document only); the entry line, checks and status line
    // follow the table when showTable.
    void Store(std::unique_ptr<wxCommand> step, bool showTable);
    // After Undo or Redo: the mark follows the history alone.
    void FollowHistory(bool wasModified);
    void Notify()
    {
        if (m_listener)
            m_listener();
    }
    // Sets one of the flags that keep the document modified (a save not complete, a table never
    // saved); the title shows the mark when it appears.
    void MarkIncomplete(bool& flag);

    DocumentView& m_view;
    wxGrid* m_grid = nullptr;
    wxString m_name;
    wxString m_folder;
    UndoHistory m_history;
    bool m_savedLeavesOut = false;
    bool m_cueListNotSaved = false;
    bool m_markedWithoutStep = false;
    bool m_neverSaved = false;
    std::function<void()> m_listener;
};

#endif
