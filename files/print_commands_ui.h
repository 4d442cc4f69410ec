// File/Print and File/Print Preview: the cue sheet through the desktop's print dialog, which
// also prints to a PDF file, or in a preview window.
#ifndef TAVREL_FILES_PRINT_COMMANDS_UI_H
#define TAVREL_FILES_PRINT_COMMANDS_UI_H

#include "files/cue_sheet_printout_ui.h"

#include <wx/cmndata.h>
#include <wx/event.h>

#include <memory>

class Document;
class StoredAreaCache;
class WindowServices;
class wxGrid;

class PrintCommands : public wxEvtHandler
{
public:
    PrintCommands(const Document& document, wxGrid* grid, StoredAreaCache& storedArea,
                  WindowServices& window)
        : m_document(document), m_grid(grid), m_storedArea(storedArea), m_window(window)
    {
    }

    // Asks for the printer (or a PDF file) first.
    void OnPrint(wxCommandEvent& event);
    // Opens the preview beside the main window, which waits until the preview is closed.
    void OnPreview(wxCommandEvent& event);

    // The printout of the table as it is now, named after the document.
    std::unique_ptr<CueSheetPrintout> MakePrintout() const;
    // The printer, paper and orientation the last print was given, for the next one while the
    // program runs.
    const wxPrintDialogData& Settings() const { return m_settings; }

private:
    const Document& m_document;
    wxGrid* m_grid;
    StoredAreaCache& m_storedArea;
    WindowServices& m_window;
    wxPrintDialogData m_settings;
};

#endif
