#include "grid/entry_line.h"

#include "grid/cue_table.h"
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
    // typing there for an unchanged cell stays. The grid's own table is read in place: the
    // cursor may be on a long text, and most commands leave it as it was shown.
    const int row = grid->GetGridCursorRow();
    const int col = grid->GetGridCursorCol();
    const CueTable* table = CueTableOf(grid);
    const bool inPlace = table && IsCellInside(grid, row, col);
    const wxString copy = inPlace ? wxString() : SafeCellValue(grid, row, col);
    const wxString& text = inPlace ? table->Text(row, col) : copy;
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
