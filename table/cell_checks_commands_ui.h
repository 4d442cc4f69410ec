// The window's side of the cell checks: the grid draws impossible timecodes, missing media files
// and cells a save leaves out, the status line explains the cursor cell, and both are brought up
// to date after the table changed. The grid is drawn in the palette of the theme in use, and
// follows the theme when it changes.
#ifndef TAVREL_TABLE_CELL_CHECKS_COMMANDS_UI_H
#define TAVREL_TABLE_CELL_CHECKS_COMMANDS_UI_H

#include <wx/string.h>

#include <memory>

class CueGrid;
class Document;
class FileCheckCache;
class StoredAreaCache;
class wxStaticText;
struct CellPalette;

class CheckCommands
{
public:
    // Sets the grid's attribute provider, which draws the checks; file cells are looked up from
    // the document's folder. Gives the grid the theme's palette.
    CheckCommands(CueGrid* grid, const Document& document, std::shared_ptr<FileCheckCache> files,
                  StoredAreaCache& storedArea, wxStaticText* status);

    // Redraws the cell checks after texts or labels changed.
    void Refresh();
    // Redraws them after new answers about media files: the texts are as they were, so what a
    // save stores is not looked for again (on a large table that is a walk over every cell).
    void Redraw();
    // Explains a cell on the status line.
    void UpdateStatusLine(int row, int col);
    // A note in place of the explanation, until the next one.
    void ShowNote(const wxString& note);
    wxString StatusText() const;
    // Takes the palette of the theme now in use and redraws the grid with it.
    void FollowTheme();

private:
    CueGrid* m_grid;
    const Document& m_document;
    std::shared_ptr<FileCheckCache> m_files;
    StoredAreaCache& m_storedArea;
    wxStaticText* m_status;
    std::shared_ptr<CellPalette> m_palette; // shared with the attribute provider
};

#endif
