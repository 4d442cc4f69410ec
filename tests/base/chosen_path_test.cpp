// How a start-up path and a file dialog's choice split into folder and name.
#include "grid/chosen_path.h"

#include <gtest/gtest.h>

TEST(StartupPath, SplitsAtTheLastSeparator)
{
    const struct
    {
        const char* path;
        const char* dir;
        const char* name;
    } cases[] = {
        {"/shows/act1.tbl", "/shows/", "act1.tbl"},
        {"act1.tbl", "", "act1.tbl"},
        {"/shows/", "/shows/", ""},
        {"rel/dir/a.tbl", "rel/dir/", "a.tbl"},
        {"C:\\shows\\act1.tbl", "", "C:\\shows\\act1.tbl"},
        {"-x", "", "-x"},
    };
    for (const auto& c : cases)
    {
        wxString dir, name;
        SplitStartupPath(c.path, dir, name);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(ChosenPath, TheDialogsPathWinsOverItsFolderOnShow)
{
    const struct
    {
        const char* path;
        const char* dir;
        const char* name;
        const char* chosen;
        const char* chosenDir;
        const char* chosenName;
    } cases[] = {
        // A path typed with Ctrl+L names another folder than the one on show.
        {"/shows/b/act2.tbl", "/shows/a", "act2.tbl", "/shows/b/act2.tbl", "/shows/b", "act2.tbl"},
        // Under the toolkit's test hooks only the folder and the name are known.
        {"", "/shows/a", "act1.tbl", "/shows/a/act1.tbl", "/shows/a", "act1.tbl"},
        {"", "/shows/a/", "act1.tbl", "/shows/a/act1.tbl", "/shows/a", "act1.tbl"},
        {"/thunder", "/home/op", "thunder", "/thunder", "/", "thunder"},
    };
    for (const auto& c : cases)
    {
        const wxString chosen = ChosenPath(c.path, c.dir, c.name);
        EXPECT_EQ(chosen, c.chosen);
        wxString dir, name;
        SplitChosenPath(chosen, dir, name);
        EXPECT_EQ(dir, c.chosenDir) << c.chosen;
        EXPECT_EQ(name, c.chosenName) << c.chosen;
    }
}
