// The window's side of the cell palette: the theme's colours as the toolkit reports them, and the
// grid's default cell colours, selection, labels and lines set from the palette made of them.
#ifndef TAVREL_TABLE_KIND_COLOURS_UI_H
#define TAVREL_TABLE_KIND_COLOURS_UI_H

#include "table/kind_colours.h"

#include <wx/colour.h>

class wxGrid;

wxColour ToColour(const Rgb& rgb);
Rgb ToRgb(const wxColour& colour);

// The colours of the theme in use now.
ThemeColours CurrentThemeColours();
// The palette for the theme in use now.
CellPalette ThemePalette();

// Draws the grid's cells without a mark in the palette's window and plain text colours, and its
// selection and cursor frame in the palette's; the labels and lines take the theme's colours
// again (the grid takes them only when it is created).
void ApplyPalette(wxGrid* grid, const CellPalette& palette);

#endif
