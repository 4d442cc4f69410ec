#include "grid/text_bytes.h"

#include "table/cell_utf8.h"

#include <wx/strconv.h>

#include <cstdint>

namespace
{
// Bytes that are not part of a valid UTF-8 sequence map to U+1000XX (table/cell_utf8.h), which
// this converter writes back as the byte XX.
const wxMBConvUTF8& ReversibleUtf8()
{
    static const wxMBConvUTF8 conv(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conv;
}
} // namespace

wxString BytesToText(const std::string& bytes)
{
    // Every byte gives at most one character. The text is decoded a block at a time into the
    // string's own storage, reserved once: a long text is neither zero-filled nor copied.
    wxString text;
    text.reserve(bytes.size());
    constexpr size_t kBlock = 1024;
    wchar_t block[kBlock];
    size_t n = 0;
    for (size_t i = 0; i < bytes.size();)
    {
        if (n == kBlock)
        {
            text.append(block, n);
            n = 0;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80)
        {
            block[n++] = static_cast<wchar_t>(byte);
            ++i;
            continue;
        }
        // Besides what is not valid UTF-8, the byte-map range itself maps byte by byte, so every
        // character the toolkit gets can be drawn and comes back as the same bytes.
        uint32_t point = 0;
        const size_t length = CharacterAt(bytes, i, point);
        if (length == 0)
        {
            block[n++] = static_cast<wchar_t>(kByteMapBase + byte);
            ++i;
        }
        else
        {
            block[n++] = static_cast<wchar_t>(point);
            i += length;
        }
    }
    text.append(block, n);
    return text;
}

namespace
{
// The UTF-8 length of one character, 1 for a byte-mapped one, or 0 for a character left to
// the toolkit's converter (a surrogate or a point past Unicode, which no drawn text holds).
inline size_t EncodedLength(uint32_t c)
{
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (c < 0x10000)
        return c >= 0xD800 && c <= 0xDFFF ? 0 : 3;
    if (IsByteMapped(c))
        return 1;
    return c <= 0x10FFFF ? 4 : 0;
}

// Appends the text's bytes, measured first so they are written once into their final place;
// false, with nothing appended, when a character is left to the toolkit's converter.
bool EncodeDirectly(const wchar_t* in, size_t n, std::string& bytes)
{
    size_t total = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const size_t length = EncodedLength(static_cast<uint32_t>(in[i]));
        if (length == 0)
            return false;
        total += length;
    }
    const size_t start = bytes.size();
    bytes.resize(start + total);
    char* out = &bytes[start];
    for (size_t i = 0; i < n; ++i)
    {
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): in holds wchar_t code points, not chars
        const auto c = static_cast<uint32_t>(in[i]);
        switch (EncodedLength(c))
        {
        case 1:
            *out++ = static_cast<char>(c < 0x80 ? c : c - kByteMapBase);
            break;
        case 2:
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
            break;
        case 3:
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
            break;
        default:
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
            break;
        }
    }
    return true;
}
} // namespace

std::string TextToBytes(const wxString& text)
{
    if (text.empty())
        return std::string();
    std::string bytes;
    if (EncodeDirectly(text.wx_str(), text.length(), bytes))
        return bytes;
    const wxScopedCharBuffer buf = text.mb_str(ReversibleUtf8());
    return std::string(buf.data(), buf.length());
}

void AppendTextBytes(const wxString& text, std::string& bytes)
{
    if (!text.empty() && !EncodeDirectly(text.wx_str(), text.length(), bytes))
        bytes += TextToBytes(text);
}

std::string TextToBytes(const wchar_t* text, size_t length)
{
    std::string bytes;
    if (length == 0 || EncodeDirectly(text, length, bytes))
        return bytes;
    return TextToBytes(wxString(text, length));
}
