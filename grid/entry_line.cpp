#include "grid/entry_line.h"

#include "grid/grid_table.h"

#include <wx/grid.h>
#include <wx/textctrl.h>

void EntryLine::Show(const wxString& text)
{
    m_shows = text;
    if (m_control->GetValue() != text)
        m_control->ChangeValue(text);
}

void EntryLine::FollowCursorCell(const wxGrid* grid)
{
    // Only a cell whose text a command changed replaces the entry line: text the operator is
    // typing there for an unchanged cell stays.
    const wxString text = SafeCellValue(grid, grid->GetGridCursorRow(), grid->GetGridCursorCol());
    if (text != m_shows)
        Show(text);
}

wxTextCtrl* EntryLine::FocusedTextControl(const wxWindow* grid) const
{
    wxWindow* focus = wxWindow::FindFocus();
    for (wxWindow* w = focus; w; w = w->GetParent())
        if (w == m_control || w == grid)
            return dynamic_cast<wxTextCtrl*>(focus);
    return nullptr;
}
