// The entry line above the grid: it shows the cursor cell's text, and after a command it follows
// that cell only when the command changed it, so text being typed there for a cell that did not
// change stays.
#ifndef TAVREL_GRID_ENTRY_LINE_H
#define TAVREL_GRID_ENTRY_LINE_H

#include <wx/string.h>

class wxGrid;
class wxTextCtrl;
class wxWindow;

class EntryLine
{
public:
    explicit EntryLine(wxTextCtrl* control) : m_control(control) {}

    wxTextCtrl* Control() const { return m_control; }
    // Shows a cell's text.
    void Show(const wxString& text);
    // Shows the grid's cursor cell again when its text is not the one last shown.
    void FollowCursorCell(const wxGrid* grid);
    // The text control holding the focus when it is this line or a cell editor of the grid:
    // the keys of the clipboard and of Undo act on its text then.
    wxTextCtrl* FocusedTextControl(const wxWindow* grid) const;

private:
    wxTextCtrl* m_control;
    wxString m_shows; // the cell text the entry line was last given
};

#endif
