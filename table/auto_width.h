// A column's auto-size width, as the toolkit's grid works it out, found while measuring as few
// cells as the cells' width bounds allow.
#ifndef TAVREL_TABLE_AUTO_WIDTH_H
#define TAVREL_TABLE_AUTO_WIDTH_H

#include "table/text_width_model.h"

#include <functional>
#include <optional>
#include <vector>

// The widest of a column's cells. Cells come in known (measured, or empty), bounded, or unknown;
// a cell whose most is no more than some other cell's least can never be the widest and is
// dropped at once, so only the cells that might be the widest are kept, and measured.
class WidestCell
{
public:
    void AddKnown(int width);
    // A cell with bounds, or without (to be measured), by its row.
    void Add(int row, const std::optional<WidthBounds>& bounds);

    // The measured width of a cell by its row, or nothing when the work was cancelled.
    using Measure = std::function<std::optional<int>(int row)>;
    enum class Outcome
    {
        Found,
        Cancelled,
        // A measured width fell outside its cell's bounds, or an exact one differed: the bounds
        // cannot be trusted, and the column must be measured whole.
        Contradicted,
    };
    // Measures the cells that might be the widest, widest bound first, until no cell left can
    // be wider than one measured. Exact bounds are trusted once one of them measured right.
    Outcome Resolve(const Measure& measure, int& widest);

    // The cells kept for measuring so far.
    size_t Candidates() const { return m_cells.size(); }

private:
    struct Cell
    {
        int row;
        int low;
        int high; // INT_MAX for a cell without bounds
    };
    std::vector<Cell> m_cells;
    int m_known = 0; // the widest known cell
    int m_floor = 0; // the greatest least width of any cell so far
};

// What the grid's auto-size of a column starts from, besides its cells.
struct ColumnSizing
{
    int widestCell = 0;   // the widest cell's best width, 0 when all are empty
    int labelExtent = 0;  // the label's width with its margin (the header's own, for a native one)
    int margin = 0;       // around a cell's text
    int defaultWidth = 0; // the grid's default column width
    int minimalWidth = 0; // the column's minimal width
};

// The toolkit's rule (wxGrid::AutoSizeColOrRow for a column, not set as the minimum): the
// widest cell and the margin, or the label if wider; the label alone, or the default width,
// for a column of empty cells; never less than the column's minimal width.
int AutoSizedWidth(const ColumnSizing& column);

#endif
