// Cut, Copy and Paste through the real system clipboard, and the Edit and View commands, on
// the real window.
#include "gui_test.h"

#include "grid/ids.h"
#include "grid/table_change.h"
#include "grid/text_bytes.h"
#include "table/column_kind.h"

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
// The asterisk in the title is the mark of an unsaved change; each case starts from Open(""), so
// the name is always Untitled.
const char* const kCleanTitle = "Tavrel Ver2.0 [Untitled]";
const char* const kModifiedTitle = "Tavrel Ver2.0 [Untitled*]";

// A failed ASSERT here returns from this helper only; the calling test goes on.
void EmptyClipboard() { ASSERT_TRUE(ClearClipboard()); }

// A cell text that tells where it was written.
wxString Name(int row, int col) { return wxString::Format("r%dc%d", row, col); }

// One row of the quoted form.
std::string QuotedRow(const std::vector<std::string>& cells)
{
    // Each cell is wrapped in double quotes and followed by one space, and the row ends with "\n":
    // {"a", "b"} gives "\"a\" \"b\" \n". Quotes inside a cell are not doubled.
    std::string row;
    for (const std::string& cell : cells)
        row += "\"" + cell + "\" ";
    return row + "\n";
}

// The bytes of Name, as the clipboard holds them.
std::string NameBytes(int row, int col) { return TextToBytes(Name(row, col)); }

// All(3) is {0, 1, 2}; used where every row or column is expected to go.
std::set<int> All(int count)
{
    std::set<int> all;
    for (int i = 0; i < count; ++i)
        all.insert(i);
    return all;
}
} // namespace

class EditClipboardTest : public FrameTest
{
protected:
    wxGrid* Grid() const { return frame->Grid(); }

    // Names the cells of rows [0, rows) and columns [0, cols).
    void FillNames(int rows, int cols)
    {
        // Only rows [0, rows) and columns [0, cols) are named; every other cell stays empty.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                Grid()->SetCellValue(r, c, Name(r, c));
    }

    // A fresh window for the next case of a table.
    void Reopen()
    {
        // Each case of a table-driven test calls this first, so that cells, the selection and the
        // modified mark left by the previous case can't affect the next.
        Close();
        Open("");
    }

    // Both the title mark and IsModified are checked, so the shown mark and the stored flag must
    // agree.
    void ExpectUnmodified(const char* what)
    {
        EXPECT_EQ(Title(), kCleanTitle) << what;
        EXPECT_FALSE(frame->IsModified()) << what;
    }

    void ExpectModified(const char* what)
    {
        EXPECT_EQ(Title(), kModifiedTitle) << what;
        EXPECT_TRUE(frame->IsModified()) << what;
    }

    // The user picking a check item: the mark flips, then the command arrives.
    void PickCheckItem(int id)
    {
        // The check mark is flipped first, as a click on the item would flip it, so the command
        // arrives with the item already showing its new state.
        wxMenuBar* bar = frame->GetMenuBar();
        bar->Check(id, !bar->IsChecked(id));
        Command(id);
    }
};

// ---------------------------------------------------------------------------------------------
// Copy and Cut

TEST_F(EditClipboardTest, CopyWritesTheSelectionOrCursorCellInQuotedForm)
{
    // Only columns 0-3 are named; resizing to 100 adds the empty cells that a whole-row selection
    // also copies, one for each of the grid's 100 columns.
    std::vector<std::string> row1 = {NameBytes(1, 0), NameBytes(1, 1), NameBytes(1, 2),
                                     NameBytes(1, 3)};
    row1.resize(100);
    std::string column2;
    // A whole column copies all 100 rows, one quoted cell per line, and only rows 0-3 hold names.
    for (int r = 0; r < 100; ++r)
        column2 += QuotedRow({r < 4 ? NameBytes(r, 2) : ""});

    struct Case
    {
        const char* what;
        std::function<void(wxGrid*)> select;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"cursor cell only", [](wxGrid* g) { g->SetGridCursor(2, 3); },
         QuotedRow({NameBytes(2, 3)})},
        {"empty cursor cell", [](wxGrid* g) { g->SetGridCursor(50, 50); }, QuotedRow({""})},
        {"a block", [](wxGrid* g) { g->SelectBlock(1, 1, 2, 3); },
         QuotedRow({NameBytes(1, 1), NameBytes(1, 2), NameBytes(1, 3)}) +
             QuotedRow({NameBytes(2, 1), NameBytes(2, 2), NameBytes(2, 3)})},
        {"two blocks, in the order selected",
         [](wxGrid* g) {
             // The second SelectBlock passes true to add to the selection; the expected text puts
             // this block first because it was selected first, although it lies lower in the
             // table.
             g->SelectBlock(3, 2, 3, 3);
             g->SelectBlock(0, 0, 1, 0, true);
         },
         QuotedRow({NameBytes(3, 2), NameBytes(3, 3)}) + QuotedRow({NameBytes(0, 0)}) +
             QuotedRow({NameBytes(1, 0)})},
        {"a whole row, over all columns", [](wxGrid* g) { g->SelectRow(1); }, QuotedRow(row1)},
        {"a whole column, over all rows", [](wxGrid* g) { g->SelectCol(2); }, column2},
    };
    for (const Case& c : cases)
    {
        Reopen();
        FillNames(4, 4);
        // A leftover text on the clipboard makes sure Copy really writes: had it left the
        // clipboard alone, "stale" would fail the comparison.
        PutOnClipboard("stale");
        c.select(Grid());
        Command(wxID_COPY);
        EXPECT_EQ(ClipboardBytes(), c.expected) << c.what;
        // Copying leaves the document and the cells as they were.
        ExpectUnmodified(c.what);
        EXPECT_EQ(Cell(1, 1), Name(1, 1)) << c.what;
    }
}

TEST_F(EditClipboardTest, CutEmptiesExactlyTheCopiedCellsKeepingColours)
{
    struct Case
    {
        const char* what;
        std::function<void(wxGrid*)> select;
        std::set<std::pair<int, int>> cut;
    };
    const std::vector<Case> cases = {
        {"cursor cell only", [](wxGrid* g) { g->SetGridCursor(2, 2); }, {{2, 2}}},
        {"a block",
         [](wxGrid* g) { g->SelectBlock(1, 1, 2, 3); },
         {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}},
        {"two blocks",
         [](wxGrid* g) {
             g->SelectBlock(0, 0, 1, 0);
             g->SelectBlock(4, 3, 4, 4, true);
         },
         {{0, 0}, {1, 0}, {4, 3}, {4, 4}}},
        {"a whole row",
         [](wxGrid* g) { g->SelectRow(3); },
         {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
    };
    // Colours are spread by (r + col) % 3 so that neighbouring cells differ, which shows that Cut
    // removes text only and leaves each cell's own colour in place.
    const wxColour colours[] = {*wxRED, *wxBLUE, wxColour(0, 128, 0)};
    for (const Case& c : cases)
    {
        Reopen();
        FillNames(5, 5);
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col)
                Grid()->SetCellTextColour(r, col, colours[(r + col) % 3]);
        c.select(Grid());
        std::string before;
        // Copy on the same selection first records exactly what Cut must put on the clipboard.
        Command(wxID_COPY);
        before = ClipboardBytes();

        Command(wxID_CUT);
        // Cut puts on the clipboard what Copy would have.
        EXPECT_EQ(ClipboardBytes(), before) << c.what;
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col)
            {
                // Cut cells must be empty; every other cell keeps its name and every cell keeps
                // its colour.
                const bool cut = c.cut.count({r, col}) > 0;
                EXPECT_EQ(Cell(r, col), cut ? wxString() : Name(r, col))
                    << c.what << " cell " << r << "," << col;
                EXPECT_EQ(OwnTextColour(Grid(), r, col), colours[(r + col) % 3])
                    << c.what << " cell " << r << "," << col;
            }
        // Cut empties cells but never removes rows or columns, so the default 100 by 100 remains.
        EXPECT_EQ(Grid()->GetNumberRows(), 100) << c.what;
        EXPECT_EQ(Grid()->GetNumberCols(), 100) << c.what;
        ExpectModified(c.what);
    }
}

TEST_F(EditClipboardTest, CutOfWholeAndOverlappingBlocksIsUndoneAndRedoneExactly)
{
    // Rows filled across are taken whole; rows cut in part, or filled sparsely, cell by cell;
    // a cell in several blocks is taken once.
    struct Case
    {
        const char* what;
        std::function<void(wxGrid*)> select;
        std::function<bool(int row, int col)> cut;
    };
    const std::vector<Case> cases = {
        {"two whole rows",
         [](wxGrid* g) {
             // The second call passes true, adding row 3 to the selection instead of replacing row
             // 1.
             g->SelectRow(1);
             g->SelectRow(3, true);
         },
         [](int r, int) { return r == 1 || r == 3; }},
        {"a whole row and a block over it",
         [](wxGrid* g) {
             // Row 2 lies in both the block and the whole-row selection; its cells must be emptied
             // once, and undo must restore them once.
             g->SelectBlock(1, 2, 2, 5);
             g->SelectRow(2, true);
         },
         [](int r, int c) { return r == 2 || (r == 1 && c >= 2 && c <= 5); }},
        {"two blocks that together cover whole rows",
         [](wxGrid* g) {
             // Together the blocks cover all of row 1 (columns 0-60 and 40-99 overlap), while rows
             // 0 and 2 are covered only in part.
             g->SelectBlock(0, 0, 1, 60);
             g->SelectBlock(1, 40, 2, 99, true);
         },
         [](int r, int c) { return (r <= 1 && c <= 60) || (r >= 1 && r <= 2 && c >= 40); }},
        {"all but the last column", [](wxGrid* g) { g->SelectBlock(0, 0, 5, 98); },
         [](int r, int c) { return r <= 5 && c <= 98; }},
        {"a sparse row", [](wxGrid* g) { g->SelectRow(7); }, [](int r, int) { return r == 7; }},
    };
    for (const Case& c : cases)
    {
        Reopen();
        // Rows 0-5 are filled in all 100 columns; row 7 holds a single cell at column 3, so
        // cutting it is the sparse case.
        FillNames(6, 100);
        Grid()->SetCellValue(7, 3, "sparse");
        // (2, 50) lies inside several of the cuts; its colour must survive the cut.
        Grid()->SetCellTextColour(2, 50, *wxRED);
        const GridSnapshot before = TakeSnapshot(Grid());
        c.select(Grid());
        Command(wxID_CUT);
        // ADD_FAILURE reports only the wrong cells instead of one assertion for each of the 800
        // cells.
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 100; ++col)
            {
                // A cell with no entry in the snapshot's map was empty before the cut.
                const wxString was = before.texts.count({r, col}) ? before.texts.at({r, col}) : "";
                if (Cell(r, col) != (c.cut(r, col) ? wxString() : was))
                    ADD_FAILURE() << c.what << " cell " << r << "," << col << " holds "
                                  << Cell(r, col);
            }
        EXPECT_EQ(OwnTextColour(Grid(), 2, 50), *wxRED) << c.what;
        const GridSnapshot cut = TakeSnapshot(Grid());
        // Undo must bring back exactly the snapshot taken before the cut, and Redo exactly the one
        // taken after it, so one cut is one undo step.
        Command(wxID_UNDO);
        EXPECT_EQ(TakeSnapshot(Grid()), before) << c.what;
        Command(wxID_REDO);
        EXPECT_EQ(TakeSnapshot(Grid()), cut) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Paste

TEST_F(EditClipboardTest, CopiedBlockPastesAtTheCursor)
{
    FillNames(2, 3);
    Grid()->SelectBlock(0, 0, 1, 2);
    Command(wxID_COPY);
    Grid()->ClearSelection();
    Grid()->SetGridCursor(5, 1);
    // Pump lets the events queued by moving the cursor run before the command is sent.
    Pump();
    Command(wxID_PASTE);

    // The checked window, rows 3-8 and columns 0-5, surrounds the pasted block at rows 5-6,
    // columns 1-3, so any spill shows. Cell (6, 3) must hold Name(1, 2).
    for (int r = 3; r <= 8; ++r)
        for (int c = 0; c <= 5; ++c)
        {
            const bool inside = r >= 5 && r <= 6 && c >= 1 && c <= 3;
            EXPECT_EQ(Cell(r, c), inside ? Name(r - 5, c - 1) : wxString())
                << "cell " << r << "," << c;
        }
    // The source is untouched.
    EXPECT_EQ(Cell(1, 2), Name(1, 2));
    ExpectModified("paste");
}

TEST_F(EditClipboardTest, SecondBlockPastesUnderTheFirstFromTheStartColumn)
{
    FillNames(6, 6);
    // Two blocks of different widths: 0,0-0,1 is two cells wide, and 3,2-4,4 is two rows of three
    // cells.
    Grid()->SelectBlock(0, 0, 0, 1);
    Grid()->SelectBlock(3, 2, 4, 4, true);
    Command(wxID_COPY);
    Grid()->ClearSelection();
    Grid()->SetGridCursor(10, 5);
    Pump();
    Command(wxID_PASTE);

    // Row 10: the first block's row; rows 11-12: the second block's rows.
    const std::vector<std::vector<wxString>> expected = {
        {Name(0, 0), Name(0, 1), ""},
        {Name(3, 2), Name(3, 3), Name(3, 4)},
        {Name(4, 2), Name(4, 3), Name(4, 4)},
    };
    // The second block starts again at the cursor column 5, not at its own column offset; column 7
    // of row 10 stays empty because the first block is only two cells wide.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Cell(10 + r, 5 + c), expected[r][c]) << "cell " << 10 + r << "," << 5 + c;
    // The cells just outside the pasted area stay empty, so nothing was written above, below or
    // beside it.
    EXPECT_EQ(Cell(9, 5), "");
    EXPECT_EQ(Cell(13, 5), "");
    EXPECT_EQ(Cell(11, 4), "");
    EXPECT_EQ(Cell(11, 8), "");
}

TEST_F(EditClipboardTest, BlockPastedAtTheEdgeIsCutOff)
{
    struct Case
    {
        int row, col;
    };
    // Near the bottom-right corner a 3 by 3 block keeps only what fits: at (98, 98) a 2 by 2
    // corner, at (99, 97) one row of three, at (97, 99) one column of three, at (99, 99) a single
    // cell.
    for (const Case at : {Case{98, 98}, Case{99, 97}, Case{97, 99}, Case{99, 99}})
    {
        Reopen();
        FillNames(3, 3);
        Grid()->SelectBlock(0, 0, 2, 2);
        Command(wxID_COPY);
        Grid()->ClearSelection();
        Grid()->SetGridCursor(at.row, at.col);
        Pump();
        Command(wxID_PASTE);

        // Paste never grows the grid to fit the block.
        EXPECT_EQ(Grid()->GetNumberRows(), 100);
        EXPECT_EQ(Grid()->GetNumberCols(), 100);
        // At (99, 97), for example, cells (99, 97), (99, 98) and (99, 99) must hold r0c0, r0c1 and
        // r0c2.
        for (int r = at.row; r < 100; ++r)
            for (int c = at.col; c < 100; ++c)
                EXPECT_EQ(Cell(r, c), Name(r - at.row, c - at.col))
                    << "pasted at " << at.row << "," << at.col << " cell " << r << "," << c;
        EXPECT_EQ(Cell(at.row - 1, at.col), "");
        EXPECT_EQ(Cell(at.row, at.col - 1), "");
        ExpectModified("paste at the edge");
    }
}

TEST_F(EditClipboardTest, PasteWritesClipboardTextIntoCells)
{
    struct Case
    {
        const char* what;
        std::string clipboard;
        const char* atCursor;
        const char* rightOfCursor;
        const char* belowCursor;
    };
    // "\"a\rb\nc\" \n" gives "a b c", each line-break byte becoming one space; unquoted words go
    // whole into the cursor cell; the last case fills (4, 4), (4, 5) and then (5, 4) on the next
    // row.
    const Case cases[] = {
        {"empty text changes nothing", "", "old", "right", "below"},
        {"line breaks inside a cell become spaces", "\"a\rb\nc\" \n", "a b c", "right", "below"},
        {"words without quotes", "just some words", "just some words", "right", "below"},
        {"two cells and a second row", "\"x\" \"y\" \n\"z\" \n", "x", "y", "z"},
    };
    for (const Case& c : cases)
    {
        Reopen();
        Grid()->SetCellValue(4, 4, "old");
        Grid()->SetCellValue(4, 5, "right");
        Grid()->SetCellValue(5, 4, "below");
        Grid()->SetGridCursor(4, 4);
        Pump();
        PutOnClipboard(c.clipboard);
        Command(wxID_PASTE);
        EXPECT_EQ(Cell(4, 4), c.atCursor) << c.what;
        EXPECT_EQ(Cell(4, 5), c.rightOfCursor) << c.what;
        EXPECT_EQ(Cell(5, 4), c.belowCursor) << c.what;
        // Only the empty clipboard text leaves the document unmodified.
        if (c.clipboard.empty())
            ExpectUnmodified(c.what);
        else
            ExpectModified(c.what);
    }
}

TEST_F(EditClipboardTest, PasteWithoutTextOnTheClipboardChangesNothing)
{
    Grid()->SetCellValue(4, 4, "old");
    Grid()->SetGridCursor(4, 4);
    Pump();
    // ReadClipboardBytes returning false confirms there is no text at all, which is a different
    // case from an empty text.
    EmptyClipboard();
    std::string none;
    ASSERT_FALSE(ReadClipboardBytes(none));

    Command(wxID_PASTE);
    EXPECT_EQ(Cell(4, 4), "old");
    ExpectUnmodified("paste of nothing");
}

TEST_F(EditClipboardTest, BytesThatAreNotUtf8SurviveCopyAndPaste)
{
    // The first cell holds bytes that are not valid UTF-8; the second mixes a valid two-byte
    // sequence with a stray byte.
    const std::string bytes("a\xff\xe9z");
    Grid()->SetCellValue(0, 0, BytesToText(bytes));
    Grid()->SetCellValue(0, 1, BytesToText("\xc3\xa9t\xe9"));
    Grid()->SelectBlock(0, 0, 0, 1);
    Command(wxID_COPY);
    // The bytes reach the clipboard unchanged, inside the usual quoted form.
    EXPECT_EQ(ClipboardBytes(), QuotedRow({bytes, "\xc3\xa9t\xe9"}));

    Grid()->ClearSelection();
    Grid()->SetGridCursor(7, 4);
    Pump();
    Command(wxID_PASTE);
    EXPECT_EQ(TextToBytes(Cell(7, 4)), bytes);
    EXPECT_EQ(TextToBytes(Cell(7, 5)), "\xc3\xa9t\xe9");
}

// ---------------------------------------------------------------------------------------------
// Insert

TEST_F(EditClipboardTest, InsertRowAddsOneEmptyRowPerSelectedRowBeforeTheCursor)
{
    struct Case
    {
        const char* what;
        int cursor;
        std::function<void()> select;
        int inserted;
    };
    // The number of inserted rows comes from the selected whole rows and their position from the
    // cursor: cursor at 5 with rows 10 and 20 selected inserts two rows at 5.
    const std::vector<Case> cases = {
        {"two rows below the cursor", 5,
         [this] {
             Grid()->SelectRow(10);
             Grid()->SelectRow(20, true);
         },
         2},
        {"the cursor's own row", 0, [this] { Grid()->SelectRow(0); }, 1},
        {"three row labels clicked, cursor on the last row", 99,
         [this] {
             // Three clicks on row labels 1, 2 and 3; the expected count of 3 shows that all three
             // stay selected.
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 1, -1);
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 2, -1, false, true);
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 3, -1, false, true);
         },
         3},
        // The toolkit reports a block over every column as whole rows.
        {"a block over every column", 40, [this] { Grid()->SelectBlock(60, 0, 61, 99); }, 2},
    };
    for (const Case& c : cases)
    {
        Reopen();
        // Every row is named, so the shift of each old row can be checked.
        FillNames(100, 2);
        Grid()->SetGridCursor(c.cursor, 1);
        Pump();
        c.select();
        Command(ID_INSERT_ROW);

        const int n = c.inserted;
        ASSERT_EQ(Grid()->GetNumberRows(), 100 + n) << c.what;
        ASSERT_EQ(Grid()->GetNumberCols(), 100) << c.what;
        for (int r = 0; r < 100 + n; ++r)
        {
            // For example, with cursor 5 and n = 2, rows 5 and 6 are empty and row 7 holds the
            // names of old row 5.
            const bool inserted = r >= c.cursor && r < c.cursor + n;
            const int old = r < c.cursor ? r : r - n;
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(Cell(r, col), inserted ? wxString() : Name(old, col))
                    << c.what << " row " << r;
        }
        ExpectModified(c.what);
    }
}

TEST_F(EditClipboardTest, InsertRowWithoutWholeRowsSelectedInsertsNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(wxGrid*)> select;
    };
    // None of these selects a whole row: the block stops at column 98, and a column is not a row.
    const std::vector<Case> cases = {
        {"nothing selected", [](wxGrid*) {}},
        {"a block", [](wxGrid* g) { g->SelectBlock(2, 0, 4, 98); }},
        {"a whole column", [](wxGrid* g) { g->SelectCol(0); }},
    };
    for (const Case& c : cases)
    {
        Reopen();
        FillNames(10, 1);
        Grid()->SetGridCursor(3, 0);
        Pump();
        c.select(Grid());
        Command(ID_INSERT_ROW);
        EXPECT_EQ(Grid()->GetNumberRows(), 100) << c.what;
        EXPECT_EQ(Cell(3, 0), Name(3, 0)) << c.what;
        ExpectUnmodified(c.what);
    }
}

TEST_F(EditClipboardTest, InsertRowAndColumnStillWorkOnAGridWithNoneLeft)
{
    // Deleting every row leaves the cursor on no row; Insert row still gives one.
    Grid()->SelectCol(0);
    // Selecting column 0 deletes every row, since a row goes when its first cell is selected.
    Command(ID_DELETE_ROWS);
    ASSERT_EQ(Grid()->GetNumberRows(), 0);
    // With no rows left the cursor row is -1, and Insert row must still give one row.
    ASSERT_EQ(Grid()->GetGridCursorRow(), -1);
    Command(ID_INSERT_ROW);
    EXPECT_EQ(Grid()->GetNumberRows(), 1);
    EXPECT_EQ(Grid()->GetNumberCols(), 100);

    // The same for columns.
    Grid()->SelectRow(0);
    Command(ID_DELETE_COLS);
    ASSERT_EQ(Grid()->GetNumberCols(), 0);
    Command(ID_INSERT_COL);
    EXPECT_EQ(Grid()->GetNumberCols(), 1);
    EXPECT_TRUE(frame->IsModified());

    // Each is an undo step of its own.
    Command(wxID_UNDO);
    // Undo removes only the inserted column, not the deletions before it.
    EXPECT_EQ(Grid()->GetNumberCols(), 0);
    Command(wxID_REDO);
    EXPECT_EQ(Grid()->GetNumberCols(), 1);
}

TEST_F(EditClipboardTest, InsertColumnAddsOneEmptyColumnAndMovesTheOthersRight)
{
    // Labels with kinds in parentheses and one empty label, with a different width for each, so
    // that any shift shows in label or width.
    const wxString labels[] = {"Cue", "Path(file)", "Start(time)", "", "Day(date)"};
    const int widths[] = {70, 120, 60, 95, 40};
    // 99 is the last column: the new column goes before it.
    for (int at : {0, 2, 4, 99})
    {
        Reopen();
        FillNames(3, 100);
        for (int c = 0; c < 5; ++c)
        {
            Grid()->SetColLabelValue(c, labels[c]);
            Grid()->SetColSize(c, widths[c]);
        }
        // Columns past the fifth have no stored label and the default width.
        auto label = [&](int c) { return c < 5 ? labels[c] : wxString(); };
        auto width = [&](int c) { return c < 5 ? widths[c] : Grid()->GetDefaultColSize(); };

        // The cursor on an empty row, so that selecting a cell in a time column rewrites nothing.
        Grid()->SetGridCursor(50, at);
        Pump();
        Command(ID_INSERT_COL);

        ASSERT_EQ(Grid()->GetNumberCols(), 101) << "at " << at;
        EXPECT_EQ(Grid()->GetNumberRows(), 100);
        for (int c = 0; c < 101; ++c)
        {
            if (c == at)
            {
                // The new column: the toolkit's default label, no kind, no cells.
                EXPECT_FALSE(Grid()->GetColLabelValue(c).empty()) << "at " << at;
                // The toolkit's default label carries no kind suffix, so the new column is Plain.
                EXPECT_EQ(KindOfLabel(TextToBytes(Grid()->GetColLabelValue(c))), ColumnKind::Plain);
                for (int r = 0; r < 3; ++r)
                    EXPECT_EQ(Cell(r, c), "") << "at " << at;
                continue;
            }
            // For example, with at = 2, column 3 must hold old column 2: "Start(time)", 60 wide
            // and its names.
            const int old = c < at ? c : c - 1;
            EXPECT_EQ(Grid()->GetColLabelValue(c), label(old)) << "at " << at << " col " << c;
            EXPECT_EQ(Grid()->GetColSize(c), width(old)) << "at " << at << " col " << c;
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(Cell(r, c), Name(r, old)) << "at " << at << " col " << c;
        }
        ExpectModified("insert column");
    }
}

// ---------------------------------------------------------------------------------------------
// Delete

TEST_F(EditClipboardTest, DeleteRowsRemovesRowsWhoseFirstCellIsSelected)
{
    struct Case
    {
        const char* what;
        std::function<void()> select;
        std::set<int> deleted;
    };
    // A row goes only when its cell in column 0 is selected: the block from column 1 and column 1
    // itself delete nothing, while column 0 deletes all 100 rows. A second label click without
    // shift replaces the first, so only row 6 goes.
    const std::vector<Case> cases = {
        {"block from column 0", [this] { Grid()->SelectBlock(3, 0, 4, 1); }, {3, 4}},
        {"block from column 1", [this] { Grid()->SelectBlock(3, 1, 4, 2); }, {}},
        {"nothing selected", [] {}, {}},
        {"two whole rows",
         [this] {
             Grid()->SelectRow(2);
             Grid()->SelectRow(5, true);
         },
         {2, 5}},
        {"column 0", [this] { Grid()->SelectCol(0); }, All(100)},
        {"column 1", [this] { Grid()->SelectCol(1); }, {}},
        {"row labels clicked, the second with shift",
         [this] {
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 2, -1);
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 6, -1, false, true);
         },
         {2, 6}},
        {"row labels clicked without shift",
         [this] {
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 2, -1);
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 6, -1);
         },
         {6}},
        {"label of column 0 clicked", [this] { GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 0); },
         All(100)},
    };
    for (const Case& c : cases)
    {
        Reopen();
        FillNames(100, 2);
        c.select();
        Command(ID_DELETE_ROWS);

        // left[r] is the old row whose names row r must now hold; its size is the number of rows
        // expected to remain.
        const std::vector<int> left = Remaining(100, c.deleted);
        ASSERT_EQ(Grid()->GetNumberRows(), static_cast<int>(left.size())) << c.what;
        EXPECT_EQ(Grid()->GetNumberCols(), 100) << c.what;
        for (size_t r = 0; r < left.size(); ++r)
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(Cell(static_cast<int>(r), col), Name(left[r], col))
                    << c.what << " row " << r;
        if (c.deleted.empty())
            ExpectUnmodified(c.what);
        else
            ExpectModified(c.what);
    }
}

TEST_F(EditClipboardTest, DeleteColsRemovesColumnsWhoseFirstCellIsSelected)
{
    // Empty labels sit between the set ones, so the check shows that empty labels move with their
    // columns too.
    const wxString labels[] = {"Cue", "Path(file)", "", "Start(time)", "Day(date)", ""};
    const int widths[] = {70, 120, 60, 95, 40, 30};
    struct Case
    {
        const char* what;
        std::function<void()> select;
        std::set<int> deleted;
    };
    // The same rule for columns, seen through row 0: a block starting below row 0 deletes nothing,
    // and selecting or clicking row 0 deletes all 100 columns.
    const std::vector<Case> cases = {
        {"block over columns 1-2 in row 0", [this] { Grid()->SelectBlock(0, 1, 2, 2); }, {1, 2}},
        {"block below row 0", [this] { Grid()->SelectBlock(1, 1, 2, 2); }, {}},
        {"nothing selected", [] {}, {}},
        {"column labels clicked, the second with shift",
         [this] {
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 2);
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 4, false, true);
         },
         {2, 4}},
        {"column labels clicked without shift",
         [this] {
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 2);
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 4);
         },
         {4}},
        {"row 0", [this] { Grid()->SelectRow(0); }, All(100)},
        {"label of row 0 clicked", [this] { GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 0, -1); },
         All(100)},
    };
    for (const Case& c : cases)
    {
        Reopen();
        FillNames(2, 100);
        for (int col = 0; col < 6; ++col)
        {
            Grid()->SetColLabelValue(col, labels[col]);
            Grid()->SetColSize(col, widths[col]);
        }
        auto label = [&](int col) { return col < 6 ? labels[col] : wxString(); };
        auto width = [&](int col) { return col < 6 ? widths[col] : Grid()->GetDefaultColSize(); };
        c.select();
        Command(ID_DELETE_COLS);

        const std::vector<int> left = Remaining(100, c.deleted);
        ASSERT_EQ(Grid()->GetNumberCols(), static_cast<int>(left.size())) << c.what;
        EXPECT_EQ(Grid()->GetNumberRows(), 100) << c.what;
        for (size_t i = 0; i < left.size(); ++i)
        {
            const int col = static_cast<int>(i);
            // Every column keeps its own label, empty ones included, and its width and cells.
            EXPECT_EQ(Grid()->GetColLabelValue(col), label(left[i])) << c.what << " col " << col;
            EXPECT_EQ(Grid()->GetColSize(col), width(left[i])) << c.what << " col " << col;
            for (int r = 0; r < 2; ++r)
                EXPECT_EQ(Cell(r, col), Name(r, left[i])) << c.what << " col " << col;
        }
        if (c.deleted.empty())
            ExpectUnmodified(c.what);
        else
            ExpectModified(c.what);
    }
}

TEST_F(EditClipboardTest, ColumnMovedLeftByDeleteKeepsItsKind)
{
    Grid()->SetColLabelValue(1, "Path(file)");
    Grid()->SetColLabelValue(3, "Start(time)");
    // Deleting columns 1-2 moves old column 3, "Start(time)", to index 1; old column 4, which has
    // no label, arrives at index 2.
    Grid()->SelectBlock(0, 1, 0, 2);
    Command(ID_DELETE_COLS);
    EXPECT_EQ(Grid()->GetColLabelValue(1), "Start(time)");
    // The kind follows the moved label: column 1 is now Time and column 2 is Plain.
    EXPECT_EQ(KindOfLabel(TextToBytes(Grid()->GetColLabelValue(1))), ColumnKind::Time);
    EXPECT_EQ(KindOfLabel(TextToBytes(Grid()->GetColLabelValue(2))), ColumnKind::Plain);
}

// ---------------------------------------------------------------------------------------------
// Clear

TEST_F(EditClipboardTest, ClearCellsEmptiesEveryCellAndKeepsTheRest)
{
    // Every one of the 100 by 100 cells holds a name, so any cell Clear misses shows up.
    FillNames(100, 100);
    Grid()->SetColLabelValue(0, "Cue");
    Grid()->SetColLabelValue(2, "Start(time)");
    Grid()->SetColSize(0, 70);
    Grid()->SetColSize(2, 130);
    Grid()->SetCellTextColour(5, 2, *wxBLUE);
    Grid()->SetCellTextColour(9, 0, *wxRED);

    Command(ID_CLEAR_CELLS);

    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 100; ++c)
            if (!Cell(r, c).empty())
                ADD_FAILURE() << "cell " << r << "," << c << " still holds " << Cell(r, c);
    EXPECT_EQ(Grid()->GetNumberRows(), 100);
    EXPECT_EQ(Grid()->GetNumberCols(), 100);
    // Labels, widths and each cell's own text colour outlive the clear; only the texts go.
    EXPECT_EQ(Grid()->GetColLabelValue(0), "Cue");
    EXPECT_EQ(Grid()->GetColLabelValue(1), "");
    EXPECT_EQ(Grid()->GetColLabelValue(2), "Start(time)");
    EXPECT_EQ(Grid()->GetColSize(0), 70);
    EXPECT_EQ(Grid()->GetColSize(2), 130);
    EXPECT_EQ(OwnTextColour(Grid(), 5, 2), *wxBLUE);
    EXPECT_EQ(OwnTextColour(Grid(), 9, 0), *wxRED);
    ExpectModified("clear");
}

// ---------------------------------------------------------------------------------------------
// View

TEST_F(EditClipboardTest, ViewTogglesFollowTheirCheckMarks)
{
    struct Case
    {
        int id;
        const char* what;
        std::function<bool(const wxGrid*)> setting;
    };
    // The expected sequence false, true, false, true assumes each setting starts on, and the final
    // check that every setting is still on relies on each toggle ending on true.
    const std::vector<Case> cases = {
        {ID_EDITABLE, "editable", [](const wxGrid* g) { return g->IsEditable(); }},
        {ID_COL_DRAG_RESIZE, "column drag", [](const wxGrid* g) { return g->CanDragColSize(0); }},
        {ID_GRID_DRAG_RESIZE, "grid drag", [](const wxGrid* g) { return g->CanDragGridSize(); }},
        {ID_GRID_LINES, "grid lines", [](const wxGrid* g) { return g->GridLinesEnabled(); }},
    };
    wxMenuBar* bar = frame->GetMenuBar();
    for (const Case& c : cases)
    {
        for (bool expected : {false, true, false, true})
        {
            PickCheckItem(c.id);
            EXPECT_EQ(bar->IsChecked(c.id), expected) << c.what;
            EXPECT_EQ(c.setting(Grid()), expected) << c.what;
            ExpectUnmodified(c.what);
        }
        // The other settings are left alone.
        for (const Case& other : cases)
            EXPECT_TRUE(other.setting(Grid())) << c.what << " changed " << other.what;
    }
}

TEST_F(EditClipboardTest, EditableOffClosesTheEditorAndKeepsItClosed)
{
    Grid()->SetCellValue(2, 2, "cue");
    Grid()->SetGridCursor(2, 2);
    Pump();
    // An editor is opened on (2, 2) so that switching editing off has one to close.
    Grid()->EnableCellEditControl();
    Pump();
    ASSERT_TRUE(Grid()->IsCellEditControlEnabled());

    PickCheckItem(ID_EDITABLE);
    EXPECT_FALSE(Grid()->IsCellEditControlEnabled());
    EXPECT_FALSE(Grid()->IsCellEditControlShown());
    EXPECT_EQ(Cell(2, 2), "cue");

    // Typing on the cursor cell opens no editor while editing is off.
    auto type = [this](wxChar key) {
        // A character event sent straight to the grid, as a key typed on the cursor cell would
        // send one.
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.m_uniChar = key;
        Grid()->ProcessWindowEvent(event);
        Pump();
    };
    type('x');
    EXPECT_FALSE(Grid()->IsCellEditControlEnabled());
    // While editing is off the grid refuses to open an editor at all, and the cell and the mark
    // stay as they were.
    EXPECT_FALSE(Grid()->CanEnableCellControl());
    EXPECT_EQ(Cell(2, 2), "cue");
    ExpectUnmodified("editable off");

    PickCheckItem(ID_EDITABLE);
    EXPECT_TRUE(Grid()->CanEnableCellControl());
    type('x');
    EXPECT_TRUE(Grid()->IsCellEditControlEnabled());
    // Opening an editor by typing does not mark the document modified.
    EXPECT_EQ(Title(), kCleanTitle);
    Grid()->DisableCellEditControl();
}

// The widths are saved with the table, so the auto-size that changed them marks it modified.
TEST_F(EditClipboardTest, AutoSizeColsFitsContentAndMarksModified)
{
    const wxString longText = "A rather long cue name that needs more room than one column";
    Grid()->SetCellValue(0, 3, longText);
    const int before = Grid()->GetColSize(3);
    ASSERT_LT(Grid()->GetTextExtent(longText).x, 2000);

    Command(ID_AUTOSIZE_COLS);

    EXPECT_GT(Grid()->GetColSize(3), before);
    // The new width is at least the measured text width, so the whole text fits.
    EXPECT_GE(Grid()->GetColSize(3), Grid()->GetTextExtent(longText).x);
    // A column with nothing in it does not grow.
    EXPECT_LE(Grid()->GetColSize(4), before);
    ExpectModified("auto-size");
}

TEST_F(EditClipboardTest, PasteTakesTextOfferedOnlyAsUtf8)
{
    // Another program owns the clipboard and offers UTF-8 text only, as xclip does. It stays
    // behind to serve the clipboard; its output goes nowhere, so that ctest, which reads the
    // test's, does not wait for it to end.
    const char* const find[] = {"sh", "-c", "command -v xclip >/dev/null", nullptr};
    // With wxEXEC_SYNC the call returns the shell's exit status; nonzero means xclip was not
    // found.
    if (wxExecute(find, wxEXEC_SYNC) != 0)
        GTEST_SKIP() << "xclip is not installed";
    // The octal escapes give the same two bytes the check below expects, in the quoted form: two
    // cells followed by a line break.
    const char* const offer[] = {"sh", "-c",
                                 "printf '\"Caf\\303\\251\" \"b\" \\n' | xclip -selection "
                                 "clipboard -t UTF8_STRING >/dev/null 2>&1",
                                 nullptr};
    ASSERT_EQ(wxExecute(offer, wxEXEC_SYNC), 0);
    Grid()->SetGridCursor(2, 1);
    Pump();
    // The toolkit asks the other program and waits for its answer within the command.
    Command(wxID_PASTE);
    EXPECT_EQ(TextToBytes(Cell(2, 1)), "Caf\xc3\xa9");
    EXPECT_EQ(Cell(2, 2), "b");
    ExpectModified("paste of UTF-8 text");
}

TEST_F(EditClipboardTest, ClipboardKeysInATextFieldActOnItsText)
{
    Grid()->SetCellValue(3, 0, "cell");
    Grid()->SetGridCursor(3, 0);
    Pump();
    wxTextCtrl* entry = frame->Entry();
    entry->SetFocus();
    Pump();
    // Without keyboard focus in the entry the keys would act on the grid, so the test cannot run
    // here.
    if (wxWindow::FindFocus() != entry)
        GTEST_SKIP() << "this display gives no keyboard focus";

    // In the entry line: Cut and Copy take its selected text, Paste puts text into it.
    entry->ChangeValue("entry text");
    // "entry text" with characters 0-5 selected: Cut takes "entry" and leaves " text"; pasting at
    // the end gives " textentry"; characters 1-5 are then "text".
    entry->SetSelection(0, 5);
    Command(wxID_CUT);
    EXPECT_EQ(entry->GetValue(), " text");
    EXPECT_EQ(ClipboardBytes(), "entry");
    entry->SetInsertionPointEnd();
    Command(wxID_PASTE);
    EXPECT_EQ(entry->GetValue(), " textentry");
    entry->SetSelection(1, 5);
    Command(wxID_COPY);
    EXPECT_EQ(ClipboardBytes(), "text");
    // None of this touches the cursor cell or the modified mark.
    EXPECT_EQ(Cell(3, 0), "cell");
    ExpectUnmodified("keys in the entry line");

    // In a cell being typed in: the same, on the editor's text; the cell changes only when
    // the typing is committed.
    Grid()->SetGridCursor(4, 0);
    Pump();
    Grid()->EnableCellEditControl();
    Pump();
    // GetCellEditor hands back a reference-counted editor, so DecRef releases that reference; the
    // text control stays with the grid.
    wxGridCellEditor* editor = Grid()->GetCellEditor(4, 0);
    auto* typing = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    ASSERT_NE(typing, nullptr);
    typing->SetFocus();
    Pump();
    typing->ChangeValue("typed");
    // "typed" with characters 0-2 selected: Cut takes "ty" and leaves "ped" in the editor.
    typing->SetSelection(0, 2);
    Command(wxID_CUT);
    EXPECT_EQ(typing->GetValue(), "ped");
    EXPECT_EQ(ClipboardBytes(), "ty");
    EXPECT_TRUE(Grid()->IsCellEditControlShown());
    // The cell is still empty while the editor stays open; closing the editor below commits "ped".
    EXPECT_EQ(Cell(4, 0), "");
    ExpectUnmodified("keys in a cell editor");
    Grid()->DisableCellEditControl();
    Pump();
    EXPECT_EQ(Cell(4, 0), "ped");

    // With the grid focused they act on cells again.
    Grid()->SetFocus();
    Pump();
    Grid()->SetGridCursor(3, 0);
    Pump();
    Command(wxID_COPY);
    // Back on the grid, Copy gives the quoted form of the cursor cell again.
    EXPECT_EQ(ClipboardBytes(), "\"cell\" \n");
}

// Copy as Tab-Separated puts the block on the clipboard as a spreadsheet pastes it: tabs between
// cells, a line break after each row; another program reading the clipboard gets those bytes,
// and they paste back here as the same cells.
TEST_F(EditClipboardTest, CopyAsTabSeparatedGivesSpreadsheetCells)
{
    FillNames(4, 4);
    Grid()->SetCellValue(2, 2, "has\ttab and \"quote\"");
    Grid()->SelectBlock(1, 1, 2, 3);
    PutOnClipboard("stale");
    Command(ID_COPY_TAB_SEPARATED);
    // Plain cells go out as they are; the cell holding a tab and quotes is wrapped in quotes, its
    // inner quotes doubled: "has<tab>tab and ""quote""".
    const std::string expected = NameBytes(1, 1) + "\t" + NameBytes(1, 2) + "\t" + NameBytes(1, 3) +
                                 "\n" + NameBytes(2, 1) + "\t\"has\ttab and \"\"quote\"\"\"\t" +
                                 NameBytes(2, 3) + "\n";
    EXPECT_EQ(ClipboardBytes(), expected);
    ExpectUnmodified("copy as tab-separated");

    // As another program sees it. That program asks this one for the text, so the window goes
    // on handling events while it reads.
    TempDir other;
    const std::string out = TextToBytes(other.File("clipboard"));
    const std::string done = TextToBytes(other.File("done"));
    // xclip runs in the background and touches the done file when it finishes, because this
    // process must go on answering xclip's request for the text while it waits.
    const std::string command =
        "(xclip -selection clipboard -o > '" + out + "' 2>/dev/null; touch '" + done + "') &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Polls for the done file with 10000 as the limit; the window keeps handling events meanwhile.
    ASSERT_TRUE(WaitFor([&] { return wxFileExists(BytesToText(done)); }, 10000));
    const std::string fromOther = ReadBytes(BytesToText(out));
    EXPECT_EQ(fromOther, expected);

    // A block without tabs or quotes in its cells pastes back here as the same cells.
    Grid()->SelectBlock(0, 0, 1, 1);
    Command(ID_COPY_TAB_SEPARATED);
    Grid()->ClearSelection();
    Grid()->SetGridCursor(10, 5);
    // Paste reads the tab-separated text into 2 by 2 cells starting at the cursor, (10, 5).
    Command(wxID_PASTE);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(Cell(10 + r, 5 + c), Name(r, c)) << r << "," << c;
}
