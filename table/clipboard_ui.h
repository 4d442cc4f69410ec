// Cut, Copy and Paste of cell blocks through the system clipboard, in the quoted cell form; in
// the entry line or a cell being typed in, the keys act on the text there.
#ifndef TAVREL_TABLE_CLIPBOARD_UI_H
#define TAVREL_TABLE_CLIPBOARD_UI_H

#include <wx/event.h>

#include <string>

class Document;
class EntryLine;
class wxGrid;
struct TableChange;

class ClipboardCommands : public wxEvtHandler
{
public:
    ClipboardCommands(Document& document, wxGrid* grid, const EntryLine& entry)
        : m_document(document), m_grid(grid), m_entry(entry)
    {
    }

    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    // Edit/Copy as Tab-Separated: the selection, or the cursor cell, as a spreadsheet pastes it.
    void OnCopyTabSeparated(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);

    // What Paste does with the clipboard's text once it has it: the block goes in at the cursor
    // cell as one undo step.
    void PasteText(const wxString& text);
    void PasteBytes(const std::string& bytes);

private:
    void CopyBlocksToClipboard(bool tabSeparated = false);
    void PasteFromClipboard();
    void PasteCellBytes(const std::string& bytes, TableChange& change);

    Document& m_document;
    wxGrid* m_grid;
    const EntryLine& m_entry;
};

#endif
