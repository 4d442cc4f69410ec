// Column kinds in the real window: the label dialog, label clicks, cells expanding and taking
// colours by kind, the file chooser, the entry line, and Adjust Timecode.
#include "gui_test.h"

#include "grid/ids.h"
#include "grid/table_change.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <functional>

namespace
{
using LabelDialog = wxExpectModal<MyLabelDialog>;
using OffsetDialog = wxExpectModal<TimeCodeDialog>;

// Notes the file chooser's wildcard and picks a path.
class ChooserSeen : public wxExpectModalBase<wxFileDialog, ChooserSeen>
{
public:
    ChooserSeen(wxString& wildcard, const wxString& path) : m_wildcard(wildcard), m_path(path) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        m_wildcard = dialog->GetWildcard();
        dialog->SetPath(m_path);
        return wxID_OK;
    }

    wxString& m_wildcard;
    wxString m_path;
};

class CellBehaviourTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        wxGrid* grid = frame->Grid();
        grid->SetColLabelValue(0, "Cue");
        grid->SetColLabelValue(1, "Clip(file)");
        grid->SetColLabelValue(2, "Day(date)");
        grid->SetColLabelValue(3, "Start(time)");
        Pump();
    }

    // An in-place edit closed with Enter also moves the cursor down.
    void EditInPlace(int row, int col, const wxString& text)
    {
        FrameTest::EditInPlace(row, col, text);
        frame->Grid()->MoveCursorDown(false);
        Pump();
    }

    void Click(int row, int col, bool ctrl = false)
    {
        GridEvent(wxEVT_GRID_CELL_LEFT_CLICK, row, col, ctrl);
        if (!ctrl) // the grid moves its cursor after a plain click
            frame->Grid()->SetGridCursor(row, col);
        Pump();
    }

    // The colour a cell keeps as its own: the mark of its column's kind (the shade it is drawn
    // in comes from the theme's palette, kind_colours_test.cpp).
    wxColour Colour(int row, int col) const { return OwnTextColour(frame->Grid(), row, col); }
    wxString Entry() const { return frame->Entry()->GetValue(); }
    void TypeInEntry(const wxString& text) { frame->Entry()->ChangeValue(text); }
};
} // namespace

TEST_F(CellBehaviourTest, LabelDialogShowsNameAndKindAndComposesTheNewLabel)
{
    const struct
    {
        const char* label;
        const char* shownName;
        ColumnKind shownKind;
        const char* newName;
        ColumnKind newKind;
        const char* result;
    } cases[] = {
        {"Sound(file)", "Sound", ColumnKind::File, "Sound", ColumnKind::File, "Sound(file)"},
        {"Cue Time (time)", "Cue Time ", ColumnKind::Time, "Cue Time ", ColumnKind::Date,
         "Cue Time (date)"},
        {"Start", "Start", ColumnKind::Plain, "Start", ColumnKind::Time, "Start(time)"},
        {"(time)Start", "Start", ColumnKind::Time, "Start", ColumnKind::Plain, "Start"},
        {"A(date)(file)", "A(date)", ColumnKind::File, "A(date)", ColumnKind::Plain, "A(date)"},
        {"Clip(File)", "Clip(File)", ColumnKind::Plain, "", ColumnKind::Date, "(date)"},
    };
    for (const auto& c : cases)
    {
        frame->Grid()->SetColLabelValue(5, c.label);
        LabelDialog answer(c.newName, c.newKind);
        wxTEST_DIALOG(GridEvent(wxEVT_GRID_LABEL_LEFT_DCLICK, -1, 5), answer);
        EXPECT_EQ(answer.shownName, c.shownName) << c.label;
        EXPECT_EQ(answer.shownKind, c.shownKind) << c.label;
        EXPECT_EQ(frame->Grid()->GetColLabelValue(5), c.result) << c.label;
    }
}

TEST_F(CellBehaviourTest, RelabelMarksModifiedOnlyWhenTheLabelChanges)
{
    frame->Grid()->SetCellValue(0, 5, "text");
    frame->Grid()->SetColLabelValue(5, "Sound(file)");
    wxTEST_DIALOG(GridEvent(wxEVT_GRID_LABEL_LEFT_DCLICK, -1, 5),
                  LabelDialog("Sound", ColumnKind::File));
    EXPECT_FALSE(frame->IsModified());

    wxTEST_DIALOG(GridEvent(wxEVT_GRID_LABEL_LEFT_DCLICK, -1, 5),
                  LabelDialog("Other", ColumnKind::Time, wxID_CANCEL));
    EXPECT_EQ(frame->Grid()->GetColLabelValue(5), "Sound(file)");
    EXPECT_FALSE(frame->IsModified());

    wxTEST_DIALOG(GridEvent(wxEVT_GRID_LABEL_LEFT_DCLICK, -1, 5),
                  LabelDialog("Music", ColumnKind::File));
    EXPECT_EQ(frame->Grid()->GetColLabelValue(5), "Music(file)");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    // Relabelling touches neither the cells nor their colours.
    EXPECT_EQ(Cell(0, 5), "text");

    // Double clicks on a row label or the corner open nothing.
    GridEvent(wxEVT_GRID_LABEL_LEFT_DCLICK, 3, -1);
    GridEvent(wxEVT_GRID_LABEL_LEFT_DCLICK, -1, -1);
}

TEST_F(CellBehaviourTest, LabelClicksSelectColumnsAndRowsShiftAdds)
{
    wxGrid* grid = frame->Grid();
    GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 2);
    EXPECT_TRUE(grid->IsInSelection(50, 2));
    GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 4, false, true);
    EXPECT_TRUE(grid->IsInSelection(50, 2));
    EXPECT_TRUE(grid->IsInSelection(50, 4));
    GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 6);
    EXPECT_FALSE(grid->IsInSelection(50, 2));
    EXPECT_TRUE(grid->IsInSelection(50, 6));

    GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 7, -1);
    EXPECT_TRUE(grid->IsInSelection(7, 90));
    EXPECT_FALSE(grid->IsInSelection(50, 6));
    GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 9, -1, false, true);
    EXPECT_TRUE(grid->IsInSelection(7, 90));
    EXPECT_TRUE(grid->IsInSelection(9, 90));
}

TEST_F(CellBehaviourTest, SelectingACellShowsItAndNeverWritesAnEmptyOne)
{
    // Walking over empty date and time cells, by click and by keys, writes nothing.
    Click(4, 3);
    EXPECT_EQ(Cell(4, 3), "");
    EXPECT_EQ(Entry(), "");
    for (int step = 0; step < 3; ++step)
    {
        frame->Grid()->MoveCursorLeft(false);
        Pump();
        frame->Grid()->MoveCursorDown(false);
        Pump();
    }
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(Cell(row, col), "") << row << "," << col;
    EXPECT_FALSE(frame->IsModified());
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(wxID_UNDO));
    EXPECT_EQ(g_clickedRow, 4);
    EXPECT_EQ(g_clickedCol, 3);

    // Digits alone in a date or time cell are expanded on selection, as one undo step with the
    // modified mark; a timecode and a plain column are left alone.
    frame->Grid()->SetCellValue(6, 2, "1234");
    frame->Grid()->SetCellValue(7, 3, "01:02:03:04");
    frame->Grid()->SetCellValue(8, 0, "1234");
    Click(7, 3);
    Click(8, 0);
    EXPECT_EQ(Cell(7, 3), "01:02:03:04");
    EXPECT_EQ(Cell(8, 0), "1234");
    EXPECT_EQ(Entry(), "1234");
    EXPECT_FALSE(frame->IsModified());
    Click(6, 2);
    EXPECT_EQ(Cell(6, 2), "00:00:12:34");
    EXPECT_EQ(Entry(), "00:00:12:34");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(6, 2), "1234");
    EXPECT_EQ(Entry(), "1234");
    EXPECT_FALSE(frame->IsModified());

    // Keyboard moves fill the entry line too.
    frame->Grid()->SetCellValue(7, 2, "next: 1");
    frame->Grid()->MoveCursorDown(false);
    Pump();
    EXPECT_EQ(Entry(), "next: 1");
}

TEST_F(CellBehaviourTest, InPlaceEditsExpandMarkAndColourByKind)
{
    EditInPlace(2, 3, "1234");
    EXPECT_EQ(Cell(2, 3), "00:00:12:34");
    EXPECT_EQ(Colour(2, 3), *wxBLUE);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    EXPECT_EQ(frame->Grid()->GetGridCursorRow(), 3);

    EditInPlace(2, 2, "615");
    EXPECT_EQ(Cell(2, 2), "00:00:06:15");
    EXPECT_EQ(Colour(2, 2), *wxGREEN);

    EditInPlace(2, 0, "Intro");
    EXPECT_EQ(Cell(2, 0), "Intro");
    EXPECT_EQ(Colour(2, 0), *wxBLACK);

    EditInPlace(2, 1, "a.wav");
    EXPECT_EQ(Colour(2, 1), *wxRED);

    // A typed line break never reaches the cell.
    EditInPlace(5, 0, "two\nlines");
    EXPECT_EQ(Cell(5, 0), "two lines");

    // Escape: the editor closes without a change but the cell still takes its kind's colour.
    frame->MarkModified();
    wxGrid* grid = frame->Grid();
    grid->SetGridCursor(10, 1);
    Pump();
    grid->EnableCellEditControl();
    Pump();
    grid->HideCellEditControl();
    grid->EnableCellEditControl(false);
    Pump();
    EXPECT_EQ(Colour(10, 1), *wxRED);
}

TEST_F(CellBehaviourTest, FileChooserWritesThePathInRedAndRemembersItsFolder)
{
    TempDir dir;
    const wxString chosen = dir.File("a.wav");
    wxTEST_DIALOG(GridEvent(wxEVT_GRID_CELL_LEFT_DCLICK, 3, 1),
                  wxExpectModal<wxFileDialog>(chosen));
    EXPECT_EQ(Cell(3, 1), chosen);
    EXPECT_EQ(Colour(3, 1), *wxRED);
    EXPECT_EQ(frame->CellFileDir(), dir.Path());
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Entry(), "");

    // A second double click copies the path instead of opening the chooser.
    GridEvent(wxEVT_GRID_CELL_LEFT_DCLICK, 3, 1);
    EXPECT_EQ(Entry(), chosen);

    // Cancel changes nothing; an empty cell in another column opens nothing.
    wxTEST_DIALOG(GridEvent(wxEVT_GRID_CELL_LEFT_DCLICK, 4, 1),
                  wxExpectModal<wxFileDialog>("", wxID_CANCEL));
    EXPECT_EQ(Cell(4, 1), "");
    EXPECT_EQ(frame->CellFileDir(), dir.Path());
    GridEvent(wxEVT_GRID_CELL_LEFT_DCLICK, 4, 0);
    EXPECT_EQ(g_clickedRow, 4);
    EXPECT_EQ(g_clickedCol, 0);

    // The chooser shows every file, names without a dot included.
    wxString wildcard;
    const wxString thunder = dir.File("thunder");
    wxTEST_DIALOG(GridEvent(wxEVT_GRID_CELL_LEFT_DCLICK, 5, 1), ChooserSeen(wildcard, thunder));
    EXPECT_EQ(wildcard, "*");
    EXPECT_EQ(Cell(5, 1), thunder);
}

TEST_F(CellBehaviourTest, EnterWritesTheCursorCellByKind)
{
    const struct
    {
        int col;
        const char* before;
        const char* typed;
        const char* written;
        wxColour colour;
    } cases[] = {
        {3, "old", "5", "00:00:00:05", *wxBLUE},
        {0, "old", "5", "5", *wxBLACK},
        {2, "old", "615", "00:00:06:15", *wxGREEN},
        {1, "old", "b.wav", "b.wav", *wxRED},
        {3, "old", "01:02", "01:02", *wxBLUE},
        {0, "old", "a\r\nb", "a  b", *wxBLACK},
        // An empty cell is written like any other.
        {3, "", "12", "00:00:00:12", *wxBLUE},
        {0, "", "new", "new", *wxBLACK},
    };
    for (const auto& c : cases)
    {
        frame->Grid()->SetCellValue(12, c.col, c.before);
        // The cursor gets there by keys, not by a click.
        frame->Grid()->SetGridCursor(11, c.col);
        Pump();
        frame->Grid()->MoveCursorDown(false);
        Pump();
        TypeInEntry(c.typed);
        PressEnter();
        EXPECT_EQ(Cell(12, c.col), c.written) << c.typed;
        EXPECT_EQ(Colour(12, c.col), c.colour) << c.typed;
        // The entry line shows what the cell now holds.
        EXPECT_EQ(Entry(), c.written) << c.typed;
    }
    EXPECT_TRUE(frame->IsModified());

    // The Enter key in the entry line does the same as the button.
    TypeInEntry("by key");
    wxCommandEvent enterKey(wxEVT_TEXT_ENTER, ID_ENTRY_TEXT);
    enterKey.SetEventObject(frame->Entry());
    frame->Entry()->ProcessWindowEvent(enterKey);
    EXPECT_EQ(Cell(12, 0), "by key");
}

TEST_F(CellBehaviourTest, EnterChangesOnlyTheCellOnShowAndOnlyWhenItsTextChanges)
{
    wxGrid* grid = frame->Grid();
    grid->SetCellValue(2, 0, "Intro");
    grid->SetCellValue(5, 0, "Finale");
    auto steps = [&] { return frame->History().GetCommands().GetCount(); };

    // ENTER on what the entry line already shows changes nothing and marks nothing.
    Click(2, 0);
    EXPECT_EQ(Entry(), "Intro");
    PressEnter();
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(steps(), 0u);

    // A Ctrl-click elsewhere does not change where ENTER writes.
    Click(5, 0, true);
    TypeInEntry("Overture");
    PressEnter();
    EXPECT_EQ(Cell(2, 0), "Overture");
    EXPECT_EQ(Cell(5, 0), "Finale");
    EXPECT_EQ(steps(), 1u);

    // A second ENTER writes the same text: no new step, the cell keeps it.
    PressEnter();
    EXPECT_EQ(Cell(2, 0), "Overture");
    EXPECT_EQ(steps(), 1u);

    // Commands that change the cursor cell show its new text in the entry line.
    Command(wxID_UNDO);
    EXPECT_EQ(Entry(), "Intro");
    Command(ID_CLEAR_CELLS);
    EXPECT_EQ(Entry(), "");
    Command(wxID_UNDO);
    EXPECT_EQ(Entry(), "Intro");

    // Text being typed there stays when a command leaves the cursor cell as it was.
    TypeInEntry("draft");
    grid->SelectCol(3);
    Command(ID_DELETE_COLS);
    EXPECT_EQ(Entry(), "draft");
    EXPECT_EQ(Cell(2, 0), "Intro");
}

TEST_F(CellBehaviourTest, CtrlClickOnATimeCellOffersAdjustTimecodeAtThePoint)
{
    std::vector<wxString> shown;
    int chosen = ID_ADJUST_TIMECODE;
    frame->SetPopupShower([&](wxMenu& menu, const wxPoint&) {
        shown.push_back(menu.GetLabel(ID_ADJUST_TIMECODE));
        EXPECT_EQ(menu.GetMenuItemCount(), 1u);
        if (chosen != wxID_NONE)
        {
            wxCommandEvent pick(wxEVT_MENU, chosen);
            frame->ProcessWindowEvent(pick);
        }
    });
    wxGrid* grid = frame->Grid();
    grid->SetCellValue(4, 3, "00:00:10:00");
    wxTEST_DIALOG(Click(4, 3, true), OffsetDialog(0, 0, 1, 0, true));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Adjust Timecode");
    EXPECT_EQ(Cell(4, 3), "00:00:11:00");
    EXPECT_TRUE(frame->IsModified());

    grid->SetCellValue(5, 3, "00:00:00:00");
    wxTEST_DIALOG(Click(5, 3, true), OffsetDialog(0, 0, 0, 1, false));
    EXPECT_EQ(Cell(5, 3), "23:59:59:29");

    // Cancel changes nothing.
    wxTEST_DIALOG(Click(5, 3, true), OffsetDialog(1, 1, 1, 1, true, wxID_CANCEL));
    EXPECT_EQ(Cell(5, 3), "23:59:59:29");

    // Other columns show no menu and keep the selection; Ctrl keeps the cursor.
    grid->SelectBlock(1, 1, 2, 2);
    const int cursorRow = grid->GetGridCursorRow();
    Click(7, 0, true);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(grid->IsInSelection(2, 2));
    EXPECT_EQ(grid->GetGridCursorRow(), cursorRow);
    EXPECT_EQ(g_clickedRow, 7);
}

TEST_F(CellBehaviourTest, AdjustShiftsTheFirstColumnOfTheFirstBlockOnly)
{
    frame->SetPopupShower([&](wxMenu&, const wxPoint&) {
        wxCommandEvent pick(wxEVT_MENU, ID_ADJUST_TIMECODE);
        frame->ProcessWindowEvent(pick);
    });
    wxGrid* grid = frame->Grid();
    for (int r = 0; r < 8; ++r)
        for (int c = 3; c <= 5; ++c)
            grid->SetCellValue(r, c, "00:00:10:00");
    grid->SetColLabelValue(5, "Other(time)");
    grid->SelectBlock(2, 4, 5, 5);
    wxTEST_DIALOG(Click(7, 3, true), OffsetDialog(0, 0, 10, 0, true));
    for (int r = 0; r < 8; ++r)
    {
        EXPECT_EQ(Cell(r, 4), r >= 2 && r <= 5 ? "00:00:20:00" : "00:00:10:00") << r;
        EXPECT_EQ(Cell(r, 5), "00:00:10:00") << r;
        EXPECT_EQ(Cell(r, 3), "00:00:10:00") << r;
    }

    // A column selected by its label is a block over all rows; empty cells receive the offset.
    grid->SetCellValue(99, 5, "");
    GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 5);
    wxTEST_DIALOG(Click(0, 3, true), OffsetDialog(0, 0, 1, 0, false));
    EXPECT_EQ(Cell(0, 5), "00:00:09:00");
    EXPECT_EQ(Cell(99, 5), "23:59:59:00");
    EXPECT_EQ(Cell(0, 3), "00:00:10:00");
}

TEST_F(CellBehaviourTest, WholeRowsAndOtherColumnsSelectedCountAsNoSelectionForAdjust)
{
    frame->SetPopupShower([&](wxMenu&, const wxPoint&) {
        wxCommandEvent pick(wxEVT_MENU, ID_ADJUST_TIMECODE);
        frame->ProcessWindowEvent(pick);
    });
    wxGrid* grid = frame->Grid();
    grid->SetColLabelValue(4, "Notes");
    const struct
    {
        const char* what;
        std::function<void()> select;
        bool clickedCellOnly; // else every row of column 3 is shifted
    } cases[] = {
        {"rows by their labels", [&] { GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, 2, -1); }, true},
        {"everything by the corner", [&] { grid->SelectAll(); }, true},
        {"a plain column by its label", [&] { GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 4); },
         true},
        {"a column relabelled by a double click",
         [&] {
             GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 4);
             wxTEST_DIALOG(GridEvent(wxEVT_GRID_LABEL_LEFT_DCLICK, -1, 4),
                           LabelDialog("Notes", ColumnKind::Plain));
         },
         true},
        {"the time column by its label", [&] { GridEvent(wxEVT_GRID_LABEL_LEFT_CLICK, -1, 3); },
         false},
    };
    for (const auto& c : cases)
    {
        for (int r = 0; r < 100; ++r)
        {
            grid->SetCellValue(r, 0, "cue");
            grid->SetCellValue(r, 3, "00:00:10:00");
            grid->SetCellValue(r, 4, "note");
        }
        grid->ClearSelection();
        c.select();
        ASSERT_TRUE(grid->IsSelection()) << c.what;
        wxTEST_DIALOG(Click(6, 3, true), OffsetDialog(0, 0, 1, 0, true));
        for (int r = 0; r < 100; ++r)
        {
            const bool shifted = !c.clickedCellOnly || r == 6;
            ASSERT_EQ(Cell(r, 3), shifted ? "00:00:11:00" : "00:00:10:00") << c.what << " " << r;
            ASSERT_EQ(Cell(r, 0), "cue") << c.what;
            ASSERT_EQ(Cell(r, 4), "note") << c.what;
        }
    }
}

TEST_F(CellBehaviourTest, OffsetDialogOpensAtZeroWithIncrementEveryTime)
{
    TimeCodeDialog first(frame);
    first.TransferDataFromWindow();
    EXPECT_EQ(first.m_hours + first.m_minutes + first.m_seconds + first.m_frames, 0);
    EXPECT_TRUE(first.m_increment);
    const wxSize size = first.GetSize();
    EXPECT_GE(size.x, 340);
    EXPECT_GE(size.y, 160);

    MyLabelDialog label(frame);
    EXPECT_GE(label.GetSize().x, 300);
    EXPECT_GE(label.GetSize().y, 220);
    EXPECT_EQ(label.GetTitle(), "Label Name");
    EXPECT_EQ(first.GetTitle(), "Offset Timecode");
}
