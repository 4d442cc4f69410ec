// A table file that another program changes, replaces or deletes while the table is open: what
// Save asks before writing over it, what the window says when it becomes active again, and that
// nothing is asked while the file is the one the table was read from or saved to.
#include "gui_test.h"

#include "files/stored_area.h"
#include "files/table_format.h"
#include "grid/grid_table.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using FileDialog = wxExpectModal<wxFileDialog>;
using Prompt = wxExpectModal<wxMessageDialog>;

const std::string kTable = "//40 80 60 \r\n"
                           "Cue# \"Name\" \"Start\" \r\n"
                           "1 \"Intro\" \"00:00:10:00\" \r\n"
                           "2 \"Main show\" \"00:01:00:00\" \r\n"
                           "3 -1\r\n";
// What the other program writes: another table, of another length.
const std::string kOtherTable = "//40 90 \r\n"
                                "Cue# \"Title\" \r\n"
                                "1 \"Written elsewhere\" \r\n"
                                "2 -1\r\n";
const std::string kThirdTable = "//40 90 \r\n"
                                "Cue# \"Title\" \r\n"
                                "1 \"Third version\" \r\n"
                                "2 \"Encore\" \r\n"
                                "3 -1\r\n";

std::string Native(const wxString& path) { return std::string(path.fn_str()); }

struct stat StatOf(const wxString& path)
{
    struct stat info = {};
    EXPECT_EQ(::stat(Native(path).c_str(), &info), 0) << path;
    return info;
}

// The other program, writing the way programs do.

// Opens the same file, truncates it and writes it again: the same file keeps its place.
void RewriteInPlace(const wxString& path, const std::string& bytes)
{
    const int fd = ::open(Native(path).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// Writes a new file beside it and renames it over the old one, as a safe writer does. With
// sameTimes the new file also takes the old one's times: only which file it is tells them apart.
void ReplaceByRename(const wxString& path, const std::string& bytes, bool sameTimes)
{
    const struct stat old = StatOf(path);
    const wxString temp = path + ".other";
    WriteBytes(temp, bytes);
    if (sameTimes)
    {
        const struct timespec times[2] = {old.st_atim, old.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, Native(temp).c_str(), times, 0), 0);
    }
    ASSERT_EQ(::rename(Native(temp).c_str(), Native(path).c_str()), 0);
}

// Sets the modification time a second on and touches nothing else.
void TouchOnly(const wxString& path)
{
    const struct stat old = StatOf(path);
    struct timespec times[2] = {{0, UTIME_OMIT}, old.st_mtim};
    times[1].tv_sec += 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, Native(path).c_str(), times, 0), 0);
}

void Delete(const wxString& path) { ASSERT_EQ(::unlink(Native(path).c_str()), 0); }

// What a question showed, and how often one was shown.
struct Asked
{
    int count = 0;
    wxString caption, message, yes, no, cancel;
    long style = 0;
};

// Answers a message box with the given button and records it.
class Answer : public wxExpectModalBase<wxMessageDialog, Answer>
{
public:
    Answer(int id, Asked& asked) : m_id(id), m_asked(asked) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        ++m_asked.count;
        m_asked.caption = dialog->GetCaption();
        m_asked.message = dialog->GetMessage();
        m_asked.style = dialog->GetMessageDialogStyle();
        m_asked.yes = dialog->GetYesLabel();
        m_asked.no = dialog->GetNoLabel();
        m_asked.cancel = dialog->GetCancelLabel();
        return m_id;
    }

    int m_id;
    Asked& m_asked;
};

// The three answers of the question Save asks about a changed file.
constexpr int kOverwrite = wxID_YES;
constexpr int kSaveAs = wxID_NO;
constexpr int kCancel = wxID_CANCEL;
// The two of the question after activation about an unmodified table.
constexpr int kReload = wxID_YES;
constexpr int kKeep = wxID_NO;

std::string StoredTable(wxGrid* grid) { return FormatTableFiles(GridTable(grid)).table; }

class ChangedOnDiskTest : public FrameTest
{
protected:
    // The operator goes to another program and comes back: the window is deactivated and
    // activated again, as the toolkit tells it, and the events are handled.
    void SwitchAwayAndBack()
    {
        for (const bool active : {false, true})
        {
            wxActivateEvent event(wxEVT_ACTIVATE, active, frame->GetId());
            event.SetEventObject(frame);
            frame->HandleWindowEvent(event);
        }
        Pump();
    }

    // A fresh window with the table at the path, read at start-up.
    void StartWith(const wxString& path)
    {
        Close();
        Open(path);
        ASSERT_FALSE(frame->IsModified());
    }

    // The save question as it must look, for the given change and origin.
    static void ExpectSaveQuestion(const Asked& asked, const wxString& path, const char* what,
                                   const char* since)
    {
        EXPECT_EQ(asked.count, 1);
        EXPECT_EQ(asked.caption, "Warning");
        EXPECT_TRUE(asked.message.Contains(path)) << asked.message;
        EXPECT_TRUE(asked.message.Contains(
            wxString::Format("has been %s by another program since it was %s", what, since)))
            << asked.message;
        EXPECT_EQ(asked.style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
        EXPECT_EQ(asked.yes, "Overwrite");
        EXPECT_EQ(asked.no, "Save As...");
        EXPECT_EQ(asked.cancel, "Cancel");
    }

    TempDir dir;
};

struct Writer
{
    const char* name;
    std::function<void(const wxString& path)> write;
    const char* what; // what the question says happened
};

const Writer kWriters[] = {
    {"RewriteInPlace", [](const wxString& path) { RewriteInPlace(path, kOtherTable); }, "changed"},
    // The same bytes and times in another file.
    {"ReplaceByRenameSameSizeAndTimes",
     [](const wxString& path) { ReplaceByRename(path, ReadBytes(path), true); }, "changed"},
    {"TouchOnly", [](const wxString& path) { TouchOnly(path); }, "changed"},
    {"Delete", [](const wxString& path) { Delete(path); }, "deleted"},
};

// How the table came to know its file.
enum class Origin
{
    Startup,
    OpenCommand,
    SaveAs
};
} // namespace

TEST_F(ChangedOnDiskTest, SaveAsksBeforeWritingOverAFileAnotherProgramChangedOrDeleted)
{
    for (const Writer& writer : kWriters)
        for (const Origin origin : {Origin::Startup, Origin::OpenCommand, Origin::SaveAs})
        {
            SCOPED_TRACE(::testing::Message()
                         << writer.name << ", origin " << static_cast<int>(origin));
            const wxString path =
                dir.File(wxString::Format("%s%d.tbl", writer.name, static_cast<int>(origin)));
            StartWith(wxString());
            if (origin != Origin::SaveAs)
                WriteBytes(path, kTable);
            if (origin == Origin::Startup)
            {
                StartWith(path);
            }
            else if (origin == Origin::OpenCommand)
            {
                wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(path));
            }
            else
            {
                frame->Grid()->SetCellValue(0, 0, "Intro");
                frame->Grid()->SetCellValue(0, 1, "00:00:10:00");
                wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(path));
                ASSERT_EQ(ReadBytes(path), StoredTable(frame->Grid()));
            }
            ASSERT_EQ(Cell(0, 0), "Intro");
            EditInPlace(0, 0, "Edited here");
            const std::string ours = StoredTable(frame->Grid());

            writer.write(path);
            const bool exists = wxFileExists(path);
            const std::string theirs = exists ? ReadBytes(path) : std::string();

            // Cancel: nothing is written, the table keeps its mark.
            Asked asked;
            wxTEST_DIALOG(Command(wxID_SAVE), Answer(kCancel, asked));
            ExpectSaveQuestion(asked, path, writer.what,
                               origin == Origin::SaveAs ? "last saved" : "opened");
            EXPECT_EQ(wxFileExists(path), exists);
            if (exists)
            {
                EXPECT_EQ(ReadBytes(path), theirs);
            }
            EXPECT_TRUE(frame->IsModified());
            EXPECT_TRUE(Title().EndsWith("*]")) << Title();

            // The file is still not the one the table knows: Save asks again. Overwrite writes.
            asked = Asked();
            wxTEST_DIALOG(Command(wxID_SAVE), Answer(kOverwrite, asked));
            EXPECT_EQ(asked.count, 1);
            EXPECT_EQ(ReadBytes(path), ours);
            EXPECT_FALSE(frame->IsModified());

            // Now it is the file the table saved: nothing is asked, whatever comes next.
            EditInPlace(1, 0, "Again");
            Command(wxID_SAVE);
            SwitchAwayAndBack();
            Command(wxID_SAVE);
            EXPECT_EQ(ReadBytes(path), StoredTable(frame->Grid()));
        }
}

TEST_F(ChangedOnDiskTest, SaveAsOnTheQuestionSavesUnderAnotherNameAndLeavesTheirFile)
{
    const wxString path = dir.File("show.tbl");
    WriteBytes(path, kTable);
    StartWith(path);
    EditInPlace(0, 0, "Ours");
    RewriteInPlace(path, kOtherTable);

    // Save As... whose dialog is cancelled: nothing is written anywhere.
    Asked asked;
    wxTEST_DIALOG(Command(wxID_SAVE), Answer(kSaveAs, asked), FileDialog("", wxID_CANCEL));
    EXPECT_EQ(asked.count, 1);
    EXPECT_EQ(ReadBytes(path), kOtherTable);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(frame->FileName(), "show.tbl");

    // Save As... to another name: the table goes there and takes that name.
    asked = Asked();
    wxTEST_DIALOG(Command(wxID_SAVE), Answer(kSaveAs, asked), FileDialog(dir.File("ours.tbl")));
    EXPECT_EQ(asked.count, 1);
    EXPECT_EQ(ReadBytes(path), kOtherTable);
    EXPECT_EQ(ReadBytes(dir.File("ours.tbl")), StoredTable(frame->Grid()));
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [ours.tbl]");
    EXPECT_FALSE(frame->IsModified());

    // Its new file is the one it knows now; the other program's file is none of its business.
    RewriteInPlace(path, kThirdTable);
    EditInPlace(1, 0, "More");
    Command(wxID_SAVE);
    SwitchAwayAndBack();
    EXPECT_EQ(ReadBytes(dir.File("ours.tbl")), StoredTable(frame->Grid()));
    EXPECT_EQ(ReadBytes(path), kThirdTable);
}

TEST_F(ChangedOnDiskTest, CancelOnTheQuestionStopsTheCommandWaitingOnTheSave)
{
    for (const int command : {wxID_NEW, wxID_OPEN, wxID_CLOSE})
    {
        SCOPED_TRACE(command);
        const wxString path = dir.File(wxString::Format("show%d.tbl", command));
        WriteBytes(path, kTable);
        StartWith(path);
        EditInPlace(0, 0, "Unsaved cue");
        RewriteInPlace(path, kOtherTable);

        // Yes to saving first, then Cancel on the question about the file: the command stops.
        const auto run = [&] {
            if (command == wxID_CLOSE)
                frame->Close();
            else
                Command(command);
        };
        Asked asked;
        wxTEST_DIALOG(run(), Prompt(wxYES).Describe("save first"), Answer(kCancel, asked));
        EXPECT_EQ(asked.count, 1);
        EXPECT_FALSE(WindowClosed());
        EXPECT_EQ(Cell(0, 0), "Unsaved cue");
        EXPECT_TRUE(frame->IsModified());
        EXPECT_EQ(ReadBytes(path), kOtherTable);

        // Overwrite: the table is saved and the command goes on.
        asked = Asked();
        const std::string ours = StoredTable(frame->Grid());
        if (command == wxID_OPEN)
        {
            wxTEST_DIALOG(run(), Prompt(wxYES).Describe("save first"), Answer(kOverwrite, asked),
                          FileDialog("", wxID_CANCEL));
        }
        else
        {
            wxTEST_DIALOG(run(), Prompt(wxYES).Describe("save first"), Answer(kOverwrite, asked));
        }
        EXPECT_EQ(asked.count, 1);
        EXPECT_EQ(ReadBytes(path), ours);
        if (command == wxID_CLOSE)
        {
            EXPECT_TRUE(WindowClosed());
            Open("");
        }
        else if (command == wxID_NEW)
        {
            EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");
        }
        else
        {
            EXPECT_FALSE(frame->IsModified());
        }
    }
}

TEST_F(ChangedOnDiskTest, ActivationOffersToReloadAnUnmodifiedTableOncePerChange)
{
    const struct
    {
        const char* name;
        std::function<void(const wxString&, const std::string&)> write;
    } writers[] = {
        {"RewriteInPlace", RewriteInPlace},
        {"ReplaceByRename", [](const wxString& path,
                               const std::string& bytes) { ReplaceByRename(path, bytes, false); }},
    };
    for (const auto& writer : writers)
    {
        SCOPED_TRACE(writer.name);
        const wxString path = dir.File(wxString(writer.name) + ".tbl");
        WriteBytes(path, kTable);
        StartWith(path);
        EditInPlace(0, 0, "Saved edit");
        Command(wxID_SAVE);
        writer.write(path, kOtherTable);

        // Reload: the file as Open reads it, under the same name, with no history.
        Asked asked;
        wxTEST_DIALOG(SwitchAwayAndBack(), Answer(kReload, asked));
        EXPECT_EQ(asked.count, 1);
        EXPECT_TRUE(asked.message.Contains(path)) << asked.message;
        EXPECT_TRUE(asked.message.Contains("changed by another program since it was last saved"))
            << asked.message;
        EXPECT_EQ(asked.yes, "Reload");
        EXPECT_EQ(asked.no, "Keep");
        EXPECT_EQ(Cell(0, 0), "Written elsewhere");
        EXPECT_EQ(frame->Grid()->GetColLabelValue(0), "Title");
        EXPECT_EQ(Cell(1, 0), "-1");
        EXPECT_EQ(Title(), wxString("Tavrel Ver2.0 [") + writer.name + ".tbl]");
        EXPECT_EQ(frame->DocumentPath(), path);
        EXPECT_FALSE(frame->IsModified());
        EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(wxID_UNDO));
        EXPECT_TRUE(LoggedMessages().empty());

        // The reloaded file is the one the table knows: no question on activation or Save.
        SwitchAwayAndBack();
        EditInPlace(1, 0, "Ours");
        Command(wxID_SAVE);
        EXPECT_EQ(ReadBytes(path), StoredTable(frame->Grid()));

        // Keep: the table stays, and activation says no more about this state of the file.
        writer.write(path, kThirdTable);
        asked = Asked();
        wxTEST_DIALOG(SwitchAwayAndBack(), Answer(kKeep, asked));
        EXPECT_EQ(asked.count, 1);
        EXPECT_EQ(Cell(1, 0), "Ours");
        EXPECT_FALSE(frame->IsModified());
        SwitchAwayAndBack();
        SwitchAwayAndBack();

        // Another change is another question.
        writer.write(path, kOtherTable);
        asked = Asked();
        wxTEST_DIALOG(SwitchAwayAndBack(), Answer(kKeep, asked));
        EXPECT_EQ(asked.count, 1);

        // Kept, the table still knows the file it saved: Save asks.
        asked = Asked();
        wxTEST_DIALOG(Command(wxID_SAVE), Answer(kOverwrite, asked));
        EXPECT_EQ(asked.count, 1);
        EXPECT_TRUE(asked.message.Contains("since it was last saved")) << asked.message;
        EXPECT_EQ(ReadBytes(path), StoredTable(frame->Grid()));
    }
}

TEST_F(ChangedOnDiskTest, AReloadThatCannotReadTheFileKeepsTheTable)
{
    const wxString path = dir.File("show.tbl");
    WriteBytes(path, kTable);
    StartWith(path);
    // A folder takes the file's place.
    Delete(path);
    ASSERT_TRUE(wxMkdir(path));

    Asked asked;
    ClearLoggedMessages();
    wxTEST_DIALOG(SwitchAwayAndBack(), Answer(kReload, asked));
    EXPECT_EQ(asked.count, 1);
    ASSERT_EQ(LoggedMessages().size(), 1u);
    EXPECT_TRUE(LoggedMessages()[0].StartsWith("Can't Open File !!\n" + path + ": "))
        << LoggedMessages()[0];
    EXPECT_EQ(Cell(0, 0), "Intro");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl]");
    EXPECT_FALSE(frame->IsModified());
    // Asked once for this state of the path.
    SwitchAwayAndBack();
}

TEST_F(ChangedOnDiskTest, ActivationWithUnsavedChangesTellsThatSavingWillAsk)
{
    // A change made through a command, and text still being typed in a cell.
    for (const bool typing : {false, true})
    {
        SCOPED_TRACE(typing ? "typing" : "edited");
        const wxString path = dir.File(typing ? "typing.tbl" : "edited.tbl");
        WriteBytes(path, kTable);
        StartWith(path);
        if (typing)
            TypeInCell(0, 0, "Half typed");
        else
            EditInPlace(0, 0, "Half typed");
        RewriteInPlace(path, kOtherTable);

        Asked asked;
        wxTEST_DIALOG(SwitchAwayAndBack(), Answer(wxID_OK, asked));
        EXPECT_EQ(asked.count, 1);
        EXPECT_EQ(asked.style & (wxYES_NO | wxCANCEL), 0);
        EXPECT_TRUE(asked.message.Contains(path)) << asked.message;
        EXPECT_TRUE(asked.message.Contains("changed by another program since it was opened"))
            << asked.message;
        EXPECT_TRUE(asked.message.Contains("changes that are not saved")) << asked.message;
        EXPECT_TRUE(asked.message.Contains("Saving it will ask")) << asked.message;
        EXPECT_EQ(Cell(0, 0), "Half typed");
        EXPECT_TRUE(frame->IsModified());
        EXPECT_EQ(ReadBytes(path), kOtherTable);

        // Told once; Save asks before writing over their file.
        SwitchAwayAndBack();
        asked = Asked();
        wxTEST_DIALOG(Command(wxID_SAVE), Answer(kOverwrite, asked));
        EXPECT_EQ(asked.count, 1);
        EXPECT_NE(ReadBytes(path).find("\"Half typed\""), std::string::npos);
        EXPECT_FALSE(frame->IsModified());
    }
}

TEST_F(ChangedOnDiskTest, ActivationAfterTheFileWasDeletedSaysSoAndKeepsTheTable)
{
    for (const bool modified : {false, true})
    {
        SCOPED_TRACE(modified ? "modified" : "unmodified");
        const wxString path = dir.File("show.tbl");
        WriteBytes(path, kTable);
        StartWith(path);
        if (modified)
            EditInPlace(0, 0, "Mine");
        Delete(path);

        Asked asked;
        wxTEST_DIALOG(SwitchAwayAndBack(), Answer(wxID_OK, asked));
        EXPECT_EQ(asked.count, 1);
        EXPECT_EQ(asked.style & (wxYES_NO | wxCANCEL), 0);
        EXPECT_TRUE(asked.message.Contains(path)) << asked.message;
        EXPECT_TRUE(asked.message.Contains("deleted by another program since it was opened"))
            << asked.message;
        EXPECT_TRUE(asked.message.Contains("nothing to reload")) << asked.message;
        EXPECT_EQ(Cell(0, 0), modified ? "Mine" : "Intro");
        EXPECT_EQ(frame->IsModified(), modified);
        EXPECT_FALSE(wxFileExists(path));
        SwitchAwayAndBack();

        // Save asks whether to write it there again.
        asked = Asked();
        wxTEST_DIALOG(Command(wxID_SAVE), Answer(kOverwrite, asked));
        ExpectSaveQuestion(asked, path, "deleted", "opened");
        EXPECT_EQ(ReadBytes(path), StoredTable(frame->Grid()));
        EXPECT_FALSE(frame->IsModified());
    }
}

TEST_F(ChangedOnDiskTest, NothingIsAskedWhileTheFileIsTheOneTheTableKnows)
{
    // Untitled: nothing on disk is the table's.
    EditInPlace(0, 0, "First");
    SwitchAwayAndBack();
    const wxString path = dir.File("show.tbl");
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(path));

    // Save after save after save, with activations between.
    for (int i = 0; i < 3; ++i)
    {
        EditInPlace(i + 1, 0, wxString::Format("Cue %d", i));
        Command(wxID_SAVE);
        SwitchAwayAndBack();
        Command(wxID_SAVE);
    }
    EXPECT_EQ(ReadBytes(path), StoredTable(frame->Grid()));

    // Saves that New, Open and the close box wait on.
    EditInPlace(4, 0, "Before New");
    wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxYES).Describe("save first"));
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");
    wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(path));
    EditInPlace(5, 0, "Before Open");
    wxTEST_DIALOG(Command(wxID_OPEN), Prompt(wxYES).Describe("save first"), FileDialog(path));
    EXPECT_EQ(Cell(5, 0), "Before Open");
    EditInPlace(6, 0, "Before closing");
    wxTEST_DIALOG(frame->Close(), Prompt(wxYES).Describe("save first"));
    EXPECT_TRUE(WindowClosed());
    Open(path);
    EXPECT_EQ(Cell(6, 0), "Before closing");

    // The cue list is not watched: another program's cue list is written over by the next save.
    WriteBytes(dir.File("show.txt"), "their cue list");
    SwitchAwayAndBack();
    EditInPlace(0, 0, "Last");
    Command(wxID_SAVE);
    EXPECT_EQ(ReadBytes(dir.File("show.txt")), FormatTableFiles(GridTable(frame->Grid())).cueList);
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(ChangedOnDiskTest, ATableNamedAtStartupWhoseFileDidNotExist)
{
    // Nobody made the file meanwhile: Save creates it without a question.
    const wxString fresh = dir.File("fresh.tbl");
    StartWith(fresh);
    ClearLoggedMessages();
    SwitchAwayAndBack();
    EditInPlace(0, 0, "New show");
    Command(wxID_SAVE);
    EXPECT_NE(ReadBytes(fresh).find("\"New show\""), std::string::npos);

    // Another program made it: activation offers it to an unmodified table.
    const wxString appeared = dir.File("appeared.tbl");
    StartWith(appeared);
    WriteBytes(appeared, kTable);
    Asked asked;
    wxTEST_DIALOG(SwitchAwayAndBack(), Answer(kReload, asked));
    EXPECT_TRUE(asked.message.Contains("Another program has created the table file"))
        << asked.message;
    EXPECT_EQ(Cell(0, 0), "Intro");
    EXPECT_FALSE(frame->IsModified());

    // With changes of its own, Save asks before writing over it.
    const wxString raced = dir.File("raced.tbl");
    StartWith(raced);
    EditInPlace(0, 0, "Ours");
    WriteBytes(raced, kTable);
    asked = Asked();
    wxTEST_DIALOG(Command(wxID_SAVE), Answer(kCancel, asked));
    EXPECT_EQ(asked.count, 1);
    EXPECT_TRUE(asked.message.Contains(raced)) << asked.message;
    EXPECT_EQ(ReadBytes(raced), kTable);
    EXPECT_TRUE(frame->IsModified());
}
