#include "table/kind_colours.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// The warning backgrounds on a light theme: orange, pink and a light grey.
constexpr Rgb kLightBadTimeCode{255, 224, 178};
constexpr Rgb kLightMissingFile{255, 205, 210};
constexpr Rgb kLightOutside{218, 218, 218};
// On a dark theme: a dark amber, a dark red-brown, and a grey darker than the cells, so that
// the rows a save leaves out recede as the light grey does on white.
constexpr Rgb kDarkBadTimeCode{96, 62, 12};
constexpr Rgb kDarkMissingFile{112, 32, 40};
constexpr Rgb kDarkOutside{24, 24, 24};
// The cells' background when the theme's cannot carry readable kind colours.
constexpr Rgb kDarkWindow{45, 45, 45};

double Linear(unsigned char channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour moved step/255 of the way to the target, channel by channel.
Rgb Mix(Rgb from, Rgb to, int step)
{
    auto channel = [step](unsigned char a, unsigned char b) {
        return static_cast<unsigned char>(std::lround(a + (b - a) * step / 255.0));
    };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

double WorstContrast(Rgb text, const std::vector<Rgb>& backgrounds)
{
    double worst = 21.0;
    for (const Rgb& background : backgrounds)
        worst = std::min(worst, ContrastRatio(text, background));
    return worst;
}

// Gives every kind its text shade against the palette's cell backgrounds; false when one of
// them does not reach the minimum.
bool ChooseTexts(CellPalette& palette, const ThemeColours& theme)
{
    const std::vector<Rgb> backgrounds = palette.CellBackgrounds();
    bool readable = true;
    for (ColumnKind kind : kAllKinds)
    {
        // Unedited cells are drawn in the theme's text colour; an edited plain cell looks the
        // same.
        const Rgb hue = kind == ColumnKind::Plain ? theme.text : KindColour(kind);
        Rgb& text = palette.text[KindNumber(kind)];
        text = ReadableShade(hue, backgrounds);
        readable = readable && WorstContrast(text, backgrounds) >= kMinimumContrast;
    }
    return readable;
}
} // namespace

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableShade(Rgb colour, const std::vector<Rgb>& backgrounds, double minimum)
{
    for (int step = 0; step <= 255; ++step)
        for (const Rgb& target : {kBlack, kWhite})
        {
            const Rgb shade = Mix(colour, target, step);
            if (WorstContrast(shade, backgrounds) >= minimum)
                return shade;
        }
    return WorstContrast(kBlack, backgrounds) >= WorstContrast(kWhite, backgrounds) ? kBlack
                                                                                    : kWhite;
}

std::optional<Rgb> CellPalette::Warning(CellProblem problem) const
{
    switch (problem)
    {
    case CellProblem::BadTimeCode:
        return badTimeCode;
    case CellProblem::MissingFile:
        return missingFile;
    case CellProblem::None:
        break;
    }
    return std::nullopt;
}

std::vector<Rgb> CellPalette::CellBackgrounds() const
{
    return {window, badTimeCode, missingFile, outside};
}

CellPalette MakeCellPalette(const ThemeColours& theme)
{
    CellPalette palette;
    palette.dark = RelativeLuminance(theme.window) < RelativeLuminance(theme.text);
    palette.badTimeCode = palette.dark ? kDarkBadTimeCode : kLightBadTimeCode;
    palette.missingFile = palette.dark ? kDarkMissingFile : kLightMissingFile;
    palette.outside = palette.dark ? kDarkOutside : kLightOutside;
    palette.window = theme.window;
    if (!ChooseTexts(palette, theme))
    {
        palette.window = palette.dark ? kDarkWindow : kWhite;
        ChooseTexts(palette, theme);
    }

    // The toolkit draws a selected cell's text in one colour on the selection's background,
    // and on another background while the grid has not the focus; the text must read on both.
    palette.selection = theme.selection;
    palette.unfocusedSelection = theme.unfocusedSelection;
    palette.selectionText =
        ReadableShade(theme.selectionText, {theme.selection, theme.unfocusedSelection});
    if (WorstContrast(palette.selectionText, {palette.selection, palette.unfocusedSelection}) <
        kMinimumContrast)
    {
        // The unfocused background is the toolkit's; the selection's own can be shaded to suit.
        palette.selectionText = ReadableShade(theme.selectionText, {theme.unfocusedSelection});
        palette.selection = ReadableShade(theme.selection, {palette.selectionText});
    }
    return palette;
}

Rgb DrawnTextColour(const CellPalette& palette, Rgb own)
{
    for (ColumnKind kind : kAllKinds)
        if (own == KindColour(kind))
            return palette.Text(kind);
    return ReadableShade(own, palette.CellBackgrounds());
}
