// What a save of a table writes and what it leaves out: the stored columns, the cell where the
// cue list ends, and the rows holding text that falls outside.
#ifndef TAVREL_STORED_AREA_H
#define TAVREL_STORED_AREA_H

#include "table/table_access.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Questions about one cell, so the area can be found on any table without copying texts.
using CellTest = std::function<bool(int row, int col)>;

struct StoredArea
{
    int lastCol = 0; // the last stored column
    int endRow = -1; // the row of the cell that ends the list; -1 when every row is written
    int endCol = -1; // that cell's column
    bool endsWithMinusOne = false; // the list ends at a "-1", not at an empty cue number
};

// The text that ends the list wherever it stands in the stored columns.
inline bool IsEndMark(const std::string& text)
{
    return text.size() == 2 && text[0] == '-' && text[1] == '1';
}

// Whether a stored cell ends the list: it holds the end mark, or it is an empty first column
// (a cue without a name).
inline bool EndsList(int col, bool empty, bool endMark) { return empty ? col == 0 : endMark; }

// The stored area of a table of rows x cols cells. isEmpty(row, col): the cell holds no text;
// isMinusOne(row, col): it holds the end mark. The table writer asks this too, with tests that
// answer from the cells it has read, so what a save writes and what the window marks as left
// out follow this one rule; it is a template so that such tests cost no call.
template <typename IsEmpty, typename IsMinusOne>
StoredArea FindStoredArea(int rows, int cols, const IsEmpty& isEmpty, const IsMinusOne& isMinusOne)
{
    StoredArea area;
    // The last stored column: the largest, over all rows, of (first empty column - 1), or the
    // last column for a row without an empty cell. No row stores more than every column, so
    // the rows after one that does are not looked at.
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
    const int last = std::min(area.lastCol, cols - 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= last; ++c)
        {
            const bool empty = isEmpty(r, c);
            if (EndsList(c, empty, !empty && isMinusOne(r, c)))
            {
                area.endRow = r;
                area.endCol = c;
                area.endsWithMinusOne = !empty;
                return area;
            }
        }
    return area;
}

StoredArea FindStoredArea(int rows, int cols, const CellTest& isEmpty, const CellTest& isMinusOne);
StoredArea FindStoredArea(const TableAccess& table);

// Whether a save writes the cell's text (the cell that ends the list is written as the end).
bool IsStored(const StoredArea& area, int row, int col);

// Rows holding text a save leaves out, each list in ascending order: rows after the end of the
// list (the ending row too when text follows its ending cell), and rows inside the list with
// text past the last stored column.
struct LeftOut
{
    std::vector<int> afterEnd;
    std::vector<int> pastLastColumn;
    bool Any() const { return !afterEnd.empty() || !pastLastColumn.empty(); }
};
LeftOut FindLeftOut(int rows, int cols, const CellTest& isEmpty, const StoredArea& area);

// Row indexes as 1-based numbers and ranges, "3, 7-9, 12", with at most maxRanges ranges and
// "and N more" after them.
std::string RowRanges(const std::vector<int>& rows, size_t maxRanges);

// Where the text left out lies, for the operator: a line for the rows after the end of the list
// and one for the rows with text past the last stored column, each starting with a line break.
std::string DescribeLeftOut(const LeftOut& out, const StoredArea& area);

#endif
