// Spreadsheet paste, the warning marks on impossible timecodes and missing media files, and the
// status line, on the real window.
#include "gui_test.h"

#include "table/cell_checks_ui.h"
#include "table/kind_colours_ui.h"

#include <wx/filedlg.h>
#include <wx/menu.h>

namespace
{
class ChecksTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame->Grid()->SetColLabelValue(0, "Cue");
        frame->Grid()->SetColLabelValue(1, "Clip(file)");
        frame->Grid()->SetColLabelValue(2, "Start(time)");
        frame->Grid()->SetColLabelValue(3, "Day(date)");
    }

    // A cue list over the first rows, its last row filling the four columns, so that the cells
    // there are saved and drawn without the outside mark.
    void FillCueList(int rows)
    {
        wxGrid* grid = frame->Grid();
        for (int r = 0; r < rows; ++r)
            grid->SetCellValue(r, 0, wxString::Format("cue %d", r));
        grid->SetCellValue(rows - 1, 1, "fill");
        grid->SetCellValue(rows - 1, 2, "00:00:00:00");
        grid->SetCellValue(rows - 1, 3, "00:00:00:00");
        // Written past the window's commands, so the window is told.
        frame->RefreshChecks();
    }

    void Paste(const wxString& text, int row, int col)
    {
        ASSERT_TRUE(PutTextOnClipboard(text));
        frame->Grid()->SetGridCursor(row, col);
        Pump();
        Command(wxID_PASTE);
    }

    wxColour Background(int row, int col) const
    {
        return frame->Grid()->GetCellBackgroundColour(row, col);
    }

    void RefreshAndPump()
    {
        frame->RefreshChecks();
        Pump();
    }

    // Waits for the file worker's answer to reach the window.
    wxColour SettledBackground(int row, int col)
    {
        const wxColour plain = frame->Grid()->GetDefaultCellBackgroundColour();
        WaitFor([&] { return Background(row, col) != plain; });
        return Background(row, col);
    }
};
} // namespace

TEST_F(ChecksTest, SpreadsheetBlocksPasteFromTheCursorAsOneStep)
{
    // What a spreadsheet puts on the clipboard for a 3 x 2 block: tabs, CR LF, a final break.
    Paste("Intro\t00:00:10:00\r\nMain show\t\r\nBows\t00:59:00:00\r\n", 4, 0);
    EXPECT_EQ(Cell(4, 0), "Intro");
    EXPECT_EQ(Cell(4, 1), "00:00:10:00");
    EXPECT_EQ(Cell(5, 0), "Main show");
    EXPECT_EQ(Cell(5, 1), "");
    EXPECT_EQ(Cell(6, 1), "00:59:00:00");
    EXPECT_EQ(Cell(7, 0), "");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    EXPECT_EQ(OpenedMenuLabel(frame, wxID_UNDO), "&Undo Paste\tCtrl-Z");
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(4, 0), "");
    EXPECT_EQ(Cell(6, 1), "");

    // Cut off at the grid's edges; the grid does not grow.
    Paste("a\tb\tc\nd\te\tf\n", 99, 98);
    EXPECT_EQ(Cell(99, 98), "a");
    EXPECT_EQ(Cell(99, 99), "b");
    EXPECT_EQ(frame->Grid()->GetNumberRows(), 100);
    EXPECT_EQ(frame->Grid()->GetNumberCols(), 100);

    // A text with a double quote keeps the quoted form's rules.
    Paste("\"x\ty\" \"z\" \n", 10, 0);
    EXPECT_EQ(Cell(10, 0), "x\ty");
    EXPECT_EQ(Cell(10, 1), "z");
}

TEST_F(ChecksTest, ImpossibleTimecodesAreMarkedAndFollowChanges)
{
    FillCueList(40);
    wxGrid* grid = frame->Grid();
    const wxColour plain = grid->GetDefaultCellBackgroundColour();
    const struct
    {
        const char* text;
        bool marked;
    } cases[] = {{"00:00:10:00", false},
                 {"23:59:59:29", false},
                 {"24:00:00:00", true},
                 {"00:60:00:00", true},
                 {"00:00:00:30", true},
                 {"1234", true},
                 {"", false}};
    for (const auto& c : cases)
    {
        Paste(wxString("\"") + c.text + "\" \n", 20, 2);
        EXPECT_EQ(Background(20, 2) != plain, c.marked) << c.text;
        EXPECT_EQ(Background(20, 2) == WarningColour(ThemePalette(), CellProblem::BadTimeCode),
                  c.marked);
    }

    // A date column and a plain column are not checked; relabelling and undo move the mark.
    Paste("\"99:99:99:99\" \"99:99:99:99\" \n", 21, 2);
    EXPECT_NE(Background(21, 2), plain);
    EXPECT_EQ(Background(21, 3), plain);
    wxTEST_DIALOG(GridEvent(wxEVT_GRID_LABEL_LEFT_DCLICK, -1, 3),
                  wxExpectModal<MyLabelDialog>("Day", ColumnKind::Time));
    EXPECT_NE(Background(21, 3), plain);
    Command(wxID_UNDO);
    EXPECT_EQ(Background(21, 3), plain);

    // The mark is drawn only: nothing of it reaches the cell's own attributes or the file.
    EXPECT_FALSE(grid->GetTable()->GetAttr(21, 2, wxGridCellAttr::Cell));
}

TEST_F(ChecksTest, MissingMediaFilesAreMarkedWithoutBlocking)
{
    FillCueList(40);
    TempDir dir;
    WriteBytes(dir.File("a.wav"), "RIFF");
    const wxColour plain = frame->Grid()->GetDefaultCellBackgroundColour();
    Paste(wxString("\"") + dir.File("a.wav") + "\" \n\"" + dir.File("gone.wav") + "\" \n\"\" \n", 0,
          1);
    EXPECT_EQ(SettledBackground(1, 1), WarningColour(ThemePalette(), CellProblem::MissingFile));
    EXPECT_EQ(Background(0, 1), plain);
    EXPECT_EQ(Background(2, 1), plain);

    // A relative path is found beside the table.
    WriteBytes(dir.File("rel.tbl"), "//40 80 80 \r\nCue# \"Cue\" \"Clip(file)\" \r\n"
                                    "1 \"x\" \"a.wav\" \r\n2 \"y\" \"nothere.wav\" \r\n3 -1\r\n");
    wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxMessageDialog>(wxNO),
                  wxExpectModal<wxFileDialog>(dir.File("rel.tbl")));
    EXPECT_EQ(SettledBackground(1, 1), WarningColour(ThemePalette(), CellProblem::MissingFile));
    EXPECT_EQ(Background(0, 1), plain);
}

TEST_F(ChecksTest, StatusLineExplainsTheCursorCell)
{
    FillCueList(40);
    wxGrid* grid = frame->Grid();
    grid->SetCellValue(3, 2, "01:02:03:04");
    grid->SetCellValue(4, 2, "25:00:00:00");
    grid->SetCellValue(5, 0, "Intro");
    grid->SetGridCursor(3, 2);
    Pump();
    EXPECT_EQ(frame->StatusText(), "Cue list value: 16909060 (0x01020304)");
    grid->SetGridCursor(4, 2);
    Pump();
    EXPECT_TRUE(frame->StatusText().StartsWith("Cue list value: 419430400 (0x19000000)  -  Not a "
                                               "valid timecode"))
        << frame->StatusText();
    grid->SetGridCursor(5, 0);
    Pump();
    EXPECT_EQ(frame->StatusText(), "");

    grid->SetCellValue(6, 1, "/no/such/dir/cue.wav");
    grid->SetGridCursor(6, 1);
    WaitFor([&] { return !frame->StatusText().empty(); });
    EXPECT_EQ(frame->StatusText(), "File not found: /no/such/dir/cue.wav");

    // An & in a path shows as it is: the line is text, not a label with a mnemonic.
    grid->SetCellValue(7, 1, "/no/such/R&D/cue.wav");
    grid->SetGridCursor(7, 1);
    WaitFor([&] { return frame->StatusText().Contains("R"); });
    EXPECT_EQ(frame->StatusText(), "File not found: /no/such/R&D/cue.wav");
}

TEST_F(ChecksTest, CellsASaveLeavesOutAreDrawnAsOutsideAndExplained)
{
    wxGrid* grid = frame->Grid();
    const wxColour plain = grid->GetDefaultCellBackgroundColour();
    FillCueList(10);
    grid->SetCellValue(10, 0, "-1");
    RefreshAndPump();
    // Inside the list: plain. The ending cell is the end mark. Below it, and to the right of
    // the last stored column, cells are outside, empty or not.
    EXPECT_EQ(Background(9, 3), plain);
    EXPECT_EQ(Background(10, 0), plain);
    EXPECT_EQ(Background(10, 1), OutsideColour(ThemePalette()));
    EXPECT_EQ(Background(11, 0), OutsideColour(ThemePalette()));
    EXPECT_EQ(Background(5, 4), OutsideColour(ThemePalette()));
    EXPECT_NE(OutsideColour(ThemePalette()), plain);
    EXPECT_NE(OutsideColour(ThemePalette()),
              WarningColour(ThemePalette(), CellProblem::BadTimeCode));
    EXPECT_NE(OutsideColour(ThemePalette()),
              WarningColour(ThemePalette(), CellProblem::MissingFile));

    // The status line says why, for an empty cell as for one with text.
    grid->SetGridCursor(12, 2);
    Pump();
    EXPECT_EQ(frame->StatusText(), "Not saved: the cue list ends at row 11 (-1)");
    grid->SetGridCursor(3, 5);
    Pump();
    EXPECT_TRUE(frame->StatusText().StartsWith("Not saved: the table file keeps columns 1 to 4"))
        << frame->StatusText();

    // Typing a cue number over the end mark brings the next row in, and the drawing follows.
    EditInPlace(10, 0, "Encore");
    EXPECT_EQ(Background(10, 1), plain);
    EXPECT_EQ(Background(11, 0), plain); // the next row is now the end row, its cell the end
    EXPECT_EQ(Background(11, 1), OutsideColour(ThemePalette()));
    grid->SetGridCursor(10, 1);
    Pump();
    EXPECT_EQ(frame->StatusText(), "");
}
