#include "table/work_signs.h"

#include <gtest/gtest.h>

#include <vector>

TEST(WorkSigns, BusyCursorFromTheThresholdOn)
{
    EXPECT_FALSE(ShowsBusyCursor(0));
    EXPECT_FALSE(ShowsBusyCursor(100 * 100)); // the working table
    EXPECT_FALSE(ShowsBusyCursor(kBusyCells - 1));
    EXPECT_TRUE(ShowsBusyCursor(kBusyCells));
    EXPECT_TRUE(ShowsBusyCursor(10'000LL * 100));
    EXPECT_FALSE(ShowsBusyCursorForBytes(kBusyBytes - 1));
    EXPECT_TRUE(ShowsBusyCursorForBytes(kBusyBytes));
}

// The dialog stays away from work that ends soon, and comes for work whose pace says it is long
// or that has simply gone on long.
TEST(WorkSigns, ProgressDueFromElapsedAndPace)
{
    struct Case
    {
        double elapsed, done;
        bool due;
    };
    const ProgressTimings timings; // a look at 0.5 s, shown for 2 s of work
    const std::vector<Case> cases = {
        {0.0, 0.0, false},   {0.1, 0.0, false}, // too early to tell
        {0.49, 0.01, false},                    // slow, but before the first look
        {0.5, 0.5, false},   {0.6, 0.4, false}, // 1 s and 1.5 s in all
        {0.5, 0.25, true},   {0.6, 0.2, true},  // 2 s and 3 s in all
        {0.5, 0.0, true},                       // nothing done after the first look
        {1.9, 0.96, false},  {2.0, 0.99, true}, // gone on two seconds whatever the pace
        {5.0, 1.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressDue(c.elapsed, c.done, timings), c.due)
            << "elapsed " << c.elapsed << " done " << c.done;
}

TEST(WorkSigns, ProgressDueFollowsTheTimings)
{
    const ProgressTimings atOnce{0.0, 0.0};
    EXPECT_TRUE(ProgressDue(0.0, 0.0, atOnce));
    const ProgressTimings later{1.0, 4.0};
    EXPECT_FALSE(ProgressDue(0.9, 0.0, later));
    EXPECT_FALSE(ProgressDue(1.0, 0.5, later));
    EXPECT_TRUE(ProgressDue(1.0, 0.25, later));
}
