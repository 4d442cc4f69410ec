// Column widths: View > Auto-size cols gives every column exactly the width the toolkit's own
// AutoSizeColumns gives it on the same cells (compared column by column, in several fonts, on
// texts that kerning, ligatures, other scripts, control characters and line breaks make hard to
// guess); auto-size and a dragged column edge are undo steps that mark the table modified; a
// long auto-size shows its progress and can be cancelled, leaving every width as it was.
#include "gui_test.h"
#include "x_input.h"

#include "grid/cue_grid.h"
#include "grid/ids.h"
#include "grid/work_signs_ui.h"
#include "table/column_width_commands_ui.h"
#include "table/work_signs.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A small fixed generator, so every run fills the same texts.
class Rng
{
public:
    explicit Rng(uint32_t seed) : m_state(seed) {}
    uint32_t Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    template <typename T>
    const T& Pick(const std::vector<T>& from)
    {
        return from[Next() % from.size()];
    }

private:
    uint32_t m_state;
};

// Cue tables as shows write them: cue numbers, names, media paths, timecodes and notes.
std::vector<std::vector<wxString>> CueRows(int rows, uint32_t seed)
{
    const std::vector<wxString> names = {"House to half",
                                         "Go",
                                         "Blackout",
                                         "Fade up stage wash",
                                         L"Sound \u2014 Thunder",
                                         "Offstage effects: office phone",
                                         "Fly out the AV screen",
                                         "Waltz (reprise)",
                                         "Flash & fire",
                                         L"Toast: \u201cTo Wanda\u201d",
                                         "Yo-yo fall",
                                         L"Caf\u00e9 scene, 2nd half",
                                         L"LX 14.5 \u2013 Sunrise",
                                         "Follow spot pick-up",
                                         "Effect: fluffy snow"};
    const std::vector<wxString> paths = {"C:\\show\\sound\\thunder.wav",
                                         "/media/snd/Offset fill.wav",
                                         "sounds/Intro.wav",
                                         "C:\\Audio\\AV\\Waltz_final_v2.wav",
                                         "../fx/ffi-office.wav",
                                         L"music/\u00c9t\u00e9.mp3"};
    const std::vector<wxString> notes = {"Wait for the actor's line, then GO",
                                         "L.T. fly out",
                                         "AV check; \"Quiet\" please",
                                         "Stand by",
                                         "",
                                         L"Tw. 3/4 \u2026 hold",
                                         "Vol. 75% (was 70%)",
                                         "W/ follow-on to 12.5"};
    Rng rng(seed);
    std::vector<std::vector<wxString>> table;
    for (int r = 0; r < rows; ++r)
    {
        std::vector<wxString> row;
        row.push_back(wxString::Format("%d%s", r + 1, rng.Next() % 5 == 0 ? ".5" : ""));
        row.push_back(rng.Pick(names) + (rng.Next() % 3 == 0 ? wxString(" (alt)") : wxString()));
        row.push_back(rng.Pick(paths));
        row.push_back(wxString::Format("%02u:%02u:%02u:%02u", rng.Next() % 24, rng.Next() % 60,
                                       rng.Next() % 60, rng.Next() % 30));
        row.push_back(rng.Pick(notes));
        row.push_back(wxString::Format("%d dB", -static_cast<int>(rng.Next() % 40)));
        table.push_back(row);
    }
    return table;
}

const std::vector<wxString> kCueLabels = {"Cue#",        "Name",  "Sound(file)",
                                          "Start(time)", "Notes", "Level"};

// One column of the differential test: its label, its texts from row 0 down, and what else is
// done to it.
struct ColumnCase
{
    const char* name;
    wxString label;
    std::vector<wxString> texts;
    std::function<void(wxGrid*, int col)> dress;
};

wxString Long(int length)
{
    wxString text;
    const wxString words[] = {"Waltz ", "to ", "AV ", "office ", "fly ", "Tj ", "1.5, "};
    for (int i = 0; text.length() < static_cast<size_t>(length); ++i)
        text += words[i % 7];
    return text;
}

std::vector<ColumnCase> Cases()
{
    return {
        {"kerning",
         "Kern",
         {"AV", "AVAVAVAVAV", "To Wa Yo Ty LT", "W.A.V. T.V.", "\"A\" 'V' y, r. f)",
          "Tj Ta Te P. Y."},
         {}},
        {"ligatures",
         "Lig",
         {"ffi", "office affluent", "fi fl ff ffl", "fffi ffff", "Ffi fI fj", "fi.", "stuff"},
         {}},
        {"digits and punctuation",
         "Num",
         {"1111111", "0.5, 1.25; 3:4", "   spaces   ", "!!??..,,", "(1) [2] {3}", "00:00:00:00",
          "99:99:99:99"},
         {}},
        {"one very long cell", "Long", {"short", Long(1200), "x"}, {}},
        {"Latin-1 and beyond",
         "Acc",
         {L"\u00c7\u00e0 et l\u00e0 \u2014 \u00ab\u00d6l\u00e7\u00fc\u00bb \u00df "
          L"\u0141\u00f3d\u0179",
          L"na\u00efve caf\u00e9", L"\u20ac100 \u2022 ellipsis\u2026 \u2122"},
         {}},
        {"CJK",
         "CJK",
         {L"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8", L"\u6f22\u5b57",
          L"Cue 1 \u65e5\u672c"},
         {}},
        {"Arabic",
         "Ar",
         {L"\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645",
          L"\u0633\u0644\u0627\u0645", L"Cue \u0661\u0662"},
         {}},
        {"combining marks",
         "Comb",
         {L"e\u0301", L"Cafe\u0301 Zu\u0308rich", L"a\u0308\u0301\u0323 x", L"AV\u0301A"},
         {}},
        {"emoji", "Emo", {L"Go \U0001F600", L"\u2764\ufe0f", L"\U0001F3AD\U0001F3B6 cue"}, {}},
        {"control characters", "Ctl", {"tab\there", "x\x01y", "cr\rhere", "bell\x07", "\x7f"}, {}},
        {"line breaks",
         "Lines",
         {"line one\nline two is longer", "a\n\nb", "\n", "trailing\n",
          "A very long first line\nshort"},
         {}},
        {"label wider than its cells", "A rather long column label", {"x", "y"}, {}},
        {"empty, with a label", "Empty one", {}, {}},
        {"empty, no label", "", {}, {}},
        {"minimal width",
         "Min",
         {"ab", "c"},
         [](wxGrid* g, int col) { g->SetColMinimalWidth(col, 150); }},
        {"a cell in a font of its own",
         "Font",
         {"plain", "Bold and larger text", "x"},
         [](wxGrid* g, int col) { g->SetCellFont(1, col, wxFontInfo(15).Bold()); }},
        {"a cell with a renderer of its own",
         "Rend",
         {"short", "a long text that wraps in its cell here", "1.5"},
         [](wxGrid* g, int col) {
             g->SetCellRenderer(1, col, new wxGridCellAutoWrapStringRenderer);
             g->SetCellRenderer(2, col, new wxGridCellFloatRenderer(8, 3));
         }},
        {"a cell spanning two columns",
         "Span",
         {"This text spans two columns", "x"},
         [](wxGrid* g, int col) { g->SetCellSize(0, col, 1, 2); }},
        {"covered by the span", "Covered", {"", "tiny"}, {}},
        {"widest cell in a hidden row",
         "Hid",
         {"a", "b", "", "", "", "", "", "", "", "", "the widest text of them all"},
         [](wxGrid* g, int) { g->HideRow(10); }},
        {"a hidden column", "Gone", {"text"}, [](wxGrid* g, int col) { g->HideCol(col); }},
        {"a column font",
         "ColFont",
         {"Column attribute", "x"},
         [](wxGrid* g, int col) {
             auto* attr = new wxGridCellAttr;
             attr->SetFont(wxFontInfo(12).Italic());
             g->SetColAttr(col, attr);
         }},
    };
}

// The fonts the grid draws its cells in, and its labels.
struct FontCase
{
    const char* name;
    std::function<wxFont()> cells;
    std::function<wxFont()> labels; // empty: the grid's own
};

const FontCase kFonts[] = {
    {"default", {}, {}},
    {"serif 13", [] { return wxFont(wxFontInfo(13).Family(wxFONTFAMILY_ROMAN)); }, {}},
    {"bold monospace 9, italic labels",
     [] { return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).Bold()); },
     [] { return wxFont(wxFontInfo(11).Italic()); }},
    {"sans italic 11",
     [] { return wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).Italic()); },
     {}},
};

class ColumnWidthsTest : public FrameTest
{
protected:
    wxGrid* Grid() const { return frame->Grid(); }
    ColumnWidthCommands& Widths() { return frame->ColumnWidths(); }

    void Fill(const std::vector<wxString>& labels, const std::vector<std::vector<wxString>>& rows,
              int firstCol)
    {
        wxGrid* g = Grid();
        frame->GrowGrid(static_cast<int>(rows.size()) + 1,
                        firstCol + static_cast<int>(labels.size()));
        for (size_t c = 0; c < labels.size(); ++c)
            g->SetColLabelValue(firstCol + static_cast<int>(c), labels[c]);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                g->SetCellValue(static_cast<int>(r), firstCol + static_cast<int>(c), rows[r][c]);
    }

    // The width change just made is one "Resize Column" step over the `steps` there were, and
    // marks the table; Undo gives back `before`, unmarked, and Redo the change.
    void ExpectOneResizeStep(size_t steps, const GridSnapshot& before)
    {
        const GridSnapshot changed = TakeSnapshot(Grid());
        EXPECT_TRUE(frame->IsModified());
        ASSERT_EQ(frame->History().GetCommands().GetCount(), steps + 1);
        EXPECT_EQ(frame->History().GetCurrentCommand()->GetName(), "Resize Column");
        Command(wxID_UNDO);
        EXPECT_EQ(TakeSnapshot(Grid()), before) << DescribeDifference(TakeSnapshot(Grid()), before);
        EXPECT_FALSE(frame->IsModified());
        Command(wxID_REDO);
        EXPECT_EQ(TakeSnapshot(Grid()), changed);
        EXPECT_TRUE(frame->IsModified());
    }

    // The cases' texts, then what is done to their columns (after every text is in: the
    // toolkit's own cell writes draw a cell of a hidden row with a rectangle pixman refuses).
    void FillCases(const std::vector<ColumnCase>& cases,
                   const std::function<void()>& alsoFill = nullptr)
    {
        wxGrid* g = Grid();
        for (size_t c = 0; c < cases.size(); ++c)
        {
            const int col = static_cast<int>(c);
            g->SetColLabelValue(col, cases[c].label);
            for (size_t r = 0; r < cases[c].texts.size(); ++r)
                g->SetCellValue(static_cast<int>(r), col, cases[c].texts[r]);
        }
        if (alsoFill)
            alsoFill();
        for (size_t c = 0; c < cases.size(); ++c)
            if (cases[c].dress)
                cases[c].dress(g, static_cast<int>(c));
    }

    std::vector<int> ColWidths() const
    {
        std::vector<int> widths;
        for (int c = 0; c < Grid()->GetNumberCols(); ++c)
            widths.push_back(Grid()->GetColSize(c));
        return widths;
    }

    // Every shown column at one width, so that an auto-size that left a column alone shows.
    void ResetWidths(int width = 50)
    {
        for (int c = 0; c < Grid()->GetNumberCols(); ++c)
            if (Grid()->GetColSize(c) != 0)
                Grid()->SetColSize(c, width);
    }

    std::vector<int> EditorAutoSize()
    {
        ResetWidths();
        Command(ID_AUTOSIZE_COLS);
        return ColWidths();
    }

    std::vector<int> ToolkitAutoSize()
    {
        ResetWidths();
        Grid()->AutoSizeColumns(false);
        return ColWidths();
    }

    // Each column compared, named by its case when it has one.
    void ExpectSameWidths(const std::vector<int>& editor, const std::vector<int>& toolkit,
                          const std::vector<ColumnCase>& cases, const std::string& where)
    {
        ASSERT_EQ(editor.size(), toolkit.size()) << where;
        for (size_t c = 0; c < editor.size(); ++c)
            EXPECT_EQ(editor[c], toolkit[c])
                << where << ", column " << c << " ("
                << (c < cases.size() ? cases[c].name : "beyond the cases") << ")";
    }
};

TEST_F(ColumnWidthsTest, AutoSizeGivesTheToolkitsWidthsInEveryFont)
{
    const std::vector<ColumnCase> cases = Cases();
    const int cueCol = static_cast<int>(cases.size());
    FillCases(cases, [&] { Fill(kCueLabels, CueRows(60, 7), cueCol); });
    for (const FontCase& font : kFonts)
    {
        if (font.cells)
            Grid()->SetDefaultCellFont(font.cells());
        if (font.labels)
            Grid()->SetLabelFont(font.labels());
        const std::vector<int> editor = EditorAutoSize();
        const std::vector<int> toolkit = ToolkitAutoSize();
        ExpectSameWidths(editor, toolkit, cases, font.name);
        // The texts went into the grid as they are (a string literal read in the wrong
        // encoding comes out empty, and an empty column tells nothing).
        for (size_t c = 0; c < cases.size(); ++c)
            for (size_t r = 0; r < cases[c].texts.size(); ++r)
                EXPECT_EQ(Cell(static_cast<int>(r), static_cast<int>(c)), cases[c].texts[r])
                    << cases[c].name;
        EXPECT_FALSE(Widths().LastAutoSize().contradicted) << font.name;
        // The auto-size did something: most columns moved off the width they were reset to.
        int moved = 0;
        for (int w : editor)
            moved += w != 50;
        EXPECT_GT(moved, cueCol) << font.name;
    }
}

TEST_F(ColumnWidthsTest, TheseTextsWouldCatchANaiveSumOfCharacterWidths)
{
    // Adding up each character's own width gives other widths than the toolkit's for the
    // kerning and ligature columns, so the comparison above can fail.
    const std::vector<ColumnCase> cases = Cases();
    FillCases(cases);
    const std::vector<int> toolkit = ToolkitAutoSize();
    wxClientDC dc(Grid()->GetGridWindow());
    dc.SetFont(Grid()->GetDefaultCellFont());
    const int margin = Grid()->FromDIP(10);
    int differing = 0;
    for (size_t c = 0; c < 2; ++c) // kerning, ligatures
    {
        int naive = 0;
        for (const wxString& text : cases[c].texts)
        {
            int sum = 0;
            for (wxUniChar ch : text)
                sum += dc.GetTextExtent(wxString(ch)).x;
            naive = std::max(naive, sum);
        }
        differing += naive + margin != toolkit[c];
    }
    EXPECT_EQ(differing, 2);
}

TEST_F(ColumnWidthsTest, LatinTablesMeasureFewCells)
{
    // A cue table of 2,000 rows: the same widths as the toolkit's, with a small share of the
    // cells measured.
    Fill(kCueLabels, CueRows(2000, 11), 0);
    const std::vector<int> editor = EditorAutoSize();
    const AutoSizeReport report = Widths().LastAutoSize();
    const std::vector<int> toolkit = ToolkitAutoSize();
    ExpectSameWidths(editor, toolkit, {}, "cue table");
    EXPECT_FALSE(report.contradicted);
    EXPECT_GE(report.cells, 2000 * 6);
    EXPECT_LT(report.measured * 50, 2000 * 6) << report.measured << " cells measured";
}

TEST_F(ColumnWidthsTest, OtherScriptsAreMeasuredCellByCell)
{
    std::vector<std::vector<wxString>> rows;
    const std::vector<wxString> texts = {L"\u65e5\u672c\u8a9e", L"\u0645\u0631\u062d\u0628\u0627",
                                         L"Cafe\u0301", L"\u0928\u092e\u0938\u094d\u0924\u0947"};
    for (int r = 0; r < 200; ++r)
        rows.push_back({texts[r % 4] + wxString::Format(" %d", r), texts[(r + 1) % 4]});
    Fill({"One", "Two"}, rows, 0);
    const std::vector<int> editor = EditorAutoSize();
    const AutoSizeReport report = Widths().LastAutoSize();
    EXPECT_EQ(editor, ToolkitAutoSize());
    // The first column's texts all differ: each is measured. The second repeats four texts.
    EXPECT_GE(report.measured, 200 + 4);
}

TEST_F(ColumnWidthsTest, AutoSizeIsOneUndoStepThatMarksTheTable)
{
    Fill(kCueLabels, CueRows(30, 3), 0);
    const GridSnapshot before = TakeSnapshot(Grid());
    ASSERT_FALSE(frame->IsModified());
    const size_t steps = frame->History().GetCommands().GetCount();

    Command(ID_AUTOSIZE_COLS);
    const GridSnapshot sized = TakeSnapshot(Grid());
    ASSERT_NE(sized.widths, before.widths);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_TRUE(Title().EndsWith("*]"));
    ASSERT_EQ(frame->History().GetCommands().GetCount(), steps + 1);
    EXPECT_EQ(frame->History().GetCurrentCommand()->GetName(), "Auto-size Columns");

    // Nothing left to change: no step, and the table stays as it is.
    Command(ID_AUTOSIZE_COLS);
    EXPECT_EQ(frame->History().GetCommands().GetCount(), steps + 1);
    EXPECT_EQ(TakeSnapshot(Grid()), sized);

    Command(wxID_UNDO);
    EXPECT_EQ(TakeSnapshot(Grid()), before) << DescribeDifference(TakeSnapshot(Grid()), before);
    EXPECT_FALSE(frame->IsModified());
    Command(wxID_REDO);
    EXPECT_EQ(TakeSnapshot(Grid()), sized) << DescribeDifference(TakeSnapshot(Grid()), sized);
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(ColumnWidthsTest, AutoSizedWidthsAreSaved)
{
    Fill(kCueLabels, CueRows(20, 5), 0);
    Command(ID_AUTOSIZE_COLS);
    const std::vector<int> sized = ColWidths();
    TempDir dir;
    const wxString path = dir.File("sized.tbl");
    ASSERT_TRUE(frame->SaveTable(path));
    ResetWidths(77);
    ASSERT_TRUE(frame->LoadTable(path));
    for (size_t c = 0; c < kCueLabels.size(); ++c)
        EXPECT_EQ(Grid()->GetColSize(static_cast<int>(c)), sized[c]) << "column " << c;
}

// Cancels the work at the first look it takes at its progress.
class CancelAtFirstLook : public WorkProgress
{
public:
    bool Carry(double) override
    {
        ++looks;
        return false;
    }
    int looks = 0;
};

TEST_F(ColumnWidthsTest, ANarrowTableCanBeCancelledWhileItsCellsAreRead)
{
    // Six columns of many rows: the work looks at its progress (and Cancel) while it reads and
    // bounds the cells, not only once it measures them.
    Fill(kCueLabels, CueRows(2000, 13), 0);
    const int cols = static_cast<int>(kCueLabels.size());
    Grid()->DeleteCols(cols, Grid()->GetNumberCols() - cols);
    ASSERT_EQ(Grid()->GetNumberCols(), cols);
    const std::vector<int> before = ColWidths();
    ColumnAutoSizer sizer;
    CancelAtFirstLook progress;
    EXPECT_FALSE(sizer.Compute(static_cast<CueGrid*>(Grid()), progress));
    EXPECT_EQ(progress.looks, 1);
    EXPECT_EQ(sizer.LastReport().measured, 0) << "cancelled only once cells were measured";
    EXPECT_EQ(ColWidths(), before);
}

// The right edge of a column's label, in screen coordinates, at mid-height.
wxPoint LabelEdge(wxGrid* grid, int col)
{
    const wxRect cell = grid->CellToRect(0, col);
    int x = 0;
    grid->CalcScrolledPosition(cell.GetRight() + 1, 0, &x, nullptr);
    return grid->GetGridColLabelWindow()->ClientToScreen(wxPoint(x, grid->GetColLabelSize() / 2));
}

TEST_F(ColumnWidthsTest, DraggingAColumnEdgeIsOneUndoStep)
{
    Grid()->SetCellValue(0, 1, "cue");
    frame->GetMenuBar()->Check(ID_COL_DRAG_RESIZE, true);
    Command(ID_COL_DRAG_RESIZE);
    ASSERT_TRUE(Grid()->CanDragColSize(1));
    const GridSnapshot before = TakeSnapshot(Grid());
    const int width = Grid()->GetColSize(1);
    const size_t steps = frame->History().GetCommands().GetCount();

    const wxPoint edge = LabelEdge(Grid(), 1);
    XInput mouse;
    mouse.MouseMove(edge);
    mouse.MouseDown();
    for (int k = 1; k <= 4; ++k)
        mouse.MouseMove(edge + wxPoint(10 * k, 0));
    mouse.MouseUp();
    Pump();

    const int draggedWidth = Grid()->GetColSize(1);
    // The edge follows the pointer, give or take the pixel the press landed on.
    ASSERT_NEAR(draggedWidth, width + 40, 2);
    ExpectOneResizeStep(steps, before);

    // A press and release on the edge that moves nothing changes nothing (the pointer goes
    // where the drag above shows it lands on the edge itself).
    const wxPoint moved = LabelEdge(Grid(), 1) + wxPoint(width + 40 - draggedWidth, 0);
    mouse.MouseMove(moved);
    mouse.MouseDown();
    mouse.MouseUp();
    Pump();
    EXPECT_EQ(Grid()->GetColSize(1), draggedWidth);
    EXPECT_EQ(frame->History().GetCommands().GetCount(), steps + 1);
}

// A mouse event on the column labels at a point of the label window.
void SendLabelMouse(wxGrid* grid, wxEventType type, const wxPoint& at, bool leftHeld)
{
    wxWindow* labels = grid->GetGridColLabelWindow();
    wxMouseEvent event(type);
    event.SetEventObject(labels);
    event.SetPosition(at);
    event.SetLeftDown(leftHeld);
    labels->GetEventHandler()->ProcessEvent(event);
}

TEST_F(ColumnWidthsTest, DoubleClickingAColumnEdgeIsOneUndoStep)
{
    // A double click on the edge fits the column to its label. The events come as GTK sends
    // them (press, release, press, double click, release): the X input of the drag test keeps
    // two presses apart on purpose, so that they never make a double click.
    Grid()->SetColLabelValue(1, "Cue");
    frame->GetMenuBar()->Check(ID_COL_DRAG_RESIZE, true);
    Command(ID_COL_DRAG_RESIZE);
    Grid()->SetColSize(1, 200);
    const GridSnapshot before = TakeSnapshot(Grid());
    const size_t steps = frame->History().GetCommands().GetCount();

    // Exactly on the edge, where a press and release leave the width as it is.
    int edgeX = 0;
    Grid()->CalcScrolledPosition(Grid()->CellToRect(0, 1).x + 200, 0, &edgeX, nullptr);
    const wxPoint edge(edgeX, Grid()->GetColLabelSize() / 2);
    SendLabelMouse(Grid(), wxEVT_LEFT_DOWN, edge, true);
    SendLabelMouse(Grid(), wxEVT_LEFT_UP, edge, false);
    SendLabelMouse(Grid(), wxEVT_LEFT_DOWN, edge, true);
    SendLabelMouse(Grid(), wxEVT_LEFT_DCLICK, edge, true);
    SendLabelMouse(Grid(), wxEVT_LEFT_UP, edge, false);
    Pump();

    const int fitted = Grid()->GetColSize(1);
    ASSERT_LT(fitted, 200) << "the column was not fitted to its label";
    ExpectOneResizeStep(steps, before);
}

// Watches auto-size's progress dialog appear, with the busy cursor on, and presses its Cancel
// button when asked to.
class ProgressWatch : public wxEventFilter
{
public:
    explicit ProgressWatch(bool cancel) : m_cancel(cancel) { wxEvtHandler::AddFilter(this); }
    ~ProgressWatch() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_SHOW)
            return Event_Skip;
        auto* dialog = dynamic_cast<wxGenericProgressDialog*>(event.GetEventObject());
        if (!dialog || !static_cast<wxShowEvent&>(event).IsShown())
            return Event_Skip;
        ++shown;
        busy = busy || wxIsBusy();
        if (m_cancel)
        {
            wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
            cancel.SetEventObject(dialog);
            dialog->GetEventHandler()->ProcessEvent(cancel);
        }
        return Event_Skip;
    }

    int shown = 0;
    bool busy = false;

private:
    bool m_cancel;
};

TEST_F(ColumnWidthsTest, ProgressShowsAndCancelLeavesEveryWidth)
{
    struct Case
    {
        bool cancel;
    };
    Fill(kCueLabels, CueRows(400, 9), 0);
    for (const Case c : {Case{true}, Case{false}})
    {
        const GridSnapshot before = TakeSnapshot(Grid());
        const bool modified = frame->IsModified();
        const size_t steps = frame->History().GetCommands().GetCount();
        // Any auto-size counts as long here.
        ProgressSign::SetTimings({0.0, 0.0});
        {
            ProgressWatch watch(c.cancel);
            Command(ID_AUTOSIZE_COLS);
            EXPECT_EQ(watch.shown, 1) << "cancel " << c.cancel;
            EXPECT_TRUE(watch.busy) << "cancel " << c.cancel;
        }
        ProgressSign::SetTimings(ProgressTimings());
        EXPECT_FALSE(wxIsBusy());
        if (c.cancel)
        {
            EXPECT_EQ(TakeSnapshot(Grid()), before);
            EXPECT_EQ(frame->IsModified(), modified);
            EXPECT_EQ(frame->History().GetCommands().GetCount(), steps);
        }
        else
        {
            const std::vector<int> editor = ColWidths();
            EXPECT_NE(editor, before.widths);
            EXPECT_EQ(frame->History().GetCommands().GetCount(), steps + 1);
            EXPECT_EQ(editor, ToolkitAutoSize());
        }
    }
    // No dialog stays behind.
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<wxGenericProgressDialog*>(window), nullptr);
}
} // namespace
