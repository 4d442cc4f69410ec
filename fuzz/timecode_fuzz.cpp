// Timecode texts. Any text must expand into the eleven slots of "00:00:00:00" character by
// character, and offset, pack and read a number without fault; a canonical timecode must offset
// to the canonical timecode of the shifted time and pack to HH<<24 | MM<<16 | SS<<8 | FF.
#include "fuzz/fuzz_input.h"

#include "table/cell_rules.h"
#include "timecode/timecode.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// The characters of a text as the grid shows them: each well-formed UTF-8 sequence is one, and
// so is each byte that does not start one. Decodes the code point and then rejects what UTF-8
// forbids (overlong forms, surrogates, values past U+10FFFF).
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        uint32_t cp = lead;
        if ((lead & 0xE0) == 0xC0)
        {
            len = 2;
            cp = lead & 0x1F;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            len = 3;
            cp = lead & 0x0F;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            len = 4;
            cp = lead & 0x07;
        }
        else if (lead >= 0x80)
            len = 0; // a continuation byte or a lead byte no sequence has

        bool valid = len > 0 && i + len <= text.size();
        for (size_t k = 1; valid && k < len; ++k)
        {
            const unsigned char b = static_cast<unsigned char>(text[i + k]);
            valid = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && len > 1)
            valid = cp >= kSmallest[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!valid)
            len = 1;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

std::string ExpectedExpansion(const std::string& text)
{
    std::vector<std::string> placed; // rightmost first
    const std::vector<std::string> chars = Characters(text);
    for (auto it = chars.rbegin(); it != chars.rend() && placed.size() < 8; ++it)
        if (*it != " ")
            placed.push_back(*it);
    while (placed.size() < 8)
        placed.push_back("0");
    std::string out;
    for (int i = 7; i >= 0; --i)
    {
        out += placed[i];
        if (i == 6 || i == 4 || i == 2)
            out += ':';
    }
    return out;
}

int32_t ExpectedLeadingInt(const std::string& text)
{
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

std::string Canonical(int h, int m, int s, int f)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%02d", h, m, s, f);
    return buf;
}

bool IsAscii(const std::string& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

size_t CountOf(const std::string& text, char c)
{
    size_t n = 0;
    for (char x : text)
        n += x == c;
    return n;
}

void CheckAnyText(FuzzInput& in)
{
    TimeCodeOffset offset;
    offset.hours = static_cast<int32_t>(in.U32());
    offset.minutes = static_cast<int32_t>(in.U32());
    offset.seconds = static_cast<int32_t>(in.U32());
    offset.frames = static_cast<int32_t>(in.U32());
    offset.increment = in.Byte() & 1;
    const std::string text = in.Rest();

    const std::string expanded = ExpandTimeCode(text);
    if (text.find(':') == std::string::npos)
    {
        FUZZ_CHECK(expanded == ExpectedExpansion(text));
        if (IsAscii(text))
        {
            FUZZ_CHECK(expanded.size() == 11);
            FUZZ_CHECK(expanded[2] == ':' && expanded[5] == ':' && expanded[8] == ':');
            FUZZ_CHECK(CountOf(expanded, ':') == 3);
        }
    }

    // Four fields whatever the text and however large the offset.
    FUZZ_CHECK(CountOf(OffsetTimeCode(text, offset), ':') == 3);

    FUZZ_CHECK(PackTimeCode(text) == std::to_string(PackTimeCodeValue(text)));
    FUZZ_CHECK(LeadingInt(text) == ExpectedLeadingInt(text));

    // Whatever a cell is given, it never holds a line break afterwards.
    for (ColumnKind kind : kAllKinds)
    {
        const std::string entry = EntryText(kind, text);
        FUZZ_CHECK(entry.find('\n') == std::string::npos && entry.find('\r') == std::string::npos);
        const auto rewritten = ExpandedCellText(ComposeLabel("c", kind), text);
        FUZZ_CHECK(rewritten.has_value() ==
                   ((kind == ColumnKind::Date || kind == ColumnKind::Time) &&
                    text.find(':') == std::string::npos));
        if (rewritten)
            FUZZ_CHECK(*rewritten == entry);
    }
}

void CheckCanonical(FuzzInput& in)
{
    const int h = in.Range(0, 23);
    const int m = in.Range(0, 59);
    const int s = in.Range(0, 59);
    const int f = in.Range(0, 29);
    TimeCodeOffset offset;
    offset.hours = in.Range(0, 23);
    offset.minutes = in.Range(0, 59);
    offset.seconds = in.Range(0, 59);
    offset.frames = in.Range(0, 29);
    offset.increment = in.Byte() & 1;

    const std::string text = Canonical(h, m, s, f);
    FUZZ_CHECK(PackTimeCodeValue(text) == (h << 24 | m << 16 | s << 8 | f));
    FUZZ_CHECK(PackTimeCode(text) == std::to_string(h << 24 | m << 16 | s << 8 | f));

    // The digits typed without colons, spaces anywhere, expand to the timecode.
    std::string typed;
    for (char c : text)
    {
        if (c == ':')
            continue;
        if (in.Byte() & 1)
            typed += ' ';
        typed += c;
    }
    FUZZ_CHECK(ExpandTimeCode(typed) == text);

    // With every field of the offset in its range one carry per field is enough, so the result
    // is exactly the shifted time of day.
    constexpr long long kDay = 24LL * 60 * 60 * 30;
    const long long at = ((h * 60LL + m) * 60 + s) * 30 + f;
    const long long by =
        ((offset.hours * 60LL + offset.minutes) * 60 + offset.seconds) * 30 + offset.frames;
    const long long want = (((at + (offset.increment ? by : -by)) % kDay) + kDay) % kDay;
    const std::string shifted = OffsetTimeCode(text, offset);
    FUZZ_CHECK(shifted == Canonical(static_cast<int>(want / 108000),
                                    static_cast<int>(want / 1800 % 60),
                                    static_cast<int>(want / 30 % 60), static_cast<int>(want % 30)));

    // And back again.
    TimeCodeOffset back = offset;
    back.increment = !offset.increment;
    FUZZ_CHECK(OffsetTimeCode(shifted, back) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    if (in.Byte() % 4 == 0)
        CheckCanonical(in);
    else
        CheckAnyText(in);
    return 0;
}
