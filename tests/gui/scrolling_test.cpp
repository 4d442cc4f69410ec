// Scrolling the grid and editing cells outside the view: the cell editor's control stays with
// its cell, the typed text lands, and the toolkit's libraries have nothing to complain about
// (the harness fails a test on any GTK warning or pixman bug report).
#include "gui_test.h"
#include "toolkit_messages.h"

#include <wx/grid.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class ScrollingTest : public FrameTest
{
protected:
    wxGrid* Grid() const { return frame->Grid(); }

    // Where a cell is drawn, in the cell area's own coordinates.
    wxRect OnScreen(int row, int col) const
    {
        wxRect rect = Grid()->CellToRect(row, col);
        rect.SetPosition(Grid()->CalcScrolledPosition(rect.GetPosition()));
        return rect;
    }

    // Whether any part of the cell is inside the cell area.
    bool InView(int row, int col) const
    {
        return OnScreen(row, col).Intersects(wxRect(Grid()->GetGridWindow()->GetClientSize()));
    }

    wxTextCtrl* EditorControl(int row, int col) const
    {
        wxGridCellEditor* editor = Grid()->GetCellEditor(row, col);
        auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        return control;
    }

    void ScrollTo(int x, int y)
    {
        Grid()->Scroll(x, y);
        Pump();
    }
};
} // namespace

// The grid keeps its editor's control, hidden, between edits; every scroll after the first
// edit moves the cell area with that hidden child in it.
TEST_F(ScrollingTest, ScrollingAfterAndDuringEditsKeepsTheEditorWithItsCell)
{
    wxGrid* grid = Grid();
    EditInPlace(0, 0, "first");
    ASSERT_NE(EditorControl(0, 0), nullptr);
    EXPECT_FALSE(EditorControl(0, 0)->IsShown());

    grid->MakeCellVisible(90, 80);
    Pump();
    EXPECT_TRUE(InView(90, 80));
    ScrollTo(0, 0);
    EXPECT_TRUE(InView(0, 0));
    EXPECT_FALSE(InView(90, 80));
    ASSERT_TRUE(WaitForPaint(grid->GetGridWindow(), [grid] { grid->GetGridWindow()->Refresh(); }));

    // An edit opened after the scrolls sits on its cell, and follows it while the view moves.
    grid->MakeCellVisible(40, 30);
    Pump();
    TypeInCell(40, 30, "second");
    wxTextCtrl* control = EditorControl(40, 30);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsShown());
    const wxPoint offset = control->GetPosition() - OnScreen(40, 30).GetPosition();
    EXPECT_LE(std::abs(offset.x) + std::abs(offset.y), 4) << "the editor is not on its cell";
    int x = 0, y = 0;
    grid->GetViewStart(&x, &y);
    ScrollTo(x + 1, y + 2);
    EXPECT_EQ(control->GetPosition() - OnScreen(40, 30).GetPosition(), offset);
    ScrollTo(x, y);
    EXPECT_EQ(control->GetPosition() - OnScreen(40, 30).GetPosition(), offset);
    grid->DisableCellEditControl();
    Pump();

    EXPECT_EQ(Cell(0, 0), "first");
    EXPECT_EQ(Cell(40, 30), "second");
}

// An edit opened on a cell outside the view (the cursor set by a command, the view moved
// since) brings the cell into view first, so the editor is where the operator looks and the
// grid never works with the place of a cell off the screen.
TEST_F(ScrollingTest, EditingACellOutOfViewBringsItIntoView)
{
    struct Case
    {
        const char* where;
        int row, col;
    };
    const Case cases[] = {{"right of the view", 2, 60},
                          {"below the view", 80, 2},
                          {"right of and below the view", 70, 50},
                          {"left of the view", 3, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        // The view shows the far corner for the last case, the start for the others.
        if (c.col == 0)
            Grid()->MakeCellVisible(90, 90);
        else
            ScrollTo(0, 0);
        Pump();
        ASSERT_FALSE(InView(c.row, c.col));
        const std::string text = std::string("at ") + c.where;
        EditInPlace(c.row, c.col, text);
        EXPECT_TRUE(InView(c.row, c.col));
        EXPECT_EQ(Cell(c.row, c.col), text);
        EXPECT_EQ(TakeLibraryBugReports(), std::vector<std::string>());
    }
}

// The operator scrolls the view while a cell is being typed in, as the scroll bars and the wheel
// do (the toolkit sends the grid a scroll event, then scrolls). A sideways scroll that takes the
// cell out of view past the right edge ends the edit first, with the text saved; other scrolls
// leave it open.
TEST_F(ScrollingTest, ScrollingAnOpenEditOutOfViewToTheRightEndsItFirst)
{
    struct Case
    {
        const char* what;
        wxEventType type;
        int orientation;
        int position; // for a thumb event; -1 for the start of the view
        bool ends;
    };
    const Case cases[] = {
        {"thumb dragged to the start", wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 0, true},
        {"thumb released at the start", wxEVT_SCROLLWIN_THUMBRELEASE, wxHORIZONTAL, 0, true},
        {"to the left end", wxEVT_SCROLLWIN_TOP, wxHORIZONTAL, -1, true},
        {"a page to the left", wxEVT_SCROLLWIN_PAGEUP, wxHORIZONTAL, -1, true},
        {"a line to the left", wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL, -1, false},
        {"a line to the right", wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL, -1, false},
        {"down to the end", wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL, -1, false},
    };
    wxGrid* grid = Grid();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The edited cell is the last one in view on the right.
        grid->MakeCellVisible(5, 60);
        Pump();
        ASSERT_TRUE(InView(5, 60));
        const std::string text = std::string("typed, ") + c.what;
        TypeInCell(5, 60, text);
        int x = 0, y = 0;
        grid->GetViewStart(&x, &y);
        wxScrollWinEvent scroll(c.type, c.position, c.orientation);
        scroll.SetEventObject(grid);
        grid->GetEventHandler()->ProcessEvent(scroll);
        Pump();
        int afterX = 0, afterY = 0;
        grid->GetViewStart(&afterX, &afterY);
        EXPECT_NE(wxPoint(afterX, afterY), wxPoint(x, y)) << "the view did not move";
        EXPECT_EQ(grid->IsCellEditControlEnabled(), !c.ends);
        // An edit left open (in view, or out of it above) ends as usual.
        grid->DisableCellEditControl();
        Pump();
        EXPECT_EQ(Cell(5, 60), text);
        EXPECT_EQ(TakeLibraryBugReports(), std::vector<std::string>());
    }
}
