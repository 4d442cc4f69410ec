// The columns' widths as the operator changes them: View > Auto-size cols, and a column's edge
// dragged or double-clicked. The widths are saved with the table, so each change is one undo
// step and marks the table modified.
#ifndef TAVREL_TABLE_COLUMN_WIDTH_COMMANDS_UI_H
#define TAVREL_TABLE_COLUMN_WIDTH_COMMANDS_UI_H

#include "table/column_autosize_ui.h"

#include <wx/event.h>

class CueGrid;
class Document;
class WindowServices;
class wxGridSizeEvent;

class ColumnWidthCommands : public wxEvtHandler
{
public:
    ColumnWidthCommands(Document& document, CueGrid* grid, WindowServices& window)
        : m_document(document), m_grid(grid), m_window(window)
    {
    }

    void OnAutoSizeCols(wxCommandEvent& event);
    void OnColSize(wxGridSizeEvent& event);

    const AutoSizeReport& LastAutoSize() const { return m_autoSizer.LastReport(); }

private:
    Document& m_document;
    CueGrid* m_grid;
    WindowServices& m_window;
    ColumnAutoSizer m_autoSizer;
};

#endif
