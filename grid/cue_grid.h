// The grid of the main window: the toolkit's grid, told when cell attributes changed with the
// texts, and with in-place edits that only their own focus loss or Escape can close.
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

private:
    void OnEditorCreated(wxGridEditorCreatedEvent& event);
    void OnEditorShown(wxGridEvent& event);
    void OnEditorFocusLost(wxFocusEvent& event);
    void OnEditorKeyDown(wxKeyEvent& event);
    // Closes the edit once the current event is over, if it is still the given one.
    void CloseEditLater(unsigned edit);

    // Counts the in-place edits begun, so that a close deferred for one edit never ends a later
    // one.
    unsigned m_edits = 0;
};

// Cell attributes drawn with the cell checks are copies, and the grid keeps the last one it
// looked up: after a cell's own attributes change, the grid must look again.
void ForgetCachedAttr(wxGrid* grid);

#endif
