// File/Print and File/Print Preview: the cue sheet of the real window drawn page by page on an
// A4-sized bitmap as a printer would be driven, and the preview window opened from the menu.
#include "gui_test.h"

#include "files/print_commands_ui.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kCues = 130;
// A4 at 150 pixels per inch, the screen at 96.
constexpr int kPrinterPPI = 150;
constexpr int kScreenPPI = 96;
constexpr int kPageWidth = 1240;
constexpr int kPageHeight = 1754;

const std::vector<std::string> kLabels = {"Cue", "Name", "Path(file)", "Start(time)"};

std::string NameOf(int row) { return "Cue name " + std::to_string(row); }

// What a printer is told before it asks for pages, on a memory DC of the page's size.
class PaperPage
{
public:
    PaperPage() : m_bitmap(kPageWidth, kPageHeight, 24), m_dc(m_bitmap) {}

    void Prepare(CueSheetPrintout& printout)
    {
        printout.SetPPIScreen(kScreenPPI, kScreenPPI);
        printout.SetPPIPrinter(kPrinterPPI, kPrinterPPI);
        printout.SetPageSizePixels(kPageWidth, kPageHeight);
        printout.SetPaperRectPixels(wxRect(0, 0, kPageWidth, kPageHeight));
        printout.SetPageSizeMM(210, 297);
        printout.SetDC(&m_dc);
    }

    // Prints one page on a white sheet and returns it as an image; logical-to-device positions
    // stay as the page left them.
    wxImage Print(CueSheetPrintout& printout, int page)
    {
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
        EXPECT_TRUE(printout.OnPrintPage(page)) << page;
        return m_bitmap.ConvertToImage();
    }

    wxPoint ToDevice(int x, int y) const
    {
        return wxPoint(m_dc.LogicalToDeviceX(x), m_dc.LogicalToDeviceY(y));
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

// Dark pixels inside a box of the page given in sheet units, its frame left out.
int DarkPixelsIn(const wxImage& image, const PaperPage& paper, const SheetCell& cell)
{
    const wxPoint from = paper.ToDevice(cell.x, cell.y);
    const wxPoint to = paper.ToDevice(cell.x + cell.width, cell.y + cell.height);
    int dark = 0;
    for (int y = from.y + 3; y < to.y - 3; ++y)
        for (int x = from.x + 3; x < to.x - 3; ++x)
            if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128)
                ++dark;
    return dark;
}

const SheetCell* Find(const std::vector<SheetCell>& cells, SheetCellKind kind, int row,
                      const std::string& text)
{
    for (const SheetCell& cell : cells)
        if (cell.kind == kind && cell.row == row && cell.text == text)
            return &cell;
    return nullptr;
}

wxPreviewFrame* OpenPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
            if (!wxPendingDelete.Member(preview))
                return preview;
    return nullptr;
}

class PrintTest : public FrameTest
{
protected:
    // A show of kCues cues in four columns; then an empty cue number ending the list, a row
    // after it and a text beyond the last stored column, which a save leaves out.
    void SetUp() override
    {
        FrameTest::SetUp();
        frame->GrowGrid(kCues + 10, 0);
        wxGrid* grid = frame->Grid();
        for (size_t c = 0; c < kLabels.size(); ++c)
            grid->SetColLabelValue(static_cast<int>(c), kLabels[c]);
        for (int r = 0; r < kCues; ++r)
        {
            grid->SetCellValue(r, 0, wxString::Format("Q%d", r + 1));
            grid->SetCellValue(r, 1, NameOf(r));
            grid->SetCellValue(r, 2, wxString::Format("/media/show/%d.wav", r));
            grid->SetCellValue(r, 3, "00:00:05:00");
        }
        grid->SetCellValue(kCues + 1, 0, "after the end");
        grid->SetCellValue(3, 5, "beyond the columns");
        frame->RefreshChecks();
        Pump();
        ASSERT_FALSE(frame->IsModified());
    }

    void TearDown() override
    {
        if (wxPreviewFrame* preview = OpenPreview())
            preview->Close(true);
        Pump();
        FrameTest::TearDown();
    }
};

TEST_F(PrintTest, EveryPageStartsWithTheLabelsAndTheLastPageEndsWithTheLastCue)
{
    std::unique_ptr<CueSheetPrintout> printout = frame->Printing().MakePrintout();
    PaperPage paper;
    paper.Prepare(*printout);
    printout->OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout->GetPageInfo(&minPage, &maxPage, &from, &to);

    // A4 in screen pixels, 10 mm in from every edge: 793 x 1122 less 38 on each side.
    const PageGeometry& page = printout->Geometry();
    EXPECT_EQ(page.width, 717);
    EXPECT_EQ(page.height, 1046);
    const SheetLayout& layout = printout->Layout();
    EXPECT_EQ(layout.scale, 1);
    ASSERT_GT(page.rowHeight, 0);
    const int rowsPerPage = (page.height - page.captionHeight - page.headerHeight) / page.rowHeight;
    EXPECT_EQ(layout.rowsPerPage, rowsPerPage);
    const int pages = (kCues + rowsPerPage - 1) / rowsPerPage;
    ASSERT_GE(pages, 2) << "the fixture must need more than one page";
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, pages);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, pages);
    EXPECT_FALSE(printout->HasPage(pages + 1));

    std::map<int, std::vector<SheetCell>> drawn;
    printout->SetPageObserver(
        [&drawn](int p, const std::vector<SheetCell>& cells) { drawn[p] = cells; });
    ASSERT_TRUE(printout->OnBeginDocument(1, maxPage));
    for (int p = 1; p <= maxPage; ++p)
    {
        ASSERT_TRUE(printout->HasPage(p));
        paper.Print(*printout, p);
    }
    printout->OnEndDocument();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(pages));

    int nextRow = 0;
    for (const auto& [p, cells] : drawn)
    {
        SCOPED_TRACE("page " + std::to_string(p));
        ASSERT_GE(cells.size(), 2u + 1 + kLabels.size());
        EXPECT_EQ(cells[0].text, std::string(frame->FileName().utf8_str()));
        EXPECT_EQ(cells[1].text, "Page " + std::to_string(p) + " of " + std::to_string(pages));
        // Under the caption, the labels come first: the cue number heading, then the columns.
        std::vector<std::string> labels;
        size_t i = 2;
        for (; i < cells.size() && cells[i].row == -1; ++i)
        {
            EXPECT_EQ(cells[i].kind, SheetCellKind::Label);
            labels.push_back(cells[i].text);
        }
        std::vector<std::string> expected = {"Cue#"};
        expected.insert(expected.end(), kLabels.begin(), kLabels.end());
        EXPECT_EQ(labels, expected);
        // Then the page's rows, each once, following on from the page before.
        for (; i < cells.size(); i += 1 + kLabels.size())
        {
            ASSERT_EQ(cells[i].kind, SheetCellKind::Number);
            EXPECT_EQ(cells[i].row, nextRow);
            EXPECT_EQ(cells[i].text, std::to_string(nextRow + 1));
            EXPECT_EQ(cells[i + 2].text, NameOf(nextRow));
            ++nextRow;
        }
        EXPECT_EQ(nextRow, std::min(p * rowsPerPage, kCues));
        for (const SheetCell& cell : cells)
        {
            EXPECT_NE(cell.text, "after the end");
            EXPECT_NE(cell.text, "beyond the columns");
        }
    }
    EXPECT_NE(Find(drawn[pages], SheetCellKind::Text, kCues - 1, "Q130"), nullptr);
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(PrintTest, LabelsAreShadedAndTextsAreDrawnInsideTheirCells)
{
    wxGrid* grid = frame->Grid();
    // A long name in a narrow column, with an empty cell beside it: the name is cut at its cell.
    grid->SetColSize(1, 40);
    grid->SetCellValue(0, 1, "A cue name far too long for its column");
    grid->SetCellValue(0, 2, "");
    std::unique_ptr<CueSheetPrintout> printout = frame->Printing().MakePrintout();
    PaperPage paper;
    paper.Prepare(*printout);
    printout->OnPreparePrinting();
    std::vector<SheetCell> cells;
    printout->SetPageObserver(
        [&cells](int, const std::vector<SheetCell>& drawn) { cells = drawn; });
    const wxImage image = paper.Print(*printout, 1);

    const SheetCell* label = Find(cells, SheetCellKind::Label, -1, "Name");
    const SheetCell* longName =
        Find(cells, SheetCellKind::Text, 0, "A cue name far too long for its column");
    const SheetCell* empty = Find(cells, SheetCellKind::Text, 0, "");
    const SheetCell* path = Find(cells, SheetCellKind::Text, 1, "/media/show/1.wav");
    ASSERT_TRUE(label && longName && empty && path);
    ASSERT_EQ(empty->x, longName->x + longName->width) << "the empty cell is beside the name";

    // Inside the label's frame, in its corner away from the text: the shade.
    const wxPoint corner = paper.ToDevice(label->x + 2, label->y + 2);
    EXPECT_EQ(image.GetRed(corner.x, corner.y), 224);
    EXPECT_EQ(image.GetGreen(corner.x, corner.y), 224);
    EXPECT_EQ(image.GetBlue(corner.x, corner.y), 224);
    // A cell's frame is drawn on white paper (the line may fall across two device pixels).
    const wxPoint edge = paper.ToDevice(path->x, path->y + path->height / 2);
    int line = 255;
    for (int x = edge.x - 1; x <= edge.x + 2; ++x)
        line = std::min<int>(line, image.GetRed(x, edge.y));
    EXPECT_LT(line, 128);
    const wxPoint white = paper.ToDevice(path->x + path->width - 3, path->y + 2);
    EXPECT_EQ(image.GetRed(white.x, white.y), 255);

    EXPECT_GT(DarkPixelsIn(image, paper, *path), 0) << "the path was not drawn";
    EXPECT_GT(DarkPixelsIn(image, paper, *longName), 0) << "the long name was not drawn";
    EXPECT_EQ(DarkPixelsIn(image, paper, *empty), 0) << "the long name ran into the next cell";
}

TEST_F(PrintTest, ColumnsPrintInTheirPlacesOnScreenWithTheirWidths)
{
    wxGrid* grid = frame->Grid();
    grid->SetColSize(2, 210);
    grid->SetColPos(3, 0); // the start time dragged to the front
    const std::unique_ptr<CueSheetPrintout> printout = frame->Printing().MakePrintout();
    const CueSheet& sheet = printout->Sheet();
    EXPECT_EQ(sheet.columns, (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(sheet.labels, (std::vector<std::string>{"Start(time)", "Cue", "Name", "Path(file)"}));
    EXPECT_EQ(sheet.widths[3], 210);
    EXPECT_EQ(sheet.widths[0], grid->GetColSize(3));
    EXPECT_EQ(sheet.Rows(), kCues);
    EXPECT_EQ(sheet.cells[0][0], "00:00:05:00");
}

TEST_F(PrintTest, PreviewOpensFromTheMenuAndClosesLeavingTheTableAsItWas)
{
    Command(wxID_PREVIEW);
    Pump();
    wxPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    // The table cannot change under the preview: the main window waits for it.
    EXPECT_FALSE(frame->IsEnabled());
    wxPrintPreviewBase* pages = preview->GetControlBar()->GetPrintPreview();
    ASSERT_NE(pages, nullptr);
    auto* printout = dynamic_cast<CueSheetPrintout*>(pages->GetPrintout());
    ASSERT_NE(printout, nullptr);
    EXPECT_GE(pages->GetMaxPage(), 2);
    EXPECT_EQ(pages->GetMaxPage(), static_cast<int>(printout->Layout().pages.size()));
    EXPECT_EQ(printout->Sheet().Rows(), kCues);

    preview->Close();
    Pump();
    EXPECT_EQ(OpenPreview(), nullptr);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");
}

TEST_F(PrintTest, TextBeingTypedIsPartOfWhatIsPreviewed)
{
    TypeInCell(4, 1, "typed, not entered");
    Command(wxID_PREVIEW);
    Pump();
    wxPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    auto* printout =
        dynamic_cast<CueSheetPrintout*>(preview->GetControlBar()->GetPrintPreview()->GetPrintout());
    ASSERT_NE(printout, nullptr);
    EXPECT_EQ(printout->Sheet().cells[4][1], "typed, not entered");
    // As for Save: the typed text went into the table, a change like any other.
    EXPECT_FALSE(frame->Grid()->IsCellEditControlShown());
    EXPECT_EQ(Cell(4, 1), "typed, not entered");
    EXPECT_TRUE(frame->IsModified());
    preview->Close();
    Pump();
}
// The desktop's print dialog, answered with Cancel.
class CancelPrintDialog : public wxExpectModalBase<wxPrintDialogBase, CancelPrintDialog>
{
protected:
    int OnInvoked(wxPrintDialogBase*) const override { return wxID_CANCEL; }
};

TEST_F(PrintTest, PrintCommitsTheTextBeingTypedAndACancelledDialogSaysNothing)
{
    TypeInCell(2, 1, "typed before printing");
    // Any message box after the cancel would fail the test as an unexpected dialog.
    wxTEST_DIALOG(Command(wxID_PRINT), CancelPrintDialog());
    EXPECT_FALSE(frame->Grid()->IsCellEditControlShown());
    EXPECT_EQ(Cell(2, 1), "typed before printing");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_TRUE(frame->IsEnabled());
}
} // namespace
