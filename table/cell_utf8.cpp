#include "table/cell_utf8.h"

namespace
{
void AppendByteMapped(std::string& out, unsigned char byte)
{
    // U+1000XX in four bytes: F4 80 8(XX >> 6) 80+(XX & 3F).
    const uint32_t point = kByteMapBase + byte;
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
}
} // namespace

std::string CellBytesToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size())
    {
        // Runs of ASCII, by far the most common, are copied whole.
        size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80)
            ++run;
        out.append(bytes.data() + i, run - i);
        i = run;
        if (i == bytes.size())
            break;
        uint32_t point = 0;
        const size_t length = CharacterAt(bytes, i, point);
        if (length == 0)
        {
            AppendByteMapped(out, static_cast<unsigned char>(bytes[i]));
            ++i;
        }
        else
        {
            out.append(bytes.data() + i, length);
            i += length;
        }
    }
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
