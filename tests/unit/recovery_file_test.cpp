// Recovery files without a window: what they hold, their names and folder, the lock that tells
// a live program's file from one left behind, when they are written, and the background writer.
#include "files/recovery_file.h"
#include "files/recovery_schedule.h"
#include "files/recovery_writer.h"
#include "files/table_format.h"
#include "table/memory_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class RecoveryFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "/tavrel-recovery-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned ModeOf(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
}
} // namespace

TEST(RecoveryRecordTest, RoundTripsEveryPathAndTheFileIdentity)
{
    const std::string paths[] = {
        "Untitled",
        "/shows/opening night.tbl",
        std::string("/odd/line\nbreak\\back\rslash.tbl"),
        std::string("/bytes/\xff\xfe\x01\".tbl"),
    };
    for (const std::string& path : paths)
    {
        RecoveryRecord record;
        record.originalPath = path;
        record.writtenAt = 1797418870;
        record.originalIdentity = {true, 2049, 1234567, 126, 1797418000, 999999999};
        record.table = "//40 80 \r\nCue# \"Name\" \r\n1 \"a \"\"quoted\"\" b\" \r\n";
        const std::string bytes = FormatRecovery(record);
        // The header is lines of text: a path's line breaks never split it.
        EXPECT_EQ(bytes.find("\n\n"), bytes.find("\n\n//40")) << path;

        RecoveryRecord read;
        std::string reason;
        ASSERT_TRUE(ParseRecovery(bytes, read, reason)) << path << ": " << reason;
        EXPECT_EQ(read.originalPath, path);
        EXPECT_EQ(read.writtenAt, record.writtenAt);
        EXPECT_EQ(read.originalIdentity, record.originalIdentity);
        EXPECT_EQ(read.table, record.table);
    }
}

TEST(RecoveryRecordTest, RefusesWhatIsNotARecoveryFile)
{
    RecoveryRecord good;
    good.originalPath = "/a.tbl";
    good.writtenAt = 5;
    const std::string bytes = FormatRecovery(good);
    const std::string cases[] = {
        "",
        "//40 80 \r\nCue# \"Name\" \r\n",    // a table file
        bytes.substr(0, bytes.find("\n\n")), // no blank line before the table
        "Tavrel recovery 2\npath /a.tbl\nwritten 5\nidentity 0 0 0 0 0 0\n\n",
        "Tavrel recovery 1\npath \nwritten 5\nidentity 0 0 0 0 0 0\n\n",
        "Tavrel recovery 1\npath /a\\q.tbl\nwritten 5\nidentity 0 0 0 0 0 0\n\n",
        "Tavrel recovery 1\npath /a.tbl\nwritten five\nidentity 0 0 0 0 0 0\n\n",
        "Tavrel recovery 1\npath /a.tbl\nwritten 5\nidentity 2 0 0 0 0 0\n\n",
        "Tavrel recovery 1\npath /a.tbl\nwritten 5\nidentity 0 0 0 0 0\n\n",
        "Tavrel recovery 1\npath /a.tbl\nwritten 5\nidentity 0 0 0 0 0 0 7\n\n",
    };
    for (const std::string& text : cases)
    {
        RecoveryRecord read;
        read.originalPath = "kept";
        std::string reason;
        EXPECT_FALSE(ParseRecovery(text, read, reason)) << text;
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(read.originalPath, "kept") << "a refused file changes nothing";
    }
}

// Every cell comes back, where it was: also those a save would leave out (after an empty cue
// name, after a "-1", right of an empty cell), quotes and spaces inside texts, labels and
// widths of every column.
TEST(RecoveryRecordTest, TheWholeTableComesBackThroughTheTableReader)
{
    MemoryTable table(12, 6, 50);
    table.SetColLabel(0, "Name");
    table.SetColLabel(2, "Start (time)");
    table.SetColLabel(5, "Far \"label\"");
    table.SetColWidth(1, 140);
    table.SetColWidth(5, 33);
    table.SetCell(0, 0, "Intro");
    table.SetCell(0, 2, "00:00:10:00");
    table.SetCell(1, 0, "-1");
    table.SetCell(1, 1, "after the end");
    table.SetCell(3, 4, " spaced \"quote\" ");
    table.SetCell(9, 5, "last");
    table.SetCell(10, 1, "//slashes// and \\");

    const std::string bytes = FormatWholeTable(table);
    const TableExtent extent = MeasureTableFile(bytes);
    EXPECT_EQ(extent.rows, 11);
    EXPECT_EQ(extent.cols, 6);
    MemoryTable back(12, 6, 50);
    ParseTableFile(bytes, back);
    for (int c = 0; c < 6; ++c)
    {
        EXPECT_EQ(back.ColLabel(c), table.ColLabel(c)) << c;
        EXPECT_EQ(back.ColWidth(c), table.ColWidth(c)) << c;
        for (int r = 0; r < 12; ++r)
            EXPECT_EQ(back.Cell(r, c), table.Cell(r, c)) << r << "," << c;
    }

    // A table with no text at all still keeps its labels and widths, and no rows.
    MemoryTable empty(100, 3, 50);
    empty.SetColLabel(1, "Path (file)");
    EXPECT_EQ(FormatWholeTable(empty), "//40 50 50 50 \r\nCue# \"\" \"Path (file)\" \"\" \r\n");
}

TEST(RecoveryNamesTest, FolderNamesAndWhatIsOffered)
{
    struct FolderCase
    {
        const char* stateHome;
        const char* home;
        std::string folder;
    };
    const FolderCase folders[] = {
        {"/home/op/.state", "/home/op", "/home/op/.state/tavrel"},
        {nullptr, "/home/op", "/home/op/.local/state/tavrel"},
        {"", "/home/op", "/home/op/.local/state/tavrel"},
        {"relative/state", "/home/op", "/home/op/.local/state/tavrel"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const FolderCase& c : folders)
        EXPECT_EQ(RecoveryFolder(c.stateHome, c.home), c.folder)
            << (c.stateHome ? c.stateHome : "(unset)");

    const std::string name = RecoveryFileName(4242, "ab12cd34");
    EXPECT_EQ(name, "4242-ab12cd34.recovery");
    EXPECT_EQ(LockFileName(name), "4242-ab12cd34.lock");
    struct NameCase
    {
        std::string name;
        bool offered;
    };
    const NameCase names[] = {
        {name, true},
        {"4242-ab12cd34.lock", false},
        {".4242-ab12cd34.recovery.k3j5h2a1.tmp", false}, // a write in progress
        {".recovery", false},
        {"notes.txt", false},
        {"4242-ab12cd34.recovery~", false},
    };
    for (const NameCase& c : names)
        EXPECT_EQ(IsRecoveryFileName(c.name), c.offered) << c.name;
}

TEST_F(RecoveryFolderTest, FolderIsMadeForTheUserAlone)
{
    const std::string folder = Path("state/deeper/tavrel");
    std::string reason;
    ASSERT_TRUE(MakePrivateFolder(folder, reason)) << reason;
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(Path("state")), 0700u) << "missing parents are private too";

    // A folder left open by someone is closed again; one already there is kept with its files.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    std::ofstream(folder + "/keep.recovery") << "x";
    ASSERT_TRUE(MakePrivateFolder(folder, reason)) << reason;
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ReadAll(folder + "/keep.recovery"), "x");
    EXPECT_EQ(ListRecoveryFiles(folder), std::vector<std::string>{"keep.recovery"});

    std::ofstream(Path("file")) << "x";
    EXPECT_FALSE(MakePrivateFolder(Path("file"), reason));
    EXPECT_FALSE(MakePrivateFolder("", reason));
    EXPECT_FALSE(reason.empty());
}

// The lock is what tells a live program's recovery file from one left behind: held while the
// program runs, let go by the system when it dies, even by SIGKILL.
TEST_F(RecoveryFolderTest, LockIsHeldUntilTheHolderDies)
{
    const std::string lockPath = Path("1-abc.lock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        RecoveryLock held;
        const char answer = held.Take(lockPath) ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    EXPECT_EQ(ModeOf(lockPath), 0600u);

    RecoveryLock other;
    EXPECT_FALSE(other.Take(lockPath)) << "a live program's file is not taken";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(other.Take(lockPath)) << "a killed program's file is left behind";
    // Within one process too, a second holder is refused until the first lets go.
    RecoveryLock third;
    EXPECT_FALSE(third.Take(lockPath));
    other.Release();
    EXPECT_TRUE(third.Take(lockPath));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(RecoveryScheduleTest, WritesAfterAPauseAtTheLatestAfterTheLongestDelayNeverTooOften)
{
    const RecoveryTimings timings{2000, 5000, 30000};
    // A change, then quiet: written 2 s later.
    {
        RecoverySchedule schedule(timings);
        EXPECT_FALSE(schedule.Due(0));
        schedule.Changed(1000);
        EXPECT_FALSE(schedule.Due(2999));
        EXPECT_TRUE(schedule.Due(3000));
    }
    // Typing without a pause: at the latest 30 s after the first change it does not hold.
    {
        RecoverySchedule schedule(timings);
        std::int64_t firstDue = -1;
        for (std::int64_t t = 0; t <= 40000 && firstDue < 0; t += 100)
        {
            schedule.Changed(t);
            if (schedule.Due(t))
                firstDue = t;
        }
        EXPECT_EQ(firstDue, 30000);
    }
    // Right after a write, even a pause waits for the gap between two writes.
    {
        RecoverySchedule schedule(timings);
        schedule.Changed(0);
        schedule.Written(2000);
        EXPECT_FALSE(schedule.Pending());
        schedule.Changed(2100);
        EXPECT_FALSE(schedule.Due(4100));
        EXPECT_FALSE(schedule.Due(6999));
        EXPECT_TRUE(schedule.Due(7000));
        schedule.Cancel();
        EXPECT_FALSE(schedule.Due(100000)) << "nothing left to write";
    }
    // Over a long session of steady typing, writes are at least 5 s apart and no change waits
    // more than 30 s.
    {
        RecoverySchedule schedule(timings);
        std::int64_t lastWrite = -100000, oldestUnwritten = -1;
        for (std::int64_t t = 0; t <= 600000; t += 50)
        {
            if (t % 700 != 0) // a key now and then, with pauses of up to a second
            {
                schedule.Changed(t);
                if (oldestUnwritten < 0)
                    oldestUnwritten = t;
            }
            if (schedule.Due(t))
            {
                EXPECT_GE(t - lastWrite, 5000) << t;
                EXPECT_LE(t - oldestUnwritten, 30000) << t;
                schedule.Written(t);
                lastWrite = t;
                oldestUnwritten = -1;
            }
        }
    }
}

TEST_F(RecoveryFolderTest, WriterStoresPrivatelyAndTheLastRequestWins)
{
    const std::string path = Path("9-x.recovery");
    {
        RecoveryWriter writer(path);
        writer.Store("first");
        writer.Flush();
        EXPECT_EQ(ReadAll(path), "first");
        EXPECT_EQ(ModeOf(path), 0600u);
        EXPECT_EQ(writer.LastFailure(), "");

        for (int i = 0; i < 50; ++i)
            writer.Store("version " + std::to_string(i));
        writer.Flush();
        EXPECT_EQ(ReadAll(path), "version 49");

        writer.Store("pending");
        writer.Remove();
        writer.Flush();
        EXPECT_FALSE(fs::exists(path)) << "a removal replaces a write not yet done";

        writer.Remove();
        writer.Store("again");
        // The writer finishes what is pending when it goes.
    }
    EXPECT_EQ(ReadAll(path), "again");

    // A write that fails says why and leaves nothing behind.
    RecoveryWriter nowhere(Path("missing/9-y.recovery"));
    nowhere.Store("bytes");
    nowhere.Flush();
    EXPECT_FALSE(nowhere.LastFailure().empty());
}
