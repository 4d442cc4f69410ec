#include "cue_list_oracle.h"
#include "stored_area_oracle.h"

#include "files/cue_list.h"
#include "files/stored_area.h"
#include "files/table_format.h"
#include "table/memory_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace
{

std::string ReadBytes(const std::string& name)
{
    std::ifstream in(std::string(TAVREL_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CellText
{
    int row;
    int col;
    std::string text;
};

MemoryTable TableWith(int rows, int cols, const std::vector<CellText>& cells)
{
    MemoryTable t(rows, cols, 50);
    for (const auto& c : cells)
        t.SetCell(c.row, c.col, c.text);
    return t;
}

// Three named cues, the third row empty, in a grid larger than what gets stored.
MemoryTable WorkedExample()
{
    MemoryTable t = TableWith(6, 5,
                              {{0, 0, "Intro"},
                               {1, 0, "Main show"},
                               {0, 1, "C:\\snd\\a.wav"},
                               {0, 2, "00:00:10:00"},
                               {1, 2, "00:01:00:00"}});
    const char* labels[] = {"Name", "Path", "Start"};
    const int widths[] = {80, 120, 60};
    for (int c = 0; c < 3; ++c)
    {
        t.SetColLabel(c, labels[c]);
        t.SetColWidth(c, widths[c]);
    }
    t.SetColLabel(3, "Unused");
    t.SetColWidth(3, 99);
    return t;
}

// Both files written the plain way: the stored columns first, then row after row, each cell
// through the quoting writer and the cue-list oracle, up to the cell that ends the list (found
// here again, independently of the stored-area oracle and of FindStoredArea). The writer must
// give exactly these bytes for every table.
TableFiles PlainFormat(const TableAccess& t)
{
    const int stored = PlainStoredArea(t).lastCol + 1;
    TableFiles files;
    files.table = "//40 ";
    for (int c = 0; c < stored; ++c)
        files.table += std::to_string(t.ColWidth(c)) + " ";
    files.table += "\r\nCue# ";
    for (int c = 0; c < stored; ++c)
    {
        AppendQuotedText(files.table, t.ColLabel(c));
        files.table += ' ';
    }
    files.table += "\r\n";
    for (int r = 0; r < t.Rows(); ++r)
    {
        files.table += std::to_string(r + 1) + " ";
        files.cueList += std::to_string(r + 1) + " ";
        for (int c = 0; c < stored; ++c)
        {
            const std::string text = t.Cell(r, c);
            if (text == "-1" || (c == 0 && text.empty()))
            {
                files.table += "-1\r\n";
                files.cueList += "-1\r\n";
                return files;
            }
            AppendQuotedText(files.table, text);
            files.table += ' ';
            AppendCueListCellOracle(files.cueList, text);
            files.cueList += ' ';
        }
        files.table += "\r\n";
        files.cueList += "\r\n";
    }
    return files;
}
} // namespace

TEST(TableFormat, WorkedExampleMatchesGoldenFiles)
{
    const TableFiles files = FormatTableFiles(WorkedExample());
    EXPECT_EQ(files.table, ReadBytes("worked_example.tbl"));
    EXPECT_EQ(files.cueList, ReadBytes("worked_example.txt"));
}

TEST(TableFormat, WorkedExampleReadsBack)
{
    MemoryTable t(6, 5, 50);
    ParseTableFile(ReadBytes("worked_example.tbl"), t);

    EXPECT_EQ(t.ColLabel(0), "Name");
    EXPECT_EQ(t.ColLabel(1), "Path");
    EXPECT_EQ(t.ColLabel(2), "Start");
    EXPECT_EQ(t.ColWidth(0), 80);
    EXPECT_EQ(t.ColWidth(1), 120);
    EXPECT_EQ(t.ColWidth(2), 60);
    EXPECT_EQ(t.ColWidth(3), 50);
    EXPECT_EQ(t.Cell(0, 0), "Intro");
    EXPECT_EQ(t.Cell(0, 1), "C:\\snd\\a.wav");
    EXPECT_EQ(t.Cell(0, 2), "00:00:10:00");
    EXPECT_EQ(t.Cell(1, 0), "Main show");
    EXPECT_EQ(t.Cell(1, 1), "");
    EXPECT_EQ(t.Cell(1, 2), "00:01:00:00");
    // The end marker lands in the first column of its row.
    EXPECT_EQ(t.Cell(2, 0), "-1");
    EXPECT_EQ(t.Cell(3, 0), "");
    EXPECT_EQ(t.RowLabel(0), "1");
    EXPECT_EQ(t.RowLabel(2), "3");
    EXPECT_EQ(t.Rows(), 6);
    EXPECT_EQ(t.Cols(), 5);
}

// The stored columns, as the rule and its oracle find them.
TEST(TableFormat, LastStoredColumn)
{
    struct Case
    {
        const char* name;
        int rows;
        int cols;
        std::vector<CellText> cells;
        int expected;
    };
    const Case cases[] = {
        {"empty grid", 4, 6, {}, 0},
        {"no columns", 3, 0, {}, 0},
        {"no rows", 0, 5, {}, 0},
        {"full row stores every column",
         3,
         4,
         {{1, 0, "a"}, {1, 1, "b"}, {1, 2, "c"}, {1, 3, "d"}},
         3},
        {"first empty cell decides", 2, 6, {{0, 0, "a"}, {0, 1, "b"}}, 1},
        {"cell after an empty cell does not widen",
         2,
         6,
         {{0, 0, "a"}, {0, 2, "c"}, {0, 3, "d"}, {0, 4, "e"}},
         0},
        {"empty first column stores nothing of its own",
         2,
         6,
         {{0, 1, "b"}, {0, 2, "c"}, {1, 0, "a"}},
         0},
        {"widest row wins, wherever it is",
         4,
         5,
         {{0, 0, "a"}, {0, 1, "b"}, {3, 0, "x"}, {3, 1, "y"}, {3, 2, "z"}},
         2},
    };
    for (const Case& c : cases)
    {
        const MemoryTable t = TableWith(c.rows, c.cols, c.cells);
        EXPECT_EQ(FindStoredArea(t).lastCol, c.expected) << c.name;
        EXPECT_EQ(PlainStoredArea(t).lastCol, c.expected) << c.name;
    }
}

// Where the list ends, and what is written up to there, in both files.
TEST(TableFormat, ListEnd)
{
    struct Case
    {
        const char* name;
        int rows;
        int cols;
        std::vector<CellText> cells;
        std::string table; // data lines only; the width and label lines are checked elsewhere
        std::string cueList;
    };
    const Case cases[] = {
        {"empty grid", 3, 4, {}, "1 -1\r\n", "1 -1\r\n"},
        {"-1 in a later column ends within its row",
         3,
         3,
         {{0, 0, "a"},
          {0, 1, "b"},
          {0, 2, "c"},
          {1, 0, "d"},
          {1, 1, "e"},
          {1, 2, "-1"},
          {2, 0, "f"},
          {2, 1, "g"},
          {2, 2, "h"}},
         "1 \"a\" \"b\" \"c\" \r\n2 \"d\" \"e\" -1\r\n",
         "1 a b c \r\n2 d e -1\r\n"},
        {"-1 in the first column",
         3,
         2,
         {{0, 0, "a"}, {0, 1, "b"}, {1, 0, "-1"}, {1, 1, "x"}, {2, 0, "c"}},
         "1 \"a\" \"b\" \r\n2 -1\r\n",
         "1 a b \r\n2 -1\r\n"},
        {"empty first column ends the list though later rows hold data",
         4,
         2,
         {{0, 0, "x"}, {0, 1, "y"}, {1, 1, "z"}, {2, 0, "w"}, {2, 1, "v"}},
         "1 \"x\" \"y\" \r\n2 -1\r\n",
         "1 x y \r\n2 -1\r\n"},
        {"an empty cell after the first column does not end the list",
         3,
         3,
         {{0, 0, "a"}, {0, 1, "b"}, {0, 2, "c"}, {1, 0, "d"}, {1, 2, "f"}},
         "1 \"a\" \"b\" \"c\" \r\n2 \"d\" \"\" \"f\" \r\n3 -1\r\n",
         "1 a b c \r\n2 d  f \r\n3 -1\r\n"},
        {"-1 beyond the stored columns is not written and ends nothing",
         2,
         4,
         {{0, 0, "a"}, {0, 2, "-1"}, {1, 0, "b"}},
         "1 \"a\" \r\n2 \"b\" \r\n",
         "1 a \r\n2 b \r\n"},
        {"texts that merely resemble -1",
         2,
         2,
         {{0, 0, "-1 "}, {0, 1, " -1"}, {1, 0, "-10"}, {1, 1, "1"}},
         "1 \"-1 \" \" -1\" \r\n2 \"-10\" \"1\" \r\n",
         "1 \"-1 \" \" -1\" \r\n2 -10 1 \r\n"},
        {"no ending cell: every row written, no end line",
         2,
         1,
         {{0, 0, "a"}, {1, 0, "b"}},
         "1 \"a\" \r\n2 \"b\" \r\n",
         "1 a \r\n2 b \r\n"},
        {"no rows", 0, 2, {}, "", ""},
        {"no columns: one empty column, so the list ends at once",
         3,
         0,
         {},
         "1 -1\r\n",
         "1 -1\r\n"},
        {"-1 past a gap ends the list when a later row stores its column",
         3,
         3,
         {{0, 0, "a"}, {0, 2, "-1"}, {1, 0, "b"}, {1, 1, "c"}, {1, 2, "d"}},
         "1 \"a\" \"\" -1\r\n",
         "1 a  -1\r\n"},
        {"-1 past a gap in a later row",
         3,
         3,
         {{0, 0, "a"}, {0, 1, "b"}, {0, 2, "c"}, {1, 0, "d"}, {1, 2, "-1"}, {2, 0, "e"}},
         "1 \"a\" \"b\" \"c\" \r\n2 \"d\" \"\" -1\r\n",
         "1 a b c \r\n2 d  -1\r\n"},
    };
    for (const Case& c : cases)
    {
        MemoryTable t = TableWith(c.rows, c.cols, c.cells);
        const TableFiles files = FormatTableFiles(t);
        // Skip the width and label lines.
        const size_t second = files.table.find("\r\n");
        ASSERT_NE(second, std::string::npos) << c.name;
        const size_t dataStart = files.table.find("\r\n", second + 2);
        ASSERT_NE(dataStart, std::string::npos) << c.name;
        EXPECT_EQ(files.table.substr(dataStart + 2), c.table) << c.name;
        EXPECT_EQ(files.cueList, c.cueList) << c.name;
    }
}

TEST(TableFormat, EmptyGridWritesOneColumn)
{
    MemoryTable t(3, 4, 70);
    t.SetColLabel(0, "Cue");
    t.SetColLabel(1, "Other");
    const TableFiles files = FormatTableFiles(t);
    EXPECT_EQ(files.table, "//40 70 \r\nCue# \"Cue\" \r\n1 -1\r\n");
    EXPECT_EQ(files.cueList, "1 -1\r\n");
}

TEST(TableFormat, QuotesInsideTextsAreDoubled)
{
    MemoryTable t(1, 2, 40);
    t.SetColLabel(0, "say \"hi\"");
    t.SetColLabel(1, "\"");
    t.SetCell(0, 0, "\"\"");
    t.SetCell(0, 1, "a\"b");
    const TableFiles files = FormatTableFiles(t);
    EXPECT_EQ(files.table, "//40 40 40 \r\n"
                           "Cue# \"say \"\"hi\"\"\" \"\"\"\" \r\n"
                           "1 \"\"\"\"\"\" \"a\"\"b\" \r\n");
}

TEST(TableFormat, EveryByteOfATextIsWrittenUnchanged)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != '"')
            all += static_cast<char>(b);
    MemoryTable t(1, 1, 40);
    t.SetColLabel(0, all);
    t.SetCell(0, 0, all);
    const TableFiles files = FormatTableFiles(t);
    EXPECT_EQ(files.table, "//40 40 \r\nCue# \"" + all + "\" \r\n1 \"" + all + "\" \r\n");
}

TEST(TableFormat, ReadsWidthLine)
{
    MemoryTable t(2, 5, 50);
    // "//40" is not a width; 10 is too small; the last width needs no trailing space; inside
    // quotes a space still separates widths.
    ParseTableFile("//40 80 10 \"90 33\" 200\r\nCue# \"A\" \r\n1 \"x\" \r\n", t);
    EXPECT_EQ(t.ColWidth(0), 80);
    EXPECT_EQ(t.ColWidth(1), 50);
    EXPECT_EQ(t.ColWidth(2), 90);
    EXPECT_EQ(t.ColWidth(3), 33);
    EXPECT_EQ(t.ColWidth(4), 200);
    // The width line is not a row: labels and the first cue follow it as usual.
    EXPECT_EQ(t.ColLabel(0), "A");
    EXPECT_EQ(t.Cell(0, 0), "x");
}

TEST(TableFormat, WidthLineValuesAreLeadingIntegers)
{
    MemoryTable t(1, 4, 50);
    ParseTableFile("//40 120px +30 abc 0\r\n", t);
    EXPECT_EQ(t.ColWidth(0), 120);
    EXPECT_EQ(t.ColWidth(1), 30);
    EXPECT_EQ(t.ColWidth(2), 50);
    EXPECT_EQ(t.ColWidth(3), 50);
}

TEST(TableFormat, WithoutWidthLineFirstLineHoldsLabels)
{
    MemoryTable t(2, 3, 50);
    ParseTableFile("Cue# \"A\" \"B\" \r\n1 \"x\" \"y\" \r\n", t);
    EXPECT_EQ(t.ColLabel(0), "A");
    EXPECT_EQ(t.ColLabel(1), "B");
    EXPECT_EQ(t.Cell(0, 0), "x");
    EXPECT_EQ(t.Cell(0, 1), "y");
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(t.ColWidth(c), 50);
}

// What each kind of byte sequence reads as. Every case starts from a fresh, empty 3 x 4 table.
TEST(TableFormat, ReaderCases)
{
    enum Kind
    {
        Label,
        Cell,
        RowLabel
    };
    struct Expect
    {
        Kind kind;
        int row;
        int col;
        std::string text;
    };
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<Expect> expects;
    };
    const Case cases[] = {
        {"a lone CR is data, CR LF ends a line",
         "Cue# \"a\rb\" \r\n1 \"x\" \"y\r\" z\rw\r\n2 \"q\"\r\n",
         {{Label, -1, 0, "a\rb"},
          {Cell, 0, 0, "x"},
          {Cell, 0, 1, "y\r"},
          {Cell, 0, 2, "z\rw"},
          {Cell, 1, 0, "q"}}},
        {"a lone LF ends a line",
         "Cue# \"A\"\n1 \"p\" \n2 \"q\"\n",
         {{Label, -1, 0, "A"}, {Cell, 0, 0, "p"}, {Cell, 1, 0, "q"}}},
        {"a last line without line end keeps its last token",
         "Cue# \r\n1 \"a\" tail",
         {{Cell, 0, 0, "a"}, {Cell, 0, 1, "tail"}}},
        {"a CR as the very last byte is data of the last token",
         "Cue# \r\n1 a\r",
         {{Cell, 0, 0, "a\r"}}},
        {"an unterminated label line",
         "Cue# \"A\" \"B\"",
         {{Label, -1, 0, "A"}, {Label, -1, 1, "B"}}},
        {"high bytes and NUL are data",
         "Cue# \"\xff\xfe\" \r\n1 \"\x00\xff\" \xc3\x28\xff\r\n"s,
         {{Label, -1, 0, "\xff\xfe"}, {Cell, 0, 0, "\x00\xff"s}, {Cell, 0, 1, "\xc3\x28\xff"}}},
        {"slashes are text when the file does not start with two",
         "Cue# \"a//b\" //c\r\n1 //x \"/\"\r\n",
         {{Label, -1, 0, "a//b"}, {Label, -1, 1, "//c"}, {Cell, 0, 0, "//x"}, {Cell, 0, 1, "/"}}},
        {"a single leading slash is no width line", "/Cue# \"A\"\r\n", {{Label, -1, 0, "A"}}},
        {"doubled quotes",
         "Cue# \"say \"\"hi\"\"\" \"\"\"\" \"\"\r\n1 a\"\"b \"\"\"x\"\"\"\r\n",
         {{Label, -1, 0, "say \"hi\""},
          {Label, -1, 1, "\""},
          {Label, -1, 2, ""},
          {Cell, 0, 0, "ab"},
          {Cell, 0, 1, "\"x\""}}},
        {"an unbalanced quote carries into the next line",
         "Cue# \"open\r\n1 x\" \"y\"\r\n2 \"z\"\r\n",
         {{Label, -1, 0, "open"},
          {RowLabel, 0, -1, "1 x"},
          {Cell, 0, 0, "y"},
          {RowLabel, 1, -1, "2"},
          {Cell, 1, 0, "z"}}},
        {"an empty first line is the label line",
         "\r\n1 \"a\" \r\n",
         {{Label, -1, 0, ""}, {Cell, 0, 0, "a"}}},
        {"the end line's -1 is read into the cell",
         "Cue# \"N\" \r\n1 \"a\" \r\n2 -1\r\n",
         {{Cell, 0, 0, "a"}, {Cell, 1, 0, "-1"}, {RowLabel, 1, -1, "2"}}},
        {"row labels are whatever precedes the first cell",
         "Cue# \r\n7 \"a\"\r\n\"x y\" \"b\"\r\n",
         {{RowLabel, 0, -1, "7"}, {RowLabel, 1, -1, "x y"}, {Cell, 1, 0, "b"}}},
        {"unquoted spaces separate cells",
         "Cue# \r\n1 a  b\r\n",
         {{Cell, 0, 0, "a"}, {Cell, 0, 1, ""}, {Cell, 0, 2, "b"}}},
    };
    for (const Case& c : cases)
    {
        MemoryTable t(3, 4, 50);
        ParseTableFile(c.bytes, t);
        for (const Expect& e : c.expects)
        {
            switch (e.kind)
            {
            case Label:
                EXPECT_EQ(t.ColLabel(e.col), e.text) << c.name << " label " << e.col;
                break;
            case Cell:
                EXPECT_EQ(t.Cell(e.row, e.col), e.text)
                    << c.name << " cell " << e.row << "," << e.col;
                break;
            case RowLabel:
                EXPECT_EQ(t.RowLabel(e.row), e.text) << c.name << " row label " << e.row;
                break;
            }
        }
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(t.ColWidth(col), 50) << c.name;
    }
}

// A line's last token is stored even when empty, so a stale cell just past a line's written
// cells is cleared.
TEST(TableFormat, LineEndStoresItsLastTokenEvenWhenEmpty)
{
    MemoryTable t(2, 4, 50);
    t.SetColLabel(1, "old");
    t.SetCell(0, 1, "old");
    t.SetCell(0, 2, "kept");
    ParseTableFile("Cue# \"A\" \r\n1 \"a\" \r\n", t);
    EXPECT_EQ(t.ColLabel(0), "A");
    EXPECT_EQ(t.ColLabel(1), "");
    EXPECT_EQ(t.Cell(0, 0), "a");
    EXPECT_EQ(t.Cell(0, 1), "");
    EXPECT_EQ(t.Cell(0, 2), "kept");
}

TEST(TableFormat, MoreRowsAndColumnsThanTheTableAreDropped)
{
    MemoryTable t(2, 2, 50);
    ParseTableFile("//40 20 30 40 50 \r\n"
                   "Cue# \"A\" \"B\" \"C\" \"D\" \r\n"
                   "1 \"a\" \"b\" \"c\" \"d\" \r\n"
                   "2 \"e\" \"f\" \"g\" \"h\" \r\n"
                   "3 \"i\" \"j\" \"k\" \"l\" \r\n"
                   "4 -1\r\n",
                   t);
    EXPECT_EQ(t.Rows(), 2);
    EXPECT_EQ(t.Cols(), 2);
    EXPECT_EQ(t.ColWidth(0), 20);
    EXPECT_EQ(t.ColWidth(1), 30);
    EXPECT_EQ(t.ColLabel(1), "B");
    EXPECT_EQ(t.Cell(0, 0), "a");
    EXPECT_EQ(t.Cell(1, 1), "f");
}

TEST(TableFormat, MeasuredExtentReachesTheLastStoredThing)
{
    const struct
    {
        std::string bytes;
        int rows, cols;
    } cases[] = {
        {"", 0, 0},
        // Each line's closing space leaves an empty token after the last column: not counted.
        {"//40 20 30 \r\nCue# \"A\" \"B\" \r\n1 \"a\" \"b\" \r\n2 -1\r\n", 2, 2},
        // A width alone, a label alone, a cell far out: each reaches its column.
        {"//40 20 30 40 \r\nCue# \r\n", 0, 3},
        {"Cue# \"\" \"\" \"\" \"L\" \r\n", 0, 4},
        {"Cue# \r\n1 \"\" \"\" \"x\" \r\n", 1, 3},
        // Rows count up to the last row number or text, not to trailing empty lines.
        {"Cue# \"A\" \r\n1 \"a\" \r\n\r\n\r\n", 1, 1},
        // Rows count by position in the file, whatever number a line carries.
        {"Cue# \"A\" \r\n1 \"a\" \r\n2 \"b\" \r\n120 \"c\" \r\n", 3, 1},
        // Widths the reader ignores reach nothing.
        {"//40 20 0 5 \r\n", 0, 1},
    };
    for (const auto& c : cases)
    {
        const TableExtent extent = MeasureTableFile(c.bytes);
        EXPECT_EQ(extent.rows, c.rows) << c.bytes;
        EXPECT_EQ(extent.cols, c.cols) << c.bytes;
    }
}

TEST(TableFormat, LongTokens)
{
    std::string quoted(10000, 'q');
    for (size_t i = 0; i < quoted.size(); i += 7)
        quoted[i] = ' ';
    quoted[5000] = '"';
    const std::string bare(10240, 'b');

    MemoryTable t(1, 2, 50);
    t.SetCell(0, 0, quoted);
    t.SetCell(0, 1, bare);
    const std::string bytes = FormatTableFiles(t).table;

    MemoryTable back(1, 2, 50);
    ParseTableFile(bytes, back);
    EXPECT_EQ(back.Cell(0, 0), quoted);
    EXPECT_EQ(back.Cell(0, 1), bare);

    MemoryTable unquoted(1, 2, 50);
    ParseTableFile("Cue# \r\n1 " + bare + " " + bare, unquoted);
    EXPECT_EQ(unquoted.Cell(0, 0), bare);
    EXPECT_EQ(unquoted.Cell(0, 1), bare);
}

// Saving any table and loading the bytes into a fresh table of the same size gives back the
// stored area: labels, widths and cells up to where the list ends.
TEST(TableFormat, RandomRoundTrip)
{
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::string awkward = "\" /\\:\"  //-1";
    auto randomText = [&](int maxLen) {
        std::string s;
        const int len = pick(0, maxLen);
        for (int i = 0; i < len; ++i)
        {
            if (pick(0, 2) == 0)
            {
                s += awkward[pick(0, static_cast<int>(awkward.size()) - 1)];
            }
            else
            {
                int b;
                do
                    b = pick(0, 255);
                while (b == '\r' || b == '\n');
                s += static_cast<char>(b);
            }
        }
        return s;
    };
    auto cellText = [&](bool mayBeEmpty) {
        std::string s;
        do
            s = pick(0, 4) == 0 ? std::string() : randomText(12);
        while (s == "-1" || (!mayBeEmpty && s.empty()));
        return s;
    };

    for (int round = 0; round < 400; ++round)
    {
        const int rows = pick(0, 25);
        const int cols = pick(1, 12);
        // Some tables end early at a row with an empty first column.
        const int endRow = pick(0, 3) == 0 ? pick(0, rows) : rows;

        MemoryTable original(rows, cols, 50);
        for (int c = 0; c < cols; ++c)
        {
            original.SetColLabel(c, randomText(10));
            original.SetColWidth(c, pick(kMinColWidth, 2000));
        }
        for (int r = 0; r < rows; ++r)
        {
            // A row's cells thin out to the right, so rows store different numbers of columns.
            const int filled = pick(0, cols);
            for (int c = 0; c < cols; ++c)
            {
                const bool firstColumn = c == 0;
                if (firstColumn)
                    original.SetCell(r, c, r == endRow ? std::string() : cellText(false));
                else if (c < filled || pick(0, 3) == 0)
                    original.SetCell(r, c, cellText(true));
            }
        }

        const TableFiles files = FormatTableFiles(original);
        MemoryTable loaded(rows, cols, 50);
        ParseTableFile(files.table, loaded);

        const int last = PlainStoredArea(original).lastCol;
        SCOPED_TRACE("round " + std::to_string(round));

        // The file's measured extent holds all of it: a table of just that size, filled from
        // the file, saves what the larger table filled from it saves.
        const TableExtent extent = MeasureTableFile(files.table);
        ASSERT_LE(extent.rows, rows);
        ASSERT_LE(extent.cols, cols);
        MemoryTable fitted(extent.rows, extent.cols, 50);
        ParseTableFile(files.table, fitted);
        ASSERT_EQ(FormatTableFiles(fitted).table, FormatTableFiles(loaded).table);

        for (int c = 0; c <= last && c < cols; ++c)
        {
            ASSERT_EQ(loaded.ColLabel(c), original.ColLabel(c)) << "label " << c;
            ASSERT_EQ(loaded.ColWidth(c), original.ColWidth(c)) << "width " << c;
        }
        for (int r = 0; r < endRow; ++r)
            for (int c = 0; c <= last; ++c)
                ASSERT_EQ(loaded.Cell(r, c), original.Cell(r, c)) << "cell " << r << "," << c;
        if (endRow < rows)
        {
            ASSERT_EQ(loaded.Cell(endRow, 0), "-1");
            for (int r = endRow + 1; r < rows; ++r)
                ASSERT_EQ(loaded.Cell(r, 0), "") << "row " << r;
        }
        else
        {
            // Nothing was lost, so saving again writes the same bytes.
            const TableFiles again = FormatTableFiles(loaded);
            ASSERT_EQ(again.table, files.table);
            ASSERT_EQ(again.cueList, files.cueList);
        }
    }
}

// Random tables, small and large, whose first row stores fewer, as many or more columns than
// the rest, with texts that take every form in both files: the writer's bytes are the plain
// way's bytes.
TEST(TableFormat, WriterMatchesPlainFormatting)
{
    std::mt19937 rng(5150);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::vector<std::string> pieces = {"a",  "Word",        " ",         "\"",       ":",
                                             "\\", "01:02:03:04", "C:\\x.wav", "\xc3\xa9", "-",
                                             "1",  "\t",          "\r"};
    auto randomText = [&]() {
        switch (pick(0, 9))
        {
        case 0:
            return std::string();
        case 1:
            return std::string("-1");
        case 2:
            return std::string(static_cast<size_t>(pick(1, 40)), 'x'); // none of the four bytes
        default:
        {
            std::string s;
            for (int i = pick(1, 8); i > 0; --i)
                s += pieces[pick(0, static_cast<int>(pieces.size()) - 1)];
            return s;
        }
        }
    };

    for (int round = 0; round < 300; ++round)
    {
        const int rows = pick(0, 3) == 0 ? pick(129, 400) : pick(0, 20);
        const int cols = pick(1, 12);
        MemoryTable table(rows, cols, 50);
        for (int c = 0; c < cols; ++c)
        {
            table.SetColLabel(c, randomText());
            table.SetColWidth(c, pick(kMinColWidth, 999));
        }
        // The first row's run decides the first guess at the stored columns.
        const int firstRun = pick(0, cols);
        const int rowRun = pick(0, cols);
        const bool rare = pick(0, 1) == 0; // "-1" and empty cells only now and then
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
            {
                const int run = r == 0 ? firstRun : (pick(0, 9) == 0 ? pick(0, cols) : rowRun);
                std::string text = c < run ? randomText() : std::string();
                if (rare && c < run && (text.empty() || text == "-1") && pick(0, 50) != 0)
                    text = "cell";
                if (c < run || pick(0, 4) == 0)
                    table.SetCell(r, c, text);
            }
        // Now and then a first cell longer than the step the files grow by, quotes included.
        if (pick(0, 9) == 0 && rows > 0)
        {
            std::string longText;
            while (longText.size() < 70000)
                longText += pick(0, 1) == 0 ? "L \"" : "Long";
            table.SetCell(0, 0, longText);
        }

        const TableFiles expected = PlainFormat(table);
        const TableFiles files = FormatTableFiles(table);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(files.table, expected.table);
        ASSERT_EQ(files.cueList, expected.cueList);
    }
}

namespace
{
// Records each report and says to stop at the given one (0: never).
class StopAt : public WorkProgress
{
public:
    explicit StopAt(int stopAt) : m_stopAt(stopAt) {}
    bool Carry(double done) override
    {
        reports.push_back(done);
        return m_stopAt == 0 || static_cast<int>(reports.size()) < m_stopAt;
    }
    std::vector<double> reports;

private:
    int m_stopAt;
};

// A table of the given rows, each line ending as given.
std::string RowsFile(int rows, const std::string& lineEnd)
{
    std::string file = "//40 " + lineEnd + "Cue# \"A\" " + lineEnd;
    for (int r = 0; r < rows; ++r)
        file += std::to_string(r + 1) + " \"row " + std::to_string(r) + "\" " + lineEnd;
    return file;
}
} // namespace

// Read with progress, a file gives what it gives without; the part read only grows, up to the
// whole, whatever the line ends. Told to stop, the reader stops at once and the table holds the
// lines read up to there.
TEST(TableFormat, ProgressIsReportedAndStopsTheReading)
{
    for (const std::string lineEnd : {"\r\n", "\n"})
    {
        SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR LF");
        const std::string file = RowsFile(1000, lineEnd);
        MemoryTable plain(1000, 2);
        ParseTableFile(file, plain);
        MemoryTable reported(1000, 2);
        StopAt never(0);
        ASSERT_TRUE(ParseTableFile(file, reported, never));
        EXPECT_EQ(FormatTableFiles(reported).table, FormatTableFiles(plain).table);
        ASSERT_GE(never.reports.size(), 10u); // 1,002 lines, a report every 64
        for (size_t i = 1; i < never.reports.size(); ++i)
            EXPECT_GT(never.reports[i], never.reports[i - 1]);
        EXPECT_GT(never.reports.front(), 0.0);
        EXPECT_LE(never.reports.back(), 1.0);

        MemoryTable stopped(1000, 2);
        StopAt third(3);
        EXPECT_FALSE(ParseTableFile(file, stopped, third));
        EXPECT_EQ(third.reports.size(), 3u);
        // Three reports are 192 lines: the width line, the labels and 190 rows.
        EXPECT_EQ(stopped.Cell(189, 0), "row 189");
        EXPECT_EQ(stopped.Cell(190, 0), "");
    }
}
