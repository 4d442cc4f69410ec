/*
 * Checks CSV export and import of a table. It covers the two-way mapping between cell bytes and
 * UTF-8, FormatCsvTable's exact output for tables whose list ends early or whose rows are ragged,
 * and SurveyCsvTable's count of rows, columns and quoted line breaks before anything is written.
 * It then checks FillFromCsvTable's import and the names offered for an export. Import always runs
 * in three steps: survey the bytes, make a MemoryTable of the surveyed size, then fill it. A
 * seeded random round trip checks that exporting and reading back gives the stored area that
 * PlainStoredArea finds in the original.
 */
#include "stored_area_oracle.h"

#include "files/csv_form.h"
#include "files/csv_table.h"
#include "files/stored_area.h"
#include "table/cell_utf8.h"
#include "table/memory_table.h"
#include "table/utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace
{
// One cell to set in a test table: its row, its column and its text.
struct Cue
{
    int row, col;
    std::string text;
};

// Labels go to columns 0, 1, 2 in the order given, then each cue is set in turn, so a later cue
// for the same cell wins.
MemoryTable TableWith(int rows, int cols, const std::vector<std::string>& labels,
                      const std::vector<Cue>& cells)
{
    MemoryTable table(rows, cols);
    for (size_t c = 0; c < labels.size(); ++c)
        table.SetColLabel(static_cast<int>(c), labels[c]);
    for (const Cue& cell : cells)
        table.SetCell(cell.row, cell.col, cell.text);
    return table;
}

// A file read back into a table of the size its survey asks for.
MemoryTable Imported(const std::string& bytes)
{
    // EXPECT rather than ASSERT, so a failed survey is reported but the table is still built from
    // the survey and filled; the table must have the surveyed size before FillFromCsvTable writes
    // into it.
    CsvSurvey survey;
    CsvError error;
    EXPECT_TRUE(SurveyCsvTable(bytes, survey, error)) << error.what;
    MemoryTable table(survey.rows, survey.cols);
    FillFromCsvTable(bytes, table);
    return table;
}
} // namespace

TEST(CellUtf8, ValidTextStaysAndOtherBytesBecomeTheCharactersTheWindowShows)
{
    // Each case is checked in both directions, so every listed mapping must also be reversible.
    const struct
    {
        // Raw cell bytes; the s suffix keeps the embedded NUL of the last case, which a plain
        // literal would cut off.
        std::string bytes;
        // Equal to the bytes when they are valid UTF-8; otherwise each offending byte becomes one
        // four-byte character, so "\xFF" alone gives four bytes.
        std::string text;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xF0\x9F\x8E\xAD", "caf\xC3\xA9 \xF0\x9F\x8E\xAD"},
        {"\xFF", "\xF4\x80\x83\xBF"}, // U+1000FF
        {"\xE9t\xE9", "\xF4\x80\x83\xA9t\xF4\x80\x83\xA9"},
        {"\x80", "\xF4\x80\x82\x80"},                     // a stray continuation byte
        {"\xE2\x82", "\xF4\x80\x83\xA2\xF4\x80\x82\x82"}, // cut short
        // A byte-map character in the cell is itself mapped byte by byte: U+100041 as four.
        {"\xF4\x80\x81\x81", "\xF4\x80\x83\xB4\xF4\x80\x82\x80\xF4\x80\x82\x81\xF4\x80\x82\x81"},
        {"a\0b"s, "a\0b"s},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CellBytesToUtf8(c.bytes), c.text) << c.bytes;
        // Back again: the result must be exactly the original bytes.
        EXPECT_EQ(Utf8ToCellBytes(c.text), c.bytes) << c.bytes;
    }

    // Fixed seed, so a failing input repeats; lengths run from 0 to 9 bytes.
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i)
    {
        std::string bytes(random() % 10, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() % 4 == 0 ? 0xF4 : random() % 256);
        const std::string text = CellBytesToUtf8(bytes);
        // Whatever the input, the text must be well-formed UTF-8 and map back to the same bytes.
        ASSERT_TRUE(IsWellFormedUtf8(text)) << bytes;
        ASSERT_EQ(Utf8ToCellBytes(text), bytes);
    }
}

TEST(CsvTable, ExportsTheLabelsAndWhatASaveStores)
{
    const struct
    {
        // Printed on failure to name the case.
        const char* what;
        MemoryTable table;
        // The exact file: CRLF after every line, fields with a comma or quote quoted and inner
        // quotes doubled, and a "-1" line where the list ends early.
        std::string csv;
    } cases[] = {
        {"cues ending at an empty cue number, text after the end",
         TableWith(8, 5, {"Name", "Path (file)", "Start (time)", "Unused"},
                   {{0, 0, "Intro"},
                    {0, 1, "C:\\snd\\a.wav"},
                    {0, 2, "00:00:10:00"},
                    {1, 0, "Main show, part 2"},
                    {1, 2, "00:01:00:00"},
                    {4, 0, "after the end"}}),
         "Name,Path (file),Start (time)\r\n"
         "Intro,C:\\snd\\a.wav,00:00:10:00\r\n"
         "\"Main show, part 2\",,00:01:00:00\r\n"
         "-1\r\n"},
        {"a -1 ends the list in its row, text after it left out",
         TableWith(4, 3, {"A", "B"},
                   {{0, 0, "x"}, {0, 1, "y"}, {1, 0, "z"}, {1, 1, "-1"}, {1, 2, "gone"}}),
         // The row that ends the list has text in three columns: three are stored.
         "A,B,\r\nx,y,\r\nz,-1\r\n"},
        {"text past the last stored column left out",
         TableWith(3, 4, {"A", "B", "C"}, {{0, 0, "a"}, {0, 1, "b"}, {1, 0, "c"}, {1, 2, "past"}}),
         "A,B\r\na,b\r\nc,\r\n-1\r\n"},
        {"a wide row after the end still widens the stored columns, as a save does",
         TableWith(4, 4, {"A", "B", "C"}, {{0, 0, "a"}, {2, 0, "w"}, {2, 1, "w"}, {2, 2, "w"}}),
         "A,B,C\r\na,,\r\n-1\r\n"},
        {"no end: every row stored",
         TableWith(2, 2, {"A", "B"}, {{0, 0, "1"}, {0, 1, "2"}, {1, 0, "3"}, {1, 1, "4"}}),
         "A,B\r\n1,2\r\n3,4\r\n"},
        {"an empty table", TableWith(100, 100, {}, {}), "\"\"\r\n-1\r\n"},
        {"a table without columns", TableWith(3, 0, {}, {}), "\"\"\r\n-1\r\n"},
        {"a table without rows", TableWith(0, 3, {"A"}, {}), "A\r\n"},
        {"quotes, line breaks and bytes that are not UTF-8",
         TableWith(3, 2, {"Say \"hi\"", "caf\xE9"}, {{0, 0, "\"q\""}, {0, 1, "cr\rin"}}),
         "\"Say \"\"hi\"\"\",caf\xF4\x80\x83\xA9\r\n\"\"\"q\"\"\",\"cr\rin\"\r\n-1\r\n"},
    };
    // The cases show that labels alone never widen the stored columns ("Unused" is dropped), while
    // the widest row with text does, even a row after the end; a table with no text writes one
    // quoted empty label and "-1".
    for (const auto& c : cases)
        EXPECT_EQ(FormatCsvTable(c.table), c.csv) << c.what;
}

TEST(CsvTable, SurveyFindsTheSizeAndTheLineBreaksBeforeAnythingIsWritten)
{
    const struct
    {
        const char* what;
        std::string csv;
        // rows counts the lines after the label line; cols is the widest line, the label line
        // included ("labels only" gives 3 columns and no rows).
        int rows, cols;
        // True when a quoted label holds a CR or LF.
        bool labelsWithBreaks;
        // Data rows, counting from 0 after the label line, whose quoted cells hold a break; a row
        // with breaks in two cells is listed once (row 2 of the last case).
        std::vector<int> rowsWithBreaks;
    } cases[] = {
        {"ragged", "A,B\r\na\r\nb,c,d\r\n", 2, 3, false, {}},
        {"labels only", "A,B,C", 0, 3, false, {}},
        {"empty", "", 0, 0, false, {}},
        {"a break in a label", "\"Na\nme\",B\r\nx\r\n", 1, 2, true, {}},
        {"breaks in rows, one row counted once",
         "A\r\n\"1\r\n\"\r\nplain\r\n\"x\ry\",\"z\nw\"\r\n",
         3,
         2,
         false,
         {0, 2}},
    };
    for (const auto& c : cases)
    {
        CsvSurvey survey;
        CsvError error;
        ASSERT_TRUE(SurveyCsvTable(c.csv, survey, error)) << c.what << ": " << error.what;
        EXPECT_EQ(survey.rows, c.rows) << c.what;
        EXPECT_EQ(survey.cols, c.cols) << c.what;
        EXPECT_EQ(survey.labelsWithBreaks, c.labelsWithBreaks) << c.what;
        EXPECT_EQ(survey.rowsWithBreaks, c.rowsWithBreaks) << c.what;
        // AnyBreaks is true exactly when the labels or some row hold a break.
        EXPECT_EQ(survey.AnyBreaks(), c.labelsWithBreaks || !c.rowsWithBreaks.empty()) << c.what;
    }

    CsvSurvey survey;
    CsvError error;
    // A closing quote followed by more text in the field is refused; line counts from 1, so the
    // bad field on the second line of the file gives 2.
    EXPECT_FALSE(SurveyCsvTable("A\r\n\"x\"y\r\n", survey, error));
    EXPECT_EQ(error.line, 2);
}

TEST(CsvTable, ImportPutsLabelsAndCellsInAndLineBreaksBecomeSpaces)
{
    // The file opens with the UTF-8 byte-order mark, which must not become part of the first
    // label.
    const std::string csv = "\xEF\xBB\xBF"
                            "Name,\"Start\r\n(time)\"\r\n"
                            "Intro,00:00:10:00\r\n"
                            "\"two\r\nlines\",\"cr\ronly\"\r\n"
                            "caf\xF4\x80\x83\xA9,\"\"\"q\"\"\"\r\n"
                            "ragged\r\n";
    // Four data lines and two label columns give a 4 by 2 table.
    const MemoryTable table = Imported(csv);
    ASSERT_EQ(table.Rows(), 4);
    ASSERT_EQ(table.Cols(), 2);
    EXPECT_EQ(table.ColLabel(0), "Name");
    EXPECT_EQ(table.ColLabel(1), "Start  (time)"); // CR and LF each a space, as Paste does
    EXPECT_EQ(table.Cell(0, 0), "Intro");
    EXPECT_EQ(table.Cell(0, 1), "00:00:10:00");
    EXPECT_EQ(table.Cell(1, 0), "two  lines");
    EXPECT_EQ(table.Cell(1, 1), "cr only");
    // The four-byte mapped character in the file turns back into the single raw byte, the reverse
    // of the export's mapping.
    EXPECT_EQ(table.Cell(2, 0), "caf\xE9");
    // A quoted field of doubled quotes yields the quotes single.
    EXPECT_EQ(table.Cell(2, 1), "\"q\"");
    EXPECT_EQ(table.Cell(3, 0), "ragged");
    // A short row leaves the rest of its cells empty.
    EXPECT_EQ(table.Cell(3, 1), "");
}

// Any table exported and read back equals the original in its stored area: the labels of the
// stored columns, every stored cell, and the cell that ends the list, where the file holds -1.
TEST(CsvTable, ExportReadBackEqualsTheStoredArea)
{
    // Awkward pieces of cells: separators, quotes, spaces, tabs, UTF-8, bytes that are not
    // UTF-8 and encoded byte-map characters; line breaks are left to the question on import.
    const std::string pieces[] = {"a",
                                  ",",
                                  "\"",
                                  " ",
                                  "\t",
                                  "\xC3\xA9",
                                  "\xE9",
                                  "\xFF\xFE",
                                  "\xF4\x80\x81\x81",
                                  "\xEF\xBB\xBF",
                                  "0\0"s,
                                  "-"};
    // Fixed seed, so a failing round repeats; the round number is printed with each failure.
    std::mt19937 random(3);
    for (int round = 0; round < 400; ++round)
    {
        // 0 to 6 rows and 0 to 4 columns, so empty tables and tables without rows or columns
        // occur.
        const int rows = static_cast<int>(random() % 7);
        const int cols = static_cast<int>(random() % 5);
        MemoryTable original(rows, cols);
        // Joins 0 to 3 random pieces, so a label may be empty.
        const auto text = [&] {
            std::string t;
            for (unsigned n = random() % 4; n > 0; --n)
                t += pieces[random() % std::size(pieces)];
            return t;
        };
        for (int c = 0; c < cols; ++c)
            original.SetColLabel(c, text());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
            {
                // One cell in ten is empty and one in ten is "-1", either of which can end the
                // list; every other cell gets a trailing "x", so it is never empty and never "-1".
                const unsigned pick = random() % 10;
                original.SetCell(r, c, pick == 0 ? std::string() : pick == 1 ? "-1" : text() + "x");
            }

        const std::string csv = FormatCsvTable(original);
        CsvSurvey survey;
        CsvError error;
        ASSERT_TRUE(SurveyCsvTable(csv, survey, error)) << error.what;
        // No piece holds a line break, so none may be found; a break would be read back as a space
        // and the compare would fail.
        ASSERT_FALSE(survey.AnyBreaks());
        MemoryTable back(survey.rows, survey.cols);
        FillFromCsvTable(csv, back);

        const PlainArea area = PlainStoredArea(original);
        // Stored columns are 0 to lastCol, so lastCol + 1 of them.
        ASSERT_EQ(back.Cols(), area.lastCol + 1) << round;
        for (int c = 0; c <= area.lastCol; ++c)
            EXPECT_EQ(back.ColLabel(c), original.ColLabel(c)) << round;
        // With an end, rows up to and including the end row are stored; without one, every row.
        const int storedRows = area.endRow >= 0 ? area.endRow + 1 : rows;
        ASSERT_EQ(back.Rows(), storedRows) << round;
        for (int r = 0; r < storedRows; ++r)
            for (int c = 0; c <= area.lastCol; ++c)
            {
                // The end cell reads back as "-1" even when the original cell was empty; the rest
                // of that row is not compared, since the break leaves the row.
                if (r == area.endRow && c == area.endCol)
                {
                    EXPECT_EQ(back.Cell(r, c), "-1") << round;
                    break;
                }
                // Every other stored cell must come back byte for byte, NULs and bytes that are
                // not UTF-8 included.
                EXPECT_EQ(back.Cell(r, c), original.Cell(r, c)) << round << " " << r << "," << c;
            }
        const PlainArea backArea = PlainStoredArea(back);
        if (area.endRow >= 0)
        {
            // The table read back must end its list at the same cell.
            EXPECT_EQ(backArea.endRow, area.endRow) << round;
            EXPECT_EQ(backArea.endCol, area.endCol) << round;
        }
        // Exported again, the table read back gives the same file.
        if (cols > 0 && backArea.lastCol == area.lastCol)
        {
            // Checked only when the original has columns and the table read back has the same last
            // stored column; a wide row after the end widens the original but is not in the file.
            EXPECT_EQ(FormatCsvTable(back), csv) << round;
        }
    }
}

TEST(CsvTable, ExportNamesEndInCsv)
{
    const struct
    {
        // The name as given, for example the table's own file name.
        const char* given;
        const char* offered; // for a table of that name
        const char* written; // for that name typed
    } cases[] = {
        {"show.tbl", "show.csv", "show.tbl"},      {"Untitled", "Untitled.csv", "Untitled.csv"},
        {"act.1.tbl", "act.1.csv", "act.1.tbl"},   {"list.csv", "list.csv", "list.csv"},
        {".hidden", ".hidden.csv", ".hidden.csv"}, {"show.", "show.csv", "show."},
    };
    // Offered: the text after the last dot is replaced by csv, or ".csv" is appended when there is
    // no dot after the first character (".hidden"). Written: any extension typed is kept, even an
    // empty one ("show."), and ".csv" is appended only in the same no-dot cases.
    for (const auto& c : cases)
    {
        EXPECT_EQ(CsvNameFor(c.given), c.offered) << c.given;
        EXPECT_EQ(CsvFileName(c.given), c.written) << c.given;
    }
}
