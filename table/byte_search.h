// Searching text for a few given bytes eight bytes at a time, for the hot loops of the core (the
// table reader and writer, the clipboard and spreadsheet forms).
//
// How it works (SWAR, "SIMD within a register"): eight bytes are loaded as one 64-bit word. A
// byte equal to c becomes a zero byte of word ^ (c in every byte), and for any word x,
// (x - ones) & ~x & highs is non-zero exactly when x has a zero byte: the high bit of its lowest
// zero byte is set. Bytes above that one may be marked falsely (the subtraction borrows through
// it), never bytes below it, so the lowest mark is a true one; for several bytes searched at once
// the marks are or-ed together, and a false mark of one byte still sits above a true mark of the
// same byte, so the lowest mark of all is again a true one. Words load in memory order on the
// little-endian machines this builds for, so the lowest marked byte is the first in the text.
//
// Every function here is inlined, even in a build without optimization (whose tests time some
// loads), and the bytes searched for are template arguments, so each search compiles to its own
// few instructions.
#ifndef TAVREL_BYTE_SEARCH_H
#define TAVREL_BYTE_SEARCH_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#define TAVREL_BYTE_SEARCH_INLINE inline __attribute__((always_inline))

namespace byte_search
{
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the lowest byte comes first");

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// The eight bytes at p as one word, whatever their alignment.
TAVREL_BYTE_SEARCH_INLINE uint64_t Load(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The high bit of the lowest zero byte of x (and perhaps of bytes above it); zero when x has none.
TAVREL_BYTE_SEARCH_INLINE uint64_t ZeroBytes(uint64_t x) { return (x - kOnes) & ~x & kHighs; }

// The high bit of every byte of word that equals one of Bytes (and perhaps of bytes above the
// first such byte; see above); zero exactly when no byte of word equals one of them.
template <char... Bytes>
TAVREL_BYTE_SEARCH_INLINE uint64_t Marks(uint64_t word)
{
    return (ZeroBytes(word ^ (kOnes * static_cast<unsigned char>(Bytes))) | ...);
}

// The place in its word of the first byte that marks (non-zero) flags.
TAVREL_BYTE_SEARCH_INLINE size_t FirstMarked(uint64_t marks)
{
    return static_cast<size_t>(__builtin_ctzll(marks)) / 8;
}

template <char... Bytes>
TAVREL_BYTE_SEARCH_INLINE bool IsOneOf(char b)
{
    return ((b == Bytes) || ...);
}

// The first byte in [p, end) that equals one of Bytes, or end.
template <char... Bytes>
TAVREL_BYTE_SEARCH_INLINE const char* FindFirstOf(const char* p, const char* end)
{
    for (; end - p >= 8; p += 8)
        if (const uint64_t marks = Marks<Bytes...>(Load(p)))
            return p + FirstMarked(marks);
    while (p < end && !IsOneOf<Bytes...>(*p))
        ++p;
    return p;
}

// Calls visit(at) for the offsets of whole words that cover n >= 8 bytes: 0, 8, 16, ... and,
// when n is not a multiple of eight, n - 8 last, overlapping bytes already visited (one whole
// word is far cheaper than a loop over the few bytes left). Stops as soon as visit returns
// true, and returns whether it did.
template <typename Visit>
TAVREL_BYTE_SEARCH_INLINE bool ForEachWord(size_t n, Visit visit)
{
    size_t at = 0;
    for (; at + 8 <= n; at += 8)
        if (visit(at))
            return true;
    return at < n && visit(n - 8);
}

// Whether any of the n bytes at p equals one of Bytes.
template <char... Bytes>
TAVREL_BYTE_SEARCH_INLINE bool ContainsAnyOf(const char* p, size_t n)
{
    if (n < 8)
    {
        for (size_t i = 0; i < n; ++i)
            if (IsOneOf<Bytes...>(p[i]))
                return true;
        return false;
    }
    return ForEachWord(n, [p](size_t at) { return Marks<Bytes...>(Load(p + at)) != 0; });
}
} // namespace byte_search

#undef TAVREL_BYTE_SEARCH_INLINE

#endif
