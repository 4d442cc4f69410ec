// The real main window under Xvfb, driven through its commands, against its floor: the same cell
// writes or reads done directly on a bare wxGrid (a second frame holding a plain wxGrid) in one
// BeginBatch/EndBatch, with the texts already in memory.
//
// Every iteration times the editor's command and then the floor (the order alternates), so the
// two are measured under the same load. The reported time is the editor's; the counters carry
// the floor ("floor", seconds per iteration) and the ratio of the two sums ("ratio").
// Painting is left out of both: the window settles untimed between the two halves.
#include "app/TrFrame.h"
#include "app/heap_reuse.h"
#include "bench_data.h"
#include "files/recovery_ui.h"
#include "files/table_format.h"
#include "grid/ids.h"
#include "long_text_bench.h"
#include "paired_runs.h"
#include "support/clipboard.h"
#include "support/settle.h"
#include "table/clipboard_data_ui.h"
#include "table/clipboard_form.h"
#include "table/spreadsheet_form.h"
#include "timecode/timecode.h"
#include "timecode/timecode_dialog.h"

#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

int g_problems = 0; // asserts and unexpected dialogs; any makes the run fail

void Problem(const char* what, const wxString& detail)
{
    ++g_problems;
    std::fprintf(stderr, "gui_bench: %s: %s\n", what, static_cast<const char*>(detail.utf8_str()));
}

void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
              const wxString& msg)
{
    Problem("toolkit assert", wxString::Format("%s:%d %s: %s %s", file, line, func, cond, msg));
}

// A dialog no benchmark expected is cancelled, so a run never waits for a user.
class NoUnexpectedDialogs : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        Problem("unexpected dialog", dialog->GetTitle());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Answers the offset dialog of Adjust Timecode.
class OffsetAnswer : public wxExpectModalBase<TimeCodeDialog, OffsetAnswer>
{
public:
    explicit OffsetAnswer(const TimeCodeOffset& offset) : m_offset(offset) {}

protected:
    int OnInvoked(TimeCodeDialog* dialog) const override
    {
        const int values[] = {m_offset.hours, m_offset.minutes, m_offset.seconds, m_offset.frames};
        const int ids[] = {ID_SPIN_HOURS, ID_SPIN_MINUTES, ID_SPIN_SECONDS, ID_SPIN_FRAMES};
        for (int i = 0; i < 4; ++i)
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(ids[i])))
                spin->SetValue(values[i]);
        const int radio = m_offset.increment ? ID_RADIO_INCREMENT : ID_RADIO_DECREMENT;
        if (auto* button = dynamic_cast<wxRadioButton*>(dialog->FindWindow(radio)))
            button->SetValue(true);
        dialog->TransferDataFromWindow();
        return wxID_OK;
    }

private:
    TimeCodeOffset m_offset;
};

TimeCodeOffset AdjustOffset()
{
    TimeCodeOffset offset;
    offset.minutes = 1;
    offset.frames = 12;
    return offset;
}

// Everything one table size needs, prepared once.
struct SizeData
{
    bench::Table table;
    std::vector<wxString> texts;       // the cells as the grid holds them
    wxString tablePath;                // the table as a file
    wxString pasteText;                // the table in the clipboard's quoted form
    std::string pasteBytes;            // the same as bytes
    std::string tabSeparatedBytes;     // the table as Copy as Tab-Separated gives it
    std::vector<std::string> adjusted; // the time column after Adjust Timecode
};

wxString g_dir; // the tables, and where Save writes (a memory file system when run.sh finds one)
wxString g_diskDir; // where the disk variant of Save writes
TavrelFrame* g_editor = nullptr;
wxFrame* g_bareFrame = nullptr;
wxGrid* g_bare = nullptr;

const SizeData& DataFor(int rows)
{
    static std::map<int, std::unique_ptr<SizeData>> all;
    std::unique_ptr<SizeData>& d = all[rows];
    if (d)
        return *d;
    d = std::make_unique<SizeData>();
    d->table = bench::MakeTable(rows);
    d->texts.reserve(d->table.cells.size());
    for (const std::string& cell : d->table.cells)
        d->texts.push_back(wxString::FromUTF8(cell.data(), cell.size()));

    MemoryTable memory(rows, bench::kCols);
    bench::Fill(d->table, memory);
    const TableFiles files = FormatTableFiles(memory);
    d->tablePath = wxString::Format("%s/table-%d.tbl", g_dir, rows);
    std::ofstream(static_cast<const char*>(d->tablePath.fn_str()), std::ios::binary)
        .write(files.table.data(), static_cast<std::streamsize>(files.table.size()));
    const std::string quoted = QuoteBlocks(memory, {{0, 0, rows - 1, bench::kCols - 1}});
    d->pasteText = wxString::FromUTF8(quoted.data(), quoted.size());
    d->pasteBytes = quoted;
    d->tabSeparatedBytes = TabSeparatedBlocks(memory, {{0, 0, rows - 1, bench::kCols - 1}});
    for (int r = 0; r < rows; ++r)
        d->adjusted.push_back(OffsetTimeCode(d->table.Cell(r, bench::kTimeColumn), AdjustOffset()));
    return *d;
}

// Untimed preparation: the grid at the size, holding the table (or empty).
void FillRows(wxGrid* grid, const SizeData& d, int from, int to)
{
    grid->BeginBatch();
    for (int c = 0; c < d.table.cols; ++c)
    {
        grid->SetColLabelValue(c, wxString::FromUTF8(d.table.labels[c]));
        grid->SetColSize(c, d.table.widths[c]);
    }
    for (int r = from; r < to; ++r)
        for (int c = 0; c < d.table.cols; ++c)
            grid->SetCellValue(r, c, d.texts[static_cast<size_t>(r) * d.table.cols + c]);
    grid->EndBatch();
}

void Prepare(wxGrid* grid, const SizeData& d, bool filled)
{
    grid->ClearSelection();
    // Fresh rows, as New and Open leave them: every cell is written into new storage.
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->AppendRows(d.table.rows);
    grid->EndBatch();
    if (filled)
        FillRows(grid, d, 0, d.table.rows);
    grid->SetGridCursor(0, 0);
    grid->ClearSelection();
}

void Settle()
{
    g_editor->History().ClearCommands();
    PumpFor(15);
}

void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(g_editor);
    g_editor->ProcessWindowEvent(event);
}

double Seconds(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One editor command and its floor, each with its untimed preparation and check.
struct Operation
{
    std::function<void(const SizeData&)> prepareEditor;
    std::function<void(const SizeData&)> editor;
    std::function<void(const SizeData&)> prepareFloor;
    std::function<void(const SizeData&)> floor;
    // Returns an error text when the editor's command did not do its work.
    std::function<std::string(const SizeData&)> check;
    // Where the floor converts between bytes and the grid's texts, the grid's part alone: the
    // same writes from texts already in the grid's form, or the same reads kept in that form.
    std::function<void(const SizeData&)> gridOnly;
    // A part of the editor's command timed on its own, after the editor's preparation.
    std::string partName;
    std::function<void(const SizeData&)> part;
};

void RunPaired(benchmark::State& state, const Operation& op)
{
    const SizeData& d = DataFor(static_cast<int>(state.range(0)));
    double editorTotal = 0;
    double floorTotal = 0;
    double gridTotal = 0;
    double partTotal = 0;
    int64_t n = 0;
    for (auto _ : state)
    {
        double editor = 0;
        double floor = 0;
        auto runEditor = [&] {
            op.prepareEditor(d);
            PumpFor(5);
            if (op.part)
                partTotal += Seconds([&] { op.part(d); });
            editor = Seconds([&] { op.editor(d); });
            if (op.check)
            {
                const std::string error = op.check(d);
                if (!error.empty())
                    state.SkipWithError(error.c_str());
            }
            Settle();
        };
        auto runFloor = [&] {
            op.prepareFloor(d);
            PumpFor(5);
            floor = Seconds([&] { op.floor(d); });
            Settle();
            if (op.gridOnly)
            {
                op.prepareFloor(d);
                PumpFor(5);
                gridTotal += Seconds([&] { op.gridOnly(d); });
                Settle();
            }
        };
        bench::RunHalvesInTurn(n, runEditor, runFloor);
        state.SetIterationTime(editor);
        editorTotal += editor;
        floorTotal += floor;
    }
    state.counters["floor"] = benchmark::Counter(floorTotal, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floorTotal > 0 ? editorTotal / floorTotal : 0;
    state.counters["cells"] = static_cast<double>(d.table.cells.size());
    if (op.gridOnly)
        state.counters["grid"] = benchmark::Counter(gridTotal, benchmark::Counter::kAvgIterations);
    if (op.part)
        state.counters[op.partName] =
            benchmark::Counter(partTotal, benchmark::Counter::kAvgIterations);
}

std::string ExpectCell(const wxGrid* grid, int row, int col, const wxString& want)
{
    const wxString got = grid->GetCellValue(row, col);
    if (got == want)
        return std::string();
    return wxString::Format("cell %d,%d holds '%s', expected '%s'", row, col, got, want)
        .utf8_string();
}

// The floors' cell reads: every text as UTF-8 bytes, into one buffer.
void ReadAll(const wxGrid* grid, int rows, int cols, std::string& out)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
        {
            const wxScopedCharBuffer bytes = grid->GetCellValue(r, c).utf8_str();
            out.append(bytes.data(), bytes.length());
        }
}

void WriteAll(wxGrid* grid, const SizeData& d)
{
    const bench::Table& t = d.table;
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c)
        {
            const std::string& cell = t.Cell(r, c);
            grid->SetCellValue(r, c, wxString::FromUTF8(cell.data(), cell.size()));
        }
}

void WriteAllPrepared(wxGrid* grid, const SizeData& d)
{
    const bench::Table& t = d.table;
    grid->BeginBatch();
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c)
            grid->SetCellValue(r, c, d.texts[static_cast<size_t>(r) * t.cols + c]);
    grid->EndBatch();
}

void ReadAllKept(const wxGrid* grid, int rows, int cols)
{
    size_t length = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            length += grid->GetCellValue(r, c).length();
    benchmark::DoNotOptimize(length);
}

wxGrid* EditorGrid() { return g_editor->Grid(); }

// --- The operations ----------------------------------------------------------------------------

Operation LoadTableOp()
{
    Operation op;
    op.prepareEditor = [](const SizeData& d) { Prepare(EditorGrid(), d, false); };
    op.editor = [](const SizeData& d) { g_editor->LoadTable(d.tablePath); };
    op.check = [](const SizeData& d) {
        const int last = d.table.rows - 1;
        return ExpectCell(EditorGrid(), last, 99, d.texts.back());
    };
    op.prepareFloor = [](const SizeData& d) { Prepare(g_bare, d, false); };
    op.floor = [](const SizeData& d) {
        g_bare->BeginBatch();
        for (int c = 0; c < d.table.cols; ++c)
        {
            g_bare->SetColLabelValue(c, wxString::FromUTF8(d.table.labels[c]));
            g_bare->SetColSize(c, d.table.widths[c]);
        }
        WriteAll(g_bare, d);
        g_bare->EndBatch();
    };
    op.gridOnly = [](const SizeData& d) { WriteAllPrepared(g_bare, d); };
    return op;
}

// Save As once to a path in the folder, so that Save then writes straight to it.
void SaveInto(const wxString& dir)
{
    const wxString path = dir + "/saved.tbl";
    if (g_editor->DocumentPath() == path)
        return;
    if (wxFileExists(path))
        wxRemoveFile(path);
    wxTEST_DIALOG(Command(wxID_SAVEAS), wxExpectModal<wxFileDialog>(path));
    if (g_editor->DocumentPath() != path)
        Problem("Save As", "the document did not take the name " + path);
}

Operation SaveTableOp(const wxString* dir)
{
    Operation op;
    op.prepareEditor = [dir](const SizeData& d) {
        Prepare(EditorGrid(), d, true);
        SaveInto(*dir);
    };
    op.editor = [](const SizeData&) { Command(wxID_SAVE); };
    op.check = [](const SizeData& d) {
        if (g_editor->IsModified() || !wxFileExists(g_editor->DocumentPath()))
            return std::string("the table was not saved");
        const wxULongLong size = wxFileName::GetSize(g_editor->DocumentPath());
        return size.GetValue() < d.table.CellBytes() ? std::string("the saved table is short")
                                                     : std::string();
    };
    op.prepareFloor = [](const SizeData& d) { Prepare(g_bare, d, true); };
    op.floor = [](const SizeData& d) {
        std::string out;
        g_bare->BeginBatch();
        ReadAll(g_bare, d.table.rows, d.table.cols, out);
        g_bare->EndBatch();
        benchmark::DoNotOptimize(out);
    };
    op.gridOnly = [](const SizeData& d) {
        g_bare->BeginBatch();
        ReadAllKept(g_bare, d.table.rows, d.table.cols);
        g_bare->EndBatch();
    };
    return op;
}

// What the recovery file holds the window for: the whole table formatted on the GUI thread. The
// file is written on the writer's own thread, waited for only by the check; the floor reads
// every cell as Save's does. RecoveryWriteFlushed times the write to the disk as well.
Operation RecoveryWriteOp(bool flushed)
{
    Operation op = SaveTableOp(&g_dir);
    op.prepareEditor = [](const SizeData& d) { Prepare(EditorGrid(), d, true); };
    op.editor = [flushed](const SizeData&) {
        g_editor->Recovery().WriteNow();
        if (flushed)
            g_editor->Recovery().Flush();
    };
    op.check = [](const SizeData& d) {
        g_editor->Recovery().Flush();
        const wxString path = wxString::FromUTF8(g_editor->Recovery().OwnPath());
        if (!wxFileExists(path))
            return std::string("no recovery file");
        return wxFileName::GetSize(path).GetValue() < d.table.CellBytes()
                   ? std::string("the recovery file is short")
                   : std::string();
    };
    return op;
}

// Paste with the text already in memory, as the floor has it; the clipboard's own transfer is
// timed as a part of its own, and the whole command as PasteViaClipboard.
Operation PasteOp(bool viaClipboard)
{
    Operation op;
    op.prepareEditor = [viaClipboard](const SizeData& d) {
        Prepare(EditorGrid(), d, false);
        if (viaClipboard)
            PutTextOnClipboard(d.pasteText);
    };
    if (viaClipboard)
    {
        op.editor = [](const SizeData&) { Command(wxID_PASTE); };
        // What Paste spends fetching the text from the system clipboard, as it does.
        op.partName = "clipboard";
        op.part = [](const SizeData&) {
            wxTextDataObject data;
            ReadClipboardData(data);
            benchmark::DoNotOptimize(data.GetTextLength());
        };
    }
    else
        op.editor = [](const SizeData& d) { g_editor->PasteText(d.pasteText); };
    op.check = [](const SizeData& d) {
        return ExpectCell(EditorGrid(), d.table.rows - 1, 99, d.texts.back());
    };
    op.prepareFloor = [](const SizeData& d) { Prepare(g_bare, d, false); };
    op.floor = [](const SizeData& d) {
        g_bare->BeginBatch();
        WriteAll(g_bare, d);
        g_bare->EndBatch();
    };
    op.gridOnly = [](const SizeData& d) { WriteAllPrepared(g_bare, d); };
    return op;
}

Operation CutOp()
{
    Operation op;
    op.prepareEditor = [](const SizeData& d) {
        Prepare(EditorGrid(), d, true);
        EditorGrid()->SelectAll();
    };
    op.editor = [](const SizeData&) { Command(wxID_CUT); };
    op.check = [](const SizeData& d) { return ExpectCell(EditorGrid(), d.table.rows - 1, 99, ""); };
    op.prepareFloor = [](const SizeData& d) { Prepare(g_bare, d, true); };
    op.floor = [](const SizeData& d) {
        std::string out;
        g_bare->BeginBatch();
        ReadAll(g_bare, d.table.rows, d.table.cols, out);
        for (int r = 0; r < d.table.rows; ++r)
            for (int c = 0; c < d.table.cols; ++c)
                g_bare->SetCellValue(r, c, wxString());
        g_bare->EndBatch();
        benchmark::DoNotOptimize(out);
    };
    return op;
}

Operation ClearOp()
{
    Operation op;
    op.prepareEditor = [](const SizeData& d) { Prepare(EditorGrid(), d, true); };
    op.editor = [](const SizeData&) { Command(ID_CLEAR_CELLS); };
    op.check = [](const SizeData& d) { return ExpectCell(EditorGrid(), d.table.rows - 1, 99, ""); };
    op.prepareFloor = [](const SizeData& d) { Prepare(g_bare, d, true); };
    op.floor = [](const SizeData&) {
        g_bare->BeginBatch();
        g_bare->ClearGrid();
        g_bare->EndBatch();
    };
    return op;
}

void PrepareTimeColumn(wxGrid* grid, const SizeData& d)
{
    if (grid->GetNumberRows() != d.table.rows)
        Prepare(grid, d, false);
    grid->BeginBatch();
    grid->SetColLabelValue(bench::kTimeColumn,
                           wxString::FromUTF8(d.table.labels[bench::kTimeColumn]));
    for (int r = 0; r < d.table.rows; ++r)
        grid->SetCellValue(r, bench::kTimeColumn,
                           d.texts[static_cast<size_t>(r) * d.table.cols + bench::kTimeColumn]);
    grid->EndBatch();
    grid->ClearSelection();
}

Operation AdjustOp()
{
    Operation op;
    op.prepareEditor = [](const SizeData& d) {
        PrepareTimeColumn(EditorGrid(), d);
        EditorGrid()->SelectCol(bench::kTimeColumn);
    };
    op.editor = [](const SizeData&) {
        wxTEST_DIALOG(Command(ID_ADJUST_TIMECODE), OffsetAnswer(AdjustOffset()));
    };
    op.check = [](const SizeData& d) {
        const int last = d.table.rows - 1;
        return ExpectCell(EditorGrid(), last, bench::kTimeColumn,
                          wxString::FromUTF8(d.adjusted.back()));
    };
    op.prepareFloor = [](const SizeData& d) { PrepareTimeColumn(g_bare, d); };
    op.floor = [](const SizeData& d) {
        std::string out;
        g_bare->BeginBatch();
        for (int r = 0; r < d.table.rows; ++r)
        {
            const wxScopedCharBuffer bytes = g_bare->GetCellValue(r, bench::kTimeColumn).utf8_str();
            out.append(bytes.data(), bytes.length());
            const std::string& text = d.adjusted[r];
            g_bare->SetCellValue(r, bench::kTimeColumn,
                                 wxString::FromUTF8(text.data(), text.size()));
        }
        g_bare->EndBatch();
        benchmark::DoNotOptimize(out);
    };
    return op;
}

// Insert and Delete work on half the rows, starting a quarter of the way down.
int FirstRow(const SizeData& d) { return d.table.rows / 4; }
int HalfRows(const SizeData& d) { return d.table.rows / 2; }

void PrepareFullRows(wxGrid* grid, const SizeData& d)
{
    if (grid->GetNumberRows() != d.table.rows ||
        grid->GetCellValue(d.table.rows - 1, 99) != d.texts.back() ||
        grid->GetCellValue(FirstRow(d), 0) !=
            d.texts[static_cast<size_t>(FirstRow(d)) * d.table.cols])
        Prepare(grid, d, true);
    grid->ClearSelection();
}

// The editor's grid full, with the rows Insert and Delete work on selected and the cursor on the
// first of them.
void SelectHalfTheRows(const SizeData& d)
{
    PrepareFullRows(EditorGrid(), d);
    EditorGrid()->SetGridCursor(FirstRow(d), 0);
    EditorGrid()->SelectBlock(FirstRow(d), 0, FirstRow(d) + HalfRows(d) - 1,
                              EditorGrid()->GetNumberCols() - 1);
}

Operation InsertRowsOp()
{
    Operation op;
    op.prepareEditor = SelectHalfTheRows;
    op.editor = [](const SizeData&) { Command(ID_INSERT_ROW); };
    op.check = [](const SizeData& d) {
        const int rows = EditorGrid()->GetNumberRows();
        std::string error;
        if (rows != d.table.rows + HalfRows(d))
            error = "Insert row made " + std::to_string(rows) + " rows";
        // Back to the table for the next iteration, untimed.
        EditorGrid()->ClearSelection();
        if (rows > d.table.rows)
            EditorGrid()->DeleteRows(FirstRow(d), rows - d.table.rows);
        return error;
    };
    op.prepareFloor = [](const SizeData& d) { PrepareFullRows(g_bare, d); };
    op.floor = [](const SizeData& d) {
        g_bare->BeginBatch();
        g_bare->InsertRows(FirstRow(d), HalfRows(d));
        g_bare->EndBatch();
        g_bare->DeleteRows(FirstRow(d), HalfRows(d)); // untimed: back to the table
    };
    return op;
}

void RestoreDeletedRows(wxGrid* grid, const SizeData& d)
{
    const int missing = d.table.rows - grid->GetNumberRows();
    if (missing <= 0)
        return;
    grid->InsertRows(FirstRow(d), missing);
    FillRows(grid, d, FirstRow(d), FirstRow(d) + missing);
}

Operation DeleteRowsOp()
{
    Operation op;
    op.prepareEditor = SelectHalfTheRows;
    op.editor = [](const SizeData&) { Command(ID_DELETE_ROWS); };
    op.check = [](const SizeData& d) {
        const int rows = EditorGrid()->GetNumberRows();
        std::string error;
        if (rows != d.table.rows - HalfRows(d))
            error = "Delete rows left " + std::to_string(rows) + " rows";
        EditorGrid()->ClearSelection();
        RestoreDeletedRows(EditorGrid(), d);
        return error;
    };
    op.prepareFloor = [](const SizeData& d) { PrepareFullRows(g_bare, d); };
    op.floor = [](const SizeData& d) {
        g_bare->BeginBatch();
        g_bare->DeleteRows(FirstRow(d), HalfRows(d));
        g_bare->EndBatch();
    };
    return op;
}

// --- Auto-size: the editor's View > Auto-size cols against the toolkit's AutoSizeColumns on the
// bare grid, on the Latin table and on a mostly non-Latin one. Every editor run must give the
// widths the toolkit gives the same cells; any difference fails the run.

// A table of the same shape whose cells are mostly Chinese, Arabic and Latin letters with
// combining accents: texts the editor measures cell by cell, as the toolkit does.
const SizeData& NonLatinDataFor(int rows)
{
    static std::map<int, std::unique_ptr<SizeData>> all;
    std::unique_ptr<SizeData>& d = all[rows];
    if (d)
        return *d;
    d = std::make_unique<SizeData>();
    const char* const words[] = {
        "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",             // Japanese
        "\xe9\x9f\xb3\xe9\x9f\xbf",                         // Chinese
        "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",         // Arabic
        "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",                 // Arabic
        "Cafe\xcc\x81",                                     // e and a combining acute
        "Zu\xcc\x88rich",                                   // u and a combining diaeresis
        "\xe0\xa4\xa8\xe0\xa4\xae\xe0\xa4\xb8\xe0\xa5\x8d", // Devanagari
    };
    bench::Rng rng(7);
    d->table = bench::MakeTable(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < bench::kCols; ++c)
        {
            std::string& cell = d->table.cells[static_cast<size_t>(r) * bench::kCols + c];
            // One cell in five keeps its Latin text.
            if (rng.Between(0, 4) == 0)
                continue;
            cell.clear();
            const int count = rng.Between(1, 4);
            for (int w = 0; w < count; ++w)
                cell += std::string(words[rng.Between(0, 6)]) + (w + 1 < count ? " " : "");
            cell += " " + std::to_string(rng.Between(1, 999));
        }
    for (const std::string& cell : d->table.cells)
        d->texts.push_back(wxString::FromUTF8(cell.data(), cell.size()));
    return *d;
}

std::vector<int> ColumnWidths(const wxGrid* grid)
{
    std::vector<int> widths;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        widths.push_back(grid->GetColSize(c));
    return widths;
}

// The widths the toolkit gives the table's columns, found once per table, untimed.
const std::vector<int>& ToolkitWidths(const SizeData& d)
{
    static std::map<const SizeData*, std::vector<int>> all;
    auto found = all.find(&d);
    if (found != all.end())
        return found->second;
    PrepareFullRows(g_bare, d);
    g_bare->SetDefaultColSize(50, true);
    g_bare->AutoSizeColumns(false);
    return all[&d] = ColumnWidths(g_bare);
}

Operation AutoSizeOp(const SizeData& (*data)(int rows))
{
    Operation op;
    op.prepareEditor = [data](const SizeData& d) {
        PrepareFullRows(EditorGrid(), data(d.table.rows));
        EditorGrid()->SetDefaultColSize(50, true);
    };
    op.editor = [](const SizeData&) { Command(ID_AUTOSIZE_COLS); };
    op.check = [data](const SizeData& d) {
        const std::vector<int> editor = ColumnWidths(EditorGrid());
        const std::vector<int>& toolkit = ToolkitWidths(data(d.table.rows));
        if (editor.size() != toolkit.size())
        {
            Problem("auto-size widths", "the editor's grid has another number of columns");
            return std::string("column count differs");
        }
        for (size_t c = 0; c < editor.size(); ++c)
            if (editor[c] != toolkit[c])
            {
                const wxString error =
                    wxString::Format("auto-size gave column %zu the width %d, the toolkit %d", c,
                                     editor[c], toolkit[c]);
                Problem("auto-size widths", error);
                return error.utf8_string();
            }
        return std::string();
    };
    op.prepareFloor = [data](const SizeData& d) {
        PrepareFullRows(g_bare, data(d.table.rows));
        g_bare->SetDefaultColSize(50, true);
    };
    op.floor = [](const SizeData&) {
        g_bare->BeginBatch();
        g_bare->AutoSizeColumns(false);
        g_bare->EndBatch();
    };
    return op;
}

// --- The clipboard: Copy and Cut against reading every cell (and emptying it, for Cut); Paste of
// this program's own block, and of a block another program (xclip) serves, against the Paste
// floor. PasteOther also times the toolkit's own fetch of that text ("clipboard"): its target is
// the floor plus 1.1 times that fetch.

std::string ExpectOwnClipboard(const std::string& want)
{
    const std::shared_ptr<const std::string> own = OwnClipboardBytes();
    if (!own)
        return "the clipboard holds no block of the editor's";
    return *own == want ? std::string() : std::string("the clipboard holds other bytes");
}

Operation CopyOp(int id)
{
    Operation op;
    op.prepareEditor = [](const SizeData& d) {
        PrepareFullRows(EditorGrid(), d);
        EditorGrid()->SelectAll();
    };
    op.editor = [id](const SizeData&) { Command(id); };
    op.check = [id](const SizeData& d) {
        return ExpectOwnClipboard(id == ID_COPY_TAB_SEPARATED ? d.tabSeparatedBytes : d.pasteBytes);
    };
    op.prepareFloor = [](const SizeData& d) { PrepareFullRows(g_bare, d); };
    op.floor = [](const SizeData& d) {
        std::string out;
        g_bare->BeginBatch();
        ReadAll(g_bare, d.table.rows, d.table.cols, out);
        g_bare->EndBatch();
        benchmark::DoNotOptimize(out);
    };
    return op;
}

// Another program takes the clipboard with the bytes and stays to serve them.
void OtherProgramTakesClipboard(const std::string& bytes)
{
    FILE* xclip = popen("xclip -selection clipboard -i >/dev/null 2>&1", "w");
    if (!xclip)
    {
        Problem("xclip", "could not be started");
        return;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), xclip) == bytes.size();
    if (pclose(xclip) != 0 || !written)
        Problem("xclip", "did not take the clipboard");
    // The editor hears of it before the timing starts.
    PumpFor(5);
}

Operation PasteFromClipboardOp(bool own)
{
    Operation op = PasteOp(false);
    op.prepareEditor = [own](const SizeData& d) {
        if (own)
        {
            // The whole table copied in the editor, then a fresh empty grid to paste into.
            PrepareFullRows(EditorGrid(), d);
            EditorGrid()->SelectAll();
            Command(wxID_COPY);
        }
        else
            OtherProgramTakesClipboard(d.pasteBytes);
        Prepare(EditorGrid(), d, false);
    };
    op.editor = [](const SizeData&) { Command(wxID_PASTE); };
    if (!own)
    {
        op.partName = "clipboard";
        op.part = [](const SizeData&) {
            wxTextDataObject data;
            ReadClipboardData(data, wxDF_UNICODETEXT);
            benchmark::DoNotOptimize(data.GetTextLength());
        };
    }
    return op;
}

void RegisterAll()
{
    const std::pair<const char*, std::function<Operation()>> ops[] = {
        {"LoadTable", LoadTableOp},
        {"SaveTable", [] { return SaveTableOp(&g_dir); }},
        {"SaveTableDisk", [] { return SaveTableOp(&g_diskDir); }},
        {"Paste", [] { return PasteOp(false); }},
        {"PasteViaClipboard", [] { return PasteOp(true); }},
        {"Cut", CutOp},
        {"Copy", [] { return CopyOp(wxID_COPY); }},
        {"CopyTabSeparated", [] { return CopyOp(ID_COPY_TAB_SEPARATED); }},
        {"PasteOwn", [] { return PasteFromClipboardOp(true); }},
        {"PasteOther", [] { return PasteFromClipboardOp(false); }},
        {"Clear", ClearOp},
        {"AdjustTimecode", AdjustOp},
        {"InsertRows", InsertRowsOp},
        {"DeleteRows", DeleteRowsOp},
        {"AutoSizeCols", [] { return AutoSizeOp(DataFor); }},
        {"RecoveryWrite", [] { return RecoveryWriteOp(false); }},
        {"RecoveryWriteFlushed", [] { return RecoveryWriteOp(true); }},
    };
    // Small tables take several iterations per repetition; large ones one.
    for (int rows : {100, 10000})
        for (const auto& [name, make] : ops)
        {
            const Operation op = make();
            benchmark::RegisterBenchmark(("GUI/" + std::string(name)).c_str(),
                                         [op](benchmark::State& state) { RunPaired(state, op); })
                ->Arg(rows)
                ->UseManualTime()
                ->Iterations(rows <= 100 ? 10 : 1)
                ->Unit(benchmark::kMillisecond);
        }
    // Every cell of the non-Latin table is measured, by the toolkit and by the editor alike:
    // 1,000 rows keep an iteration to seconds, and two of them share the load more evenly.
    for (int rows : {100, 1000})
    {
        const Operation op = AutoSizeOp(NonLatinDataFor);
        benchmark::RegisterBenchmark("GUI/AutoSizeColsNonLatin",
                                     [op](benchmark::State& state) { RunPaired(state, op); })
            ->Arg(rows)
            ->UseManualTime()
            ->Iterations(rows <= 100 ? 10 : 2)
            ->Unit(benchmark::kMillisecond);
    }
}

void CreateWindows()
{
    g_editor = new TavrelFrame("");
    g_editor->Show(true);

    g_bareFrame = new wxFrame(nullptr, wxID_ANY, "Bare grid");
    g_bare = new wxGrid(g_bareFrame, wxID_ANY);
    g_bare->CreateGrid(100, bench::kCols);
    g_bareFrame->SetSize(g_editor->GetSize());
    g_bareFrame->Show(true);
    PumpFor(200);
}

// A fresh folder under base, removed at the end of the run.
wxString MakeDir(const wxString& base)
{
    wxString dir = wxFileName::CreateTempFileName(base + "/tavrel-bench");
    wxRemoveFile(dir);
    wxMkdir(dir);
    return dir;
}

wxString FromEnv(const char* name, const wxString& otherwise)
{
    const char* value = std::getenv(name);
    return value && *value ? wxString(value) : otherwise;
}

} // namespace

int main(int argc, char** argv)
{
    // The window is measured with the heap the program itself runs with; the bare grid beside
    // it shares the process, and so the setting.
    KeepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "gui_bench: the toolkit did not start (no display?)\n");
        return 2;
    }
    wxSetAssertHandler(OnAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    NoUnexpectedDialogs guard;
    guard.Register();

    // TAVREL_BENCH_DIR holds the tables and the saves; TAVREL_BENCH_DISK_DIR the disk saves.
    g_dir = MakeDir(FromEnv("TAVREL_BENCH_DIR", wxFileName::GetTempDir()));
    g_diskDir = MakeDir(FromEnv("TAVREL_BENCH_DISK_DIR", "/var/tmp"));
    // Recovery files go to the disk folder, as they would to the user's state folder, unless
    // the caller names another.
    ::setenv("XDG_STATE_HOME", g_diskDir.utf8_str(), 0);

    int result = 0;
    {
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        CreateWindows();
        RegisterAll();
        RegisterLongTextBenchmarks(g_editor, g_bareFrame);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_editor->History().ClearCommands();
        g_editor->Destroy();
        g_bareFrame->Destroy();
        PumpFor(20);
    }
    wxFileName::Rmdir(g_dir, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Rmdir(g_diskDir, wxPATH_RMDIR_RECURSIVE);
    guard.Unregister();
    wxEntryCleanup();
    if (g_problems)
    {
        std::fprintf(stderr, "gui_bench: %d problem(s)\n", g_problems);
        result = 1;
    }
    return result;
}
