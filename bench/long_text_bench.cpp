// A repaint of the whole main window while a cell (row 2, column 1, every other cell empty, so
// its text runs over the rest of the row) or the first column's label holds a text of megabytes,
// timed from the refresh until the paint has been handled, and paired in every iteration with
// the repaint of a bare wxGrid holding the text's first hundred characters (the floor), in
// alternating order. The peak of the resident set over the editor's repaint, less what it was
// before, is the repaint's extra memory ("extra_mb"); "text_mb" is the text's size in UTF-8.
// "ordinary" is the editor's repaint with the floor's short text in the same place.
//
// LongCellToolkitRepaint is the same cell drawn by the toolkit's own string renderer, as the
// window drew it before: 1 MB always, 16 MB when TAVREL_BENCH_TOOLKIT_16MB is set (a repaint
// then takes about a minute). LongCellSelect moves the cursor onto the 16 MB cell, so the entry
// line shows the whole text, and LongCellEdit opens the in-place editor on it: GTK lays the
// whole text out in both, which is what they are timed for.
#include "long_text_bench.h"
#include "paired_runs.h"

#include "app/TrFrame.h"
#include "grid/cue_cell_renderer.h"
#include "support/settle.h"

#include <wx/frame.h>
#include <wx/grid.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;

TavrelFrame* g_longEditor = nullptr;
wxFrame* g_longBareFrame = nullptr;

enum class Holder
{
    Cell,
    Label,
    ToolkitCell,
    SelectCell, // the timed step moves the cursor onto the cell, then the window repaints
    EditCell    // the timed step opens the in-place editor on it, then the window repaints
};

constexpr int kRow = 1;
constexpr int kCol = 0;

const wxString& Words(size_t megabytes)
{
    static size_t made = 0;
    static wxString text;
    if (made != megabytes)
    {
        const std::wstring part = L"Words of a long cue note, ";
        std::wstring wide;
        wide.reserve(megabytes << 20);
        while (wide.size() < (megabytes << 20))
            wide += part;
        wide.resize(megabytes << 20);
        text = wxString(wide);
        made = megabytes;
    }
    return text;
}

// A field of /proc/self/status, in kB.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::atol(line.c_str() + length + 1);
    return -1;
}

// The peak resident set starts over from the present one.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Refreshes the whole window and returns once its grid's cell area has been painted.
double Repaint(wxWindow* top, wxWindow* watched)
{
    bool painted = false;
    const auto seen = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    watched->Bind(wxEVT_PAINT, seen);
    const Clock::time_point start = Clock::now();
    top->Refresh();
    top->Update();
    if (!painted)
        WaitFor([&painted] { return painted; }, 600000);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    watched->Unbind(wxEVT_PAINT, seen);
    if (!painted)
        std::fprintf(stderr, "long_text_bench: no paint came\n");
    return seconds;
}

wxGrid* BareGrid() { return dynamic_cast<wxGrid*>(g_longBareFrame->GetChildren().front()); }

void Put(wxGrid* grid, Holder holder, const wxString& text)
{
    if (holder == Holder::Label)
        grid->SetColLabelValue(kCol, text);
    else
        grid->SetCellValue(kRow, kCol, text);
}

// What the operator does to the long cell before the repaint, and its undoing, untimed.
void Step(wxGrid* grid, Holder holder)
{
    if (holder == Holder::SelectCell || holder == Holder::EditCell)
        grid->SetGridCursor(kRow, kCol);
    if (holder == Holder::EditCell)
        grid->EnableCellEditControl();
}

void Unstep(wxGrid* grid, Holder holder)
{
    if (holder == Holder::EditCell)
        grid->DisableCellEditControl();
    if (holder == Holder::SelectCell || holder == Holder::EditCell)
        grid->SetGridCursor(5, 5);
}

void RunRepaint(benchmark::State& state, Holder holder)
{
    const size_t megabytes = static_cast<size_t>(state.range(0));
    wxGrid* editor = g_longEditor->Grid();
    wxGrid* bare = BareGrid();

    // Untimed: an empty table, the text in place and a first paint done.
    g_longEditor->ResetDocument();
    editor->SetGridCursor(5, 5);
    bare->ClearGrid();
    if (holder == Holder::ToolkitCell)
        editor->SetDefaultRenderer(new wxGridCellStringRenderer);
    Put(editor, holder, Words(megabytes));
    Put(bare, holder, Words(megabytes).Left(100));
    Repaint(g_longEditor, editor->GetGridWindow());
    Repaint(g_longBareFrame, bare->GetGridWindow());
    Pump();

    double editorTotal = 0, floorTotal = 0, ordinaryTotal = 0;
    const bool measureOrdinary = holder == Holder::Cell || holder == Holder::Label;
    long extraKb = 0;
    int64_t n = 0;
    for (auto _ : state)
    {
        double editorTime = 0, floorTime = 0;
        const auto runEditor = [&] {
            ResetPeak();
            const long before = StatusKb("VmRSS");
            const Clock::time_point start = Clock::now();
            Step(editor, holder);
            Repaint(g_longEditor, editor->GetGridWindow());
            editorTime = std::chrono::duration<double>(Clock::now() - start).count();
            extraKb = std::max(extraKb, StatusKb("VmHWM") - before);
            Unstep(editor, holder);
            Pump();
        };
        const auto runFloor = [&] {
            const Clock::time_point start = Clock::now();
            Step(bare, holder);
            Repaint(g_longBareFrame, bare->GetGridWindow());
            floorTime = std::chrono::duration<double>(Clock::now() - start).count();
            Unstep(bare, holder);
            Pump();
        };
        bench::RunHalvesInTurn(n, runEditor, runFloor);
        state.SetIterationTime(editorTime);
        editorTotal += editorTime;
        floorTotal += floorTime;
        // The same window with the floor's short text in the same place: what its repaint costs
        // without a long text.
        if (measureOrdinary)
        {
            Put(editor, holder, Words(megabytes).Left(100));
            Pump();
            ordinaryTotal += Repaint(g_longEditor, editor->GetGridWindow());
            Put(editor, holder, Words(megabytes));
            Pump();
        }
    }
    state.counters["floor"] = benchmark::Counter(floorTotal, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floorTotal > 0 ? editorTotal / floorTotal : 0;
    state.counters["extra_mb"] = static_cast<double>(extraKb) / 1024;
    state.counters["text_mb"] = static_cast<double>(megabytes);
    if (measureOrdinary)
        state.counters["ordinary"] =
            benchmark::Counter(ordinaryTotal, benchmark::Counter::kAvgIterations);

    // Back to an ordinary window for whatever runs next.
    Put(editor, holder, holder == Holder::Label ? "" : wxString());
    Put(bare, holder, holder == Holder::Label ? "A" : wxString());
    if (holder == Holder::ToolkitCell)
        editor->SetDefaultRenderer(new CueCellRenderer);
    g_longEditor->ResetDocument();
    Pump();
}
} // namespace

void RegisterLongTextBenchmarks(TavrelFrame* editor, wxFrame* bareFrame)
{
    g_longEditor = editor;
    g_longBareFrame = bareFrame;
    const auto add = [](const char* name, Holder holder, int megabytes, int iterations) {
        benchmark::RegisterBenchmark(
            name, [holder](benchmark::State& state) { RunRepaint(state, holder); })
            ->Arg(megabytes)
            ->UseManualTime()
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond);
    };
    for (const int megabytes : {1, 16})
    {
        add("GUI/LongCellRepaint", Holder::Cell, megabytes, 10);
        add("GUI/LongLabelRepaint", Holder::Label, megabytes, 10);
    }
    add("GUI/LongCellToolkitRepaint", Holder::ToolkitCell, 1, 1);
    add("GUI/LongCellSelect", Holder::SelectCell, 16, 1);
    add("GUI/LongCellEdit", Holder::EditCell, 16, 1);
    if (std::getenv("TAVREL_BENCH_TOOLKIT_16MB"))
        add("GUI/LongCellToolkitRepaint", Holder::ToolkitCell, 16, 1);
}
