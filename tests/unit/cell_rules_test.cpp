/*
 * Tests the rules for text written into cells: the colon-free check, line breaks turned into
 * spaces, and typed digits expanded into time codes for date and time columns.
 */
#include "table/cell_rules.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CellRules, ColonFree)
{
    EXPECT_TRUE(IsColonFree(""));
    EXPECT_TRUE(IsColonFree("0123 45"));
    EXPECT_FALSE(IsColonFree(":"));
    EXPECT_FALSE(IsColonFree("12:34"));
    EXPECT_FALSE(IsColonFree("trailing:"));
}

TEST(CellRules, WithoutLineBreaksGivesOneSpaceEach)
{
    // Each line-break byte becomes one space, so "\r\n" gives two spaces; NUL and multibyte
    // characters pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"a b", "a b"},
        {"a\nb", "a b"},
        {"a\r\nb", "a  b"},
        {"\r\r\n\n", "    "},
        {std::string("x\0\ny", 4), std::string("x\0 y", 4)},
        {"\xc3\xa9\n", "\xc3\xa9 "},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WithoutLineBreaks(in), out);
}

TEST(CellRules, ExpandedCellTextOnlyForColonFreeDateOrTime)
{
    struct Case
    {
        std::string label, text;
        std::optional<std::string> result;
    };
    // Only colon-free text under a lower-case "(time)" or "(date)" label expands. Digits fill
    // 00:00:00:00 from the right, so "615" becomes 00:00:06:15 and an empty cell becomes all
    // zeros.
    const std::vector<Case> cases = {
        {"Go(time)", "5", "00:00:00:05"},
        {"Day(date)", "615", "00:00:06:15"},
        {"Go(time)", "", "00:00:00:00"},
        {"X(file)(time)", "12", "00:00:00:12"},
        // Line breaks are spaces before expanding, and spaces are skipped.
        {"Go(time)", "1\r\n2", "00:00:00:12"},
        {"Go(time)", "00:00:00:00", std::nullopt},
        {"Go(time)", "1:2", std::nullopt},
        {"Sound(file)", "5", std::nullopt},
        {"Start", "5", std::nullopt},
        {"Go(Time)", "5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandedCellText(c.label, c.text), c.result) << c.label << " / " << c.text;
}

TEST(CellRules, EntryTextByKind)
{
    struct Case
    {
        ColumnKind kind;
        std::string typed, written;
    };
    // Time and date kinds expand as above. Text with a colon, and any text in plain or file
    // columns, only has its line breaks turned into spaces, as "1:\n2" becomes "1: 2".
    const std::vector<Case> cases = {
        {ColumnKind::Time, "5", "00:00:00:05"}, {ColumnKind::Date, "615", "00:00:06:15"},
        {ColumnKind::Time, "", "00:00:00:00"},  {ColumnKind::Time, "1\n2", "00:00:00:12"},
        {ColumnKind::Time, "01:02", "01:02"},   {ColumnKind::Date, "1:\n2", "1: 2"},
        {ColumnKind::Plain, "5", "5"},          {ColumnKind::File, "5", "5"},
        {ColumnKind::Plain, "a\r\nb", "a  b"},  {ColumnKind::File, "c:\\x\ny", "c:\\x y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryText(c.kind, c.typed), c.written) << KindNumber(c.kind) << " / " << c.typed;
}
