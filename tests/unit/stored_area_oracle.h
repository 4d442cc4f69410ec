// The stored-area rule stated a second time, the plain way, in the tests only: the program finds
// the area in one place, FindStoredArea (files/stored_area.h), which the table writer calls too,
// so differential tests compare both with this oracle, written independently of them.
#ifndef TAVREL_STORED_AREA_ORACLE_H
#define TAVREL_STORED_AREA_ORACLE_H

#include "table/table_access.h"

#include <algorithm>
#include <string>

struct PlainArea
{
    int lastCol = 0;
    int endRow = -1; // -1: no cell ends the list
    int endCol = -1;
};

// The last stored column is, over all rows, the column before the row's first empty cell (the
// last column for a row without one), at least 0. The list ends at the first cell, row by row
// over the stored columns, that holds "-1" or is an empty first column. Like the writer, this
// reads column 0 of a table without columns, as the empty text (FindStoredArea, asked about
// such a table, finds no cell to end the list; the writer asks it about one empty column).
inline PlainArea PlainStoredArea(const TableAccess& t)
{
    PlainArea area;
    for (int r = 0; r < t.Rows(); ++r)
    {
        int firstEmpty = 0;
        while (firstEmpty < t.Cols() && !t.Cell(r, firstEmpty).empty())
            ++firstEmpty;
        area.lastCol = std::max(area.lastCol, firstEmpty - 1);
    }
    for (int r = 0; r < t.Rows() && area.endRow < 0; ++r)
        for (int c = 0; c <= area.lastCol && area.endRow < 0; ++c)
        {
            const std::string text = t.Cell(r, c);
            if (text == "-1" || (c == 0 && text.empty()))
            {
                area.endRow = r;
                area.endCol = c;
            }
        }
    return area;
}

#endif
