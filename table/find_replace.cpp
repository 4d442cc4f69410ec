/*
 * Decides whether cell texts match a FindQuery and rewrites the cells that do, then walks the
 * table for the next match and for Replace All. A CellMatcher is built once per query: its
 * constructor decodes and folds the search text and picks the cheapest comparison that gives the
 * same answer, and Matches and Replace reuse that work for each cell. ReplacedCellText applies the
 * typed-text rules to a Replace result, ReplaceAll runs it over every cell, and FindCell steps
 * through cells in displayed column order, wrapping round.
 */
#include "table/find_replace.h"

#include "table/cell_rules.h"
#include "table/utf8.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace
{
// A byte that starts no well-formed sequence is compared as a value past every code point, so
// it equals only the same stray byte.
constexpr uint32_t kStrayByteBase = 0x110000;

bool IsStray(uint32_t point) { return point >= kStrayByteBase; }

uint32_t LowerAscii(uint32_t point)
{
    return point >= 'A' && point <= 'Z' ? point + ('a' - 'A') : point;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// A cell byte and a byte of the search text as compared with case ignored: equal in lower case.
bool SameIgnoringCase(char cell, char needle)
{
    // Only the cell byte is lowered: the needle bytes come from m_needle, which Decode has already
    // folded, so an upper-case letter never reaches this comparison from the needle's side.
    return LowerAscii(static_cast<unsigned char>(cell)) == static_cast<unsigned char>(needle);
}
} // namespace

CellMatcher::CellMatcher(FindQuery query) : m_query(std::move(query)), m_byBytes(false)
{
    Decode(m_query.text, m_needle);
    // A stray byte in the search text, such as a lone continuation byte, could match inside a
    // character of the cell if bytes were searched; a whole-cell comparison cannot start
    // mid-character, which is why wholeCell also permits bytes.
    bool wellFormed = true;
    for (const char32_t point : m_needle)
        wellFormed = wellFormed && !IsStray(point);
    // With case mattering, equal bytes are equal characters; for a well-formed search text a
    // byte match also starts and ends where characters of the cell do, since a character's
    // first byte is never taken into the sequence before it.
    m_byBytes = m_query.matchCase && (wellFormed || m_query.wholeCell);
    // Stray bytes decode to values at or above kStrayByteBase, so a needle with one never gets the
    // ASCII form; each point kept here is below 0x80 and narrows to char without loss.
    if (!m_query.matchCase &&
        std::all_of(m_needle.begin(), m_needle.end(), [](char32_t point) { return point < 0x80; }))
        m_asciiNeedle = std::string(m_needle.begin(), m_needle.end());
}

void CellMatcher::Decode(std::string_view text, std::u32string& points,
                         std::vector<size_t>* starts) const
{
    points.clear();
    points.reserve(text.size());
    if (starts)
    {
        starts->clear();
        starts->reserve(text.size() + 1);
    }
    // Case is folded only when matchCase is off: ASCII letters by LowerAscii, other code points by
    // the query's fold when one is set, and otherwise left as they are.
    const bool fold = !m_query.matchCase;
    for (size_t i = 0; i < text.size();)
    {
        uint32_t point = 0;
        size_t length = Utf8SequenceAt(text, i, point);
        if (length == 0)
        {
            // A byte that begins no sequence becomes a character of its own and is never folded,
            // since this branch is taken before either fold.
            point = kStrayByteBase + static_cast<unsigned char>(text[i]);
            length = 1;
        }
        else if (fold && point < 0x80)
            point = LowerAscii(point);
        else if (fold && m_query.fold)
            point = m_query.fold(point);
        // starts gets each character's first byte and finally the text length, so it has one more
        // entry than points, and starts[k + n] is the byte just past an n-character match at k.
        if (starts)
            starts->push_back(i);
        points.push_back(static_cast<char32_t>(point));
        i += length;
    }
    if (starts)
        starts->push_back(text.size());
}

bool CellMatcher::Matches(std::string_view cell) const
{
    // The checks run from cheapest to dearest: empty query, plain byte search, byte-wise
    // comparison of an all-ASCII cell, and a full decode only for a cell holding a byte of 0x80 or
    // more.
    if (IsEmpty())
        return false;
    if (m_byBytes)
        return m_query.wholeCell ? cell == m_query.text
                                 : cell.find(m_query.text) != std::string_view::npos;
    if (IsAscii(cell))
    {
        // Every character of the cell is an ASCII byte, which folds to itself or another ASCII
        // byte: only a search text of ASCII characters can match.
        if (!m_asciiNeedle)
            return false;
        const std::string& needle = *m_asciiNeedle;
        if (m_query.wholeCell)
            return cell.size() == needle.size() &&
                   std::equal(cell.begin(), cell.end(), needle.begin(), SameIgnoringCase);
        return std::search(cell.begin(), cell.end(), needle.begin(), needle.end(),
                           SameIgnoringCase) != cell.end();
    }
    std::u32string points;
    Decode(cell, points);
    return m_query.wholeCell ? points == m_needle : points.find(m_needle) != std::u32string::npos;
}

std::string CellMatcher::Replace(std::string_view cell, std::string_view with, int* count) const
{
    int replaced = 0;
    std::string out;
    if (IsEmpty())
        out = cell;
    else if (m_query.wholeCell)
    {
        // The whole cell is replaced by with in one go, so the count is 0 or 1.
        replaced = Matches(cell) ? 1 : 0;
        out = replaced ? with : cell;
    }
    else if (m_byBytes)
    {
        size_t from = 0;
        // The search text is not empty here and from moves past each match, so the loop ends and
        // matches never overlap: in "aaa", "aa" replaced by "b" gives "ba" with a count of 1.
        for (size_t at = cell.find(m_query.text); at != std::string_view::npos;
             at = cell.find(m_query.text, from))
        {
            out.append(cell.substr(from, at - from)).append(with);
            from = at + m_query.text.size();
            ++replaced;
        }
        out.append(cell.substr(from));
    }
    else
    {
        std::u32string points;
        std::vector<size_t> starts;
        // Matching runs on folded characters, but the bytes copied come from the cell, so text
        // between matches keeps its case. For "café" (c a f C3 A9), starts is {0,1,2,3,5}; a match
        // of "é" at 3 copies bytes 0 to 3, appends with, and resumes at starts[4] = 5.
        Decode(cell, points, &starts);
        size_t fromByte = 0;
        for (size_t at = points.find(m_needle); at != std::u32string::npos;
             at = points.find(m_needle, at + m_needle.size()))
        {
            out.append(cell.substr(fromByte, starts[at] - fromByte)).append(with);
            fromByte = starts[at + m_needle.size()];
            ++replaced;
        }
        out.append(cell.substr(fromByte));
    }
    if (count)
        *count = replaced;
    return out;
}

std::optional<std::string> ReplacedCellText(const CellMatcher& matcher, const std::string& label,
                                            const std::string& cell, const std::string& with)
{
    if (!matcher.Matches(cell))
        return std::nullopt;
    // The match is tested on the original cell; the replaced text loses its line breaks before the
    // column label decides its form.
    std::string text = WithoutLineBreaks(matcher.Replace(cell, with));
    if (text.empty())
        return text;
    // When ExpandedCellText gives nothing, the replaced text stands as it is.
    if (std::optional<std::string> expanded = ExpandedCellText(label, text))
        return expanded;
    return text;
}

FoundCell FindCell(const TableAccess& table, const CellMatcher& matcher, int row, int col,
                   FindDirection direction, const std::vector<int>& colOrder)
{
    FoundCell result;
    const int rows = table.Rows();
    const int cols = table.Cols();
    if (matcher.IsEmpty() || rows <= 0 || cols <= 0)
        return result;

    // The column at each place, and the place of each column.
    std::vector<int> order = colOrder;
    std::vector<int> placeOf(static_cast<size_t>(cols), -1);
    // colOrder is used only with one entry per column, each in range and none repeated; placeOf
    // doubles as the repeat check. With 3 columns, {2,0,1} gives placeOf {1,2,0}, while {0,0,1} or
    // {0,1} falls back to index order.
    bool complete = static_cast<int>(order.size()) == cols;
    for (size_t place = 0; complete && place < order.size(); ++place)
    {
        const int index = order[place];
        complete = index >= 0 && index < cols && placeOf[static_cast<size_t>(index)] < 0;
        if (complete)
            placeOf[static_cast<size_t>(index)] = static_cast<int>(place);
    }
    if (!complete)
    {
        // placeOf may be partly filled by the failed check, so both arrays are rewritten in full.
        order.resize(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c)
            order[static_cast<size_t>(c)] = placeOf[static_cast<size_t>(c)] = c;
    }

    // Cells are numbered in reading order; a start outside the table stands just before the
    // first cell (or, backwards, just after the last), so the search goes round once unwrapped.
    const long long total = static_cast<long long>(rows) * cols;
    const bool forward = direction == FindDirection::Next;
    const bool inside = row >= 0 && row < rows && col >= 0 && col < cols;
    // A position is the row times cols plus the column's displayed place, in long long like total
    // so a large table cannot overflow int.
    const long long start =
        inside ? static_cast<long long>(row) * cols + placeOf[static_cast<size_t>(col)]
               : (forward ? -1 : total);
    // Exactly total steps visit every cell once, and the last step lands back on start. With 2
    // rows of 3 columns and a forward start at 5, step 1 gives 6, which wraps to 0 and sets
    // wrapped; an outside start at -1 reaches 0 to 5 without wrapping.
    for (long long step = 1; step <= total; ++step)
    {
        long long at = forward ? start + step : start - step;
        const bool wrapped = at < 0 || at >= total;
        if (at < 0)
            at += total;
        else if (at >= total)
            at -= total;
        const int r = static_cast<int>(at / cols);
        // at % cols is a displayed place; order turns it back into the column index the table and
        // the result use.
        const int c = order[static_cast<size_t>(at % cols)];
        if (matcher.Matches(table.Cell(r, c)))
        {
            result.found = true;
            result.row = r;
            result.col = c;
            result.wrapped = wrapped;
            return result;
        }
    }
    return result;
}

ReplaceCount ReplaceAll(TableAccess& table, const CellMatcher& matcher, const std::string& with)
{
    ReplaceCount count;
    if (matcher.IsEmpty())
        return count;
    // cols is read once, but Rows() on each pass of the row loop.
    const int cols = table.Cols();
    std::vector<std::string> labels;
    labels.reserve(static_cast<size_t>(cols > 0 ? cols : 0));
    // Labels are fetched once per column, not per cell; the reserve guards a negative count from
    // converting to a huge size_t.
    for (int c = 0; c < cols; ++c)
        labels.push_back(table.ColLabel(c));
    for (int r = 0; r < table.Rows(); ++r)
        for (int c = 0; c < cols; ++c)
        {
            const std::string cell = table.Cell(r, c);
            const std::optional<std::string> text =
                ReplacedCellText(matcher, labels[static_cast<size_t>(c)], cell, with);
            if (!text)
                continue;
            // matched counts a cell even when its replacement leaves the text unchanged; only a
            // different text is written and counted as changed.
            ++count.matched;
            if (*text != cell)
            {
                table.SetCell(r, c, *text);
                ++count.changed;
            }
        }
    return count;
}
