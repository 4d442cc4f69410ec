// The small seam between table logic and whatever holds the cells: the real grid or a plain
// in-memory table. Texts are raw bytes exactly as they are stored in a table file.
#ifndef TAVREL_TABLE_ACCESS_H
#define TAVREL_TABLE_ACCESS_H

#include <string>
#include <string_view>

class TableAccess
{
public:
    virtual ~TableAccess() = default;

    virtual int Rows() const = 0;
    virtual int Cols() const = 0;

    // Reads outside the table give the empty text; writes outside it are ignored.
    virtual std::string Cell(int row, int col) const = 0;
    // Appends the cell's text to out, as Cell gives it: a table that can do it without a string
    // for each cell does.
    virtual void AppendCell(int row, int col, std::string& out) const { out += Cell(row, col); }
    virtual void SetCell(int row, int col, const std::string& text) = 0;
    // The same write from bytes that lie elsewhere (a cell within a longer text): a table that
    // can take them without a string of their own does.
    virtual void SetCellText(int row, int col, std::string_view text)
    {
        SetCell(row, col, std::string(text));
    }

    virtual std::string ColLabel(int col) const = 0;
    virtual void SetColLabel(int col, const std::string& label) = 0;

    virtual int ColWidth(int col) const = 0;
    // Widths below the smallest acceptable column width (0 and negatives included) are ignored.
    virtual void SetColWidth(int col, int width) = 0;

    virtual void SetRowLabel(int row, const std::string& label) = 0;
};

// The grid ignores column widths below this, as the table file has always assumed.
constexpr int kMinColWidth = 15;

#endif
