#include "table/spreadsheet_form.h"

#include <gtest/gtest.h>

using Writes = std::vector<CellWrite>;

TEST(SpreadsheetForm, RecognisesBlocksOnlyWithoutQuotes)
{
    const struct
    {
        const char* text;
        bool block;
    } cases[] = {
        {"a\tb", true},       {"a\n", true},      {"a\r", true},  {"a\tb\r\nc\td\r\n", true},
        {"\"a\" \n", false},  {"a\t\"b\"", false}, {"word", false}, {"two words", false},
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
        {"empty cells", "a\t\tc\n\tb\n", {{0, 0, "a"}, {0, 1, ""}, {0, 2, "c"}, {1, 0, ""}, {1, 1, "b"}}},
        {"LF and lone CR", "a\nb\rc", {{0, 0, "a"}, {1, 0, "b"}, {2, 0, "c"}}},
        {"only one final break is dropped", "a\n\n", {{0, 0, "a"}, {1, 0, ""}}},
        {"a lone tab", "\t", {{0, 0, ""}, {0, 1, ""}}},
        {"a lone line break", "\n", {{0, 0, ""}}},
        {"CR LF inside counts once", "a\r\n\r\nb", {{0, 0, "a"}, {1, 0, ""}, {2, 0, "b"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSpreadsheetBlock(c.text), c.writes) << c.what;
}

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
