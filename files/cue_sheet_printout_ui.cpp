#include "files/cue_sheet_printout_ui.h"

#include "files/stored_area_ui.h"
#include "grid/grid_table.h"
#include "grid/text_bytes.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/grid.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double kMarginMM = 10;
constexpr double kMMPerInch = 25.4;
constexpr int kDefaultPPI = 96;
// Wider sheets are shrunk down to this before they are split across pages: smaller text is no
// longer easy to read from a desk in a dim booth.
constexpr double kMinScale = 0.6;
constexpr int kTextPadding = 3;

// Paper is white whatever the desktop's theme: labels on a light shade, texts in black.
const wxColour kLabelShade(224, 224, 224);

// Screen pixels per printer pixel, for one direction.
double ScreenPerPrinter(int ppiScreen, int ppiPrinter)
{
    if (ppiScreen <= 0)
        ppiScreen = kDefaultPPI;
    return ppiPrinter > 0 ? static_cast<double>(ppiScreen) / ppiPrinter : 1;
}
} // namespace

CueSheetPrintout::CueSheetPrintout(CueSheet sheet, SheetLook look, const wxString& name)
    : wxPrintout(name.empty() ? wxString("Cue sheet") : name), m_sheet(std::move(sheet)),
      m_look(std::move(look)), m_name(name)
{
    m_layout = LayOutSheet(m_page, m_sheet.widths, m_sheet.Rows());
}

void CueSheetPrintout::OnPreparePrinting()
{
    int ppiScreenX = 0, ppiScreenY = 0, ppiPrinterX = 0, ppiPrinterY = 0;
    int pageWidth = 0, pageHeight = 0;
    GetPPIScreen(&ppiScreenX, &ppiScreenY);
    GetPPIPrinter(&ppiPrinterX, &ppiPrinterY);
    GetPageSizePixels(&pageWidth, &pageHeight);

    // The page measured in screen pixels, as MapScreenSizeToPage() maps them onto it.
    const double screenY = ppiScreenY > 0 ? ppiScreenY : kDefaultPPI;
    m_margin = static_cast<int>(std::lround(kMarginMM * screenY / kMMPerInch));
    const auto inside = [this](int pixels, double scale) {
        return std::max(1, static_cast<int>(pixels * scale) - 2 * m_margin);
    };
    m_page.width = inside(pageWidth, ScreenPerPrinter(ppiScreenX, ppiPrinterX));
    m_page.height = inside(pageHeight, ScreenPerPrinter(ppiScreenY, ppiPrinterY));
    m_page.captionHeight = m_look.rowHeight;
    m_page.headerHeight = m_look.headerHeight;
    m_page.rowHeight = m_look.rowHeight;
    m_page.numberWidth = m_look.numberWidth;
    m_page.minScale = kMinScale;
    m_layout = LayOutSheet(m_page, m_sheet.widths, m_sheet.Rows());
}

void CueSheetPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    const int pages = static_cast<int>(m_layout.pages.size());
    *minPage = 1;
    *maxPage = pages;
    *pageFrom = 1;
    *pageTo = pages;
}

bool CueSheetPrintout::HasPage(int page)
{
    return page >= 1 && page <= static_cast<int>(m_layout.pages.size());
}

bool CueSheetPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    MapSheetToPage();
    const std::vector<SheetCell> cells =
        PageCells(m_sheet, m_layout, m_page, page - 1, TextToBytes(m_name));
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    dc->SetPen(*wxBLACK_PEN);
    for (const SheetCell& cell : cells)
        DrawCell(*dc, cell);
    if (m_observer)
        m_observer(page, cells);
    return true;
}

void CueSheetPrintout::MapSheetToPage()
{
    wxDC* dc = GetDC();
    MapScreenSizeToPage();
    OffsetLogicalOrigin(m_margin, m_margin);
    double x = 1, y = 1;
    dc->GetUserScale(&x, &y);
    dc->SetUserScale(x * m_layout.scale, y * m_layout.scale);
}

void CueSheetPrintout::DrawCell(wxDC& dc, const SheetCell& cell) const
{
    const wxRect box(cell.x, cell.y, cell.width, cell.height);
    if (box.width <= 0 || box.height <= 0)
        return;
    if (cell.kind != SheetCellKind::Caption)
    {
        // The grid lines: every box has its frame, the labels a shade behind them.
        dc.SetBrush(cell.kind == SheetCellKind::Label ? wxBrush(kLabelShade)
                                                      : *wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(box);
    }
    if (cell.text.empty())
        return;

    const bool label = cell.kind == SheetCellKind::Label || cell.kind == SheetCellKind::Number;
    dc.SetFont(label ? m_look.labelFont : m_look.cellFont);
    const wxString text = BytesToText(cell.text);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    const int room = box.width - 2 * kTextPadding;
    int x = box.x + kTextPadding;
    // Text too wide for its box shows its beginning.
    if (width < room && cell.align == SheetAlign::Centre)
        x += (room - width) / 2;
    else if (width < room && cell.align == SheetAlign::Right)
        x += room - width;
    const int y = box.y + (box.height - height) / 2;
    // Cut at the box, inside its frame, as the grid cuts a text at its cell.
    const wxRect inside(box.x + 1, box.y + 1, box.width - 2, box.height - 2);
    if (inside.width <= 0 || inside.height <= 0)
        return;
    wxDCClipper clip(dc, inside);
    dc.DrawText(text, x, y);
}

std::unique_ptr<CueSheetPrintout> MakeCueSheetPrintout(wxGrid* grid, StoredAreaCache& storedArea,
                                                       const wxString& name)
{
    std::vector<int> screenOrder;
    for (int place = 0; place < grid->GetNumberCols(); ++place)
        screenOrder.push_back(grid->GetColAt(place));
    // Found afresh, as a save finds it: the sheet is the table as it is now.
    storedArea.Forget();
    const GridTable table(grid);
    CueSheet sheet = ReadCueSheet(table, storedArea.Get(), screenOrder);

    SheetLook look;
    look.cellFont = grid->GetDefaultCellFont();
    look.labelFont = grid->GetLabelFont();
    look.rowHeight = grid->GetDefaultRowSize();
    look.headerHeight = grid->GetColLabelSize();
    look.numberWidth = grid->GetRowLabelSize();
    return std::make_unique<CueSheetPrintout>(std::move(sheet), std::move(look), name);
}
