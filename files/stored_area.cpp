#include "files/stored_area.h"

StoredArea FindStoredArea(int rows, int cols, const CellTest& isEmpty, const CellTest& isMinusOne)
{
    StoredArea area;
    // The last stored column: the largest, over all rows, of (first empty column - 1), or the
    // last column for a row without an empty cell.
    for (int r = 0; r < rows && area.lastCol < cols - 1; ++r)
    {
        int c = 0;
        while (c < cols && !isEmpty(r, c))
            ++c;
        if (c - 1 > area.lastCol)
            area.lastCol = c - 1;
    }
    // The list ends at the first stored cell, row by row, that holds "-1", or at an empty first
    // column.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= area.lastCol && c < cols; ++c)
        {
            const bool empty = isEmpty(r, c);
            if ((c == 0 && empty) || (!empty && isMinusOne(r, c)))
            {
                area.endRow = r;
                area.endCol = c;
                area.endsWithMinusOne = !empty;
                return area;
            }
        }
    return area;
}

StoredArea FindStoredArea(const TableAccess& table)
{
    return FindStoredArea(
        table.Rows(), table.Cols(), [&](int r, int c) { return table.Cell(r, c).empty(); },
        [&](int r, int c) { return table.Cell(r, c) == "-1"; });
}

bool IsStored(const StoredArea& area, int row, int col)
{
    if (row < 0 || col < 0 || col > area.lastCol)
        return false;
    return area.endRow < 0 || row < area.endRow || (row == area.endRow && col < area.endCol);
}

LeftOut FindLeftOut(int rows, int cols, const CellTest& isEmpty, const StoredArea& area)
{
    LeftOut out;
    for (int r = 0; r < rows; ++r)
    {
        const bool inList = area.endRow < 0 || r < area.endRow;
        // In the ending row, the ending cell itself is the end mark, not text left out.
        const int from = inList ? area.lastCol + 1 : r == area.endRow ? area.endCol + 1 : 0;
        bool found = false;
        for (int c = from; c < cols && !found; ++c)
            found = !isEmpty(r, c);
        if (found)
            (inList ? out.pastLastColumn : out.afterEnd).push_back(r);
    }
    return out;
}

std::string RowRanges(const std::vector<int>& rows, size_t maxRanges)
{
    std::string text;
    size_t ranges = 0;
    size_t i = 0;
    while (i < rows.size() && ranges < maxRanges)
    {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += std::to_string(rows[i] + 1);
        if (j > i)
            text += "-" + std::to_string(rows[j] + 1);
        ++ranges;
        i = j + 1;
    }
    if (i < rows.size())
        text += " and " + std::to_string(rows.size() - i) + " more";
    return text;
}
