// Recovery files on the real window: written soon after a change, removed once nothing unsaved
// is left, kept when the window goes with changes, and offered to the next program with the
// operator's three answers.
#include "gui_test.h"

#include "files/file_identity.h"
#include "files/recovery_file.h"
#include "files/recovery_ui.h"
#include "files/table_format.h"
#include "grid/grid_table.h"
#include "grid/ids.h"
#include "grid/text_bytes.h"
#include "table/memory_table.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <sys/time.h>
#include <utime.h>

namespace fs = std::filesystem;

namespace
{
using FileDialog = wxExpectModal<wxFileDialog>;
using Prompt = wxExpectModal<wxMessageDialog>;

// Short times, so that a test waits a fraction of a second for the write.
const RecoveryTimings kFast{50, 100, 500};

class RecoveryTest : public FrameTest
{
protected:
    void SetUp() override
    {
        const char* before = std::getenv("XDG_STATE_HOME");
        m_stateBefore = before ? before : "";
        ::setenv("XDG_STATE_HOME", TextToBytes(state.Path()).c_str(), 1);
        FrameTest::SetUp();
        frame->Recovery().SetTimings(kFast);
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        ::setenv("XDG_STATE_HOME", m_stateBefore.c_str(), 1);
    }

    std::string Folder() const { return TextToBytes(state.Path()) + "/tavrel"; }
    std::vector<std::string> RecoveryFiles() const { return ListRecoveryFiles(Folder()); }
    std::string OwnPath() { return frame->Recovery().OwnPath(); }
    bool OwnFileExists() { return fs::exists(OwnPath()); }

    RecoveryRecord ReadRecord(const std::string& path)
    {
        RecoveryRecord record;
        std::string reason;
        EXPECT_TRUE(ParseRecovery(ReadBytes(BytesToText(path)), record, reason)) << reason;
        return record;
    }

    // The table as the window holds it, and as a recovery file's table gives it back.
    static std::string WholeTable(wxGrid* grid) { return FormatWholeTable(GridTable(grid)); }

    // A recovery file as a program that died would have left it.
    std::string LeaveOrphan(const std::string& name, const std::string& originalPath,
                            const std::string& table, std::int64_t writtenAt = std::time(nullptr),
                            const FileIdentity& identity = {})
    {
        std::string reason;
        EXPECT_TRUE(MakePrivateFolder(Folder(), reason)) << reason;
        RecoveryRecord record;
        record.originalPath = originalPath;
        record.writtenAt = writtenAt;
        record.table = table;
        record.originalIdentity = identity;
        const std::string path = Folder() + "/" + name;
        WriteBytes(BytesToText(path), FormatRecovery(record));
        return path;
    }

    // Waits for the background writer, then for the file to be there or gone.
    bool OwnFileBecomes(bool exists)
    {
        return WaitFor([&] {
            frame->Recovery().Flush();
            return OwnFileExists() == exists;
        });
    }

    TempDir state;
    TempDir dir;

private:
    std::string m_stateBefore;
};

const std::string kOrphanTable = "//40 80 120 \r\n"
                                 "Cue# \"Name\" \"Path (file)\" \r\n"
                                 "1 \"Intro\" \"/snd/a.wav\" \r\n"
                                 "2 \"\" \"kept after an empty name\" \r\n";
} // namespace

TEST_F(RecoveryTest, AChangeIsWrittenSoonWithTheWholeTableAndWhereItBelongs)
{
    EXPECT_TRUE(RecoveryFiles().empty()) << "an unmodified table needs no recovery file";
    EditInPlace(0, 0, "Intro");
    ASSERT_TRUE(OwnFileBecomes(true));
    EXPECT_EQ(ReadRecord(OwnPath()).originalPath, "Untitled");

    // Named by a save, then changed again, with text a save leaves out.
    wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("show.tbl")));
    EXPECT_TRUE(OwnFileBecomes(false)) << "saved: nothing left to recover";
    EditInPlace(3, 1, "after an empty cue name");
    frame->Grid()->SetColSize(1, 140);
    ASSERT_TRUE(OwnFileBecomes(true));
    const RecoveryRecord record = ReadRecord(OwnPath());
    EXPECT_EQ(record.originalPath, TextToBytes(dir.File("show.tbl")));
    EXPECT_LE(std::abs(record.writtenAt - static_cast<std::int64_t>(std::time(nullptr))), 5);
    EXPECT_EQ(record.table, WholeTable(frame->Grid()));

    // The folder and the file are the user's alone.
    EXPECT_EQ(fs::status(Folder()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(OwnPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Whatever ends the unsaved changes removes the file; a window that goes with changes it could
// not ask about keeps them, up to the last edit.
TEST_F(RecoveryTest, TheFileGoesWithTheChangesAndStaysWithThem)
{
    struct Case
    {
        const char* what;
        std::function<void()> act;
        bool kept;
    };
    const Case cases[] = {
        {"undo back to the state saved",
         [this] {
             Command(wxID_UNDO);
             Command(wxID_UNDO);
         },
         false},
        {"New, not saving", [this] { wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxNO)); }, false},
        {"close, not saving", [this] { wxTEST_DIALOG(frame->Close(), Prompt(wxNO)); }, false},
        {"close, saving",
         [this] {
             wxTEST_DIALOG(frame->Close(), Prompt(wxYES), FileDialog(dir.File("closed.tbl")));
         },
         false},
        {"close cancelled", [this] { wxTEST_DIALOG(frame->Close(), Prompt(wxCANCEL)); }, true},
        {"close that cannot be refused", [this] { frame->Close(true); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditInPlace(0, 0, "Intro");
        ASSERT_TRUE(OwnFileBecomes(true));
        const std::string path = OwnPath();
        // An edit the schedule has not written yet.
        frame->Recovery().SetTimings({60000, 60000, 60000});
        EditInPlace(0, 1, "latest");
        const std::string expected = WholeTable(frame->Grid());
        c.act();
        const bool closed = WindowClosed();
        if (!closed)
            frame->Recovery().Flush();
        ASSERT_EQ(fs::exists(path), c.kept);
        // A window that goes writes its last edits; one that stays follows the schedule.
        if (c.kept && closed)
        {
            EXPECT_EQ(ReadRecord(path).table, expected) << "the last edit is in the file";
        }
        if (!closed)
            Close();
        fs::remove_all(Folder());
        Open("");
        frame->Recovery().SetTimings(kFast);
    }
}

TEST_F(RecoveryTest, RecoverOpensTheChangesUnderTheirNameAndSaveWritesThatFile)
{
    // The program that died had read one state of the file; another program changed it after
    // the recovery file was written.
    const std::string original = TextToBytes(dir.File("show.tbl"));
    WriteBytes(dir.File("show.tbl"), "//40 80 \r\nCue# \"Name\" \r\n1 \"old\" \r\n2 -1\r\n");
    const FileIdentity whenRead = IdentityOf(original);
    WriteBytes(dir.File("show.tbl"), "//40 80 \r\nCue# \"Name\" \r\n1 \"newer\" \r\n2 -1\r\n");
    const std::string orphan =
        LeaveOrphan("1-gone.recovery", original, kOrphanTable, std::time(nullptr) - 60, whenRead);

    wxString caption, message;
    bool recovered = false;
    wxTEST_DIALOG(recovered = frame->OfferRecovery(), RecordMessage(caption, message, wxID_YES));
    EXPECT_TRUE(recovered);
    EXPECT_EQ(caption, "Recover Changes");
    EXPECT_TRUE(message.Contains(dir.File("show.tbl"))) << message;
    EXPECT_TRUE(message.Contains("newer")) << message;

    EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl*]");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(frame->DocumentPath(), dir.File("show.tbl"));
    EXPECT_EQ(Cell(0, 1), "/snd/a.wav");
    EXPECT_EQ(Cell(1, 1), "kept after an empty name");
    EXPECT_EQ(frame->Grid()->GetColLabelValue(1), "Path (file)");
    EXPECT_EQ(frame->Grid()->GetColSize(1), 120);
    // Handed over: the recovered table is in this program's own file, the old one is gone.
    EXPECT_FALSE(fs::exists(orphan));
    EXPECT_FALSE(fs::exists(Folder() + "/1-gone.lock"));
    EXPECT_TRUE(OwnFileExists());
    EXPECT_EQ(ReadRecord(OwnPath()).originalPath, original);

    EXPECT_EQ(ReadRecord(OwnPath()).originalIdentity, whenRead);

    // Save knows the file changed since the table was read: it asks before writing over it.
    wxString changedCaption, changedMessage, leftCaption, leftMessage;
    wxTEST_DIALOG(Command(wxID_SAVE),
                  RecordMessage(changedCaption, changedMessage, wxID_YES), // Overwrite
                  RecordMessage(leftCaption, leftMessage));
    EXPECT_TRUE(changedMessage.Contains("changed by another program")) << changedMessage;
    EXPECT_TRUE(leftMessage.Contains("left out")) << leftMessage;
    MemoryTable expected(100, 100, 50);
    ParseTableFile(kOrphanTable, expected);
    EXPECT_EQ(ReadBytes(dir.File("show.tbl")), FormatTableFiles(expected).table);
}

TEST_F(RecoveryTest, DiscardDeletesKeepForLaterKeepsALiveProgramsFileIsNotOffered)
{
    const std::string discarded = LeaveOrphan("1-a.recovery", "Untitled", kOrphanTable, 100);
    const std::string kept = LeaveOrphan("2-b.recovery", "/shows/b.tbl", kOrphanTable, 200);
    const std::string live = LeaveOrphan("3-c.recovery", "/shows/c.tbl", kOrphanTable, 300);
    RecoveryLock liveLock;
    ASSERT_TRUE(liveLock.Take(Folder() + "/3-c.lock"));
    std::ofstream(Folder() + "/4-d.recovery") << "not a recovery file";

    // Oldest first; the live program's file and the unreadable one are never asked about.
    wxString caption1, message1, caption2, message2;
    bool recovered = true;
    wxTEST_DIALOG(recovered = frame->OfferRecovery(), RecordMessage(caption1, message1, wxID_NO),
                  RecordMessage(caption2, message2, wxID_CANCEL));
    EXPECT_FALSE(recovered);
    EXPECT_TRUE(message1.Contains("untitled table")) << message1;
    EXPECT_TRUE(message2.Contains("/shows/b.tbl")) << message2;
    EXPECT_FALSE(message2.Contains("newer")) << message2;
    EXPECT_FALSE(fs::exists(discarded));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(Folder() + "/4-d.recovery"));
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]") << "nothing recovered, nothing changed";
    EXPECT_EQ(Cell(0, 0), "");

    // The kept one is asked about again; an untitled recovery comes back untitled.
    liveLock.Release();
    wxTEST_DIALOG(recovered = frame->OfferRecovery(), Prompt(wxCANCEL), Prompt(wxYES));
    EXPECT_TRUE(recovered);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [c.tbl*]");
    EXPECT_TRUE(fs::exists(kept));
}

// A recovered table was never saved in this state: an edit and its Undo must not make it look
// saved, or closing would drop it without a question and its recovery file would go.
TEST_F(RecoveryTest, ARecoveredTableStaysModifiedThroughAnEditAndItsUndo)
{
    LeaveOrphan("1-gone.recovery", RecoveryUntitled, kOrphanTable, std::time(nullptr) - 60);
    bool recovered = false;
    wxString caption, message;
    wxTEST_DIALOG(recovered = frame->OfferRecovery(), RecordMessage(caption, message, wxID_YES));
    ASSERT_TRUE(recovered);
    ASSERT_TRUE(OwnFileBecomes(true));

    EditInPlace(5, 0, "typed");
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(5, 0), "");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    // The recovery file stays with the unsaved table.
    frame->Recovery().Flush();
    EXPECT_TRUE(OwnFileExists());
    EXPECT_EQ(ReadRecord(OwnPath()).table, WholeTable(frame->Grid()));
}
