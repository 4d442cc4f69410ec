// Long work that shows how far it has come and can be cancelled.
#ifndef TAVREL_TABLE_WORK_PROGRESS_H
#define TAVREL_TABLE_WORK_PROGRESS_H

class WorkProgress
{
public:
    // The work has done this share of itself (0 to 1); false when the operator cancelled it.
    virtual bool Continue(double done) = 0;

protected:
    ~WorkProgress() = default;
};

// Whether work that has run elapsed seconds and done the given share of itself is to show its
// progress, so that no work runs longer than limit seconds without a sign: once it has run
// that long, or sooner when its pace so far says it will. The first fifth of a second tells
// too little of the pace to go by it, unless the limit is shorter still.
bool ShouldShowProgress(double elapsed, double done, double limit);

#endif
