#include "timecode/adjust_ui.h"

#include "grid/clicked_cell.h"
#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/grid_table.h"
#include "grid/ids.h"
#include "grid/table_change.h"
#include "grid/text_bytes.h"
#include "grid/window_services.h"
#include "table/column_kind.h"
#include "timecode/timecode.h"
#include "timecode/timecode_dialog.h"

#include <wx/grid.h>
#include <wx/menu.h>

namespace
{
// The block Adjust Timecode shifts: the selection's first block, unless it is made of whole
// rows (row labels or the corner), which the toolkit reports as a block from column 0, or is a
// whole column of another kind than time, as the label double click leaves behind. Those
// count as no selection, so the Ctrl-clicked cell alone is shifted.
bool FirstBlockToAdjust(const wxGrid* grid, wxGridCellCoords& topLeft,
                        wxGridCellCoords& bottomRight)
{
    const wxGridCellCoordsArray tops = grid->GetSelectionBlockTopLeft();
    const wxGridCellCoordsArray bottoms = grid->GetSelectionBlockBottomRight();
    if (tops.empty() || tops.size() != bottoms.size())
        return false;
    topLeft = tops[0];
    bottomRight = bottoms[0];
    const bool wholeRows =
        topLeft.GetCol() == 0 && bottomRight.GetCol() == grid->GetNumberCols() - 1;
    const bool wholeColumn =
        topLeft.GetRow() == 0 && bottomRight.GetRow() == grid->GetNumberRows() - 1;
    if (wholeRows)
        return false;
    if (wholeColumn)
        return IsTimeColumn(LabelKinds(grid, topLeft.GetCol()));
    return true;
}
} // namespace

void AdjustCommands::OfferAdjust(wxGridEvent& event)
{
    // The grid keeps its cursor and selection, so a block chosen first can be adjusted.
    const int col = event.GetCol();
    if (col < 0 || col >= m_grid->GetNumberCols() || !IsTimeColumn(LabelKinds(m_grid, col)))
        return;
    wxMenu menu("", 0);
    menu.Append(ID_ADJUST_TIMECODE, "Adjust Timecode", "");
    // The event's position is in the grid's own client coordinates; the menu opens there.
    m_window.ShowPopupMenu(menu, m_grid->ClientToScreen(event.GetPosition()));
}

void AdjustCommands::OnAdjustTimeCode(wxCommandEvent&) { Adjust(g_clickedRow, g_clickedCol); }

bool AdjustCommands::CursorInTimeColumn() const
{
    const int col = m_grid->GetGridCursorCol();
    return col >= 0 && col < m_grid->GetNumberCols() && IsTimeColumn(LabelKinds(m_grid, col));
}

void AdjustCommands::OnAdjustCursorCell(wxCommandEvent&)
{
    // The key reaches here whatever column the cursor is in; the menu item is off outside a
    // time column.
    if (CursorInTimeColumn())
        Adjust(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
}

void AdjustCommands::OnUpdateAdjustCursorCell(wxUpdateUIEvent& event)
{
    event.Enable(CursorInTimeColumn());
}

void AdjustCommands::Adjust(int row, int col)
{
    TimeCodeDialog dialog(m_window.MainWindow());
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.TransferDataFromWindow();
    const TimeCodeOffset offset = dialog.Offset();
    CommitCellEdit(m_grid);

    ChangeRecorder recorder(m_grid);
    RecordingTable table(m_grid, recorder);
    wxGridCellCoords topLeft, bottomRight;
    if (FirstBlockToAdjust(m_grid, topLeft, bottomRight))
    {
        const int blockCol = topLeft.GetCol();
        wxGridUpdateLocker batch(m_grid);
        for (int r = topLeft.GetRow(); r <= bottomRight.GetRow(); ++r)
            table.SetCell(r, blockCol, OffsetTimeCode(table.Cell(r, blockCol), offset));
    }
    else
    {
        if (!IsCellInside(m_grid, row, col))
            return;
        table.SetCell(row, col, OffsetTimeCode(table.Cell(row, col), offset));
    }
    // The shifted times reach the saved file: a change that must not be lost silently, even when
    // none of them moved.
    m_document.Change(recorder.Take(), "Adjust Timecode");
}
