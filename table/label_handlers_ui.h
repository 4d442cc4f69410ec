// Column and row label clicks: a double click renames a column and sets its kind, a click
// selects the row or column.
#ifndef TAVREL_TABLE_LABEL_HANDLERS_UI_H
#define TAVREL_TABLE_LABEL_HANDLERS_UI_H

#include <wx/event.h>

class Document;
class WindowServices;
class wxGrid;
class wxGridEvent;

class LabelHandlers : public wxEvtHandler
{
public:
    LabelHandlers(Document& document, wxGrid* grid, WindowServices& window)
        : m_document(document), m_grid(grid), m_window(window)
    {
    }

    void OnLabelLeftClick(wxGridEvent& event);
    void OnLabelLeftDClick(wxGridEvent& event);
    // Edit/Column Label: the label dialog for the cursor cell's column.
    void OnColumnLabel(wxCommandEvent& event);

private:
    // Asks for the column's name and kind; a new label is one undo step.
    void RelabelColumn(int col);

    Document& m_document;
    wxGrid* m_grid;
    WindowServices& m_window;
};

#endif
