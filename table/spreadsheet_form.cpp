#include "table/spreadsheet_form.h"

bool IsSpreadsheetText(const std::string& text)
{
    return text.find('"') == std::string::npos &&
           text.find_first_of("\t\r\n") != std::string::npos;
}

std::vector<CellWrite> ParseSpreadsheetBlock(const std::string& text, int maxRows, int maxCols)
{
    std::string::size_type end = text.size();
    // Spreadsheets end the last row with a line break too; it starts no further row.
    if (end >= 2 && text.compare(end - 2, 2, "\r\n") == 0)
        end -= 2;
    else if (end >= 1 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        end -= 1;

    std::vector<CellWrite> writes;
    int row = 0;
    int col = 0;
    std::string::size_type start = 0;
    for (std::string::size_type i = 0; i <= end && row < maxRows; ++i)
    {
        const bool atEnd = i == end;
        const char ch = atEnd ? '\0' : text[i];
        if (!atEnd && ch != '\t' && ch != '\n' && ch != '\r')
            continue;
        if (col < maxCols)
            writes.push_back({row, col, text.substr(start, i - start)});
        start = i + 1;
        if (ch == '\t')
        {
            ++col;
            continue;
        }
        if (ch == '\r' && i + 1 < end && text[i + 1] == '\n')
            start = ++i + 1;
        ++row;
        col = 0;
    }
    return writes;
}
