// Blocks pasted from a spreadsheet. Any text must parse to writes that put back together, tab
// between cells and LF between rows, give the text with its line breaks made LF and one final
// break dropped; the limits only leave writes out, and a paste at a cell of a table, limited to
// the cells left right of it and below it as the grid does, stays inside the table. A block of
// cells joined with tabs and any kind of line break must land exactly where it was copied from.
#include "fuzz/fuzz_input.h"

#include "table/memory_table.h"
#include "table/spreadsheet_form.h"

#include <climits>
#include <string>
#include <vector>

namespace
{

bool IsSeparator(char b) { return b == '\t' || b == '\r' || b == '\n'; }

int Limit(FuzzInput& in)
{
    const int pick = in.Range(0, 10);
    return pick == 10 ? INT_MAX : pick;
}

// Every table cell holds a text naming its place, so a write that lands one cell off shows.
MemoryTable MarkedTable(int rows, int cols)
{
    MemoryTable table(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            table.SetCell(r, c, "#" + std::to_string(r) + "," + std::to_string(c));
    return table;
}

// Pastes the text at (atRow, atCol) of a rows x cols table the way the grid does: limited to
// the rows and columns from the start cell on. Every write must land inside the table and be
// the only change to its cell; every other cell must keep its text.
void CheckPasteIntoTable(const std::string& text, int rows, int cols, int atRow, int atCol)
{
    const std::vector<CellWrite> writes = ParseSpreadsheetBlock(text, rows - atRow, cols - atCol);
    std::vector<std::vector<std::string>> expected(rows, std::vector<std::string>(cols));
    const MemoryTable before = MarkedTable(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            expected[r][c] = before.Cell(r, c);
    for (const CellWrite& w : writes)
    {
        FUZZ_CHECK(w.row >= 0 && w.col >= 0);
        FUZZ_CHECK(atRow + w.row < rows && atCol + w.col < cols);
        expected[atRow + w.row][atCol + w.col] = w.text;
    }
    MemoryTable table = MarkedTable(rows, cols);
    ApplyCellWrites(table, atRow, atCol, writes);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            FUZZ_CHECK(table.Cell(r, c) == expected[r][c]);
}

// The text as the parse must see it: one final line break dropped, every CR LF, CR and LF made
// one LF.
std::string NormalBreaks(const std::string& text)
{
    std::string body = text;
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0)
        body.resize(body.size() - 2);
    else if (!body.empty() && (body.back() == '\r' || body.back() == '\n'))
        body.pop_back();
    std::string normal;
    for (size_t i = 0; i < body.size(); ++i)
    {
        if (body[i] == '\r')
        {
            normal += '\n';
            if (i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
        }
        else
            normal += body[i];
    }
    return normal;
}

void CheckAnyText(FuzzInput& in)
{
    const int maxRows = Limit(in);
    const int maxCols = Limit(in);
    const int rows = in.Range(1, 6);
    const int cols = in.Range(1, 6);
    const int atRow = in.Range(0, rows - 1);
    const int atCol = in.Range(0, cols - 1);
    const std::string text = in.Rest();

    const bool hasSeparator = text.find_first_of("\t\r\n") != std::string::npos;
    FUZZ_CHECK(IsSpreadsheetText(text) == (hasSeparator && text.find('"') == std::string::npos));

    // Unlimited, the writes go cell by cell in reading order, each right of the one before or
    // at the start of the next row, and joined back they are the text.
    const std::vector<CellWrite> all = ParseSpreadsheetBlock(text);
    FUZZ_CHECK(!all.empty());
    FUZZ_CHECK(all.front().row == 0 && all.front().col == 0);
    std::string joined = all.front().text;
    for (size_t i = 1; i < all.size(); ++i)
    {
        const CellWrite& p = all[i - 1];
        const CellWrite& w = all[i];
        const bool nextCell = w.row == p.row && w.col == p.col + 1;
        const bool nextRow = w.row == p.row + 1 && w.col == 0;
        FUZZ_CHECK(nextCell || nextRow);
        joined += (nextCell ? '\t' : '\n') + w.text;
    }
    for (const CellWrite& w : all)
        for (char b : w.text)
            FUZZ_CHECK(!IsSeparator(b));
    FUZZ_CHECK(joined == NormalBreaks(text));

    // A text without a tab or line break is one cell, whole.
    if (!hasSeparator)
        FUZZ_CHECK(all.size() == 1 && all.front().text == text);

    // The limits only leave writes out.
    std::vector<CellWrite> cut;
    for (const CellWrite& w : all)
        if (w.row < maxRows && w.col < maxCols)
            cut.push_back(w);
    FUZZ_CHECK(ParseSpreadsheetBlock(text, maxRows, maxCols) == cut);

    CheckPasteIntoTable(text, rows, cols, atRow, atCol);
}

// A cell text a spreadsheet block carries as it is: no tab, line break or double quote.
std::string PlainCellText(FuzzInput& in)
{
    std::string text = in.Text(10);
    for (char& b : text)
        if (IsSeparator(b) || b == '"')
            b = 'x';
    return text;
}

void CheckBlock(FuzzInput& in)
{
    static const char* const kBreaks[] = {"\r\n", "\n", "\r"};
    const std::string lineBreak = kBreaks[in.Range(0, 2)];
    const bool finalBreak = in.Range(0, 1) == 1;
    const int height = in.Range(1, 5);
    const int width = in.Range(1, 5);
    constexpr int kRows = 7;
    constexpr int kCols = 7;
    const int atRow = in.Range(0, kRows - 1);
    const int atCol = in.Range(0, kCols - 1);

    std::vector<std::vector<std::string>> cells(height, std::vector<std::string>(width));
    std::string text;
    for (int r = 0; r < height; ++r)
    {
        for (int c = 0; c < width; ++c)
        {
            cells[r][c] = PlainCellText(in);
            text += (c ? "\t" : "") + cells[r][c];
        }
        if (r + 1 < height)
            text += lineBreak;
    }
    // A last row of one empty cell is only there with the final break after it (without, the
    // break before it is the one a spreadsheet ends its copy with).
    const bool emptyLastRow = width == 1 && cells[height - 1][0].empty();
    if (finalBreak || (emptyLastRow && height > 1))
        text += lineBreak;

    FUZZ_CHECK(IsSpreadsheetText(text) == (text.find_first_of("\t\r\n") != std::string::npos));

    std::vector<CellWrite> expected;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            expected.push_back({r, c, cells[r][c]});
    FUZZ_CHECK(ParseSpreadsheetBlock(text) == expected);

    // Pasted at a cell of the table, the part of the block that fits lands there, the rest is
    // left out, and no other cell changes.
    const std::vector<CellWrite> writes = ParseSpreadsheetBlock(text, kRows - atRow, kCols - atCol);
    MemoryTable table = MarkedTable(kRows, kCols);
    ApplyCellWrites(table, atRow, atCol, writes);
    const MemoryTable before = MarkedTable(kRows, kCols);
    size_t fits = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
        {
            const int br = r - atRow;
            const int bc = c - atCol;
            const bool inBlock = br >= 0 && br < height && bc >= 0 && bc < width;
            fits += inBlock;
            FUZZ_CHECK(table.Cell(r, c) == (inBlock ? cells[br][bc] : before.Cell(r, c)));
        }
    FUZZ_CHECK(writes.size() == fits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    if (in.Byte() % 2 == 0)
        CheckAnyText(in);
    else
        CheckBlock(in);
    return 0;
}
