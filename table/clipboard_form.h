// The clipboard's quoted cell form: writing blocks of cells and reading them back.
#ifndef TAVREL_CLIPBOARD_FORM_H
#define TAVREL_CLIPBOARD_FORM_H

#include "table/table_access.h"

#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CellBlock
{
    int top, left, bottom, right; // both corners included
};

// Each cell as "text" followed by a space, each row ending with LF, blocks one after another.
std::string QuoteBlocks(const TableAccess& table, const std::vector<CellBlock>& blocks);

// For a text of the blocks' rows whose first row has just been written: makes room for all the
// rows at that row's length and an eighth more (up to 256 MiB), so that a long text is not
// copied to a larger place again and again as it grows. A guess too small only means the text
// grows as usual from there.
void ReserveForAllRows(std::string& text, const std::vector<CellBlock>& blocks);

struct CellWrite
{
    int row, col; // relative to the start cell
    std::string text;
    bool operator==(const CellWrite& o) const
    {
        return row == o.row && col == o.col && text == o.text;
    }
};

// The cell writes that pasting the text makes, relative to the start cell, in order.
// Always at least one write (an empty text empties the start cell). Texts hold no line break.
// Writes at maxRows or below, or at maxCols or to the right, are left out.
std::vector<CellWrite> ParsePaste(const std::string& text, int maxRows = INT_MAX,
                                  int maxCols = INT_MAX);

// The same writes, handed one at a time to write(row, col, text) instead of being collected;
// the text is valid during the call only. firstRowEnds, when given, learns how many bytes the
// first row took once it ends.
void ForEachPasteWrite(
    const std::string& text, int maxRows, int maxCols,
    const std::function<void(int row, int col, std::string_view text)>& write,
    const std::function<void(std::string::size_type firstRowBytes)>& firstRowEnds = nullptr);

// Pastes the text into the table at (row, col), each cell written as it is read (the writes of
// ForEachPasteWrite); cells past the table's edge are left out.
void PasteQuoted(TableAccess& table, int row, int col, const std::string& text);

// Applies the writes at (row, col), dropping those outside the table.
void ApplyCellWrites(TableAccess& table, int row, int col, const std::vector<CellWrite>& writes);

#endif
