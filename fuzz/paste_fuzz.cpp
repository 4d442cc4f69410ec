// Pasted text. Any text must parse to writes inside the limits, in reading order, without line
// breaks, the same as the unlimited parse cut to the limits; and a block of cells in the quoted
// clipboard form must paste back as exactly those cells.
#include "fuzz/fuzz_input.h"

#include "table/clipboard_form.h"
#include "table/memory_table.h"

#include <climits>
#include <string>
#include <vector>

namespace
{

int Limit(FuzzInput& in)
{
    const int pick = in.Range(0, 9);
    return pick == 0 ? INT_MAX : pick;
}

int StartCell(FuzzInput& in)
{
    const int pick = in.Range(0, 7);
    return pick < 6 ? pick - 1 : INT_MAX - (pick - 6); // -1 and INT_MAX test the edges
}

void CheckAnyText(FuzzInput& in)
{
    const int maxRows = Limit(in);
    const int maxCols = Limit(in);
    const int atRow = StartCell(in);
    const int atCol = StartCell(in);
    const std::string text = in.Rest();

    const std::vector<CellWrite> writes = ParsePaste(text, maxRows, maxCols);

    FUZZ_CHECK(!writes.empty());
    FUZZ_CHECK(writes.front().row == 0 && writes.front().col == 0);
    // Each write consumes at least one byte of the text.
    FUZZ_CHECK(writes.size() <= text.size() + 1);
    for (size_t i = 0; i < writes.size(); ++i)
    {
        const CellWrite& w = writes[i];
        FUZZ_CHECK(w.row >= 0 && w.row < maxRows);
        FUZZ_CHECK(w.col >= 0 && w.col < maxCols);
        FUZZ_CHECK(w.text.find('\n') == std::string::npos);
        FUZZ_CHECK(w.text.find('\r') == std::string::npos);
        if (i > 0)
        {
            const CellWrite& p = writes[i - 1];
            // A cell may be written again (a pass that only skipped to an opening quote
            // writes the same cell once more), but never one before it.
            FUZZ_CHECK(w.row > p.row || (w.row == p.row && w.col >= p.col));
        }
    }

    // The limits only leave writes out. The unlimited parse copies the rest of an unquoted text
    // once per word, so it is compared on short texts only.
    if (text.size() <= 2048)
    {
        std::vector<CellWrite> cut;
        for (const CellWrite& w : ParsePaste(text))
            if (w.row < maxRows && w.col < maxCols)
                cut.push_back(w);
        FUZZ_CHECK(cut == writes);
    }

    // Applying them leaves each cell with the last write to it and touches nothing else.
    constexpr int kSize = 6;
    MemoryTable table(kSize, kSize);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            table.SetCell(r, c, "~");
    ApplyCellWrites(table, atRow, atCol, writes);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
        {
            std::string expected = "~";
            for (const CellWrite& w : writes)
                if (static_cast<long long>(atRow) + w.row == r &&
                    static_cast<long long>(atCol) + w.col == c)
                    expected = w.text;
            FUZZ_CHECK(table.Cell(r, c) == expected);
        }
}

// A cell text the quoted form carries: no line break, and no quote followed by a space.
std::string CarriedText(FuzzInput& in)
{
    std::string text = in.Text(12);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n' || text[i] == '\r')
            text[i] = 'x';
        else if (text[i] == ' ' && i > 0 && text[i - 1] == '"')
            text[i] = '_';
    }
    return text;
}

void CheckQuotedBlock(FuzzInput& in)
{
    const int height = in.Range(1, 4);
    const int width = in.Range(1, 4);
    MemoryTable source(height, width);
    std::vector<CellWrite> expected;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
        {
            source.SetCell(r, c, CarriedText(in));
            expected.push_back({r, c, source.Cell(r, c)});
        }
    const std::string quoted = QuoteBlocks(source, {{0, 0, height - 1, width - 1}});
    FUZZ_CHECK(ParsePaste(quoted) == expected);
    FUZZ_CHECK(ParsePaste(quoted, height, width) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    if (in.Byte() % 4 == 0)
        CheckQuotedBlock(in);
    else
        CheckAnyText(in);
    return 0;
}
