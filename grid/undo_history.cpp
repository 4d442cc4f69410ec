#include "grid/undo_history.h"

#include <wx/menu.h>

namespace
{
void EnableItem(wxMenu& menu, int id, bool enable)
{
    if (menu.FindItem(id) && menu.IsEnabled(id) != enable)
        menu.Enable(id, enable);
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

void UndoHistory::ShowMenuLabels()
{
    if (!m_labelsStale)
        return;
    wxCommandProcessor::SetMenuStrings();
    m_labelsStale = false;
}
