// Cells and labels are drawn from the part of their text that can show: ordinary ones with the
// very pixels the toolkit's own drawing gives, texts of megabytes as the toolkit draws a long
// beginning of them, and in a time that does not grow with the text.
#include "gui_test.h"

#include "grid/cue_cell_renderer.h"
#include "grid/cue_grid.h"
#include "grid/text_bytes.h"
#include "table/cell_checks_ui.h"
#include "table/kind_colours_ui.h"
#include "table/shown_text.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Where two pictures differ; empty when they are the same.
std::string Difference(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return "sizes differ";
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
        {
            const size_t at = 3 * (static_cast<size_t>(y) * a.GetWidth() + x);
            if (pa[at] != pb[at] || pa[at + 1] != pb[at + 1] || pa[at + 2] != pb[at + 2])
            {
                if (differing++ == 0)
                    firstX = x, firstY = y;
            }
        }
    if (differing == 0)
        return std::string();
    {
        static int n = 0;
        a.SaveFile(wxString::Format("/tmp/longcell-a%d.png", n), wxBITMAP_TYPE_PNG);
        b.SaveFile(wxString::Format("/tmp/longcell-b%d.png", n++), wxBITMAP_TYPE_PNG);
    }
    return std::to_string(differing) + " pixels differ, the first at " + std::to_string(firstX) +
           "," + std::to_string(firstY);
}

// How many pixels are not the background's colour: a picture with text has many.
long Inked(const wxImage& image, const wxColour& background)
{
    long inked = 0;
    const unsigned char* p = image.GetData();
    for (long i = 0; i < static_cast<long>(image.GetWidth()) * image.GetHeight(); ++i)
        if (p[3 * i] != background.Red() || p[3 * i + 1] != background.Green() ||
            p[3 * i + 2] != background.Blue())
            ++inked;
    return inked;
}

std::wstring Repeated(const std::wstring& part, size_t length)
{
    std::wstring text;
    text.reserve(length + part.size());
    while (text.size() < length)
        text += part;
    text.resize(length);
    return text;
}

// The text's first lines, each cut after so many characters: what the toolkit is given to draw
// the same cell without laying out megabytes.
wxString Beginning(const std::wstring& text, size_t lines, size_t chars)
{
    std::wstring kept;
    size_t start = 0;
    for (size_t line = 0; line < lines && start < text.size(); ++line)
    {
        const size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
        kept += text.substr(start, std::min(end - start, chars));
        if (end == text.size())
            break;
        const size_t next = end + (text[end] == L'\r' && text[end + 1] == L'\n' ? 2 : 1);
        kept += text.substr(end, next - end);
        start = next;
    }
    return wxString(kept);
}

class LongTextTest : public FrameTest
{
protected:
    CueGrid* Grid() const { return dynamic_cast<CueGrid*>(frame->Grid()); }

    // The cells of the first rows and columns drawn as a repaint draws them: the cells, the
    // cells their text runs over, then the cursor's frame.
    wxImage DrawCells(int rows, int cols) const
    {
        wxGrid* grid = Grid();
        const wxRect last = grid->CellToRect(rows - 1, cols - 1);
        wxBitmap bitmap(last.GetRight() + 1, last.GetBottom() + 1);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            wxGridCellCoordsArray cells;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    cells.Add(wxGridCellCoords(r, c));
            grid->DrawGridCellArea(dc, cells);
            grid->DrawHighlight(dc, cells);
        }
        return bitmap.ConvertToImage();
    }

    // The same with the toolkit's own string renderer drawing every cell.
    wxImage DrawCellsAsTheToolkit(int rows, int cols) const
    {
        Grid()->SetDefaultRenderer(new wxGridCellStringRenderer);
        const wxImage image = DrawCells(rows, cols);
        Grid()->SetDefaultRenderer(new CueCellRenderer);
        return image;
    }

    // The column labels, drawn by the window's grid or by the toolkit's own code.
    wxImage DrawColLabels(int cols, bool asTheToolkit) const
    {
        CueGrid* grid = Grid();
        wxBitmap bitmap(grid->CellToRect(0, cols - 1).GetRight() + 1, grid->GetColLabelSize());
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(grid->GetLabelBackgroundColour()));
            dc.Clear();
            for (int c = 0; c < cols; ++c)
                if (asTheToolkit)
                    grid->wxGrid::DrawColLabel(dc, c);
                else
                    grid->DrawColLabel(dc, c);
        }
        return bitmap.ConvertToImage();
    }

    wxImage DrawRowLabels(int rows, bool asTheToolkit) const
    {
        CueGrid* grid = Grid();
        wxBitmap bitmap(grid->GetRowLabelSize(), grid->CellToRect(rows - 1, 0).GetBottom() + 1);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(grid->GetLabelBackgroundColour()));
            dc.Clear();
            for (int r = 0; r < rows; ++r)
                if (asTheToolkit)
                    grid->wxGrid::DrawRowLabel(dc, r);
                else
                    grid->DrawRowLabel(dc, r);
        }
        return bitmap.ConvertToImage();
    }

    // The longest run of the character that fits in a column's text area, and the font's width
    // of it, measured in the cells' font.
    wxString FittingText(wxChar c, int width) const
    {
        const wxFont font = Grid()->GetDefaultCellFont();
        wxString text;
        for (;;)
        {
            int x = 0, y = 0;
            Grid()->GetTextExtent(text + c, &x, &y, nullptr, nullptr, &font);
            if (x > width - 3)
                return text;
            text += c;
        }
    }

    // Waits until the file checks have answered for a cell, so both drawings see the same.
    void WaitForCheck(int row, int col)
    {
        const wxColour missing = WarningColour(ThemePalette(), CellProblem::MissingFile);
        EXPECT_TRUE(WaitFor([&] { return Grid()->GetCellBackgroundColour(row, col) == missing; }));
    }

    TempDir m_dir;
};
} // namespace

// A table of ordinary cells of every sort the window draws, drawn by the window's renderer and by
// the toolkit's: the same pixels.
TEST_F(LongTextTest, OrdinaryCellsDrawAsTheToolkitDrawsThem)
{
    CueGrid* grid = Grid();
    const char* labels[] = {"Cue", "Sound(file)", "Start(time)", "Notes", "Day(date)", "More"};
    for (int c = 0; c < 6; ++c)
        grid->SetColLabelValue(c, labels[c]);
    const wxString fits = FittingText('M', grid->GetColSize(3));
    const struct
    {
        int row, col;
        wxString text;
    } cells[] = {
        {0, 0, "Cue 1"},
        {0, 1, m_dir.File("missing.wav")},
        {0, 2, "25:00:00:00"},
        {0, 3, "short"},
        {1, 0, "An overflowing text that runs on over the empty cells to its right"},
        {2, 3, "Stopped by the next cell, which holds a text"},
        {2, 4, "x"},
        {3, 3, fits},
        {3, 4, fits + "M"},
        {3, 5, "x"},
        {4, 0, "first\nsecond\r\nthird\rfourth"},
        {4, 2, "a\nb\nc"},
        {5, 0, "a\nb\nthe third line is the widest of them all, and hidden"},
        {7, 0, "Over selected cells: the text runs on over the selection"},
        {8, 3, "The cursor's own cell, with text running on"},
        {9, 0, BytesToText("caf\xe9 \xff\xfe\x80 bytes that are not UTF-8, \xc3\x28")},
        {10, 0, wxString::FromUTF8("日本語のテキストと、かなの長い行です。まだ続きます")},
        {10, 3, wxString::FromUTF8("e\xcc\x81 a\xcc\x88 Z\xcc\xb5\xcc\xa1 n\xcc\x83o")},
        {11, 0, wxString(Repeated(L"A line past the bound. ", kWholeLineChars * 2))},
        {12, 0, "short\n" + wxString(Repeated(L"Then a long one. ", kWholeLineChars + 900))},
        {13, 0, "right"},
        {13, 2, "centred"},
        {13, 4, "right-aligned and longer than its cell"},
        {14, 0, wxString::FromUTF8("שלום עולם, and then some English")},
        {14, 3, wxString::FromUTF8("abc אבג דהו def")},
        {15, 0, "\t tab and trailing spaces   "},
    };
    for (const auto& cell : cells)
        grid->SetCellValue(cell.row, cell.col, cell.text);
    grid->SetCellAlignment(13, 0, wxALIGN_RIGHT, wxALIGN_TOP);
    grid->SetCellAlignment(13, 2, wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid->SetCellAlignment(13, 4, wxALIGN_RIGHT, wxALIGN_BOTTOM);
    // Cells edited in place keep their kind's colour.
    EditInPlace(6, 0, "edited plain");
    EditInPlace(6, 1, m_dir.File("gone.wav"));
    EditInPlace(6, 2, "00:00:01:00");
    grid->SelectBlock(7, 0, 7, 2);
    grid->SetGridCursor(8, 3);
    frame->RefreshChecks();
    Pump();
    WaitForCheck(0, 1);

    const wxImage toolkit = DrawCellsAsTheToolkit(17, 8);
    const wxImage ours = DrawCells(17, 8);
    EXPECT_GT(Inked(ours, grid->GetDefaultCellBackgroundColour()), 20000);
    EXPECT_EQ(Difference(toolkit, ours), "");
}

// Texts of megabytes, with and without line breaks near their start, draw as the toolkit draws
// a beginning of them far longer than a cell can show, in their own cell and over the empty
// cells after it up to the text that stops them.
TEST_F(LongTextTest, LongTextsDrawAsTheToolkitDrawsTheirBeginning)
{
    CueGrid* grid = Grid();
    const size_t mb = 1 << 20;
    std::wstring manyLines;
    for (int i = 0; manyLines.size() < 16 * mb; ++i)
        manyLines += L"line " + std::to_wstring(i) + L"\n";
    const std::wstring words = Repeated(L"Words and more words, ", 16 * mb);
    const struct
    {
        const char* name;
        std::wstring text;
    } cases[] = {
        {"1 MB line", Repeated(L"One long line ", mb)},
        {"16 MB line", words},
        {"short line, then 16 MB", L"first\n" + words},
        {"16 MB, then a break", words + L"\r\nsecond line"},
        {"16 MB of short lines", manyLines},
        {"16 MB of wide characters", Repeated(L"日本語のテキスト", 16 * mb)},
    };
    grid->SetCellValue(1, 12, "stop");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        grid->SetCellValue(1, 0, wxString(c.text));
        const wxImage ours = DrawCells(4, 14);
        grid->SetCellValue(1, 0, Beginning(c.text, 4, 20000));
        const wxImage toolkit = DrawCellsAsTheToolkit(4, 14);
        EXPECT_GT(Inked(ours, grid->GetDefaultCellBackgroundColour()), 2000);
        EXPECT_EQ(Difference(toolkit, ours), "");
    }
}

// The slow path itself on a whole long text, up to the cell after it: the same pixels. (Past
// about 250,000 characters on a line the toolkit's own drawing breaks down: its coordinates
// overflow, and the glyphs pile up in the cell's first few characters.)
TEST_F(LongTextTest, LongCellDrawsAsTheToolkitDrawsItWhole)
{
    CueGrid* grid = Grid();
    grid->SetCellValue(1, 0, wxString(Repeated(L"A long text of many words ", 150000)));
    grid->SetCellValue(1, 3, "stop");
    const wxImage ours = DrawCells(3, 4);
    const wxImage toolkit = DrawCellsAsTheToolkit(3, 4);
    EXPECT_EQ(Difference(toolkit, ours), "");
}

// Column and row labels of ordinary length, on one line or several, draw as the toolkit draws
// them.
TEST_F(LongTextTest, OrdinaryLabelsDrawAsTheToolkitDrawsThem)
{
    CueGrid* grid = Grid();
    const wxString labels[] = {
        "",
        "Cue",
        "Sound(file)",
        "A label much longer than its column is wide",
        "two\nlines",
        "three\r\nlines\rhere",
        BytesToText("caf\xe9 \xff bytes"),
        wxString::FromUTF8("日本語の見出し"),
        wxString(Repeated(L"W", kWholeLineChars)),
        "\n\n",
    };
    const int count = static_cast<int>(std::size(labels));
    for (int i = 0; i < count; ++i)
    {
        grid->SetColLabelValue(i, labels[i]);
        grid->SetRowLabelValue(i, labels[i]);
    }
    grid->SetRowLabelSize(90);
    Pump();
    EXPECT_EQ(Difference(DrawColLabels(count + 2, true), DrawColLabels(count + 2, false)), "");
    EXPECT_EQ(Difference(DrawRowLabels(count + 2, true), DrawRowLabels(count + 2, false)), "");
}

// A label of megabytes is drawn from the start of its first line, as a short label of that
// beginning is, instead of centred on a middle found by laying all of it out.
TEST_F(LongTextTest, LongLabelDrawsFromItsStart)
{
    CueGrid* grid = Grid();
    const std::wstring words = Repeated(L"Label words ", 16 << 20);
    grid->SetColLabelValue(1, wxString(words));
    const wxImage ours = DrawColLabels(3, false);
    grid->SetColLabelValue(1, wxString(words.substr(0, 20000)));
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    const wxImage toolkit = DrawColLabels(3, true);
    EXPECT_EQ(Difference(toolkit, ours), "");
}

// The window repaints a 16 MB cell, and a 16 MB label whose kind suffix comes at its very end, in
// far less than the minutes the toolkit's own drawing takes; the column is still read as a time
// column, so its cells are checked.
TEST_F(LongTextTest, WindowWithSixteenMegabyteTextsRepaintsQuickly)
{
    CueGrid* grid = Grid();
    // Cue numbers down to row 9, so the cells below are inside what a save keeps and checked.
    for (int row = 0; row < 10; ++row)
        grid->SetCellValue(row, 0, wxString::Format("%d", row + 1));
    const std::wstring words = Repeated(L"Sixteen megabytes of words ", 16 << 20);
    grid->SetCellValue(2, 0, wxString(words));
    grid->SetColLabelValue(1, wxString(words) + "(time)");
    grid->SetCellValue(3, 1, wxString(words));
    grid->SetCellValue(4, 1, "99:99:99:99");
    frame->RefreshChecks();
    grid->SetGridCursor(6, 3);
    Pump();

    const auto repaint = [](wxWindow* window) {
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(WaitForPaint(window, [window] { window->Refresh(); }));
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    EXPECT_LT(repaint(grid->GetGridWindow()), 1.0);
    EXPECT_LT(repaint(grid->GetGridColLabelWindow()), 1.0);
    const wxColour bad = WarningColour(ThemePalette(), CellProblem::BadTimeCode);
    EXPECT_EQ(grid->GetCellBackgroundColour(4, 1), bad);
    EXPECT_EQ(grid->GetCellBackgroundColour(3, 1), bad);

    // The cursor moving about the long texts' column, and the status line with it.
    const Clock::time_point start = Clock::now();
    for (int row : {5, 7, 8, 4})
        GridEvent(wxEVT_GRID_SELECT_CELL, row, 1);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
    EXPECT_TRUE(frame->StatusText().Contains("Not a valid timecode"));
}
