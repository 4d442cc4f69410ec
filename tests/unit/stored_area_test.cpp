#include "stored_area_oracle.h"

#include "files/stored_area.h"
#include "files/table_format.h"
#include "table/memory_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
bool IsEndCell(const StoredArea& area, int row, int col)
{
    return row == area.endRow && col == area.endCol;
}

// Random tables whose rows thin out to the right, with empty cue numbers and "-1" cells here
// and there, so lists end early and rows store different numbers of columns.
MemoryTable RandomTable(std::mt19937& rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int rows = pick(0, 12);
    const int cols = pick(1, 8);
    MemoryTable table(rows, cols, 50);
    for (int r = 0; r < rows; ++r)
    {
        const int filled = pick(0, cols);
        for (int c = 0; c < cols; ++c)
        {
            if (c >= filled && pick(0, 4) != 0)
                continue;
            const int kind = pick(0, 9);
            table.SetCell(r, c, kind == 0 ? "-1" : kind == 1 ? "" : "t" + std::to_string(kind));
        }
    }
    return table;
}
} // namespace

// The area is the plain rule's (an oracle kept in the tests, since the writer itself asks
// FindStoredArea), and it is what the writer writes: a saved table, read back into a table of
// the same size, holds exactly the stored cells, the "-1" where the list ended, and nothing else.
TEST(StoredArea, AgreesWithThePlainRuleAndTheTableFileWriter)
{
    std::mt19937 rng(9091);
    for (int round = 0; round < 2000; ++round)
    {
        const MemoryTable original = RandomTable(rng);
        const StoredArea area = FindStoredArea(original);
        const PlainArea plain = PlainStoredArea(original);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(area.lastCol, plain.lastCol);
        ASSERT_EQ(area.endRow, plain.endRow);
        ASSERT_EQ(area.endCol, plain.endCol);
        MemoryTable loaded(original.Rows(), original.Cols(), 50);
        ParseTableFile(FormatTableFiles(original).table, loaded);
        for (int r = 0; r < original.Rows(); ++r)
            for (int c = 0; c < original.Cols(); ++c)
            {
                const bool stored = c <= plain.lastCol && (plain.endRow < 0 || r < plain.endRow ||
                                                           (r == plain.endRow && c < plain.endCol));
                ASSERT_EQ(IsStored(area, r, c), stored) << r << "," << c;
                const std::string expected = stored                  ? original.Cell(r, c)
                                             : IsEndCell(area, r, c) ? std::string("-1")
                                                                     : std::string();
                ASSERT_EQ(loaded.Cell(r, c), expected) << r << "," << c;
            }
        if (area.endRow >= 0)
        {
            ASSERT_EQ(area.endsWithMinusOne, original.Cell(area.endRow, area.endCol) == "-1");
        }
    }
}

// The end of the list at each of its edges, and the two pieces of the rule the writer uses.
TEST(StoredArea, WhereTheListEnds)
{
    EXPECT_TRUE(IsEndMark("-1"));
    for (const char* text : {"", "-", "1", "-10", " -1", "-1 ", "+1", "- 1"})
        EXPECT_FALSE(IsEndMark(text)) << text;
    EXPECT_TRUE(EndsList(0, true, false));   // an empty first column
    EXPECT_FALSE(EndsList(1, true, false));  // an empty cell further on
    EXPECT_TRUE(EndsList(0, false, true));   // "-1" in the first column
    EXPECT_TRUE(EndsList(5, false, true));   // or in any stored column
    EXPECT_FALSE(EndsList(0, false, false)); // any other text

    MemoryTable table(4, 3, 50);
    table.SetCell(0, 0, "a");
    table.SetCell(0, 1, "b");
    table.SetCell(1, 0, "c");
    table.SetCell(1, 2, "-1"); // past the gap, within the stored columns: ends the list here
    table.SetCell(2, 0, "-1");
    StoredArea area = FindStoredArea(table);
    EXPECT_EQ(area.lastCol, 1);
    EXPECT_EQ(area.endRow, 2); // column 2 is not stored, so its "-1" ends nothing
    EXPECT_EQ(area.endCol, 0);
    EXPECT_TRUE(area.endsWithMinusOne);

    table.SetCell(3, 0, "d");
    table.SetCell(3, 1, "e");
    table.SetCell(3, 2, "f"); // a later row stores every column: now the "-1" in row 1 counts
    area = FindStoredArea(table);
    EXPECT_EQ(area.lastCol, 2);
    EXPECT_EQ(area.endRow, 1);
    EXPECT_EQ(area.endCol, 2);
    EXPECT_EQ(FormatTableFiles(table).cueList, "1 a b  \r\n2 c  -1\r\n");
}

// A row is reported exactly when it holds text that is neither stored nor the end mark, and
// in the list that says why.
TEST(StoredArea, LeftOutRowsAreTheRowsWithTextOutside)
{
    std::mt19937 rng(4242);
    for (int round = 0; round < 2000; ++round)
    {
        const MemoryTable table = RandomTable(rng);
        const StoredArea area = FindStoredArea(table);
        const LeftOut out = FindLeftOut(
            table.Rows(), table.Cols(), [&](int r, int c) { return table.Cell(r, c).empty(); },
            area);
        SCOPED_TRACE("round " + std::to_string(round));
        size_t after = 0, past = 0;
        for (int r = 0; r < table.Rows(); ++r)
        {
            bool outside = false;
            for (int c = 0; c < table.Cols(); ++c)
                outside = outside || (!table.Cell(r, c).empty() && !IsStored(area, r, c) &&
                                      !IsEndCell(area, r, c));
            const bool inList = area.endRow < 0 || r < area.endRow;
            const bool reportedAfter = after < out.afterEnd.size() && out.afterEnd[after] == r;
            const bool reportedPast =
                past < out.pastLastColumn.size() && out.pastLastColumn[past] == r;
            ASSERT_EQ(reportedAfter || reportedPast, outside) << "row " << r;
            ASSERT_FALSE(reportedAfter && inList) << "row " << r;
            ASSERT_FALSE(reportedPast && !inList) << "row " << r;
            after += reportedAfter;
            past += reportedPast;
        }
        ASSERT_EQ(after, out.afterEnd.size());
        ASSERT_EQ(past, out.pastLastColumn.size());
        ASSERT_EQ(out.Any(), after + past > 0);
    }
}

TEST(StoredArea, RowRangesAreOneBasedAndShortened)
{
    const struct
    {
        std::vector<int> rows;
        size_t maxRanges;
        const char* text;
    } cases[] = {
        {{}, 5, ""},
        {{0}, 5, "1"},
        {{2, 6, 7, 8, 11}, 5, "3, 7-9, 12"},
        {{0, 1, 3, 5, 7, 9}, 2, "1-2, 4 and 3 more"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowRanges(c.rows, c.maxRanges), c.text);
}
