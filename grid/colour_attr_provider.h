// Cell attributes that only colour cells. Such a provider keeps the toolkit's own store of cell,
// row and column attributes and answers for them as the toolkit's provider does; for the merged
// attributes the grid draws with it may add colours, and nothing else. So what decides how a
// cell is measured (a font, a renderer or a span of its own) is in the store alone, and
// auto-size reads it there without asking for the drawn attributes of every cell.
#ifndef TAVREL_GRID_COLOUR_ATTR_PROVIDER_H
#define TAVREL_GRID_COLOUR_ATTR_PROVIDER_H

#include <wx/grid.h>

class ColourAttrProvider : public wxGridCellAttrProvider
{
};

#endif
