/*
 * Keeps the Edit menu's Undo and Redo items enabled to match the history after every change, but
 * only marks their labels stale. ShowMenuLabels then relabels them at most once for any run of
 * changes. UndoCells and RedoCells report how many cells the step next undone or redone holds.
 */
#include "grid/undo_history.h"

#include "grid/table_change.h"

#include <wx/menu.h>

namespace
{
void EnableItem(wxMenu& menu, int id, bool enable)
{
    // Menus without the item are skipped, and Enable runs only when the state really changes.
    if (menu.FindItem(id) && menu.IsEnabled(id) != enable)
        menu.Enable(id, enable);
}

long long CellsOf(const wxList::compatibility_iterator& node)
{
    const auto* step = node ? dynamic_cast<const TableCommand*>(node->GetData()) : nullptr;
    return step ? step->Cells() : 0;
}
} // namespace

void UndoHistory::SetMenuStrings()
{
    if (wxMenu* menu = GetEditMenu())
    {
        EnableItem(*menu, wxID_UNDO, CanUndo());
        EnableItem(*menu, wxID_REDO, CanRedo());
    }
    m_labelsStale = true;
}

long long UndoHistory::UndoCells() const { return CellsOf(m_currentCommand); }

long long UndoHistory::RedoCells() const
{
    // With no current command every step is undone, so Redo would run the first one.
    return CellsOf(m_currentCommand ? m_currentCommand->GetNext() : m_commands.GetFirst());
}

void UndoHistory::ShowMenuLabels()
{
    if (!m_labelsStale)
        return;
    wxCommandProcessor::SetMenuStrings();
    m_labelsStale = false;
}
