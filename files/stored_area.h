// What a save of a table writes and what it leaves out: the stored columns, the cell where the
// cue list ends, and the rows holding text that falls outside.
#ifndef TAVREL_STORED_AREA_H
#define TAVREL_STORED_AREA_H

#include "table/table_access.h"

#include <functional>
#include <string>
#include <vector>

// Questions about one cell, so the area can be found on any table without copying texts.
using CellTest = std::function<bool(int row, int col)>;

struct StoredArea
{
    int lastCol = 0;  // the last stored column
    int endRow = -1;  // the row of the cell that ends the list; -1 when every row is written
    int endCol = -1;  // that cell's column
    bool endsWithMinusOne = false; // the list ends at a "-1", not at an empty cue number
};

// isEmpty: the cell holds no text; isMinusOne: it holds exactly "-1".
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

#endif
