// The main window's grid seen through the table seam, with every call guarded so that
// coordinates from files, events or the remembered cell never reach a toolkit assert.
#ifndef TAVREL_GRID_TABLE_H
#define TAVREL_GRID_TABLE_H

#include "table/table_access.h"

#include <wx/string.h>

#include <string>
#include <string_view>

class wxGrid;
class CueTable;

// A cell's bytes as the grid's text (TextToBytes of text_bytes.h is the way back).
wxString CellText(std::string_view bytes);

class GridTable : public TableAccess
{
public:
    explicit GridTable(wxGrid* grid);

    int Rows() const override;
    int Cols() const override;
    std::string Cell(int row, int col) const override;
    void AppendCell(int row, int col, std::string& out) const override;
    void SetCell(int row, int col, const std::string& text) override;
    void SetCellText(int row, int col, std::string_view text) override;
    std::string ColLabel(int col) const override;
    void SetColLabel(int col, const std::string& label) override;
    int ColWidth(int col) const override;
    void SetColWidth(int col, int width) override;
    void SetRowLabel(int row, const std::string& label) override;

private:
    wxGrid* m_grid;
    CueTable* m_table; // the grid's own table when it is ours, read and written directly
};

// Guarded cell access on a wxGrid in wxString form, for handlers that work in toolkit texts.
bool IsCellInside(const wxGrid* grid, int row, int col);
wxString SafeCellValue(const wxGrid* grid, int row, int col);
void SafeSetCellValue(wxGrid* grid, int row, int col, const wxString& text);

// The first maxChars characters at most of a cell's text, and in length the whole text's length:
// read in place from the grid's own table, so a long text costs what its beginning costs.
wxString CellBeginning(const wxGrid* grid, int row, int col, size_t maxChars, size_t& length);

// The column's label as the kind rules of table/column_kind.h read it: the kind suffixes it
// contains, without a copy of a label that may be of any length. Empty outside the grid.
std::string LabelKinds(const wxGrid* grid, int col);

// Whether a command may write the grid's table without the grid: inside a batch (which
// repaints when it ends) and with no cell editor open (which would show the old text).
bool CanWriteTableDirectly(const wxGrid* grid);

#endif
