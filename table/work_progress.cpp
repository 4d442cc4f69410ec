#include "table/work_progress.h"

bool ShouldShowProgress(double elapsed, double done, double limit)
{
    constexpr double kFirstLook = 0.2; // seconds
    if (elapsed >= limit)
        return true;
    if (elapsed < kFirstLook)
        return false;
    // A share done at this pace: the whole takes elapsed / done.
    return done <= 0 || elapsed > limit * done;
}
