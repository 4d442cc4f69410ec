#include "table/undo_commands_ui.h"

#include "grid/document.h"
#include "grid/entry_line.h"
#include "grid/work_signs_ui.h"

#include <wx/grid.h>

#include <algorithm>
#include <wx/textctrl.h>

void UndoCommands::OnUndo(wxCommandEvent&)
{
    // Typing in the entry line or a cell editor keeps its own undo.
    if (wxTextCtrl* text = m_entry.FocusedTextControl(m_grid))
    {
        if (text->CanUndo())
            text->Undo();
        return;
    }
    if (m_grid->IsCellEditControlShown())
        return;
    // A step can hold the whole table (a Clear, a deletion of every row), and the table can be
    // empty before it is undone.
    const BusySign busy(std::max(TableCells(m_grid), m_document.History().UndoCells()));
    m_document.Undo();
}

void UndoCommands::OnRedo(wxCommandEvent&)
{
    if (wxTextCtrl* text = m_entry.FocusedTextControl(m_grid))
    {
        if (text->CanRedo())
            text->Redo();
        return;
    }
    if (m_grid->IsCellEditControlShown())
        return;
    const BusySign busy(std::max(TableCells(m_grid), m_document.History().RedoCells()));
    m_document.Redo();
}

void UndoCommands::OnMenuOpen(wxMenuEvent& event)
{
    m_document.History().ShowMenuLabels();
    event.Skip();
}
