// The grid of the main window: the toolkit's grid, drawing cells and labels from the part of
// their text that can show, told when cell attributes changed with the texts, with in-place
// edits that only their own focus loss or Escape can close and that stay in view, and a cell
// area that scrolls without moving hidden controls; its working size and the grid steps every
// command shares.
#ifndef TAVREL_GRID_CUE_GRID_H
#define TAVREL_GRID_CUE_GRID_H

#include <wx/grid.h>

class CueGrid : public wxGrid
{
public:
    CueGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);

    // The grid caches the last cell's attributes; ours depend on the text.
    void ForgetCachedAttr() { ClearAttrCache(); }

    // The size a row or column had when the operator last began to drag its edge (the grid
    // keeps it to restore on Escape); a double click on the edge begins with a press as well.
    int ResizeStartSize() const { return m_dragRowOrColOldSize; }

    // What the toolkit's auto-size reads of a cell and a column, for ours to read the same: the
    // attributes the grid draws a cell with, and the least width auto-size gives a column.
    wxGridCellAttrPtr CellAttrPtr(int row, int col) const { return GetCellAttrPtr(row, col); }
    int ColMinimalWidth(int col) const { return GetColMinimalWidth(col); }

    // Scrolls the labels as the toolkit's grid does, and the cell areas by drawing them again,
    // moving their shown children (an open editor) with the cells.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

    // Labels are drawn as the toolkit's grid draws them, from the part of their text that can
    // show (grid/cue_grid_labels.cpp).
    void DrawColLabel(wxDC& dc, int col) override;
    void DrawRowLabel(wxDC& dc, int row) override;

private:
    // A label's border, or the pressed look of the column or row being dragged (index), with
    // the background cleared while one is (moving); rect shrinks to where the text goes.
    void DrawLabelFrame(wxDC& dc, const wxGridHeaderLabelsRenderer& renderer, wxRect& rect,
                        bool moving, int index) const;
    void OnEditorCreated(wxGridEditorCreatedEvent& event);
    void OnEditorShown(wxGridEvent& event);
    void OnOperatorScroll(wxScrollWinEvent& event);
    void OnEditorFocusLost(wxFocusEvent& event);
    void OnEditorKeyDown(wxKeyEvent& event);
    // Closes the edit once the current event is over, if it is still the given one.
    void CloseEditLater(unsigned edit);

    // Counts the in-place edits begun, so that a close deferred for one edit never ends a later
    // one.
    unsigned m_edits = 0;
};

// The size of the grid at start-up, and the least that New and Open leave.
constexpr int kWorkingRows = 100;
constexpr int kWorkingCols = 100;

// Adds rows and columns (with blank labels) until the grid has at least this many.
void GrowGrid(wxGrid* grid, int rows, int cols);

// Commits a cell being typed in, so that a command changing the table starts from the texts the
// undo history knows.
void CommitCellEdit(wxGrid* grid);

// Cell attributes drawn with the cell checks are copies, and the grid keeps the last one it
// looked up: after a cell's own attributes change, the grid must look again.
void ForgetCachedAttr(wxGrid* grid);

#endif
