// When a command's work on the table shows a sign that the window is busy, and when it shows
// its progress. The window's side (the busy cursor, the progress dialog) is grid/work_signs_ui.
#ifndef TAVREL_TABLE_WORK_SIGNS_H
#define TAVREL_TABLE_WORK_SIGNS_H

// A command that goes over at least this many cells shows the busy cursor while it works. A
// 10,000 x 100 table is ten times as many; below this, the slowest of those commands takes well
// under half a second, and the cursor's own cost (every window's cursor set and the display
// flushed, twice) would be a large part of a small command.
constexpr long long kBusyCells = 100'000;

bool ShowsBusyCursor(long long cells);
// The same for work over a file of this many bytes: a table file or CSV file holds a cell in
// 20 to 45 bytes, so a file from this size on holds about kBusyCells cells or more.
constexpr long long kBusyBytes = 2'500'000;
bool ShowsBusyCursorForBytes(long long bytes);

// How long work may go before its progress is shown. The dialog is not shown for work that
// ends soon: it appears once `look` seconds have passed and the work, at the pace so far, is
// to take at least `expected` seconds in all, or once it has taken that long anyway.
struct ProgressTimings
{
    double look = 0.5;
    double expected = 2.0;
};

// Whether the progress dialog is due, `elapsed` seconds into work of which the part `done`
// (0 to 1) is done.
bool ProgressDue(double elapsed, double done, const ProgressTimings& timings);

// What long work reports as it goes; false from Carry means the operator asked to stop it.
class WorkProgress
{
public:
    virtual ~WorkProgress() = default;
    // done: the part of the work done, 0 to 1.
    virtual bool Carry(double done) = 0;
};

#endif
