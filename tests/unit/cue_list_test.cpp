/*
 * Checks the cue-list text format. Each cell is quoted, written as a packed timecode, or left
 * bare: CueListFormOf decides the form, FormatTableFiles writes the bytes, and
 * AppendCueListCellOracle, written apart from both, must agree with them. It also checks that the
 * status line reports packing for exactly the cells the writer packs, that packing follows a colon
 * in any column, and the path of the cue list beside a table file.
 */
#include "cue_list_oracle.h"

#include "files/cue_list.h"
#include "files/table_format.h"
#include "table/cell_checks.h"
#include "table/cue_list_form.h"
#include "table/memory_table.h"
#include "timecode/timecode.h"

#include <gtest/gtest.h>

#include <string>

// The rule for every kind of text, and the bytes the writer gives each (the oracle of the
// differential tests must agree too).
TEST(CueList, CellForms)
{
    struct Case
    {
        const char* name;
        std::string text;
        // The form CueListFormOf must choose for the text.
        CueListForm kind;
        // The exact bytes for the cell; a packed timecode stores one field per byte, so
        // "01:02:03:04" is 1·16777216 + 2·65536 + 3·256 + 4 = 16909060.
        std::string form;
    };
    const Case cases[] = {
        {"colon and backslash: a path, quoted", "C:\\snd\\a.wav", CueListForm::Quoted,
         "\"C:\\snd\\a.wav\""},
        {"path with space and quotes", "C:\\my \"best\".wav", CueListForm::Quoted,
         "\"C:\\my \"\"best\"\".wav\""},
        {"backslash before the colon", "\\\\srv\\x:1", CueListForm::Quoted, "\"\\\\srv\\x:1\""},
        {"colon only: packed timecode", "00:00:10:00", CueListForm::Packed, "2560"},
        {"every field counts", "01:02:03:04", CueListForm::Packed, "16909060"},
        {"colon before a space: packed", "00:01:00:00 ", CueListForm::Packed, "65536"},
        {"colon alone", ":", CueListForm::Packed, "0"},
        {"space: quoted", "Main show", CueListForm::Quoted, "\"Main show\""},
        {"space and quotes", "say \"hi\"", CueListForm::Quoted, "\"say \"\"hi\"\"\""},
        {"a long text with a space", "the quick brown fox jumps", CueListForm::Quoted,
         "\"the quick brown fox jumps\""},
        {"bare", "Intro", CueListForm::Bare, "Intro"},
        {"bare quote stays single", "a\"b", CueListForm::Bare, "a\"b"},
        {"backslash without colon is bare", "snd\\a.wav", CueListForm::Bare, "snd\\a.wav"},
        {"a long bare text", "Overture_and_beginners_please", CueListForm::Bare,
         "Overture_and_beginners_please"},
        {"high bytes are bare", "\xff\xfe\x01", CueListForm::Bare, "\xff\xfe\x01"},
        {"empty writes nothing", "", CueListForm::Bare, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CueListFormOf(c.text), c.kind) << c.name;
        // The "x " prefix checks that the oracle appends to the output and keeps what was there.
        std::string out = "x ";
        AppendCueListCellOracle(out, c.text);
        EXPECT_EQ(out, "x " + c.form) << c.name;
        // The text in the second column of a row, a second row storing both columns.
        MemoryTable t(2, 2, 50);
        t.SetCell(0, 0, "x");
        t.SetCell(0, 1, c.text);
        t.SetCell(1, 0, "a");
        t.SetCell(1, 1, "b");
        // Each line is the row number counted from 1, then each stored cell followed by a space,
        // then CRLF; an empty text writes nothing, leaving two spaces in a row.
        EXPECT_EQ(FormatTableFiles(t).cueList, "1 x " + c.form + " \r\n2 a b \r\n") << c.name;
    }
}

// The status line and the writer share the rule: a cell is shown as packed exactly when it is.
TEST(CueList, StatusLineSaysWhatTheWriterWrites)
{
    // One text of each form, plus colon texts with a space or a missing field.
    for (const std::string text : {"00:00:10:00", "C:\\x", "a b", "a:b c", "plain", "1:2"})
    {
        const std::string line = StatusLine("Start(time)", text, FileState::Unknown);
        // A line that does not begin with "written as text" counts as packed.
        const bool packed = line.rfind("Cue list value: written as text", 0) != 0;
        EXPECT_EQ(packed, CueListFormOf(text) == CueListForm::Packed) << text;
        if (packed)
        {
            // The packed line must begin with PackTimeCode's value for the text followed by " (".
            EXPECT_EQ(line.rfind("Cue list value: " + PackTimeCode(text) + " (", 0), 0u) << text;
        }
    }
}

// Timecodes are recognised by their colon in whatever column they stand, not only in time columns.
TEST(CueList, TimecodesArePackedInAnyColumn)
{
    // No column labels are set, yet colon texts are packed: "00:00:01:00" gives 256, "00:00:00:05"
    // gives 5 and "00:02:00:00" gives 2·65536 = 131072, while "D:\x", having a backslash too, is
    // quoted.
    MemoryTable t(2, 3, 50);
    t.SetCell(0, 0, "00:00:01:00");
    t.SetCell(0, 1, "Go");
    t.SetCell(0, 2, "00:00:00:05");
    t.SetCell(1, 0, "Next cue");
    t.SetCell(1, 1, "00:02:00:00");
    t.SetCell(1, 2, "D:\\x");
    EXPECT_EQ(FormatTableFiles(t).cueList, "1 256 Go 5 \r\n"
                                           "2 \"Next cue\" 131072 \"D:\\x\" \r\n");
}

TEST(CueList, Path)
{
    struct Case
    {
        std::string table;
        std::string cueList;
    };
    const Case cases[] = {
        {"/shows/act1.tbl", "/shows/act1.txt"},
        {"/my.cues/act1.tbl", "/my.cues/act1.txt"},
        {"/my.cues/act1", "/my.cues/act1.txt"},
        {"C:\\my.cues\\act1", "C:\\my.cues\\act1.txt"},
        {"C:\\shows\\act1.tbl", "C:\\shows\\act1.txt"},
        {"a.b/c\\d.e/f", "a.b/c\\d.e/f.txt"},
        {"show.backup", "show.txt"},
        {"name.dat.tbl", "name.dat.txt"},
        {"noext", "noext.txt"},
        {"trailing.", "trailing.txt"},
        {"/shows/act1.txt", "/shows/act1.txt"},
    };
    // Only a dot in the last path part, after "/" or "\", starts an extension; it is replaced by
    // ".txt", and ".txt" is appended when there is none, so dots in folder names are kept.
    for (const Case& c : cases)
        EXPECT_EQ(CueListPath(c.table), c.cueList) << c.table;
}
