// Starts the toolkit without a main loop, turns every toolkit assert, and every warning or bug
// report of the libraries under it, into a test failure and captures log messages, then runs
// the GUI tests. Listing the tests (--gtest_list_tests, as ctest's discovery does) needs no
// display.
#include "gui_test.h"
#include "toolkit_messages.h"

#include "grid/ids.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
std::vector<wxString> g_logged;

class CaptureLog : public wxLog
{
protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override
    {
        g_logged.push_back(msg);
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assert in " << func.utf8_str() << ": "
                                          << cond.utf8_str() << " " << msg.utf8_str();
}

// Any dialog that no test expected is cancelled and reported, so a run never blocks on a
// real modal dialog.
class NoUnexpectedDialogs : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        ADD_FAILURE() << "unexpected modal dialog: " << dialog->GetTitle().utf8_str();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Under ctest the GUI tests share X servers started once for the run (tests/x_servers.sh, the
// x_servers fixture); TAVREL_TEST_DISPLAYS names the folder that holds a file per server with
// its display name. A test takes a server for itself by locking that file for as long as it
// runs, so tests that run at the same time never share a clipboard, a keyboard focus or a
// pointer; while every server is taken it waits for one. Without the variable the test uses
// DISPLAY as it is. Returns false, with the reason, when no server can be taken.
bool ClaimDisplay(std::string& error)
{
    const char* folder = std::getenv("TAVREL_TEST_DISPLAYS");
    if (!folder || !*folder)
        return true;
    std::vector<std::string> files;
    if (DIR* dir = ::opendir(folder))
    {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name).rfind("display.", 0) == 0)
                files.push_back(std::string(folder) + "/" + entry->d_name);
        ::closedir(dir);
    }
    if (files.empty())
    {
        error = std::string("no X server in ") + folder + " (is the x_servers fixture set up?)";
        return false;
    }
    for (;;)
    {
        for (const std::string& file : files)
        {
            // Kept open, and so locked, until the process ends; not passed to programs the
            // test starts.
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            {
                char name[64] = {};
                const ssize_t got = ::read(fd, name, sizeof name - 1);
                std::string display(name, got > 0 ? static_cast<size_t>(got) : 0);
                while (!display.empty() && (display.back() == '\n' || display.back() == ' '))
                    display.pop_back();
                if (!display.empty())
                {
                    ::setenv("DISPLAY", display.c_str(), 1);
                    return true;
                }
            }
            ::close(fd);
        }
        // Every server is busy with another test: that one's end is what this one waits for.
        ::usleep(20000);
    }
}
} // namespace

const std::vector<wxString>& LoggedMessages() { return g_logged; }
void ClearLoggedMessages() { g_logged.clear(); }

TempDir::TempDir()
{
    wxString base = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/tavrel-test");
    wxRemoveFile(base);
    wxMkdir(base);
    m_path = base;
}

TempDir::~TempDir()
{
    // Undo any permission change a test made so the folder can be removed.
    wxExecute("chmod -R u+rwx " + m_path, wxEXEC_SYNC);
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::File(const wxString& name) const { return m_path + "/" + name; }

std::string ReadBytes(const wxString& path)
{
    // Read in blocks: a 50 MB table read a character at a time takes seconds in a Debug build.
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::string bytes;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<size_t>(in.gcount()));
    return bytes;
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FrameTest::Open(const wxString& path)
{
    ClearLoggedMessages();
    frame = new TavrelFrame(path);
    frame->Show(true);
    Pump();
}

bool FrameTest::WindowClosed()
{
    Pump();
    if (wxTopLevelWindows.Find(frame) && !wxPendingDelete.Member(frame))
        return false;
    Pump();
    frame = nullptr;
    return true;
}

void FrameTest::Close()
{
    if (frame)
        frame->Destroy();
    frame = nullptr;
    Pump();
}

std::string ClipboardBytes()
{
    std::string bytes;
    EXPECT_TRUE(ReadClipboardBytes(bytes)) << "the clipboard holds no text";
    return bytes;
}

void PutOnClipboard(const std::string& bytes) { ASSERT_TRUE(PutBytesOnClipboard(bytes)); }

wxString OpenedMenuLabel(TavrelFrame* frame, int id)
{
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* menu = nullptr;
    bar->FindItem(id, &menu);
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menu);
    open.SetEventObject(menu);
    frame->ProcessWindowEvent(open);
    return bar->GetLabel(id);
}

bool WaitForPaint(wxWindow* window, const std::function<void()>& cause)
{
    bool painted = false;
    const auto seen = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, seen);
    cause();
    WaitFor([&painted] { return painted; });
    window->Unbind(wxEVT_PAINT, seen);
    Pump();
    return painted;
}

void FrameTest::Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    Pump();
}

void FrameTest::GridEvent(wxEventType type, int row, int col, bool ctrl, bool shift)
{
    wxGrid* grid = frame->Grid();
    wxKeyboardState keys(ctrl, shift, false, false);
    wxGridEvent event(grid->GetId(), type, grid, row, col, -1, -1, true, keys);
    grid->ProcessWindowEvent(event);
    Pump();
}

void FrameTest::TypeInCell(int row, int col, const wxString& text)
{
    wxGrid* grid = frame->Grid();
    grid->SetGridCursor(row, col);
    Pump();
    grid->EnableCellEditControl();
    Pump();
    ASSERT_TRUE(grid->IsCellEditControlShown());
    wxGridCellEditor* editor = grid->GetCellEditor(row, col);
    auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    ASSERT_NE(control, nullptr);
    control->SetValue(text);
}

void FrameTest::EditInPlace(int row, int col, const wxString& text)
{
    TypeInCell(row, col, text);
    frame->Grid()->DisableCellEditControl();
    Pump();
}

std::vector<int> Remaining(int count, const std::set<int>& removed)
{
    std::vector<int> left;
    for (int i = 0; i < count; ++i)
        if (!removed.count(i))
            left.push_back(i);
    return left;
}

void FrameTest::PressEnter()
{
    wxWindow* button = frame->FindWindow(ID_ENTER_BUTTON);
    wxCommandEvent click(wxEVT_BUTTON, ID_ENTER_BUTTON);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    Pump();
}

int wxExpectModal<MyLabelDialog>::OnInvoked(MyLabelDialog* dialog) const
{
    auto* text = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(MyLabelDialog::ID_NAME_TEXT));
    shownName = text ? text->GetValue() : wxString();
    for (const ColumnKind kind : kAllKinds)
        if (auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(KindNumber(kind))))
            if (radio->GetValue())
                shownKind = kind;
    if (text)
        text->SetValue(m_name);
    if (auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(KindNumber(m_kind))))
        radio->SetValue(true);
    if (m_id == wxID_OK)
        dialog->TransferDataFromWindow();
    return m_id;
}

int wxExpectModal<TimeCodeDialog>::OnInvoked(TimeCodeDialog* dialog) const
{
    const int ids[] = {ID_SPIN_HOURS, ID_SPIN_MINUTES, ID_SPIN_SECONDS, ID_SPIN_FRAMES};
    for (int i = 0; i < 4; ++i)
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(ids[i])))
            spin->SetValue(m_values[i]);
    const int radio = m_increment ? ID_RADIO_INCREMENT : ID_RADIO_DECREMENT;
    if (auto* button = dynamic_cast<wxRadioButton*>(dialog->FindWindow(radio)))
        button->SetValue(true);
    if (m_id == wxID_OK)
        dialog->TransferDataFromWindow();
    return m_id;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Before the display is claimed: the watcher must not hold the claim's lock.
    WatchStderr();
    std::string error;
    if (!ClaimDisplay(error))
    {
        std::fprintf(stderr, "gui_tests: %s\n", error.c_str());
        return 2;
    }
    // Nothing here draws with OpenGL or talks to an accessibility bus. Leaving both out halves
    // the toolkit's start-up (GDK otherwise loads the OpenGL drivers), which every test pays
    // under ctest. A value already set is kept.
    ::setenv("GDK_GL", "disable", 0);
    ::setenv("NO_AT_BRIDGE", "1", 0);
    // Recovery files go to a state folder of this run's own, never the user's; it goes at the
    // end. Tests that need a folder of their own set the variable again.
    char stateHome[] = "/tmp/tavrel-state-XXXXXX";
    if (!::mkdtemp(stateHome))
        return 2;
    ::setenv("XDG_STATE_HOME", stateHome, 1);
    // The same for the configuration (the recent files) and the data folder.
    ::setenv("XDG_CONFIG_HOME", stateHome, 1);
    ::setenv("XDG_DATA_HOME", stateHome, 1);
    // GTK's file chooser records the files it showed in recently-used.xbel, whenever it gets
    // round to it; a test that limits the size of files written made that write fail with a
    // GTK warning. The tests' GTK keeps no such list.
    {
        const std::string gtkFolder = std::string(stateHome) + "/gtk-3.0";
        std::filesystem::create_directories(gtkFolder);
        std::ofstream(gtkFolder + "/settings.ini")
            << "[Settings]\ngtk-recent-files-enabled=false\ngtk-recent-files-max-age=0\n";
    }
    FailOnToolkitWarnings();
    CheckLibraryBugReportsAfterEachTest();
    wxApp::SetInstance(new SupportApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new CaptureLog);
    NoUnexpectedDialogs guard;
    guard.Register();
    int result = 0;
    {
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    guard.Unregister();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(stateHome, ignored);
    ExpectNoLibraryBugReports();
    if (ToolkitComplainedOutsideTests() && result == 0)
        result = 1;
    return result;
}
