#include "timecode/timecode.h"

#include "table/utf8.h"

#include <charconv>
#include <climits>
#include <string_view>

namespace
{

bool IsLeadingSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Takes the text before the first ':' as a field and drops it, with the colon, from rest.
// Without a colon the whole rest is the field and rest stays as it is.
std::string_view TakeField(std::string_view& rest)
{
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return rest;
    const std::string_view field = rest.substr(0, colon);
    rest.remove_prefix(colon + 1);
    return field;
}

int32_t LeadingIntOf(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsLeadingSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }

    // Once the magnitude is past what either bound needs, further digits only matter for
    // ending the number, so the value stops growing there and cannot overflow.
    const int64_t beyond = static_cast<int64_t>(INT32_MAX) + 2;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        if (magnitude < beyond)
            magnitude = magnitude * 10 + (text[i] - '0');
    }

    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Applies a carry at most once: a value past the top loses one span and gives one to the next
// field; a negative value gains one span and borrows one from the next field.
void CarryOnce(int64_t& value, int64_t span, int64_t& next)
{
    if (value > span - 1)
    {
        value -= span;
        next += 1;
    }
    else if (value < 0)
    {
        value += span;
        next -= 1;
    }
}

// A field is written with a '0' in front whenever its value is below ten, so 0-9 come out as two
// digits and larger values as they are; a negative value keeps that '0' ahead of its sign.
void AppendField(std::string& out, int64_t value)
{
    if (value < 10)
        out += '0';
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

} // namespace

std::string ExpandTimeCode(const std::string& text)
{
    // One pass keeps the last eight characters that are not a space, as (start, length) in a
    // ring; a character is a valid UTF-8 sequence, or one byte where the bytes are not valid.
    size_t start[8];
    size_t length[8];
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
    {
        uint32_t point;
        size_t len = Utf8SequenceAt(text, i, point);
        if (len == 0)
            len = 1;
        if (len != 1 || text[i] != ' ')
        {
            start[count % 8] = i;
            length[count % 8] = len;
            ++count;
        }
        i += len;
    }

    // The k-th character from the right goes to the k-th digit position from the right of
    // "00:00:00:00"; positions without one keep their '0'.
    std::string out;
    out.reserve(11 + 3 * 8);
    for (size_t k = 8; k-- > 0;)
    {
        if (k < count)
        {
            const size_t at = (count - 1 - k) % 8;
            out.append(text, start[at], length[at]);
        }
        else
            out += '0';
        if (k == 6 || k == 4 || k == 2)
            out += ':';
    }
    return out;
}

int32_t LeadingInt(const std::string& text) { return LeadingIntOf(text); }

std::string OffsetTimeCode(const std::string& text, const TimeCodeOffset& offset)
{
    std::string_view rest = text;
    int64_t hours = LeadingIntOf(TakeField(rest));
    int64_t minutes = LeadingIntOf(TakeField(rest));
    int64_t seconds = LeadingIntOf(TakeField(rest));
    int64_t frames = LeadingIntOf(rest);

    const int64_t sign = offset.increment ? 1 : -1;
    int64_t unused = 0;

    frames += sign * offset.frames;
    CarryOnce(frames, 30, seconds);
    seconds += sign * offset.seconds;
    CarryOnce(seconds, 60, minutes);
    minutes += sign * offset.minutes;
    CarryOnce(minutes, 60, hours);
    hours += sign * offset.hours;
    CarryOnce(hours, 24, unused); // hours wrap around the day and carry into nothing

    std::string out;
    out.reserve(15);
    AppendField(out, hours);
    out += ':';
    AppendField(out, minutes);
    out += ':';
    AppendField(out, seconds);
    out += ':';
    AppendField(out, frames);
    return out;
}

int32_t PackTimeCodeValue(const std::string& text)
{
    // Unsigned arithmetic wraps modulo 2^32, which is exactly the packing the cells expect.
    uint32_t sum = 0;
    uint32_t weight = 16777216;
    std::string_view rest = text;
    for (;;)
    {
        const size_t colon = rest.find(':');
        const bool last = colon == std::string_view::npos;
        const std::string_view field = last ? rest : rest.substr(0, colon);
        sum += static_cast<uint32_t>(LeadingIntOf(field)) * weight;
        weight >>= 8;
        if (last)
            break;
        rest.remove_prefix(colon + 1);
    }
    // Map the 32-bit pattern back to its two's complement value without relying on a narrowing
    // conversion of an out-of-range unsigned value.
    if (sum <= static_cast<uint32_t>(INT32_MAX))
        return static_cast<int32_t>(sum);
    return -static_cast<int32_t>(UINT32_MAX - sum) - 1;
}

std::string PackTimeCode(const std::string& text)
{
    return std::to_string(PackTimeCodeValue(text));
}
