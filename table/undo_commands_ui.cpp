// Edit/Undo and Edit/Redo over the table's history, and the modified mark that follows it.
#include "app/TrFrame.h"
#include "grid/table_change.h"

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

void TavrelFrame::RecordStep(TableChange&& change, const wxString& name)
{
    if (change.IsEmpty())
        return;
    // Store brings the Undo and Redo items up to date itself.
    m_history.Store(new TableCommand(m_grid, std::move(change), name));
    ShowCursorCellChange();
    RefreshChecks();
    UpdateStatusLine(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
}

void TavrelFrame::SyncModifiedWithHistory()
{
    // Back at the state last saved the table is clean again, unless that save left cells out;
    // anywhere else it is modified.
    if (m_history.IsDirty() || m_savedLeavesOut)
        MarkModified();
    else
    {
        m_modified = false;
        ShowTitle();
    }
    m_history.SetMenuStrings();
    ShowCursorCellChange();
    RefreshChecks();
    UpdateStatusLine(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
}

void TavrelFrame::ClearHistory()
{
    m_savedLeavesOut = false;
    m_history.ClearCommands();
    m_history.MarkAsSaved();
    m_history.SetMenuStrings();
}

wxTextCtrl* TavrelFrame::FocusedTextControl() const
{
    wxWindow* focus = wxWindow::FindFocus();
    for (wxWindow* w = focus; w; w = w->GetParent())
        if (w == m_entry || w == m_grid)
            return dynamic_cast<wxTextCtrl*>(focus);
    return nullptr;
}

void TavrelFrame::OnUndo(wxCommandEvent&)
{
    // Typing in the entry line or a cell editor keeps its own undo.
    if (wxTextCtrl* text = FocusedTextControl())
    {
        if (text->CanUndo())
            text->Undo();
        return;
    }
    if (m_grid->IsCellEditControlShown())
        return;
    if (m_history.Undo())
        SyncModifiedWithHistory();
}

void TavrelFrame::OnRedo(wxCommandEvent&)
{
    if (wxTextCtrl* text = FocusedTextControl())
    {
        if (text->CanRedo())
            text->Redo();
        return;
    }
    if (m_grid->IsCellEditControlShown())
        return;
    if (m_history.Redo())
        SyncModifiedWithHistory();
}

void TavrelFrame::OnMenuOpen(wxMenuEvent& event)
{
    m_history.ShowMenuLabels();
    event.Skip();
}

void TavrelFrame::CommitCellEdit()
{
    if (m_grid->IsCellEditControlEnabled())
        m_grid->DisableCellEditControl();
}
