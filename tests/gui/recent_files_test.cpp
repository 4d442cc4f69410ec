// File/Open Recent and tables dropped on the window: opens and saves put a table first, an item
// opens it after the same question as Open, a table that is gone leaves the list, and the list
// outlives the window in the user's configuration.
#include "gui_test.h"

#include "files/recent_files_ui.h"

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>

namespace
{
using FileDialog = wxExpectModal<wxFileDialog>;
using Prompt = wxExpectModal<wxMessageDialog>;

const std::string kTable = "//40 80 \r\nCue# \"Name\" \r\n1 \"Intro\" \r\n2 -1\r\n";

class RecentFilesTest : public FrameTest
{
protected:
    void SetUp() override
    {
        wxRemoveFile(RecentFiles::ConfigPath());
        FrameTest::SetUp();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        wxRemoveFile(RecentFiles::ConfigPath());
    }

    // The items as the menu shows them, newest first.
    std::vector<wxString> Shown() const
    {
        std::vector<wxString> paths;
        for (int id = wxID_FILE1; id <= wxID_FILE9; ++id)
        {
            const wxString path = frame->Recent().PathFor(id);
            if (path.empty())
                break;
            EXPECT_NE(frame->GetMenuBar()->FindItem(id), nullptr) << path;
            paths.push_back(path);
        }
        return paths;
    }

    TempDir dir;
};
} // namespace

TEST_F(RecentFilesTest, OpensAndSavesAreListedNewestFirstAndOpenAgain)
{
    const wxString a = dir.File("a.tbl"), b = dir.File("b.tbl");
    WriteBytes(b, kTable);
    EXPECT_TRUE(Shown().empty());

    frame->Grid()->SetCellValue(0, 0, "Act one");
    frame->MarkModified();
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(a));
    wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(b));
    EXPECT_EQ(Shown(), (std::vector<wxString>{b, a}));

    // An item asks about unsaved changes as Open does; Cancel opens nothing.
    EditInPlace(1, 0, "changed");
    wxTEST_DIALOG(Command(wxID_FILE2), Prompt(wxCANCEL));
    EXPECT_EQ(frame->FileName(), "b.tbl");
    wxTEST_DIALOG(Command(wxID_FILE2), Prompt(wxNO));
    EXPECT_EQ(frame->FileName(), "a.tbl");
    EXPECT_EQ(Cell(0, 0), "Act one");
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(Shown(), (std::vector<wxString>{a, b}));

    // The list is the user's, not the window's.
    Close();
    Open("");
    EXPECT_EQ(Shown(), (std::vector<wxString>{a, b}));
}

TEST_F(RecentFilesTest, ATableThatIsGoneIsSaidAndLeavesTheList)
{
    const wxString a = dir.File("a.tbl"), b = dir.File("b.tbl");
    WriteBytes(a, kTable);
    WriteBytes(b, kTable);
    wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(a));
    wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(b));
    wxRemoveFile(a);
    ClearLoggedMessages();
    Command(wxID_FILE2);
    ASSERT_EQ(LoggedMessages().size(), 1u);
    EXPECT_TRUE(LoggedMessages()[0].StartsWith("Can't Open File !!")) << LoggedMessages()[0];
    EXPECT_EQ(frame->FileName(), "b.tbl") << "the table on show stays";
    EXPECT_EQ(Shown(), (std::vector<wxString>{b}));
}

// A table file dropped on the window opens as Open opens it, after the same question; other
// files dropped are passed over.
TEST_F(RecentFilesTest, ADroppedTableOpensAfterTheSameQuestionAsOpen)
{
    const wxString table = dir.File("dropped.tbl");
    WriteBytes(table, kTable);
    for (wxWindow* target : {static_cast<wxWindow*>(frame), frame->Grid()->GetGridWindow()})
        ASSERT_NE(dynamic_cast<wxFileDropTarget*>(target->GetDropTarget()), nullptr);
    auto* drop = dynamic_cast<wxFileDropTarget*>(frame->Grid()->GetGridWindow()->GetDropTarget());

    wxArrayString notTables;
    notTables.Add(dir.File("notes.txt"));
    EXPECT_FALSE(drop->OnDropFiles(10, 10, notTables));
    EXPECT_EQ(frame->FileName(), "Untitled");

    EditInPlace(0, 0, "unsaved");
    wxArrayString files;
    files.Add(dir.File("notes.txt"));
    files.Add(table);
    bool opened = true;
    wxTEST_DIALOG(opened = drop->OnDropFiles(10, 10, files), Prompt(wxCANCEL));
    EXPECT_FALSE(opened);
    EXPECT_EQ(Cell(0, 0), "unsaved");
    wxTEST_DIALOG(opened = drop->OnDropFiles(10, 10, files), Prompt(wxNO));
    EXPECT_TRUE(opened);
    EXPECT_EQ(frame->FileName(), "dropped.tbl");
    EXPECT_EQ(Cell(0, 0), "Intro");
    EXPECT_EQ(Shown(), (std::vector<wxString>{table}));
}
