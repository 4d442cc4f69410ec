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

// The area agrees with what the writer writes: a saved table, read back into a table of the
// same size, holds exactly the stored cells, the "-1" where the list ended, and nothing else.
TEST(StoredArea, AgreesWithTheTableFileWriter)
{
    std::mt19937 rng(9091);
    for (int round = 0; round < 2000; ++round)
    {
        const MemoryTable original = RandomTable(rng);
        const StoredArea area = FindStoredArea(original);
        MemoryTable loaded(original.Rows(), original.Cols(), 50);
        ParseTableFile(FormatTableFiles(original).table, loaded);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(area.lastCol, LastStoredColumn(original));
        for (int r = 0; r < original.Rows(); ++r)
            for (int c = 0; c < original.Cols(); ++c)
            {
                const std::string expected = IsStored(area, r, c) ? original.Cell(r, c)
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
