// The texts behind the main window's grid. It behaves as the toolkit's string table does (the
// same labels, the same answers to inserting and deleting rows and columns), and it also lets
// the editor's commands move texts in and out of cells without copying them: an undo step keeps
// what it took out of the table, and gives it back by swapping the same strings again.
#ifndef TAVREL_GRID_CUE_TABLE_H
#define TAVREL_GRID_CUE_TABLE_H

#include <wx/grid.h>

#include <string>
#include <vector>

class CueTable : public wxGridTableBase
{
public:
    using Row = std::vector<wxString>;

    CueTable(int rows, int cols);

    int GetNumberRows() override { return static_cast<int>(m_rows.size()); }
    int GetNumberCols() override { return m_cols; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& text) override;
    bool IsEmptyCell(int row, int col) override;

    void Clear() override;
    bool InsertRows(size_t pos = 0, size_t count = 1) override;
    bool AppendRows(size_t count = 1) override;
    // Puts these rows in at the end, as AppendRows puts in empty ones (the grid is told the
    // same), without copying a text: each must hold exactly GetNumberCols() texts. The vector
    // is left empty.
    void AppendFilledRows(std::vector<Row>& rows);
    bool DeleteRows(size_t pos = 0, size_t count = 1) override;
    bool InsertCols(size_t pos = 0, size_t count = 1) override;
    bool AppendCols(size_t count = 1) override;
    bool DeleteCols(size_t pos = 0, size_t count = 1) override;

    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;
    wxString GetCornerLabelValue() const override { return m_cornerLabel; }
    void SetRowLabelValue(int row, const wxString& label) override;
    void SetColLabelValue(int col, const wxString& label) override;
    void SetCornerLabelValue(const wxString& label) override { m_cornerLabel = label; }

    bool Contains(int row, int col) const
    {
        return row >= 0 && col >= 0 && row < static_cast<int>(m_rows.size()) && col < m_cols;
    }
    // Direct access for the editor's own commands; the cell must be inside the table. A write
    // made this way is not drawn until the grid repaints (the end of a batch does that).
    const wxString& Text(int row, int col) const { return m_rows[row][col]; }
    wxString& Slot(int row, int col) { return m_rows[row][col]; }
    Row& RowTexts(int row) { return m_rows[row]; }

    // A label as stored, for drawing it without a copy; null where the label is the toolkit's
    // default (short: "A", "1").
    const wxString* StoredRowLabel(int row) const;
    const wxString* StoredColLabel(int col) const;
    // The kind suffixes the column's label contains (KindSuffixesOf in table/column_kind.h),
    // found when the label was set, so the checks that ask for every cell drawn cost nothing
    // whatever the label's length.
    std::string ColLabelKinds(int col) const;

private:
    struct ColLabel
    {
        wxString text;
        std::string kinds;
    };
    static ColLabel MakeColLabel(const wxString& text) { return {text, KindsOf(text)}; }
    static std::string KindsOf(const wxString& label);
    void Notify(int message, int first, int second = -1);

    std::vector<Row> m_rows;
    int m_cols = 0;
    // Only labels that were set are stored; the others are the toolkit's defaults.
    std::vector<wxString> m_rowLabels;
    std::vector<ColLabel> m_colLabels;
    wxString m_cornerLabel;
};

// The main window's table, or null when the grid holds some other table.
CueTable* CueTableOf(const wxGrid* grid);

#endif
