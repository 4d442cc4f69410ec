// Draws impossible timecodes and missing media files with a warning background, checking only
// the cells the grid draws.
#ifndef TAVREL_CELL_CHECKS_UI_H
#define TAVREL_CELL_CHECKS_UI_H

#include "table/file_check.h"

#include <wx/grid.h>

#include <functional>
#include <memory>

wxColour WarningColour(CellProblem problem);

// What the check makes of a cell of the grid; file cells are looked up relative to the folder
// the folder function gives.
CellProblem CheckCell(const wxGrid* grid, FileCheckCache& files, const std::string& folder,
                      int row, int col, FileState* fileState = nullptr);

class CheckedAttrProvider : public wxGridCellAttrProvider
{
public:
    CheckedAttrProvider(const wxGrid* grid, std::shared_ptr<FileCheckCache> files,
                        std::function<std::string()> folder)
        : m_grid(grid), m_files(std::move(files)), m_folder(std::move(folder))
    {
    }

    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override;

private:
    const wxGrid* m_grid;
    std::shared_ptr<FileCheckCache> m_files;
    std::function<std::string()> m_folder;
};

#endif
