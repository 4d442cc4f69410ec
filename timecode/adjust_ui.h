// Ctrl-click on a time cell offers Adjust Timecode, which shifts the first column of the
// selected block, or the clicked cell alone, by an offset.
#ifndef TAVREL_TIMECODE_ADJUST_UI_H
#define TAVREL_TIMECODE_ADJUST_UI_H

#include <wx/event.h>

class Document;
class WindowServices;
class wxGrid;
class wxGridEvent;

class AdjustCommands : public wxEvtHandler
{
public:
    AdjustCommands(Document& document, wxGrid* grid, WindowServices& window)
        : m_document(document), m_grid(grid), m_window(window)
    {
    }

    // A Ctrl-click on a cell: a time cell offers Adjust Timecode in a popup menu at the click.
    void OfferAdjust(wxGridEvent& event);
    // The popup's item: the selected block, or the cell last clicked.
    void OnAdjustTimeCode(wxCommandEvent& event);
    // Edit/Adjust Timecode: the selected block, or the cursor cell, in a time column.
    void OnAdjustCursorCell(wxCommandEvent& event);
    void OnUpdateAdjustCursorCell(wxUpdateUIEvent& event);

private:
    // Asks for the offset and shifts the first column of the selected block, or the cell.
    void Adjust(int row, int col);
    bool CursorInTimeColumn() const;

    Document& m_document;
    wxGrid* m_grid;
    WindowServices& m_window;
};

#endif
