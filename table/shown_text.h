// The part of a cell's or a label's text that drawing it can show. The toolkit lays out the whole
// of a text to draw it, even where the cell shows a few dozen characters of a text of megabytes;
// the grid draws from the part found here instead. It is the text itself for every text of
// ordinary size, so those draw exactly as before; of a longer text it keeps the lines that reach
// into the cell's height and, of each, the characters that reach into its width with some to
// spare, so the pixels drawn are the same.
//
// Lines break where the toolkit's grid breaks them: at CR LF, at a lone CR and at LF; a break at
// the very end starts no further line. Positions count wchar_t units, as the toolkit's strings
// hold them.
#ifndef TAVREL_TABLE_SHOWN_TEXT_H
#define TAVREL_TABLE_SHOWN_TEXT_H

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// The size a piece of one line takes drawn, in pixels.
struct PieceSize
{
    int width = 0;
    int height = 0;
};
using MeasurePiece = std::function<PieceSize(std::wstring_view piece)>;

// Where a drawing of the text can show anything.
struct ShowingArea
{
    int width = 0;  // past this many pixels from its start, nothing of a line shows
    int height = 0; // past this many pixels below the first line's top, no line shows
    // No line is left out for its place: every line counts where the lines are centred or
    // aligned to the bottom (within kMaxShownLines).
    bool allLines = false;
    int emptyLineHeight = 0; // what an empty line takes (the toolkit measures no empty piece)
};

// A line of at most this many characters is kept whole.
constexpr size_t kWholeLineChars = 1024;
// The most characters kept of one line: where a line of that many characters still does not
// reach past the width (characters that take no room, such as combining marks) or holds
// right-to-left characters, whose order on screen depends on what follows them.
constexpr size_t kMaxShownLineChars = 16384;
// The most lines kept, and the most measured for the widest line.
constexpr size_t kMaxShownLines = 64;
// How far past the width the kept characters reach at least, in pixels, and how many more are
// kept after those: a glyph's ink may stand out of its box, and the characters just after the
// edge shape the ones before it (combining marks, ligatures, kerning).
constexpr int kSparePixels = 16;
constexpr size_t kSpareChars = 32;

struct TextPiece
{
    size_t start = 0;
    size_t length = 0;
};

struct ShownText
{
    // The parts of the text kept, in order: each shown line's kept characters, with its own line
    // break when it has one.
    std::vector<TextPiece> pieces;
    // The widest of the measured lines (the shown ones, and after them more until one is found
    // wider than the area, up to kMaxShownLines in all): exact when none of them was cut, else
    // greater than the area's width.
    int widest = 0;
    bool cutLine = false;      // a shown line lost its end
    bool droppedLines = false; // lines after the shown ones were left out

    size_t Length() const;
};

ShownText FindShownText(std::wstring_view text, const ShowingArea& area,
                        const MeasurePiece& measure);

// The first CR or LF in [from, to), or to when there is none.
size_t FindLineBreak(std::wstring_view text, size_t from, size_t to);

// A character of a right-to-left script or a control of the direction of text.
bool IsRightToLeft(wchar_t c);

#endif
