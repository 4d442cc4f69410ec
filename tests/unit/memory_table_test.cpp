#include "table/memory_table.h"

#include <gtest/gtest.h>

// The in-memory table stands in for the grid in every core test, so it must follow the grid's
// rules for out-of-range access and unacceptable widths.
TEST(MemoryTable, IgnoresAccessOutsideAndSmallWidths)
{
    MemoryTable t(3, 2, 50);
    t.SetCell(5, 0, "x");
    t.SetCell(0, -1, "x");
    EXPECT_EQ(t.Cell(5, 0), "");
    EXPECT_EQ(t.Cell(-1, 0), "");
    t.SetCell(2, 1, "y");
    EXPECT_EQ(t.Cell(2, 1), "y");

    for (int w : {0, -1, 1, kMinColWidth - 1})
    {
        t.SetColWidth(0, w);
        EXPECT_EQ(t.ColWidth(0), 50) << w;
    }
    t.SetColWidth(0, kMinColWidth);
    EXPECT_EQ(t.ColWidth(0), kMinColWidth);
    t.SetColLabel(7, "z");
    EXPECT_EQ(t.ColLabel(7), "");
    EXPECT_EQ(t.RowLabel(2), "3");
}
