/*
 * Checks Utf8SequenceAt, which takes bytes, a starting index and a code point out-parameter. It
 * returns the length of the well-formed UTF-8 sequence starting at that index, or 0. The cases sit
 * on each edge where a lead or continuation byte range opens or closes. They also check the
 * decoded code point, and that a failed call leaves the out-parameter untouched.
 */
#include "table/utf8.h"

#include <gtest/gtest.h>

#include <string>

// The rule at every edge of the Unicode standard's table of well-formed sequences: each case is
// the bytes, where to look, and the length and code point found there (length 0: none).
TEST(Utf8, WellFormedSequencesAndNothingElse)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        // at lets a case look inside a string, so the test can show that a continuation byte in
        // the middle of e acute never starts a sequence.
        size_t at;
        size_t length;
        uint32_t point;
    };
    // The NUL case is built as std::string(1, '\0') because a literal containing only a NUL would
    // convert through const char* and stop at it, giving an empty string.
    const Case cases[] = {
        {"NUL", std::string(1, '\0'), 0, 1, 0},
        {"ASCII", "A", 0, 1, 0x41},
        {"last ASCII", "\x7F", 0, 1, 0x7F},
        {"stray continuation", "\x80", 0, 0, 0},
        {"last continuation byte alone", "\xBF", 0, 0, 0},
        {"C0 is never a lead (overlong)", "\xC0\x80", 0, 0, 0},
        {"C1 is never a lead (overlong)", "\xC1\xBF", 0, 0, 0},
        {"first two-byte", "\xC2\x80", 0, 2, 0x80},
        {"e acute", "\xC3\xA9", 0, 2, 0xE9},
        {"last two-byte", "\xDF\xBF", 0, 2, 0x7FF},
        {"two-byte, second byte not a continuation", "\xC3\x41", 0, 0, 0},
        {"two-byte, second byte a lead", "\xC3\xC3", 0, 0, 0},
        {"two-byte cut short", "\xC3", 0, 0, 0},
        {"three-byte overlong", "\xE0\x9F\xBF", 0, 0, 0},
        {"first three-byte", "\xE0\xA0\x80", 0, 3, 0x800},
        {"euro sign", "\xE2\x82\xAC", 0, 3, 0x20AC},
        {"last before the surrogates", "\xED\x9F\xBF", 0, 3, 0xD7FF},
        {"first surrogate", "\xED\xA0\x80", 0, 0, 0},
        {"last surrogate", "\xED\xBF\xBF", 0, 0, 0},
        {"first after the surrogates", "\xEE\x80\x80", 0, 3, 0xE000},
        {"last three-byte", "\xEF\xBF\xBF", 0, 3, 0xFFFF},
        {"three-byte, third byte not a continuation", "\xE2\x82\x41", 0, 0, 0},
        {"three-byte cut short", "\xE2\x82", 0, 0, 0},
        {"four-byte overlong", "\xF0\x8F\xBF\xBF", 0, 0, 0},
        {"first four-byte", "\xF0\x90\x80\x80", 0, 4, 0x10000},
        {"grinning face", "\xF0\x9F\x98\x80", 0, 4, 0x1F600},
        {"start of plane 16 (well-formed; the grid maps it apart)", "\xF4\x80\x80\x80", 0, 4,
         0x100000},
        {"last code point", "\xF4\x8F\xBF\xBF", 0, 4, 0x10FFFF},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0, 0},
        {"F5 is never a lead", "\xF5\x80\x80\x80", 0, 0, 0},
        {"FF is never a lead", "\xFF", 0, 0, 0},
        {"four-byte, fourth byte not a continuation", "\xF0\x9F\x98\x41", 0, 0, 0},
        {"four-byte cut short", "\xF0\x9F\x98", 0, 0, 0},
        {"looked at past the start", "ab\xC3\xA9", 2, 2, 0xE9},
        {"a continuation byte inside a sequence", "\xC3\xA9", 1, 0, 0},
        {"only the sequence counts, not what follows", "\xE2\x82\xAC\x80", 0, 3, 0x20AC},
    };
    for (const Case& c : cases)
    {
        // 0xFFFFFFFF lies above every code point, so still finding it after the call proves the
        // out-parameter was not written.
        uint32_t point = 0xFFFFFFFF;
        EXPECT_EQ(Utf8SequenceAt(c.bytes, c.at, point), c.length) << c.name;
        // A sequence gives its code point; none leaves the out-parameter as it was.
        EXPECT_EQ(point, c.length ? c.point : 0xFFFFFFFF) << c.name;
    }
}
