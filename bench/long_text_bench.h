// Repaints of the real main window over a cell and over a column label holding a text of
// megabytes (GUI/LongCellRepaint, GUI/LongLabelRepaint), and the same cell drawn by the
// toolkit's own string renderer (GUI/LongCellToolkitRepaint), for the figures of
// docs/performance.md, "Long cells".
#ifndef TAVREL_BENCH_LONG_TEXT_BENCH_H
#define TAVREL_BENCH_LONG_TEXT_BENCH_H

class wxFrame;
class TavrelFrame;

void RegisterLongTextBenchmarks(TavrelFrame* editor, wxFrame* bareFrame);

#endif
