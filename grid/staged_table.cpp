#include "grid/staged_table.h"

#include "grid/cue_grid.h"
#include "grid/cue_table.h"
#include "grid/grid_table.h"
#include "grid/text_bytes.h"

#include <wx/grid.h>

#include <algorithm>
#include <climits>

bool StagedTable::Reach(int row, int col)
{
    TableExtent reached = m_extent;
    if (row >= 0 && row < INT_MAX)
        reached.rows = std::max(reached.rows, row + 1);
    if (col >= 0 && col < INT_MAX)
        reached.cols = std::max(reached.cols, col + 1);
    if (m_refused || (m_limit && !m_limit(reached)))
    {
        m_refused = true;
        return false;
    }
    m_extent = reached;
    return true;
}

int StagedTable::Rows() const { return INT_MAX; }

int StagedTable::Cols() const { return INT_MAX; }

std::string StagedTable::Cell(int row, int col) const
{
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= m_rows.size() ||
        static_cast<size_t>(col) >= m_rows[row].size())
        return std::string();
    return TextToBytes(m_rows[row][col]);
}

void StagedTable::SetCell(int row, int col, const std::string& text)
{
    if (row < 0 || col < 0)
        return;
    if (text.empty())
    {
        // Nothing to hold, and nothing that reaches further.
        if (static_cast<size_t>(row) < m_rows.size() &&
            static_cast<size_t>(col) < m_rows[row].size())
            m_rows[row][col].clear();
        return;
    }
    if (!Reach(row, col))
        return;
    if (static_cast<size_t>(row) >= m_rows.size())
        m_rows.resize(static_cast<size_t>(row) + 1);
    std::vector<wxString>& cells = m_rows[row];
    const size_t need = static_cast<size_t>(col) + 1;
    if (cells.size() < need)
    {
        // A wxString cannot be moved, so a row that grew its storage would copy every text.
        m_widest = std::max(m_widest, need);
        cells.reserve(m_widest);
        cells.resize(need);
    }
    wxString converted = CellText(text);
    cells[col].swap(converted);
}

std::string StagedTable::ColLabel(int col) const
{
    std::string label;
    for (const auto& [at, text] : m_colLabels)
        if (at == col)
            label = text;
    return label;
}

void StagedTable::SetColLabel(int col, const std::string& label)
{
    if (col < 0 || (!label.empty() && !Reach(-1, col)))
        return;
    m_colLabels.emplace_back(col, label);
}

int StagedTable::ColWidth(int col) const
{
    int width = 0;
    for (const auto& [at, value] : m_widths)
        if (at == col)
            width = value;
    return width;
}

void StagedTable::SetColWidth(int col, int width)
{
    if (col < 0 || width < kMinColWidth || !Reach(-1, col))
        return;
    m_widths.emplace_back(col, width);
}

void StagedTable::SetRowLabel(int row, const std::string& label)
{
    if (row < 0 || (!label.empty() && !Reach(row, -1)))
        return;
    m_rowLabels.emplace_back(row, label);
}

void StagedTable::MoveInto(wxGrid* grid)
{
    // The rows come first, with their cells: the labels of rows past the grid's old end need
    // them.
    MoveCellsInto(grid);
    GridTable table(grid);
    for (const auto& [col, width] : m_widths)
        table.SetColWidth(col, width);
    for (const auto& [col, label] : m_colLabels)
        table.SetColLabel(col, label);
    for (const auto& [row, label] : m_rowLabels)
        table.SetRowLabel(row, label);
    m_colLabels.clear();
    m_widths.clear();
    m_rowLabels.clear();
}

void StagedTable::MoveCellsInto(wxGrid* grid)
{
    CueTable* cells = CueTableOf(grid);
    if (!cells || !CanWriteTableDirectly(grid))
    {
        // Another kind of table, or a grid that draws each write: through the grid, cell by cell.
        GrowGrid(grid, m_extent.rows, 0);
        for (size_t r = 0; r < m_rows.size(); ++r)
            for (size_t c = 0; c < m_rows[r].size(); ++c)
                if (!m_rows[r][c].empty())
                    SafeSetCellValue(grid, static_cast<int>(r), static_cast<int>(c), m_rows[r][c]);
    }
    else
    {
        // Whole rows change places: the grid's empty rows come here and go with this table, and
        // the rows past the grid's end go in as they are.
        const size_t cols = static_cast<size_t>(grid->GetNumberCols());
        m_rows.resize(std::max(m_rows.size(), static_cast<size_t>(m_extent.rows)));
        for (std::vector<wxString>& row : m_rows)
            row.resize(cols);
        const size_t have = static_cast<size_t>(grid->GetNumberRows());
        for (size_t r = 0; r < have && r < m_rows.size(); ++r)
            cells->RowTexts(static_cast<int>(r)).swap(m_rows[r]);
        if (m_rows.size() > have)
        {
            std::vector<CueTable::Row> rest;
            rest.reserve(m_rows.size() - have);
            for (size_t r = have; r < m_rows.size(); ++r)
                rest.push_back(std::move(m_rows[r]));
            cells->AppendFilledRows(rest);
        }
    }
    m_rows.clear();
}
