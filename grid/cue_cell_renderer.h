// How the main window's grid draws a cell: as the toolkit's string renderer draws it, background,
// text running over empty cells to its right and all, but from the part of the text that can
// show (grid/drawn_text.h), read in place from the grid's own table. The toolkit's renderer
// copies the whole text and lays all of it out, several times over when it runs over other
// cells, to draw a cell that shows a few dozen characters.
#ifndef TAVREL_GRID_CUE_CELL_RENDERER_H
#define TAVREL_GRID_CUE_CELL_RENDERER_H

#include <wx/grid.h>

class CueCellRenderer : public wxGridCellStringRenderer
{
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override { return new CueCellRenderer; }
};

#endif
