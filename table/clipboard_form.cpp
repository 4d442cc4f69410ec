#include "table/clipboard_form.h"

#include "table/cell_rules.h"

#include <cstdint>

std::string QuoteBlocks(const TableAccess& table, const std::vector<CellBlock>& blocks)
{
    std::string out;
    for (const CellBlock& block : blocks)
    {
        for (int row = block.top; row <= block.bottom; ++row)
        {
            for (int col = block.left; col <= block.right; ++col)
            {
                out += '"';
                out += table.Cell(row, col);
                out += "\" ";
            }
            out += '\n';
        }
    }
    return out;
}

// The text is consumed from the front, one cell per pass. Rather than erasing the consumed
// part, the remaining text is text[pos..]; searches start at pos and only ever run over the
// part a pass consumes, so a paste of quoted cells costs time in proportion to its length.
std::vector<CellWrite> ParsePaste(const std::string& text, int maxRows, int maxCols)
{
    const std::string::size_type npos = std::string::npos;
    const std::string::size_type size = text.size();
    // With the last position of each, "none left in the rest of the text" is one comparison.
    const std::string::size_type lastQuote = text.rfind('"');
    const std::string::size_type lastQuoteSpace = text.rfind("\" ");
    const std::string::size_type lastQuoteLf = text.rfind("\"\n");
    auto remains = [](std::string::size_type last, std::string::size_type from) {
        return last != std::string::npos && last >= from;
    };

    std::vector<CellWrite> writes;
    std::string::size_type pos = 0;
    int row = 0;
    int col = 0;
    do
    {
        const std::string::size_type passStart = pos;

        // Anything before the opening quote is not part of the cell.
        if (remains(lastQuote, pos))
            pos = text.find('"', pos) + 1;

        // The cell ends at a quote followed by a space; a quote followed by a line feed ends it
        // only when no quote-space is left at all.
        std::string::size_type close = npos;
        if (remains(lastQuoteSpace, pos))
            close = text.find("\" ", pos);
        else if (remains(lastQuoteLf, pos))
            close = text.find("\"\n", pos);

        const std::string::size_type end = close == npos ? size : close;
        // Cells past the grid's edge are not built: the rest of an unquoted text would
        // otherwise be copied once per word.
        if (col < maxCols)
            writes.push_back({row, col, WithoutLineBreaks(text.substr(pos, end - pos))});
        if (close != npos)
            pos = close + 1;

        // A line feed within the next two characters starts the next row; otherwise a space
        // there moves to the next column.
        const std::string::size_type look = pos + 2 < size ? pos + 2 : size;
        std::string::size_type lf = npos;
        std::string::size_type space = npos;
        for (std::string::size_type i = pos; i < look; ++i)
        {
            if (text[i] == '\n' && lf == npos)
                lf = i;
            if (text[i] == ' ' && space == npos)
                space = i;
        }
        if (lf != npos)
        {
            pos = lf + 1;
            ++row;
            col = 0;
        }
        else if (space != npos)
        {
            pos = space + 1;
            ++col;
        }

        // A pass that consumed nothing would repeat forever on a word without quotes.
        if (pos == passStart || row >= maxRows)
            break;
    } while (pos < size);
    return writes;
}

void ApplyCellWrites(TableAccess& table, int row, int col, const std::vector<CellWrite>& writes)
{
    const int64_t rows = table.Rows();
    const int64_t cols = table.Cols();
    for (const CellWrite& w : writes)
    {
        const int64_t r = static_cast<int64_t>(row) + w.row;
        const int64_t c = static_cast<int64_t>(col) + w.col;
        if (r < 0 || c < 0 || r >= rows || c >= cols)
            continue;
        table.SetCell(static_cast<int>(r), static_cast<int>(c), w.text);
    }
}
