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
    void OnAdjustTimeCode(wxCommandEvent& event);

private:
    Document& m_document;
    wxGrid* m_grid;
    WindowServices& m_window;
};

#endif
