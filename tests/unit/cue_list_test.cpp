#include "files/cue_list.h"
#include "files/table_format.h"
#include "table/memory_table.h"
#include "timecode/timecode.h"

#include <gtest/gtest.h>

#include <string>

TEST(CueList, CellForms)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string form;
    };
    const Case cases[] = {
        {"colon and backslash: a path, quoted", "C:\\snd\\a.wav", "\"C:\\snd\\a.wav\""},
        {"path with space and quotes", "C:\\my \"best\".wav", "\"C:\\my \"\"best\"\".wav\""},
        {"backslash before the colon", "\\\\srv\\x:1", "\"\\\\srv\\x:1\""},
        {"colon only: packed timecode", "00:00:10:00", "2560"},
        {"every field counts", "01:02:03:04", "16909060"},
        {"space: quoted", "Main show", "\"Main show\""},
        {"space and quotes", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"bare", "Intro", "Intro"},
        {"bare quote stays single", "a\"b", "a\"b"},
        {"backslash without colon is bare", "snd\\a.wav", "snd\\a.wav"},
        {"high bytes are bare", "\xff\xfe\x01", "\xff\xfe\x01"},
        {"empty writes nothing", "", ""},
    };
    for (const Case& c : cases)
    {
        std::string out = "x ";
        AppendCueListCell(out, c.text);
        EXPECT_EQ(out, "x " + c.form) << c.name;
    }
}

// The colon decides before the space: a timecode with a stray space is packed, not quoted.
TEST(CueList, ColonTakesPrecedenceOverSpace)
{
    const std::string text = "00:01:00:00 ";
    std::string out;
    AppendCueListCell(out, text);
    EXPECT_EQ(out, PackTimeCode(text));
    EXPECT_EQ(out.find('"'), std::string::npos);
}

// Timecodes are recognised by their colon in whatever column they stand, not only in time columns.
TEST(CueList, TimecodesArePackedInAnyColumn)
{
    MemoryTable t(2, 3, 50);
    t.SetCell(0, 0, "00:00:01:00");
    t.SetCell(0, 1, "Go");
    t.SetCell(0, 2, "00:00:00:05");
    t.SetCell(1, 0, "Next cue");
    t.SetCell(1, 1, "00:02:00:00");
    t.SetCell(1, 2, "D:\\x");
    EXPECT_EQ(FormatTableFiles(t).cueList,
              "1 256 Go 5 \r\n"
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
    for (const Case& c : cases)
        EXPECT_EQ(CueListPath(c.table), c.cueList) << c.table;
}
