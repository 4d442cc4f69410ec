// The View toggles and the Edit commands that insert, delete and clear rows and columns.
#ifndef TAVREL_TABLE_EDIT_COMMANDS_UI_H
#define TAVREL_TABLE_EDIT_COMMANDS_UI_H

#include <wx/event.h>

class Document;
class WindowServices;
class wxGrid;

// The View toggles only set grid options from the checked state of their menu items. The insert,
// delete and clear handlers change the grid and then record that change as one named step through
// m_document.
class EditCommands : public wxEvtHandler
{
public:
    // Document and window are held as references, so both must outlive this handler.
    EditCommands(Document& document, wxGrid* grid, WindowServices& window)
        : m_document(document), m_grid(grid), m_window(window)
    {
    }

    void OnToggleEditable(wxCommandEvent& event);
    void OnToggleColDragResize(wxCommandEvent& event);
    void OnToggleGridDragResize(wxCommandEvent& event);
    void OnToggleGridLines(wxCommandEvent& event);
    void OnInsertRow(wxCommandEvent& event);
    void OnInsertCol(wxCommandEvent& event);
    void OnDeleteRows(wxCommandEvent& event);
    void OnDeleteCols(wxCommandEvent& event);
    void OnClearCells(wxCommandEvent& event);

private:
    Document& m_document;
    wxGrid* m_grid;
    WindowServices& m_window;
};

#endif
