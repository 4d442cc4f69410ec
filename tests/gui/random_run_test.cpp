// A long random run on the real window: thousands of operator actions chosen from a fixed seed,
// each followed by the checks that must always hold. The title carries the modified mark exactly
// when the document is modified; a saved file holds what the table formats to; opening it again
// (after every save, and later in the run) gives back the stored part of the table; Undo then
// Redo restores the table exactly.
//
// Short by default. Longer runs and other seeds come from the environment:
//   TAVREL_RANDOM_SEED=n      the seed (default 20240611)
//   TAVREL_RANDOM_STEPS=n     the number of steps
//   TAVREL_RANDOM_SECONDS=n   run for this long instead (steps are then unbounded)
//   TAVREL_RANDOM_TRACE=1     print each step as it starts, for a run that crashes
// A failure names the seed and step; the same seed with TAVREL_RANDOM_STEPS set to that step
// replays the run up to it.
#include "gui_test.h"
#include "toolkit_messages.h"

#include "files/recovery_ui.h"
#include "files/stored_area.h"
#include "files/table_format.h"
#include "grid/grid_table.h"
#include "grid/ids.h"
#include "grid/table_change.h"
#include "grid/text_bytes.h"
#include "table/column_kind.h"
#include "table/memory_table.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/time.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using FileDialog = wxExpectModal<wxFileDialog>;
using Prompt = wxExpectModal<wxMessageDialog>;
using LabelDialog = wxExpectModal<MyLabelDialog>;
using OffsetDialog = wxExpectModal<TimeCodeDialog>;

long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// A plain copy of a table's texts, labels and widths, taken before the grid changes.
class TableCopy : public TableAccess
{
public:
    explicit TableCopy(const TableAccess& from)
        : m_rows(from.Rows()), m_cols(from.Cols()), m_cells(size_t(m_rows) * m_cols)
    {
        for (int c = 0; c < m_cols; ++c)
        {
            m_labels.push_back(from.ColLabel(c));
            m_widths.push_back(from.ColWidth(c));
        }
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < m_cols; ++c)
                m_cells[Index(r, c)] = from.Cell(r, c);
    }
    int Rows() const override { return m_rows; }
    int Cols() const override { return m_cols; }
    std::string Cell(int r, int c) const override
    {
        return Inside(r, c) ? m_cells[Index(r, c)] : std::string();
    }
    std::string ColLabel(int c) const override
    {
        return c >= 0 && c < m_cols ? m_labels[c] : std::string();
    }
    int ColWidth(int c) const override { return c >= 0 && c < m_cols ? m_widths[c] : 0; }
    void SetCell(int, int, const std::string&) override {}
    void SetColLabel(int, const std::string&) override {}
    void SetColWidth(int, int) override {}
    void SetRowLabel(int, const std::string&) override {}

private:
    bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < m_rows && c < m_cols; }
    size_t Index(int r, int c) const { return size_t(r) * m_cols + c; }
    int m_rows, m_cols;
    std::vector<std::string> m_cells;
    std::vector<std::string> m_labels;
    std::vector<int> m_widths;
};

// What a table file keeps of a table: the stored columns, and the rows up to the one that ends
// the list, that row ending with its "-1". Everything else reads as empty. Opening the saved file
// must give back exactly this.
class StoredPart : public TableAccess
{
public:
    explicit StoredPart(const TableAccess& table) : m_table(table), m_area(FindStoredArea(table)) {}
    int Rows() const override { return m_table.Rows(); }
    int Cols() const override { return m_table.Cols(); }
    std::string Cell(int r, int c) const override
    {
        if (IsStored(m_area, r, c))
            return m_table.Cell(r, c);
        return r == m_area.endRow && c == m_area.endCol ? "-1" : std::string();
    }
    std::string ColLabel(int c) const override { return m_table.ColLabel(c); }
    int ColWidth(int c) const override { return m_table.ColWidth(c); }
    void SetCell(int, int, const std::string&) override {}
    void SetColLabel(int, const std::string&) override {}
    void SetColWidth(int, int) override {}
    void SetRowLabel(int, const std::string&) override {}

private:
    const TableAccess& m_table;
    StoredArea m_area;
};

// Every text of a table that a table file can hold: the cells that are not empty, and the labels
// of the columns up to lastCol.
std::string Contents(const TableAccess& table, int lastCol)
{
    std::ostringstream out;
    for (int r = 0; r < table.Rows(); ++r)
        for (int c = 0; c < table.Cols(); ++c)
        {
            const std::string text = table.Cell(r, c);
            if (!text.empty())
                out << r << "," << c << "=" << text << "\n";
        }
    for (int c = 0; c <= lastCol && c < table.Cols(); ++c)
        out << "label " << c << "=" << table.ColLabel(c) << "\n";
    return out.str();
}

// What a saved table holds, to be found again when the file is opened.
struct SavedContents
{
    std::string contents;
    int lastCol = 0;
};

SavedContents ContentsSaved(const TableAccess& table)
{
    const int lastCol = FindStoredArea(table).lastCol;
    return {Contents(StoredPart(table), lastCol), lastCol};
}

// Whether saving the table leaves out cells that hold text (the save then says so).
bool LeavesTextOut(const TableAccess& table)
{
    return FindLeftOut(
               table.Rows(), table.Cols(), [&](int r, int c) { return table.Cell(r, c).empty(); },
               FindStoredArea(table))
        .Any();
}

// Everything Undo and Redo must restore: texts, labels, widths, colours, the shape.
using Snapshot = GridSnapshot;

Snapshot Take(const wxGrid* grid) { return TakeSnapshot(grid); }

std::string Describe(const Snapshot& a, const Snapshot& b) { return DescribeDifference(a, b); }

class RandomRunTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        seed = static_cast<unsigned>(EnvNumber("TAVREL_RANDOM_SEED", 20240611));
        random.seed(seed);
        AnswerPopups();
    }

    void AnswerPopups()
    {
        // Ctrl-click on a time column offers Adjust Timecode; the operator picks it and
        // answers the offset dialog.
        frame->SetPopupShower([this](wxMenu& menu, const wxPoint&) {
            ASSERT_NE(menu.FindItem(ID_ADJUST_TIMECODE), nullptr);
            wxCommandEvent pick(wxEVT_MENU, ID_ADJUST_TIMECODE);
            pick.SetEventObject(frame);
            const int h = Pick(3), m = Pick(60), s = Pick(60), f = Pick(30);
            const bool up = Chance(50);
            const int answer = Chance(85) ? wxID_OK : wxID_CANCEL;
            ++counts["offset dialogs"];
            wxTEST_DIALOG(frame->ProcessWindowEvent(pick), OffsetDialog(h, m, s, f, up, answer));
        });
    }

    void TearDown() override
    {
        // A run can end with the document modified; drop it without a question.
        if (frame && frame->IsModified())
        {
            wxTEST_DIALOG(Command(wxID_NEW), Prompt(wxNO));
        }
        FrameTest::TearDown();
    }

    // ---- random choices --------------------------------------------------------------------

    int Pick(int n) { return n <= 1 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }
    int Row() { return Pick(frame->Grid()->GetNumberRows()); }
    int Col() { return Pick(frame->Grid()->GetNumberCols()); }
    // Rows and columns near the top left hold most of the table, as in real shows.
    int NearRow() { return Chance(70) ? Pick(std::min(12, Grid()->GetNumberRows())) : Row(); }
    int NearCol() { return Chance(70) ? Pick(std::min(8, Grid()->GetNumberCols())) : Col(); }

    // Bytes an operator or an old file may put in a cell: words, digits for time expansion,
    // quotes, spaces, tabs, line breaks, "-1", accented letters in UTF-8 and in an 8-bit code
    // page.
    std::string RandomBytes()
    {
        static const char* const pieces[] = {"a",
                                             "Cue",
                                             "b",
                                             "Intro",
                                             "x y",
                                             " ",
                                             "  ",
                                             "\"",
                                             "\"\"",
                                             "\t",
                                             "\n",
                                             "\r",
                                             "\r\n",
                                             "-1",
                                             "-",
                                             "1",
                                             "12",
                                             "1234",
                                             "123456",
                                             "00:00:10:00",
                                             "01:02:03:04",
                                             ":",
                                             "(",
                                             ")",
                                             "(time)",
                                             "(file)",
                                             "(date)",
                                             "/media/a.wav",
                                             "C:\\snd\\b.wav",
                                             "\xc3\xa9",
                                             "\xe6\x97\xa5",
                                             "\xe9",
                                             "\xff",
                                             "\x80",
                                             "\xc3",
                                             "'",
                                             ",",
                                             "0",
                                             "99",
                                             "29",
                                             "59"};
        const int count = Chance(10) ? Pick(20) : Pick(4) + (Chance(80) ? 1 : 0);
        std::string bytes;
        for (int i = 0; i < count; ++i)
            bytes += pieces[Pick(sizeof pieces / sizeof *pieces)];
        if (Chance(5))
            bytes = "-1";
        return bytes;
    }
    wxString RandomText() { return BytesToText(RandomBytes()); }

    // What a clipboard may hold: cells in the quoted form, a spreadsheet block, or anything.
    std::string RandomClipboard()
    {
        std::string text;
        const int form = Pick(3);
        const int lines = Pick(4) + 1;
        for (int l = 0; l < lines; ++l)
        {
            const int cells = Pick(4) + 1;
            for (int c = 0; c < cells; ++c)
            {
                if (form == 0)
                {
                    std::string cell = RandomBytes();
                    std::string quoted;
                    for (char ch : cell)
                        if (ch != '\n' && ch != '\r')
                            quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                    text += "\"" + quoted + "\" ";
                }
                else if (form == 1)
                    text += (c ? "\t" : "") + RandomBytes();
                else
                    text += RandomBytes();
            }
            text += Chance(80) ? "\n" : "\r\n";
        }
        return text;
    }

    // ---- actions ---------------------------------------------------------------------------

    wxGrid* Grid() const { return frame->Grid(); }

    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        Pump(0);
    }

    void Event(wxEventType type, int row, int col, bool ctrl = false, bool shift = false)
    {
        wxKeyboardState keys(ctrl, shift, false, false);
        wxGridEvent event(Grid()->GetId(), type, Grid(), row, col, -1, -1, true, keys);
        Grid()->ProcessWindowEvent(event);
        Pump(0);
    }

    void MoveCursor(int row, int col)
    {
        if (row >= 0 && col >= 0)
        {
            Grid()->SetGridCursor(row, col);
            Pump(0);
        }
    }

    void PutOnClipboard(const std::string& bytes) { PutBytesOnClipboard(bytes); }

    // A column whose label passes the test, or any near column when none does.
    int ColumnWhere(bool (*test)(const std::string& label))
    {
        std::vector<int> found;
        for (int c = 0; c < Grid()->GetNumberCols(); ++c)
            if (test(TextToBytes(Grid()->GetColLabelValue(c))))
                found.push_back(c);
        return found.empty() ? NearCol() : found[Pick(static_cast<int>(found.size()))];
    }

    void RandomSelection()
    {
        wxGrid* g = Grid();
        switch (Pick(5))
        {
        case 0:
        {
            const int top = NearRow(), left = NearCol();
            const int bottom = std::min(g->GetNumberRows() - 1, top + Pick(4));
            const int right = std::min(g->GetNumberCols() - 1, left + Pick(3));
            g->SelectBlock(top, left, bottom, right, Chance(30));
            break;
        }
        case 1:
            g->SelectRow(NearRow(), Chance(30));
            break;
        case 2:
            g->SelectCol(NearCol(), Chance(30));
            break;
        case 3:
            Event(wxEVT_GRID_LABEL_LEFT_CLICK, Chance(50) ? NearRow() : -1, -1, false, Chance(30));
            break;
        default:
            g->ClearSelection();
            break;
        }
        Pump(0);
    }

    std::string EditCell()
    {
        const int row = NearRow(), col = NearCol();
        MoveCursor(row, col);
        // With editing switched off the operator soon switches it on again.
        if (!Grid()->IsEditable() && Chance(50))
        {
            frame->GetMenuBar()->Check(ID_EDITABLE, true);
            Send(ID_EDITABLE);
        }
        if (!Grid()->CanEnableCellControl())
            return "edit (not editable)";
        EditInPlace(row, col, RandomText());
        return "edit " + std::to_string(row) + "," + std::to_string(col);
    }

    std::string Click()
    {
        const int row = NearRow(), col = NearCol();
        if (Chance(50))
            Grid()->ClearSelection();
        Event(wxEVT_GRID_CELL_LEFT_CLICK, row, col);
        MoveCursor(row, col);
        return "click " + std::to_string(row) + "," + std::to_string(col);
    }

    std::string CtrlClick()
    {
        // Mostly on a time column, where Adjust Timecode is offered, often over a block of it.
        const int row = NearRow();
        const int col = Chance(80) ? ColumnWhere(IsTimeColumn) : NearCol();
        if (Chance(50))
        {
            const int bottom = std::min(Grid()->GetNumberRows() - 1, row + Pick(6));
            const int right = std::min(Grid()->GetNumberCols() - 1, col + (Chance(20) ? 1 : 0));
            Grid()->SelectBlock(row, col, bottom, right, Chance(20));
        }
        else if (Chance(40))
        {
            RandomSelection();
        }
        Event(wxEVT_GRID_CELL_LEFT_CLICK, row, col, true);
        return "ctrl-click " + std::to_string(row) + "," + std::to_string(col);
    }

    std::string DoubleClick()
    {
        // Often on a file column, where an empty cell opens the file chooser.
        const int row = NearRow();
        const int col = Chance(50) ? ColumnWhere(IsFileColumn) : NearCol();
        // An empty cell of a file column opens the file chooser.
        const bool chooser = SafeCellValue(Grid(), row, col).empty() &&
                             IsFileColumn(TextToBytes(Grid()->GetColLabelValue(col)));
        if (chooser)
        {
            const wxString path = dir.File(BytesToText("clip" + RandomBytes() + ".wav"));
            wxTEST_DIALOG(Event(wxEVT_GRID_CELL_LEFT_DCLICK, row, col),
                          FileDialog(path, Chance(80) ? wxID_OK : wxID_CANCEL));
            ++counts["file choosers"];
        }
        else
        {
            Event(wxEVT_GRID_CELL_LEFT_DCLICK, row, col);
        }
        return "double-click " + std::to_string(row) + "," + std::to_string(col);
    }

    std::string Enter()
    {
        frame->Entry()->ChangeValue(RandomText());
        PressEnter();
        return "enter";
    }

    std::string Relabel()
    {
        const int col = NearCol();
        const ColumnKind kinds[] = {ColumnKind::Plain, ColumnKind::File, ColumnKind::Date,
                                    ColumnKind::Time, ColumnKind::Time};
        const ColumnKind kind = kinds[Pick(5)];
        const wxString name = Chance(30) ? wxString() : RandomText();
        wxTEST_DIALOG(Event(wxEVT_GRID_LABEL_LEFT_DCLICK, -1, col),
                      LabelDialog(name, kind, Chance(85) ? wxID_OK : wxID_CANCEL));
        ++counts["label dialogs"];
        return "relabel " + std::to_string(col);
    }

    std::string Clipboard()
    {
        if (Chance(50))
            RandomSelection();
        else
            MoveCursor(NearRow(), NearCol());
        switch (Pick(4))
        {
        case 0:
            Send(wxID_COPY);
            return "copy";
        case 1:
            Send(wxID_CUT);
            return "cut";
        case 2:
            Send(wxID_PASTE); // whatever the last copy or cut left
            return "paste copied";
        default:
            PutOnClipboard(RandomClipboard());
            Send(wxID_PASTE);
            return "paste text";
        }
    }

    std::string InsertOrDelete()
    {
        wxGrid* g = Grid();
        const int rows = g->GetNumberRows(), cols = g->GetNumberCols();
        int what = Pick(4);
        // A grid grown large shrinks again.
        if (what == 0 && rows > 160)
            what = 2;
        if (what == 1 && cols > 130)
            what = 3;
        switch (what)
        {
        case 0:
        {
            g->SelectRow(NearRow());
            for (int i = Pick(3); i > 0; --i)
                g->SelectRow(NearRow(), true);
            g->SetGridCursor(NearRow(), g->GetGridCursorCol() < 0 ? 0 : g->GetGridCursorCol());
            Pump(0);
            Send(ID_INSERT_ROW);
            return "insert rows";
        }
        case 1:
            MoveCursor(NearRow(), NearCol());
            Send(ID_INSERT_COL);
            return "insert column";
        case 2:
        {
            RandomSelection();
            // Keep a row: a grid without rows cannot get one back.
            int selected = 0;
            for (int r = 0; r < rows; ++r)
                selected += g->IsInSelection(r, 0) ? 1 : 0;
            if (selected >= rows - 1 || rows < 20)
                return "delete rows (would empty the grid)";
            Send(ID_DELETE_ROWS);
            return "delete rows";
        }
        default:
        {
            RandomSelection();
            int selected = 0;
            for (int c = 0; c < cols; ++c)
                selected += g->IsInSelection(0, c) ? 1 : 0;
            if (selected >= cols - 1 || cols < 20)
                return "delete columns (would empty the grid)";
            Send(ID_DELETE_COLS);
            return "delete columns";
        }
        }
    }

    std::string View()
    {
        const int ids[] = {ID_EDITABLE, ID_COL_DRAG_RESIZE, ID_GRID_DRAG_RESIZE, ID_GRID_LINES,
                           ID_AUTOSIZE_COLS};
        const int id = ids[Pick(5)];
        if (id != ID_AUTOSIZE_COLS)
        {
            // The operator picking a check item: the mark flips, then the command arrives.
            wxMenuBar* bar = frame->GetMenuBar();
            bar->Check(id, !bar->IsChecked(id));
        }
        Send(id);
        return "view " + std::to_string(id);
    }

    std::string UndoRedo()
    {
        Grid()->SetFocus();
        Pump(0);
        switch (Pick(3))
        {
        case 0:
            Send(wxID_UNDO);
            return "undo";
        case 1:
            Send(wxID_REDO);
            return "redo";
        default:
        {
            if (!frame->GetMenuBar()->IsEnabled(wxID_UNDO))
                return "undo-redo (nothing to undo)";
            const Snapshot before = Take(Grid());
            const bool modified = frame->IsModified();
            Send(wxID_UNDO);
            Send(wxID_REDO);
            const Snapshot after = Take(Grid());
            EXPECT_TRUE(after == before) << Describe(before, after);
            // Back where it was: a table that matched its file still does. (A modified mark
            // may go, when the steps since the save changed nothing.)
            if (!modified)
            {
                EXPECT_FALSE(frame->IsModified());
            }
            return "undo then redo";
        }
        }
    }

    wxString RandomSavePath()
    {
        const char* names[] = {"run0.tbl", "run1.tbl", "run2", "sub/run3.tbl", "run4.tbl"};
        return dir.File(names[Pick(5)]);
    }

    // The path the program writes for a name typed into Save As.
    static wxString Written(const wxString& typed)
    {
        return typed.Contains(".tbl") ? typed : typed + ".tbl";
    }

    // Answers the Save As dialog with the path, the overwrite question when it comes, and the
    // note about cells left out when the table has text outside its cue list; askedFirst when
    // the save-before question comes before them all (answered Yes).
    void SaveAsAnswered(const wxString& path, bool leavesOut, const std::function<void()>& act,
                        bool askedFirst = false)
    {
        const Prompt saveFirst(wxYES), overwrite(wxYES), noted(wxID_OK);
        const FileDialog dialog(path);
        wxTestingModalHook hook(__FILE__, __LINE__, __WXFUNCTION__);
        if (askedFirst)
            hook.AddExpectation(saveFirst);
        hook.AddExpectation(dialog);
        if (wxFileExists(Written(path)))
            hook.AddExpectation(overwrite);
        if (leavesOut)
            hook.AddExpectation(noted);
        act();
        hook.CheckUnmetExpectations();
    }

    std::string Save()
    {
        const TableFiles expected = FormatTableFiles(GridTable(Grid()));
        const TableCopy copy{GridTable(Grid())};
        const bool leavesOut = LeavesTextOut(copy);
        wxString path;
        std::string what;
        if (frame->IsUntitled() || Chance(40))
        {
            path = RandomSavePath();
            // Save on an untitled table asks for a name as Save As does.
            const int id = frame->IsUntitled() && Chance(50) ? wxID_SAVE : wxID_SAVEAS;
            SaveAsAnswered(path, leavesOut, [this, id] { Send(id); });
            path = Written(path);
            what = "save as " + std::string(path.AfterLast('/').utf8_str());
        }
        else if (leavesOut)
        {
            path = frame->DocumentPath();
            wxTEST_DIALOG(Send(wxID_SAVE), Prompt(wxID_OK));
            what = "save";
        }
        else
        {
            path = frame->DocumentPath();
            Send(wxID_SAVE);
            what = "save";
        }
        if (leavesOut)
        {
            what += " (leaving text out)";
            ++counts["saves leaving text out"];
        }
        // A save that leaves text out keeps the table marked.
        EXPECT_EQ(frame->IsModified(), leavesOut) << "saved: " << path.utf8_str();
        ExpectSaved(path, expected, copy);
        if (Chance(40) && wxFileExists(path))
        {
            Reopen(path);
            what += " and reopen";
        }
        return what;
    }

    // A save just wrote the table's files at the path; opening it later must give back the
    // stored part of the table as it was.
    void ExpectSaved(const wxString& path, const TableFiles& expected, const TableCopy& copy)
    {
        EXPECT_EQ(ReadBytes(path), expected.table) << "saved table file " << path.utf8_str();
        EXPECT_EQ(ReadBytes(path.BeforeLast('.') + ".txt"), expected.cueList)
            << "saved cue list " << path.utf8_str();
        saved[path] = ContentsSaved(copy);
        ++counts["saves"];
        ExpectReloads(path, copy);
    }

    // Opens the file with the Open command of a second, hidden window, so the run's own window
    // keeps its history; that window must hold what was saved there.
    void ExpectReloads(const wxString& path, const TableCopy& copy)
    {
        // A new window resets the remembered cell, which is the run's window's state.
        const int32_t row = g_clickedRow, col = g_clickedCol;
        auto* other = new TavrelFrame("");
        wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
        open.SetEventObject(other);
        wxTEST_DIALOG(other->ProcessWindowEvent(open), FileDialog(path));
        // Its grid grows to whatever the file holds: all of it comes back.
        const SavedContents expected = ContentsSaved(copy);
        EXPECT_EQ(Contents(GridTable(other->Grid()), expected.lastCol), expected.contents)
            << "opened again " << path.utf8_str();
        EXPECT_FALSE(other->IsModified());
        other->Destroy();
        g_clickedRow = row;
        g_clickedCol = col;
        Pump(0);
    }

    // Opens a saved file with the Open command; it must give back what was saved there.
    void Reopen(const wxString& path)
    {
        if (frame->IsModified())
        {
            wxTEST_DIALOG(Send(wxID_OPEN), Prompt(wxNO), FileDialog(path));
        }
        else
        {
            wxTEST_DIALOG(Send(wxID_OPEN), FileDialog(path));
        }
        EXPECT_FALSE(frame->IsModified());
        EXPECT_EQ(frame->FileName(), path.AfterLast('/'));
        ++counts["reopens"];
        const auto it = saved.find(path);
        if (it != saved.end())
        {
            EXPECT_EQ(Contents(GridTable(Grid()), it->second.lastCol), it->second.contents)
                << "reopened " << path.utf8_str();
        }
    }

    std::string OpenSaved()
    {
        if (saved.empty())
            return "open (nothing saved yet)";
        auto it = saved.begin();
        std::advance(it, Pick(static_cast<int>(saved.size())));
        Reopen(it->first);
        return "open " + std::string(it->first.AfterLast('/').utf8_str());
    }

    // The program dies with the table as it is. Its recovery file, written as the timer would
    // write it, is left behind as a killed program leaves it; a new window offers it, and
    // Recover gives back exactly the table the old window had, under its name and modified.
    std::string Restart()
    {
        if (!frame->IsModified())
            return "restart (nothing to recover)";
        RecoveryKeeper& keeper = frame->Recovery();
        keeper.WriteNow();
        keeper.Flush();
        const std::string orphan = keeper.Folder() + "/1-killed.recovery";
        std::filesystem::copy_file(keeper.OwnPath(), orphan,
                                   std::filesystem::copy_options::overwrite_existing);
        const TableCopy before{GridTable(Grid())};
        const wxString path = frame->DocumentPath();
        const bool untitled = frame->IsUntitled();
        // The old window goes without a word and without its own recovery file.
        keeper.Closing(true);
        Close();
        Open("");
        AnswerPopups();
        bool recovered = false;
        wxTEST_DIALOG(recovered = frame->OfferRecovery(), Prompt(wxYES));
        EXPECT_TRUE(recovered);
        EXPECT_FALSE(std::filesystem::exists(orphan));
        EXPECT_TRUE(frame->IsModified());
        EXPECT_EQ(frame->IsUntitled(), untitled);
        if (!untitled)
        {
            EXPECT_EQ(frame->DocumentPath(), path);
        }
        const GridTable after(Grid());
        std::string differences;
        for (int c = 0; c < before.Cols(); ++c)
        {
            if (after.ColLabel(c) != before.ColLabel(c) || after.ColWidth(c) != before.ColWidth(c))
                differences += "column " + std::to_string(c) + "\n";
        }
        for (int r = 0; r < std::max(before.Rows(), after.Rows()); ++r)
            for (int c = 0; c < std::max(before.Cols(), after.Cols()); ++c)
                if (after.Cell(r, c) != before.Cell(r, c) && differences.size() < 400)
                    differences += std::to_string(r) + "," + std::to_string(c) + ": was \"" +
                                   before.Cell(r, c) + "\", recovered \"" + after.Cell(r, c) +
                                   "\"\n";
        EXPECT_EQ(differences, "") << "recovery did not give back the table";
        ++counts["restarts"];
        return "restart and recover";
    }

    std::string New()
    {
        if (!frame->IsModified())
        {
            Send(wxID_NEW);
            return "new";
        }
        if (Chance(70))
        {
            wxTEST_DIALOG(Send(wxID_NEW), Prompt(wxNO));
            return "new, dropping changes";
        }
        if (Chance(30))
        {
            // Escape (or Cancel) on the question: nothing changes.
            const Snapshot before = Take(Grid());
            const wxString name = frame->FileName();
            wxTEST_DIALOG(Send(Chance(50) ? wxID_NEW : wxID_OPEN), Prompt(wxCANCEL));
            EXPECT_TRUE(Take(Grid()) == before) << Describe(before, Take(Grid()));
            EXPECT_TRUE(frame->IsModified());
            EXPECT_EQ(frame->FileName(), name);
            return "new or open, cancelled";
        }
        // Yes: the table is saved first; an untitled one goes through Save As. A save that
        // leaves text out says so, and New stops there.
        const TableFiles expected = FormatTableFiles(GridTable(Grid()));
        const TableCopy copy{GridTable(Grid())};
        const bool leavesOut = LeavesTextOut(copy);
        wxString path = frame->DocumentPath();
        if (frame->IsUntitled())
        {
            const wxString typed = RandomSavePath();
            path = Written(typed);
            SaveAsAnswered(
                typed, leavesOut, [this] { Send(wxID_NEW); }, true);
        }
        else if (leavesOut)
        {
            wxTEST_DIALOG(Send(wxID_NEW), Prompt(wxYES), Prompt(wxID_OK));
        }
        else
        {
            wxTEST_DIALOG(Send(wxID_NEW), Prompt(wxYES));
        }
        EXPECT_EQ(frame->IsUntitled(), !leavesOut);
        EXPECT_EQ(frame->IsModified(), leavesOut);
        ExpectSaved(path, expected, copy);
        return leavesOut ? "new, stopped by text left out" : "new, saving first";
    }

    std::string Clear()
    {
        Send(ID_CLEAR_CELLS);
        return "clear";
    }

    // A table file larger than the working grid, as the operator saves after inserting rows
    // and columns, is opened: every row and column of it comes back.
    std::string OpenLarger()
    {
        const int rows = 100 + Pick(40), cols = 100 + Pick(8);
        MemoryTable table(rows, cols, 50);
        for (int c = 0; c < cols; ++c)
            if (Chance(20))
            {
                // Labels never hold a line break.
                std::string label = RandomBytes();
                label.erase(std::remove_if(label.begin(), label.end(),
                                           [](char b) { return b == '\r' || b == '\n'; }),
                            label.end());
                table.SetColLabel(c, label);
            }
        const int listEnd = Chance(30) ? rows : rows - 1 - Pick(3);
        for (int r = 0; r < listEnd; ++r)
        {
            table.SetCell(r, 0, "cue " + std::to_string(r));
            const int filled = Chance(5) ? cols : Pick(6);
            for (int c = 1; c < filled; ++c)
                table.SetCell(r, c, "t" + std::to_string(Pick(100)));
        }
        const wxString path = dir.File("large.tbl");
        const std::string bytes = FormatTableFiles(table).table;
        WriteBytes(path, bytes);
        saved[path] = ContentsSaved(table);
        Reopen(path);
        EXPECT_GE(Grid()->GetNumberRows(), std::min(listEnd + 1, rows));
        EXPECT_GE(Grid()->GetNumberCols(), FindStoredArea(table).lastCol + 1);
        return "open a larger table";
    }

    // The cursor walks over cells, time and date columns among them, by keys: an empty cell
    // never gets text, and a walk that changes nothing marks nothing.
    std::string Walk()
    {
        wxGrid* g = Grid();
        MoveCursor(NearRow(), Chance(60) ? ColumnWhere(IsDateOrTimeColumn) : NearCol());
        const Snapshot before = Take(g);
        const bool modified = frame->IsModified();
        for (int i = Pick(8) + 1; i > 0; --i)
        {
            switch (Pick(4))
            {
            case 0:
                g->MoveCursorDown(false);
                break;
            case 1:
                g->MoveCursorUp(false);
                break;
            case 2:
                g->MoveCursorRight(false);
                break;
            default:
                g->MoveCursorLeft(false);
                break;
            }
            Pump(0);
        }
        const Snapshot after = Take(g);
        for (const auto& [cell, text] : after.texts)
            EXPECT_FALSE(!text.empty() && before.texts.count(cell) == 0)
                << "walking wrote into the empty cell " << cell.first << "," << cell.second;
        if (after == before)
        {
            EXPECT_EQ(frame->IsModified(), modified);
        }
        else
        {
            EXPECT_TRUE(frame->IsModified());
        }
        return "walk";
    }

    // A cue typed into the row that ends the list or the rows after it.
    std::string TypeAfterEnd()
    {
        const StoredArea area = FindStoredArea(GridTable(Grid()));
        if (area.endRow < 0)
            return "type after the end (the list has no end)";
        const int row = std::min(Grid()->GetNumberRows() - 1, area.endRow + Pick(3));
        const int col = Chance(60) ? 0 : NearCol();
        MoveCursor(row, col);
        if (!Grid()->CanEnableCellControl())
            return "type after the end (not editable)";
        EditInPlace(row, col, BytesToText("late " + RandomBytes()));
        return "type after the end " + std::to_string(row) + "," + std::to_string(col);
    }

    // A column dragged to another place on screen: a change of view only.
    std::string DragColumn()
    {
        wxGrid* g = Grid();
        if (g->GetNumberCols() < 2)
            return "drag a column (too few)";
        const bool modified = frame->IsModified();
        const Snapshot before = Take(g);
        g->SetColPos(NearCol(), Pick(std::min(10, g->GetNumberCols())));
        Pump(0);
        EXPECT_TRUE(Take(g) == before);
        EXPECT_EQ(frame->IsModified(), modified);
        ++counts["column drags"];
        return "drag a column";
    }

    // A table not marked modified is what its file holds: the file, opened again, gives back
    // every text the window shows, and nothing else but the "-1" that marks where the cue list
    // ends (an empty cue number on screen).
    void CheckUnmodifiedIsSaved()
    {
        if (frame->IsModified() || frame->IsUntitled())
            return;
        const wxString path = frame->DocumentPath();
        const std::string bytes = ReadBytes(path);
        const TableExtent extent = MeasureTableFile(bytes);
        const GridTable shown(Grid());
        MemoryTable file(std::max(extent.rows, shown.Rows()), std::max(extent.cols, shown.Cols()));
        ParseTableFile(bytes, file);
        std::string differences;
        for (int r = 0; r < file.Rows(); ++r)
            for (int c = 0; c < file.Cols(); ++c)
            {
                const std::string inFile = file.Cell(r, c);
                const std::string onScreen = shown.Cell(r, c);
                const bool endMark = c == 0 && inFile == "-1" && onScreen.empty();
                if (inFile != onScreen && !endMark && differences.size() < 400)
                    differences += std::to_string(r) + "," + std::to_string(c) + ": file \"" +
                                   inFile + "\", window \"" + onScreen + "\"\n";
            }
        const int lastCol = FindStoredArea(file).lastCol;
        for (int c = 0; c <= lastCol; ++c)
        {
            if (file.ColLabel(c) != shown.ColLabel(c))
                differences += "label " + std::to_string(c) + "\n";
            // Widths are saved too: a width on screen that is not the file's was changed without
            // the mark (an auto-size, a dragged edge).
            if (file.ColWidth(c) != shown.ColWidth(c))
                differences += "width " + std::to_string(c) + ": file " +
                               std::to_string(file.ColWidth(c)) + ", window " +
                               std::to_string(shown.ColWidth(c)) + "\n";
        }
        EXPECT_EQ(differences, "") << "unmodified, yet not what " << path.utf8_str() << " holds";
    }

    // ---- the run ---------------------------------------------------------------------------

    std::string Step()
    {
        struct Weighted
        {
            int weight;
            std::string (RandomRunTest::*act)();
        };
        static const Weighted actions[] = {
            {18, &RandomRunTest::EditCell},    {10, &RandomRunTest::Click},
            {6, &RandomRunTest::CtrlClick},    {5, &RandomRunTest::DoubleClick},
            {8, &RandomRunTest::Enter},        {6, &RandomRunTest::Relabel},
            {12, &RandomRunTest::Clipboard},   {8, &RandomRunTest::InsertOrDelete},
            {3, &RandomRunTest::View},         {12, &RandomRunTest::UndoRedo},
            {5, &RandomRunTest::Save},         {2, &RandomRunTest::OpenSaved},
            {2, &RandomRunTest::New},          {1, &RandomRunTest::Clear},
            {1, &RandomRunTest::OpenLarger},   {5, &RandomRunTest::Walk},
            {4, &RandomRunTest::TypeAfterEnd}, {3, &RandomRunTest::DragColumn},
            {2, &RandomRunTest::Restart},
        };
        int total = 0;
        for (const Weighted& w : actions)
            total += w.weight;
        int at = Pick(total);
        for (const Weighted& w : actions)
        {
            if (at < w.weight)
                return (this->*w.act)();
            at -= w.weight;
        }
        return "";
    }

    void CheckTitle()
    {
        const wxString title = Title();
        EXPECT_TRUE(title.StartsWith(TitlePrefix)) << title;
        EXPECT_EQ(title.EndsWith("*]"), frame->IsModified())
            << "title " << title.utf8_str() << ", modified " << frame->IsModified();
        EXPECT_EQ(title,
                  wxString(TitlePrefix) + frame->FileName() + (frame->IsModified() ? "*]" : "]"));
    }

    unsigned seed = 0;
    std::mt19937 random;
    TempDir dir;
    std::map<wxString, SavedContents> saved; // path -> what was saved there
    std::map<std::string, int> counts;       // what the run did, for its summary line
};
} // namespace

TEST_F(RandomRunTest, ThousandsOfOperatorStepsKeepTitleFilesAndUndoTrue)
{
    wxMkdir(dir.File("sub"));
    const long seconds = EnvNumber("TAVREL_RANDOM_SECONDS", 0);
    const long steps = EnvNumber("TAVREL_RANDOM_STEPS", seconds > 0 ? -1 : 150);
    const wxLongLong end = wxGetLocalTimeMillis() + seconds * 1000;

    const bool trace = EnvNumber("TAVREL_RANDOM_TRACE", 0) != 0;
    std::deque<std::string> recent;
    long step = 0;
    for (; steps < 0 || step < steps; ++step)
    {
        if (seconds > 0 && wxGetLocalTimeMillis() > end)
            break;
        if (trace)
            std::cerr << "step " << step << std::endl;
        const std::string what = Step();
        if (trace)
            std::cerr << "  " << what << " -> " << Title().utf8_str() << ", "
                      << OpenedMenuLabel(frame, wxID_UNDO).utf8_str() << std::endl;
        recent.push_back(std::to_string(step) + ": " + what);
        if (recent.size() > 25)
            recent.pop_front();
        // Toolkit warnings fail the step at once; pixman's reports are fetched, so that they
        // name the step too.
        ExpectNoLibraryBugReports();
        CheckTitle();
        CheckUnmodifiedIsSaved();
        if (HasFailure())
        {
            std::string trail;
            for (const std::string& r : recent)
                trail += "\n  " + r;
            ADD_FAILURE() << "seed " << seed << ", step " << step << " (" << what
                          << "); replay with TAVREL_RANDOM_SEED=" << seed
                          << " TAVREL_RANDOM_STEPS=" << step + 1 << "; last steps:" << trail;
            break;
        }
    }
    std::cout << "[ random run ] seed " << seed << ", " << step << " steps";
    for (const auto& count : counts)
        std::cout << ", " << count.second << " " << count.first;
    std::cout << std::endl;
}
