// The cue sheet on paper: the stored rows and columns of the table with their labels, widths and
// the grid's fonts, the column labels and the cue numbers repeated on every page.
#ifndef TAVREL_FILES_CUE_SHEET_PRINTOUT_UI_H
#define TAVREL_FILES_CUE_SHEET_PRINTOUT_UI_H

#include "files/cue_sheet.h"
#include "files/print_layout.h"

#include <wx/font.h>
#include <wx/print.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class StoredAreaCache;
class wxDC;
class wxGrid;

// How the grid draws its cells, in screen pixels: the sheet is printed at the same size.
struct SheetLook
{
    wxFont cellFont;
    wxFont labelFont;
    int rowHeight = 0;
    int headerHeight = 0;
    int numberWidth = 0;
};

class CueSheetPrintout : public wxPrintout
{
public:
    // name: the table's name, for the caption of every page.
    CueSheetPrintout(CueSheet sheet, SheetLook look, const wxString& name);

    // The pages, from the page size and the printer's and screen's resolutions.
    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    const CueSheet& Sheet() const { return m_sheet; }
    const SheetLayout& Layout() const { return m_layout; }
    const PageGeometry& Geometry() const { return m_page; }

    // Told what each page drew (pages from 1), in drawing order.
    using PageObserver = std::function<void(int page, const std::vector<SheetCell>& cells)>;
    void SetPageObserver(PageObserver observer) { m_observer = std::move(observer); }

private:
    // The DC in sheet units: screen pixels at their size on paper, shrunk by the layout's scale,
    // from the top left corner inside the margins.
    void MapSheetToPage();
    void DrawCell(wxDC& dc, const SheetCell& cell) const;

    CueSheet m_sheet;
    SheetLook m_look;
    wxString m_name;
    PageGeometry m_page;
    SheetLayout m_layout;
    int m_margin = 0;
    PageObserver m_observer;
};

// The printout of the grid's table as it is now.
std::unique_ptr<CueSheetPrintout> MakeCueSheetPrintout(wxGrid* grid, StoredAreaCache& storedArea,
                                                       const wxString& name);

#endif
