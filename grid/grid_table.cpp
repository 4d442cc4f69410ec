/*
 * Adapts the main window's wxGrid to TableAccess, converting cell bytes to wxString and back, and
 * checks every row and column against the grid's size. When the grid holds a CueTable, texts are
 * read by reference from it, and written straight into its slots when CanWriteTableDirectly
 * allows. Otherwise the grid's own getters and setters are used. The free helpers give the same
 * guards to handlers working in wxString.
 */
#include "grid/grid_table.h"

#include "grid/cue_table.h"
#include "grid/text_bytes.h"
#include "table/column_kind.h"

#include <wx/grid.h>

#include <cstdint>

namespace
{
// Nearly every cell is plain ASCII, which is the same in bytes and in wxString: a short one is
// widened on the stack and copied into the text once. Anything else goes through the
// reversible converter of text_bytes, which also encodes texts back into bytes.
constexpr size_t kStackChars = 256;
} // namespace

wxString CellText(std::string_view bytes)
{
    const size_t n = bytes.size();
    if (n == 0)
        return wxString();
    // More than 256 bytes will not fit the stack buffer, so even ASCII text takes the converter.
    if (n > kStackChars)
        return BytesToText(std::string(bytes));
    wchar_t wide[kStackChars];
    unsigned char high = 0;
    // Every byte is ORed into high while being widened. High below 0x80 means each byte was ASCII,
    // so the widened copy is already the right text. Example: "Go" leaves high at 0x6F; a single
    // byte of 0xC3 pushes it to at least 0x80, and the whole text goes through BytesToText.
    for (size_t i = 0; i < n; ++i)
    {
        const auto b = static_cast<unsigned char>(bytes[i]);
        high |= b;
        wide[i] = static_cast<wchar_t>(b);
    }
    return high < 0x80 ? wxString(wide, n) : BytesToText(std::string(bytes));
}

bool IsCellInside(const wxGrid* grid, int row, int col)
{
    return row >= 0 && col >= 0 && row < grid->GetNumberRows() && col < grid->GetNumberCols();
}

wxString SafeCellValue(const wxGrid* grid, int row, int col)
{
    return IsCellInside(grid, row, col) ? grid->GetCellValue(row, col) : wxString();
}

void SafeSetCellValue(wxGrid* grid, int row, int col, const wxString& text)
{
    if (IsCellInside(grid, row, col))
        grid->SetCellValue(row, col, text);
}

wxString CellBeginning(const wxGrid* grid, int row, int col, size_t maxChars, size_t& length)
{
    length = 0;
    if (!IsCellInside(grid, row, col))
        return wxString();
    const CueTable* table = CueTableOf(grid);
    // The copy is made only when there is no CueTable. Otherwise text refers into the table, and a
    // long text is never copied whole.
    const wxString copy = table ? wxString() : grid->GetCellValue(row, col);
    const wxString& text = table ? table->Text(row, col) : copy;
    length = text.length();
    // Example: with maxChars 10 and a 25-character text, length becomes 25 and the first 10
    // characters are returned.
    return length <= maxChars ? text : text.Left(maxChars);
}

std::string LabelKinds(const wxGrid* grid, int col)
{
    if (col < 0 || col >= grid->GetNumberCols())
        return std::string();
    if (const CueTable* table = CueTableOf(grid))
        return table->ColLabelKinds(col);
    // Without a CueTable, the label is converted to bytes and its kind suffixes are extracted.
    return KindSuffixesOf(TextToBytes(grid->GetColLabelValue(col)));
}

bool CanWriteTableDirectly(const wxGrid* grid)
{
    return grid->GetBatchCount() > 0 && !grid->IsCellEditControlEnabled();
}

// m_table is null when the grid's table is of another kind. Every method then falls back to the
// grid's own calls.
GridTable::GridTable(wxGrid* grid) : m_grid(grid), m_table(CueTableOf(grid)) {}

int GridTable::Rows() const { return m_grid->GetNumberRows(); }

int GridTable::Cols() const { return m_grid->GetNumberCols(); }

std::string GridTable::Cell(int row, int col) const
{
    if (!IsCellInside(m_grid, row, col))
        return std::string();
    if (m_table)
        return TextToBytes(m_table->Text(row, col));
    return TextToBytes(m_grid->GetCellValue(row, col));
}

void GridTable::AppendCell(int row, int col, std::string& out) const
{
    if (!IsCellInside(m_grid, row, col))
        return;
    if (m_table)
        AppendTextBytes(m_table->Text(row, col), out);
    else
        AppendTextBytes(m_grid->GetCellValue(row, col), out);
}

void GridTable::SetCell(int row, int col, const std::string& text) { SetCellText(row, col, text); }

void GridTable::SetCellText(int row, int col, std::string_view text)
{
    if (!IsCellInside(m_grid, row, col))
        return;
    // A direct write skips the grid's SetCellValue and its repaint for each cell. Outside a batch,
    // or with an editor open, the grid's setter is used.
    if (m_table && CanWriteTableDirectly(m_grid))
    {
        wxString converted = CellText(text);
        // The old text moves into converted and is destroyed when it leaves scope.
        m_table->Slot(row, col).swap(converted); // wxString has no move assignment
    }
    else
        m_grid->SetCellValue(row, col, CellText(text));
}

std::string GridTable::ColLabel(int col) const
{
    if (col < 0 || col >= m_grid->GetNumberCols())
        return std::string();
    return TextToBytes(m_grid->GetColLabelValue(col));
}

void GridTable::SetColLabel(int col, const std::string& label)
{
    if (col >= 0 && col < m_grid->GetNumberCols())
        m_grid->SetColLabelValue(col, BytesToText(label));
}

int GridTable::ColWidth(int col) const
{
    return col >= 0 && col < m_grid->GetNumberCols() ? m_grid->GetColSize(col) : 0;
}

// A width below either minimum is ignored, and the column keeps its current width.
void GridTable::SetColWidth(int col, int width)
{
    // 0 would hide the column and -1 autosize it; the table file has never meant either.
    if (col >= 0 && col < m_grid->GetNumberCols() && width >= kMinColWidth &&
        width >= m_grid->GetColMinimalAcceptableWidth())
        m_grid->SetColSize(col, width);
}

// A row outside the grid is ignored rather than passed on to the toolkit.
void GridTable::SetRowLabel(int row, const std::string& label)
{
    if (row >= 0 && row < m_grid->GetNumberRows())
        m_grid->SetRowLabelValue(row, BytesToText(label));
}
