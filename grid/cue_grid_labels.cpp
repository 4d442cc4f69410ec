// The main window's labels, drawn as wxGrid::DrawColLabel and wxGrid::DrawRowLabel of wxWidgets
// 3.2 draw them, with the label read in place from the grid's own table and handed to the
// toolkit only as far as it can show (grid/drawn_text.h). The toolkit's own copies the label and
// lays all of it out at every repaint.
#include "grid/cue_grid.h"
#include "grid/cue_table.h"
#include "grid/drawn_text.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>

void CueGrid::DrawLabelFrame(wxDC& dc, const wxGridHeaderLabelsRenderer& renderer, wxRect& rect,
                             bool moving, int index) const
{
    if (moving)
    {
        // The background, not cleared when a drag asks for the label.
        wxDCBrushChanger brush(dc, m_colLabelWin->GetBackgroundColour());
        wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
    }
    // A column or row being dragged is drawn pressed: highlighted, without a border.
    if (!moving || index != m_dragMoveRowOrCol)
        renderer.DrawBorder(*this, dc, rect);
    else
    {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.DrawRectangle(rect);
        rect.Deflate(GetBorder() == wxBORDER_NONE ? 2 : 1);
    }
}

void CueGrid::DrawColLabel(wxDC& dc, int col)
{
    if (GetColWidth(col) <= 0 || m_colLabelHeight <= 0)
        return;

    wxRect rect(GetColLeft(col), 0, GetColWidth(col), m_colLabelHeight);
    static const wxGridColumnHeaderRendererDefault defaultRenderer;
    wxGridCellAttrProvider* const provider = m_table ? m_table->GetAttrProvider() : nullptr;
    const wxGridColumnHeaderRenderer& renderer =
        provider ? provider->GetColumnHeaderRenderer(col) : defaultRenderer;

    if (m_nativeColumnLabels)
    {
        const wxHeaderSortIconType sortIcon =
            IsSortingBy(col) ? (IsSortOrderAscending() ? wxHDR_SORT_ICON_UP : wxHDR_SORT_ICON_DOWN)
                             : wxHDR_SORT_ICON_NONE;
        wxRendererNative::Get().DrawHeaderButton(m_colLabelWin, dc, rect, 0, sortIcon);
        rect.Deflate(2);
    }
    else
    {
        DrawLabelFrame(dc, renderer, rect, m_cursorMode == WXGRID_CURSOR_MOVE_COL, col);
    }

    int hAlign = 0, vAlign = 0;
    GetColLabelAlignment(&hAlign, &vAlign);
    // A label never set is the toolkit's default, a short one.
    const CueTable* table = CueTableOf(this);
    const wxString* stored = table ? table->StoredColLabel(col) : nullptr;
    const wxString fallback = stored ? wxString() : GetColLabelValue(col);
    DrawLabelText(renderer, *this, dc, stored ? *stored : fallback, rect, hAlign, vAlign,
                  GetColLabelTextOrientation());
}

void CueGrid::DrawRowLabel(wxDC& dc, int row)
{
    if (GetRowHeight(row) <= 0 || m_rowLabelWidth <= 0)
        return;

    static const wxGridRowHeaderRendererDefault defaultRenderer;
    wxGridCellAttrProvider* const provider = m_table ? m_table->GetAttrProvider() : nullptr;
    const wxGridRowHeaderRenderer& renderer =
        provider ? provider->GetRowHeaderRenderer(row) : defaultRenderer;

    wxRect rect(0, GetRowTop(row), m_rowLabelWidth, GetRowHeight(row));
    DrawLabelFrame(dc, renderer, rect, m_cursorMode == WXGRID_CURSOR_MOVE_ROW, row);

    int hAlign = 0, vAlign = 0;
    GetRowLabelAlignment(&hAlign, &vAlign);
    const CueTable* table = CueTableOf(this);
    const wxString* stored = table ? table->StoredRowLabel(row) : nullptr;
    const wxString fallback = stored ? wxString() : GetRowLabelValue(row);
    DrawLabelText(renderer, *this, dc, stored ? *stored : fallback, rect, hAlign, vAlign,
                  wxHORIZONTAL);
}
