// Auto-size of every column with exactly the widths the toolkit's grid gives them
// (wxGrid::AutoSizeColumns), without measuring every cell. A width model of the grid's cell font
// bounds each plain cell's width; a cell that cannot be the widest of its column is never
// measured, and those that might be are measured with the call the grid's renderer makes. The
// model bounds nothing it has not proven for the font: cells in other scripts, with control
// characters, tabs or line breaks, and cells with a font, renderer or span of their own are
// measured as the grid measures them. The column's width then follows the grid's own rule.
#ifndef TAVREL_TABLE_COLUMN_AUTOSIZE_UI_H
#define TAVREL_TABLE_COLUMN_AUTOSIZE_UI_H

#include <wx/string.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CueGrid;
class TextMeasurer;
class TextWidthModel;
class WorkProgress;
class wxDC;
class wxFont;

// What the last auto-size did, for the benchmarks and the tests.
struct AutoSizeReport
{
    long cells = 0;            // cells looked at
    long measured = 0;         // cells measured as the grid measures them
    bool contradicted = false; // a measurement contradicted the model, which was then dropped
};

class ColumnAutoSizer
{
public:
    ColumnAutoSizer();
    ~ColumnAutoSizer();
    ColumnAutoSizer(const ColumnAutoSizer&) = delete;
    ColumnAutoSizer& operator=(const ColumnAutoSizer&) = delete;

    // Every column's auto-size width (a hidden column keeps its own), or nothing when the
    // progress was cancelled. The grid is left as it is.
    std::optional<std::vector<int>> Compute(CueGrid* grid, WorkProgress& progress);

    const AutoSizeReport& LastReport() const { return m_report; }

private:
    // The widths with the given model; contradicted when a measurement showed it wrong.
    std::optional<std::vector<int>> Widths(CueGrid* grid, wxDC& dc, const wxFont& cellFont,
                                           TextWidthModel& model, TextWidthModel& labelModel,
                                           TextMeasurer& measurer, WorkProgress& progress,
                                           bool& contradicted);
    // The font's model, learnt in earlier auto-sizes while the font still measures the same;
    // the DC is left in the font.
    TextWidthModel& ModelFor(const wxFont& font, wxDC& dc, TextMeasurer& measurer);

    // Models by font, kept from one auto-size to the next.
    std::map<wxString, std::unique_ptr<TextWidthModel>> m_models;
    AutoSizeReport m_report;
};

#endif
