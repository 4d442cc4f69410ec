// Every command of the main window once on a 10,000 x 100 table, timed, with the signs it showed:
// the busy cursor and the progress dialog (seen through the signs' observers, inside the
// command). Prints one line per command; docs/performance.md lists them.
//
//   command_survey TABLE_FILE [ROUNDS [ONLY]]
//
// ONLY keeps the commands whose name holds it (and those they follow), for a profiler.
//
// Each command starts from the table freshly opened (unmodified, no undo history) unless it
// follows the command it undoes or redoes. Times are wall-clock medians over the rounds.
#include "app/TrFrame.h"
#include "app/heap_reuse.h"
#include "bench_data.h"
#include "files/recovery_ui.h"
#include "grid/ids.h"
#include "grid/work_signs_ui.h"
#include "support/settle.h"
#include "timecode/timecode_dialog.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Asserts and unexpected dialogs add to this. When it is not zero, the exit status is 1.
int g_problems = 0;
// The window under test. Start-up rounds make and destroy it, except for the last one made, which
// every step then works on.
TavrelFrame* g_frame = nullptr;
wxString g_table;
wxString g_dir;
// Both flags are set by the observers installed in main and are cleared just before each timed
// run, so they show only what that run raised.
bool g_busy = false;     // a busy cursor went up
bool g_progress = false; // a progress dialog was shown

// Prints and counts instead of stopping, so the survey runs to its end and reports every assertion
// through the exit status.
void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
              const wxString& msg)
{
    ++g_problems;
    std::fprintf(
        stderr, "command_survey: assert %s:%d %s: %s %s\n",
        static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(func.utf8_str()),
        static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(msg.utf8_str()));
}

// Any modal dialog that reaches this hook is counted as a problem and answered with Cancel, so the
// survey does not wait for an operator.
class NoUnexpectedDialogs : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        ++g_problems;
        std::fprintf(stderr, "command_survey: unexpected dialog %s\n",
                     static_cast<const char*>(dialog->GetTitle().utf8_str()));
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Answers the timecode dialog with an offset of one minute.
class OffsetAnswer : public wxExpectModalBase<TimeCodeDialog, OffsetAnswer>
{
protected:
    int OnInvoked(TimeCodeDialog* dialog) const override
    {
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(ID_SPIN_MINUTES)))
            spin->SetValue(1);
        // Without this call the spin's value would not reach the dialog's result, because no OK
        // button runs the transfer here.
        dialog->TransferDataFromWindow();
        return wxID_OK;
    }
};

// Sends the menu command through the frame's own handling, as a menu click would. The call returns
// only when the handler has finished, so the timing covers the whole command.
void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(g_frame);
    g_frame->ProcessWindowEvent(event);
}

wxGrid* Grid() { return g_frame->Grid(); }

// The table as a fresh Open leaves it.
void Fresh()
{
    // A paste of the same texts changes none, yet counts as a change: Open asks first.
    if (g_frame->IsModified())
    {
        // Answering No discards the change, and the file dialog returns the surveyed table's path.
        wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxMessageDialog>(wxID_NO),
                      wxExpectModal<wxFileDialog>(g_table));
    }
    else
    {
        wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(g_table));
    }
    // Opening does not reach the undo list, so it is cleared here. Otherwise an Undo step could
    // undo a command from an earlier step.
    g_frame->History().ClearCommands();
    PumpFor(50);
}

// A step with fresh false runs in the first round only. It works on whatever state the step before
// it left.
struct Step
{
    const char* name;
    std::function<void()> prepare; // untimed
    std::function<void()> run;     // timed
    bool fresh = true;             // starts from the table freshly opened
};

// Order matters: each Undo or Redo step follows the step it acts on, and Import reads the file
// that Export wrote. Both files sit in the table's own directory.
std::vector<Step> Steps()
{
    const auto selectAll = [] { Grid()->SelectAll(); };
    const auto noPrep = [] {};
    const wxString saveAs = g_dir + "/saved-as.tbl";
    const wxString csv = g_dir + "/export.csv";
    return {
        {"Open (File/Open, the same table)", noPrep,
         [] { wxTEST_DIALOG(Command(wxID_OPEN), wxExpectModal<wxFileDialog>(g_table)); }},
        {"Save", noPrep, [] { Command(wxID_SAVE); }},
        {"Save As",
         [saveAs] {
             // A file left by an earlier run would be asked about.
             for (const wxString& file : {saveAs, saveAs.BeforeLast('.') + ".txt"})
                 if (wxFileExists(file))
                     wxRemoveFile(file);
         },
         [saveAs] { wxTEST_DIALOG(Command(wxID_SAVEAS), wxExpectModal<wxFileDialog>(saveAs)); }},
        {"New", noPrep, [] { Command(wxID_NEW); }},
        {"Copy (whole table)", selectAll, [] { Command(wxID_COPY); }},
        {"Paste (whole table, clipboard included)",
         [] {
             // The copy is done here, untimed, so the clipboard holds the whole table. With no
             // selection and the cursor at 0,0, Paste writes the same texts back from the top
             // left.
             Grid()->SelectAll();
             Command(wxID_COPY);
             Grid()->ClearSelection();
             Grid()->SetGridCursor(0, 0);
         },
         [] { Command(wxID_PASTE); }},
        {"Undo of that Paste", noPrep, [] { Command(wxID_UNDO); }, false},
        {"Cut (whole table)", selectAll, [] { Command(wxID_CUT); }},
        {"Undo of that Cut", noPrep, [] { Command(wxID_UNDO); }, false},
        {"Clear grid cell contents", noPrep, [] { Command(ID_CLEAR_CELLS); }},
        {"Undo of that Clear", noPrep, [] { Command(wxID_UNDO); }, false},
        {"Redo of that Clear", noPrep, [] { Command(wxID_REDO); }, false},
        {"Insert row (one row selected)", [] { Grid()->SelectRow(5); },
         [] { Command(ID_INSERT_ROW); }},
        {"Insert column", [] { Grid()->SetGridCursor(0, 5); }, [] { Command(ID_INSERT_COL); }},
        {"Delete selected rows (all)", selectAll, [] { Command(ID_DELETE_ROWS); }},
        {"Undo of that Delete rows", noPrep, [] { Command(wxID_UNDO); }, false},
        {"Delete selected cols (all)", selectAll, [] { Command(ID_DELETE_COLS); }},
        {"Undo of that Delete cols", noPrep, [] { Command(wxID_UNDO); }, false},
        {"Adjust Timecode (whole time column)", [] { Grid()->SelectCol(bench::kTimeColumn); },
         [] { wxTEST_DIALOG(Command(ID_ADJUST_TIMECODE), OffsetAnswer()); }},
        {"Column move (and its repaint)", noPrep,
         [] {
             // Moves column 3 to position 60. Update makes the repaint happen inside the timing.
             Grid()->SetColPos(3, 60);
             Grid()->Update();
         }},
        {"Check refresh (and its repaint)", noPrep,
         [] {
             // Update draws the refreshed checks before the clock stops.
             g_frame->RefreshChecks();
             Grid()->Update();
         }},
        {"Recovery write (the window's part)", noPrep, [] { g_frame->Recovery().WriteNow(); }},
        {"Export as CSV", noPrep,
         [csv] { wxTEST_DIALOG(Command(ID_EXPORT_CSV), wxExpectModal<wxFileDialog>(csv)); }},
        // The file the export just wrote.
        {"Import CSV", noPrep,
         [csv] { wxTEST_DIALOG(Command(ID_IMPORT_CSV), wxExpectModal<wxFileDialog>(csv)); }},
        {"Auto-size cols", noPrep, [] { Command(ID_AUTOSIZE_COLS); }},
    };
}

// Takes the upper middle of an even count: for 1, 2, 3, 4 it gives 3. An empty list gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Report(const char* name, const std::vector<double>& seconds, bool busy, bool progress)
{
    // One Markdown table row, with the time rounded to whole milliseconds: 0.2014 s prints as 201
    // ms.
    std::printf("| %s | %.0f ms | %s | %s |\n", name, Median(seconds) * 1e3,
                busy ? "busy cursor" : "-", progress ? "progress dialog" : "-");
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s TABLE_FILE [ROUNDS]\n", argv[0]);
        return 2;
    }
    // At least one round: a missing or non-numeric count such as "x" gives 0 from atoi, which
    // becomes 1.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const std::string only = argc > 3 ? argv[3] : "";
    // Only the program name reaches the toolkit, so the survey's own arguments are not read as
    // toolkit options.
    int toolkitArgc = 1;
    KeepFreedMemoryForReuse();
    // No application is declared with a macro here, so a plain wxApp is installed before
    // wxEntryStart. It makes no window of its own.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, argv))
    {
        std::fprintf(stderr, "command_survey: the toolkit did not start (no display?)\n");
        return 2;
    }
    wxSetAssertHandler(OnAssert);
    // Log messages go to standard error, and the old target is deleted.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    NoUnexpectedDialogs guard;
    guard.Register();
    // A relative path becomes absolute. g_dir is where the Save As and export files are written.
    g_table = wxFileName(wxString::FromUTF8(argv[1])).GetAbsolutePath();
    g_dir = wxFileName(g_table).GetPath();
    BusySign::SetObserver([] { g_busy = true; });
    // A progress sign counts only when it actually made a dialog.
    ProgressSign::SetObserver([](ProgressSign& sign) {
        if (sign.Dialog())
            g_progress = true;
    });

    {
        // wxEntryStart runs no main loop, so this loop is made active for the commands and the
        // pumping below.
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        std::printf(
            "| command at 10,000 x 100 | time | busy cursor | progress |\n|---|---|---|---|\n");
        {
            // Start-up: the window made with the table named on the command line.
            std::vector<double> seconds;
            bool busy = false, progress = false;
            for (int i = 0; i < rounds; ++i)
            {
                g_busy = g_progress = false;
                const Clock::time_point start = Clock::now();
                // The time covers making the frame, showing it and drawing it.
                g_frame = new TavrelFrame(g_table);
                g_frame->Show(true);
                g_frame->Update();
                seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
                busy |= g_busy;
                progress |= g_progress;
                PumpFor(100);
                if (i + 1 < rounds)
                {
                    g_frame->Destroy();
                    PumpFor(50);
                }
            }
            Report("Start-up with the table (window made, shown and drawn)", seconds, busy,
                   progress);
        }
        const std::vector<Step> steps = Steps();
        for (size_t s = 0; s < steps.size(); ++s)
        {
            const Step& step = steps[s];
            // An empty ONLY keeps every step.
            const auto wanted = [&only](const Step& x) {
                return only.empty() || std::string(x.name).find(only) != std::string::npos;
            };
            // An undo or redo is kept with the command it follows.
            if (!wanted(step) && !(!step.fresh && s > 0 && wanted(steps[s - 1])))
                continue;
            std::vector<double> seconds;
            bool busy = false, progress = false;
            for (int i = 0; i < rounds; ++i)
            {
                // The first step's first round uses the window that start-up left open. Every
                // other run of a fresh step reopens the table: for s 0, round 1 reopens, and so
                // does every round of step 1.
                if (step.fresh && (i > 0 || s > 0))
                    Fresh();
                step.prepare();
                PumpFor(20);
                // Cleared after prepare, so a busy cursor raised by the untimed copy before Paste
                // is not charged to Paste.
                g_busy = g_progress = false;
                const Clock::time_point start = Clock::now();
                step.run();
                seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
                busy |= g_busy;
                progress |= g_progress;
                PumpFor(50);
                if (!step.fresh && i + 1 < rounds)
                    break; // an undo or redo follows the command it undoes only once
            }
            Report(step.name, seconds, busy, progress);
        }
        g_frame->History().ClearCommands();
        g_frame->Destroy();
        PumpFor(20);
    }
    guard.Unregister();
    // Pairs with wxEntryStart, after the hook has been unregistered.
    wxEntryCleanup();
    if (g_problems)
        std::fprintf(stderr, "command_survey: %d problem(s)\n", g_problems);
    // Status 1 even though every row was printed, so a script notices an assertion or a stray
    // dialog.
    return g_problems ? 1 : 0;
}
