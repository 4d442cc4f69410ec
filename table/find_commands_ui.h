// Edit/Find, Find Next, Find Previous and Replace: the search dialog, moving the cursor to the
// matching cell, and replacements written as undo steps.
#ifndef TAVREL_TABLE_FIND_COMMANDS_UI_H
#define TAVREL_TABLE_FIND_COMMANDS_UI_H

#include "table/find_replace.h"

#include <wx/event.h>

class Document;
class FindDialog;
class WindowServices;
class wxGrid;

class FindCommands : public wxEvtHandler
{
public:
    FindCommands(Document& document, wxGrid* grid, WindowServices& window)
        : m_document(document), m_grid(grid), m_window(window)
    {
    }

    // Edit/Find and Edit/Replace: the dialog, for finding alone or for replacing too.
    void OnFind(wxCommandEvent& event);
    void OnReplace(wxCommandEvent& event);
    // From the cursor cell on, in reading order; with nothing to search for, the dialog opens.
    void OnFindNext(wxCommandEvent& event);
    void OnFindPrevious(wxCommandEvent& event);

private:
    void MakeDialog();
    void OpenDialog(bool replace);
    // Moves the cursor to the next matching cell; whether there was one.
    bool Find(FindDirection direction);
    // The dialog's Replace: the cursor cell, if it matches, as one undo step; then on to the
    // next match.
    void OnReplaceInCell(wxCommandEvent& event);
    // The dialog's Replace All: every matching cell of the grid, as one undo step.
    void OnReplaceAll(wxCommandEvent& event);
    void OnClose(wxEvent& event);
    // The search as the dialog has it; an empty one when the dialog was never opened.
    CellMatcher Matcher() const;
    // What a search or replacement came to: on the dialog's note line and the status line.
    void Note(const wxString& note);

    Document& m_document;
    wxGrid* m_grid;
    WindowServices& m_window;
    FindDialog* m_dialog = nullptr; // made on first use; a child of the main window
};

#endif
