// Columns dragged to other places on screen: a change of view only. Deleting, inserting,
// copying and cutting act on the columns the operator selected, by index, whatever their place
// on screen; Undo and Redo restore the table and the places of the other columns exactly.
#include "gui_test.h"
#include "x_input.h"

#include "grid/ids.h"
#include "grid/table_change.h"
#include "grid/text_bytes.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr int kFilledRows = 3; // rows 0 and 1 hold texts, row 2 coloured texts
constexpr int kCols = 100;     // the main window's columns

wxString Name(int row, int col) { return wxString::Format("r%dc%d", row, col); }

// Every column gets a label of its own, so its place on screen tells which one it is.
std::string LabelOf(int col) { return "L" + std::to_string(col); }

// One column as the table file stores it: label, width, and its texts and colours.
struct Column
{
    std::string label;
    int width = 0;
    std::vector<std::string> texts;
    std::vector<std::string> colours;

    bool operator==(const Column& o) const
    {
        return std::tie(label, width, texts, colours) ==
               std::tie(o.label, o.width, o.texts, o.colours);
    }
};

void PrintTo(const Column& c, std::ostream* out)
{
    *out << "{" << c.label << " width " << c.width;
    for (size_t r = 0; r < c.texts.size(); ++r)
        *out << " " << c.texts[r] << (c.colours[r].empty() ? "" : "/") << c.colours[r];
    *out << "}";
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

Column ColumnAt(const wxGrid* grid, int col)
{
    Column c;
    c.label = Utf8(grid->GetColLabelValue(col));
    c.width = grid->GetColSize(col);
    for (int r = 0; r < kFilledRows; ++r)
    {
        c.texts.push_back(Utf8(grid->GetCellValue(r, col)));
        c.colours.push_back(Utf8(OwnColourText(grid, r, col)));
    }
    return c;
}

// The table by index, and which column is shown at each place on screen.
struct Snapshot
{
    int rows = 0;
    std::vector<Column> columns;
    std::vector<int> order; // place -> index

    // The labels from left to right on screen.
    std::vector<std::string> ScreenLabels() const
    {
        std::vector<std::string> labels;
        for (int index : order)
            labels.push_back(index >= 0 && index < static_cast<int>(columns.size())
                                 ? columns[index].label
                                 : "?");
        return labels;
    }
};

Snapshot Take(const wxGrid* grid)
{
    Snapshot s;
    s.rows = grid->GetNumberRows();
    for (int c = 0; c < grid->GetNumberCols(); ++c)
    {
        s.columns.push_back(ColumnAt(grid, c));
        s.order.push_back(grid->GetColAt(c));
    }
    return s;
}

// Whole snapshots are compared; a difference is reported by its first column, and the order.
void ExpectSame(const Snapshot& got, const Snapshot& want, const char* step)
{
    EXPECT_EQ(got.rows, want.rows) << step;
    EXPECT_EQ(got.columns.size(), want.columns.size()) << step;
    for (size_t i = 0; i < std::min(got.columns.size(), want.columns.size()); ++i)
        if (!(got.columns[i] == want.columns[i]))
        {
            ADD_FAILURE() << step << ": index " << i << " holds "
                          << ::testing::PrintToString(got.columns[i]) << ", not "
                          << ::testing::PrintToString(want.columns[i]);
            break;
        }
    EXPECT_EQ(got.ScreenLabels(), want.ScreenLabels()) << step << ": the order on screen";
}

// A label click as the operator makes it; with shift the column is added to the selection.
struct Click
{
    int col;
    bool shift;
};
} // namespace

class ColumnMoveTest : public FrameTest
{
public:
    wxGrid* Grid() const { return frame->Grid(); }

    // Undo gives back the state before, Redo the state after, and Undo again the one before.
    template <class State>
    void ExpectUndoRedoExact(const State& before, const State& after)
    {
        Command(wxID_UNDO);
        ExpectSame(Take(Grid()), before, "undo");
        Command(wxID_REDO);
        ExpectSame(Take(Grid()), after, "redo");
        Command(wxID_UNDO);
        ExpectSame(Take(Grid()), before, "undo after redo");
    }

    // A fresh window whose every column is told apart by its label, texts, width and colour.
    void Reopen()
    {
        Close();
        Open("");
        wxGrid* g = Grid();
        wxGridUpdateLocker batch(g);
        for (int c = 0; c < kCols; ++c)
        {
            g->SetColLabelValue(c, LabelOf(c));
            g->SetColSize(c, 40 + (c % 9) * 7);
            g->SetCellValue(0, c, Name(0, c));
            g->SetCellValue(1, c, Name(1, c));
            if (c % 3 != 2)
            {
                g->SetCellValue(2, c, Name(2, c));
                g->SetCellTextColour(2, c, wxColour(c, 255 - c, 7));
            }
        }
    }

    // Drags a column's label with the mouse, as the operator does, and drops it on the left
    // edge of the column shown at place. Only leftward moves are used.
    void DragLabel(int col, int place)
    {
        wxGrid* g = Grid();
        wxWindow* labels = g->GetGridColLabelWindow();
        const int y = g->GetColLabelSize() / 2;
        const wxRect from = g->CellToRect(0, col);
        const wxRect to = g->CellToRect(0, g->GetColAt(place));
        const wxPoint start = labels->ClientToScreen(wxPoint(from.x + from.width / 2, y));
        const wxPoint end = labels->ClientToScreen(wxPoint(to.x + 3, y));
        XInput mouse;
        mouse.MouseMove(start);
        Pump();
        mouse.MouseDown();
        Pump();
        for (int k = 1; k <= 8; ++k)
        {
            mouse.MouseMove(start + (end - start) * k / 8);
            Pump();
        }
        mouse.MouseUp();
        Pump();
    }

protected:
    void ClickLabels(const std::vector<Click>& clicks)
    {
        for (const Click& click : clicks)
            GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, click.col, false, click.shift);
    }
};

// The ways a column ends up at another place: the toolkit's own call that a drag ends in, a real
// drag of the label with the mouse, and a whole new order.
using Move = std::function<void(ColumnMoveTest&, wxGrid*)>;

namespace
{
Move SetPos(int col, int place)
{
    return [col, place](ColumnMoveTest&, wxGrid* g) { g->SetColPos(col, place); };
}

Move Drag(int col, int place)
{
    return [col, place](ColumnMoveTest& t, wxGrid*) { t.DragLabel(col, place); };
}

wxArrayInt ReversedOrder()
{
    wxArrayInt order;
    for (int p = 0; p < kCols; ++p)
        order.push_back(kCols - 1 - p);
    return order;
}
} // namespace

TEST_F(ColumnMoveTest, DeleteRemovesTheSelectedColumnsAndUndoRedoRestoreThem)
{
    struct Case
    {
        const char* what;
        std::vector<Move> moves;
        std::vector<std::pair<int, int>> placed; // column, the place the moves gave it
        std::vector<Click> clicks;
        std::set<int> deleted;
    };
    const std::vector<Case> cases = {
        {"column 4 moved to place 1, its label clicked",
         {SetPos(4, 1)},
         {{4, 1}},
         {{4, false}},
         {4}},
        {"column 4 dragged with the mouse to place 1, its label clicked",
         {Drag(4, 1)},
         {{4, 1}},
         {{4, false}},
         {4}},
        {"column 0 moved to the last place",
         {SetPos(0, kCols - 1)},
         {{0, kCols - 1}},
         {{0, false}},
         {0}},
        {"a column the move pushed right and a later one, the second label with shift",
         {SetPos(4, 1)},
         {{4, 1}},
         {{1, false}, {5, true}},
         {1, 5}},
        {"columns moved apart, selected together",
         {SetPos(6, 0), SetPos(2, 8)},
         {{6, 0}, {2, 8}},
         {{2, false}, {6, true}, {7, true}},
         {2, 6, 7}},
        {"every column in reverse order",
         {[](ColumnMoveTest&, wxGrid* g) { g->SetColumnsOrder(ReversedOrder()); }},
         {{0, kCols - 1}, {3, kCols - 4}},
         {{3, false}, {4, true}},
         {3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reopen();
        for (const Move& move : c.moves)
            move(*this, Grid());
        Pump();
        for (const auto& [col, place] : c.placed)
            ASSERT_EQ(Grid()->GetColPos(col), place) << "column " << col << " was not moved";
        const Snapshot before = Take(Grid());

        ClickLabels(c.clicks);
        Command(ID_DELETE_COLS);

        const Snapshot after = Take(Grid());
        const std::vector<int> left = Remaining(kCols, c.deleted);
        ASSERT_EQ(after.columns.size(), left.size());
        EXPECT_EQ(after.rows, before.rows);
        for (size_t i = 0; i < left.size(); ++i)
            EXPECT_EQ(after.columns[i], before.columns[left[i]]) << "index " << i;
        // The other columns keep their order on screen.
        std::set<std::string> gone;
        for (int col : c.deleted)
            gone.insert(LabelOf(col));
        std::vector<std::string> screen;
        for (const std::string& label : before.ScreenLabels())
            if (!gone.count(label))
                screen.push_back(label);
        EXPECT_EQ(after.ScreenLabels(), screen);
        EXPECT_TRUE(frame->IsModified());

        ExpectUndoRedoExact(before, after);
    }
}

TEST_F(ColumnMoveTest, InsertPutsTheNewColumnAtTheCursorColumnsIndexAndBesideItOnScreen)
{
    struct Case
    {
        const char* what;
        Move move;
        int cursor;
        int place; // where the move put the cursor's column
    };
    const std::vector<Case> cases = {
        {"cursor on column 4, moved to place 1", SetPos(4, 1), 4, 1},
        {"cursor on column 1, pushed right by column 4", SetPos(4, 1), 1, 2},
        {"cursor on column 4, dragged with the mouse to place 1", Drag(4, 1), 4, 1},
        {"cursor on column 0, moved to the last place", SetPos(0, kCols - 1), 0, kCols - 1},
        {"cursor on column 10, every column in reverse order",
         [](ColumnMoveTest&, wxGrid* g) { g->SetColumnsOrder(ReversedOrder()); }, 10, kCols - 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reopen();
        c.move(*this, Grid());
        Pump();
        ASSERT_EQ(Grid()->GetColPos(c.cursor), c.place) << "the columns were not moved";
        Grid()->SetGridCursor(1, c.cursor);
        Pump();
        const Snapshot before = Take(Grid());

        Command(ID_INSERT_COL);

        const Snapshot after = Take(Grid());
        ASSERT_EQ(after.columns.size(), before.columns.size() + 1);
        const int at = c.cursor;
        for (int i = 0; i < static_cast<int>(after.columns.size()); ++i)
        {
            if (i == at)
                continue;
            const Column& was = before.columns[i < at ? i : i - 1];
            EXPECT_EQ(after.columns[i], was) << "index " << i;
        }
        const Column& added = after.columns[at];
        EXPECT_EQ(added.texts, std::vector<std::string>(kFilledRows));
        EXPECT_EQ(added.colours, std::vector<std::string>(kFilledRows));
        EXPECT_EQ(added.width, Grid()->GetDefaultColSize());
        // On screen the new column stands just left of the column it was inserted before, and
        // every other column keeps its order.
        EXPECT_EQ(Grid()->GetColPos(at) + 1, Grid()->GetColPos(at + 1));
        std::vector<std::string> screen = after.ScreenLabels();
        screen.erase(screen.begin() + Grid()->GetColPos(at));
        EXPECT_EQ(screen, before.ScreenLabels());

        ExpectUndoRedoExact(before, after);
    }
}

TEST_F(ColumnMoveTest, CopyAndCutTakeTheSelectedColumnsByIndex)
{
    struct Case
    {
        const char* what;
        Move move;
        std::vector<Click> clicks;
    };
    const std::vector<Case> cases = {
        {"column 4 moved to place 1", SetPos(4, 1), {{4, false}}},
        {"column 4 dragged with the mouse to place 1", Drag(4, 1), {{4, false}}},
        {"column 4 moved to place 1, then column 2 added with shift",
         SetPos(4, 1),
         {{4, false}, {2, true}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reopen();
        c.move(*this, Grid());
        Pump();
        ASSERT_EQ(Grid()->GetColPos(4), 1) << "column 4 was not moved";
        ClickLabels(c.clicks);
        const Snapshot before = Take(Grid());
        // Blocks are copied in the order they were selected, each over all rows.
        std::string expected;
        std::set<int> taken;
        for (const Click& click : c.clicks)
        {
            for (int r = 0; r < Grid()->GetNumberRows(); ++r)
                expected += "\"" + TextToBytes(Cell(r, click.col)) + "\" \n";
            taken.insert(click.col);
        }

        PutOnClipboard("stale");
        Command(wxID_COPY);
        EXPECT_EQ(ClipboardBytes(), expected);
        ExpectSame(Take(Grid()), before, "copy");

        PutOnClipboard("stale");
        Command(wxID_CUT);
        EXPECT_EQ(ClipboardBytes(), expected);
        const Snapshot cut = Take(Grid());
        for (int col = 0; col < kCols; ++col)
            for (int r = 0; r < kFilledRows; ++r)
                EXPECT_EQ(cut.columns[col].texts[r],
                          taken.count(col) ? std::string() : before.columns[col].texts[r])
                    << "cell " << r << "," << col;
        EXPECT_EQ(cut.order, before.order);
        Command(wxID_UNDO);
        ExpectSame(Take(Grid()), before, "undo of the cut");
    }
}
