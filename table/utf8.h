// Well-formed UTF-8: the one rule for where a character starts and ends in raw cell bytes, for
// the core's text rules and for the grid's conversion of bytes to the toolkit's text.
#ifndef TAVREL_UTF8_H
#define TAVREL_UTF8_H

#include <cstddef>
#include <cstdint>
#include <string_view>

// The byte length of the well-formed UTF-8 sequence that starts at text[i] (1 for an ASCII
// byte), with its code point in point; 0, with point untouched, when the byte there starts none:
// a stray continuation byte, a lead byte that no sequence has (C0, C1, F5-FF), a cut-short
// sequence, an overlong form, a surrogate (U+D800-DFFF) or a value above U+10FFFF. These are the
// sequences of the Unicode standard's table of well-formed byte sequences. i < text.size().
inline size_t Utf8SequenceAt(std::string_view text, size_t i, uint32_t& point)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
    {
        point = lead;
        return 1;
    }

    size_t length;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // The range the second byte must lie in, narrower after four of the leads.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (lead == 0xE0)
        lo = 0xA0; // no overlong forms
    else if (lead == 0xED)
        hi = 0x9F; // no surrogates
    else if (lead == 0xF0)
        lo = 0x90; // no overlong forms
    else if (lead == 0xF4)
        hi = 0x8F; // nothing above U+10FFFF

    if (length > text.size() - i)
        return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi)
        return 0;
    // The lead keeps 5, 4 or 3 bits of the code point, each further byte 6.
    uint32_t cp = lead & (0x7Fu >> length);
    cp = (cp << 6) | (byte(i + 1) & 0x3F);
    for (size_t k = 2; k < length; ++k)
    {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    point = cp;
    return length;
}

// Whether every byte of the text belongs to a well-formed UTF-8 sequence.
inline bool IsWellFormedUtf8(std::string_view text)
{
    uint32_t point = 0;
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = Utf8SequenceAt(text, i, point);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

#endif
