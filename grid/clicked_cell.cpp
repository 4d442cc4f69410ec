/*
 * Defines the shared row and column globals, both zero until something assigns them.
 */
#include "grid/clicked_cell.h"

int32_t g_clickedRow = 0;
int32_t g_clickedCol = 0;
