// Timecode texts (HH:MM:SS:FF at 30 frames per second) and the three operations on them.
// Texts are raw cell bytes; every input yields a result and nothing here fails.
#ifndef TAVREL_TIMECODE_H
#define TAVREL_TIMECODE_H

#include <cstdint>
#include <string>

struct TimeCodeOffset
{
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t frames = 0;
    bool increment = true; // false: the offset is subtracted
};

// Places the non-space characters of a colon-free text, from the right, into the digit positions
// of "00:00:00:00". Only the eight rightmost are placed; further characters are ignored.
// A character is one UTF-8 sequence, or one byte where the bytes are not valid UTF-8.
std::string ExpandTimeCode(const std::string& text);

// Shifts a timecode by the offset, carrying once between the fields; hours wrap modulo 24.
std::string OffsetTimeCode(const std::string& text, const TimeCodeOffset& offset);

// The decimal text of HH<<24 | MM<<16 | SS<<8 | FF, wrapped to a signed 32-bit number.
std::string PackTimeCode(const std::string& text);

// The packed value itself, for callers that want the number.
int32_t PackTimeCodeValue(const std::string& text);

// Leading white space, optional sign, decimal digits; no digits give 0; clamped to 32 bits.
int32_t LeadingInt(const std::string& text);

#endif
