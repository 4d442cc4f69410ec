#include "files/stored_area_ui.h"

#include "grid/cue_table.h"
#include "grid/grid_table.h"

#include <wx/grid.h>

CellTest StoredAreaCache::IsEmpty() const
{
    // The grid's own table is read in place, without copying a text.
    if (const CueTable* table = CueTableOf(m_grid))
        return [table](int r, int c) { return table->Text(r, c).empty(); };
    const wxGrid* grid = m_grid;
    return [grid](int r, int c) { return grid->GetCellValue(r, c).empty(); };
}

namespace
{
// The end mark, compared without converting it to the toolkit's text for every cell: comparing a
// wxString with a narrow literal converts the literal through the locale each time, which over
// a large table took seconds.
bool IsEndMarkText(const wxString& text)
{
    return text.length() == 2 && text[0] == '-' && text[1] == '1';
}
} // namespace

const StoredArea& StoredAreaCache::Get()
{
    if (m_valid)
        return m_area;
    const int rows = m_grid->GetNumberRows();
    const int cols = m_grid->GetNumberCols();
    if (const CueTable* table = CueTableOf(m_grid))
    {
        // The grid's own table read in place, with tests the search inlines.
        m_area = FindStoredArea(
            rows, cols, [table](int r, int c) { return table->Text(r, c).empty(); },
            [table](int r, int c) { return IsEndMarkText(table->Text(r, c)); });
    }
    else
    {
        const wxGrid* grid = m_grid;
        m_area = FindStoredArea(
            rows, cols, [grid](int r, int c) { return grid->GetCellValue(r, c).empty(); },
            [grid](int r, int c) { return IsEndMarkText(grid->GetCellValue(r, c)); });
    }
    m_valid = true;
    return m_area;
}

bool StoredAreaCache::IsOutside(int row, int col)
{
    const StoredArea& area = Get();
    // The cell that ends the list is the end mark: it is written, as the end.
    return IsCellInside(m_grid, row, col) && !IsStored(area, row, col) &&
           !(row == area.endRow && col == area.endCol);
}

LeftOut StoredAreaCache::FindLeftOut()
{
    return ::FindLeftOut(m_grid->GetNumberRows(), m_grid->GetNumberCols(), IsEmpty(), Get());
}

std::string StoredAreaCache::Explain(int row, int col)
{
    if (!IsOutside(row, col))
        return std::string();
    const StoredArea& area = Get();
    if (area.endRow >= 0 && row >= area.endRow)
        return "Not saved: the cue list ends at row " + std::to_string(area.endRow + 1) +
               (area.endsWithMinusOne ? " (-1)" : " (empty cue number)");
    return "Not saved: the table file keeps columns 1 to " + std::to_string(area.lastCol + 1) +
           " (a column is kept when a row has text in it and in every column before it)";
}
