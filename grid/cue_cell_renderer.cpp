#include "grid/cue_cell_renderer.h"

#include "grid/cue_table.h"
#include "grid/drawn_text.h"

#include <wx/dc.h>

#include <algorithm>

namespace
{
// The toolkit's grid starts its text this far inside the rectangle it is given.
constexpr int kTextMargin = 1;

// Whether the text of the cell block starting at row may run over column col, by the toolkit's
// rule: the anchors of the cells there are empty.
bool LetsTextRunOver(wxGrid& grid, int row, int cellRows, int col)
{
    for (int r = row; r < row + cellRows; ++r)
    {
        int spanRows = 0, spanCols = 0;
        grid.GetCellSize(r, col, &spanRows, &spanCols);
        if (!grid.GetTable()->IsEmptyCell(r + std::min(spanRows, 0), col))
            return false;
    }
    return true;
}

// The cell's text, in place when the grid's table is ours.
const wxString& TextOfCell(wxGrid& grid, int row, int col, wxString& copy)
{
    const CueTable* table = CueTableOf(&grid);
    if (table && table->Contains(row, col))
        return table->Text(row, col);
    copy = grid.GetCellValue(row, col);
    return copy;
}
} // namespace

// The steps and their order are those of wxGridCellStringRenderer::Draw in wxWidgets 3.2, so
// the same pixels come out; only the text differs, and only where it is long.
void CueCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rectCell,
                           int row, int col, bool isSelected)
{
    wxRect rect = rectCell;
    rect.Inflate(-1);
    // This cell's background only: the cells the text runs over are drawn again below.
    wxGridCellRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);

    // The alignment the text is drawn with in its own cell, and over the cells after it.
    int hAlign = wxALIGN_LEFT, vAlign = wxALIGN_TOP;
    attr.GetNonDefaultAlignment(&hAlign, &vAlign);
    int overHAlign = wxALIGN_LEFT, overVAlign = wxALIGN_TOP;
    attr.GetAlignment(&overHAlign, &overVAlign);
    int cellRows = 1, cellCols = 1;
    attr.GetSize(&cellRows, &cellCols);
    const bool canOverflow = attr.CanOverflow();

    // What can show: the lines down to the cell's bottom, each up to the right edge of the area
    // being repainted where the text may run over the cells after its own (such a text is drawn
    // from the left, so its start stays where it is), else up to its own cell's edge.
    const wxRect box = DrawableBox(dc);
    const int right = canOverflow ? box.GetRight() + 1 : rectCell.GetRight() + 1;
    dc.SetFont(attr.GetFont());
    ShowingArea area;
    area.width = right - (rect.x + kTextMargin);
    area.height = rect.height - kTextMargin;
    area.allLines = !LinesFromTheTop(vAlign) || !LinesFromTheTop(overVAlign);
    area.emptyLineHeight = dc.GetCharHeight();
    wxString copy;
    const DrawnText drawn = FindDrawnText(dc, TextOfCell(grid, row, col, copy), area);

    if (canOverflow)
    {
        int overflowCols = 0;
        const int cols = grid.GetNumberCols();
        if (drawn.widest > rectCell.width && col < cols && grid.GetTable())
        {
            int c = col + cellCols;
            for (; c < cols; ++c)
            {
                if (!LetsTextRunOver(grid, row, cellRows, c))
                {
                    --c;
                    break;
                }
                rect.width += grid.GetColSize(c);
                if (rect.width >= drawn.widest)
                    break;
            }
            overflowCols = std::min(c - col - cellCols + 1, cols - 1);
        }
        if (overflowCols > 0)
        {
            // The cells run over are drawn again, each with the text clipped to it; those
            // outside the area being repainted would not show.
            wxRect clip = rect;
            clip.x += rectCell.width;
            const int last = std::min(col + cellCols + overflowCols, cols - 1);
            for (int c = col + cellCols; c <= last; ++c)
            {
                clip.width = grid.GetColSize(c) - 1;
                if (box.Intersects(clip) || box.Intersects(grid.CellToRect(row, c)))
                {
                    grid.DrawCell(dc, wxGridCellCoords(row, c));
                    wxDCClipper clipper(dc, clip);
                    SetTextColoursAndFont(grid, attr, dc, grid.IsInSelection(row, c));
                    grid.DrawTextRectangle(dc, drawn.text, rect, wxALIGN_LEFT, overVAlign);
                }
                clip.x += grid.GetColSize(c) - 1;
            }
            rect = rectCell;
            rect.Inflate(-1);
            rect.width++;
        }
    }

    SetTextColoursAndFont(grid, attr, dc, isSelected);
    grid.DrawTextRectangle(dc, drawn.text, rect, attr);
}
