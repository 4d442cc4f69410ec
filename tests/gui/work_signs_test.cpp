// The signs of long work on the real window: the busy cursor while a command goes over a large
// table (seen from inside the command, through the signs' observers), none on the working
// table, and the progress dialog of Open, whose Cancel leaves everything as it was. Open reads a
// table off the grid and puts it on show at once; what it shows is compared with the file read
// straight into a grid, as the program did before.
#include "gui_test.h"

#include "files/table_format.h"
#include "grid/cue_grid.h"
#include "grid/grid_table.h"
#include "grid/ids.h"
#include "grid/work_signs_ui.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using FileDialog = wxExpectModal<wxFileDialog>;
using Prompt = wxExpectModal<wxMessageDialog>;

// A table file of rows x 100 cells, each cell about 25 bytes: at 1,500 rows it is over the busy
// cursor's cell count and byte size.
std::string LargeTable(int rows)
{
    std::string file = "//";
    for (int c = 0; c < 100; ++c)
        file += std::to_string(40 + c) + " ";
    file += "\r\nCue# ";
    for (int c = 0; c < 100; ++c)
        file += "\"Col " + std::to_string(c) + (c == 2 ? "(time)" : "") + "\" ";
    file += "\r\n";
    for (int r = 0; r < rows; ++r)
    {
        file += std::to_string(r + 1) + " ";
        for (int c = 0; c < 100; ++c)
            file += "\"cell r" + std::to_string(r) + " c" + std::to_string(c) + " text\" ";
        file += "\r\n";
    }
    return file;
}

constexpr int kLargeRows = 1500;

// Watches the signs for one test and puts the observers back as they were.
class SignWatch
{
public:
    SignWatch()
    {
        BusySign::SetObserver([this] { busyShown += wxIsBusy() ? 1 : 0; });
        ProgressSign::SetObserver([this](ProgressSign& sign) {
            busyDuringProgress = busyDuringProgress || wxIsBusy();
            if (onProgress)
                onProgress(sign);
        });
    }
    ~SignWatch()
    {
        BusySign::SetObserver(nullptr);
        ProgressSign::SetObserver(nullptr);
        ProgressSign::SetTimings(ProgressTimings());
    }

    int busyShown = 0;
    bool busyDuringProgress = false;
    std::function<void(ProgressSign&)> onProgress;
};

// Presses a button of the progress dialog as the operator would.
void Press(wxWindow* dialog, int id)
{
    auto* button = wxDynamicCast(dialog->FindWindow(id), wxButton);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

class WorkSignsTest : public FrameTest
{
protected:
    TempDir dir;
};
} // namespace

// Every command that goes over the whole of a large table shows the busy cursor while it works,
// and the cursor is back to normal once it is done; on the working table none does.
TEST_F(WorkSignsTest, CommandsOverALargeTableShowTheBusyCursor)
{
    WriteBytes(dir.File("large.tbl"), LargeTable(kLargeRows));
    struct Case
    {
        const char* name;
        std::function<void()> run;
    };
    auto command = [this](int id) { return [this, id] { Command(id); }; };
    int saves = 0;
    const std::vector<Case> cases = {
        {"Save As",
         [this, &saves] {
             const wxString path = dir.File(wxString::Format("copy%d.tbl", ++saves));
             wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(path));
         }},
        {"Clear", command(ID_CLEAR_CELLS)},
        {"Undo", command(wxID_UNDO)},
        {"Redo", command(wxID_REDO)},
        {"Insert column", command(ID_INSERT_COL)},
        {"Delete every row",
         [this] {
             frame->Grid()->SelectAll();
             Command(ID_DELETE_ROWS);
         }},
        // The table is empty now; the step being undone holds all of it.
        {"Undo of the deletion", command(wxID_UNDO)},
        {"New", [this] { wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxID_NO)); }},
    };
    for (const bool large : {true, false})
    {
        Close();
        Open(large ? dir.File("large.tbl") : wxString());
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (large ? ", large table" : ", working table"));
            SignWatch watch;
            c.run();
            EXPECT_EQ(watch.busyShown, large ? 1 : 0);
            EXPECT_FALSE(wxIsBusy());
            Pump();
        }
    }
}

// Open shows its progress while it reads a large file, with the busy cursor; a dialog that comes
// at once (as it would for a file that takes seconds) changes nothing in what is read.
TEST_F(WorkSignsTest, OpenShowsProgressAndReadsTheSameTable)
{
    WriteBytes(dir.File("large.tbl"), LargeTable(kLargeRows));
    SignWatch watch;
    ProgressSign::SetTimings({0.0, 0.0});
    int dialogs = 0;
    watch.onProgress = [&dialogs](ProgressSign& sign) { dialogs += sign.Dialog() ? 1 : 0; };
    wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(dir.File("large.tbl")));
    EXPECT_GT(dialogs, 0);
    EXPECT_TRUE(watch.busyDuringProgress);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [large.tbl]");
    EXPECT_EQ(frame->Grid()->GetNumberRows(), kLargeRows);
    EXPECT_EQ(Cell(kLargeRows - 1, 99), "cell r1499 c99 text");
    // No progress window is left behind.
    for (wxWindow* top : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<wxGenericProgressDialog*>(top), nullptr);
}

// Cancel in Open's progress dialog, at start-up or over a table being edited: the table, its
// labels and widths, its name, its modified mark and its undo history stay as they were.
TEST_F(WorkSignsTest, CancelledOpenLeavesTheTableAsItWas)
{
    WriteBytes(dir.File("large.tbl"), LargeTable(kLargeRows));
    const std::string shown = "//60 \r\nCue# \"Name\" \r\n1 \"Intro\" \r\n2 -1\r\n";
    WriteBytes(dir.File("shown.tbl"), shown);
    Close();
    Open(dir.File("shown.tbl"));
    EditInPlace(0, 1, "typed");
    frame->Grid()->SetColSize(1, 90);
    ASSERT_TRUE(frame->IsModified());
    const GridSnapshot before = TakeSnapshot(frame->Grid(), RowLabels::Taken);
    const wxString title = Title();

    SignWatch watch;
    ProgressSign::SetTimings({0.0, 0.0});
    int carried = 0;
    bool windowTookCommands = false;
    watch.onProgress = [&](ProgressSign& sign) {
        // While the dialog is up, the window takes no command that could change the table.
        if (sign.Dialog() && frame && frame->IsEnabled())
            windowTookCommands = true;
        // The operator lets a few reports go by, then cancels.
        if (sign.Dialog() && ++carried == 3)
            Press(sign.Dialog(), wxID_CANCEL);
    };
    wxTEST_DIALOG(Command(wxID_OPEN), Prompt(wxID_NO), FileDialog(dir.File("large.tbl")));
    Pump();
    EXPECT_EQ(carried, 3); // no report after the cancel
    EXPECT_FALSE(windowTookCommands);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_FALSE(wxIsBusy());
    const GridSnapshot after = TakeSnapshot(frame->Grid(), RowLabels::Taken);
    EXPECT_TRUE(after == before) << DescribeDifference(before, after);
    EXPECT_EQ(Title(), title);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(frame->DocumentPath(), dir.File("shown.tbl"));
    EXPECT_TRUE(LoggedMessages().empty());
    // The edit is still the step to undo, and saving writes the shown table's own file.
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(frame->Grid()->GetColSize(1), 90);
    Command(wxID_REDO);
    Command(wxID_SAVE);
    EXPECT_NE(ReadBytes(dir.File("shown.tbl")).find("\"typed\""), std::string::npos);

    // At start-up there is nothing to go back to: the window opens untitled and empty, so that
    // no Save writes an empty table over the file that was not read.
    carried = 0;
    Close();
    Open(dir.File("large.tbl"));
    EXPECT_EQ(carried, 3);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(ReadBytes(dir.File("large.tbl")), LargeTable(kLargeRows));
}

// Open puts a table read off the grid on show; the same file read straight into a grid, the way
// Open did before, gives the same cells, labels, widths and row labels, however the file is
// shaped: rows wider than the grid, short rows, rows with only their label, widths the grid
// refuses, quotes, bytes that are not UTF-8.
TEST_F(WorkSignsTest, OpenShowsWhatReadingIntoTheGridShows)
{
    std::string wide = "//30 10 200 \r\nCue# \"A\" \"\" \"C(time)\" ";
    for (int c = 3; c < 104; ++c)
        wide += "\"L" + std::to_string(c) + "\" ";
    wide += "\r\n";
    for (int r = 0; r < 130; ++r)
    {
        wide += (r % 7 == 0 ? std::string("\"\"") : std::to_string(r + 1)) + " ";
        const int cells = r % 5 == 0 ? 0 : (r % 3 == 0 ? 104 : r % 50);
        for (int c = 0; c < cells; ++c)
            wide +=
                (c % 11 == 4 ? std::string("\"\"") : "\"r" + std::to_string(r) + "\"\"q\"") + " ";
        wide += "\r\n";
    }
    wide += "131 \"caf\xE9\" \"\xC3\xA9t\xC3\xA9\" -1\r\n";
    const std::vector<std::pair<const char*, std::string>> files = {
        {"worked", "//40 80 \r\nCue# \"Name\" \"Path\" \r\n1 \"Intro\" \"C:\\a.wav\" \r\n2 -1\r\n"},
        {"wide and ragged", wide},
        {"large", LargeTable(300)},
        {"labels only", "//\r\nCue# \"Only\" \r\n"},
    };
    for (const auto& [name, bytes] : files)
    {
        SCOPED_TRACE(name);
        WriteBytes(dir.File("t.tbl"), bytes);
        Close();
        Open("");
        wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(dir.File("t.tbl")));

        // Another fresh window, emptied as Open empties it, then grown and filled cell by cell
        // from the reader.
        auto* other = new TavrelFrame("");
        other->ResetDocument();
        wxGrid* grid = other->Grid();
        const TableExtent extent = MeasureTableFile(bytes);
        {
            wxGridUpdateLocker batch(grid);
            GrowGrid(grid, extent.rows, extent.cols);
            GridTable table(grid);
            ParseTableFile(bytes, table);
        }
        const GridSnapshot direct = TakeSnapshot(grid, RowLabels::Taken);
        other->Destroy();
        const GridSnapshot opened = TakeSnapshot(frame->Grid(), RowLabels::Taken);
        EXPECT_TRUE(opened == direct) << DescribeDifference(direct, opened);
        Pump();
    }
}
