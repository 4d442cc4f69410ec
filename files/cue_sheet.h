// The cue sheet that printing draws: the rows and columns a save keeps, read out of the table
// once, so that a print or a preview shows the table as it was when it was asked for.
#ifndef TAVREL_FILES_CUE_SHEET_H
#define TAVREL_FILES_CUE_SHEET_H

#include "files/stored_area.h"
#include "table/table_access.h"

#include <string>
#include <vector>

struct CueSheet
{
    // The printed columns, in the order the window shows them: the table column each one is,
    // its label and its width in screen pixels.
    std::vector<int> columns;
    std::vector<std::string> labels;
    std::vector<int> widths;
    // One entry per printed row, the cues from the first row down; each holds the texts of the
    // printed columns, empty where a save writes nothing.
    std::vector<std::vector<std::string>> cells;

    int Rows() const { return static_cast<int>(cells.size()); }
    int Cols() const { return static_cast<int>(columns.size()); }
};

// How many rows, from the first, hold cells a save writes: the rows before the one that ends
// the list, and that row too when cells stand before its end mark. A list without an end is
// written whole.
int PrintedRowCount(const StoredArea& area, int tableRows);

// The stored columns in their places on screen: screenOrder lists the table's columns as they
// stand from left to right; those past the last stored column are left out.
std::vector<int> PrintedColumns(const StoredArea& area, const std::vector<int>& screenOrder);

// Reads the sheet out of the table. The end mark of the list and the cells after it are not
// printed: they are not cues.
CueSheet ReadCueSheet(const TableAccess& table, const StoredArea& area,
                      const std::vector<int>& screenOrder);

#endif
