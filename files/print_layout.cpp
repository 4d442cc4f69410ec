/*
 * Splits a cue sheet into pages and places its boxes on each. LayOutSheet picks one scale from the
 * whole width. At that scale it finds the rows a page holds and the column bands that fit, then
 * lists the pages. PageCells turns one listed page into positioned boxes, trimmed to what the
 * sheet holds. The boxes keep unscaled lengths.
 */
#include "files/print_layout.h"

#include <algorithm>
#include <cmath>

const char* const kCueNumberHeading = "Cue#";

namespace
{
// Lengths multiplied by a scale are compared with a little room, so that a sheet shrunk to
// exactly the page width is not split by a rounding error.
constexpr double kRoom = 1e-9;

// True when the length, drawn at the scale, stays within the limit. For example, 1000 at 0.6 is
// 600 and fits a limit of 600 even when the product rounds a hair above it.
bool FitsAtScale(long long length, int limit, double scale)
{
    return static_cast<double>(length) * scale <= static_cast<double>(limit) * (1 + kRoom);
}

// The sheet is drawn at 1 when it fits. Otherwise the scale is the page width over the total
// width, but not below minScale clamped to [0.01, 1]. Width 600 and total 900 give 0.667; total
// 2000 gives 0.3, which a minScale of 0.5 raises to 0.5.
double ScaleToFit(const PageGeometry& page, long long total)
{
    const double least = std::clamp(page.minScale, 0.01, 1.0);
    if (total <= page.width || total <= 0)
        return 1;
    return std::max(least, static_cast<double>(page.width) / static_cast<double>(total));
}

// The first column of each band: as many columns as fit beside the cue numbers, and at least
// one.
std::vector<int> BandStarts(const PageGeometry& page, const std::vector<int>& colWidths,
                            double scale)
{
    // A column joins an empty band untested, so a column wider than the page gets a band alone.
    // With numbers 50, page 300 and widths 100, 100, 100: 250 fits, 350 does not, so the starts
    // are {0, 2}. No columns leave {0}.
    std::vector<int> starts{0};
    long long band = 0;
    for (size_t c = 0; c < colWidths.size(); ++c)
    {
        const int width = std::max(colWidths[c], 0);
        if (band > 0 && !FitsAtScale(page.numberWidth + band + width, page.width, scale))
        {
            starts.push_back(static_cast<int>(c));
            band = 0;
        }
        band += width;
    }
    return starts;
}

// The page height is unscaled first. Height 1000 at scale 0.5 holds 2000 units; less caption 40
// and header 30 leaves 1930, which is 96 rows of 20. There is at least 1 row, the count is capped
// so it fits an int, and a row height under 1 counts as 1.
int RowsPerPage(const PageGeometry& page, double scale)
{
    const double free =
        static_cast<double>(page.height) / scale - page.captionHeight - page.headerHeight;
    const int rowHeight = std::max(page.rowHeight, 1);
    const double rows = std::floor(free / rowHeight + kRoom);
    return rows < 1 ? 1 : static_cast<int>(std::min(rows, 1e9));
}
} // namespace

SheetLayout LayOutSheet(const PageGeometry& page, const std::vector<int>& colWidths, int rows)
{
    long long total = std::max(page.numberWidth, 0);
    for (int width : colWidths)
        total += std::max(width, 0);

    SheetLayout layout;
    layout.scale = ScaleToFit(page, total);
    layout.rowsPerPage = RowsPerPage(page, layout.scale);
    const std::vector<int> starts = BandStarts(page, colWidths, layout.scale);
    layout.pagesAcross = static_cast<int>(starts.size());

    const int cols = static_cast<int>(colWidths.size());
    rows = std::max(rows, 0);
    int firstRow = 0;
    // The do-while makes one block even with no rows, so the labels still print. With 250 rows, 96
    // per page and two bands, blocks of 96, 96 and 58 rows give six pages.
    do
    {
        const int count = std::min(layout.rowsPerPage, rows - firstRow);
        for (size_t b = 0; b < starts.size(); ++b)
        {
            const int end = b + 1 < starts.size() ? starts[b + 1] : cols;
            layout.pages.push_back({firstRow, count, starts[b], end - starts[b]});
        }
        firstRow += count;
    } while (firstRow < rows);
    return layout;
}

std::vector<SheetCell> PageCells(const CueSheet& sheet, const SheetLayout& layout,
                                 const PageGeometry& page, int pageIndex, const std::string& name)
{
    std::vector<SheetCell> cells;
    // An index outside the layout gives no boxes at all.
    if (pageIndex < 0 || static_cast<size_t>(pageIndex) >= layout.pages.size())
        return cells;
    const SheetPage& on = layout.pages[static_cast<size_t>(pageIndex)];
    // A layout made for another sheet draws only what this one has.
    const int colEnd =
        std::min({on.firstCol + on.colCount, sheet.Cols(), static_cast<int>(sheet.labels.size()),
                  static_cast<int>(sheet.widths.size())});
    const int rowEnd = std::min(on.firstRow + on.rowCount, sheet.Rows());

    // The caption spans the page as the scale leaves it.
    const int width = static_cast<int>(std::floor(page.width / layout.scale));
    const std::string number =
        "Page " + std::to_string(pageIndex + 1) + " of " + std::to_string(layout.pages.size());
    // Both captions share one box: the name is aligned left and the 1-based page count right, as
    // in "Page 2 of 6".
    cells.push_back(
        {SheetCellKind::Caption, -1, 0, 0, width, page.captionHeight, name, SheetAlign::Left});
    cells.push_back(
        {SheetCellKind::Caption, -1, 0, 0, width, page.captionHeight, number, SheetAlign::Right});

    // One line of boxes: the cue number column, then the page's columns.
    const auto line = [&](int row, int y, int height, SheetCellKind numberKind,
                          const std::string& numberText, SheetCellKind kind,
                          const std::vector<std::string>& texts) {
        cells.push_back(
            {numberKind, row, 0, y, page.numberWidth, height, numberText, SheetAlign::Centre});
        // Column boxes start right of the number column and sit edge to edge. A row with fewer
        // texts than columns gets empty boxes.
        int x = page.numberWidth;
        for (int c = on.firstCol; c < colEnd; ++c)
        {
            const auto at = static_cast<size_t>(c);
            const int colWidth = std::max(sheet.widths[at], 0);
            cells.push_back({kind, row, x, y, colWidth, height,
                             at < texts.size() ? texts[at] : std::string(),
                             kind == SheetCellKind::Label ? SheetAlign::Centre : SheetAlign::Left});
            x += colWidth;
        }
    };
    int y = page.captionHeight;
    line(-1, y, page.headerHeight, SheetCellKind::Label, kCueNumberHeading, SheetCellKind::Label,
         sheet.labels);
    y += page.headerHeight;
    for (int r = on.firstRow; r < rowEnd; ++r)
    {
        // Cue numbers are 1-based: row 0 shows "1".
        line(r, y, page.rowHeight, SheetCellKind::Number, std::to_string(r + 1),
             SheetCellKind::Text, sheet.cells[static_cast<size_t>(r)]);
        y += page.rowHeight;
    }
    return cells;
}
