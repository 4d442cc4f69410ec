// The part of a text the grid draws: the text itself within the bounds, the lines that reach into
// the height and the characters that reach past the width of longer ones, and a cost that
// depends on what is kept, not on the text's length.
#include "table/shown_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A font of fixed advances: 7 pixels a character, none for a combining mark; lines 10 pixels
// high, 14 where they hold a CJK character.
constexpr int kAdvance = 7;
constexpr int kLineHeight = 10;
constexpr int kTallLineHeight = 14;

bool IsCombining(wchar_t c) { return c >= 0x0300 && c <= 0x036F; }

struct FakeFont
{
    size_t calls = 0;
    size_t longestPiece = 0;

    PieceSize Measure(std::wstring_view piece)
    {
        ++calls;
        longestPiece = std::max(longestPiece, piece.size());
        PieceSize size{0, kLineHeight};
        for (wchar_t c : piece)
        {
            size.width += IsCombining(c) ? 0 : kAdvance;
            if (c >= 0x4E00 && c <= 0x9FFF)
                size.height = kTallLineHeight;
        }
        return size;
    }
    MeasurePiece Measurer()
    {
        return [this](std::wstring_view piece) { return Measure(piece); };
    }
};

std::wstring Joined(std::wstring_view text, const ShownText& shown)
{
    std::wstring joined;
    for (const TextPiece& piece : shown.pieces)
        joined += text.substr(piece.start, piece.length);
    return joined;
}

// The lines as the toolkit's grid splits them (wxGrid::StringToLines): CR LF and lone CR become
// LF, and a break at the end starts no further line.
std::vector<std::wstring> ToolkitLines(std::wstring text)
{
    std::wstring unix;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == L'\r')
        {
            unix += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        }
        else
            unix += text[i];
    }
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < unix.size())
    {
        const size_t at = unix.find(L'\n', start);
        if (at == std::wstring::npos)
            break;
        lines.push_back(unix.substr(start, at - start));
        start = at + 1;
    }
    if (start < unix.size())
        lines.push_back(unix.substr(start));
    return lines;
}

ShowingArea Area(int width, int height, bool allLines = false)
{
    ShowingArea area;
    area.width = width;
    area.height = height;
    area.allLines = allLines;
    area.emptyLineHeight = 3;
    return area;
}

std::wstring Repeated(wchar_t c, size_t n) { return std::wstring(n, c); }

// What is kept of a line alone.
size_t KeptOf(const std::wstring& line, int width)
{
    FakeFont font;
    return FindShownText(line, Area(width, 1000), font.Measurer()).Length();
}
} // namespace

// Texts within the bounds are drawn as they are: the pieces put together give the text back,
// line breaks and all, and the widest line is the widest of the toolkit's own lines.
TEST(ShownText, OrdinaryTextsAreKeptWhole)
{
    const std::wstring cases[] = {
        L"",
        L"Cue 1",
        L"a\n",
        L"a\n\n",
        L"\n",
        L"\r\n",
        L"a\rb",
        L"a\r\nb",
        L"\r\r\n",
        L"one\ntwo\r\nthree\rfour",
        L"e\u0301t\u00e9 \u65e5\u672c\u8a9e",
        L"\u05e9\u05dc\u05d5\u05dd world",
        Repeated(L'x', kWholeLineChars),
        Repeated(L'x', kWholeLineChars) + L"\n" + Repeated(L'y', kWholeLineChars),
    };
    for (const std::wstring& text : cases)
    {
        FakeFont font;
        const ShownText shown = FindShownText(text, Area(80, 1000), font.Measurer());
        EXPECT_EQ(Joined(text, shown), text) << text.size();
        EXPECT_FALSE(shown.cutLine);
        EXPECT_FALSE(shown.droppedLines);
        int widest = 0;
        for (const std::wstring& line : ToolkitLines(text))
            widest = std::max(widest, font.Measure(line).width);
        EXPECT_EQ(shown.widest, widest) << text.size();
        EXPECT_EQ(shown.Length(), text.size());
    }
}

// Lines whose top is below the height never show; one more is kept for ink that stands out of
// its line. The hidden ones still count for the widest line, as the toolkit measures them all.
TEST(ShownText, LinesBelowTheHeightAreLeftOutButOne)
{
    struct Case
    {
        std::wstring text;
        int height;
        std::wstring shown;
        bool dropped;
        int widest;
    };
    const Case cases[] = {
        {L"1\n2\n3\n4\n5", 25, L"1\n2\n3\n4\n", true, kAdvance},
        {L"1\n2\n3\n4\nwide line", 25, L"1\n2\n3\n4\n", true, 9 * kAdvance},
        {L"1\r\n2\r3\r\n4\r\n5", 25, L"1\r\n2\r3\r\n4\r\n", true, kAdvance},
        {L"1\n2\n3\n4", 25, L"1\n2\n3\n4", false, kAdvance},
        // Empty lines take the empty line height: tops 0, 3, 6, 9 and 12.
        {L"\n\n\n\nx\ny", 10, L"\n\n\n\nx\n", true, kAdvance},
        // A CJK line is taller and pushes the next one down: tops 0, 14, 24.
        {L"\u65e5\nb\nc\nd", 20, L"\u65e5\nb\nc\n", true, kAdvance},
        {L"one line", 0, L"one line", false, 8 * kAdvance},
    };
    for (const Case& c : cases)
    {
        FakeFont font;
        const ShownText shown = FindShownText(c.text, Area(500, c.height), font.Measurer());
        EXPECT_EQ(Joined(c.text, shown), c.shown) << c.text.size();
        EXPECT_EQ(shown.droppedLines, c.dropped);
        EXPECT_EQ(shown.widest, c.widest);
    }
}

// Centred or bottom-aligned lines all count, up to the most kept.
TEST(ShownText, AllLinesCountUpToTheMost)
{
    for (const size_t lines :
         {size_t{1}, size_t{2}, kMaxShownLines, kMaxShownLines + 1, size_t{1000}})
    {
        std::wstring text;
        for (size_t i = 0; i < lines; ++i)
            text += L"line\n";
        FakeFont font;
        const ShownText shown = FindShownText(text, Area(500, 20, true), font.Measurer());
        const std::vector<std::wstring> kept = ToolkitLines(Joined(text, shown));
        EXPECT_EQ(kept.size(), std::min(lines, kMaxShownLines)) << lines;
        EXPECT_EQ(shown.droppedLines, lines > kMaxShownLines) << lines;
    }
}

// A long line keeps a beginning that reaches past the width with pixels and characters to
// spare, and about what that needs: the toolkit lays the kept part out for every cell the text
// runs over, and a longer one costs no more to draw.
TEST(ShownText, LongLineKeepsWhatReachesPastTheWidth)
{
    const std::wstring line = Repeated(L'a', 100000);
    for (const int width : {0, 100, 700, 5000, 20000})
    {
        FakeFont font;
        const ShownText shown = FindShownText(line, Area(width, 1000), font.Measurer());
        ASSERT_EQ(shown.pieces.size(), 1u);
        const size_t kept = shown.pieces[0].length;
        EXPECT_EQ(shown.pieces[0].start, 0u);
        EXPECT_TRUE(shown.cutLine);
        EXPECT_GT(shown.widest, width);
        const size_t needed = static_cast<size_t>(width + kSparePixels) / kAdvance + 1;
        EXPECT_GE(kept, needed + kSpareChars) << width;
        EXPECT_LE(kept, needed + 2 + kSpareChars) << width;
    }
}

// Where even the most characters kept do not reach past the width, the line is cut there.
TEST(ShownText, LineThatNeverReachesTheWidthIsCutAtTheMost)
{
    const struct
    {
        std::wstring line;
        int width;
    } cases[] = {
        {Repeated(L'a', 100000), 1000000},
        {L"e" + Repeated(L'\u0301', 100000), 100},
    };
    for (const auto& c : cases)
    {
        FakeFont font;
        const ShownText shown = FindShownText(c.line, Area(c.width, 1000), font.Measurer());
        EXPECT_EQ(shown.Length(), kMaxShownLineChars);
        EXPECT_TRUE(shown.cutLine);
        EXPECT_GT(shown.widest, c.width);
    }
}

// A line that ends within what would be kept of it is kept whole, and measured whole.
TEST(ShownText, LineEndingWithinWhatIsKeptStaysWhole)
{
    const struct
    {
        size_t length;
        int width;
    } cases[] = {
        {kWholeLineChars + 6, 7000}, // within the spare characters
        {1035, 7000},                // where they end
        {1500, 20000},               // before the next longer beginning is measured
        {kMaxShownLineChars - 1, 1000000},
    };
    for (const auto& c : cases)
    {
        const std::wstring text = Repeated(L'b', c.length) + L"\nnext";
        FakeFont font;
        const ShownText shown = FindShownText(text, Area(c.width, 15), font.Measurer());
        EXPECT_EQ(Joined(text, shown), text) << c.length;
        EXPECT_FALSE(shown.cutLine) << c.length;
        EXPECT_EQ(shown.widest, static_cast<int>(c.length) * kAdvance);
    }
}

// Right-to-left characters change the order on screen of those around them, so a line holding
// them in its kept part is kept up to the most characters; one holding them only past the cut
// is cut as any other.
TEST(ShownText, RightToLeftTextIsKeptLonger)
{
    const struct
    {
        std::wstring line;
        size_t kept;
        bool cut;
    } cases[] = {
        {Repeated(L'\u05d0', 100000), kMaxShownLineChars, true},
        {Repeated(L'\u0627', 5000), 5000, false},
        {L"abc" + Repeated(L'\u202e', 1) + Repeated(L'a', 100000), kMaxShownLineChars, true},
        {Repeated(L'a', 5000) + Repeated(L'\u05d0', 5000), KeptOf(Repeated(L'a', 10000), 100),
         true},
    };
    for (const auto& c : cases)
    {
        FakeFont font;
        const ShownText shown = FindShownText(c.line, Area(100, 15), font.Measurer());
        EXPECT_EQ(shown.Length(), c.kept) << c.line.size();
        EXPECT_EQ(shown.cutLine, c.cut);
    }
}

// A cut line keeps its own line break, and the lines after it that show are kept as they are.
TEST(ShownText, LinesAfterACutLineStillShow)
{
    for (const std::wstring separator : {L"\n", L"\r\n", L"\r"})
    {
        const std::wstring text =
            Repeated(L'a', 100000) + separator + L"second" + separator + L"third\nfourth\nfifth";
        FakeFont font;
        const ShownText shown = FindShownText(text, Area(100, 25), font.Measurer());
        EXPECT_EQ(Joined(text, shown), Repeated(L'a', KeptOf(Repeated(L'a', 100000), 100)) +
                                           separator + L"second" + separator + L"third\nfourth\n");
        EXPECT_TRUE(shown.cutLine);
        EXPECT_TRUE(shown.droppedLines);
    }
}

// However long the text, the pieces measured are bounded, and so is their number: once a line is
// known to reach past the width, no further hidden line is measured.
TEST(ShownText, MeasuringIsBoundedWhateverTheLength)
{
    const std::wstring longLine = Repeated(L'z', 4 << 20);
    std::wstring manyLines;
    for (int i = 0; i < 200000; ++i)
        manyLines += L"line of text\n";
    const struct
    {
        std::wstring text;
        ShowingArea area;
        size_t maxCalls;
    } cases[] = {
        {longLine, Area(1000, 20), 2},
        {longLine + L"\n" + longLine, Area(1000, 20), 4},
        {L"short\n" + longLine + L"\n" + manyLines, Area(1000, 5), 3},
        {manyLines, Area(1000, 20), kMaxShownLines},
        {manyLines, Area(1000, 20, true), kMaxShownLines},
        {Repeated(L'\u0301', 4 << 20), Area(100, 20), 8},
    };
    for (const auto& c : cases)
    {
        FakeFont font;
        const ShownText shown = FindShownText(c.text, c.area, font.Measurer());
        EXPECT_LE(font.calls, c.maxCalls) << c.text.size();
        EXPECT_LE(font.longestPiece, kMaxShownLineChars);
        EXPECT_LE(shown.Length(), kMaxShownLines * (kMaxShownLineChars + 2));
    }
}

TEST(ShownText, FindLineBreakFindsTheFirstBreakInTheRange)
{
    const struct
    {
        std::wstring text;
        size_t from, to, found;
    } cases[] = {
        {L"", 0, 10, 0},      {L"abc", 0, 3, 3},    {L"a\nb", 0, 3, 1},    {L"a\rb", 0, 3, 1},
        {L"ab\n\r", 0, 4, 2}, {L"ab\r\n", 0, 4, 2}, {L"a\nb\nc", 2, 5, 3}, {L"a\nb\nc", 2, 3, 3},
        {L"abc\n", 0, 2, 2},  {L"abc", 1, 100, 3},  {L"a\nb", 5, 9, 3},    {L"x\r", 1, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLineBreak(c.text, c.from, c.to), c.found) << c.from << " " << c.to;

    // Long texts are searched a block at a time: against a plain search, breaks in and across
    // blocks, from any start to any end.
    const auto plainSearch = [](const std::wstring& text, size_t from, size_t to) {
        to = std::min(to, text.size());
        for (size_t i = from; i < to; ++i)
            if (text[i] == L'\n' || text[i] == L'\r')
                return i;
        return to;
    };
    const std::vector<std::vector<size_t>> breaks = {{},    {0},   {63},       {64}, {65, 200},
                                                     {127}, {128}, {100, 101}, {299}};
    for (const std::vector<size_t>& at : breaks)
    {
        std::wstring text(300, L'x');
        for (size_t i = 0; i < at.size(); ++i)
            text[at[i]] = i % 2 ? L'\n' : L'\r';
        for (const size_t from : {0, 1, 5, 63, 64, 70, 150, 300})
            for (const size_t to : {0, 64, 100, 128, 299, 300, 400})
                EXPECT_EQ(FindLineBreak(text, from, to), plainSearch(text, from, to))
                    << from << " " << to;
    }
}

TEST(ShownText, RightToLeftCharacters)
{
    for (wchar_t c : {L'\u05d0', L'\u0627', L'\u0710', L'\ufb1d', L'\ufe70', L'\u200f', L'\u202b',
                      L'\u2067', static_cast<wchar_t>(0x10900), static_cast<wchar_t>(0x1e900)})
        EXPECT_TRUE(IsRightToLeft(c)) << static_cast<unsigned>(c);
    for (wchar_t c : {L'a', L' ', L'1', L'\u00e9', L'\u0301', L'\u65e5', L'\u058f', L'\u0900',
                      L'\ufeff', static_cast<wchar_t>(0x100041)})
        EXPECT_FALSE(IsRightToLeft(c)) << static_cast<unsigned>(c);
}
