// Edit/Undo and Edit/Redo: over the table's history, or over the text being typed in the entry
// line or a cell editor when one of them has the focus.
#ifndef TAVREL_TABLE_UNDO_COMMANDS_UI_H
#define TAVREL_TABLE_UNDO_COMMANDS_UI_H

#include <wx/event.h>

class Document;
class EntryLine;
class wxGrid;

class UndoCommands : public wxEvtHandler
{
public:
    UndoCommands(Document& document, wxGrid* grid, const EntryLine& entry)
        : m_document(document), m_grid(grid), m_entry(entry)
    {
    }

    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    // Any menu opening: the Undo and Redo labels are brought up to date only now.
    void OnMenuOpen(wxMenuEvent& event);

private:
    Document& m_document;
    wxGrid* m_grid;
    const EntryLine& m_entry;
};

#endif
