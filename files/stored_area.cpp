/*
 * Wraps the FindStoredArea template for plain function tests and for a TableAccess, and uses its
 * result to decide which cells a save writes and which rows hold text it leaves out. FindLeftOut's
 * lists feed DescribeLeftOut, which turns them into operator text through RowRanges.
 */
#include "files/stored_area.h"

StoredArea FindStoredArea(int rows, int cols, const CellTest& isEmpty, const CellTest& isMinusOne)
{
    // The template by its explicit arguments: without them this very function would be chosen.
    return FindStoredArea<CellTest, CellTest>(rows, cols, isEmpty, isMinusOne);
}

StoredArea FindStoredArea(const TableAccess& table)
{
    return FindStoredArea(
        table.Rows(), table.Cols(), [&](int r, int c) { return table.Cell(r, c).empty(); },
        [&](int r, int c) { return IsEndMark(table.Cell(r, c)); });
}

bool IsStored(const StoredArea& area, int row, int col)
{
    // With endRow 5 and endCol 2, row 5 keeps columns 0 and 1; column 2 is not stored text, being
    // the end itself.
    if (row < 0 || col < 0 || col > area.lastCol)
        return false;
    return area.endRow < 0 || row < area.endRow || (row == area.endRow && col < area.endCol);
}

LeftOut FindLeftOut(int rows, int cols, const CellTest& isEmpty, const StoredArea& area)
{
    LeftOut out;
    for (int r = 0; r < rows; ++r)
    {
        // Scanning starts past lastCol inside the list, past endCol in the ending row, and at 0
        // after it. With lastCol 3, endRow 10 and endCol 0, row 4 starts at column 4, row 10 at 1
        // and row 12 at 0.
        const bool inList = area.endRow < 0 || r < area.endRow;
        // In the ending row, the ending cell itself is the end mark, not text left out.
        const int from = inList ? area.lastCol + 1 : r == area.endRow ? area.endCol + 1 : 0;
        bool found = false;
        for (int c = from; c < cols && !found; ++c)
            found = !isEmpty(r, c);
        // Rows before the end go to pastLastColumn and the rest to afterEnd; both stay ascending
        // because r rises.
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
    // This counts rows, not ranges: rows 2, 6, 7, 8, 11 with maxRanges 2 give "3, 7-9 and 1 more".
    if (i < rows.size())
        text += " and " + std::to_string(rows.size() - i) + " more";
    return text;
}

std::string DescribeLeftOut(const LeftOut& out, const StoredArea& area)
{
    static constexpr size_t kRanges = 8;
    const auto rows = [](const std::vector<int>& list) {
        // Row or Rows follows the count of rows, not of ranges.
        return (list.size() == 1 ? "Row " : "Rows ") + RowRanges(list, kRanges);
    };
    std::string text;
    if (!out.afterEnd.empty())
        text += "\n" + rows(out.afterEnd) + ": after the end of the cue list, which ends at row " +
                std::to_string(area.endRow + 1) +
                (area.endsWithMinusOne ? " (-1)." : " (empty cue number).");
    if (!out.pastLastColumn.empty())
        text += "\n" + rows(out.pastLastColumn) + ": text right of column " +
                std::to_string(area.lastCol + 1) +
                ", the last column the table file keeps (a column is kept when a row has text in "
                "it and in every column before it).";
    return text;
}
