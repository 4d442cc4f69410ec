// The grid's stored area, found again only after the table changed: the grid draws every cell
// with it, so it must cost nothing between changes.
#ifndef TAVREL_STORED_AREA_UI_H
#define TAVREL_STORED_AREA_UI_H

#include "files/stored_area.h"

#include <string>

class wxGrid;

class StoredAreaCache
{
public:
    explicit StoredAreaCache(const wxGrid* grid) : m_grid(grid) {}

    // Found again whenever the grid's table changed since, whoever changed it.
    const StoredArea& Get();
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
    unsigned long m_generation = 0; // of the grid's own table when the area was found
};

#endif
