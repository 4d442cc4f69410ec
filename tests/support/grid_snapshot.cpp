/*
 * Takes a grid's whole state into a GridSnapshot, compares two snapshots and describes their
 * difference as text for a failed test. Texts and colours are kept sparse, so an empty cell, or a
 * cell with no colour of its own, leaves no entry. Row labels are taken only when asked for.
 */
#include "support/grid_snapshot.h"

#include "grid/table_change.h"

#include <wx/grid.h>

#include <sstream>
#include <tuple>

bool GridSnapshot::operator==(const GridSnapshot& o) const
{
    // Compared member by member, and every member must match; snapshots taken without row labels
    // both hold an empty list there.
    return std::tie(rows, cols, texts, colours, labels, rowLabels, widths) ==
           std::tie(o.rows, o.cols, o.texts, o.colours, o.labels, o.rowLabels, o.widths);
}

wxString OwnColourText(const wxGrid* grid, int row, int col)
{
    const wxColour colour = OwnTextColour(grid, row, col);
    // A cell with no colour of its own gives an empty string, which TakeSnapshot then leaves out.
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString();
}

GridSnapshot TakeSnapshot(const wxGrid* grid, RowLabels rowLabels)
{
    GridSnapshot s;
    s.rows = grid->GetNumberRows();
    s.cols = grid->GetNumberCols();
    for (int r = 0; r < s.rows; ++r)
    {
        if (rowLabels == RowLabels::Taken)
            s.rowLabels.push_back(grid->GetRowLabelValue(r));
        for (int c = 0; c < s.cols; ++c)
        {
            const wxString text = grid->GetCellValue(r, c);
            if (!text.empty())
                s.texts[{r, c}] = text;
            const wxString colour = OwnColourText(grid, r, c);
            if (!colour.empty())
                s.colours[{r, c}] = colour;
        }
    }
    for (int c = 0; c < s.cols; ++c)
    {
        s.labels.push_back(grid->GetColLabelValue(c));
        s.widths.push_back(grid->GetColSize(c));
    }
    return s;
}

std::string DescribeDifference(const GridSnapshot& a, const GridSnapshot& b, size_t maxLength)
{
    std::ostringstream out;
    if (a.rows != b.rows || a.cols != b.cols)
        out << "shape " << a.rows << "x" << a.cols << " vs " << b.rows << "x" << b.cols << "; ";
    for (const auto& t : a.texts)
    {
        auto it = b.texts.find(t.first);
        // This loop catches cells whose text differs in b or is missing from b; the next loop adds
        // cells that only b has, so each difference is reported once.
        if (it == b.texts.end() || it->second != t.second)
            out << "cell " << t.first.first << "," << t.first.second << " '" << t.second.utf8_str()
                << "' vs '" << (it == b.texts.end() ? "" : it->second.utf8_str().data()) << "'; ";
    }
    for (const auto& t : b.texts)
        if (!a.texts.count(t.first))
            out << "cell " << t.first.first << "," << t.first.second << " '' vs '"
                << t.second.utf8_str() << "'; ";
    // Colours, labels and widths are only flagged here, not listed cell by cell.
    if (a.colours != b.colours)
        out << "colours differ; ";
    if (a.labels != b.labels)
        out << "labels differ; ";
    if (a.rowLabels != b.rowLabels)
        out << "row labels differ; ";
    if (a.widths != b.widths)
        out << "widths differ; ";
    // substr keeps the whole text when it is already shorter than maxLength.
    return out.str().substr(0, maxLength);
}
