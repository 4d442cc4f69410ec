/*
 * Tests the colour rules for the grid's cell text. RelativeLuminance and ContrastRatio are checked
 * against the WCAG formula. ReadableShade must move a colour only until it reaches
 * kMinimumContrast on every background it is given. MakeCellPalette turns a theme's colours into a
 * CellPalette whose text reads on each of its cell backgrounds and on both selections. Each theme
 * case in kThemes goes through MakeCellPalette, and the palette's texts are checked against the
 * four backgrounds that CellBackgrounds lists.
 */
#include "table/kind_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Makes googletest print an Rgb as "#RRGGBB" in failure messages and in Name; for example {255,
// 128, 0} prints as "#FF8000".
void PrintTo(const Rgb& colour, std::ostream* out)
{
    // One "#", six hex digits and the terminating NUL take exactly 8 bytes.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    *out << text;
}

namespace
{
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Goes through PrintToString, which uses the PrintTo above, so assertion messages use the same
// "#RRGGBB" form.
std::string Name(const Rgb& colour) { return testing::PrintToString(colour); }

// One theme together with what its palette must come out as: whether it counts as dark, and
// whether it keeps the theme's window and text colours or has to replace them.
struct ThemeCase
{
    const char* name;
    ThemeColours theme;
    bool dark;
    bool keepsWindow; // the palette draws cells on the theme's own background
    bool keepsText;   // and unedited cells in the theme's own text colour
};

// The first two are what GTK's Adwaita and Adwaita dark report through the toolkit; the others
// are themes the palette has to bend for.
const ThemeCase kThemes[] = {
    {"Adwaita",
     {{255, 255, 255}, {0, 0, 0}, {53, 132, 228}, {255, 255, 255}, {205, 199, 194}},
     false,
     true,
     true},
    {"Adwaita dark",
     {{45, 45, 45}, {255, 255, 255}, {21, 83, 158}, {255, 255, 255}, {27, 27, 27}},
     true,
     true,
     true},
    {"cream paper with a faint text",
     {{253, 246, 227}, {101, 123, 131}, {238, 232, 213}, {88, 110, 117}, {147, 161, 161}},
     false,
     true,
     false},
    {"black",
     {{0, 0, 0}, {221, 221, 221}, {68, 68, 68}, {255, 255, 255}, {128, 128, 128}},
     true,
     true,
     true},
    {"mid grey under white text",
     {{119, 119, 119}, {255, 255, 255}, {58, 95, 143}, {255, 255, 255}, {85, 85, 85}},
     true,
     false,
     true},
    {"a selection no text reads on together with the unfocused one",
     {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {255, 255, 255}, {32, 32, 32}},
     false,
     true,
     true},
};

struct Background
{
    const char* name;
    Rgb colour;
};

// Lists the four backgrounds a cell's text can be drawn on, each named for failure messages. The
// hue test expects these four colours to differ from each other.
std::vector<Background> CellBackgrounds(const CellPalette& palette)
{
    return {{"window", palette.window},
            {"impossible timecode", palette.badTimeCode},
            {"missing file", palette.missingFile},
            {"outside", palette.outside}};
}

// When KindSuffix gives an empty string, the kind is reported as "plain", so messages never show
// an empty name.
const char* KindName(ColumnKind kind)
{
    const char* suffix = KindSuffix(kind);
    return *suffix ? suffix : "plain";
}
} // namespace

TEST(KindColours, ContrastFollowsTheWcagFormula)
{
    // Luminance runs from 0 for black to 1 for white. A pure primary gives its channel's weight:
    // 0.2126 for red, 0.7152 for green, 0.0722 for blue.
    EXPECT_DOUBLE_EQ(RelativeLuminance(kBlack), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(kWhite), 1.0);
    EXPECT_NEAR(RelativeLuminance({255, 0, 0}), 0.2126, 1e-9);
    EXPECT_NEAR(RelativeLuminance({0, 255, 0}), 0.7152, 1e-9);
    EXPECT_NEAR(RelativeLuminance({0, 0, 255}), 0.0722, 1e-9);
    // The ratio is (lighter + 0.05) / (darker + 0.05), so black on white gives 1.05 / 0.05 = 21 in
    // either argument order, and equal colours give 1.
    EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kWhite, kBlack), 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(ContrastRatio({90, 20, 200}, {90, 20, 200}), 1.0);
    // The lightest grey that passes on white, and the next one, which does not.
    EXPECT_GE(ContrastRatio({118, 118, 118}, kWhite), 4.5);
    EXPECT_LT(ContrastRatio({119, 119, 119}, kWhite), 4.5);
    // The pairs the kind colours were once drawn in on GTK.
    EXPECT_NEAR(ContrastRatio({0, 255, 0}, kWhite), 1.37, 0.01);
    EXPECT_NEAR(ContrastRatio({255, 0, 0}, {255, 205, 210}), 2.84, 0.01);
}

TEST(KindColours, ReadableShadeKeepsWhatReadsAndGoesNoFurtherThanNeeded)
{
    const struct
    {
        Rgb colour;
        std::vector<Rgb> backgrounds;
    } cases[] = {
        {{0, 0, 255}, {kWhite}},
        {{0, 255, 0}, {kWhite}},
        {{255, 0, 0}, {{255, 205, 210}, {218, 218, 218}}},
        {{255, 128, 0}, {kWhite, {255, 224, 178}}},
        {{0, 0, 255}, {{45, 45, 45}, {96, 62, 12}}},
        {{255, 0, 0}, {kBlack}},
        {{128, 128, 128}, {{128, 128, 128}}},
    };
    for (const auto& c : cases)
    {
        const Rgb shade = ReadableShade(c.colour, c.backgrounds);
        // Both start at 21, the highest ratio possible, so the first std::min always takes the
        // real value.
        double worst = 21.0, worstOfColour = 21.0;
        for (const Rgb& background : c.backgrounds)
        {
            worst = std::min(worst, ContrastRatio(shade, background));
            worstOfColour = std::min(worstOfColour, ContrastRatio(c.colour, background));
        }
        EXPECT_GE(worst, kMinimumContrast) << Name(c.colour) << " -> " << Name(shade);
        // A colour that already reads on every background must come back unchanged. Otherwise it
        // is moved no further than 5% past the minimum, so a shade that overshoots toward black or
        // white fails.
        if (worstOfColour >= kMinimumContrast)
            EXPECT_EQ(shade, c.colour);
        else // shaded only as far as the minimum asks
            EXPECT_LT(worst, kMinimumContrast * 1.05) << Name(c.colour) << " -> " << Name(shade);
    }
}

// Sweeps 52 levels (0 to 255 in steps of 5) of grey and of pure red, green and blue backgrounds
// under 7 colours, 1456 pairs in all. This includes mid greys, where even the best shade barely
// passes.
TEST(KindColours, SomeShadeOfAnyColourReadsOnAnyOneBackground)
{
    for (int grey = 0; grey <= 255; grey += 5)
        for (const Rgb& colour : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255},
                                  Rgb{128, 128, 128}, Rgb{255, 255, 0}, kBlack, kWhite})
            for (const Rgb& background :
                 {Rgb{static_cast<unsigned char>(grey), static_cast<unsigned char>(grey),
                      static_cast<unsigned char>(grey)},
                  Rgb{static_cast<unsigned char>(grey), 0, 0},
                  Rgb{0, static_cast<unsigned char>(grey), 0},
                  Rgb{0, 0, static_cast<unsigned char>(grey)}})
            {
                const Rgb shade = ReadableShade(colour, {background});
                EXPECT_GE(ContrastRatio(shade, background), kMinimumContrast)
                    << Name(colour) << " on " << Name(background) << " -> " << Name(shade);
            }
}

// Every text the grid can show against every background it can show it on: each kind's shade
// (the plain one is also every unedited cell's) on every cell background, and the selection's
// text on the selection, with and without the focus.
TEST(KindColours, EveryTextReadsOnEveryBackgroundInEveryTheme)
{
    for (const ThemeCase& t : kThemes)
    {
        SCOPED_TRACE(t.name);
        const CellPalette palette = MakeCellPalette(t.theme);
        // The palette's own dark flag must match the case, because the warning backgrounds are
        // judged by it further down.
        EXPECT_EQ(palette.dark, t.dark);
        for (ColumnKind kind : kAllKinds)
            for (const Background& background : CellBackgrounds(palette))
                EXPECT_GE(ContrastRatio(palette.Text(kind), background.colour), kMinimumContrast)
                    << KindName(kind) << " " << Name(palette.Text(kind)) << " on "
                    << background.name << " " << Name(background.colour);
        for (const Rgb& background : {palette.selection, palette.unfocusedSelection})
            EXPECT_GE(ContrastRatio(palette.selectionText, background), kMinimumContrast)
                << "selection " << Name(palette.selectionText) << " on " << Name(background);
        // The toolkit draws an unfocused selection on this one whatever the palette says.
        EXPECT_EQ(palette.unfocusedSelection, t.theme.unfocusedSelection);
        // Only the mid grey theme has its window replaced, since white text cannot read on it.
        // Only the cream theme has its faint text replaced.
        EXPECT_EQ(palette.window == t.theme.window, t.keepsWindow) << Name(palette.window);
        EXPECT_EQ(palette.Text(ColumnKind::Plain) == t.theme.text, t.keepsText);
    }
}

TEST(KindColours, KindsKeepTheirHuesAndWarningsTheirMeaning)
{
    for (const ThemeCase& t : kThemes)
    {
        SCOPED_TRACE(t.name);
        const CellPalette palette = MakeCellPalette(t.theme);
        // Whatever shading the theme forces, each kind keeps its strongest channel: file red, date
        // green and time blue.
        const Rgb file = palette.Text(ColumnKind::File);
        const Rgb date = palette.Text(ColumnKind::Date);
        const Rgb time = palette.Text(ColumnKind::Time);
        EXPECT_TRUE(file.red > file.green && file.red > file.blue) << Name(file);
        EXPECT_TRUE(date.green > date.red && date.green > date.blue) << Name(date);
        EXPECT_TRUE(time.blue > time.red && time.blue > time.green) << Name(time);

        // Orange, red and grey, each told apart from the others and from a plain cell.
        const Rgb bad = palette.badTimeCode, missing = palette.missingFile;
        // The impossible timecode must stay orange (red above green above blue), the missing file
        // red, and the outside background a pure grey.
        EXPECT_TRUE(bad.red > bad.green && bad.green > bad.blue) << Name(bad);
        EXPECT_TRUE(missing.red > missing.green && missing.red > missing.blue) << Name(missing);
        EXPECT_TRUE(palette.outside.red == palette.outside.green &&
                    palette.outside.green == palette.outside.blue)
            << Name(palette.outside);
        const std::vector<Background> backgrounds = CellBackgrounds(palette);
        for (size_t i = 0; i < backgrounds.size(); ++i)
            for (size_t j = i + 1; j < backgrounds.size(); ++j)
                EXPECT_NE(backgrounds[i].colour, backgrounds[j].colour)
                    << backgrounds[i].name << " and " << backgrounds[j].name;
        // A dark theme's warnings are dark too: its light text has to read on them.
        for (const Background& background : backgrounds)
            EXPECT_EQ(RelativeLuminance(background.colour) <
                          RelativeLuminance(palette.Text(ColumnKind::Plain)),
                      palette.dark)
                << background.name;
    }
}

TEST(KindColours, MarksAreDrawnInTheirKindsShadeAndOtherColoursInAReadableOne)
{
    for (const ThemeCase& t : kThemes)
    {
        SCOPED_TRACE(t.name);
        const CellPalette palette = MakeCellPalette(t.theme);
        for (ColumnKind kind : kAllKinds)
            EXPECT_EQ(DrawnTextColour(palette, KindColour(kind)), palette.Text(kind))
                << KindName(kind);
        // Colours that are no kind's colour, some unreadable on light and some on dark themes,
        // must come out in a shade that reads on all four cell backgrounds.
        for (const Rgb& own : {Rgb{255, 255, 0}, Rgb{128, 128, 128}, Rgb{0, 128, 128},
                               Rgb{255, 0, 255}, Rgb{10, 10, 40}, Rgb{0, 128, 0}})
        {
            const Rgb drawn = DrawnTextColour(palette, own);
            for (const Background& background : CellBackgrounds(palette))
                EXPECT_GE(ContrastRatio(drawn, background.colour), kMinimumContrast)
                    << Name(own) << " drawn " << Name(drawn) << " on " << background.name;
        }
    }
}
