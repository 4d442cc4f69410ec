// Edit/Undo and Edit/Redo over the table's history, and the modified mark that follows it.
#include "app/TrFrame.h"
#include "grid/table_change.h"

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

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
    m_document.Undo();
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
    m_document.Redo();
}

void TavrelFrame::OnMenuOpen(wxMenuEvent& event)
{
    m_document.History().ShowMenuLabels();
    event.Skip();
}

void TavrelFrame::CommitCellEdit()
{
    if (m_grid->IsCellEditControlEnabled())
        m_grid->DisableCellEditControl();
}
