// Draws impossible timecodes and missing media files with a warning background, checking only
// the cells the grid draws, and every cell in the palette's colours.
#ifndef TAVREL_CELL_CHECKS_UI_H
#define TAVREL_CELL_CHECKS_UI_H

#include "grid/colour_attr_provider.h"
#include "table/file_check.h"
#include "table/kind_colours.h"

#include <wx/grid.h>

#include <functional>
#include <memory>

// The background the palette gives a cell with the problem; wxNullColour for none.
wxColour WarningColour(const CellPalette& palette, CellProblem problem);

// What the check makes of a cell of the grid; file cells are looked up relative to the folder
// the folder function gives.
CellProblem CheckCell(const wxGrid* grid, FileCheckCache& files, const std::string& folder, int row,
                      int col, FileState* fileState = nullptr);

// The background of cells a save would leave out (after the end of the cue list, or past the
// last stored column).
wxColour OutsideColour(const CellPalette& palette);

class CheckedAttrProvider : public ColourAttrProvider
{
public:
    // outside tells whether a save leaves a cell out; such cells are drawn as outside whatever
    // else is wrong with them, since nothing of them reaches the files. A cell's own text colour
    // is drawn in the palette's shade of it.
    CheckedAttrProvider(const wxGrid* grid, std::shared_ptr<FileCheckCache> files,
                        std::function<std::string()> folder,
                        std::function<bool(int row, int col)> outside,
                        std::shared_ptr<const CellPalette> palette)
        : m_grid(grid), m_files(std::move(files)), m_folder(std::move(folder)),
          m_outside(std::move(outside)), m_palette(std::move(palette))
    {
    }

    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override;

private:
    const wxGrid* m_grid;
    std::shared_ptr<FileCheckCache> m_files;
    std::function<std::string()> m_folder;
    std::function<bool(int, int)> m_outside;
    std::shared_ptr<const CellPalette> m_palette;
};

#endif
