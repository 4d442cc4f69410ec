#include "table/spreadsheet_form.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

bool IsSpreadsheetText(const std::string& text)
{
    return text.find('"') == std::string::npos &&
           text.find_first_of("\t\r\n") != std::string::npos;
}

namespace
{
// The first tab, CR or LF in [from, end), or end; eight bytes at a time. A byte equal to c
// shows as a zero byte of word ^ (c in every byte), and (x - ones) & ~x & highs marks the
// lowest zero byte of x exactly. Marks above it may be false, but a false mark in one of the
// three always sits above a true one in the same word, so the lowest mark of all is a true one.
std::string::size_type FindBreak(const char* data, std::string::size_type from,
                                 std::string::size_type end)
{
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the lowest byte comes first");
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const auto zeroBytes = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    for (; from + 8 <= end; from += 8)
    {
        uint64_t word;
        std::memcpy(&word, data + from, 8);
        const uint64_t marks = zeroBytes(word ^ (kOnes * '\t')) |
                               zeroBytes(word ^ (kOnes * '\r')) | zeroBytes(word ^ (kOnes * '\n'));
        if (marks)
            return from + __builtin_ctzll(marks) / 8;
    }
    for (; from < end; ++from)
        if (data[from] == '\t' || data[from] == '\r' || data[from] == '\n')
            return from;
    return end;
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
            const double rows = std::min(static_cast<double>(end) / start + 1.0,
                                         static_cast<double>(maxRows));
            const double guess =
                std::min(rows * writes.size(), static_cast<double>(end / 4 + 16));
            if (guess > writes.size())
                writes.reserve(static_cast<size_t>(guess));
        }
        ++row;
        col = 0;
    }
    return writes;
}
