// Ctrl-click on a time cell offers Adjust Timecode, which shifts the first column of the
// selected block, or the clicked cell alone, by an offset.
#include "app/TrFrame.h"
#include "app/grid_table.h"
#include "app/ids.h"
#include "app/text_bytes.h"
#include "table/column_kind.h"
#include "table/undo_ui.h"
#include "timecode/timecode.h"
#include "timecode/timecode_dialog.h"

#include <wx/grid.h>
#include <wx/menu.h>

void TavrelFrame::OnCellLeftClick(wxGridEvent& event)
{
    g_clickedCol = event.GetCol();
    g_clickedRow = event.GetRow();
    if (!event.ControlDown())
    {
        event.Skip();
        return;
    }
    // With Ctrl held the grid keeps its cursor and selection, so a block chosen first can be
    // adjusted.
    const int col = event.GetCol();
    if (col < 0 || col >= m_grid->GetNumberCols() ||
        !IsTimeColumn(TextToBytes(m_grid->GetColLabelValue(col))))
        return;
    wxMenu menu("", 0);
    menu.Append(ID_ADJUST_TIMECODE, "Adjust Timecode", "");
    // The event's position is in the grid's own client coordinates; the menu opens there.
    const wxPoint at = ScreenToClient(m_grid->ClientToScreen(event.GetPosition()));
    if (m_popupShower)
        m_popupShower(menu, at);
    else
        PopupMenu(&menu, at);
}

void TavrelFrame::OnAdjustTimeCode(wxCommandEvent&)
{
    TimeCodeDialog dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.TransferDataFromWindow();
    const TimeCodeOffset offset = dialog.Offset();
    CommitCellEdit();

    const wxGridCellCoordsArray topLeft = m_grid->GetSelectionBlockTopLeft();
    const wxGridCellCoordsArray bottomRight = m_grid->GetSelectionBlockBottomRight();
    ChangeRecorder recorder(m_grid);
    RecordingTable table(m_grid, recorder);
    if (topLeft.empty())
    {
        if (!IsCellInside(m_grid, g_clickedRow, g_clickedCol))
            return;
        table.SetCell(g_clickedRow, g_clickedCol,
                      OffsetTimeCode(table.Cell(g_clickedRow, g_clickedCol), offset));
    }
    else if (topLeft.size() == bottomRight.size())
    {
        const int col = topLeft[0].GetCol();
        wxGridUpdateLocker batch(m_grid);
        for (int row = topLeft[0].GetRow(); row <= bottomRight[0].GetRow(); ++row)
            table.SetCell(row, col, OffsetTimeCode(table.Cell(row, col), offset));
    }
    else
        return;
    RecordStep(recorder.Take(), "Adjust Timecode");
    // The shifted times reach the saved file: a change that must not be lost silently.
    MarkModified();
}
