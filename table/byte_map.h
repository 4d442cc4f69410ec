// Cell bytes as text. A table may hold bytes that are not UTF-8 (tables written on Windows in an
// 8-bit code page); as text, each such byte becomes the private-use character U+1000XX, XX
// being the byte, so that it can be drawn and comes back as the same byte. This is the one rule
// for which bytes are kept as characters and which are mapped: the grid's conversion to the
// toolkit's strings and the clipboard's UTF-8 both follow it.
#ifndef TAVREL_BYTE_MAP_H
#define TAVREL_BYTE_MAP_H

#include "table/utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The private-use character of byte XX is kByteMapBase + XX.
constexpr uint32_t kByteMapBase = 0x100000;

inline bool IsByteMapPoint(uint32_t point)
{
    return point >= kByteMapBase && point <= kByteMapBase + 0xFF;
}

// The length of the character at bytes[i] that is kept as it is, with its code point in point;
// 0 when the byte there is mapped. Besides what Utf8SequenceAt rejects (surrogates, overlong
// forms, code points past U+10FFFF), the byte-map range itself counts as invalid, so every
// character of the text comes back as the same bytes. i < bytes.size().
inline size_t KeptSequenceAt(std::string_view bytes, size_t i, uint32_t& point)
{
    uint32_t cp = 0;
    const size_t length = Utf8SequenceAt(bytes, i, cp);
    if (length == 0 || IsByteMapPoint(cp))
        return 0;
    point = cp;
    return length;
}

// Where the first mapped byte is, or npos when there is none: then the bytes are already the
// UTF-8 of their text.
size_t FirstMappedByte(std::string_view bytes);

// The UTF-8 of the text the bytes make: kept characters as they are, each mapped byte as the
// four bytes of its private-use character (F4 80 80-83 80-BF).
std::string MappedUtf8(std::string_view bytes);

#endif
