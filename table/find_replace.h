// Find and Replace over cell texts: whether a cell matches what is searched for, the next or
// previous matching cell in reading order, and the text a replacement leaves in a cell.
//
// Texts are compared character by character, a character being one well-formed UTF-8 sequence
// or one byte that is part of none (so a stray byte matches only the same stray byte, never a
// piece of a character). When case does not matter, ASCII letters are compared as lower case
// here; other characters go through the caller's fold, since a full Unicode case table belongs
// to the toolkit's side. Without a fold only ASCII letters ignore case.
#ifndef TAVREL_FIND_REPLACE_H
#define TAVREL_FIND_REPLACE_H

#include "table/table_access.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The character a code point past ASCII is compared as when case does not matter.
using CaseFold = uint32_t (*)(uint32_t point);

struct FindQuery
{
    std::string text; // what is searched for, as cell bytes
    bool matchCase = false;
    bool wholeCell = false; // the cell's entire text equals it; otherwise it occurs in the cell
    CaseFold fold = nullptr;
};

// A query made ready to test many cells.
class CellMatcher
{
public:
    explicit CellMatcher(FindQuery query);

    // An empty search text matches no cell, in either mode.
    bool IsEmpty() const { return m_query.text.empty(); }
    const FindQuery& Query() const { return m_query; }

    bool Matches(std::string_view cell) const;

    // The cell's text with the matches replaced: the whole text when it matches as a whole cell,
    // otherwise every occurrence, left to right and not overlapping. count, when given, gets the
    // number of matches replaced (0 leaves the text as it was).
    std::string Replace(std::string_view cell, std::string_view with, int* count = nullptr) const;

private:
    // The characters of a text as compared (folded when case does not matter), and where each
    // starts in the bytes, with the text's length after the last.
    void Decode(std::string_view text, std::u32string& points,
                std::vector<size_t>* starts = nullptr) const;

    FindQuery m_query;
    std::u32string m_needle; // the search text as compared
    // Matching the bytes themselves finds the same cells: the search text is well-formed and
    // case matters.
    bool m_byBytes;
    // The search text as compared, when it is all ASCII: a cell of ASCII bytes alone (most
    // cells) is then compared byte by byte, without decoding it.
    std::optional<std::string> m_asciiNeedle;
};

// What a replacement leaves in a cell of a column with this label, or nothing when the cell does
// not match. The result follows the rules for typed text: no line breaks, and in a date or time
// column a colon-free text takes the timecode form. A replacement that empties the cell leaves it
// empty, as clearing it does.
std::optional<std::string> ReplacedCellText(const CellMatcher& matcher, const std::string& label,
                                            const std::string& cell, const std::string& with);

enum class FindDirection
{
    Next,
    Previous
};

struct FoundCell
{
    bool found = false;
    int row = -1;
    int col = -1;
    bool wrapped = false; // the search went past the last cell (or, backwards, the first)
};

// The next (or previous) matching cell after (or before) the start cell in reading order: row by
// row, each row left to right. colOrder names the column shown at each place from the left; an
// empty one, or one that does not name every column, means the columns stand in index order.
// Past the end the search goes on from the other end, and the start cell itself is tried last;
// a start cell outside the table starts at the first (or, backwards, the last) cell.
FoundCell FindCell(const TableAccess& table, const CellMatcher& matcher, int row, int col,
                   FindDirection direction, const std::vector<int>& colOrder = {});

struct ReplaceCount
{
    int matched = 0; // cells that matched
    int changed = 0; // cells whose text the replacement changed
};

// Replaces the matches in every cell of the table, each cell by the rules of ReplacedCellText.
// Only cells whose text changes are written.
ReplaceCount ReplaceAll(TableAccess& table, const CellMatcher& matcher, const std::string& with);

#endif
