#include "table/kind_colours_ui.h"

#include <wx/grid.h>
#include <wx/settings.h>

namespace
{
Rgb SystemColour(wxSystemColour index) { return ToRgb(wxSystemSettings::GetColour(index)); }
} // namespace

wxColour ToColour(const Rgb& rgb) { return wxColour(rgb.red, rgb.green, rgb.blue); }

Rgb ToRgb(const wxColour& colour) { return {colour.Red(), colour.Green(), colour.Blue()}; }

ThemeColours CurrentThemeColours()
{
    ThemeColours theme;
    theme.window = SystemColour(wxSYS_COLOUR_WINDOW);
    theme.text = SystemColour(wxSYS_COLOUR_WINDOWTEXT);
    theme.selection = SystemColour(wxSYS_COLOUR_HIGHLIGHT);
    theme.selectionText = SystemColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    // What the grid's renderers draw a selection on while the grid has not the focus.
    theme.unfocusedSelection = SystemColour(wxSYS_COLOUR_BTNSHADOW);
    return theme;
}

CellPalette ThemePalette() { return MakeCellPalette(CurrentThemeColours()); }

void ApplyPalette(wxGrid* grid, const CellPalette& palette)
{
    wxGridUpdateLocker batch(grid);
    grid->SetDefaultCellBackgroundColour(ToColour(palette.window));
    grid->SetDefaultCellTextColour(ToColour(palette.Text(ColumnKind::Plain)));
    grid->SetSelectionBackground(ToColour(palette.selection));
    grid->SetSelectionForeground(ToColour(palette.selectionText));
    // The plain text reads on every cell background, and so does a frame drawn in it.
    grid->SetCellHighlightColour(ToColour(palette.Text(ColumnKind::Plain)));
    grid->SetLabelBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    grid->SetLabelTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    grid->SetGridLineColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}
