#include "table/shown_text.h"

#include <algorithm>
#include <cstdint>

size_t ShownText::Length() const
{
    size_t length = 0;
    for (const TextPiece& piece : pieces)
        length += piece.length;
    return length;
}

size_t FindLineBreak(std::wstring_view text, size_t from, size_t to)
{
    to = std::min(to, text.size());
    const wchar_t* chars = text.data();
    // One pass over blocks of a fixed size with no exit inside, which compilers turn into
    // vector compares: a line of megabytes is searched at every repaint of its cell.
    constexpr size_t kBlock = 64;
    size_t at = from;
    for (; at + kBlock <= to; at += kBlock)
    {
        uint32_t found = 0;
        for (size_t k = 0; k < kBlock; ++k)
            found |= static_cast<uint32_t>(chars[at + k] == L'\n') |
                     static_cast<uint32_t>(chars[at + k] == L'\r');
        if (found)
            break;
    }
    for (; at < to; ++at)
        if (chars[at] == L'\n' || chars[at] == L'\r')
            return at;
    return to;
}

bool IsRightToLeft(wchar_t c)
{
    const auto point = static_cast<uint32_t>(c);
    return (point >= 0x0590 && point <= 0x08FF) ||   // Hebrew, Arabic, Syriac, Thaana, N'Ko ...
           (point >= 0xFB1D && point <= 0xFDFF) ||   // Hebrew and Arabic presentation forms
           (point >= 0xFE70 && point <= 0xFEFE) ||   // Arabic presentation forms B
           (point >= 0x10800 && point <= 0x10FFF) || // historic right-to-left scripts
           (point >= 0x1E800 && point <= 0x1EFFF) || // Mende Kikakui, Adlam, Arabic symbols
           point == 0x200E || point == 0x200F ||     // directional marks
           (point >= 0x202A && point <= 0x202E) ||   // embeddings and overrides
           (point >= 0x2066 && point <= 0x2069);     // isolates
}

namespace
{
// What is kept of one line and the size measured of it.
struct KeptLine
{
    size_t kept = 0;
    bool whole = true;
    PieceSize size;
};

bool HasRightToLeft(std::wstring_view piece)
{
    return std::any_of(piece.begin(), piece.end(), IsRightToLeft);
}

// The line that starts at start, measured in longer and longer beginnings until one reaches past
// the width. The line's end is looked for only as far as the beginnings go, so a line of
// megabytes costs what its first few thousand characters cost.
KeptLine KeepOfLine(std::wstring_view text, size_t start, int width, const MeasurePiece& measure)
{
    const auto beginning = [&](size_t n) { return text.substr(start, n); };
    const auto whole = [&](size_t length) {
        return KeptLine{length, true, measure(beginning(length))};
    };

    size_t known = FindLineBreak(text, start, start + kWholeLineChars + 1) - start;
    if (known <= kWholeLineChars)
        return whole(known);
    // known characters of the line hold no break. Whether it goes on past want characters:
    // when not, known is its length.
    const auto goesOn = [&](size_t want) {
        if (known < want)
            known = FindLineBreak(text, start + known, start + want) - start;
        return known >= want;
    };

    size_t n = kWholeLineChars;
    for (;;)
    {
        PieceSize size = measure(beginning(n));
        const bool past = size.width > width + kSparePixels;
        if (past && size.width > 0)
        {
            // As many characters as reach past the width at the beginning's mean advance are
            // usually far fewer: the toolkit lays the kept part out again for every cell the
            // text runs over.
            const size_t fewer = static_cast<size_t>(
                static_cast<double>(n) * (width + kSparePixels + 1) / size.width + 1);
            if (fewer < n)
                if (const PieceSize shorter = measure(beginning(fewer));
                    shorter.width > width + kSparePixels)
                {
                    n = fewer;
                    size = shorter;
                }
        }
        if (past || n >= kMaxShownLineChars)
        {
            size_t kept = past ? n + kSpareChars : n;
            if (!goesOn(kept + 1))
                return whole(known);
            if (kept < kMaxShownLineChars && HasRightToLeft(beginning(kept)))
            {
                kept = kMaxShownLineChars;
                if (!goesOn(kept + 1))
                    return whole(known);
            }
            // A line cut short counts as reaching past the width, whatever its beginning measured.
            PieceSize cut = size;
            cut.width = std::max(cut.width, width + kSparePixels + 1);
            return KeptLine{kept, false, cut};
        }
        const size_t next = std::min(2 * n, kMaxShownLineChars);
        if (!goesOn(next + 1))
            return whole(known);
        n = next;
    }
}

void Append(std::vector<TextPiece>& pieces, size_t start, size_t length)
{
    if (length == 0)
        return;
    if (!pieces.empty() && pieces.back().start + pieces.back().length == start)
        pieces.back().length += length;
    else
        pieces.push_back({start, length});
}

bool IsBreak(wchar_t c) { return c == L'\n' || c == L'\r'; }
} // namespace

ShownText FindShownText(std::wstring_view text, const ShowingArea& area,
                        const MeasurePiece& measure)
{
    ShownText shown;
    size_t shownLines = 0;
    size_t measured = 0;
    int top = 0;             // of the next line, from the first line's top
    bool showing = true;     // lines may still show
    bool extraShown = false; // the line below the area's height, kept for ink that stands out
    bool widthKnown = false; // a measured line reaches past the area's width
    const auto nextShows = [&] {
        return showing && shownLines < kMaxShownLines &&
               (area.allLines || top < area.height || !extraShown);
    };

    size_t start = 0;
    while (start < text.size())
    {
        const bool shows = nextShows();
        if (!shows)
        {
            showing = false;
            shown.droppedLines = true;
            if (widthKnown || measured >= kMaxShownLines)
                break;
        }
        else if (!area.allLines && top >= area.height)
            extraShown = true;

        const KeptLine line = IsBreak(text[start]) ? KeptLine{0, true, {0, area.emptyLineHeight}}
                                                   : KeepOfLine(text, start, area.width, measure);
        ++measured;
        shown.widest = std::max(shown.widest, line.size.width);
        widthKnown = widthKnown || shown.widest > area.width;
        if (shows)
        {
            ++shownLines;
            top += line.size.height;
            shown.cutLine = shown.cutLine || !line.whole;
        }
        const bool wantNext = nextShows() || (!widthKnown && measured < kMaxShownLines);

        // Where the line ends: a cut line is searched to its end only when another line is
        // wanted.
        size_t end = start + line.kept;
        if (!line.whole)
        {
            if (!wantNext)
            {
                if (shows)
                    Append(shown.pieces, start, line.kept);
                shown.droppedLines = true; // as far as anyone looked
                break;
            }
            end = FindLineBreak(text, end, text.size());
        }
        size_t next = end;
        if (next < text.size())
            next +=
                text[next] == L'\r' && next + 1 < text.size() && text[next + 1] == L'\n' ? 2 : 1;
        if (shows)
        {
            Append(shown.pieces, start, line.kept);
            Append(shown.pieces, end, next - end);
        }
        start = next;
        if (!wantNext)
        {
            shown.droppedLines = shown.droppedLines || start < text.size();
            break;
        }
    }
    return shown;
}
