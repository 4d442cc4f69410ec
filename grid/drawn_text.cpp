#include "grid/drawn_text.h"

#include <wx/dc.h>
#include <wx/grid.h>

#include <climits>

DrawnText FindDrawnText(wxDC& dc, const wxString& text, const ShowingArea& area)
{
    const std::wstring_view whole(text.wx_str(), text.length());
    const ShownText shown = FindShownText(whole, area, [&dc](std::wstring_view piece) {
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(wxString(piece.data(), piece.size()), &width, &height);
        return PieceSize{width, height};
    });
    DrawnText drawn;
    drawn.widest = shown.widest;
    drawn.cutLine = shown.cutLine;
    drawn.droppedLines = shown.droppedLines;
    if (shown.pieces.size() == 1 && shown.pieces[0].length == text.length())
        drawn.text = text;
    else
    {
        drawn.text.reserve(shown.Length());
        for (const TextPiece& piece : shown.pieces)
            drawn.text.append(text, piece.start, piece.length);
    }
    return drawn;
}

bool LinesFromTheTop(int vAlign) { return vAlign != wxALIGN_CENTRE && vAlign != wxALIGN_BOTTOM; }

wxRect DrawableBox(wxDC& dc)
{
    wxRect box;
    dc.GetClippingBox(box);
    // A DC that reports no area at all is taken as unbounded.
    if (box.IsEmpty())
        box = wxRect(INT_MIN / 4, INT_MIN / 4, INT_MAX / 2, INT_MAX / 2);
    return box;
}

namespace
{
// The toolkit's grid starts its text this far inside the rectangle it is given.
constexpr int kTextMargin = 1;
} // namespace

void DrawLabelText(const wxGridHeaderLabelsRenderer& renderer, const wxGrid& grid, wxDC& dc,
                   const wxString& label, const wxRect& rect, int hAlign, int vAlign,
                   int orientation)
{
    // The renderer draws in this font too. What is kept never depends on the area being
    // repainted: a cut line is drawn otherwise aligned, and every repaint must agree on it.
    dc.SetFont(grid.GetLabelFont());
    const bool horizontal = orientation == wxHORIZONTAL;
    ShowingArea area;
    area.width = (horizontal ? rect.width : rect.height) - kTextMargin;
    area.height = (horizontal ? rect.height : rect.width) - kTextMargin;
    area.allLines = !LinesFromTheTop(vAlign);
    area.emptyLineHeight = dc.GetCharHeight();
    const DrawnText drawn = FindDrawnText(dc, label, area);
    if (drawn.cutLine)
        hAlign = wxALIGN_LEFT;
    if (drawn.droppedLines && area.allLines)
        vAlign = wxALIGN_TOP;
    renderer.DrawLabel(grid, dc, drawn.text, rect, hAlign, vAlign, orientation);
}
