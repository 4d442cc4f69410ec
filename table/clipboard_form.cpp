#include "table/clipboard_form.h"

#include "table/byte_search.h"

#include <algorithm>
#include <cstdint>

void ReserveForAllRows(std::string& text, const std::vector<CellBlock>& blocks)
{
    double rows = 0;
    for (const CellBlock& block : blocks)
        rows += std::max(block.bottom - block.top + 1, 0);
    constexpr double kCap = 256.0 * 1024 * 1024;
    const double guess = std::min(static_cast<double>(text.size()) * rows * 1.125, kCap);
    if (guess > text.capacity())
        text.reserve(static_cast<size_t>(guess));
}

std::string QuoteBlocks(const TableAccess& table, const std::vector<CellBlock>& blocks)
{
    std::string out;
    bool reserved = false;
    for (const CellBlock& block : blocks)
    {
        for (int row = block.top; row <= block.bottom; ++row)
        {
            for (int col = block.left; col <= block.right; ++col)
            {
                out += '"';
                table.AppendCell(row, col, out);
                out += "\" ";
            }
            out += '\n';
            if (!reserved)
                ReserveForAllRows(out, blocks);
            reserved = true;
        }
    }
    return out;
}

namespace
{
constexpr std::string::size_type npos = std::string::npos;

// The first quote at or after from, or npos. Cells are short, so this beats a call to memchr.
std::string::size_type FindQuote(const char* data, std::string::size_type size,
                                 std::string::size_type from)
{
    const char* const end = data + size;
    const char* const at = byte_search::FindFirstOf<'"'>(data + from, end);
    return at >= end ? npos : static_cast<std::string::size_type>(at - data);
}

// The first quote at or after from that is followed by next, or npos.
std::string::size_type FindQuoteBefore(const std::string& text, std::string::size_type from,
                                       char next)
{
    const char* const data = text.data();
    const std::string::size_type size = text.size();
    for (;;)
    {
        const std::string::size_type at = FindQuote(data, size, from);
        if (at == npos)
            return npos;
        if (at + 1 < size && data[at + 1] == next)
            return at;
        from = at + 1;
    }
}

// Answers "where is the next one at or after pos" for a position that never moves back. The
// last answer is kept: while it still lies at or after pos (or there was none) it is still
// right, so every stretch of the text is searched once, however often the question is asked.
template <typename Find>
class Next
{
public:
    explicit Next(Find find) : m_find(find) {}

    std::string::size_type At(std::string::size_type pos)
    {
        if (!m_asked || (m_found != npos && m_found < pos))
        {
            m_found = m_find(pos);
            m_asked = true;
        }
        return m_found;
    }

private:
    Find m_find;
    std::string::size_type m_found = npos;
    bool m_asked = false;
};

template <typename Find>
Next<Find> MakeNext(Find find)
{
    return Next<Find>(find);
}

// Room for the writes of a whole paste, judged from its first row: as many rows as the rest
// of the text holds at the first row's length. Capped so that an odd first row cannot make the
// guess huge; a guess too small only means the vector grows as usual.
void ReserveFromFirstRow(std::vector<CellWrite>& writes, std::string::size_type firstRowBytes,
                         std::string::size_type size, int maxRows)
{
    if (firstRowBytes == 0 || writes.empty())
        return;
    const double rows =
        std::min(static_cast<double>(size) / firstRowBytes + 1.0, static_cast<double>(maxRows));
    const double guess = std::min(rows * writes.size(), static_cast<double>(size / 4 + 16));
    if (guess > writes.size())
        writes.reserve(static_cast<size_t>(guess));
}
} // namespace

// The text is consumed from the front, one cell per pass; the remaining text is text[pos..].
// pos only moves forward, so each of the three searches a pass makes (the next quote, the next
// quote-space, the next quote-line-feed) continues from its previous answer, and a paste costs
// time in proportion to its length.
void ForEachPasteWrite(const std::string& text, int maxRows, int maxCols,
                       const std::function<void(int, int, std::string_view)>& write,
                       const std::function<void(std::string::size_type)>& firstRowEnds)
{
    const std::string::size_type size = text.size();
    auto nextQuote =
        MakeNext([&text](std::string::size_type from) { return text.find('"', from); });
    auto nextQuoteSpace =
        MakeNext([&text](std::string::size_type from) { return FindQuoteBefore(text, from, ' '); });
    auto nextQuoteLf = MakeNext(
        [&text](std::string::size_type from) { return FindQuoteBefore(text, from, '\n'); });

    std::string cleaned; // a cell with its line breaks replaced
    std::string::size_type pos = 0;
    int row = 0;
    int col = 0;
    do
    {
        const std::string::size_type passStart = pos;

        // Anything before the opening quote is not part of the cell. In the quoted form the
        // opening quote is where the pass starts, which needs no search.
        const std::string::size_type open =
            pos < size && text[pos] == '"' ? pos : nextQuote.At(pos);
        if (open != npos)
            pos = open + 1;

        // The cell ends at a quote followed by a space; a quote followed by a line feed ends it
        // only when no quote-space is left at all.
        std::string::size_type close = nextQuoteSpace.At(pos);
        if (close == npos)
            close = nextQuoteLf.At(pos);

        const std::string::size_type end = close == npos ? size : close;
        // Cells past the grid's edge are not built: the rest of an unquoted text would
        // otherwise be copied once per word.
        if (col < maxCols)
        {
            // The cell is handed on where it stands in the text; line breaks, rare in a
            // cell, are replaced in a copy.
            const std::string_view cell(text.data() + pos, end - pos);
            if (byte_search::ContainsAnyOf<'\n', '\r'>(cell.data(), cell.size()))
            {
                cleaned.assign(cell.data(), cell.size());
                for (char& ch : cleaned)
                    if (ch == '\r' || ch == '\n')
                        ch = ' ';
                write(row, col, cleaned);
            }
            else
                write(row, col, cell);
        }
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
            if (row == 0 && firstRowEnds)
                firstRowEnds(pos);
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
}

std::vector<CellWrite> ParsePaste(const std::string& text, int maxRows, int maxCols)
{
    std::vector<CellWrite> writes;
    ForEachPasteWrite(
        text, maxRows, maxCols,
        [&writes](int row, int col, std::string_view cell) {
            writes.push_back(CellWrite{row, col, std::string(cell)});
        },
        [&](std::string::size_type firstRowBytes) {
            ReserveFromFirstRow(writes, firstRowBytes, text.size(), maxRows);
        });
    return writes;
}

void PasteQuoted(TableAccess& table, int row, int col, const std::string& text)
{
    const int rowsLeft = table.Rows() - row;
    const int colsLeft = table.Cols() - col;
    if (row < 0 || col < 0 || rowsLeft <= 0 || colsLeft <= 0)
        return;
    ForEachPasteWrite(text, rowsLeft, colsLeft,
                      [&table, row, col](int r, int c, std::string_view cell) {
                          table.SetCellText(row + r, col + c, cell);
                      });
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
