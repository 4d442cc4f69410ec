/*
 * Records the two ways a column's width changes as undo steps on the document. Auto-size first
 * commits any open cell edit, then measures every column under a progress sign that can be
 * cancelled, and records only what the new widths change. A dragged or double-clicked edge becomes
 * a single width entry holding the size before and after.
 */
#include "table/column_width_commands_ui.h"

#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/table_change.h"
#include "grid/window_services.h"
#include "grid/work_signs_ui.h"

void ColumnWidthCommands::OnAutoSizeCols(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    ProgressSign progress(m_window.MainWindow(), "Auto-size Columns",
                          "Measuring the texts of every column...",
                          ShowsBusyCursor(TableCells(m_grid)), true);
    const std::optional<std::vector<int>> widths = m_autoSizer.Compute(m_grid, progress);
    // Cancelled: every column keeps its width.
    if (!widths)
        return;
    TableChange change = SetColumnWidths(m_grid, *widths);
    if (!change.IsEmpty())
        m_document.Change(std::move(change), "Auto-size Columns");
}

void ColumnWidthCommands::OnColSize(wxGridSizeEvent& event)
{
    // Skipped first so the grid's own handling still runs; the step only records the width it has
    // set.
    event.Skip();
    const int col = event.GetRowOrCol();
    if (col < 0 || col >= m_grid->GetNumberCols())
        return;
    // The grid sends this once the drag (or a double click on the edge) has set the width.
    const int before = m_grid->ResizeStartSize();
    const int after = m_grid->GetColSize(col);
    // A negative start size, or an unchanged width, leaves nothing to undo, so no step is made.
    if (before < 0 || before == after)
        return;
    TableChange change;
    change.widths.push_back({col, before, after});
    m_document.Change(std::move(change), "Resize Column");
}
