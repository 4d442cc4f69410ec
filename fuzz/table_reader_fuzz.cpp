// Any bytes as a table file. Whatever the reader makes of them, writing that table and reading
// the result into a fresh table of the same size must give back everything the writer stores:
// the labels and widths of the stored columns, and every cell up to the cell that ends the list.
#include "fuzz/fuzz_input.h"

#include "files/stored_area.h"
#include "files/table_format.h"
#include "table/memory_table.h"

#include <string>
#include <string_view>

namespace
{

constexpr int kRows = 20;
constexpr int kCols = 12;
constexpr int kDefaultWidth = 50;

size_t CountLineEnds(const std::string& s)
{
    size_t n = 0;
    for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryTable first(kRows, kCols, kDefaultWidth);
    ParseTableFile(std::string_view(reinterpret_cast<const char*>(data), size), first);
    FUZZ_CHECK(first.Rows() == kRows && first.Cols() == kCols);

    // The reader splits lines at LF and never keeps one, nor a CR that ends a line, in a text.
    for (int c = 0; c < kCols; ++c)
    {
        FUZZ_CHECK(first.ColLabel(c).find('\n') == std::string::npos);
        FUZZ_CHECK(first.ColWidth(c) >= kMinColWidth);
        for (int r = 0; r < kRows; ++r)
            FUZZ_CHECK(first.Cell(r, c).find('\n') == std::string::npos);
    }

    // What the writer stores: the columns up to last, the rows up to the cell that ends the list.
    const StoredArea area = FindStoredArea(first);
    const int last = area.lastCol;
    FUZZ_CHECK(last >= 0 && last < kCols);
    const TableFiles files = FormatTableFiles(first);

    MemoryTable second(kRows, kCols, kDefaultWidth);
    ParseTableFile(files.table, second);

    for (int c = 0; c <= last; ++c)
    {
        FUZZ_CHECK(second.ColLabel(c) == first.ColLabel(c));
        FUZZ_CHECK(second.ColWidth(c) == first.ColWidth(c));
    }
    // Nothing of the unstored columns is written.
    for (int c = last + 1; c < kCols; ++c)
    {
        FUZZ_CHECK(second.ColLabel(c).empty());
        FUZZ_CHECK(second.ColWidth(c) == kDefaultWidth);
    }

    for (int r = 0; r < kRows; ++r)
    {
        for (int c = 0; c < kCols; ++c)
        {
            std::string expected;
            if (IsStored(area, r, c))
                expected = first.Cell(r, c);
            else if (r == area.endRow && c == area.endCol)
                expected = "-1"; // the end marker, whether the cell held it or was empty
            FUZZ_CHECK(second.Cell(r, c) == expected);
        }
    }

    // The cue list has one line per written row: the table file's lines less width and labels.
    const size_t tableLines = CountLineEnds(files.table);
    FUZZ_CHECK(tableLines == 2 + static_cast<size_t>(area.endRow >= 0 ? area.endRow + 1 : kRows));
    FUZZ_CHECK(CountLineEnds(files.cueList) == tableLines - 2);

    // The second table can only store fewer columns (rows past the end are gone); when it stores
    // as many, writing it again gives the very same bytes.
    const int lastAgain = FindStoredArea(second).lastCol;
    FUZZ_CHECK(lastAgain <= last);
    if (lastAgain == last)
    {
        const TableFiles again = FormatTableFiles(second);
        FUZZ_CHECK(again.table == files.table);
        FUZZ_CHECK(again.cueList == files.cueList);
    }
    return 0;
}
