// The main window's own table must answer exactly as the toolkit's string table does: the
// same texts, labels and sizes after any mix of edits, insertions and deletions.
#include "gui_test.h"

#include "grid/cue_table.h"
#include "grid/text_bytes.h"
#include "table/column_kind.h"

#include <wx/frame.h>
#include <wx/grid.h>

#include <random>

namespace
{
struct GridPair
{
    // The frame is never shown; it only parents both grids, so destroying it in the destructor
    // takes both grids with it.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "tables");
    wxGrid* theirs = new wxGrid(frame, wxID_ANY);
    wxGrid* ours = new wxGrid(frame, wxID_ANY);

    GridPair(int rows, int cols)
    {
        theirs->CreateGrid(rows, cols);
        // Passing true gives the grid ownership of the new table, so nothing here deletes it; the
        // other grid builds the toolkit's own string table through CreateGrid.
        ours->SetTable(new CueTable(rows, cols), true);
    }
    ~GridPair() { frame->Destroy(); }

    // Every change in the test goes through here, the toolkit's grid first and then ours, so both
    // tables receive the same calls with the same arguments in the same order.
    template <typename F>
    void Both(F f)
    {
        f(theirs);
        f(ours);
    }
};

// Labels of every kind, and of none.
wxString LabelFor(int step)
{
    // The suffix follows step % 4: step 4 gives "L4" with no kind, step 6 gives "L6(time)", and
    // step 7 gives "L7x(date)(time)", a label with two suffixes.
    const char* suffixes[] = {"", "(file)", "(time)", "x(date)(time)"};
    return wxString::Format("L%d%s", step, suffixes[step % 4]);
}

// The toolkit's grid is the reference. Row and column labels, the kinds stored beside column
// labels, and every cell text are compared, stopping at the first mismatch.
void ExpectSame(wxGrid* theirs, wxGrid* ours, const std::string& step)
{
    SCOPED_TRACE(step);
    // An ASSERT returns from this helper only, so the loops below run only when both counts agree
    // and can index the two grids with the same bounds.
    ASSERT_EQ(ours->GetNumberRows(), theirs->GetNumberRows());
    ASSERT_EQ(ours->GetNumberCols(), theirs->GetNumberCols());
    for (int c = 0; c < theirs->GetNumberCols(); ++c)
    {
        ASSERT_EQ(ours->GetColLabelValue(c), theirs->GetColLabelValue(c)) << "column " << c;
        // The kinds kept beside each label move with it.
        ASSERT_EQ(CueTableOf(ours)->ColLabelKinds(c),
                  KindSuffixesOf(TextToBytes(theirs->GetColLabelValue(c))))
            << "column " << c;
    }
    for (int r = 0; r < theirs->GetNumberRows(); ++r)
    {
        ASSERT_EQ(ours->GetRowLabelValue(r), theirs->GetRowLabelValue(r)) << "row " << r;
        for (int c = 0; c < theirs->GetNumberCols(); ++c)
            ASSERT_EQ(ours->GetCellValue(r, c), theirs->GetCellValue(r, c))
                << "cell " << r << "," << c;
    }
}
} // namespace

TEST(CueTableTest, AnswersAsTheToolkitsStringTableThroughRandomEdits)
{
    // Fixed seeds give the same 300 steps on every run, so a failure reported under "seed N" can
    // be reproduced.
    for (unsigned seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        auto pick = [&rng](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(rng);
        };
        // Between 0 and 6 rows and between 1 and 6 columns, so an empty table is among the
        // starting shapes.
        GridPair grids(pick(0, 6), pick(1, 6));
        // As the main window does: every column's label is set, so an inserted column gets
        // its default label in the middle of stored ones.
        if (seed % 2 == 0)
            grids.Both([](wxGrid* g) {
                for (int c = 0; c < g->GetNumberCols(); ++c)
                    g->SetColLabelValue(c, "");
            });
        for (int step = 0; step < 300; ++step)
        {
            // Sizes come from the toolkit's grid; after each step the check below has confirmed
            // ours agrees, so either grid would give the same bounds.
            wxGrid* g = grids.theirs;
            const int rows = g->GetNumberRows();
            const int cols = g->GetNumberCols();
            std::string what;
            // Cell edits take three of the ten draws; the remaining cases each skip themselves
            // when their guard fails, leaving the step unchecked.
            switch (pick(0, 9))
            {
            case 0:
            case 1:
            case 2:
                if (rows > 0 && cols > 0)
                {
                    const int r = pick(0, rows - 1), c = pick(0, cols - 1);
                    // Three draws in four give a text such as "t42"; the fourth empties the cell,
                    // so cells are emptied as well as filled.
                    const wxString text = pick(0, 3) ? wxString::Format("t%d", step) : "";
                    grids.Both([&](wxGrid* x) { x->SetCellValue(r, c, text); });
                    what = "set cell";
                }
                break;
            case 3:
            {
                // at may equal rows, which appends at the end; n is 1 to 3 and rows are never
                // capped.
                const int at = pick(0, rows), n = pick(1, 3);
                grids.Both([&](wxGrid* x) { x->InsertRows(at, n); });
                what = "insert rows";
                break;
            }
            case 4:
                if (rows > 0)
                {
                    // n is bounded by rows - at so the range stays inside the table: with 5 rows
                    // and at = 3, n is 1 or 2.
                    const int at = pick(0, rows - 1), n = pick(1, rows - at);
                    grids.Both([&](wxGrid* x) { x->DeleteRows(at, n); });
                    what = "delete rows";
                }
                break;
            case 5:
                // Columns are added only below 12, so the table stays small while still mixing
                // insertions and deletions.
                if (cols < 12)
                {
                    // Appended columns get a label at once (as the main window's do), so
                    // a later insertion never lands past the stored labels, where the
                    // toolkit's table asserts.
                    const int at = pick(0, cols), n = pick(1, 2);
                    grids.Both([&](wxGrid* x) {
                        x->InsertCols(at, n);
                        // at >= cols means the new columns go at the end; only the even seeds,
                        // which stored every label at the start, label them, at indices cols to
                        // cols + n - 1.
                        if (seed % 2 == 0 && at >= cols)
                            for (int c = cols; c < cols + n; ++c)
                                x->SetColLabelValue(c, "new");
                    });
                    what = "insert cols";
                }
                break;
            case 6:
                // At least two columns are needed, yet at = 0 with n = cols removes them all;
                // later steps guard on cols > 0 or cols > 1.
                if (cols > 1)
                {
                    const int at = pick(0, cols - 1), n = pick(1, cols - at);
                    grids.Both([&](wxGrid* x) { x->DeleteCols(at, n); });
                    what = "delete cols";
                }
                break;
            case 7:
                // Labels are written only in even seeds, whose columns all had stored labels from
                // the start.
                if (cols > 0 && seed % 2 == 0)
                {
                    const int c = pick(0, cols - 1);
                    grids.Both([&](wxGrid* x) { x->SetColLabelValue(c, LabelFor(step)); });
                    what = "label column";
                }
                break;
            case 8:
                if (rows > 0)
                {
                    const int r = pick(0, rows - 1);
                    grids.Both(
                        [&](wxGrid* x) { x->SetRowLabelValue(r, wxString::Format("R%d", step)); });
                    what = "label row";
                }
                break;
            case 9:
                // Only one draw in six of this case clears the grid, so most runs build up content
                // over many steps.
                if (pick(0, 5) == 0)
                {
                    grids.Both([](wxGrid* x) { x->ClearGrid(); });
                    what = "clear";
                }
                break;
            }
            // An empty description means the step's guard failed and nothing changed, so there is
            // nothing to compare.
            if (!what.empty())
                ExpectSame(grids.theirs, grids.ours, std::to_string(step) + " " + what);
            // ExpectSame's ASSERTs end only that helper; this stops the whole test so later steps
            // don't pile failures onto grids that have already diverged.
            if (HasFatalFailure())
                return;
        }
    }
}
