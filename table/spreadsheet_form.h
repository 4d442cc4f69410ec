// Blocks copied from a spreadsheet: cells split by tabs, rows by line breaks.
#ifndef TAVREL_SPREADSHEET_FORM_H
#define TAVREL_SPREADSHEET_FORM_H

#include "table/clipboard_form.h"

#include <climits>
#include <string>
#include <vector>

// Text without any double quote and with at least one tab or line break is a spreadsheet block;
// anything else is read in the quoted cell form.
bool IsSpreadsheetText(const std::string& text);

// The cell writes of a block relative to the start cell: rows split at CR LF, LF or CR (one final
// line break ignored), cells at tabs. Writes at maxRows or below, or at maxCols or to the right,
// are left out.
std::vector<CellWrite> ParseSpreadsheetBlock(const std::string& text, int maxRows = INT_MAX,
                                             int maxCols = INT_MAX);

// Blocks for a spreadsheet to paste as cells: cells split by tabs, each row ending with LF,
// blocks one after another. A cell holding a tab, a double quote or a line break is put in
// double quotes, with its quotes doubled, as spreadsheets read such a cell.
std::string TabSeparatedBlocks(const TableAccess& table, const std::vector<CellBlock>& blocks);

#endif
