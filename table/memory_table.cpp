/*
 * Keeps a table in flat vectors: cells row by row in one vector, plus labels and widths for each
 * column and labels for each row. Negative sizes count as zero. Every accessor checks bounds, so a
 * read outside gives an empty text or width 0, and a write outside is dropped.
 */
#include "table/memory_table.h"

MemoryTable::MemoryTable(int rows, int cols, int defaultWidth)
    : m_rows(rows < 0 ? 0 : rows), m_cols(cols < 0 ? 0 : cols),
      m_cells(static_cast<size_t>(m_rows) * m_cols), m_colLabels(m_cols),
      m_widths(m_cols, defaultWidth), m_rowLabels(m_rows)
{
    // Rows are numbered from 1, so row 0 is labelled "1".
    for (int r = 0; r < m_rows; ++r)
        m_rowLabels[r] = std::to_string(r + 1);
}

bool MemoryTable::Inside(int row, int col) const
{
    return row >= 0 && row < m_rows && col >= 0 && col < m_cols;
}

std::string MemoryTable::Cell(int row, int col) const
{
    // The index is worked out in size_t, so large tables do not overflow int. For example, in a
    // 3-column table cell (2,1) is m_cells[2*3+1], which is m_cells[7].
    return Inside(row, col) ? m_cells[static_cast<size_t>(row) * m_cols + col] : std::string();
}

void MemoryTable::AppendCell(int row, int col, std::string& out) const
{
    if (Inside(row, col))
        out += m_cells[static_cast<size_t>(row) * m_cols + col];
}

void MemoryTable::SetCell(int row, int col, const std::string& text)
{
    if (Inside(row, col))
        m_cells[static_cast<size_t>(row) * m_cols + col] = text;
}

void MemoryTable::SetCellText(int row, int col, std::string_view text)
{
    if (Inside(row, col))
        m_cells[static_cast<size_t>(row) * m_cols + col].assign(text.data(), text.size());
}

std::string MemoryTable::ColLabel(int col) const
{
    return col >= 0 && col < m_cols ? m_colLabels[col] : std::string();
}

void MemoryTable::SetColLabel(int col, const std::string& label)
{
    if (col >= 0 && col < m_cols)
        m_colLabels[col] = label;
}

int MemoryTable::ColWidth(int col) const { return col >= 0 && col < m_cols ? m_widths[col] : 0; }

void MemoryTable::SetColWidth(int col, int width)
{
    // A width below kMinColWidth keeps the old width. With the default, SetColWidth(c, 10) leaves
    // 50.
    if (col >= 0 && col < m_cols && width >= kMinColWidth)
        m_widths[col] = width;
}

void MemoryTable::SetRowLabel(int row, const std::string& label)
{
    if (row >= 0 && row < m_rows)
        m_rowLabels[row] = label;
}

std::string MemoryTable::RowLabel(int row) const
{
    return row >= 0 && row < m_rows ? m_rowLabels[row] : std::string();
}
