/*
 * Copies the part of the table that printing shows into a CueSheet. PrintedColumns keeps the
 * stored columns in screen order, and PrintedRowCount says how many rows to take. ReadCueSheet
 * then copies labels, widths and stored cells, so drawing never reads the live table.
 */
#include "files/cue_sheet.h"

#include <algorithm>

int PrintedRowCount(const StoredArea& area, int tableRows)
{
    if (area.endRow < 0)
        return std::max(tableRows, 0);
    // An end mark in the first column leaves nothing of its row to print.
    const int rows = area.endCol > 0 ? area.endRow + 1 : area.endRow;
    // The count is clamped to the table's rows and to zero.
    return std::min(rows, std::max(tableRows, 0));
}

std::vector<int> PrintedColumns(const StoredArea& area, const std::vector<int>& screenOrder)
{
    std::vector<int> columns;
    // Negative columns and columns past lastCol are dropped; the screen order is kept.
    for (int col : screenOrder)
        if (col >= 0 && col <= area.lastCol)
            columns.push_back(col);
    return columns;
}

CueSheet ReadCueSheet(const TableAccess& table, const StoredArea& area,
                      const std::vector<int>& screenOrder)
{
    CueSheet sheet;
    sheet.columns = PrintedColumns(area, screenOrder);
    for (int col : sheet.columns)
    {
        sheet.labels.push_back(table.ColLabel(col));
        sheet.widths.push_back(table.ColWidth(col));
    }
    const int rows = PrintedRowCount(area, table.Rows());
    sheet.cells.resize(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
    {
        std::vector<std::string>& texts = sheet.cells[static_cast<size_t>(r)];
        texts.reserve(sheet.columns.size());
        for (int col : sheet.columns)
            texts.push_back(IsStored(area, r, col) ? table.Cell(r, col) : std::string());
    }
    return sheet;
}
