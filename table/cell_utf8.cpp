#include "table/cell_utf8.h"

#include <cstring>

namespace
{
constexpr uint64_t kHighs = 0x8080808080808080ull;

// The end of the run of ASCII bytes that starts at i: nearly all of a cell text, checked eight
// bytes at a time.
size_t AsciiRunEnd(std::string_view bytes, size_t i)
{
    const size_t n = bytes.size();
    for (; i + 8 <= n; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & kHighs)
            break;
    }
    while (i < n && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

// The first mapped byte at or after i, or npos.
size_t NextMappedByte(std::string_view bytes, size_t i)
{
    const size_t n = bytes.size();
    for (;;)
    {
        i = AsciiRunEnd(bytes, i);
        if (i == n)
            return std::string_view::npos;
        uint32_t point = 0;
        const size_t length = CharacterAt(bytes, i, point);
        if (length == 0)
            return i;
        i += length;
    }
}

void AppendByteMapped(std::string& out, unsigned char byte)
{
    // U+1000XX in four bytes: F4 80 8(XX >> 6) 80+(XX & 3F).
    const uint32_t point = kByteMapBase + byte;
    const char encoded[] = {
        static_cast<char>(0xF0 | (point >> 18)),
        static_cast<char>(0x80 | ((point >> 12) & 0x3F)),
        static_cast<char>(0x80 | ((point >> 6) & 0x3F)),
        static_cast<char>(0x80 | (point & 0x3F)),
    };
    out.append(encoded, sizeof encoded);
}
} // namespace

size_t FirstMappedByte(std::string_view bytes) { return NextMappedByte(bytes, 0); }

std::string CellBytesToUtf8(std::string_view bytes)
{
    size_t mapped = NextMappedByte(bytes, 0);
    if (mapped == std::string_view::npos)
        return std::string(bytes);
    // Kept stretches are copied whole; a mapped byte grows to four.
    std::string out;
    out.reserve(bytes.size() + 3 * 16);
    size_t from = 0;
    while (mapped != std::string_view::npos)
    {
        out.append(bytes.data() + from, mapped - from);
        AppendByteMapped(out, static_cast<unsigned char>(bytes[mapped]));
        from = mapped + 1;
        mapped = NextMappedByte(bytes, from);
    }
    out.append(bytes.data() + from, bytes.size() - from);
    return out;
}

std::string Utf8ToCellBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        uint32_t point = 0;
        const size_t length = Utf8SequenceAt(text, i, point);
        if (length == 0)
        {
            // Not valid UTF-8, which the callers have refused already: kept as it is.
            out += text[i++];
            continue;
        }
        if (IsByteMapped(point))
            out += static_cast<char>(point - kByteMapBase);
        else
            out.append(text.data() + i, length);
        i += length;
    }
    return out;
}
