/*
 * Turns clicks on grid labels, and the Column Label command, into selection or a relabel. Both
 * relabel paths reach RelabelColumn, which shows the current kind and name in the dialog, composes
 * the new label and records it. Only a label that differs from the old one is handed to the
 * document as a named change.
 */
#include "table/label_handlers_ui.h"

#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/table_change.h"
#include "grid/text_bytes.h"
#include "grid/window_services.h"
#include "table/cell_rules.h"
#include "table/label_dialog.h"

#include <wx/grid.h>

void LabelHandlers::OnLabelLeftDClick(wxGridEvent& event)
{
    const int col = event.GetCol();
    // A column label hit carries row -1 and a real column. The corner, row labels and columns past
    // the grid's end are ignored.
    if (event.GetRow() != -1 || col == -1 || col >= m_grid->GetNumberCols())
        return;
    RelabelColumn(col);
}

void LabelHandlers::OnColumnLabel(wxCommandEvent&)
{
    // The cursor cell's edit in progress is committed before the dialog opens.
    CommitCellEdit(m_grid);
    const int col = m_grid->GetGridCursorCol();
    if (col >= 0 && col < m_grid->GetNumberCols())
        RelabelColumn(col);
}

void LabelHandlers::RelabelColumn(int col)
{
    MyLabelDialog dialog(m_window.MainWindow());
    const wxString oldLabel = m_grid->GetColLabelValue(col);
    const LabelParts parts = SplitLabel(TextToBytes(oldLabel));
    dialog.m_kind = parts.kind;
    dialog.m_name = BytesToText(parts.name);
    dialog.TransferDataToWindow();
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.TransferDataFromWindow();

    // A line break in a label would cut the table file's label line.
    const wxString label =
        BytesToText(ComposeLabel(WithoutLineBreaks(TextToBytes(dialog.m_name)), dialog.m_kind));
    ChangeRecorder recorder(m_grid);
    recorder.SetLabel(col, label);
    // The label reaches the saved file, so a change must not be lost without a question.
    if (label != oldLabel)
    {
        m_document.Change(recorder.Take(), "Relabel Column");
    }
}

void LabelHandlers::OnLabelLeftClick(wxGridEvent& event)
{
    if (event.GetCol() != -1)
        m_grid->SelectCol(event.GetCol(), event.ShiftDown());
    else if (event.GetRow() != -1)
        m_grid->SelectRow(event.GetRow(), event.ShiftDown());
    // Skip lets the grid go on with its own handling of the click after the selection.
    event.Skip();
}
