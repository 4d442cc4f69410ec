/*
 * Checks how tab-separated text copied from a spreadsheet is recognised, split into cell writes
 * and written back out of a table. PlainSpreadsheetBlock restates the splitting rules as a
 * byte-by-byte loop, and the random test holds the parser to it under many row and column limits.
 * The fixed cases cover recognition, line-break kinds, cutting at the limits, quoting on output
 * and a round trip through a MemoryTable.
 */
#include "table/memory_table.h"
#include "table/spreadsheet_form.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

using Writes = std::vector<CellWrite>;

namespace
{
// The block rules byte by byte: the final line break dropped, then a cell at every tab, a row at
// every LF, CR or CR LF, within the limits. The parser must give exactly these writes.
Writes PlainSpreadsheetBlock(const std::string& text, int maxRows, int maxCols)
{
    // CR LF is tested before a lone LF or CR so that "a\r\n" loses both bytes; only one break
    // goes, so "a\n\n" becomes "a\n" and still gives an empty second row.
    std::string body = text;
    if (body.size() >= 2 && body.substr(body.size() - 2) == "\r\n")
        body.resize(body.size() - 2);
    else if (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
        body.pop_back();
    Writes writes;
    int row = 0;
    int col = 0;
    std::string cell;
    // The loop runs to i == body.size() so the last cell is written even without a separator after
    // it, and an empty body still writes {0, 0, ""}; with maxRows 0 it writes nothing.
    for (size_t i = 0; i <= body.size() && row < maxRows; ++i)
    {
        if (i < body.size() && body[i] != '\t' && body[i] != '\n' && body[i] != '\r')
        {
            cell += body[i];
            continue;
        }
        // Cells past maxCols are skipped but col still advances, so the rest of that row is
        // dropped and the next row starts again at column 0.
        if (col < maxCols)
            writes.push_back({row, col, cell});
        cell.clear();
        if (i < body.size() && body[i] == '\t')
        {
            ++col;
            continue;
        }
        // The LF of a CR LF is consumed here, so the pair ends one row: "a\r\n\r\nb" gives rows 0,
        // 1 and 2.
        if (i + 1 < body.size() && body[i] == '\r' && body[i + 1] == '\n')
            ++i;
        ++row;
        col = 0;
    }
    return writes;
}
} // namespace

// The cases expect a block to need a tab or a line break, and any double quote to rule it out.
TEST(SpreadsheetForm, RecognisesBlocksOnlyWithoutQuotes)
{
    const struct
    {
        const char* text;
        bool block;
    } cases[] = {
        {"a\tb", true},      {"a\n", true},       {"a\r", true},   {"a\tb\r\nc\td\r\n", true},
        {"\"a\" \n", false}, {"a\t\"b\"", false}, {"word", false}, {"two words", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSpreadsheetText(c.text), c.block) << c.text;
}

TEST(SpreadsheetForm, SplitsCellsAndRows)
{
    const struct
    {
        const char* what;
        std::string text;
        Writes writes;
    } cases[] = {
        {"spreadsheet copy with trailing CR LF",
         "Intro\t00:00:10:00\r\nMain show\t00:01:00:00\r\n",
         {{0, 0, "Intro"}, {0, 1, "00:00:10:00"}, {1, 0, "Main show"}, {1, 1, "00:01:00:00"}}},
        {"empty cells",
         "a\t\tc\n\tb\n",
         {{0, 0, "a"}, {0, 1, ""}, {0, 2, "c"}, {1, 0, ""}, {1, 1, "b"}}},
        {"LF and lone CR", "a\nb\rc", {{0, 0, "a"}, {1, 0, "b"}, {2, 0, "c"}}},
        {"only one final break is dropped", "a\n\n", {{0, 0, "a"}, {1, 0, ""}}},
        {"a lone tab", "\t", {{0, 0, ""}, {0, 1, ""}}},
        {"a lone line break", "\n", {{0, 0, ""}}},
        {"CR LF inside counts once", "a\r\n\r\nb", {{0, 0, "a"}, {1, 0, ""}, {2, 0, "b"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSpreadsheetBlock(c.text), c.writes) << c.what;
}

// A 500 by 300 grid cut to 3 rows and 2 columns keeps 6 writes, the last from row 2, column 1;
// without limits every one of the 150000 cells is written.
TEST(SpreadsheetForm, OversizeBlocksAreCutAtTheEdges)
{
    std::string text;
    for (int r = 0; r < 500; ++r)
    {
        for (int c = 0; c < 300; ++c)
            text += (c ? "\t" : "") + std::to_string(r) + "," + std::to_string(c);
        text += "\r\n";
    }
    const Writes writes = ParseSpreadsheetBlock(text, 3, 2);
    ASSERT_EQ(writes.size(), 6u);
    EXPECT_EQ(writes.back(), (CellWrite{2, 1, "2,1"}));
    EXPECT_EQ(ParseSpreadsheetBlock(text).size(), 500u * 300u);
}

// Random blocks of tabs, line breaks of every kind and words short and long (past eight bytes,
// and with bytes next to the separators' values), under random limits: the parser's writes are
// the plain rules' writes.
TEST(SpreadsheetForm, ParseMatchesPlainRulesOnRandomBlocks)
{
    // A fixed seed makes a failing block repeat on every run.
    std::mt19937 rng(8086);
    const std::vector<std::string> pieces = {"\t",
                                             "\r",
                                             "\n",
                                             "\r\n",
                                             "a",
                                             "word",
                                             "a longer cell text",
                                             "\x08\x0b\x0c\x0e",
                                             std::string(1, '\0'),
                                             "\xc3\xa9"};
    // 0 drops every row or column, and INT_MAX leaves the block uncut.
    const std::vector<int> limits = {0, 1, 2, 3, 7, INT_MAX};
    for (int iter = 0; iter < 5000; ++iter)
    {
        std::string text;
        const int n = static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i)
            text += pieces[rng() % pieces.size()];
        const int maxRows = limits[rng() % limits.size()];
        const int maxCols = limits[rng() % limits.size()];
        ASSERT_EQ(ParseSpreadsheetBlock(text, maxRows, maxCols),
                  PlainSpreadsheetBlock(text, maxRows, maxCols))
            << "block [" << text << "] limits " << maxRows << "," << maxCols;
    }
}

// Cells holding a tab or a quote are wrapped in quotes with each quote doubled, backslashes pass
// unchanged, and every row ends with LF.
TEST(SpreadsheetForm, TabSeparatedBlocksQuoteOnlyCellsThatNeedIt)
{
    MemoryTable table(3, 3);
    table.SetCell(0, 0, "Intro");
    table.SetCell(0, 1, "00:00:10:00");
    table.SetCell(1, 0, "a\tb");
    table.SetCell(1, 1, "say \"hi\"");
    table.SetCell(1, 2, "C:\\snd\\a.wav");
    struct Case
    {
        const char* what;
        std::vector<CellBlock> blocks;
        std::string expected;
    };
    // An empty cell still takes its tab, so its place is kept; the lone empty cell {2, 2} gives
    // just "\n".
    const Case cases[] = {
        {"one cell", {{0, 0, 0, 0}}, "Intro\n"},
        {"empty cells keep their places", {{0, 0, 0, 2}}, "Intro\t00:00:10:00\t\n"},
        {"tabs and quotes quoted",
         {{1, 0, 1, 2}},
         "\"a\tb\"\t\"say \"\"hi\"\"\"\tC:\\snd\\a.wav\n"},
        {"blocks one after another", {{2, 2, 2, 2}, {0, 0, 0, 0}}, "\nIntro\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabSeparatedBlocks(table, c.blocks), c.expected) << c.what;

    // Plain cells read back as the same block.
    const std::string text = TabSeparatedBlocks(table, {{0, 0, 0, 2}});
    // Output without quotes still counts as a block, and parsing it gives back the same three
    // cells.
    ASSERT_TRUE(IsSpreadsheetText(text));
    const std::vector<CellWrite> writes = ParseSpreadsheetBlock(text);
    const std::vector<CellWrite> expected = {{0, 0, "Intro"}, {0, 1, "00:00:10:00"}, {0, 2, ""}};
    EXPECT_EQ(writes, expected);
}
