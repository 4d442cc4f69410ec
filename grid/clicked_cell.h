// The cell last left-clicked or double-clicked, remembered for the whole program: Adjust Timecode
// without a selection adjusts it, and a double click's file chooser writes into it.
#ifndef TAVREL_GRID_CLICKED_CELL_H
#define TAVREL_GRID_CLICKED_CELL_H

#include <cstdint>

extern int32_t g_clickedRow;
extern int32_t g_clickedCol;

#endif
