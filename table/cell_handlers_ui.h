// Cells behave by the kind of their column: file cells get a chooser, date and time cells expand
// typed digits, cells take their kind's colour, a click remembers the cell, and the entry line
// shows and writes the cursor cell.
#ifndef TAVREL_TABLE_CELL_HANDLERS_UI_H
#define TAVREL_TABLE_CELL_HANDLERS_UI_H

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <string>

class Document;
class EntryLine;
class WindowServices;
class wxGrid;
class wxGridEvent;

// What a cell held when its in-place editor opened, so that the edit becomes one undo step when
// the editor closes.
struct CellEditMemo
{
    int row = -1;
    int col = -1;
    std::string text;
    wxColour colour;
};

class CellHandlers : public wxEvtHandler
{
public:
    // What a Ctrl-click on a cell does; the grid leaves its cursor and selection alone then.
    using CtrlClick = std::function<void(wxGridEvent& event)>;

    CellHandlers(Document& document, wxGrid* grid, EntryLine& entry, WindowServices& window,
                 CtrlClick ctrlClick);

    void OnCellLeftClick(wxGridEvent& event);
    void OnCellLeftDClick(wxGridEvent& event);
    // Edit/Choose File: a media file for the cursor cell, in a file column.
    void OnChooseFile(wxCommandEvent& event);
    void OnUpdateChooseFile(wxUpdateUIEvent& event);
    void OnSelectCell(wxGridEvent& event);
    void OnEditorShown(wxGridEvent& event);
    void OnCellChange(wxGridEvent& event);
    void OnEditorHidden(wxGridEvent& event);
    // ENTER, the button or the key in the entry line.
    void OnEnter(wxCommandEvent& event);

    // The folder the file cells' chooser starts in: the last one a file was chosen from.
    const wxString& CellFileDir() const { return m_cellFileDir; }

private:
    // Asks for a media file and puts its full path into the cell, as one undo step.
    void ChooseFileFor(int row, int col);
    bool CursorInFileColumn() const;
    void ColourCellByKind(int row, int col);

    Document& m_document;
    wxGrid* m_grid;
    EntryLine& m_entry;
    WindowServices& m_window;
    CtrlClick m_ctrlClick;
    wxString m_cellFileDir;
    CellEditMemo m_edit;
};

#endif
