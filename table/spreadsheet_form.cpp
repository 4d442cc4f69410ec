#include "table/spreadsheet_form.h"

#include "table/byte_search.h"
#include "table/quoted_field.h"

#include <algorithm>

bool IsSpreadsheetText(const std::string& text)
{
    return text.find('"') == std::string::npos && text.find_first_of("\t\r\n") != std::string::npos;
}

namespace
{
// The first tab, CR or LF in [from, end), or end.
std::string::size_type FindBreak(const char* data, std::string::size_type from,
                                 std::string::size_type end)
{
    return static_cast<std::string::size_type>(
        byte_search::FindFirstOf<'\t', '\r', '\n'>(data + from, data + end) - data);
}
} // namespace

std::vector<CellWrite> ParseSpreadsheetBlock(const std::string& text, int maxRows, int maxCols)
{
    std::string::size_type end = text.size();
    // Spreadsheets end the last row with a line break too; it starts no further row.
    if (end >= 2 && text.compare(end - 2, 2, "\r\n") == 0)
        end -= 2;
    else if (end >= 1 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        end -= 1;

    const char* const data = text.data();
    std::vector<CellWrite> writes;
    int row = 0;
    int col = 0;
    std::string::size_type start = 0;
    while (row < maxRows)
    {
        // The cell runs to the next tab or line break, or to the end of the block.
        const std::string::size_type at = FindBreak(data, start, end);
        if (col < maxCols)
            writes.push_back(CellWrite{row, col, std::string(data + start, data + at)});
        if (at == end)
            break;
        start = at + 1;
        if (data[at] == '\t')
        {
            ++col;
            continue;
        }
        if (data[at] == '\r' && at + 1 < end && data[at + 1] == '\n')
            ++start;
        if (row == 0 && !writes.empty())
        {
            // Room for as many rows as the rest holds at the first row's length, capped so
            // that an odd first row cannot make the guess huge.
            const double rows =
                std::min(static_cast<double>(end) / start + 1.0, static_cast<double>(maxRows));
            const double guess = std::min(rows * writes.size(), static_cast<double>(end / 4 + 16));
            if (guess > writes.size())
                writes.reserve(static_cast<size_t>(guess));
        }
        ++row;
        col = 0;
    }
    return writes;
}

std::string TabSeparatedBlocks(const TableAccess& table, const std::vector<CellBlock>& blocks)
{
    std::string out;
    bool reserved = false;
    for (const CellBlock& block : blocks)
        for (int r = block.top; r <= block.bottom; ++r)
        {
            for (int c = block.left; c <= block.right; ++c)
            {
                if (c > block.left)
                    out += '\t';
                // Most cells go in as they are; one that needs quotes is taken back out.
                const size_t start = out.size();
                table.AppendCell(r, c, out);
                if (!byte_search::ContainsAnyOf<'\t', '"', '\r', '\n'>(out.data() + start,
                                                                       out.size() - start))
                    continue;
                const std::string text = out.substr(start);
                out.resize(start);
                AppendQuotedField(out, text);
            }
            out += '\n';
            if (!reserved)
                ReserveForAllRows(out, blocks);
            reserved = true;
        }
    return out;
}
