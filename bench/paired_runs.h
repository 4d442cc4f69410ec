// The two halves of a paired benchmark iteration: the editor's and the floor's.
#ifndef TAVREL_BENCH_PAIRED_RUNS_H
#define TAVREL_BENCH_PAIRED_RUNS_H

namespace bench
{

// Runs both halves, the editor's first in every other iteration, so that the two meet the
// machine's load, and whatever the one before left behind, alike. iteration counts the calls.
template <typename Count, typename EditorHalf, typename FloorHalf>
void RunHalvesInTurn(Count& iteration, EditorHalf&& editor, FloorHalf&& floor)
{
    if (iteration++ % 2 == 0)
    {
        editor();
        floor();
    }
    else
    {
        floor();
        editor();
    }
}

} // namespace bench

#endif
