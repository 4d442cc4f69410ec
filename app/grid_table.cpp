/*
 * GridTable adapts a wxGrid, held in m_grid, to a table of byte strings: texts pass through
 * BytesToText on the way in and TextToBytes on the way out. Each accessor that takes an index
 * checks it first. A read outside the grid gives an empty string or width 0, and a write outside
 * it is dropped. Nothing here adds or removes rows or columns.
 */
#include "app/grid_table.h"

#include "app/text_bytes.h"

#include <wx/grid.h>

bool IsCellInside(const wxGrid* grid, int row, int col)
{
    // A grid with zero rows or columns has no cell inside, so on it every read is empty and every
    // write is dropped.
    return row >= 0 && col >= 0 && row < grid->GetNumberRows() && col < grid->GetNumberCols();
}

wxString SafeCellValue(const wxGrid* grid, int row, int col)
{
    return IsCellInside(grid, row, col) ? grid->GetCellValue(row, col) : wxString();
}

void SafeSetCellValue(wxGrid* grid, int row, int col, const wxString& text)
{
    if (IsCellInside(grid, row, col))
        grid->SetCellValue(row, col, text);
}

int GridTable::Rows() const { return m_grid->GetNumberRows(); }

int GridTable::Cols() const { return m_grid->GetNumberCols(); }

std::string GridTable::Cell(int row, int col) const
{
    return TextToBytes(SafeCellValue(m_grid, row, col));
}

void GridTable::SetCell(int row, int col, const std::string& text)
{
    if (IsCellInside(m_grid, row, col))
        m_grid->SetCellValue(row, col, BytesToText(text));
}

std::string GridTable::ColLabel(int col) const
{
    if (col < 0 || col >= m_grid->GetNumberCols())
        return std::string();
    return TextToBytes(m_grid->GetColLabelValue(col));
}

void GridTable::SetColLabel(int col, const std::string& label)
{
    if (col >= 0 && col < m_grid->GetNumberCols())
        m_grid->SetColLabelValue(col, BytesToText(label));
}

int GridTable::ColWidth(int col) const
{
    return col >= 0 && col < m_grid->GetNumberCols() ? m_grid->GetColSize(col) : 0;
}

// A width below either bound is ignored, not clamped: the column keeps the size it had.
void GridTable::SetColWidth(int col, int width)
{
    // 0 would hide the column and -1 autosize it; the table file has never meant either.
    if (col >= 0 && col < m_grid->GetNumberCols() && width >= kMinColWidth &&
        width >= m_grid->GetColMinimalAcceptableWidth())
        m_grid->SetColSize(col, width);
}

void GridTable::SetRowLabel(int row, const std::string& label)
{
    if (row >= 0 && row < m_grid->GetNumberRows())
        m_grid->SetRowLabelValue(row, BytesToText(label));
}
