// Undo and Redo on the real window: every command that changes the table is one step that
// restores texts, labels, widths, row labels and colours exactly.
#include "gui_test.h"

#include "grid/ids.h"
#include "grid/table_change.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <functional>
#include <map>
#include <tuple>

namespace
{
// Everything a step may change, row labels included, compared whole.
using Snapshot = GridSnapshot;

Snapshot Take(const wxGrid* grid) { return TakeSnapshot(grid, RowLabels::Taken); }

class UndoTest : public FrameTest
{
public:
    using FrameTest::Command;
    using FrameTest::EditInPlace;
    using FrameTest::GridEvent;
    using FrameTest::PressEnter;

    void SetUp() override
    {
        FrameTest::SetUp();
        wxGrid* grid = frame->Grid();
        const char* labels[] = {"Cue", "Clip(file)", "Day(date)", "Start(time)", "Note"};
        for (int c = 0; c < 5; ++c)
        {
            grid->SetColLabelValue(c, labels[c]);
            grid->SetColSize(c, 60 + 10 * c);
        }
        for (int r = 0; r < 8; ++r)
        {
            grid->SetCellValue(r, 0, wxString::Format("%d", r + 1));
            grid->SetCellValue(r, 1, wxString::Format("/media/%d.wav", r));
            grid->SetCellValue(r, 3, wxString::Format("00:00:%02d:00", r));
            grid->SetCellValue(r, 4, wxString::Format("note %d", r));
        }
        grid->SetCellTextColour(2, 1, *wxRED);
        grid->SetCellTextColour(3, 3, *wxBLUE);
        grid->SetRowLabelValue(4, "cue five");
        frame->SetPopupShower([this](wxMenu&, const wxPoint&) {
            wxCommandEvent pick(wxEVT_MENU, ID_ADJUST_TIMECODE);
            frame->ProcessWindowEvent(pick);
        });
        Pump();
    }

    wxString UndoLabel() const { return OpenedMenuLabel(frame, wxID_UNDO); }
    bool CanUndo() const { return frame->GetMenuBar()->IsEnabled(wxID_UNDO); }
    bool CanRedo() const { return frame->GetMenuBar()->IsEnabled(wxID_REDO); }

    void PutOnClipboard(const wxString& text) { ASSERT_TRUE(PutTextOnClipboard(text)); }
};

struct StepCase
{
    const char* name; // as the Undo item shows it
    std::function<void(UndoTest&, TavrelFrame*)> act;
};
} // namespace

TEST_F(UndoTest, EveryCommandIsOneStepThatUndoesAndRedoesExactly)
{
    TempDir dir;
    const StepCase cases[] = {
        {"Edit Cell", [](UndoTest& t, TavrelFrame*) { t.EditInPlace(6, 3, "1234"); }},
        {"Enter",
         [](UndoTest& t, TavrelFrame* f) {
             t.GridEvent(wxEVT_GRID_CELL_LEFT_DCLICK, 5, 3);
             f->Entry()->ChangeValue("5");
             t.PressEnter();
         }},
        {"Choose File",
         [&dir](UndoTest& t, TavrelFrame*) {
             wxTEST_DIALOG(t.GridEvent(wxEVT_GRID_CELL_LEFT_DCLICK, 9, 1),
                           wxExpectModal<wxFileDialog>(dir.File("b.wav")));
         }},
        {"Relabel Column",
         [](UndoTest& t, TavrelFrame*) {
             wxTEST_DIALOG(t.GridEvent(wxEVT_GRID_LABEL_LEFT_DCLICK, -1, 4),
                           wxExpectModal<MyLabelDialog>("Note", ColumnKind::Time));
         }},
        {"Adjust Timecode",
         [](UndoTest& t, TavrelFrame* f) {
             f->Grid()->SelectCol(3);
             wxTEST_DIALOG(t.GridEvent(wxEVT_GRID_CELL_LEFT_CLICK, 0, 3, true),
                           wxExpectModal<TimeCodeDialog>(0, 0, 10, 0, true));
         }},
        {"Cut",
         [](UndoTest& t, TavrelFrame* f) {
             f->Grid()->SelectBlock(1, 0, 3, 3);
             t.Command(wxID_CUT);
         }},
        {"Paste",
         [](UndoTest& t, TavrelFrame* f) {
             t.PutOnClipboard("\"a\" \"b\" \n\"c\" \"\" \n");
             f->Grid()->SetGridCursor(2, 3);
             Pump();
             t.Command(wxID_PASTE);
         }},
        {"Insert Rows",
         [](UndoTest& t, TavrelFrame* f) {
             f->Grid()->SelectRow(10);
             f->Grid()->SelectRow(11, true);
             f->Grid()->SetGridCursor(2, 0);
             Pump();
             t.Command(ID_INSERT_ROW);
         }},
        {"Insert Column",
         [](UndoTest& t, TavrelFrame* f) {
             f->Grid()->SetGridCursor(9, 1);
             Pump();
             t.Command(ID_INSERT_COL);
         }},
        {"Delete Rows",
         [](UndoTest& t, TavrelFrame* f) {
             f->Grid()->SelectBlock(2, 0, 4, 2);
             f->Grid()->SelectBlock(6, 0, 6, 0, true);
             t.Command(ID_DELETE_ROWS);
         }},
        {"Delete Columns",
         [](UndoTest& t, TavrelFrame* f) {
             f->Grid()->SelectBlock(0, 1, 0, 1);
             f->Grid()->SelectBlock(0, 3, 0, 3, true);
             t.Command(ID_DELETE_COLS);
         }},
        {"Clear Cells", [](UndoTest& t, TavrelFrame*) { t.Command(ID_CLEAR_CELLS); }},
    };
    for (const StepCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Close();
        SetUp();
        const Snapshot before = Take(frame->Grid());
        c.act(*this, frame);
        const Snapshot after = Take(frame->Grid());
        ASSERT_FALSE(after == before);
        EXPECT_EQ(UndoLabel(), wxString("&Undo ") + c.name + "\tCtrl-Z");
        EXPECT_TRUE(frame->IsModified());

        Command(wxID_UNDO);
        EXPECT_TRUE(Take(frame->Grid()) == before);
        EXPECT_FALSE(CanUndo());
        EXPECT_TRUE(CanRedo());
        EXPECT_EQ(OpenedMenuLabel(frame, wxID_REDO), wxString("&Redo ") + c.name + "\tCtrl-Y");
        EXPECT_FALSE(frame->IsModified());
        EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");

        Command(wxID_REDO);
        EXPECT_TRUE(Take(frame->Grid()) == after);
        EXPECT_TRUE(frame->IsModified());
        EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    }
}

TEST_F(UndoTest, SelectingAnEmptyTimeCellIsNotAStep)
{
    frame->Grid()->SetGridCursor(20, 3);
    Pump();
    EXPECT_EQ(Cell(20, 3), "");
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(OpenedMenuLabel(frame, wxID_UNDO), "&Undo\tCtrl-Z");
}

TEST_F(UndoTest, UndoingBackToTheSavedStateClearsTheMark)
{
    TempDir dir;
    Command(ID_CLEAR_CELLS);
    wxTEST_DIALOG(Command(wxID_SAVEAS), wxExpectModal<wxFileDialog>(dir.File("s.tbl")));
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [s.tbl]");
    EXPECT_TRUE(CanUndo()); // saving keeps the history

    PutOnClipboard("\"x\" \n");
    frame->Grid()->SetGridCursor(0, 0);
    Pump();
    Command(wxID_PASTE);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [s.tbl*]");
    Command(wxID_UNDO);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [s.tbl]");
    EXPECT_FALSE(frame->IsModified());
    // Past the saved state, backwards too, the table is modified again.
    Command(wxID_UNDO);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [s.tbl*]");
    EXPECT_EQ(Cell(1, 4), "note 1");
    Command(wxID_REDO);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [s.tbl]");
}

TEST_F(UndoTest, NewAndOpenClearTheHistory)
{
    TempDir dir;
    WriteBytes(dir.File("o.tbl"), "//40 80 \r\nCue# \"A\" \r\n1 \"x\" \r\n");
    Command(ID_CLEAR_CELLS);
    ASSERT_TRUE(CanUndo());
    wxTEST_DIALOG(Command(wxID_NEW), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());

    frame->Grid()->SetCellValue(3, 3, "y");
    Command(ID_CLEAR_CELLS);
    Command(wxID_UNDO);
    ASSERT_TRUE(CanRedo());
    wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(dir.File("o.tbl")));
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());
    EXPECT_EQ(Cell(0, 0), "x");
}

TEST_F(UndoTest, UndoInTheEntryLineIsLeftToIt)
{
    PutOnClipboard("\"pasted\" \n");
    frame->Grid()->SetGridCursor(30, 0);
    Pump();
    Command(wxID_PASTE);
    frame->Entry()->SetFocus();
    Pump();
    if (wxWindow::FindFocus() != frame->Entry())
        GTEST_SKIP() << "this display gives no keyboard focus";
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(30, 0), "pasted");
    EXPECT_TRUE(CanUndo());

    frame->Grid()->SetFocus();
    Pump();
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(30, 0), "");
}

TEST_F(UndoTest, HistoryIsBounded)
{
    frame->Grid()->SetGridCursor(0, 4);
    Pump();
    for (int i = 0; i < 230; ++i)
    {
        frame->Entry()->ChangeValue(wxString::Format("%d", i));
        PressEnter();
    }
    int undone = 0;
    while (CanUndo() && undone < 1000)
    {
        Command(wxID_UNDO);
        ++undone;
    }
    EXPECT_EQ(undone, 200);
    EXPECT_EQ(Cell(0, 4), "29"); // the thirty oldest steps are gone
}

TEST_F(UndoTest, ClearOfFullAndSparseRowsComesBackExactlyAfterRepeatedUndoAndRedo)
{
    wxGrid* grid = frame->Grid();
    // Rows 20-22 are full, row 30 holds two cells, and the fixture's rows hold four each.
    for (int r = 20; r < 23; ++r)
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            grid->SetCellValue(r, c, wxString::Format("%d/%d", r, c));
    grid->SetCellValue(30, 7, "seven");
    grid->SetCellValue(30, 99, "last");
    const Snapshot before = Take(grid);

    Command(ID_CLEAR_CELLS);
    const Snapshot cleared = Take(grid);
    EXPECT_TRUE(cleared.texts.empty());
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        Command(wxID_UNDO);
        EXPECT_TRUE(Take(grid) == before);
        Command(wxID_REDO);
        EXPECT_TRUE(Take(grid) == cleared);
    }
    // A later step on the cleared grid undoes first; the Clear then still gives back its rows.
    grid->SetGridCursor(21, 5);
    PutOnClipboard("\"x\" \"y\" \n");
    Command(wxID_PASTE);
    EXPECT_EQ(Cell(21, 6), "y");
    Command(wxID_UNDO);
    Command(wxID_UNDO);
    EXPECT_TRUE(Take(grid) == before);
}

TEST_F(UndoTest, ACellWrittenTwiceInOneStepReturnsToItsFirstText)
{
    wxGrid* grid = frame->Grid();
    const Snapshot before = Take(grid);
    ChangeRecorder recorder(grid);
    {
        wxGridUpdateLocker batch(grid);
        recorder.SetText(0, 0, "first");
        recorder.SetText(0, 0, "second");
        recorder.SetText(1, 4, "");
    }
    // Outside a batch the writes go through the grid, and are recorded the same way.
    recorder.SetText(0, 0, "third");
    recorder.SetText(2, 2, "new");
    TableCommand step(grid, recorder.Take(), "Test");
    const Snapshot after = Take(grid);
    EXPECT_EQ(Cell(0, 0), "third");
    EXPECT_EQ(Cell(1, 4), "");
    for (int round = 0; round < 2; ++round)
    {
        step.Undo();
        EXPECT_TRUE(Take(grid) == before);
        step.Do();
        EXPECT_TRUE(Take(grid) == after);
    }
}

TEST_F(UndoTest, ACommandWhileACellIsTypedInCommitsTheTypingAsItsOwnStep)
{
    wxGrid* grid = frame->Grid();
    struct Case
    {
        const char* name;
        std::function<void(UndoTest&)> act;
        const char* expected; // cell 0,4 after the command
    };
    // (Cut, Copy and Paste act on the text being typed instead: see the clipboard tests.)
    const Case cases[] = {
        {"Clear Cells", [](UndoTest& t) { t.Command(ID_CLEAR_CELLS); }, ""},
        {"Insert Column", [](UndoTest& t) { t.Command(ID_INSERT_COL); }, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Close();
        SetUp();
        grid = frame->Grid();
        const Snapshot before = Take(grid);
        grid->SetGridCursor(0, 4);
        Pump();
        grid->EnableCellEditControl();
        Pump();
        ASSERT_TRUE(grid->IsCellEditControlShown());
        wxGridCellEditor* editor = grid->GetCellEditor(0, 4);
        auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(control, nullptr);
        control->SetValue("typed");

        c.act(*this);
        EXPECT_FALSE(grid->IsCellEditControlEnabled());
        EXPECT_EQ(Cell(0, 4), c.expected);
        const Snapshot after = Take(grid);

        // The typing is a step of its own, under the command's step.
        Command(wxID_UNDO);
        EXPECT_EQ(Cell(0, 4), "typed");
        Command(wxID_UNDO);
        EXPECT_TRUE(Take(grid) == before);
        Command(wxID_REDO);
        EXPECT_EQ(Cell(0, 4), "typed");
        Command(wxID_REDO);
        EXPECT_TRUE(Take(grid) == after);
    }
}
