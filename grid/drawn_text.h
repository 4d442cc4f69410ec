// The toolkit's side of table/shown_text.h: the part of a cell's or a label's text the grid
// draws, measured in a DC's font, and the labels drawn from it.
#ifndef TAVREL_GRID_DRAWN_TEXT_H
#define TAVREL_GRID_DRAWN_TEXT_H

#include "table/shown_text.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxGrid;
class wxGridHeaderLabelsRenderer;

struct DrawnText
{
    wxString text; // the text itself, unless it is long
    int widest = 0;
    bool cutLine = false;
    bool droppedLines = false;
};

// The DC holds the font the text is drawn in.
DrawnText FindDrawnText(wxDC& dc, const wxString& text, const ShowingArea& area);

// Whether the toolkit's grid lays out lines from the top of their rectangle for this vertical
// alignment (it centres them for wxALIGN_CENTRE, aligns them to the bottom for wxALIGN_BOTTOM).
bool LinesFromTheTop(int vAlign);

// The part of the DC drawing can reach: its clipping box (the area being repainted), or the
// whole DC when it has none.
wxRect DrawableBox(wxDC& dc);

// Draws a row or column label through the header renderer as the toolkit's grid does, from the
// part of the label that can show. A label with a line cut short is drawn from the start of its
// lines, and one with lines left out from its first line: where they would show the middle or
// the end of a text, finding those means laying out the whole of it.
void DrawLabelText(const wxGridHeaderLabelsRenderer& renderer, const wxGrid& grid, wxDC& dc,
                   const wxString& label, const wxRect& rect, int hAlign, int vAlign,
                   int orientation);

#endif
