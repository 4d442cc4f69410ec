// A plain in-memory table with the same rules as the grid: used by tests, fuzzing and benchmarks.
#ifndef TAVREL_MEMORY_TABLE_H
#define TAVREL_MEMORY_TABLE_H

#include "table/table_access.h"

#include <vector>

// An in-memory TableAccess whose size is fixed at construction; none of its methods grows or
// shrinks it.
class MemoryTable : public TableAccess
{
public:
    // Every column starts at defaultWidth, even one below kMinColWidth, since only SetColWidth
    // checks the minimum.
    MemoryTable(int rows, int cols, int defaultWidth = 50);

    int Rows() const override { return m_rows; }
    int Cols() const override { return m_cols; }
    std::string Cell(int row, int col) const override;
    void AppendCell(int row, int col, std::string& out) const override;
    void SetCell(int row, int col, const std::string& text) override;
    void SetCellText(int row, int col, std::string_view text) override;
    std::string ColLabel(int col) const override;
    void SetColLabel(int col, const std::string& label) override;
    int ColWidth(int col) const override;
    void SetColWidth(int col, int width) override;
    void SetRowLabel(int row, const std::string& label) override;
    // RowLabel is not part of TableAccess, so it can be reached only through a MemoryTable.
    std::string RowLabel(int row) const;

private:
    bool Inside(int row, int col) const;

    int m_rows;
    int m_cols;
    // Holds m_rows * m_cols texts, row by row.
    std::vector<std::string> m_cells;
    std::vector<std::string> m_colLabels;
    std::vector<int> m_widths;
    std::vector<std::string> m_rowLabels;
};

#endif
