// The View toggles and the Edit commands that insert, delete and clear rows and columns.
#include "app/TrFrame.h"
#include "app/ids.h"

#include <wx/arrstr.h>
#include <wx/grid.h>
#include <wx/menu.h>

void TavrelFrame::OnToggleEditable(wxCommandEvent&)
{
    m_grid->EnableEditing(GetMenuBar()->IsChecked(ID_EDITABLE));
}

void TavrelFrame::OnToggleColDragResize(wxCommandEvent&)
{
    m_grid->EnableDragColSize(GetMenuBar()->IsChecked(ID_COL_DRAG_RESIZE));
}

void TavrelFrame::OnToggleGridDragResize(wxCommandEvent&)
{
    m_grid->EnableDragGridSize(GetMenuBar()->IsChecked(ID_GRID_DRAG_RESIZE));
}

void TavrelFrame::OnToggleGridLines(wxCommandEvent&)
{
    m_grid->EnableGridLines(GetMenuBar()->IsChecked(ID_GRID_LINES));
}

void TavrelFrame::OnAutoSizeCols(wxCommandEvent&)
{
    m_grid->AutoSizeColumns(false);
    m_grid->Refresh();
}

void TavrelFrame::OnInsertRow(wxCommandEvent&)
{
    const int count = static_cast<int>(m_grid->GetSelectedRows().size());
    const int at = m_grid->GetGridCursorRow();
    if (count == 0 || at < 0 || at >= m_grid->GetNumberRows())
        return;
    m_grid->InsertRows(at, count, true);
    MarkModified();
}

void TavrelFrame::OnInsertCol(wxCommandEvent&)
{
    const int at = m_grid->GetGridCursorCol();
    if (at < 0 || at >= m_grid->GetNumberCols())
        return;
    // The new column keeps the toolkit's default label: no kind suffix, so a plain column.
    m_grid->InsertCols(at, 1, true);
    MarkModified();
}

void TavrelFrame::OnDeleteRows(wxCommandEvent&)
{
    if (!m_grid->IsSelection())
        return;
    bool deleted = false;
    {
        wxGridUpdateLocker batch(m_grid);
        // A row counts as selected when its cell in column 0 is; the next row moves up into i.
        for (int i = 0; i < m_grid->GetNumberRows();)
        {
            if (m_grid->GetNumberCols() > 0 && m_grid->IsInSelection(i, 0))
            {
                m_grid->DeleteRows(i, 1, true);
                deleted = true;
            }
            else
                ++i;
        }
    }
    if (deleted)
        MarkModified();
}

void TavrelFrame::OnDeleteCols(wxCommandEvent&)
{
    wxArrayString labels;
    for (int c = 0; c < m_grid->GetNumberCols(); ++c)
        labels.Add(m_grid->GetColLabelValue(c));

    bool deleted = false;
    if (m_grid->IsSelection())
    {
        wxGridUpdateLocker batch(m_grid);
        // A column counts as selected when its cell in row 0 is.
        for (int i = 0; i < m_grid->GetNumberCols();)
        {
            if (m_grid->GetNumberRows() > 0 && m_grid->IsInSelection(0, i))
            {
                m_grid->DeleteCols(i, 1, true);
                labels.RemoveAt(i);
                deleted = true;
            }
            else
                ++i;
        }
    }
    // Every remaining column keeps its own label, and with it its kind.
    for (size_t c = 0; c < labels.size(); ++c)
        m_grid->SetColLabelValue(static_cast<int>(c), labels[c]);
    if (deleted)
        MarkModified();
}

void TavrelFrame::OnClearCells(wxCommandEvent&)
{
    m_grid->ClearGrid();
    MarkModified();
}
