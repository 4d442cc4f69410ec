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

#include "app/grid_table.h"
#include "app/ids.h"
#include "app/text_bytes.h"
#include "files/table_format.h"
#include "table/column_kind.h"
#include "table/undo_ui.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/time.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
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
    explicit StoredPart(const TableAccess& table) : m_table(table)
    {
        m_lastCol = LastStoredColumn(table);
        m_endRow = table.Rows();
        for (int r = 0; r < table.Rows() && m_endRow == table.Rows(); ++r)
            for (int c = 0; c <= m_lastCol; ++c)
            {
                const std::string text = table.Cell(r, c);
                if ((c == 0 && text.empty()) || text == "-1")
                {
                    m_endRow = r;
                    m_endCol = c;
                    break;
                }
            }
    }
    int Rows() const override { return m_table.Rows(); }
    int Cols() const override { return m_table.Cols(); }
    std::string Cell(int r, int c) const override
    {
        if (c > m_lastCol || r > m_endRow)
            return std::string();
        if (r == m_endRow)
            return c < m_endCol ? m_table.Cell(r, c) : c == m_endCol ? "-1" : std::string();
        return m_table.Cell(r, c);
    }
    std::string ColLabel(int c) const override { return m_table.ColLabel(c); }
    int ColWidth(int c) const override { return m_table.ColWidth(c); }
    void SetCell(int, int, const std::string&) override {}
    void SetColLabel(int, const std::string&) override {}
    void SetColWidth(int, int) override {}
    void SetRowLabel(int, const std::string&) override {}

private:
    const TableAccess& m_table;
    int m_lastCol = 0;
    int m_endRow = 0;
    int m_endCol = 0;
};

// The top left part of a table, as a grid of that size would hold it.
class Clipped : public TableAccess
{
public:
    Clipped(const TableAccess& table, int rows, int cols)
        : m_table(table), m_rows(std::min(rows, table.Rows())), m_cols(std::min(cols, table.Cols()))
    {
    }
    int Rows() const override { return m_rows; }
    int Cols() const override { return m_cols; }
    std::string Cell(int r, int c) const override
    {
        return r < m_rows && c < m_cols ? m_table.Cell(r, c) : std::string();
    }
    std::string ColLabel(int c) const override
    {
        return c < m_cols ? m_table.ColLabel(c) : std::string();
    }
    int ColWidth(int c) const override { return c < m_cols ? m_table.ColWidth(c) : 0; }
    void SetCell(int, int, const std::string&) override {}
    void SetColLabel(int, const std::string&) override {}
    void SetColWidth(int, int) override {}
    void SetRowLabel(int, const std::string&) override {}

private:
    const TableAccess& m_table;
    int m_rows, m_cols;
};

// Everything Undo and Redo must restore: texts, labels, widths, colours, the shape.
struct Snapshot
{
    int rows = 0, cols = 0;
    std::map<std::pair<int, int>, wxString> texts, colours;
    std::vector<wxString> labels;
    std::vector<int> widths;
    bool operator==(const Snapshot& o) const
    {
        return std::tie(rows, cols, texts, colours, labels, widths) ==
               std::tie(o.rows, o.cols, o.texts, o.colours, o.labels, o.widths);
    }
};

Snapshot Take(const wxGrid* grid)
{
    Snapshot s;
    s.rows = grid->GetNumberRows();
    s.cols = grid->GetNumberCols();
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.cols; ++c)
        {
            const wxString text = grid->GetCellValue(r, c);
            if (!text.empty())
                s.texts[{r, c}] = text;
            const wxColour colour = OwnTextColour(grid, r, c);
            if (colour.IsOk())
                s.colours[{r, c}] = colour.GetAsString(wxC2S_HTML_SYNTAX);
        }
    for (int c = 0; c < s.cols; ++c)
    {
        s.labels.push_back(grid->GetColLabelValue(c));
        s.widths.push_back(grid->GetColSize(c));
    }
    return s;
}

std::string Describe(const Snapshot& a, const Snapshot& b)
{
    std::ostringstream out;
    if (a.rows != b.rows || a.cols != b.cols)
        out << "shape " << a.rows << "x" << a.cols << " vs " << b.rows << "x" << b.cols << "; ";
    for (const auto& t : a.texts)
    {
        auto it = b.texts.find(t.first);
        if (it == b.texts.end() || it->second != t.second)
            out << "cell " << t.first.first << "," << t.first.second << " '"
                << t.second.utf8_str() << "' vs '"
                << (it == b.texts.end() ? "" : it->second.utf8_str().data()) << "'; ";
    }
    for (const auto& t : b.texts)
        if (!a.texts.count(t.first))
            out << "cell " << t.first.first << "," << t.first.second << " '' vs '"
                << t.second.utf8_str() << "'; ";
    if (a.colours != b.colours)
        out << "colours differ; ";
    if (a.labels != b.labels)
        out << "labels differ; ";
    if (a.widths != b.widths)
        out << "widths differ; ";
    return out.str().substr(0, 2000);
}

class RandomRunTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        seed = static_cast<unsigned>(EnvNumber("TAVREL_RANDOM_SEED", 20240611));
        random.seed(seed);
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
        static const char* const pieces[] = {
            "a", "Cue", "b", "Intro", "x y", " ", "  ", "\"", "\"\"", "\t", "\n", "\r", "\r\n",
            "-1", "-", "1", "12", "1234", "123456", "00:00:10:00", "01:02:03:04", ":", "(",
            ")", "(time)", "(file)", "(date)", "/media/a.wav", "C:\\snd\\b.wav", "\xc3\xa9",
            "\xe6\x97\xa5", "\xe9", "\xff", "\x80", "\xc3", "'", ",", "0", "99", "29", "59"};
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

    void PutOnClipboard(const std::string& bytes)
    {
        if (wxTheClipboard->Open())
        {
            wxTheClipboard->SetData(new wxTextDataObject(BytesToText(bytes)));
            wxTheClipboard->Close();
        }
    }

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
            Event(wxEVT_GRID_LABEL_LEFT_CLICK, Chance(50) ? NearRow() : -1,
                  -1, false, Chance(30));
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
        const ColumnKind kinds[] = {Plain, File, Date, Time, Time};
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

    // Answers the Save As dialog with the path, and the overwrite question when it comes.
    void SaveAsAnswered(const wxString& path, const std::function<void()>& act)
    {
        if (wxFileExists(Written(path)))
        {
            wxTEST_DIALOG(act(), FileDialog(path), Prompt(wxYES));
        }
        else
        {
            wxTEST_DIALOG(act(), FileDialog(path));
        }
    }

    std::string Save()
    {
        const TableFiles expected = FormatTableFiles(GridTable(Grid()));
        const TableCopy copy{GridTable(Grid())};
        wxString path;
        std::string what;
        if (frame->IsUntitled() || Chance(40))
        {
            path = RandomSavePath();
            // Save on an untitled table asks for a name as Save As does.
            const int id = frame->IsUntitled() && Chance(50) ? wxID_SAVE : wxID_SAVEAS;
            SaveAsAnswered(path, [this, id] { Send(id); });
            path = Written(path);
            what = "save as " + std::string(path.AfterLast('/').utf8_str());
        }
        else
        {
            path = frame->DocumentPath();
            Send(wxID_SAVE);
            what = "save";
        }
        EXPECT_FALSE(frame->IsModified()) << "not saved: " << path.utf8_str();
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
        saved[path] = FormatTableFiles(StoredPart(copy)).table;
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
        // Its grid has the size a window opens with; what lies beyond is not read.
        const Clipped fitting(copy, other->Grid()->GetNumberRows(), other->Grid()->GetNumberCols());
        EXPECT_EQ(FormatTableFiles(GridTable(other->Grid())).table,
                  FormatTableFiles(StoredPart(fitting)).table)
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
            EXPECT_EQ(FormatTableFiles(GridTable(Grid())).table, it->second)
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
        // Yes: the table is saved first; an untitled one goes through Save As.
        const TableFiles expected = FormatTableFiles(GridTable(Grid()));
        const TableCopy copy{GridTable(Grid())};
        wxString path = frame->DocumentPath();
        if (frame->IsUntitled())
        {
            const wxString typed = RandomSavePath();
            path = Written(typed);
            if (wxFileExists(path))
            {
                wxTEST_DIALOG(Send(wxID_NEW), Prompt(wxYES), FileDialog(typed), Prompt(wxYES));
            }
            else
            {
                wxTEST_DIALOG(Send(wxID_NEW), Prompt(wxYES), FileDialog(typed));
            }
        }
        else
        {
            wxTEST_DIALOG(Send(wxID_NEW), Prompt(wxYES));
        }
        EXPECT_TRUE(frame->IsUntitled());
        ExpectSaved(path, expected, copy);
        return "new, saving first";
    }

    std::string Clear()
    {
        Send(ID_CLEAR_CELLS);
        return "clear";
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
            {18, &RandomRunTest::EditCell}, {10, &RandomRunTest::Click},
            {6, &RandomRunTest::CtrlClick},    {5, &RandomRunTest::DoubleClick},
            {8, &RandomRunTest::Enter},        {6, &RandomRunTest::Relabel},
            {12, &RandomRunTest::Clipboard},   {8, &RandomRunTest::InsertOrDelete},
            {3, &RandomRunTest::View},         {12, &RandomRunTest::UndoRedo},
            {5, &RandomRunTest::Save},         {2, &RandomRunTest::OpenSaved},
            {1, &RandomRunTest::New},          {1, &RandomRunTest::Clear},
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
        EXPECT_EQ(title, wxString(TitlePrefix) + frame->FileName() +
                             (frame->IsModified() ? "*]" : "]"));
    }

    unsigned seed = 0;
    std::mt19937 random;
    TempDir dir;
    std::map<wxString, std::string> saved; // path -> stored table as it was saved there
    std::map<std::string, int> counts;     // what the run did, for its summary line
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
        CheckTitle();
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
