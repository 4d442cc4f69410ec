// The grid's stored area, found again only after the window says the table changed: the grid
// asks about every cell it draws or measures, so between changes it must cost nothing.
#ifndef TAVREL_STORED_AREA_UI_H
#define TAVREL_STORED_AREA_UI_H

#include "files/stored_area.h"

#include <string>

class wxGrid;

class StoredAreaCache
{
public:
    explicit StoredAreaCache(const wxGrid* grid) : m_grid(grid) {}

    const StoredArea& Get();
    // The table changed: the area is found again when next asked for.
    void Forget() { m_valid = false; }

    // Whether a save leaves the cell out.
    bool IsOutside(int row, int col);
    // Rows holding text a save leaves out.
    LeftOut FindLeftOut();
    // Why a cell is left out, for the status line; empty for a stored cell.
    std::string Explain(int row, int col);

private:
    CellTest IsEmpty() const;

    const wxGrid* m_grid;
    StoredArea m_area;
    bool m_valid = false;
};

#endif
