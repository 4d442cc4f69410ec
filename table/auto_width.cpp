/*
 * Finds a column's widest cell while measuring few cells, and applies the grid's auto-size rule.
 * AddKnown and Add raise m_floor, the greatest width some cell surely has. Cells whose upper bound
 * cannot pass it are dropped. Resolve measures the rest by falling upper bound.
 */
#include "table/auto_width.h"

#include <algorithm>
#include <climits>

void WidestCell::AddKnown(int width)
{
    m_known = std::max(m_known, width);
    m_floor = std::max(m_floor, width);
}

void WidestCell::Add(int row, const std::optional<WidthBounds>& bounds)
{
    if (!bounds)
    {
        // Unbounded cells span [0, INT_MAX], so they sort first and are always measured.
        m_cells.push_back({row, 0, INT_MAX});
        return;
    }
    // No wider than a width some cell surely has: never the widest, whatever it measures.
    if (bounds->high <= m_floor)
        return;
    m_floor = std::max(m_floor, bounds->low);
    m_cells.push_back({row, bounds->low, bounds->high});
}

WidestCell::Outcome WidestCell::Resolve(const Measure& measure, int& widest)
{
    std::sort(m_cells.begin(), m_cells.end(),
              [](const Cell& a, const Cell& b) { return a.high > b.high; });
    int best = m_known;
    bool exactChecked = false;
    for (const Cell& cell : m_cells)
    {
        // Since highs fall, no later cell can beat best. Take known 95, cells [90,120] and
        // [100,100]: the first measures 110, and 100 stops the loop.
        if (cell.high <= best)
            break;
        const bool exact = cell.low == cell.high;
        // Once one exact bound has measured true, later exact cells are taken at their bound
        // without measuring.
        if (exact && exactChecked)
        {
            best = cell.high;
            continue;
        }
        const std::optional<int> width = measure(cell.row);
        if (!width)
            return Outcome::Cancelled;
        if (*width < cell.low || *width > cell.high)
            return Outcome::Contradicted;
        exactChecked = exactChecked || exact;
        best = std::max(best, *width);
    }
    widest = best;
    return Outcome::Found;
}

int AutoSizedWidth(const ColumnSizing& column)
{
    int width;
    // For example, widest 80, margin 10 and label 70 give 90, and a minimal width of 100 raises it
    // to 100.
    if (column.widestCell == 0)
        width = column.labelExtent != 0 ? column.labelExtent : column.defaultWidth;
    else
        width = std::max(column.widestCell + column.margin, column.labelExtent);
    return std::max(width, column.minimalWidth);
}
