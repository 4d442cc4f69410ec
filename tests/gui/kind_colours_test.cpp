// The colours the real window draws its cells in: each kind's edited cells and unedited ones, on
// a plain cell, on each warning and outside what a save stores, in GTK's light and dark Adwaita,
// at start-up and after the theme changed under the running window.
#include "gui_test.h"

#include "grid/table_change.h"
#include "table/kind_colours_ui.h"

#include <wx/settings.h>

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace
{
enum class Shown
{
    Window,
    BadTimeCode,
    MissingFile,
    Outside
};

struct Sample
{
    int row, col;
    std::optional<ColumnKind> mark; // the kind whose colour the cell keeps, or none (unedited)
    Shown background;
};

// After the table KindColoursTest::Fill writes: edited cells carry the mark of their column's
// kind at the time of the edit, and two columns change kind afterwards.
const Sample kSamples[] = {
    {0, 0, ColumnKind::Plain, Shown::Window},     {0, 1, ColumnKind::File, Shown::Window},
    {0, 2, ColumnKind::Time, Shown::Window},      {0, 3, ColumnKind::Date, Shown::Window},
    {0, 4, ColumnKind::Date, Shown::Window},      {0, 5, ColumnKind::Plain, Shown::MissingFile},
    {1, 0, std::nullopt, Shown::Window},          {1, 1, ColumnKind::File, Shown::MissingFile},
    {1, 2, ColumnKind::Time, Shown::BadTimeCode}, {1, 3, std::nullopt, Shown::Window},
    {1, 4, ColumnKind::Date, Shown::BadTimeCode}, {1, 5, ColumnKind::Plain, Shown::MissingFile},
    {2, 0, ColumnKind::Plain, Shown::Window},     {2, 1, std::nullopt, Shown::MissingFile},
    {2, 2, std::nullopt, Shown::BadTimeCode},     {4, 0, std::nullopt, Shown::Outside},
    {4, 1, ColumnKind::File, Shown::Outside},     {4, 2, ColumnKind::Time, Shown::Outside},
    {4, 3, ColumnKind::Date, Shown::Outside},     {4, 5, ColumnKind::Plain, Shown::Outside},
};

Rgb BackgroundOf(const CellPalette& palette, Shown shown)
{
    switch (shown)
    {
    case Shown::BadTimeCode:
        return palette.badTimeCode;
    case Shown::MissingFile:
        return palette.missingFile;
    case Shown::Outside:
        return palette.outside;
    case Shown::Window:
        break;
    }
    return palette.window;
}

std::string Html(const wxColour& colour)
{
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() : "none";
}

// Switches GTK's built-in Adwaita between its light and dark variants as a desktop's settings
// do. The toolkit reloads its colours and tells the windows when the theme name is set, so the
// name is set again after the variant. GTK_THEME would override both, so it goes first.
void UseAdwaita(bool dark)
{
    ::unsetenv("GTK_THEME");
    using SettingsGetter = void* (*)();
    using PropertySetter = void (*)(void*, const char*, ...);
    const auto settings =
        reinterpret_cast<SettingsGetter>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    const auto set = reinterpret_cast<PropertySetter>(dlsym(RTLD_DEFAULT, "g_object_set"));
    ASSERT_TRUE(settings && set);
    set(settings(), "gtk-application-prefer-dark-theme", dark ? 1 : 0, nullptr);
    set(settings(), "gtk-theme-name", "Adwaita", nullptr);
}

class KindColoursTest : public FrameTest
{
protected:
    // Six columns, every one stored since the first row fills them; the list ends at the "-1"
    // in row 3, so row 4 lies outside.
    void Fill()
    {
        wxGrid* grid = frame->Grid();
        const char* labels[] = {"Cue",       "Sound(file)", "Start(time)",
                                "Day(date)", "Late(date)",  "Notes"};
        for (int c = 0; c < 6; ++c)
            grid->SetColLabelValue(c, labels[c]);
        WriteBytes(m_dir.File("here.wav"), "RIFF");

        // Unedited cells: written past the editing commands.
        grid->SetCellValue(1, 0, "2");
        grid->SetCellValue(1, 3, "00:00:00:00");
        grid->SetCellValue(2, 1, m_dir.File("lost.wav"));
        grid->SetCellValue(2, 2, "00:60:00:00");
        grid->SetCellValue(3, 0, "-1");
        grid->SetCellValue(4, 0, "after the end");

        const struct
        {
            int row, col;
            wxString text;
        } edits[] = {
            {0, 0, "1"},
            {0, 1, m_dir.File("here.wav")},
            {0, 2, "1000"},
            {0, 3, "100"},
            {0, 4, "100"},
            {0, 5, m_dir.File("notes.wav")},
            {1, 1, m_dir.File("gone.wav")},
            {1, 2, "25:00:00:00"},
            {1, 4, "99:99:99:99"},
            {1, 5, m_dir.File("gone too.wav")},
            {2, 0, "3"},
            {4, 1, m_dir.File("gone.wav")},
            {4, 2, "1234"},
            {4, 3, "1234"},
            {4, 5, "last"},
        };
        for (const auto& e : edits)
            EditInPlace(e.row, e.col, e.text);

        // A date column becomes a time column and a plain one a file column: their edited cells
        // keep the old kind's colour under the new kind's warnings.
        grid->SetColLabelValue(4, "Late(time)");
        grid->SetColLabelValue(5, "Notes(file)");
        frame->RefreshChecks();
    }

    // Checks every sample cell against the palette of the theme in use: the text colour and
    // background the grid draws it with, their contrast, and the mark the cell keeps.
    void ExpectSamplesDrawnFromThePalette(const char* when)
    {
        SCOPED_TRACE(when);
        wxGrid* grid = frame->Grid();
        const CellPalette palette = ThemePalette();
        // The file checks answer from another thread.
        WaitFor([&] {
            for (const Sample& s : kSamples)
                if (grid->GetCellBackgroundColour(s.row, s.col) !=
                    ToColour(BackgroundOf(palette, s.background)))
                    return false;
            return true;
        });
        for (const Sample& s : kSamples)
        {
            const wxColour text = grid->GetCellTextColour(s.row, s.col);
            const wxColour background = grid->GetCellBackgroundColour(s.row, s.col);
            const ColumnKind kind = s.mark.value_or(ColumnKind::Plain);
            const std::string where = "cell " + std::to_string(s.row) + "," +
                                      std::to_string(s.col) + " drawn " + Html(text) + " on " +
                                      Html(background);
            EXPECT_EQ(Html(text), Html(ToColour(palette.Text(kind)))) << where;
            EXPECT_EQ(Html(background), Html(ToColour(BackgroundOf(palette, s.background))))
                << where;
            EXPECT_GE(ContrastRatio(ToRgb(text), ToRgb(background)), kMinimumContrast) << where;
            const wxColour own = OwnTextColour(grid, s.row, s.col);
            if (s.mark)
                EXPECT_EQ(Html(own), Html(ToColour(KindColour(*s.mark)))) << where;
            else
                EXPECT_FALSE(own.IsOk()) << where << ", own " << Html(own);
        }

        // A selected cell's text, on the selection and on what the toolkit shows it on while
        // the grid has not the focus.
        const wxColour selectionText = grid->GetSelectionForeground();
        EXPECT_EQ(Html(selectionText), Html(ToColour(palette.selectionText)));
        EXPECT_EQ(Html(grid->GetSelectionBackground()), Html(ToColour(palette.selection)));
        for (const wxColour& background :
             {grid->GetSelectionBackground(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)})
            EXPECT_GE(ContrastRatio(ToRgb(selectionText), ToRgb(background)), kMinimumContrast)
                << Html(selectionText) << " on " << Html(background);
    }

    // Switches the theme under the running window and waits until the grid has followed.
    void SwitchTheme(bool dark)
    {
        UseAdwaita(dark);
        wxGrid* grid = frame->Grid();
        EXPECT_TRUE(WaitFor([&] {
            return ThemePalette().dark == dark &&
                   grid->GetDefaultCellBackgroundColour() == ToColour(ThemePalette().window);
        }));
        std::cout << "Adwaita " << (dark ? "dark" : "light") << ": IsDark() "
                  << wxSystemSettings::GetAppearance().IsDark() << ", IsUsingDarkBackground() "
                  << wxSystemSettings::GetAppearance().IsUsingDarkBackground() << ", window "
                  << Html(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)) << "\n";
    }

    TempDir m_dir;
};
} // namespace

TEST_F(KindColoursTest, CellsAreDrawnInReadablePaletteColoursInLightAndDarkThemes)
{
    UseAdwaita(false);
    Close();
    Open("");
    ASSERT_FALSE(ThemePalette().dark);
    Fill();
    ExpectSamplesDrawnFromThePalette("light at start-up");

    // The running window follows the theme. An edit undone and made again afterwards comes back
    // in the new theme's shade: the undo step holds the kind's mark, not a shade.
    SwitchTheme(true);
    ExpectSamplesDrawnFromThePalette("dark after the switch");
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(4, 5), "");
    EXPECT_FALSE(OwnTextColour(frame->Grid(), 4, 5).IsOk());
    Command(wxID_REDO);
    ExpectSamplesDrawnFromThePalette("dark after undo and redo");

    // A window opened in the dark theme starts with its palette.
    Close();
    Open("");
    EXPECT_TRUE(ThemePalette().dark);
    EXPECT_EQ(Html(frame->Grid()->GetDefaultCellBackgroundColour()),
              Html(ToColour(ThemePalette().window)));
    Fill();
    ExpectSamplesDrawnFromThePalette("dark at start-up");

    SwitchTheme(false);
    ExpectSamplesDrawnFromThePalette("light after the switch");
}
