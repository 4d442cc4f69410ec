#include "table/clipboard_form.h"

#include "table/memory_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace
{
// Fills every cell of the table with its own coordinates, so that a misplaced write shows.
void FillWithCoordinates(MemoryTable& t)
{
    for (int r = 0; r < t.Rows(); ++r)
        for (int c = 0; c < t.Cols(); ++c)
            t.SetCell(r, c, std::to_string(r) + "," + std::to_string(c));
}

void FillWith(MemoryTable& t, const std::string& text)
{
    for (int r = 0; r < t.Rows(); ++r)
        for (int c = 0; c < t.Cols(); ++c)
            t.SetCell(r, c, text);
}

// A cell text that survives the quoted form: quotes are allowed, but never followed by a space
// or line feed, and there are no line breaks.
std::string RandomCellText(std::mt19937& rng)
{
    static const std::vector<std::string> pieces = {
        "a", "Z", "7", " ", "\"", "(time)", ":", "\xc3\xa9", "\t", "\xff", std::string(1, '\0')};
    for (;;)
    {
        std::string text;
        const int n = static_cast<int>(rng() % 6);
        for (int i = 0; i < n; ++i)
            text += pieces[rng() % pieces.size()];
        if (text.find("\" ") == std::string::npos)
            return text;
    }
}

class RecordingTable : public MemoryTable
{
public:
    using MemoryTable::MemoryTable;
    void SetCell(int row, int col, const std::string& text) override
    {
        calls.emplace_back(row, col);
        MemoryTable::SetCell(row, col, text);
    }
    std::vector<std::pair<int, int>> calls;
};

using Writes = std::vector<CellWrite>;

std::string Show(const Writes& writes)
{
    std::string out;
    for (const CellWrite& w : writes)
        out += "(" + std::to_string(w.row) + "," + std::to_string(w.col) + ",\"" + w.text + "\") ";
    return out;
}
// The reading rules of the quoted form at their plainest: every search runs from the current
// position, and each cell is cut out and then cleared of line breaks. The parser must give
// exactly the same writes for every text and limit.
Writes PlainParsePaste(const std::string& text, int maxRows, int maxCols)
{
    const std::string::size_type npos = std::string::npos;
    Writes writes;
    std::string::size_type pos = 0;
    int row = 0;
    int col = 0;
    do
    {
        const std::string::size_type passStart = pos;
        const std::string::size_type open = text.find('"', pos);
        if (open != npos)
            pos = open + 1;
        std::string::size_type close = text.find("\" ", pos);
        if (close == npos)
            close = text.find("\"\n", pos);
        const std::string::size_type end = close == npos ? text.size() : close;
        if (col < maxCols)
        {
            std::string cell = text.substr(pos, end - pos);
            for (char& ch : cell)
                if (ch == '\r' || ch == '\n')
                    ch = ' ';
            writes.push_back({row, col, cell});
        }
        if (close != npos)
            pos = close + 1;
        const std::string::size_type look = std::min(pos + 2, text.size());
        const std::string ahead = text.substr(pos, look - pos);
        if (ahead.find('\n') != npos)
        {
            pos += ahead.find('\n') + 1;
            ++row;
            col = 0;
        }
        else if (ahead.find(' ') != npos)
        {
            pos += ahead.find(' ') + 1;
            ++col;
        }
        if (pos == passStart || row >= maxRows)
            break;
    } while (pos < text.size());
    return writes;
}
} // namespace

TEST(ClipboardForm, QuoteBlocksWritesCellsRowsAndBlocks)
{
    MemoryTable t(3, 3);
    t.SetCell(0, 0, "a");
    t.SetCell(0, 1, "b");
    t.SetCell(1, 0, "c");
    t.SetCell(1, 1, "d");
    t.SetCell(2, 2, "q\"x\\ y");
    EXPECT_EQ(QuoteBlocks(t, {{0, 0, 1, 1}}), "\"a\" \"b\" \n\"c\" \"d\" \n");
    // Nothing is escaped; an empty cell is an empty pair of quotes.
    EXPECT_EQ(QuoteBlocks(t, {{2, 1, 2, 2}}), "\"\" \"q\"x\\ y\" \n");
    EXPECT_EQ(QuoteBlocks(t, {{1, 1, 1, 1}, {0, 0, 0, 1}}), "\"d\" \n\"a\" \"b\" \n");
}

// Whatever block is copied, pasting its quoted form elsewhere reproduces its cells there and
// touches nothing else.
TEST(ClipboardForm, RoundTripOfRandomBlocks)
{
    std::mt19937 rng(7031);
    for (int iter = 0; iter < 300; ++iter)
    {
        const int height = 1 + static_cast<int>(rng() % 6);
        const int width = 1 + static_cast<int>(rng() % 6);
        MemoryTable source(height + 2, width + 2);
        for (int r = 0; r < source.Rows(); ++r)
            for (int c = 0; c < source.Cols(); ++c)
                source.SetCell(r, c, RandomCellText(rng));
        const int top = static_cast<int>(rng() % 3);
        const int left = static_cast<int>(rng() % 3);
        const CellBlock block{top, left, top + height - 1, left + width - 1};

        MemoryTable target(height + 4, width + 4);
        FillWithCoordinates(target);
        const int atRow = static_cast<int>(rng() % 5);
        const int atCol = static_cast<int>(rng() % 5);
        const std::string quoted = QuoteBlocks(source, {block});
        ApplyCellWrites(target, atRow, atCol, ParsePaste(quoted));

        for (int r = 0; r < target.Rows(); ++r)
            for (int c = 0; c < target.Cols(); ++c)
            {
                const bool inside =
                    r >= atRow && r < atRow + height && c >= atCol && c < atCol + width;
                const std::string expected = inside ? source.Cell(top + r - atRow, left + c - atCol)
                                                    : std::to_string(r) + "," + std::to_string(c);
                ASSERT_EQ(target.Cell(r, c), expected)
                    << "cell " << r << "," << c << " pasting " << quoted;
            }
    }
}

TEST(ClipboardForm, SingleCellAndBlockGiveOneWritePerCell)
{
    MemoryTable t(3, 4);
    FillWithCoordinates(t);
    EXPECT_EQ(ParsePaste(QuoteBlocks(t, {{2, 3, 2, 3}})), (Writes{{0, 0, "2,3"}}));

    const Writes block = ParsePaste(QuoteBlocks(t, {{1, 1, 2, 3}}));
    const Writes expected = {{0, 0, "1,1"}, {0, 1, "1,2"}, {0, 2, "1,3"},
                             {1, 0, "2,1"}, {1, 1, "2,2"}, {1, 2, "2,3"}};
    EXPECT_EQ(block, expected) << Show(block);
}

// The rows of a second block follow those of the first and start again at the start column.
TEST(ClipboardForm, SecondBlockGoesUnderFirstAtStartColumn)
{
    MemoryTable source(4, 4);
    FillWithCoordinates(source);
    const std::string quoted = QuoteBlocks(source, {{0, 1, 0, 3}, {2, 2, 3, 3}});

    MemoryTable target(5, 5);
    FillWith(target, "-");
    ApplyCellWrites(target, 1, 1, ParsePaste(quoted));
    const std::vector<std::vector<std::string>> expected = {
        {"-", "-", "-", "-", "-"},     {"-", "0,1", "0,2", "0,3", "-"},
        {"-", "2,2", "2,3", "-", "-"}, {"-", "3,2", "3,3", "-", "-"},
        {"-", "-", "-", "-", "-"},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(target.Cell(r, c), expected[r][c]) << r << "," << c;
}

// Texts that are not the quoted form still paste into cells by the same reading rules.
TEST(ClipboardForm, ParsesLooseTexts)
{
    struct Case
    {
        std::string text;
        Writes writes;
    };
    const std::vector<Case> cases = {
        // An empty text empties the start cell.
        {"", {{0, 0, ""}}},
        {"\"", {{0, 0, ""}}},
        {"\"\" ", {{0, 0, ""}}},
        // A word without quotes is written once and the paste ends.
        {"abc", {{0, 0, "abc"}}},
        // Without closing quotes each cell takes the rest of the text.
        {"a b c", {{0, 0, "a b c"}, {0, 1, "b c"}, {0, 2, "c"}}},
        {"a\nb", {{0, 0, "a b"}, {1, 0, "b"}}},
        // The opening quote is consumed by the first pass, the rest written again by the second.
        {"\"abc", {{0, 0, "abc"}, {0, 0, "abc"}}},
        // A quote followed by a space ends a cell even inside what was meant as one text.
        {"\"x\" y\" ", {{0, 0, "x"}, {0, 1, " "}}},
        // Line breaks inside a cell become spaces.
        {"\"a\nb\" \n", {{0, 0, "a b"}}},
        {"\"a\r\nb\" \"c\" \n\"d\" \n", {{0, 0, "a  b"}, {0, 1, "c"}, {1, 0, "d"}}},
        // Text before the opening quote is skipped.
        {"junk\"a\" ", {{0, 0, "a"}}},
    };
    for (const Case& c : cases)
    {
        const Writes writes = ParsePaste(c.text);
        EXPECT_EQ(writes, c.writes) << "pasting [" << c.text << "] gave " << Show(writes);
    }
}

// A quote followed by a line feed closes a cell only when no quote followed by a space is left
// anywhere in the rest of the text.
TEST(ClipboardForm, QuoteLineFeedClosesOnlyWithoutQuoteSpaceLeft)
{
    struct Case
    {
        std::string text;
        Writes writes;
    };
    const std::vector<Case> cases = {
        {"\"a\"\n\"b\"\n", {{0, 0, "a"}, {1, 0, "b"}}},
        {"\"a\"\n\"b\" ", {{0, 0, "a\" \"b"}}},
        // Once the last quote-space has been read, the line feed closes the next cell.
        {"\"a\" \"b\"\n\"c\"\n", {{0, 0, "a"}, {0, 1, "b"}, {1, 0, "c"}}},
    };
    for (const Case& c : cases)
    {
        const Writes writes = ParsePaste(c.text);
        EXPECT_EQ(writes, c.writes) << "pasting [" << c.text << "] gave " << Show(writes);
    }
}

TEST(ClipboardForm, ApplyDropsWritesOutsideTable)
{
    MemoryTable source(3, 3);
    FillWithCoordinates(source);
    const Writes writes = ParsePaste(QuoteBlocks(source, {{0, 0, 2, 2}}));

    MemoryTable target(3, 3);
    FillWith(target, "-");
    ApplyCellWrites(target, 1, 2, writes);
    const std::vector<std::vector<std::string>> expected = {
        {"-", "-", "-"},
        {"-", "-", "0,0"},
        {"-", "-", "1,0"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(target.Cell(r, c), expected[r][c]) << r << "," << c;

    // The table is not even asked to write outside itself, negative coordinates included.
    RecordingTable recorder(3, 3);
    ApplyCellWrites(
        recorder, 1, 1,
        {{-2, 0, "a"}, {0, -2, "b"}, {2, 0, "c"}, {0, 2, "d"}, {1, 1, "e"}, {0, 0, "f"}});
    const std::vector<std::pair<int, int>> calls = {{2, 2}, {1, 1}};
    EXPECT_EQ(recorder.calls, calls);
    EXPECT_EQ(recorder.Cell(2, 2), "e");
    EXPECT_EQ(recorder.Cell(1, 1), "f");
}

// A large quoted block, as copying a whole show gives, pastes back cell for cell.
TEST(ClipboardForm, LargeBlockPastesBack)
{
    MemoryTable source(200, 60);
    FillWithCoordinates(source);
    const Writes writes = ParsePaste(QuoteBlocks(source, {{0, 0, 199, 59}}));
    ASSERT_EQ(writes.size(), 200u * 60u);
    MemoryTable target(200, 60);
    ApplyCellWrites(target, 0, 0, writes);
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 60; ++c)
            ASSERT_EQ(target.Cell(r, c), source.Cell(r, c));
}

// Without quotes every pass takes the rest of the text as its cell; cells past the grid's edge
// must not be built, or a long text costs memory with the square of its length.
TEST(ClipboardForm, WritesPastTheEdgeAreNotBuilt)
{
    std::string words;
    for (int i = 0; i < 200000; ++i)
        words += "w ";
    const std::vector<CellWrite> writes = ParsePaste(words, 3, 4);
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[0].text.size(), words.size());
    EXPECT_EQ(writes[3].col, 3);

    const std::vector<CellWrite> rows = ParsePaste("\"a\" \n\"b\" \n\"c\" \n\"d\" \n", 2, 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, "b");
}

// Random texts made of the pieces that steer the reading (quotes, spaces, line feeds, CRs, and
// the quote-space and quote-line-feed pairs), under random limits: the parser's writes are the
// plain rules' writes, one for one.
TEST(ClipboardForm, ParseMatchesPlainRulesOnRandomTexts)
{
    std::mt19937 rng(90210);
    const std::vector<std::string> pieces = {"\"",  " ",    "\n",    "\r",       "a",       "bc",
                                             "\" ", "\"\n", "\"\" ", "\xc3\xa9", "\"x\" \n"};
    const std::vector<int> limits = {1, 2, 3, 5, INT_MAX};
    for (int iter = 0; iter < 5000; ++iter)
    {
        std::string text;
        const int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i)
            text += pieces[rng() % pieces.size()];
        const int maxRows = limits[rng() % limits.size()];
        const int maxCols = limits[rng() % limits.size()];
        const Writes expected = PlainParsePaste(text, maxRows, maxCols);
        const Writes writes = ParsePaste(text, maxRows, maxCols);
        ASSERT_EQ(writes, expected)
            << "pasting [" << text << "] limits " << maxRows << "," << maxCols << " gave "
            << Show(writes) << " expected " << Show(expected);
    }
}

// Quoted blocks whose rows differ widely in length, so that the room reserved after the first
// row is too much or too little, paste back as the plain rules read them.
TEST(ClipboardForm, ParseMatchesPlainRulesOnBlocksOfUnevenRows)
{
    std::mt19937 rng(4477);
    for (int iter = 0; iter < 200; ++iter)
    {
        const int rows = 1 + static_cast<int>(rng() % 40);
        std::string text;
        for (int r = 0; r < rows; ++r)
        {
            const int cells = 1 + static_cast<int>(rng() % (r == 0 ? 3 : 30));
            for (int c = 0; c < cells; ++c)
                text += "\"" + RandomCellText(rng) + std::string(rng() % 50, 'w') + "\" ";
            text += rng() % 8 == 0 ? "\r\n" : "\n";
        }
        const int maxRows = rng() % 4 == 0 ? 1 + static_cast<int>(rng() % rows) : INT_MAX;
        const Writes expected = PlainParsePaste(text, maxRows, INT_MAX);
        const Writes writes = ParsePaste(text, maxRows);
        ASSERT_EQ(writes, expected) << "pasting [" << text << "]";
    }
}

// Pasting straight into a table writes what applying the parsed writes does, at every start
// cell, the edges and outside the table included.
TEST(ClipboardForm, PasteQuotedWritesWhatTheParsedWritesDo)
{
    std::mt19937 rng(4242);
    const std::vector<std::string> pieces = {"\"",  " ",    "\n",    "\r",       "a",       "bc",
                                             "\" ", "\"\n", "\"\" ", "\xc3\xa9", "\"x\" \n"};
    for (int iter = 0; iter < 3000; ++iter)
    {
        std::string text;
        const int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i)
            text += pieces[rng() % pieces.size()];
        const int row = static_cast<int>(rng() % 7) - 1;
        const int col = static_cast<int>(rng() % 7) - 1;
        MemoryTable expected(5, 4);
        FillWithCoordinates(expected);
        if (row >= 0 && col >= 0)
            ApplyCellWrites(expected, row, col, ParsePaste(text, 5 - row, 4 - col));
        MemoryTable pasted(5, 4);
        FillWithCoordinates(pasted);
        PasteQuoted(pasted, row, col, text);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(pasted.Cell(r, c), expected.Cell(r, c))
                    << "cell " << r << "," << c << " pasting [" << text << "] at " << row << ","
                    << col;
    }
}

// The room made for a text after its first row: enough for every row of the blocks at that
// row's length, never more than the cap, however long that first row is.
TEST(ClipboardForm, RoomForAllRowsFollowsTheFirstRowUpToTheCap)
{
    struct Case
    {
        const char* what;
        size_t firstRow;
        std::vector<CellBlock> blocks;
        size_t atLeast, atMost;
    };
    const size_t cap = 256u << 20;
    const std::vector<Case> cases = {
        {"one block", 100, {{0, 0, 999, 3}}, 100 * 1000, cap},
        {"two blocks", 50, {{0, 0, 9, 0}, {20, 1, 29, 1}}, 50 * 20, cap},
        {"a long first row and many rows", 1u << 20, {{0, 0, 99999, 0}}, cap, cap},
        {"a block given upside down adds no rows", 10, {{5, 0, 4, 0}}, 10, 1000},
    };
    for (const Case& c : cases)
    {
        std::string text(c.firstRow, 'x');
        ReserveForAllRows(text, c.blocks);
        EXPECT_GE(text.capacity(), c.atLeast) << c.what;
        EXPECT_LE(text.capacity(), c.atMost) << c.what;
        EXPECT_EQ(text, std::string(c.firstRow, 'x')) << c.what;
    }
}
