#include "table/edit_commands_ui.h"

#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/grid_table.h"
#include "grid/ids.h"
#include "grid/table_change.h"
#include "grid/window_services.h"
#include "grid/work_signs_ui.h"

#include <wx/arrstr.h>
#include <wx/grid.h>

#include <vector>

void EditCommands::OnToggleEditable(wxCommandEvent&)
{
    m_grid->EnableEditing(m_window.IsChecked(ID_EDITABLE));
}

void EditCommands::OnToggleColDragResize(wxCommandEvent&)
{
    m_grid->EnableDragColSize(m_window.IsChecked(ID_COL_DRAG_RESIZE));
}

void EditCommands::OnToggleGridDragResize(wxCommandEvent&)
{
    m_grid->EnableDragGridSize(m_window.IsChecked(ID_GRID_DRAG_RESIZE));
}

void EditCommands::OnToggleGridLines(wxCommandEvent&)
{
    m_grid->EnableGridLines(m_window.IsChecked(ID_GRID_LINES));
}

void EditCommands::OnInsertRow(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    const BusySign busy(TableCells(m_grid));
    int count = static_cast<int>(m_grid->GetSelectedRows().size());
    int at = m_grid->GetGridCursorRow();
    // With every row deleted there is nothing to select: the command still gives one row.
    if (m_grid->GetNumberRows() == 0)
    {
        count = 1;
        at = 0;
    }
    else if (count == 0 || at < 0 || at >= m_grid->GetNumberRows())
        return;
    m_grid->InsertRows(at, count, true);
    TableChange change;
    change.shape = TableChange::Shape::InsertRows;
    change.at = at;
    change.count = count;
    m_document.Change(std::move(change), "Insert Rows");
}

void EditCommands::OnInsertCol(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    const BusySign busy(TableCells(m_grid));
    // With every column deleted there is no cursor: the command still gives one column.
    const int at = m_grid->GetNumberCols() == 0 ? 0 : m_grid->GetGridCursorCol();
    if (at < 0 || (at >= m_grid->GetNumberCols() && m_grid->GetNumberCols() > 0))
        return;
    {
        // The new column goes in before the cursor's column by index, and is shown just left of
        // it on screen, wherever that column was moved. It keeps the toolkit's default label:
        // no kind suffix, so a plain column.
        wxGridUpdateLocker batch(m_grid);
        ColumnOrderKeeper order(m_grid);
        order.InsertCol(at, order.Place(at));
    }
    TableChange change;
    change.shape = TableChange::Shape::InsertCol;
    change.at = at;
    m_document.Change(std::move(change), "Insert Column");
}

void EditCommands::OnDeleteRows(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    const BusySign busy(TableCells(m_grid));
    if (!m_grid->IsSelection())
        return;
    TableChange change;
    change.shape = TableChange::Shape::DeleteRows;
    {
        wxGridUpdateLocker batch(m_grid);
        // A row counts as selected when its cell in column 0 is.
        const int rows = m_grid->GetNumberRows();
        std::vector<bool> selected(rows, false);
        size_t count = 0;
        if (m_grid->GetNumberCols() > 0)
            for (int i = 0; i < rows; ++i)
            {
                selected[i] = m_grid->IsInSelection(i, 0);
                count += selected[i];
            }
        // A removed line cannot be moved without copying its texts (its label is a wxString),
        // so the step is sized once instead of growing.
        change.removed.reserve(count);
        // Each run of selected rows goes in one call. The step keeps the rows one by one, in
        // order, each at the index it had once the rows before it in the run were gone: the
        // run's first index.
        int gone = 0;
        for (int i = 0; i < rows;)
        {
            if (!selected[i])
            {
                ++i;
                continue;
            }
            int end = i;
            while (end < rows && selected[end])
                ++end;
            const int at = i - gone;
            for (int k = 0; k < end - i; ++k)
            {
                change.removed.push_back(CaptureRow(m_grid, at + k));
                change.removed.back().index = at;
            }
            m_grid->DeleteRows(at, end - i, true);
            gone += end - i;
            i = end;
        }
    }
    if (!change.removed.empty())
    {
        m_document.Change(std::move(change), "Delete Rows");
    }
}

void EditCommands::OnDeleteCols(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    const BusySign busy(TableCells(m_grid));
    wxArrayString labels;
    for (int c = 0; c < m_grid->GetNumberCols(); ++c)
        labels.Add(m_grid->GetColLabelValue(c));

    TableChange deleted;
    deleted.shape = TableChange::Shape::DeleteCols;
    if (m_grid->IsSelection())
    {
        wxGridUpdateLocker batch(m_grid);
        // Selection and table go by index, whatever the columns' places on screen; the other
        // columns keep theirs.
        ColumnOrderKeeper order(m_grid);
        // Sized once, as for rows: a removed line is copied, not moved, when the step grows.
        size_t count = 0;
        for (int i = 0; m_grid->GetNumberRows() > 0 && i < m_grid->GetNumberCols(); ++i)
            count += m_grid->IsInSelection(0, i);
        deleted.removed.reserve(count);
        // A column counts as selected when its cell in row 0 is. Each run of selected columns
        // goes in one deletion; the step keeps them one by one, in order, each at the index it
        // had once the ones before it in the run were gone: the run's first index.
        const auto selected = [this](int col) {
            return m_grid->GetNumberRows() > 0 && m_grid->IsInSelection(0, col);
        };
        std::vector<int> places;
        for (int i = 0; i < m_grid->GetNumberCols();)
        {
            if (!selected(i))
            {
                ++i;
                continue;
            }
            int end = i;
            while (end < m_grid->GetNumberCols() && selected(end))
                ++end;
            for (int c = i; c < end; ++c)
            {
                deleted.removed.push_back(CaptureCol(m_grid, c));
                deleted.removed.back().index = i;
                labels.RemoveAt(i);
            }
            places.clear();
            order.DeleteCols(i, end - i, places);
            for (size_t k = 0; k < places.size(); ++k)
                deleted.removed[deleted.removed.size() - places.size() + k].place = places[k];
        }
    }
    // Every remaining column keeps its own label, and with it its kind.
    ChangeRecorder recorder(m_grid);
    for (size_t c = 0; c < labels.size(); ++c)
        recorder.SetLabel(static_cast<int>(c), labels[c]);
    deleted.labels = recorder.Take().labels;
    if (!deleted.removed.empty())
    {
        m_document.Change(std::move(deleted), "Delete Columns");
    }
}

void EditCommands::OnClearCells(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    const BusySign busy(TableCells(m_grid));
    // Only the cells that held text change; the step keeps each of them once.
    m_document.Change(ClearAllCells(m_grid), "Clear Cells");
}
