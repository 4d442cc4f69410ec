#include "table/work_signs.h"

bool ShowsBusyCursor(long long cells) { return cells >= kBusyCells; }

bool ShowsBusyCursorForBytes(long long bytes) { return bytes >= kBusyBytes; }

bool ProgressDue(double elapsed, double done, const ProgressTimings& timings)
{
    if (elapsed >= timings.expected)
        return true;
    if (elapsed < timings.look)
        return false;
    // Nothing done yet after the first look: the pace says the work is long.
    return done <= 0 || elapsed / done >= timings.expected;
}
