// Saving and opening when the file system works against the editor: read-only places and files,
// a full disk, folders, pipes and devices where a table should be, failures between writing and
// replacing, and files too big, too wide or not tables at all. The tests run as root in CI, where
// permission bits stop nothing, so read-only places and files are made with a read-only mount or
// the immutable flag where the machine allows it.
#include "gui_test.h"

#include "files/safe_write.h"
#include "files/stored_area.h"
#include "files/table_format.h"
#include "grid/grid_table.h"
#include "grid/text_bytes.h"
#include "table/file_check.h"

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using FileDialog = wxExpectModal<wxFileDialog>;
using Prompt = wxExpectModal<wxMessageDialog>;

const std::string kOldTable = "//40 60 70 \r\n"
                              "Cue# \"Name\" \"Start(time)\" \r\n"
                              "1 \"Intro\" \"00:00:10:00\" \r\n"
                              "2 -1\r\n";

std::string Native(const wxString& path) { return std::string(path.fn_str()); }

bool IsRoot() { return ::geteuid() == 0; }

// A regular file's bytes; nothing for what is not one (reading a pipe would block).
std::string FileBytes(const wxString& path)
{
    std::error_code ec;
    return fs::is_regular_file(Native(path), ec) ? ReadBytes(path) : std::string();
}

// Aborts the whole run when a step takes far longer than it ever should: a load that blocks on a
// pipe or reads a device without end would otherwise hang the suite instead of failing it.
class Watchdog
{
public:
    Watchdog(const std::string& what, std::chrono::seconds limit)
        : m_thread([this, what, limit] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, limit, [this] { return m_finished; }))
              {
                  std::fprintf(stderr, "hung for %lld s: %s\n",
                               static_cast<long long>(limit.count()), what.c_str());
                  std::_Exit(3);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// Every entry of a folder with its type and, for files, its bytes: what "nothing else changed"
// means for the place a save went to.
std::map<std::string, std::string> FolderState(const wxString& folder)
{
    std::map<std::string, std::string> state;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(Native(folder), ec))
    {
        const fs::file_status status = entry.symlink_status();
        std::string description;
        if (fs::is_symlink(status))
            description = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_directory(status))
            description = "folder";
        else if (fs::is_fifo(status))
            description = "pipe";
        else if (fs::is_regular_file(status))
            description = "file " + ReadBytes(entry.path().c_str());
        else
            description = "special";
        state[entry.path().filename().string()] = description;
    }
    return state;
}

// Mounts undone when the test is over, however it ends.
class Mount
{
public:
    ~Mount() { Undo(); }
    // A tmpfs of the given options over the folder.
    bool Tmpfs(const wxString& folder, const char* options)
    {
        return Take(folder, ::mount("tmpfs", Native(folder).c_str(), "tmpfs", 0, options) == 0);
    }
    // The folder bound onto itself, then made read-only.
    bool ReadOnlyBind(const wxString& folder)
    {
        const std::string path = Native(folder);
        if (!Take(folder, ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0))
            return false;
        return ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
    }
    void Undo()
    {
        if (!m_path.empty())
            ::umount2(m_path.c_str(), MNT_DETACH);
        m_path.clear();
    }

private:
    bool Take(const wxString& folder, bool mounted)
    {
        if (mounted)
            m_path = Native(folder);
        return mounted;
    }
    std::string m_path;
};

// The immutable attribute: not even root may write, replace or remove the file.
bool SetImmutable(const wxString& path, bool on)
{
    const int fd = ::open(Native(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done)
    {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

class ImmutableFile
{
public:
    ~ImmutableFile()
    {
        if (!m_path.empty())
            SetImmutable(m_path, false);
    }
    bool Set(const wxString& path)
    {
        if (!SetImmutable(path, true))
            return false;
        m_path = path;
        return true;
    }

private:
    wxString m_path;
};

// A limit on the size of any file this process writes; writes beyond it fail with EFBIG.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    bool IsSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = SIG_DFL;
    bool m_set = false;
};

// Whether a new file can be created in the folder, checked by trying.
bool CanCreateIn(const wxString& folder)
{
    const std::string probe = Native(folder) + "/.probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool CanOpenForWriting(const wxString& path)
{
    const int fd = ::open(Native(path).c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string StoredTable(wxGrid* grid) { return FormatTableFiles(GridTable(grid)).table; }

// What a failed save must leave exactly as it was.
struct DocumentState
{
    wxString title, fileName, dirName, undoLabel;
    bool modified = false;
    std::string table;
    std::map<std::string, std::string> folder;

    bool operator==(const DocumentState& o) const
    {
        return title == o.title && fileName == o.fileName && dirName == o.dirName &&
               undoLabel == o.undoLabel && modified == o.modified && table == o.table &&
               folder == o.folder;
    }
};

void PrintTo(const DocumentState& s, std::ostream* os)
{
    *os << "title " << s.title.utf8_str() << ", name " << s.fileName.utf8_str() << ", dir "
        << s.dirName.utf8_str() << ", modified " << s.modified << ", undo "
        << s.undoLabel.utf8_str() << ", table of " << s.table.size() << " bytes, folder {";
    for (const auto& entry : s.folder)
        *os << entry.first << ": " << entry.second.substr(0, 40) << "; ";
    *os << "}";
}

class FaultTest : public FrameTest
{
protected:
    DocumentState State(const wxString& folder) const
    {
        DocumentState s;
        s.title = frame->GetTitle();
        s.fileName = frame->FileName();
        s.dirName = frame->DirName();
        s.undoLabel = OpenedMenuLabel(frame, wxID_UNDO);
        s.modified = frame->IsModified();
        s.table = StoredTable(frame->Grid());
        if (!folder.empty())
            s.folder = FolderState(folder);
        return s;
    }

    // Opens the table at the path as the document and changes a cell, so there is something
    // to save.
    void OpenAndChange(const wxString& path)
    {
        Close();
        Open(path);
        ASSERT_EQ(Cell(0, 0), "Intro") << path;
        frame->Grid()->SetCellValue(1, 0, "Added");
        frame->MarkModified();
    }

    // Fills the document with enough text to need many kilobytes.
    void MakeLarge()
    {
        wxGrid* grid = frame->Grid();
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            for (int c = 0; c < 20; ++c)
                grid->SetCellValue(r, c,
                                   wxString::Format("row %03d column %02d of a long show", r, c));
        frame->MarkModified();
    }

    // Saves to the path (Save for the document's own path, else Save As answered with it) and
    // returns the one message shown.
    void SaveExpectingWarning(const wxString& path, bool inPlace, wxString& caption,
                              wxString& message)
    {
        if (inPlace)
        {
            ASSERT_EQ(frame->DocumentPath(), path);
            wxTEST_DIALOG(Command(wxID_SAVE), RecordMessage(caption, message));
        }
        else if (wxFile::Exists(path))
        {
            wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(path),
                          Prompt(wxYES).Describe("overwrite prompt"),
                          RecordMessage(caption, message));
        }
        else
        {
            wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(path), RecordMessage(caption, message));
        }
    }

    TempDir dir;
};

// -------------------------------------------------------------------------------------------
// Saving where it cannot succeed

// Undone when the case is over, however it ends.
struct Guards
{
    Mount mount;
    ImmutableFile immutable;
    std::unique_ptr<FileSizeLimit> limit;
    // Given to the window that saves; it goes with that window.
    BeforeReplaceHook beforeReplace;
};

struct WriteFault
{
    const char* name;
    // Makes the place in the test folder; returns the path to save to and sets the reasons the
    // message may give, or returns an empty path and says why this machine cannot make it.
    std::function<wxString(const wxString& dir, Guards& guards, std::vector<wxString>& reasons,
                           std::string& skip)>
        prepare;
    bool inPlace;     // the document is the file at the path, saved with Save
    bool watchFolder; // the path's folder can be listed and must not change
    bool large;       // the document needs more room than the place has
};

void PrintTo(const WriteFault& fault, std::ostream* os) { *os << fault.name; }

const WriteFault kWriteFaults[] = {
    {"ReadOnlyMount",
     [](const wxString& dir, Guards& guards, std::vector<wxString>& reasons, std::string& skip) {
         const wxString place = dir + "/place";
         wxMkdir(place);
         WriteBytes(place + "/show.tbl", kOldTable);
         if (guards.mount.ReadOnlyBind(place))
             reasons = {"Read-only file system"};
         else if (!IsRoot() && ::chmod(Native(place).c_str(), 0555) == 0)
             reasons = {"Permission denied"};
         if (reasons.empty() || CanCreateIn(place))
         {
             skip = "this machine allows neither a read-only mount (CAP_SYS_ADMIN) nor, for "
                    "root, a read-only folder by permission bits";
             return wxString();
         }
         return place + "/show.tbl";
     },
     true, true, false},
    {"ImmutableFile",
     [](const wxString& dir, Guards& guards, std::vector<wxString>& reasons, std::string& skip) {
         const wxString path = dir + "/show.tbl";
         WriteBytes(path, kOldTable);
         if (guards.immutable.Set(path))
             reasons = {"Operation not permitted"};
         else if (!IsRoot() && ::chmod(Native(path).c_str(), 0444) == 0)
             reasons = {"Permission denied"};
         if (reasons.empty() || CanOpenForWriting(path))
         {
             skip = "this machine allows neither the immutable flag (CAP_LINUX_IMMUTABLE) nor, "
                    "for root, a read-only file by permission bits";
             return wxString();
         }
         return path;
     },
     true, true, false},
    {"FullDisk",
     [](const wxString& dir, Guards& guards, std::vector<wxString>& reasons, std::string& skip) {
         const wxString place = dir + "/small";
         wxMkdir(place);
         if (!guards.mount.Tmpfs(place, "size=16k"))
         {
             skip = "mounting a tmpfs is not permitted here (FileSizeLimit still makes a write "
                    "fail half way)";
             return wxString();
         }
         WriteBytes(place + "/show.tbl", kOldTable);
         // Whatever room is left goes to a filler file.
         const int fd = ::open(Native(place + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
         const std::string block(512, 'f');
         while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0)
         {
         }
         ::close(fd);
         reasons = {"No space left on device"};
         return place + "/show.tbl";
     },
     true, true, true},
    {"FileSizeLimit",
     [](const wxString& dir, Guards& guards, std::vector<wxString>& reasons, std::string& skip) {
         const wxString path = dir + "/show.tbl";
         WriteBytes(path, kOldTable);
         guards.limit = std::make_unique<FileSizeLimit>(4096);
         if (!guards.limit->IsSet())
         {
             skip = "the file size limit cannot be set";
             return wxString();
         }
         reasons = {"File too large"};
         return path;
     },
     true, true, true},
    {"FolderAtThePath",
     [](const wxString& dir, Guards&, std::vector<wxString>& reasons, std::string&) {
         wxMkdir(dir + "/folder.tbl");
         reasons = {"folder"};
         return dir + "/folder.tbl";
     },
     false, true, false},
    {"PipeAtThePath",
     [](const wxString& dir, Guards&, std::vector<wxString>& reasons, std::string&) {
         const wxString path = dir + "/pipe.tbl";
         EXPECT_EQ(::mkfifo(Native(path).c_str(), 0644), 0);
         reasons = {"pipe"};
         return path;
     },
     false, true, false},
    {"LinkIntoAMissingFolder",
     [](const wxString& dir, Guards&, std::vector<wxString>& reasons, std::string&) {
         const wxString path = dir + "/link.tbl";
         EXPECT_EQ(::symlink("nowhere/real.tbl", Native(path).c_str()), 0);
         reasons = {"No such file or directory"};
         return path;
     },
     false, true, false},
    {"ProcFolder",
     [](const wxString&, Guards&, std::vector<wxString>& reasons, std::string& skip) {
         if (!wxDirExists("/proc/self"))
         {
             skip = "/proc is not mounted";
             return wxString();
         }
         reasons = {"No such file or directory"};
         return wxString("/proc/tavrel-fault.tbl");
     },
     false, false, false},
    {"SysFolder",
     [](const wxString&, Guards&, std::vector<wxString>& reasons, std::string& skip) {
         if (!wxDirExists("/sys/kernel"))
         {
             skip = "/sys is not mounted";
             return wxString();
         }
         // sysfs refuses new files to every user; containers often mount it read-only.
         reasons = {"Permission denied", "Read-only file system"};
         return wxString("/sys/tavrel-fault.tbl");
     },
     false, false, false},
    {"FailureBeforeTheRename",
     [](const wxString& dir, Guards& guards, std::vector<wxString>& reasons, std::string&) {
         const wxString path = dir + "/show.tbl";
         WriteBytes(path, kOldTable);
         guards.beforeReplace = [](const std::string&) { return EIO; };
         reasons = {"Input/output error"};
         return path;
     },
     true, true, false},
};

class WriteFaultTest : public FaultTest, public ::testing::WithParamInterface<WriteFault>
{
};

TEST_P(WriteFaultTest, IsReportedWithPathAndReasonAndChangesNothing)
{
    const WriteFault& fault = GetParam();
    Guards guards;

    // The document lives in the test folder unless it is the file at the faulty path.
    WriteBytes(dir.File("doc.tbl"), kOldTable);
    std::vector<wxString> reasons;
    std::string skip;
    const wxString path = fault.prepare(dir.Path(), guards, reasons, skip);
    if (path.empty())
        GTEST_SKIP() << skip;
    OpenAndChange(fault.inPlace ? path : dir.File("doc.tbl"));
    frame->SetBeforeReplaceHook(guards.beforeReplace);
    if (fault.large)
        MakeLarge();

    const wxString folder = fault.watchFolder ? path.BeforeLast('/') : wxString();
    const std::string oldBytes = FileBytes(path);
    const DocumentState before = State(folder);
    ASSERT_TRUE(before.modified);

    wxString caption, message;
    SaveExpectingWarning(path, fault.inPlace, caption, message);
    guards.limit.reset();

    EXPECT_EQ(caption, "Warning");
    EXPECT_TRUE(message.Contains(path)) << message;
    EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(),
                            [&](const wxString& r) { return message.Contains(r); }))
        << message << "\nwanted: " << reasons[0];
    EXPECT_EQ(FileBytes(path), oldBytes);
    EXPECT_EQ(State(folder), before);
    if (!fault.watchFolder)
    {
        EXPECT_FALSE(wxFileExists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Save, WriteFaultTest, ::testing::ValuesIn(kWriteFaults),
                         [](const ::testing::TestParamInfo<WriteFault>& info) {
                             return std::string(info.param.name);
                         });

// -------------------------------------------------------------------------------------------
// What a successful save keeps

TEST_F(FaultTest, TheNewFileIsCompleteBesideTheTargetBeforeItReplacesIt)
{
    const wxString path = dir.File("show.tbl");
    WriteBytes(path, kOldTable);
    OpenAndChange(path);
    const std::string newTable = StoredTable(frame->Grid());

    std::vector<wxString> seen;
    frame->SetBeforeReplaceHook([&](const std::string& tempPath) {
        const wxString temp = BytesToText(tempPath);
        seen.push_back(temp);
        // At that moment the old file is whole and the new one holds every byte.
        if (seen.size() == 1)
        {
            EXPECT_EQ(temp.BeforeLast('/'), dir.Path());
            EXPECT_EQ(ReadBytes(temp), newTable);
            EXPECT_EQ(ReadBytes(path), kOldTable);
        }
        return 0;
    });
    Command(wxID_SAVE);
    frame->SetBeforeReplaceHook(nullptr);

    ASSERT_EQ(seen.size(), 2u); // the table, then its cue list
    EXPECT_EQ(ReadBytes(path), newTable);
    EXPECT_FALSE(frame->IsModified());
    for (const wxString& temp : seen)
        EXPECT_FALSE(wxFileExists(temp)) << temp;
    const auto folder = FolderState(dir.Path());
    EXPECT_EQ(folder.size(), 2u); // show.tbl and show.txt, nothing else
}

TEST_F(FaultTest, FailedCueListKeepsItsOldFileAndTheTableStaysModified)
{
    // With a cue list of an earlier save on disk, and with none yet.
    for (const bool oldCueList : {true, false})
    {
        SCOPED_TRACE(oldCueList ? "old cue list" : "no cue list");
        const wxString path = dir.File(oldCueList ? "show.tbl" : "first.tbl");
        const wxString cuePath = dir.File(oldCueList ? "show.txt" : "first.txt");
        WriteBytes(path, kOldTable);
        if (oldCueList)
            WriteBytes(cuePath, "old cue list");
        OpenAndChange(path);
        const std::string newTable = StoredTable(frame->Grid());

        // Every second file a save writes is the cue list: each one fails.
        int calls = 0;
        frame->SetBeforeReplaceHook(
            [&](const std::string&) { return ++calls % 2 == 0 ? ENOSPC : 0; });
        wxString caption, message;
        wxTEST_DIALOG(Command(wxID_SAVE), RecordMessage(caption, message));

        EXPECT_EQ(caption, "Warning");
        EXPECT_TRUE(message.Contains(cuePath)) << message;
        EXPECT_TRUE(message.Contains("No space left on device")) << message;
        EXPECT_TRUE(message.Contains(oldCueList ? "The table file was saved, but the cue list on "
                                                  "disk is the old one."
                                                : "The table file was saved, but there is no cue "
                                                  "list on disk for it."))
            << message;
        EXPECT_TRUE(message.Contains("The table stays marked as modified.")) << message;
        EXPECT_EQ(ReadBytes(path), newTable);
        EXPECT_EQ(FileBytes(cuePath), oldCueList ? "old cue list" : "");
        EXPECT_EQ(wxFileExists(cuePath), oldCueList);
        // No temporary file is left: the tables and the one old cue list.
        EXPECT_EQ(FolderState(dir.Path()).size(), oldCueList ? 2u : 3u);
        // The table file is saved, but what the equipment reads is not this table.
        EXPECT_TRUE(frame->IsModified());
        EXPECT_EQ(Title(), "Tavrel Ver2.0 [" + path.AfterLast('/') + "*]");

        // Closing asks; a command waiting on a save that fails the same way stops.
        wxTEST_DIALOG(frame->Close(), Prompt(wxCANCEL).Describe("save before closing"));
        EXPECT_FALSE(wxPendingDelete.Member(frame));
        wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxYES).Describe("save first"),
                      RecordMessage(caption, message));
        EXPECT_TRUE(message.Contains(cuePath)) << message;
        EXPECT_EQ(Cell(1, 0), "Added");
        EXPECT_TRUE(frame->IsModified());

        // Undo back to the state that save wrote does not bring the cue list on disk up to
        // date either.
        EditInPlace(0, 0, "more");
        Command(wxID_UNDO);
        EXPECT_EQ(Cell(0, 0), "Intro");
        EXPECT_TRUE(frame->IsModified());

        // A save that writes both clears the mark. The table file on disk is the one that
        // failed save wrote, so Save asks nothing about it.
        frame->SetBeforeReplaceHook(nullptr);
        Command(wxID_SAVE);
        EXPECT_FALSE(frame->IsModified());
        EXPECT_EQ(Title(), "Tavrel Ver2.0 [" + path.AfterLast('/') + "]");
        EXPECT_EQ(ReadBytes(cuePath), FormatTableFiles(GridTable(frame->Grid())).cueList);
    }
}

TEST_F(FaultTest, ReplacedFilesKeepTheirPermissionsAndOwner)
{
    const mode_t modes[] = {0640, 0600, 0604, 0660, 0644, 0400};
    for (mode_t mode : modes)
    {
        SCOPED_TRACE(::testing::Message() << std::oct << mode);
        const wxString path = dir.File("show.tbl");
        WriteBytes(path, kOldTable);
        WriteBytes(dir.File("show.txt"), "cues");
        ASSERT_EQ(::chmod(Native(path).c_str(), mode), 0);
        ASSERT_EQ(::chmod(Native(dir.File("show.txt")).c_str(), mode), 0);
        const bool writable = CanOpenForWriting(path);
        const bool chowned = IsRoot() && ::chown(Native(path).c_str(), 4321, 4322) == 0;
        OpenAndChange(path);
        if (!writable)
        {
            // A file its owner may not write stays as it is.
            wxString caption, message;
            wxTEST_DIALOG(Command(wxID_SAVE), RecordMessage(caption, message));
            EXPECT_TRUE(message.Contains("Permission denied")) << message;
            EXPECT_EQ(ReadBytes(path), kOldTable);
            continue;
        }
        Command(wxID_SAVE);
        EXPECT_FALSE(frame->IsModified());
        EXPECT_NE(ReadBytes(path), kOldTable);

        struct stat info;
        ASSERT_EQ(::stat(Native(path).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        if (chowned)
        {
            EXPECT_EQ(info.st_uid, 4321u);
            EXPECT_EQ(info.st_gid, 4322u);
        }
        ASSERT_EQ(::stat(Native(dir.File("show.txt")).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_NE(ReadBytes(dir.File("show.txt")), "cues");
    }
}

TEST_F(FaultTest, NewFilesFollowTheFileCreationMask)
{
    const mode_t masks[] = {022, 077, 027, 0};
    int n = 0;
    for (mode_t mask : masks)
    {
        SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
        const wxString path = dir.File(wxString::Format("new%d.tbl", n++));
        frame->Grid()->SetCellValue(0, 0, "cue");
        frame->MarkModified();
        const mode_t old = ::umask(mask);
        wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(path));
        ::umask(old);
        struct stat info;
        ASSERT_EQ(::stat(Native(path).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
        ASSERT_EQ(::stat(Native(path.BeforeLast('.') + ".txt").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    }
}

TEST_F(FaultTest, SavingThroughLinksKeepsEveryLinkAndWritesItsEnd)
{
    wxMkdir(dir.File("real"));
    wxMkdir(dir.File("links"));
    const struct
    {
        const char* link;   // in links/
        const char* points; // what it holds
        const char* end;    // the file written, in the test folder
        bool existed;
    } cases[] = {
        {"relative.tbl", "../real/a.tbl", "real/a.tbl", true},
        {"absolute.tbl", "", "real/b.tbl", true}, // filled in with the absolute path
        {"chain.tbl", "relative.tbl", "real/a.tbl", true},
        {"dangling.tbl", "../real/new.tbl", "real/new.tbl", false},
    };
    WriteBytes(dir.File("real/a.tbl"), kOldTable);
    WriteBytes(dir.File("real/b.tbl"), kOldTable);
    ::chmod(Native(dir.File("real/a.tbl")).c_str(), 0640);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link);
        const std::string points =
            *c.points ? std::string(c.points) : Native(dir.File("real/b.tbl"));
        const wxString link = dir.File(wxString("links/") + c.link);
        ASSERT_EQ(::symlink(points.c_str(), Native(link).c_str()), 0);
        frame->Grid()->SetCellValue(0, 0, c.link);
        frame->MarkModified();
        if (c.existed)
        {
            wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(link), Prompt(wxYES));
        }
        else
        {
            wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(link));
        }
        EXPECT_FALSE(frame->IsModified());

        struct stat info;
        ASSERT_EQ(::lstat(Native(link).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        EXPECT_EQ(fs::read_symlink(Native(link)).string(), points);
        EXPECT_EQ(ReadBytes(dir.File(c.end)), StoredTable(frame->Grid()));
        if (std::string(c.end) == "real/a.tbl")
        {
            ASSERT_EQ(::stat(Native(dir.File(c.end)).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0640u);
        }
    }
    // Only the link ends changed: no file appeared beside the links but their cue lists.
    for (const auto& entry : FolderState(dir.File("links")))
        EXPECT_TRUE(entry.second.rfind("link to ", 0) == 0 ||
                    wxString(entry.first).EndsWith(".txt"))
            << entry.first;
}

// -------------------------------------------------------------------------------------------
// Opening what is not a readable table

struct LoadCase
{
    const char* name;
    // Makes the file; returns its path, or empty with the reason it cannot exist here.
    std::function<wxString(const wxString& dir, std::string& skip)> prepare;
    bool refused; // "Can't Open File !!" is logged and nothing is read
    // Checks the grid after a successful load.
    std::function<void(wxGrid*)> check;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

std::string MakeBigTable()
{
    std::string bytes = "//40 ";
    for (int c = 0; c < 20; ++c)
        bytes += std::to_string(60 + c) + " ";
    bytes += "\r\nCue# ";
    for (int c = 0; c < 20; ++c)
        bytes += "\"Col " + std::to_string(c) + "\" ";
    bytes += "\r\n";
    const std::string filler(40, 'x');
    for (int r = 0; bytes.size() < 50u * 1024 * 1024; ++r)
    {
        bytes += std::to_string(r + 1) + " ";
        for (int c = 0; c < 20; ++c)
            bytes += "\"r" + std::to_string(r) + "c" + std::to_string(c) + filler + "\" ";
        bytes += "\r\n";
    }
    return bytes;
}

// Made once: the file is written from it and the loaded grid checked against it.
const std::string& BigTable()
{
    static const std::string bytes = MakeBigTable();
    return bytes;
}

std::string WideTable()
{
    std::string bytes = "//40 ";
    for (int c = 0; c < 1000000; ++c)
        bytes += std::to_string(20 + c % 100) + " ";
    bytes += "\r\nCue# \"A\" \r\n1 ";
    for (int c = 0; c < 1000000; ++c)
        bytes += "\"" + std::to_string(c) + "\" ";
    return bytes + "\r\n";
}

std::string NoiseBytes()
{
    std::mt19937 random(7);
    std::string bytes(1 << 20, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xff);
    return bytes;
}

const LoadCase kLoadCases[] = {
    {"Missing", [](const wxString& dir, std::string&) { return dir + "/missing.tbl"; }, true,
     nullptr},
    {"Folder",
     [](const wxString& dir, std::string&) {
         wxMkdir(dir + "/folder.tbl");
         return dir + "/folder.tbl";
     },
     true, nullptr},
    {"Pipe",
     [](const wxString& dir, std::string&) {
         // No writer ever opens it: opening it for reading the usual way would wait forever.
         const wxString path = dir + "/pipe.tbl";
         EXPECT_EQ(::mkfifo(Native(path).c_str(), 0644), 0);
         return path;
     },
     true, nullptr},
    {"EndlessDevice", [](const wxString&, std::string&) { return wxString("/dev/zero"); }, true,
     nullptr},
    {"LinkLoop",
     [](const wxString& dir, std::string&) {
         EXPECT_EQ(::symlink("b.tbl", Native(dir + "/a.tbl").c_str()), 0);
         EXPECT_EQ(::symlink("a.tbl", Native(dir + "/b.tbl").c_str()), 0);
         return dir + "/a.tbl";
     },
     true, nullptr},
    {"ReadFails",
     [](const wxString&, std::string& skip) {
         // A regular file every user may open whose first byte cannot be read.
         if (!wxFileExists("/proc/self/mem"))
             skip = "/proc is not mounted";
         return skip.empty() ? wxString("/proc/self/mem") : wxString();
     },
     true, nullptr},
    {"NoReadPermission",
     [](const wxString& dir, std::string& skip) {
         if (IsRoot())
         {
             skip = "root reads any file whatever its permission bits (ReadFails covers a "
                    "file that cannot be read)";
             return wxString();
         }
         const wxString path = dir + "/secret.tbl";
         WriteBytes(path, kOldTable);
         ::chmod(Native(path).c_str(), 0);
         return path;
     },
     true, nullptr},
    {"Empty",
     [](const wxString& dir, std::string&) {
         WriteBytes(dir + "/empty.tbl", "");
         return dir + "/empty.tbl";
     },
     false,
     [](wxGrid* grid) {
         EXPECT_EQ(grid->GetCellValue(0, 0), "");
         EXPECT_EQ(grid->GetColLabelValue(0), "");
     }},
    {"FiftyMegabytes",
     [](const wxString& dir, std::string&) {
         WriteBytes(dir + "/big.tbl", BigTable());
         return dir + "/big.tbl";
     },
     false,
     [](wxGrid* grid) {
         // Every row of the file is there, not just as many as the grid had.
         const std::string filler(40, 'x');
         const int rows = MeasureTableFile(BigTable()).rows;
         EXPECT_GT(rows, 50000);
         EXPECT_EQ(grid->GetNumberRows(), rows);
         EXPECT_EQ(grid->GetColLabelValue(19), "Col 19");
         EXPECT_EQ(grid->GetColSize(19), 79);
         EXPECT_EQ(grid->GetCellValue(0, 0), "r0c0" + filler);
         const wxString last = wxString::Format("r%dc19", rows - 1) + filler;
         EXPECT_EQ(grid->GetCellValue(rows - 1, 19), last);
         EXPECT_EQ(grid->GetCellValue(0, 20), "");
     }},
    // A hundred million cells cannot be held; the file is refused rather than loaded in part.
    {"MillionColumns",
     [](const wxString& dir, std::string&) {
         WriteBytes(dir + "/wide.tbl", WideTable());
         return dir + "/wide.tbl";
     },
     true, nullptr},
    {"BytesBeyondUnicode",
     [](const wxString& dir, std::string&) {
         // UTF-8 forms of a surrogate, of code points past U+10FFFF and of 5- and 6-byte
         // sequences: old code page texts and damaged files hold such bytes.
         WriteBytes(dir + "/beyond.tbl", "//40 80 80 80 80 \r\n"
                                         "Cue# \"\xed\xa0\x80\" \"\xf4\x90\x80\x80\" \r\n"
                                         "1 \"a\xf8\x88\x80\x80\x80\" \"\xfd\xbf\xbf\xbf\xbf\xbf\" "
                                         "\"\xf7\xbf\xbf\xbf\" \"\xed\xbf\xbf\" \r\n");
         return dir + "/beyond.tbl";
     },
     false,
     [](wxGrid* grid) {
         // Shown on screen, the texts go through the toolkit's own conversion.
         grid->MakeCellVisible(0, 0);
         EXPECT_TRUE(WaitForPaint(grid->GetGridWindow(), [grid] {
             grid->ForceRefresh();
             grid->Update();
         }));
         EXPECT_EQ(GridTable(grid).Cell(0, 0), "a\xf8\x88\x80\x80\x80");
         EXPECT_EQ(GridTable(grid).ColLabel(1), "\xf4\x90\x80\x80");
     }},
    {"RandomBytes",
     [](const wxString& dir, std::string&) {
         WriteBytes(dir + "/noise.tbl", NoiseBytes());
         return dir + "/noise.tbl";
     },
     false,
     [](wxGrid* grid) {
         // The grid grows to whatever the noise reaches, and never below the working size.
         const TableExtent extent = MeasureTableFile(NoiseBytes());
         EXPECT_EQ(grid->GetNumberRows(), std::max(extent.rows, kWorkingRows));
         EXPECT_EQ(grid->GetNumberCols(), std::max(extent.cols, kWorkingCols));
     }},
};

enum class Route
{
    Startup,
    OpenCommand
};

class LoadFaultTest : public FaultTest,
                      public ::testing::WithParamInterface<std::tuple<LoadCase, Route>>
{
};

TEST_P(LoadFaultTest, LoadsWhatItCanOrSaysItCannotWithoutHanging)
{
    const LoadCase& c = std::get<0>(GetParam());
    const Route route = std::get<1>(GetParam());
    std::string skip;
    const wxString path = c.prepare(dir.Path(), skip);
    if (path.empty())
        GTEST_SKIP() << skip;
    const wxString name = path.AfterLast('/');

    wxStopWatch clock;
    {
        Watchdog watchdog(std::string("loading ") + c.name, std::chrono::seconds(120));
        if (route == Route::Startup)
        {
            Close();
            Open(path);
        }
        else
        {
            ClearLoggedMessages();
            wxTEST_DIALOG(Command(wxID_OPEN), FileDialog(path));
        }
    }
    const long took = clock.Time();
    // A few seconds even on a loaded machine (a sanitizer build runs many times slower); a
    // load that blocks or reads without end never returns, and the watchdog ends the run.
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(took, 60000) << "ms";
#else
    EXPECT_LT(took, 5000) << "ms";
#endif

    if (c.refused)
    {
        ASSERT_EQ(LoggedMessages().size(), 1u);
        EXPECT_TRUE(LoggedMessages()[0].StartsWith("Can't Open File !!\n" + path + ": "))
            << LoggedMessages()[0];
        EXPECT_EQ(Cell(0, 0), "");
    }
    else
    {
        EXPECT_TRUE(LoggedMessages().empty());
        if (c.check)
            c.check(frame->Grid());
    }
    // A file the Open command cannot read leaves the document as it was; at start-up the
    // window opens under the file's name.
    // A file that is there but cannot be read does not lend its name at start-up either.
    const bool keptOld =
        c.refused && (route == Route::OpenCommand ||
                      FileCheckCache::RegularFileExists(std::string(Native(path))));
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [" + (keptOld ? wxString("Untitled") : name) + "]");
    EXPECT_FALSE(frame->IsModified());
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(wxID_UNDO));

    // The window still works on whatever it holds: an edit marks it, Save As writes it. Text
    // outside the cue list (noise has plenty) is reported, and the table stays modified.
    frame->Grid()->SetCellValue(0, 0, "after");
    frame->MarkModified();
    GridTable table(frame->Grid());
    const bool leavesOut =
        FindLeftOut(
            table.Rows(), table.Cols(), [&](int r, int col) { return table.Cell(r, col).empty(); },
            FindStoredArea(table))
            .Any();
    if (leavesOut)
    {
        wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("after.tbl")),
                      wxExpectModal<wxMessageDialog>(wxID_OK));
    }
    else
    {
        wxTEST_DIALOG(Command(wxID_SAVEAS), FileDialog(dir.File("after.tbl")));
    }
    EXPECT_EQ(frame->IsModified(), leavesOut);
    EXPECT_EQ(ReadBytes(dir.File("after.tbl")), StoredTable(frame->Grid()));
}

INSTANTIATE_TEST_SUITE_P(Open, LoadFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kLoadCases),
                                            ::testing::Values(Route::Startup, Route::OpenCommand)),
                         [](const ::testing::TestParamInfo<std::tuple<LoadCase, Route>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Route::Startup ? "AtStartup"
                                                                               : "WithOpen");
                         });
} // namespace
