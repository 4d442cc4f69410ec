#include "files/cue_sheet.h"
#include "files/stored_area.h"
#include "table/memory_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(PrintedRowCount, RowsUpToTheEndOfTheList)
{
    struct Case
    {
        const char* name;
        StoredArea area;
        int tableRows;
        int expected;
    };
    const Case cases[] = {
        {"no end: every row", {2, -1, -1, false}, 7, 7},
        {"empty cue number ends it", {2, 4, 0, false}, 100, 4},
        {"-1 in the first column ends it", {2, 4, 0, true}, 100, 4},
        {"-1 after cells keeps those cells' row", {2, 4, 2, true}, 100, 5},
        {"the first row ends it", {0, 0, 0, false}, 100, 0},
        {"an empty table", {0, -1, -1, false}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedRowCount(c.area, c.tableRows), c.expected) << c.name;
}

TEST(PrintedColumns, StoredColumnsInTheirPlacesOnScreen)
{
    StoredArea area;
    area.lastCol = 2;
    EXPECT_EQ(PrintedColumns(area, {0, 1, 2, 3, 4}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(PrintedColumns(area, {4, 2, 0, 3, 1}), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(PrintedColumns(area, {}), std::vector<int>{});
}

// Three stored columns; the list ends at the "-1" in row 3, after its cue number. Text past the
// last stored column and after the end is what a save leaves out, and so does the sheet.
MemoryTable ShowTable()
{
    MemoryTable table(6, 5, 50);
    const char* rows[][5] = {
        {"1", "Intro", "a.wav", "", ""},
        {"2", "Storm", "", "stray", ""},
        {"3", "-1", "junk", "", ""},
        {"4", "after", "b.wav", "", ""},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            table.SetCell(r, c, rows[r][c]);
    const char* labels[] = {"Cue", "Name", "Path(file)", "Notes", ""};
    for (int c = 0; c < 5; ++c)
    {
        table.SetColLabel(c, labels[c]);
        table.SetColWidth(c, 40 + 10 * c);
    }
    return table;
}

TEST(ReadCueSheet, HoldsWhatASaveKeepsInTheColumnsOrderOnScreen)
{
    const MemoryTable table = ShowTable();
    const StoredArea area = FindStoredArea(table);
    ASSERT_EQ(area.lastCol, 2);
    ASSERT_EQ(area.endRow, 2);

    // The path column dragged to the front, the notes column between the others.
    const CueSheet sheet = ReadCueSheet(table, area, {2, 0, 3, 1, 4});
    EXPECT_EQ(sheet.columns, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(sheet.labels, (std::vector<std::string>{"Path(file)", "Cue", "Name"}));
    EXPECT_EQ(sheet.widths, (std::vector<int>{60, 40, 50}));
    const std::vector<std::vector<std::string>> cells = {
        {"a.wav", "1", "Intro"},
        {"", "2", "Storm"},
        {"", "3", ""}, // the end mark and the text after it are not cues
    };
    EXPECT_EQ(sheet.cells, cells);
}

TEST(ReadCueSheet, ATableWithoutCuesHasLabelsAndNoRows)
{
    MemoryTable table(3, 2, 50);
    table.SetColLabel(0, "Cue");
    const CueSheet sheet = ReadCueSheet(table, FindStoredArea(table), {0, 1});
    EXPECT_EQ(sheet.Rows(), 0);
    EXPECT_EQ(sheet.labels, std::vector<std::string>{"Cue"});

    const MemoryTable none(0, 0, 50);
    const CueSheet empty = ReadCueSheet(none, FindStoredArea(none), {});
    EXPECT_EQ(empty.Rows(), 0);
    EXPECT_EQ(empty.Cols(), 0);
}
} // namespace
