// How a cue sheet goes onto pages: which rows and columns each page holds, at which scale, and
// where every caption, label and cell stands on it. Every length is in one unit (the printout
// uses screen pixels, which it maps onto the page at their real size).
#ifndef TAVREL_FILES_PRINT_LAYOUT_H
#define TAVREL_FILES_PRINT_LAYOUT_H

#include "files/cue_sheet.h"

#include <string>
#include <vector>

struct PageGeometry
{
    int width = 0; // the printable area inside the margins
    int height = 0;
    int captionHeight = 0; // the line above the labels: the table's name and the page number
    int headerHeight = 0;  // the column labels
    int rowHeight = 0;
    int numberWidth = 0; // the cue numbers, at the left of every page
    // A sheet wider than the page is shrunk to fit, but not below this; what is still too wide
    // goes on further pages.
    double minScale = 1;
};

// One page: rows [firstRow, firstRow + rowCount) and the sheet's columns [firstCol,
// firstCol + colCount).
struct SheetPage
{
    int firstRow = 0;
    int rowCount = 0;
    int firstCol = 0;
    int colCount = 0;
};

struct SheetLayout
{
    double scale = 1; // every length is drawn at this size
    int rowsPerPage = 1;
    int pagesAcross = 1; // the column bands a block of rows is split into
    // For each block of rows, its column bands from left to right: across, then down, so the
    // pages of the same cues come together and can be laid side by side.
    std::vector<SheetPage> pages;
};

// The pages of a sheet with these column widths and rows. There is always at least one page:
// a sheet without rows prints its labels. A column wider than a page on its own gets a page
// band of its own and is cut at the page's edge.
SheetLayout LayOutSheet(const PageGeometry& page, const std::vector<int>& colWidths, int rows);

enum class SheetCellKind
{
    Caption, // the table's name, the page number
    Label,   // the column labels and the cue number heading
    Number,  // a cue number
    Text,    // a cell's text
};

enum class SheetAlign
{
    Left,
    Centre,
    Right,
};

// A box on the page with its text, which is cut at the box's edges. Positions are unscaled,
// from the top left corner of the printable area; row is -1 above the cues.
struct SheetCell
{
    SheetCellKind kind = SheetCellKind::Text;
    int row = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text; // bytes, as the table holds them
    SheetAlign align = SheetAlign::Left;
};

// The heading over the cue numbers, as the table file names that column.
extern const char* const kCueNumberHeading;

// What a page shows, top to bottom: the caption line, the labels, then the rows. name is the
// table's name as bytes.
std::vector<SheetCell> PageCells(const CueSheet& sheet, const SheetLayout& layout,
                                 const PageGeometry& page, int pageIndex, const std::string& name);

#endif
