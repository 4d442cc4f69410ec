/*
 * Tests the printing of a cue sheet. LayOutSheet takes the page geometry, the column widths and
 * the row count, and picks a scale no lower than minScale, a number of rows per page and a number
 * of column bands (pagesAcross). It lists the pages band by band across, then down. PageCells then
 * turns one page of that layout into boxes: a caption with the page number, a label row, and cue
 * numbers and texts for each row, placed in unscaled page units.
 */
#include "files/print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
// A page with room for the caption, the labels and 22 rows: (600 - 20 - 30) / 25.
PageGeometry Page()
{
    PageGeometry page;
    page.width = 1000;
    page.height = 600;
    page.captionHeight = 20;
    page.headerHeight = 30;
    page.rowHeight = 25;
    // The cue number column sits left of every band, so two columns of 475 fill a 1000-wide page
    // exactly: 50 + 475 + 475.
    page.numberWidth = 50;
    page.minScale = 0.6;
    return page;
}

// Compares only a page's row and column extent, through std::tie, so the expected pages can be
// written as four numbers.
struct Expected
{
    int firstRow, rowCount, firstCol, colCount;
    bool operator==(const SheetPage& p) const
    {
        return std::tie(firstRow, rowCount, firstCol, colCount) ==
               std::tie(p.firstRow, p.rowCount, p.firstCol, p.colCount);
    }
};

std::string Describe(const SheetPage& p)
{
    return "{rows " + std::to_string(p.firstRow) + "+" + std::to_string(p.rowCount) + ", cols " +
           std::to_string(p.firstCol) + "+" + std::to_string(p.colCount) + "}";
}

struct LayoutCase
{
    const char* name;
    PageGeometry page;
    std::vector<int> widths;
    int rows;
    double scale;
    int rowsPerPage;
    int pagesAcross;
    std::vector<Expected> pages;
};

// Builds the default page with one field changed. Captureless lambdas convert to the function
// pointer this takes.
PageGeometry With(void (*change)(PageGeometry&))
{
    PageGeometry page = Page();
    change(page);
    return page;
}

// When a column alone is wider than a page (minScale 1, 2000 > 1000 - 50), it gets a band of its
// own, giving three bands. At a height of 40 the caption and labels leave no room for a row, yet
// each page still takes one, so two rows need two pages.
const LayoutCase kLayoutCases[] = {
    {"two full pages and a part",
     Page(),
     {100, 100},
     50,
     1,
     22,
     1,
     {{0, 22, 0, 2}, {22, 22, 0, 2}, {44, 6, 0, 2}}},
    {"exactly one full page", Page(), {100, 100}, 22, 1, 22, 1, {{0, 22, 0, 2}}},
    {"one row past a full page", Page(), {100, 100}, 23, 1, 22, 1, {{0, 22, 0, 2}, {22, 1, 0, 2}}},
    {"no rows: the labels alone", Page(), {100, 100}, 0, 1, 22, 1, {{0, 0, 0, 2}}},
    {"no columns: the cue numbers alone", Page(), {}, 3, 1, 22, 1, {{0, 3, 0, 0}}},
    {"exactly the page width", Page(), {475, 475}, 5, 1, 22, 1, {{0, 5, 0, 2}}},
    // 1250 wide on 1000: drawn at 0.8, which also leaves room for more rows (750 high).
    {"wider than the page: shrunk to fit",
     Page(),
     {500, 500, 200},
     30,
     0.8,
     28,
     1,
     {{0, 28, 0, 3}, {28, 2, 0, 3}}},
    {"shrunk to exactly the page width", Page(), {600, 600}, 1, 0.8, 28, 1, {{0, 1, 0, 2}}},
    // 2050 wide would need 0.49: at 0.6 the page takes 1666, three columns beside the numbers,
    // and 38 rows. Across, then down.
    {"too wide to shrink: split across, then down",
     Page(),
     {500, 500, 500, 500},
     40,
     0.6,
     38,
     2,
     {{0, 38, 0, 3}, {0, 38, 3, 1}, {38, 2, 0, 3}, {38, 2, 3, 1}}},
    {"a column wider than a page has a band of its own",
     With([](PageGeometry& p) { p.minScale = 1; }),
     {300, 2000, 300},
     1,
     1,
     22,
     3,
     {{0, 1, 0, 1}, {0, 1, 1, 1}, {0, 1, 2, 1}}},
    {"a page too low for one row still takes one",
     With([](PageGeometry& p) { p.height = 40; }),
     {100},
     2,
     1,
     1,
     1,
     {{0, 1, 0, 1}, {1, 1, 0, 1}}},
};

TEST(LayOutSheet, PagesHoldTheirRowsAndColumns)
{
    for (const LayoutCase& c : kLayoutCases)
    {
        SCOPED_TRACE(c.name);
        const SheetLayout layout = LayOutSheet(c.page, c.widths, c.rows);
        EXPECT_NEAR(layout.scale, c.scale, 1e-9);
        EXPECT_EQ(layout.rowsPerPage, c.rowsPerPage);
        EXPECT_EQ(layout.pagesAcross, c.pagesAcross);
        // Asserted rather than expected, so the loop below never indexes past the pages that were
        // laid out.
        ASSERT_EQ(layout.pages.size(), c.pages.size());
        for (size_t i = 0; i < c.pages.size(); ++i)
            EXPECT_TRUE(c.pages[i] == layout.pages[i])
                << "page " << i << ": " << Describe(layout.pages[i]);
    }
}

// Every row of the sheet is printed once, on every band, whatever the page and the widths.
TEST(LayOutSheet, EveryRowAndColumnIsOnExactlyOnePageOfItsBlock)
{
    // A height of 90 leaves room for a single row ((90 - 50) / 25), and a height of 5000 holds
    // every row count here on one page. The widths 300, 700, 120, 900 and 60 force several uneven
    // bands.
    for (int height : {90, 123, 600, 5000})
        for (int rows : {0, 1, 7, 22, 23, 100})
        {
            PageGeometry page = Page();
            page.height = height;
            const std::vector<int> widths = {300, 700, 120, 900, 60};
            const SheetLayout layout = LayOutSheet(page, widths, rows);
            // One counter per cell, indexed row * column count + column. Every cell must be
            // counted exactly once across all pages.
            std::vector<int> seen(static_cast<size_t>(rows) * widths.size(), 0);
            for (const SheetPage& p : layout.pages)
                for (int r = p.firstRow; r < p.firstRow + p.rowCount; ++r)
                    for (int c = p.firstCol; c < p.firstCol + p.colCount; ++c)
                        ++seen[static_cast<size_t>(r) * widths.size() + static_cast<size_t>(c)];
            for (size_t i = 0; i < seen.size(); ++i)
                EXPECT_EQ(seen[i], 1) << "height " << height << " rows " << rows << " cell " << i;
            // Each block of rows is printed on one page per band, so the page count is a whole
            // multiple of pagesAcross.
            EXPECT_EQ(layout.pages.size() % static_cast<size_t>(layout.pagesAcross), 0u);
        }
}

// Three 500-wide columns and rows that can be told apart by text: "Q1", "/m/0.wav" and a start
// time whose seconds are the row index modulo 10.
CueSheet ThreeColumnSheet(int rows)
{
    CueSheet sheet;
    sheet.columns = {0, 1, 2};
    sheet.labels = {"Name", "Path(file)", "Start(time)"};
    sheet.widths = {500, 500, 500};
    for (int r = 0; r < rows; ++r)
        sheet.cells.push_back({"Q" + std::to_string(r + 1), "/m/" + std::to_string(r) + ".wav",
                               "00:00:0" + std::to_string(r % 10) + ":00"});
    return sheet;
}

// Leaves out the caption so that, for a given row, only labels or the cue number and the cell
// texts remain. The labels are on row -1.
std::vector<std::string> TextsOf(const std::vector<SheetCell>& cells, int row)
{
    std::vector<std::string> texts;
    for (const SheetCell& cell : cells)
        if (cell.row == row && cell.kind != SheetCellKind::Caption)
            texts.push_back(cell.text);
    return texts;
}

// 1550 wide, shrunk no further than 0.8: split into two bands, with 4 rows on a page (162 high
// unscaled). Pages 1 and 2 hold rows 1-4, pages 3 and 4 rows 5-6.
TEST(PageCells, EveryPageRepeatsTheCaptionTheLabelsAndTheCueNumbers)
{
    PageGeometry page = Page();
    page.minScale = 0.8;
    page.height = 130;
    const CueSheet sheet = ThreeColumnSheet(6);
    const SheetLayout layout = LayOutSheet(page, sheet.widths, sheet.Rows());
    ASSERT_EQ(layout.pages.size(), 4u);
    ASSERT_EQ(layout.pagesAcross, 2);

    struct PageCase
    {
        int page;
        std::vector<std::string> labels;
        std::vector<std::vector<std::string>> rows; // by row index from the page's first
        int firstRow;
    };
    // Every band starts with the "Cue#" label, and the cue numbers count from 1 (row index + 1).
    // The first band holds Name and Path. Start is alone on the second band, because 50 + 3 * 500
    // exceeds the scaled page width of 1250.
    const PageCase cases[] = {
        {0,
         {"Cue#", "Name", "Path(file)"},
         {{"1", "Q1", "/m/0.wav"},
          {"2", "Q2", "/m/1.wav"},
          {"3", "Q3", "/m/2.wav"},
          {"4", "Q4", "/m/3.wav"}},
         0},
        {1,
         {"Cue#", "Start(time)"},
         {{"1", "00:00:00:00"}, {"2", "00:00:01:00"}, {"3", "00:00:02:00"}, {"4", "00:00:03:00"}},
         0},
        {2, {"Cue#", "Name", "Path(file)"}, {{"5", "Q5", "/m/4.wav"}, {"6", "Q6", "/m/5.wav"}}, 4},
        {3, {"Cue#", "Start(time)"}, {{"5", "00:00:04:00"}, {"6", "00:00:05:00"}}, 4},
    };
    for (const PageCase& c : cases)
    {
        SCOPED_TRACE("page " + std::to_string(c.page + 1));
        // The first two cells are always the caption, with the given title, and the right-aligned
        // "Page n of 4".
        const std::vector<SheetCell> cells = PageCells(sheet, layout, page, c.page, "show.tbl");
        ASSERT_GE(cells.size(), 3u);
        EXPECT_EQ(cells[0].kind, SheetCellKind::Caption);
        EXPECT_EQ(cells[0].text, "show.tbl");
        EXPECT_EQ(cells[1].text, "Page " + std::to_string(c.page + 1) + " of 4");
        EXPECT_EQ(cells[1].align, SheetAlign::Right);
        // The first line under the caption is the labels.
        EXPECT_EQ(cells[2].kind, SheetCellKind::Label);
        EXPECT_EQ(cells[2].row, -1);
        EXPECT_EQ(TextsOf(cells, -1), c.labels);
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(TextsOf(cells, c.firstRow + static_cast<int>(i)), c.rows[i]);
        // Nothing of the rows of other pages.
        EXPECT_TRUE(TextsOf(cells, c.firstRow + static_cast<int>(c.rows.size())).empty());
        if (c.firstRow > 0)
        {
            EXPECT_TRUE(TextsOf(cells, c.firstRow - 1).empty());
        }
    }
}

TEST(PageCells, BoxesStandSideBySideInRowsUnderTheLabels)
{
    const PageGeometry page = Page();
    CueSheet sheet = ThreeColumnSheet(2);
    sheet.widths = {80, 120, 60};
    const SheetLayout layout = LayOutSheet(page, sheet.widths, sheet.Rows());
    const std::vector<SheetCell> cells = PageCells(sheet, layout, page, 0, "x");

    struct Box
    {
        SheetCellKind kind;
        int row, x, y, width, height;
    };
    // The widths 80, 120 and 60 fit beside the 50-wide number column at scale 1, so x runs 0, 50,
    // 130, 250. The labels sit under the 20-high caption, and row r starts at 20 + 30 + 25 * r.
    const Box expected[] = {
        {SheetCellKind::Label, -1, 0, 20, 50, 30},    {SheetCellKind::Label, -1, 50, 20, 80, 30},
        {SheetCellKind::Label, -1, 130, 20, 120, 30}, {SheetCellKind::Label, -1, 250, 20, 60, 30},
        {SheetCellKind::Number, 0, 0, 50, 50, 25},    {SheetCellKind::Text, 0, 50, 50, 80, 25},
        {SheetCellKind::Text, 0, 130, 50, 120, 25},   {SheetCellKind::Text, 0, 250, 50, 60, 25},
        {SheetCellKind::Number, 1, 0, 75, 50, 25},    {SheetCellKind::Text, 1, 50, 75, 80, 25},
        {SheetCellKind::Text, 1, 130, 75, 120, 25},   {SheetCellKind::Text, 1, 250, 75, 60, 25},
    };
    // Two caption cells (title and page number) come first, then one label per column including
    // "Cue#", then a number and three texts for each row.
    ASSERT_EQ(cells.size(), 2 + std::size(expected));
    EXPECT_EQ(cells[0].width, 1000); // the caption spans the page
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const Box& e = expected[i];
        const SheetCell& got = cells[i + 2];
        EXPECT_EQ(std::tie(e.kind, e.row, e.x, e.y, e.width, e.height),
                  std::tie(got.kind, got.row, got.x, got.y, got.width, got.height))
            << "box " << i << " (" << got.text << ")";
    }
}

TEST(PageCells, ThePageNumberCountsEveryPageAndAShrunkPageIsWider)
{
    const PageGeometry page = Page();
    CueSheet sheet = ThreeColumnSheet(30);
    sheet.widths = {500, 500, 200};
    const SheetLayout layout = LayOutSheet(page, sheet.widths, sheet.Rows());
    // 50 + 500 + 500 + 200 = 1250 on a 1000-wide page gives a scale of 0.8. That allows 28 rows a
    // page, so 30 rows take two pages.
    ASSERT_NEAR(layout.scale, 0.8, 1e-9);
    const std::vector<SheetCell> cells = PageCells(sheet, layout, page, 1, "");
    EXPECT_EQ(cells[1].text, "Page 2 of 2");
    // The caption spans the page in unscaled units: 1000 / 0.8 = 1250.
    EXPECT_EQ(cells[0].width, 1250);
    // A page index past the last page, or a negative one, gives no cells at all.
    EXPECT_TRUE(PageCells(sheet, layout, page, 2, "").empty());
    EXPECT_TRUE(PageCells(sheet, layout, page, -1, "").empty());
}
} // namespace
