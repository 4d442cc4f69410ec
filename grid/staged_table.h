// A table file's contents read off the grid: reading a large file can take its time, show its
// progress and stop without the table on show changing at all, and what was read then goes into
// the grid at once. It takes the reader's writes as the grid would (the same cells, labels,
// widths and row labels, in the grid's text form) and grows to hold them.
#ifndef TAVREL_GRID_STAGED_TABLE_H
#define TAVREL_GRID_STAGED_TABLE_H

#include "files/table_format.h"
#include "table/table_access.h"

#include <wx/string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class wxGrid;

class StagedTable : public TableAccess
{
public:
    // Whether a table of this extent may be held; once a write reaches past it, the table stops
    // taking writes and Refused() says so, so that a file far too large never fills memory.
    using Limit = std::function<bool(const TableExtent& extent)>;
    explicit StagedTable(Limit limit = nullptr) : m_limit(std::move(limit)) {}

    // Any cell can be written; what is read back is what was written.
    int Rows() const override;
    int Cols() const override;
    std::string Cell(int row, int col) const override;
    void SetCell(int row, int col, const std::string& text) override;
    std::string ColLabel(int col) const override;
    void SetColLabel(int col, const std::string& label) override;
    int ColWidth(int col) const override;
    void SetColWidth(int col, int width) override;
    void SetRowLabel(int row, const std::string& label) override;

    // The grid the table will go into has at least this many columns: rows are made that wide
    // from the start, so that going into the grid never copies their texts.
    void ExpectColumns(int cols) { m_widest = std::max(m_widest, static_cast<size_t>(cols)); }

    // What the writes reach, as MeasureTableFile finds it for the same file.
    const TableExtent& Extent() const { return m_extent; }
    bool Refused() const { return m_refused; }

    // Puts everything into the grid, as writing it there directly would have: the grid must be
    // empty and hold the extent's columns, and is grown to its rows. The texts are moved, not
    // copied, when the grid holds the editor's own table inside a batch; this table is left
    // empty.
    void MoveInto(wxGrid* grid);

private:
    void MoveCellsInto(wxGrid* grid);
    // Notes that a write reaches this row or column; false when the limit refuses it.
    bool Reach(int row, int col);

    Limit m_limit;
    TableExtent m_extent;
    bool m_refused = false;
    size_t m_widest = 0; // the most cells any row holds, so rows are sized once
    std::vector<std::vector<wxString>> m_rows;
    // Label, width and row label writes, replayed in order onto the grid.
    std::vector<std::pair<int, std::string>> m_colLabels;
    std::vector<std::pair<int, int>> m_widths;
    std::vector<std::pair<int, std::string>> m_rowLabels;
};

#endif
