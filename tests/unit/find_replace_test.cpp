/*
 * Checks find and replace in table cells through CellMatcher, built once from a FindQuery and then
 * used on each cell. The tests cover which texts a query matches when case is ignored: ASCII
 * letters fold on their own, and other letters fold only through an optional CaseFold. They cover
 * how Replace rewrites each match without overlap, how ReplacedCellText applies a column's rules
 * to the new text, and how FindCell searches in reading order, wrapping and following a shown
 * column order. ReplaceAll is checked for its counts and for the cells it writes. Bytes that are
 * not UTF-8 match as themselves and never as a piece of a character.
 */
#include "table/find_replace.h"

#include "table/memory_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A stand-in for the toolkit's case table: two upper-case letters past ASCII, one of which
// lowers to an ASCII letter of another byte length.
uint32_t SmallFold(uint32_t point)
{
    // Folds just two code points and leaves the rest: 0xC9 lowers to 0xE9, both two bytes in
    // UTF-8, while 0x130 lowers to 'i', one byte, so a match and its folded form can differ in
    // length.
    switch (point)
    {
    case 0xC9: // E with acute
        return 0xE9;
    case 0x130: // capital I with dot above
        return 'i';
    default:
        return point;
    }
}

// Folds every character it is given to one letter: ASCII letters must never reach it.
uint32_t FoldEverythingToX(uint32_t) { return 'x'; }

// Without a fold, only ASCII letters are folded when case is ignored.
FindQuery Query(const std::string& text, bool matchCase, bool wholeCell, CaseFold fold = nullptr)
{
    FindQuery query;
    query.text = text;
    query.matchCase = matchCase;
    query.wholeCell = wholeCell;
    query.fold = fold;
    return query;
}

// A table that remembers which cells were written.
class WriteLog : public MemoryTable
{
public:
    using MemoryTable::MemoryTable;
    // Logs the cell before storing the text, so a test sees every cell written and in what order.
    void SetCell(int row, int col, const std::string& text) override
    {
        writes.emplace_back(row, col);
        MemoryTable::SetCell(row, col, text);
    }
    std::vector<std::pair<int, int>> writes;
};

const std::string kEAcute = "\xc3\xa9";      // é
const std::string kCapEAcute = "\xc3\x89";   // É
const std::string kCapIWithDot = "\xc4\xb0"; // İ
} // namespace

TEST(FindReplace, WhichCellsMatch)
{
    const struct
    {
        const char* what;
        FindQuery query;
        std::string cell;
        bool matches;
    } cases[] = {
        {"substring, case ignored", Query("cue", false, false), "Next Cue 1", true},
        {"substring, case matters", Query("cue", true, false), "Next Cue 1", false},
        {"substring, same case", Query("Cue", true, false), "Next Cue 1", true},
        {"whole cell, case ignored", Query("CUE 1", false, true), "cue 1", true},
        {"whole cell needs the entire text", Query("cue", false, true), "cue 1", false},
        {"whole cell, case matters", Query("cue 1", true, true), "Cue 1", false},
        {"only letters fold", Query("[", false, false), "{", false},
        {"empty search, substring", Query("", false, false), "anything", false},
        {"empty search, whole cell of an empty cell", Query("", false, true), "", false},
        {"empty cell", Query("a", false, false), "", false},
        {"stray byte matches itself", Query("\xff", true, false), "a\xff!", true},
        {"stray byte, case ignored", Query("\xff", false, false), "A\xff", true},
        {"stray byte is no piece of a character", Query("\xa9", true, false), kEAcute, false},
        {"stray byte is no piece of a character, case ignored", Query("\xa9", false, false),
         kEAcute, false},
        {"character after a stray lead byte", Query(kEAcute, true, false), "\xe0" + kEAcute, true},
        {"character after a stray lead byte, case ignored", Query(kEAcute, false, false),
         "\xe0" + kEAcute, true},
        {"whole cell of stray bytes", Query("\xfe\xff", true, true), "\xfe\xff", true},
        {"past ASCII without a fold", Query(kEAcute, false, false), kCapEAcute, false},
        {"past ASCII with a fold", Query(kEAcute, false, false, SmallFold), "CAF" + kCapEAcute,
         true},
        {"a search text that folds to ASCII matches an ASCII cell",
         Query(kCapIWithDot, false, false, SmallFold), "hi", true},
        {"a search text past ASCII never matches an ASCII cell", Query(kEAcute, false, false),
         "cafe", false},
        {"a fold is not used when case matters", Query(kEAcute, true, false, SmallFold), kCapEAcute,
         false},
        {"ASCII letters fold without the caller's fold",
         Query("a", false, false, FoldEverythingToX), "b", false},
        {"ASCII letters fold before the caller's fold",
         Query("ABC", false, true, FoldEverythingToX), "abc", true},
    };
    // An empty search never matches, not even an empty cell; the caller's fold is used only when
    // case is ignored and never for ASCII letters, so "a" does not match "b" even with a fold that
    // maps everything to x.
    for (const auto& c : cases)
        EXPECT_EQ(CellMatcher(c.query).Matches(c.cell), c.matches) << c.what;
}

TEST(FindReplace, ReplacesEveryOccurrenceOrTheWholeCell)
{
    const struct
    {
        const char* what;
        FindQuery query;
        std::string with;
        std::string cell;
        std::string result;
        // The count written through the pointer; 0 when nothing matches.
        int count;
    } cases[] = {
        {"every occurrence", Query("a", true, false), "b", "banana", "bbnbnb", 3},
        {"case ignored", Query("AN", false, false), "-", "Banana", "B--a", 2},
        {"not overlapping, left to right", Query("aa", true, false), "x", "aaaaa", "xxa", 2},
        {"with the empty text", Query("na", false, false), "", "banana", "ba", 2},
        {"longer replacement", Query("a", false, false), "AAA", "xax", "xAAAx", 1},
        {"no match", Query("z", false, false), "q", "banana", "banana", 0},
        {"whole cell", Query("banana", false, true), "fig", "BANANA", "fig", 1},
        {"whole cell emptied", Query("banana", false, true), "", "banana", "", 1},
        {"whole cell, no match", Query("banan", false, true), "fig", "banana", "banana", 0},
        {"characters of two bytes", Query(kCapEAcute, false, false, SmallFold), "e",
         "Caf" + kEAcute + " " + kEAcute + "!", "Cafe e!", 2},
        {"a fold that changes the byte length", Query("i", false, false, SmallFold), "I",
         kCapIWithDot + "x" + kCapIWithDot, "IxI", 2},
        {"stray bytes kept around a match", Query("b", false, false), "B", "\xff-b\xfe",
         "\xff-B\xfe", 1},
        {"stray byte replaced", Query("\xff", true, false), "y", "x\xffz\xff", "xyzy", 2},
        {"empty search changes nothing", Query("", false, false), "x", "banana", "banana", 0},
    };
    for (const auto& c : cases)
    {
        int count = -1;
        // Matches are taken left to right without overlap: in "aaaaa", "aa" matches at bytes 0 and
        // 2, giving "xxa" and a count of 2.
        EXPECT_EQ(CellMatcher(c.query).Replace(c.cell, c.with, &count), c.result) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
    }
}

TEST(FindReplace, ReplacedTextFollowsTheColumnsRules)
{
    const struct
    {
        const char* what;
        FindQuery query;
        std::string label;
        std::string cell;
        std::string with;
        // nullopt when the cell does not match.
        std::optional<std::string> result;
    } cases[] = {
        {"colon-free time takes the timecode form", Query("00:00:10:00", false, true),
         "Start(time)", "00:00:10:00", "1234", std::string("00:00:12:34")},
        {"date columns too", Query("x", false, false), "Day(date)", "x", "5",
         std::string("00:00:00:05")},
        {"a text with a colon stays", Query("10", false, false), "Start(time)", "00:00:10:00", "20",
         std::string("00:00:20:00")},
        {"emptied stays empty", Query("00:00:10:00", false, true), "Start(time)", "00:00:10:00", "",
         std::string()},
        {"plain columns keep digits", Query("x", false, true), "Cue", "x", "1234",
         std::string("1234")},
        {"line breaks become spaces", Query("a", false, false), "Cue", "bab", "x\r\ny",
         std::string("bx  yb")},
        {"no match, no text", Query("z", false, false), "Start(time)", "00:00:10:00", "1",
         std::nullopt},
    };
    // In (time) and (date) columns a colon-free result becomes a timecode ("1234" gives
    // "00:00:12:34", "5" gives "00:00:00:05"); a result with a colon or an empty one is kept; CR
    // and LF each become a space in any column.
    for (const auto& c : cases)
        EXPECT_EQ(ReplacedCellText(CellMatcher(c.query), c.label, c.cell, c.with), c.result)
            << c.what;
}

TEST(FindReplace, FindsTheNextAndPreviousCellInReadingOrderAndWraps)
{
    MemoryTable table(3, 3);
    table.SetCell(0, 0, "alpha");
    table.SetCell(0, 2, "beta");
    table.SetCell(1, 1, "Alpha");
    table.SetCell(2, 0, "gamma");
    table.SetCell(2, 2, "alphabet");
    // Short names for the two directions in the cases below.
    constexpr FindDirection kNext = FindDirection::Next;
    constexpr FindDirection kPrevious = FindDirection::Previous;

    const struct
    {
        const char* what;
        FindQuery query;
        int row, col;
        FindDirection direction;
        bool found;
        int foundRow, foundCol;
        // True when the search passed the end (Next) or the start (Previous) before finding.
        bool wrapped;
    } cases[] = {
        {"next, further on the row below", Query("alpha", false, false), 0, 0, kNext, true, 1, 1,
         false},
        {"next, on the last row", Query("alpha", false, false), 1, 1, kNext, true, 2, 2, false},
        {"next from the last match wraps", Query("alpha", false, false), 2, 2, kNext, true, 0, 0,
         true},
        {"previous from the first match wraps", Query("alpha", false, false), 0, 0, kPrevious, true,
         2, 2, true},
        {"previous", Query("alpha", false, false), 2, 2, kPrevious, true, 1, 1, false},
        {"case matters", Query("alpha", true, false), 0, 0, kNext, true, 2, 2, false},
        {"whole cell", Query("alpha", false, true), 0, 0, kNext, true, 1, 1, false},
        {"whole cell wraps past a partial match", Query("alpha", true, true), 0, 1, kNext, true, 0,
         0, true},
        {"the start cell alone matches: found last", Query("gamma", false, false), 2, 0, kNext,
         true, 2, 0, true},
        {"from an empty cell", Query("beta", false, false), 0, 1, kNext, true, 0, 2, false},
        {"start outside, next: the first cell", Query("alpha", false, false), -1, -1, kNext, true,
         0, 0, false},
        {"start outside, previous: the last cell", Query("alpha", false, false), -1, -1, kPrevious,
         true, 2, 2, false},
        {"not found", Query("delta", false, false), 1, 1, kNext, false, -1, -1, false},
        {"empty search", Query("", false, false), 0, 0, kNext, false, -1, -1, false},
    };
    for (const auto& c : cases)
    {
        // The search begins after the start cell, so the start cell is found only after a full
        // wrap ("gamma"); a start of -1, -1 means before the first cell for Next or after the last
        // for Previous, with no wrap; nothing found gives -1, -1.
        const FoundCell found = FindCell(table, CellMatcher(c.query), c.row, c.col, c.direction);
        EXPECT_EQ(found.found, c.found) << c.what;
        EXPECT_EQ(found.row, c.foundRow) << c.what;
        EXPECT_EQ(found.col, c.foundCol) << c.what;
        EXPECT_EQ(found.wrapped, c.wrapped) << c.what;
    }
}

TEST(FindReplace, ReadingOrderFollowsTheColumnsAsShown)
{
    MemoryTable table(2, 3);
    table.SetCell(0, 0, "cue a");
    table.SetCell(0, 1, "cue b");
    table.SetCell(0, 2, "cue c");
    const CellMatcher matcher(Query("cue", false, false));
    // Shown left to right: column 2, column 0, column 1.
    const std::vector<int> moved = {2, 0, 1};
    const struct
    {
        const char* what;
        std::vector<int> order;
        int col;
        FindDirection direction;
        int foundCol;
        bool wrapped;
    } cases[] = {
        {"next on screen", moved, 2, FindDirection::Next, 0, false},
        {"next on screen, from the middle", moved, 0, FindDirection::Next, 1, false},
        {"next from the rightmost wraps", moved, 1, FindDirection::Next, 2, true},
        {"previous on screen", moved, 1, FindDirection::Previous, 0, false},
        {"previous from the leftmost wraps", moved, 2, FindDirection::Previous, 1, true},
        {"index order", {}, 2, FindDirection::Next, 0, true},
        {"an order that repeats a column counts as index order",
         {2, 2, 1},
         0,
         FindDirection::Next,
         1,
         false},
        {"an order too short counts as index order", {2, 0}, 0, FindDirection::Next, 1, false},
    };
    for (const auto& c : cases)
    {
        // The order lists the columns as shown; an order that is not every column exactly once is
        // ignored in favour of index order, so from column 0 Next finds column 1. With an empty
        // order, from (0,2) Next passes the empty row 1 and wraps to (0,0).
        const FoundCell found = FindCell(table, matcher, 0, c.col, c.direction, c.order);
        EXPECT_TRUE(found.found) << c.what;
        EXPECT_EQ(found.row, 0) << c.what;
        EXPECT_EQ(found.col, c.foundCol) << c.what;
        EXPECT_EQ(found.wrapped, c.wrapped) << c.what;
    }
}

TEST(FindReplace, FindInAnEmptyTableFindsNothing)
{
    const MemoryTable table(0, 0);
    // A 0 by 0 table finds nothing, even from a start of 0, 0.
    EXPECT_FALSE(
        FindCell(table, CellMatcher(Query("a", false, false)), 0, 0, FindDirection::Next).found);
}

TEST(FindReplace, ReplaceAllWritesOnlyTheCellsItChanges)
{
    // Column 1 is labelled as a time column, so replacements there are normalised.
    WriteLog table(3, 3);
    table.SetColLabel(1, "Start(time)");
    table.SetCell(0, 0, "Intro music");
    table.SetCell(0, 1, "00:00:10:00");
    table.SetCell(1, 0, "intro");       // the replacement leaves it as it was
    table.SetCell(1, 2, "outro");       // no match
    table.SetCell(2, 1, "00:00:20:00"); // no match
    table.SetCell(2, 2, "INTRO INTRO");
    table.writes.clear();

    const CellMatcher matcher(Query("intro", false, false));
    // Three cells match, counted once each though (2,2) holds two matches; the new text leaves
    // (1,0) as it was, so only two cells change and only those two are written.
    const ReplaceCount count = ReplaceAll(table, matcher, "intro");
    EXPECT_EQ(count.matched, 3);
    EXPECT_EQ(count.changed, 2);
    EXPECT_EQ(table.Cell(0, 0), "intro music");
    EXPECT_EQ(table.Cell(1, 0), "intro");
    EXPECT_EQ(table.Cell(2, 2), "intro intro");
    EXPECT_EQ(table.writes, (std::vector<std::pair<int, int>>{{0, 0}, {2, 2}}));

    // In the time column the result is normalised as typing would do it.
    table.writes.clear();
    // Whole cell with case matching, in the time column: "1500" becomes "00:00:15:00".
    const ReplaceCount times =
        ReplaceAll(table, CellMatcher(Query("00:00:10:00", true, true)), "1500");
    EXPECT_EQ(times.matched, 1);
    EXPECT_EQ(times.changed, 1);
    EXPECT_EQ(table.Cell(0, 1), "00:00:15:00");
    EXPECT_EQ(table.writes, (std::vector<std::pair<int, int>>{{0, 1}}));

    // An empty search replaces nothing and writes nothing.
    table.writes.clear();
    // An empty search matches no cell, so nothing is counted or written.
    const ReplaceCount none = ReplaceAll(table, CellMatcher(Query("", false, false)), "x");
    EXPECT_EQ(none.matched, 0);
    EXPECT_EQ(none.changed, 0);
    EXPECT_TRUE(table.writes.empty());
}
