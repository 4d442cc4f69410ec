// The File commands on the real window: dialogs answered through the toolkit's test hooks,
// files checked byte for byte.
#include "gui_test.h"

#include "grid/text_bytes.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const std::string kWorkedTable = "//40 80 120 60 \r\n"
                                 "Cue# \"Name\" \"Path\" \"Start\" \r\n"
                                 "1 \"Intro\" \"C:\\snd\\a.wav\" \"00:00:10:00\" \r\n"
                                 "2 \"Main show\" \"\" \"00:01:00:00\" \r\n"
                                 "3 -1\r\n";
const std::string kWorkedCueList = "1 Intro \"C:\\snd\\a.wav\" 2560 \r\n"
                                   "2 \"Main show\"  65536 \r\n"
                                   "3 -1\r\n";

void FillWorkedExample(wxGrid* grid)
{
    const int widths[] = {80, 120, 60};
    const char* labels[] = {"Name", "Path", "Start"};
    for (int c = 0; c < 3; ++c)
    {
        grid->SetColSize(c, widths[c]);
        grid->SetColLabelValue(c, labels[c]);
    }
    grid->SetCellValue(0, 0, "Intro");
    grid->SetCellValue(1, 0, "Main show");
    grid->SetCellValue(0, 1, "C:\\snd\\a.wav");
    grid->SetCellValue(0, 2, "00:00:10:00");
    grid->SetCellValue(1, 2, "00:01:00:00");
}

using FileDialog = wxExpectModal<wxFileDialog>;
using Prompt = wxExpectModal<wxMessageDialog>;

class FileCommandsTest : public FrameTest
{
protected:
    TempDir dir;
};
} // namespace

TEST_F(FileCommandsTest, SaveAsWritesTheTableAndCueListByteForByte)
{
    FillWorkedExample(frame->Grid());
    frame->MarkModified();
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("show.tbl")));

    EXPECT_EQ(ReadBytes(dir.File("show.tbl")), kWorkedTable);
    EXPECT_EQ(ReadBytes(dir.File("show.txt")), kWorkedCueList);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl]");
    EXPECT_EQ(frame->DirName(), dir.Path());
    EXPECT_FALSE(frame->IsModified());

    // Save writes the same path again, one separator between folder and name.
    frame->Grid()->SetCellValue(2, 0, "Bows");
    frame->MarkModified();
    Command(wxID_SAVE);
    EXPECT_NE(ReadBytes(dir.File("show.tbl")).find("3 \"Bows\""), std::string::npos);
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(FileCommandsTest, StartupPathOpensTheTableAndNamesTheWindow)
{
    WriteBytes(dir.File("act1.tbl"), kWorkedTable);
    Close();
    Open(dir.File("act1.tbl"));

    EXPECT_EQ(Title(), "Tavrel Ver2.0 [act1.tbl]");
    EXPECT_EQ(frame->DirName(), dir.Path() + "/");
    EXPECT_FALSE(frame->IsModified());
    wxGrid* grid = frame->Grid();
    EXPECT_EQ(grid->GetColSize(1), 120);
    EXPECT_EQ(grid->GetColLabelValue(2), "Start");
    EXPECT_EQ(Cell(1, 0), "Main show");
    EXPECT_EQ(Cell(0, 1), "C:\\snd\\a.wav");
    EXPECT_EQ(Cell(2, 0), "-1");
    EXPECT_EQ(grid->GetRowLabelValue(1), "2");
    EXPECT_TRUE(LoggedMessages().empty());

    // Saving the trailing-separator folder writes the file that was read.
    Command(wxID_SAVE);
    EXPECT_EQ(ReadBytes(dir.File("act1.tbl")), kWorkedTable);
    EXPECT_EQ(ReadBytes(dir.File("act1.txt")), kWorkedCueList);
}

TEST_F(FileCommandsTest, StartupPathThatCannotBeReadIsReportedAndTheWindowStillOpens)
{
    wxMkdir(dir.File("folder.tbl"));
    const struct
    {
        wxString path;
        wxString title;
    } cases[] = {
        {dir.File("missing.tbl"), "Tavrel Ver2.0 [missing.tbl]"},
        {dir.File("folder.tbl"), "Tavrel Ver2.0 [folder.tbl]"},
        {dir.Path() + "/", "Tavrel Ver2.0 []"},
    };
    for (const auto& c : cases)
    {
        Close();
        Open(c.path);
        EXPECT_EQ(Title(), c.title);
        ASSERT_EQ(LoggedMessages().size(), 1u) << c.path;
        // The first line as it always was, then the path and the reason.
        EXPECT_TRUE(LoggedMessages()[0].StartsWith("Can't Open File !!\n" + c.path + ": "))
            << LoggedMessages()[0];
        EXPECT_GT(LoggedMessages()[0].length(), ("Can't Open File !!\n" + c.path + ": ").length());
        EXPECT_FALSE(frame->IsModified());
        EXPECT_EQ(Cell(0, 0), "");
    }
}

TEST_F(FileCommandsTest, RelativeStartupPathIsTakenFromTheFolderAtStartup)
{
    const wxString before = wxGetCwd();
    wxSetWorkingDirectory(dir.Path());
    WriteBytes(dir.File("bare.tbl"), kWorkedTable);
    Close();
    Open("bare.tbl");
    // Taken from the current folder at start-up: the dialogs open there, and Save writes the
    // file that was read even after the current folder changed.
    EXPECT_EQ(frame->DirName(), wxGetCwd() + "/");
    EXPECT_EQ(frame->DocumentPath(), wxGetCwd() + "/bare.tbl");
    EXPECT_EQ(Cell(0, 0), "Intro");
    wxSetWorkingDirectory(before);
    frame->Grid()->SetCellValue(0, 0, "Opening");
    frame->MarkModified();
    Command(wxID_SAVE);
    EXPECT_NE(ReadBytes(dir.File("bare.tbl")).find("\"Opening\""), std::string::npos);
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(FileCommandsTest, NewAsksBeforeDroppingChanges)
{
    frame->Grid()->SetCellValue(0, 0, "cue");
    frame->MarkModified();

    // No: the changes go, the folder stays.
    wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxNO));
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");
    EXPECT_FALSE(frame->IsModified());

    // Yes on an untitled table whose Save As is cancelled: nothing is lost, New stops.
    frame->Grid()->SetCellValue(0, 0, "cue");
    frame->MarkModified();
    wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxYES), FileDialog("", wxID_CANCEL));
    EXPECT_EQ(Cell(0, 0), "cue");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");

    // Yes with a completed save: saved, then reset.
    wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxYES), FileDialog(dir.File("kept.tbl")));
    EXPECT_NE(ReadBytes(dir.File("kept.tbl")).find("\"cue\""), std::string::npos);
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");
    EXPECT_EQ(frame->DirName(), dir.Path());

    // An unmodified table is reset without a question.
    frame->Grid()->SetCellValue(0, 0, "not marked");
    Command(wxID_NEW);
    EXPECT_EQ(Cell(0, 0), "");
}

TEST_F(FileCommandsTest, OpenLoadsTheChosenFileAndCancelKeepsEverything)
{
    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    frame->Grid()->SetCellValue(5, 5, "edit");
    frame->Grid()->SetCellTextColour(5, 5, *wxRED);
    frame->MarkModified();

    wxTEST_DIALOG(Command(wxID_OPEN), Prompt(wxNO), FileDialog("", wxID_CANCEL));
    EXPECT_EQ(Cell(5, 5), "edit");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");

    wxTEST_DIALOG(Command(wxID_OPEN), Prompt(wxNO), FileDialog(dir.File("show.tbl")));
    EXPECT_EQ(Cell(5, 5), "");
    EXPECT_EQ(frame->Grid()->GetCellTextColour(5, 5), frame->Grid()->GetDefaultCellTextColour());
    EXPECT_EQ(Cell(0, 0), "Intro");
    EXPECT_EQ(frame->Grid()->GetColSize(3), 50);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl]");
    EXPECT_EQ(frame->DirName(), dir.Path());
    EXPECT_FALSE(frame->IsModified());

    // The saved table opens again with its widths, labels and cells and saves identically.
    Command(wxID_SAVE);
    EXPECT_EQ(ReadBytes(dir.File("show.tbl")), kWorkedTable);
}

TEST_F(FileCommandsTest, OverwriteIsAskedForTheFinalPath)
{
    WriteBytes(dir.File("show.tbl"), "old");
    FillWorkedExample(frame->Grid());
    frame->MarkModified();

    // Typed without ".tbl": the prompt is about show.tbl. No opens the dialog again.
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("show")),
                  Prompt(wxNO).Describe("overwrite prompt"), FileDialog("", wxID_CANCEL));
    EXPECT_EQ(ReadBytes(dir.File("show.tbl")), "old");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");

    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("show")), Prompt(wxYES));
    EXPECT_EQ(ReadBytes(dir.File("show.tbl")), kWorkedTable);
    EXPECT_EQ(ReadBytes(dir.File("show.txt")), kWorkedCueList);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl]");
}

TEST_F(FileCommandsTest, OtherExtensionsGetTblAndTheCueListFollows)
{
    FillWorkedExample(frame->Grid());
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("cues.dat")));
    EXPECT_EQ(ReadBytes(dir.File("cues.dat.tbl")), kWorkedTable);
    EXPECT_EQ(ReadBytes(dir.File("cues.dat.txt")), kWorkedCueList);
    EXPECT_FALSE(wxFileExists(dir.File("cues.dat")));
    EXPECT_EQ(frame->FileName(), "cues.dat.tbl");
}

TEST_F(FileCommandsTest, TableNamedLikeItsCueListIsWrittenWholeWithAWarning)
{
    FillWorkedExample(frame->Grid());
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("x.tbl.txt")),
                  Prompt(wxOK).Describe("no cue list warning"));
    EXPECT_EQ(ReadBytes(dir.File("x.tbl.txt")), kWorkedTable);
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(FileCommandsTest, FailedWriteIsReportedAndNothingIsLost)
{
    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    Close();
    Open(dir.File("show.tbl"));
    frame->Grid()->SetCellValue(0, 0, "changed");
    frame->MarkModified();
    const wxString title = Title();

    // The file disappears under the document, then a folder takes its name; Save asks about
    // the change first, and the write over it is then refused.
    wxRenameFile(dir.File("show.tbl"), dir.File("moved.tbl"));
    wxMkdir(dir.File("show.tbl"));
    wxString caption, message;
    wxTEST_DIALOG(Command(wxID_SAVE), Prompt(wxYES).Describe("changed by another program"),
                  RecordMessage(caption, message));
    EXPECT_EQ(caption, "Warning");
    EXPECT_TRUE(message.Contains(dir.File("show.tbl"))) << message;
    EXPECT_TRUE(message.Contains("folder")) << message;
    EXPECT_TRUE(wxDirExists(dir.File("show.tbl")));
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(Cell(0, 0), "changed");

    // Save As into a folder that does not exist: reported, name and folder unchanged.
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("nowhere/new.tbl")),
                  RecordMessage(caption, message));
    EXPECT_TRUE(message.Contains("No such file or directory")) << message;
    EXPECT_EQ(frame->FileName(), "show.tbl");
    EXPECT_EQ(Title(), title);
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(FileCommandsTest, SavingKeepsSymlinksAndPermissions)
{
    WriteBytes(dir.File("real.tbl"), "old");
    chmod(dir.File("real.tbl").fn_str(), 0640);
    ASSERT_EQ(symlink("real.tbl", dir.File("link.tbl").fn_str()), 0);
    FillWorkedExample(frame->Grid());
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("link.tbl")), Prompt(wxYES));

    struct stat info;
    ASSERT_EQ(lstat(dir.File("link.tbl").fn_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadBytes(dir.File("real.tbl")), kWorkedTable);
    ASSERT_EQ(stat(dir.File("real.tbl").fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileCommandsTest, ExitAsksOnlyForAModifiedTableAndStaysOpenWhenNotSaved)
{
    frame->MarkModified();
    wxTEST_DIALOG(Command(wxID_EXIT), FileDialog("", wxID_CANCEL));
    EXPECT_FALSE(WindowClosed());

    wxTEST_DIALOG(Command(wxID_EXIT), FileDialog(dir.File("final.tbl")));
    EXPECT_TRUE(wxFileExists(dir.File("final.tbl")));
    EXPECT_TRUE(WindowClosed());

    Open("");
    Command(wxID_EXIT);
    EXPECT_TRUE(WindowClosed());
}

TEST_F(FileCommandsTest, CloseBoxAsksAboutUnsavedChanges)
{
    frame->MarkModified();
    wxTEST_DIALOG(frame->Close(), Prompt(wxCANCEL));
    EXPECT_FALSE(WindowClosed());

    wxTEST_DIALOG(frame->Close(), Prompt(wxYES), FileDialog("", wxID_CANCEL));
    EXPECT_FALSE(WindowClosed());
    EXPECT_TRUE(frame->IsModified());

    wxTEST_DIALOG(frame->Close(), Prompt(wxYES), FileDialog(dir.File("closed.tbl")));
    EXPECT_TRUE(wxFileExists(dir.File("closed.tbl")));
    EXPECT_TRUE(WindowClosed());

    Open("");
    frame->MarkModified();
    wxTEST_DIALOG(frame->Close(), Prompt(wxNO));
    EXPECT_TRUE(WindowClosed());

    Open("");
    frame->Close(); // unmodified: no question
    EXPECT_TRUE(WindowClosed());
}

// Records a message box's buttons and text, and cancels it.
class PromptStyle : public wxExpectModalBase<wxMessageDialog, PromptStyle>
{
public:
    PromptStyle(long& style, wxString& message) : m_style(style), m_message(message) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_style = dialog->GetMessageDialogStyle();
        m_message = dialog->GetMessage();
        return wxID_CANCEL;
    }

    long& m_style;
    wxString& m_message;
};

TEST_F(FileCommandsTest, TablesLargerThanTheGridOpenWholeAndSaveTheSameBytes)
{
    // The operator grew the table past the working size and saved it.
    wxGrid* grid = frame->Grid();
    frame->GrowGrid(121, 104);
    for (int r = 0; r < 120; ++r)
        for (int c = 0; c < 104; ++c)
            grid->SetCellValue(r, c, wxString::Format("r%dc%d", r, c));
    grid->SetColLabelValue(103, "Last(time)");
    frame->MarkModified();
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("big.tbl")));
    const std::string saved = ReadBytes(dir.File("big.tbl"));
    ASSERT_NE(saved.find("\"r119c103\""), std::string::npos);

    // Opened at start-up into a fresh window and through Open into a used one, every row and
    // column comes back, and saving again writes the same bytes.
    for (const bool atStartup : {true, false})
    {
        SCOPED_TRACE(atStartup ? "start-up" : "Open");
        Close();
        Open(atStartup ? dir.File("big.tbl") : wxString());
        if (!atStartup)
        {
            wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(dir.File("big.tbl")));
        }
        EXPECT_EQ(frame->Grid()->GetNumberRows(), 121);
        EXPECT_EQ(frame->Grid()->GetNumberCols(), 104);
        EXPECT_EQ(Cell(119, 103), "r119c103");
        EXPECT_EQ(Cell(120, 0), "-1");
        EXPECT_EQ(frame->Grid()->GetColLabelValue(103), "Last(time)");
        EXPECT_FALSE(frame->IsModified());
        frame->MarkModified();
        Command(wxID_SAVE);
        EXPECT_EQ(ReadBytes(dir.File("big.tbl")), saved);
    }
}

TEST_F(FileCommandsTest, NewAndOpenGiveBackAWorkingGridAfterDeletions)
{
    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    wxGrid* grid = frame->Grid();
    const struct
    {
        int rows, cols; // what deletions and insertions left
        int wantRows, wantCols;
    } cases[] = {{0, 0, 100, 100}, {10, 3, 100, 100}, {150, 120, 150, 120}};
    for (const auto& c : cases)
        for (const int command : {wxID_NEW, wxID_OPEN})
        {
            SCOPED_TRACE(wxString::Format("%d x %d, command %d", c.rows, c.cols, command));
            grid->DeleteRows(0, grid->GetNumberRows());
            grid->DeleteCols(0, grid->GetNumberCols());
            grid->AppendRows(c.rows);
            grid->AppendCols(c.cols);
            if (command == wxID_NEW)
            {
                Command(wxID_NEW);
            }
            else
            {
                wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(dir.File("show.tbl")));
            }
            EXPECT_EQ(grid->GetNumberRows(), c.wantRows);
            EXPECT_EQ(grid->GetNumberCols(), c.wantCols);
            EXPECT_EQ(grid->GetColLabelValue(c.wantCols - 1), "");
            if (command == wxID_OPEN)
            {
                EXPECT_EQ(Cell(1, 0), "Main show");
            }
        }
}

TEST_F(FileCommandsTest, AFileOpenCannotReadLeavesTheDocumentAsItWas)
{
    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(dir.File("show.tbl")));
    EditInPlace(2, 0, "edited");
    ASSERT_TRUE(frame->IsModified());
    wxMkdir(dir.File("folder.tbl"));

    for (const wxString& path : {dir.File("gone.tbl"), dir.File("folder.tbl")})
    {
        ClearLoggedMessages();
        wxTEST_DIALOG(Command(wxID_OPEN), Prompt(wxNO), FileDialog(path));
        ASSERT_EQ(LoggedMessages().size(), 1u);
        EXPECT_TRUE(LoggedMessages()[0].StartsWith("Can't Open File !!\n" + path + ": "))
            << LoggedMessages()[0];
        EXPECT_EQ(Cell(0, 0), "Intro");
        EXPECT_EQ(Cell(2, 0), "edited");
        EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl*]");
        EXPECT_TRUE(frame->IsModified());
        EXPECT_EQ(frame->DocumentPath(), dir.File("show.tbl"));
    }
    // The edit can still be undone: the history was kept too.
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(2, 0), "-1");
}

TEST_F(FileCommandsTest, CancelOnTheSaveQuestionStopsNewAndOpen)
{
    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    EditInPlace(0, 0, "typed");
    // Cancel is what Escape and the prompt's close box answer too.
    wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxCANCEL));
    wxTEST_DIALOG(Command(wxID_OPEN), Prompt(wxCANCEL));
    EXPECT_EQ(Cell(0, 0), "typed");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(wxID_UNDO));

    // The prompt offers the three answers, with its text as it always was.
    long style = 0;
    wxString message;
    wxTEST_DIALOG(Command(wxID_NEW), PromptStyle(style, message));
    EXPECT_EQ(message, "File is modied.\nDo you want to save it before open ?");
    EXPECT_EQ(style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
    EXPECT_EQ(Cell(0, 0), "typed");
}

TEST_F(FileCommandsTest, TextTypedInAnOpenCellCountsAsAChange)
{
    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    Close();
    Open(dir.File("show.tbl"));
    wxGrid* grid = frame->Grid();

    // Save commits the typing first and saves it.
    TypeInCell(2, 0, "Encore");
    Command(wxID_SAVE);
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
    EXPECT_NE(ReadBytes(dir.File("show.tbl")).find("\"Encore\""), std::string::npos);
    EXPECT_FALSE(frame->IsModified());

    // New, Open and the close box ask, as for any modified table.
    for (const int command : {wxID_NEW, wxID_OPEN, wxID_CLOSE})
    {
        SCOPED_TRACE(command);
        TypeInCell(4, 0, wxString::Format("typed %d", command));
        if (command == wxID_CLOSE)
        {
            wxTEST_DIALOG(frame->Close(), Prompt(wxCANCEL));
        }
        else
        {
            wxTEST_DIALOG(Command(command), Prompt(wxCANCEL));
        }
        EXPECT_EQ(Cell(4, 0), wxString::Format("typed %d", command));
        EXPECT_TRUE(frame->IsModified());
        Command(wxID_UNDO);
    }
    // Exit offers the Save As dialog for the typing.
    TypeInCell(4, 0, "last");
    wxTEST_DIALOG(Command(wxID_EXIT), FileDialog("", wxID_CANCEL));
    EXPECT_EQ(Cell(4, 0), "last");
    EXPECT_FALSE(WindowClosed());
}

TEST_F(FileCommandsTest, AStartupPathThatIsNotUtf8OpensAndSavesItsOwnFile)
{
    const std::string rawName = "\xe9t\xe9 \xff.tbl"; // Latin-1 bytes, not UTF-8
    const std::string rawPath = TextToBytes(dir.Path()) + "/" + rawName;
    {
        std::ofstream out(rawPath, std::ios::binary);
        out << kWorkedTable;
    }
    Close();
    Open(BytesToText(rawPath));
    EXPECT_TRUE(LoggedMessages().empty());
    EXPECT_EQ(Cell(0, 0), "Intro");
    EXPECT_EQ(TextToBytes(frame->FileName()), rawName);

    EditInPlace(2, 0, "Encore");
    Command(wxID_SAVE);
    EXPECT_FALSE(frame->IsModified());
    std::ifstream in(rawPath, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("\"Encore\""), std::string::npos);
}

// The real program, started with such a path in the "C" locale, names its window after it.
TEST_F(FileCommandsTest, TheProgramOpensAStartupPathThatIsNotUtf8)
{
    const char* const find[] = {"sh", "-c", "command -v xdotool >/dev/null", nullptr};
    if (wxExecute(find, wxEXEC_SYNC) != 0)
        GTEST_SKIP() << "xdotool is not installed";
    const std::string rawName = "\xe9t\xe9.tbl";
    const std::string rawPath = TextToBytes(dir.Path()) + "/" + rawName;
    {
        std::ofstream out(rawPath, std::ios::binary);
        out << kWorkedTable;
    }
    // The path is spelled in octal escapes, so its bytes reach the program untouched whatever
    // the test's own locale does to texts.
    std::string octal;
    for (const unsigned char c : rawPath)
        octal += wxString::Format("\\%03o", c).ToStdString();
    const std::string script =
        std::string("LC_ALL=C LANG=C exec '") + TAVREL_BINARY + "' \"$(printf '" + octal + "')\"";
    const char* const start[] = {"sh", "-c", script.c_str(), nullptr};
    const long pid = wxExecute(start, wxEXEC_ASYNC);
    ASSERT_GT(pid, 0);

    // Window titles are read as bytes: the test's own locale would mangle them as text.
    const wxString titles = dir.File("titles");
    const std::string look = "for w in $(xdotool search --onlyvisible --name '.*'); do "
                             "xdotool getwindowname $w; done > '" +
                             TextToBytes(titles) + "'";
    const char* const lookArgs[] = {"sh", "-c", look.c_str(), nullptr};
    const std::string want =
        std::string(wxString("Tavrel Ver2.0 [" + BytesToText(rawName) + "]").utf8_str()) + "\n";
    std::string seen;
    // The program starts in a process of its own; its windows are looked up again and again
    // until the title shows or ten seconds pass.
    WaitFor(
        [&] {
            wxExecute(lookArgs, wxEXEC_SYNC);
            seen = ReadBytes(titles);
            return seen.find(want) != std::string::npos;
        },
        10000);
    wxKill(pid, wxSIGKILL);
    EXPECT_NE(seen.find(want), std::string::npos) << seen;
}

TEST_F(FileCommandsTest, ASaveThatLeavesTextOutSaysWhichRowsAndKeepsTheMark)
{
    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    Close();
    Open(dir.File("show.tbl"));
    // A cue typed after the end of the list (the -1 in row 3).
    EditInPlace(4, 0, "Late cue");

    wxString caption, message;
    wxTEST_DIALOG(Command(wxID_SAVE), RecordMessage(caption, message));
    EXPECT_EQ(caption, "Warning");
    EXPECT_NE(message.Find("Row 5: after the end of the cue list, which ends at row 3 (-1)."),
              wxNOT_FOUND)
        << message;
    EXPECT_EQ(ReadBytes(dir.File("show.tbl")), kWorkedTable);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl*]");

    // Closing still asks; a command that saves first stops after such a save, keeping the cue.
    wxTEST_DIALOG(frame->Close(), Prompt(wxCANCEL));
    EXPECT_FALSE(WindowClosed());
    wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxYES), Prompt(wxID_OK));
    EXPECT_EQ(Cell(4, 0), "Late cue");
    EXPECT_TRUE(frame->IsModified());

    // Undoing back to the saved state does not make it clean either: the cue is still there.
    Command(wxID_UNDO);
    Command(wxID_REDO);
    EXPECT_TRUE(frame->IsModified());

    // Text right of the last stored column is reported too.
    frame->Grid()->SetCellValue(0, 5, "stray");
    wxTEST_DIALOG(Command(wxID_SAVE), RecordMessage(caption, message));
    EXPECT_NE(message.Find("Row 1: text right of column 3"), wxNOT_FOUND) << message;
    frame->Grid()->SetCellValue(0, 5, "");

    // With the end mark replaced by a cue, everything is saved and the mark goes.
    EditInPlace(2, 0, "Bows");
    EditInPlace(3, 0, "Curtain");
    Command(wxID_SAVE);
    EXPECT_FALSE(frame->IsModified());
    EXPECT_NE(ReadBytes(dir.File("show.tbl")).find("\"Late cue\""), std::string::npos);
}

// A save that keeps the program busy for a while right after the file dialog closes, as a large
// table on a slow disk does (here the save waits before it replaces each file). The dialog's
// chooser must still be whole when its own timers run once the event loop is free again; the
// harness fails the test on the criticals GTK logs otherwise.
TEST_F(FileCommandsTest, ASlowSaveRightAfterTheDialogLeavesTheToolkitQuiet)
{
    const struct
    {
        const char* what;
        int command;
    } cases[] = {{"Save As", wxID_SAVEAS}, {"Save of an untitled table", wxID_SAVE}};
    frame->SetBeforeReplaceHook([](const std::string&) {
        wxMilliSleep(400);
        return 0;
    });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Command(wxID_NEW);
        FillWorkedExample(frame->Grid());
        frame->MarkModified();
        const wxString path = dir.File(std::string("slow") + std::to_string(c.command) + ".tbl");
        wxTEST_DIALOG(Command(c.command), FileDialog(path));
        EXPECT_EQ(ReadBytes(path), kWorkedTable);
        EXPECT_FALSE(frame->IsModified());
    }
    frame->SetBeforeReplaceHook(nullptr);
}

// The entry line belongs to the cursor cell: right after a table comes in it shows that cell, so
// an ENTER before any cursor move writes back what is there. It used to keep its old (at start
// empty) text, and ENTER then erased the first cue name of the table just opened.
TEST_F(FileCommandsTest, EnterRightAfterATableComesInChangesNothing)
{
    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    const std::function<void()> ways[] = {
        [&] { Open(dir.File("show.tbl")); },
        [&] { wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(dir.File("show.tbl"))); },
    };
    for (const auto& bringIn : ways)
    {
        Close();
        Open("");
        // Text left in the entry line from the table before.
        frame->Entry()->ChangeValue("left over");
        bringIn();
        EXPECT_EQ(frame->Entry()->GetValue(), "Intro");
        PressEnter();
        EXPECT_EQ(Cell(0, 0), "Intro");
        EXPECT_FALSE(frame->IsModified());
        EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl]");
    }
}

// At start the keys go to the table, not to the ENTER button.
TEST_F(FileCommandsTest, TheGridHasTheFocusAtStart)
{
    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    Close();
    Open(dir.File("show.tbl"));
    frame->Raise();
    Pump();
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == frame->Grid() || frame->Grid()->IsDescendant(focus));
}

// A table too large to hold is refused before the table on show changes, with the size of the
// whole file, although reading stops at the first row or column past the limit; at start-up
// the window opens untitled.
TEST_F(FileCommandsTest, ATableTooLargeIsRefusedWithItsWholeSize)
{
    // Row 100,000 (the 100,001st) reaches column 101 (10,100,101 cells); ten more rows follow.
    std::string file = "Cue# \"A\" \r\n" + std::string(100'000, '\n');
    file += "r";
    for (int c = 0; c < 101; ++c)
        file += " x";
    file += "\r\n";
    for (int r = 0; r < 10; ++r)
        file += "r \"y\" \r\n";
    WriteBytes(dir.File("huge.tbl"), file);
    const wxString reason = "the table is too large (100011 rows, 101 columns)";

    WriteBytes(dir.File("show.tbl"), kWorkedTable);
    wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(dir.File("show.tbl")));
    EditInPlace(0, 0, "edited");
    ClearLoggedMessages();
    wxTEST_DIALOG(Command(wxID_OPEN), Prompt(wxNO), FileDialog(dir.File("huge.tbl")));
    ASSERT_EQ(LoggedMessages().size(), 1u);
    EXPECT_EQ(LoggedMessages()[0], "Can't Open File !!\n" + dir.File("huge.tbl") + ": " + reason);
    EXPECT_EQ(Cell(0, 0), "edited");
    EXPECT_EQ(Cell(1, 0), "Main show");
    EXPECT_EQ(frame->Grid()->GetNumberRows(), 100);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl*]");

    Close();
    Open(dir.File("huge.tbl"));
    ASSERT_EQ(LoggedMessages().size(), 1u);
    EXPECT_TRUE(LoggedMessages()[0].EndsWith(reason)) << LoggedMessages()[0];
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");
    EXPECT_EQ(Cell(0, 0), "");
}
