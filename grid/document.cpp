/*
 * Keeps whether the document is modified as the undo history's dirty mark plus four flags, and
 * sends every change, Undo, Redo, save, naming and clear through methods that update the history
 * first, then the view, then the listener. Each entry point reads IsModified before it acts, so
 * the title's mark is redrawn only when it appears or goes. SetGrid must come before the first
 * table change, since each TableCommand is built on m_grid.
 */
#include "grid/document.h"

#include "grid/chosen_path.h"
#include "grid/table_change.h"

const char* const UntitledName = "Untitled";

Document::Document(DocumentView& view, int historySteps) : m_view(view), m_history(historySteps) {}

wxString Document::Path() const { return JoinPath(m_folder, m_name); }

bool Document::IsUntitled() const { return m_name == UntitledName; }

void Document::SetName(const wxString& name)
{
    m_name = name;
    m_view.ShowTitle(false);
    Notify();
}

void Document::Change(TableChange&& change, const wxString& name)
{
    if (change.IsEmpty())
        Change(nullptr);
    else
    {
        // Widths alone change nothing the entry line, the checks or the status line show.
        const bool textsShown = !change.HoldsWidthsOnly();
        Store(std::make_unique<TableCommand>(m_grid, std::move(change), name), textsShown);
    }
}

void Document::Change(std::unique_ptr<wxCommand> step) { Store(std::move(step), true); }

void Document::Store(std::unique_ptr<wxCommand> step, bool showTable)
{
    // Read before storing: the title changes only on the step from clean to modified, not on every
    // change.
    const bool wasModified = IsModified();
    if (step)
    {
        // Store brings the Undo and Redo items up to date itself.
        m_history.Store(step.release());
        if (showTable)
            m_view.ShowChangedTable();
    }
    else
        m_markedWithoutStep = true;
    if (!wasModified)
        m_view.ShowTitle(true);
    Notify();
}

bool Document::Undo()
{
    const bool wasModified = IsModified();
    if (!m_history.Undo())
        return false;
    FollowHistory(wasModified);
    return true;
}

bool Document::Redo()
{
    const bool wasModified = IsModified();
    if (!m_history.Redo())
        return false;
    FollowHistory(wasModified);
    return true;
}

void Document::FollowHistory(bool wasModified)
{
    // Back at the state last saved the table is clean again, unless that save was not complete;
    // anywhere else it is modified.
    m_markedWithoutStep = false;
    // Example: save, change a cell, Undo. IsDirty is false and no flag is set, so the mark goes.
    // Had that save left cells out, SaveIncomplete would keep the mark.
    if (!IsModified())
        m_view.ShowTitle(false);
    else if (!wasModified)
        m_view.ShowTitle(true);
    m_history.SetMenuStrings();
    m_view.ShowChangedTable();
    Notify();
}

void Document::MarkSaved(const wxString& name)
{
    m_name = name;
    m_history.MarkAsSaved();
    m_savedLeavesOut = false;
    m_cueListNotSaved = false;
    m_markedWithoutStep = false;
    m_neverSaved = false;
    m_view.ShowTitle(false);
    Notify();
}

void Document::MarkSavedLeavingOut() { MarkIncomplete(m_savedLeavesOut); }

void Document::MarkSavedWithoutCueList() { MarkIncomplete(m_cueListNotSaved); }

// The flag is taken by reference, so the three incomplete states share one path and differ only in
// which member is set.
void Document::MarkIncomplete(bool& flag)
{
    const bool wasModified = IsModified();
    flag = true;
    if (!wasModified)
        m_view.ShowTitle(true);
    Notify();
}

void Document::ClearHistory()
{
    m_savedLeavesOut = false;
    m_cueListNotSaved = false;
    m_markedWithoutStep = false;
    m_neverSaved = false;
    m_history.ClearCommands();
    // With commands cleared, marked saved and every flag reset above, IsModified is false
    // afterwards.
    m_history.MarkAsSaved();
    m_history.SetMenuStrings();
    Notify();
}

bool Document::IsModified() const
{
    // Any single cause is enough for the document to count as modified.
    return m_history.IsDirty() || SaveIncomplete() || m_markedWithoutStep || m_neverSaved;
}
