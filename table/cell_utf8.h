// Cell bytes as UTF-8 text, the way the window shows them, and back: the form a cell takes in a
// file meant for other programs, which expect UTF-8.
#ifndef TAVREL_CELL_UTF8_H
#define TAVREL_CELL_UTF8_H

#include "table/utf8.h"

#include <cstdint>
#include <string>
#include <string_view>

// A byte that is not part of a valid UTF-8 sequence stands for itself as the private-use
// character U+1000XX (XX the byte). The window draws such bytes as these characters, and so the
// encoded characters U+100000-U+1000FF themselves count as bytes that are not valid: each of
// their four bytes is mapped on its own, so every byte sequence has exactly one text.
constexpr uint32_t kByteMapBase = 0x100000;

// Whether the code point is one of the 256 that stand for a byte.
constexpr bool IsByteMapped(uint32_t point)
{
    return point >= kByteMapBase && point <= kByteMapBase + 0xFF;
}

// The length of the valid UTF-8 sequence at text[i] that stands for a character of its own, with
// its code point, or 0 when the byte there is one the text maps: not valid UTF-8
// (Utf8SequenceAt), or the start of an encoded byte-map character. i < text.size().
inline size_t CharacterAt(std::string_view text, size_t i, uint32_t& point)
{
    uint32_t cp = 0;
    const size_t length = Utf8SequenceAt(text, i, cp);
    if (length == 0 || IsByteMapped(cp))
        return 0;
    point = cp;
    return length;
}

// Where the first byte the text maps is, or npos when there is none: then the bytes are already
// the UTF-8 of their text.
size_t FirstMappedByte(std::string_view bytes);

// The cell's bytes as UTF-8 text: valid sequences as they are, every other byte as its
// byte-map character, encoded (F4 80 80-83 80-BF). This is also what the toolkit's UTF-8
// converter makes of the text the grid shows, so the clipboard can be given it directly.
std::string CellBytesToUtf8(std::string_view bytes);

// The way back for valid UTF-8 text: each byte-map character becomes its byte again, every
// other character stays as it is.
std::string Utf8ToCellBytes(std::string_view text);

#endif
