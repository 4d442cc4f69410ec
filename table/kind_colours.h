// The colours cells are drawn in: each kind's text shade, the warning backgrounds and the
// selection, for the theme's light or dark background, chosen so that every text the grid can
// show reads against every background it can show it on.
#ifndef TAVREL_TABLE_KIND_COLOURS_H
#define TAVREL_TABLE_KIND_COLOURS_H

#include "table/cell_checks.h"
#include "table/column_kind.h"

#include <optional>
#include <vector>

// Relative luminance of an sRGB colour as WCAG 2 defines it: 0 for black, 1 for white.
double RelativeLuminance(Rgb colour);
// (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);

// The least contrast between a text and its background: WCAG 2 level AA for normal text.
constexpr double kMinimumContrast = 4.5;

// The colour's shade nearest to it, mixed towards black or towards white, that reaches the
// minimum contrast against every one of the backgrounds; black or white, whichever does better,
// when no shade does. Against one background some shade always does.
Rgb ReadableShade(Rgb colour, const std::vector<Rgb>& backgrounds,
                  double minimum = kMinimumContrast);

// What the theme gives the grid.
struct ThemeColours
{
    Rgb window{};             // the cells' background
    Rgb text{};               // the cells' text
    Rgb selection{};          // a selected cell's background while the grid has the focus
    Rgb selectionText{};      // a selected cell's text
    Rgb unfocusedSelection{}; // a selected cell's background while the grid has not the focus
};

struct CellPalette
{
    bool dark = false; // the cells' background is darker than their text
    Rgb window{};      // a cell without a mark
    Rgb badTimeCode{}; // orange: an impossible timecode
    Rgb missingFile{}; // red: a media file that is not there
    Rgb outside{};     // grey: a cell a save leaves out
    Rgb text[4]{};     // by KindNumber; the plain kind's is also every unedited cell's
    Rgb selection{}, unfocusedSelection{}, selectionText{};

    Rgb Text(ColumnKind kind) const { return text[KindNumber(kind)]; }
    // The background a check gives a cell, or nothing for a cell without a problem.
    std::optional<Rgb> Warning(CellProblem problem) const;
    // Every background an unselected cell can have.
    std::vector<Rgb> CellBackgrounds() const;
};

// The palette for the theme. The warning backgrounds keep their meaning in a dark variant on a
// dark background; the kinds keep their hues (file red, date green, time blue) in the shade
// nearest to the hue that reads on all cell backgrounds, and the theme's own colours stay where
// they read. A theme background on which the kinds cannot be made readable (a mid grey) gives
// way to white or to a dark grey.
CellPalette MakeCellPalette(const ThemeColours& theme);

// What the grid draws a cell's own text colour in: the palette's shade for a kind's mark (an
// edited cell keeps KindColour of its column's kind, so undo and the kept rows and columns need
// not know the theme), a shade of any other colour that reads on every cell background. A cell's
// text may run on over empty cells to its right, so it must read on their backgrounds too.
Rgb DrawnTextColour(const CellPalette& palette, Rgb own);

#endif
