// Everything Undo and Redo must restore in a grid, taken whole to be compared: the shape, the
// texts, the cells' own text colours, the column labels and widths and, when asked for, the
// row labels.
#ifndef TAVREL_TEST_SUPPORT_GRID_SNAPSHOT_H
#define TAVREL_TEST_SUPPORT_GRID_SNAPSHOT_H

#include <wx/string.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class wxGrid;

struct GridSnapshot
{
    int rows = 0, cols = 0;
    // Only cells with text, and only cells with a colour of their own, by (row, column).
    std::map<std::pair<int, int>, wxString> texts, colours;
    std::vector<wxString> labels, rowLabels;
    std::vector<int> widths;

    bool operator==(const GridSnapshot& o) const;
    bool operator!=(const GridSnapshot& o) const { return !(*this == o); }
};

enum class RowLabels
{
    Left,
    Taken
};

GridSnapshot TakeSnapshot(const wxGrid* grid, RowLabels rowLabels = RowLabels::Left);

// A cell's own text colour as "#RRGGBB", or empty when it has none.
wxString OwnColourText(const wxGrid* grid, int row, int col);

// Where two snapshots differ, shortened to at most maxLength characters.
std::string DescribeDifference(const GridSnapshot& a, const GridSnapshot& b,
                               size_t maxLength = 2000);

#endif
