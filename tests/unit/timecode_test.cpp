/*
 * Tests the timecode helpers against tables of inputs and expected outputs. ExpandTimeCode places
 * typed characters from the right into an HH:MM:SS:FF template, and LeadingInt reads a clamped
 * 32-bit integer from the start of a text. OffsetTimeCode shifts a timecode by a TimeCodeOffset
 * and carries between fields, while PackTimeCodeValue and PackTimeCode weigh the fields as the
 * bytes of one 32-bit value. A final property test draws canonical timecodes at 30 frames a second
 * and checks that packing, expanding and shifting agree with plain arithmetic on the frame count
 * of a day.
 */
#include "timecode/timecode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace
{

// Formats four fields as two-digit, zero-padded, colon-separated text. For the in-range values the
// property test passes in, the result is 11 characters and fits the 16-byte buffer with its
// terminator.
std::string Canonical(int h, int m, int s, int f)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%02d", h, m, s, f);
    return buf;
}

// True when text is HH:MM:SS:FF with every field in its range.
bool IsCanonical(const std::string& text)
{
    // A canonical timecode is exactly 11 characters with colons at 2, 5 and 8, so each field's two
    // digits sit at field * 3 and field * 3 + 1.
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != ':')
        return false;
    // Upper bounds for hours, minutes, seconds and frames. Frames stop at 29, which is the
    // 30-frame second that the property test below also assumes.
    const int limits[] = {23, 59, 59, 29};
    for (int field = 0; field < 4; ++field)
    {
        const char a = text[field * 3];
        const char b = text[field * 3 + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return false;
        // Two digits cannot exceed 99, so only the field's own limit is left to check. For
        // example, 24 in the hours fails because 24 > 23.
        if ((a - '0') * 10 + (b - '0') > limits[field])
            return false;
    }
    return true;
}

// Builds a TimeCodeOffset field by field. As the expected results show, increment true shifts the
// timecode forward and false shifts it backward.
TimeCodeOffset Offset(int32_t h, int32_t m, int32_t s, int32_t f, bool increment = true)
{
    TimeCodeOffset o;
    o.hours = h;
    o.minutes = m;
    o.seconds = s;
    o.frames = f;
    o.increment = increment;
    return o;
}

} // namespace

// The expectations show characters filled into the template from the frames leftward, with zeros
// where nothing was typed, spaces dropped and other characters kept verbatim. Only the rightmost
// eight are placed, so 123456789 loses its leading 1.
TEST(TimeCodeExpand, PlacesCharactersFromTheRight)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", "00:00:00:00"},
        {"5", "00:00:00:05"},
        {"1234", "00:00:12:34"},
        {"123", "00:00:01:23"},
        {"12345", "00:01:23:45"},
        {"12345678", "12:34:56:78"},
        {"99999999", "99:99:99:99"},
        // Spaces are skipped wherever they stand and never take a position.
        {"12 34", "00:00:12:34"},
        {" 7", "00:00:00:07"},
        {"7 ", "00:00:00:07"},
        {"  1 2  3 ", "00:00:01:23"},
        {"        ", "00:00:00:00"},
        // Anything else is copied as it is, not interpreted.
        {"ab", "00:00:00:ab"},
        {"-5", "00:00:00:-5"},
        {"+1.5", "00:00:+1:.5"},
        {"1\t2", "00:00:01:\t2"},
        // Only the eight rightmost non-space characters are placed.
        {"123456789", "23:45:67:89"},
        {"abcdefghijkl", "ef:gh:ij:kl"},
        {"9 8765 4321", "87:65:43:21"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTimeCode(c.in), c.out) << '"' << c.in << '"';
}

// Each whole UTF-8 sequence fills one position, and every byte not starting a complete well-formed
// sequence fills one on its own. A three-byte lead cut short by the digit 5 therefore gives three
// positions, and the lead byte lands in the seconds.
TEST(TimeCodeExpand, CountsUtf8SequencesAndStrayBytesAsCharacters)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        // Multi-byte sequences take one position each.
        {"\xC3\xA9"
         "5",
         "00:00:00:\xC3\xA9"
         "5"},
        {"1\xE2\x82\xAC"
         "2",
         "00:00:01:\xE2\x82\xAC"
         "2"},
        {"\xF0\x9F\x98\x80"
         "12",
         "00:00:0\xF0\x9F\x98\x80:12"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9:\xC3\xA9\xC3\xA9:\xC3\xA9\xC3\xA9:\xC3\xA9\xC3\xA9"},
        // Bytes that are not valid UTF-8 take one position each.
        {"\xFF\xFE", "00:00:00:\xFF\xFE"},
        {"a\x80\x80", "00:00:0a:\x80\x80"},
        {"\xE2\x82"
         "5",
         "00:00:0\xE2:\x82"
         "5"},                                           // sequence cut short by an ASCII byte
        {"\xC0\x80", "00:00:00:\xC0\x80"},               // overlong NUL
        {"\xE0\x80\xAF", "00:00:0\xE0:\x80\xAF"},        // overlong '/'
        {"\xF0\x80\x80\xAF", "00:00:\xF0\x80:\x80\xAF"}, // overlong '/'
        {"\xED\xA0\x80", "00:00:0\xED:\xA0\x80"},        // encoded surrogate
        {"\xF4\x90\x80\x80", "00:00:\xF4\x90:\x80\x80"}, // beyond U+10FFFF
        {"\xC3\xA9\xA9", "00:00:00:\xC3\xA9\xA9"},       // valid pair, then a stray continuation
        {"123456\xFF\xFE\xFD", "23:45:6\xFF:\xFE\xFD"},  // the leftmost of nine is dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTimeCode(c.in), c.out) << testing::PrintToString(c.in);
}

// The expectations ask for ASCII white space to be skipped and at most one sign directly before
// the digits. Reading stops at the first non-digit, and zero comes back when no digit follows.
// Results are clamped to the int32_t range however many digits there are, so 2^64 + 5 still clamps
// high.
TEST(TimeCodeLeadingInt, ReadsSignAndDigitsAfterWhiteSpaceAndClamps)
{
    struct Case
    {
        std::string in;
        int32_t out;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"007", 7},
        {"12:34", 12},
        {"1e5", 1},
        {"  42x", 42},
        {" \t\n\v\f\r7", 7},
        {"+5", 5},
        {"-5", -5},
        {"-0", 0},
        {"-", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"x5", 0},
        {"\xA0"
         "5",
         0}, // only the ASCII white space is skipped
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999", 2147483647},
        {"-99999999999", INT32_MIN},
        {"000000000000000000002147483647", 2147483647},
        {"99999999999999999999999999999999999999999", 2147483647},
        {"-99999999999999999999999999999999999999999", INT32_MIN},
        {"18446744073709551621", 2147483647}, // 2^64 + 5 must not wrap to a small number
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingInt(c.in), c.out) << testing::PrintToString(c.in);
}

// Expected results show each field summed with the offset in arithmetic wider than 32 bits, then
// given one carry or borrow. Example: 1234 has no colon, so all four fields read 1234. Frames 1234
// - 30 = 1204 carry one, seconds 1235 - 60 = 1175, minutes likewise 1175, hours 1235 - 24 = 1211.
TEST(TimeCodeOffset, ShiftsAndCarriesBetweenFields)
{
    struct Case
    {
        std::string in;
        TimeCodeOffset off;
        std::string out;
    };
    // A field still negative after its single borrow prints as 0 followed by its minus sign.
    // Example: frames -40 + 30 = -10 borrow a second, and then seconds, minutes and hours wrap to
    // 59, 59 and 23, giving 23:59:59:0-10.
    const Case cases[] = {
        {"00:00:59:29", Offset(0, 0, 0, 1), "00:01:00:00"},
        {"23:59:59:29", Offset(0, 0, 0, 1), "00:00:00:00"},
        {"00:00:00:00", Offset(0, 0, 0, 1, false), "23:59:59:29"},
        {"01:00:00:00", Offset(0, 30, 0, 0, false), "00:30:00:00"},
        {"", Offset(0, 0, 1, 0), "00:00:01:00"},
        {"", Offset(0, 0, 1, 0, false), "23:59:59:00"},
        {"00:00:00:99", Offset(0, 0, 0, 0), "00:00:01:69"},
        {"1:2:3:4", Offset(0, 0, 0, 0), "01:02:03:04"},
        {"10:20:30:15", Offset(1, 2, 3, 4), "11:22:33:19"},
        {"10:20:30:15", Offset(1, 2, 3, 4, false), "09:18:27:11"},
        {"10:20:30:15", Offset(0, 0, 0, 15), "10:20:31:00"},
        {"10:20:30:14", Offset(0, 0, 0, 15, false), "10:20:29:29"},
        {"22:30:00:00", Offset(2, 0, 0, 0), "00:30:00:00"},
        {"01:30:00:00", Offset(3, 0, 0, 0, false), "22:30:00:00"},
        {"00:59:30:00", Offset(0, 0, 30, 0), "01:00:00:00"},
        {"05:00:00:00", Offset(0, 0, 0, 0, false), "05:00:00:00"},
        // Each field is corrected once only, so out-of-range values keep what is left over.
        {"00:00:00:75", Offset(0, 0, 0, 0), "00:00:01:45"},
        {"48:00:00:00", Offset(0, 0, 0, 0), "24:00:00:00"},
        {"00:00:00:00", Offset(0, 0, 0, 100), "00:00:01:70"},
        {"00:00:00:-40", Offset(0, 0, 0, 0), "23:59:59:0-10"},
        {"-1:00:00:00", Offset(0, 0, 0, 0), "23:00:00:00"},
        {"-30:00:00:00", Offset(0, 0, 0, 0), "0-6:00:00:00"},
        {"00:00:00:00", Offset(0, 0, 0, 5, false), "23:59:59:25"},
        {"00:00:00:03", Offset(0, 0, 0, 4, false), "23:59:59:29"},
        {"130:00:00:00", Offset(0, 0, 0, 0), "106:00:00:00"},
        // Splitting: a field is everything before the next colon, the frames take all that is
        // left, and a text without colons serves every remaining field.
        {"1234", Offset(0, 0, 0, 0), "1211:1175:1175:1204"},
        {"12:34", Offset(0, 0, 0, 0), "12:34:35:04"},
        {"1:2:3:4:5", Offset(0, 0, 0, 0), "01:02:03:04"},
        {"1:2:3", Offset(0, 0, 0, 0), "01:02:03:03"},
        {"::::", Offset(0, 0, 0, 0), "00:00:00:00"},
        {"ab:cd:ef:gh", Offset(0, 0, 0, 1), "00:00:00:01"},
        {" 1: +2: -3:4", Offset(0, 0, 0, 0), "01:01:57:04"},
        {"\t7:\n8:9x:10y", Offset(0, 0, 0, 0), "07:08:09:10"},
        // Huge fields clamp to 32 bits and the sums are kept exactly.
        {"99999999999:00:00:00", Offset(0, 0, 0, 0), "2147483623:00:00:00"},
        {"99999999999:99999999999:99999999999:99999999999",
         Offset(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX),
         "4294967271:4294967235:4294967235:4294967264"},
        {"-99999999999:-99999999999:-99999999999:-99999999999",
         Offset(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, false),
         "0-4294967272:0-4294967236:0-4294967236:0-4294967265"},
        {"00:00:00:00", Offset(0, 0, 0, INT32_MIN, false), "00:00:01:2147483618"},
        {"00:00:00:00", Offset(INT32_MIN, 0, 0, 0, false), "2147483624:00:00:00"},
    };
    for (const Case& c : cases)
    {
        // The offset is written into the failure message field by field, with its direction, so a
        // failing row can be told apart.
        EXPECT_EQ(OffsetTimeCode(c.in, c.off), c.out)
            << testing::PrintToString(c.in) << " by " << c.off.hours << ' ' << c.off.minutes << ' '
            << c.off.seconds << ' ' << c.off.frames << (c.off.increment ? " up" : " down");
    }
}

// Expected values are hours << 24 + minutes << 16 + seconds << 8 + frames, wrapped to int32_t.
// Missing fields count as zero, and fields past the fourth are ignored. For instance, 200 hours
// gives 200 * 16777216 = 3355443200, which wraps to -939524096. PackTimeCode must give the same
// value as decimal text.
TEST(TimeCodePack, WeighsFieldsByBytesAndWraps)
{
    struct Case
    {
        std::string in;
        int32_t out;
    };
    // Clamping comes before weighing. 2147483647 hours times 2^24 is 2^55 - 2^24, of which 32 bits
    // keep -16777216, while INT32_MIN hours times 2^24 leaves 0.
    const Case cases[] = {
        {"01:02:03:04", 16909060},
        {"23:59:59:29", 389757725},
        {"00:00:00:00", 0},
        {"", 0},
        {"10:20", 169082880},
        {"1", 16777216},
        {"01:02:03:04:05", 16909060},
        {"01:02:03:04:05:06:07", 16909060},
        {"00:00:01:300", 556},
        {"200:00:00:00", -939524096},
        {"128:00:00:00", INT32_MIN},
        {"127:255:255:255", INT32_MAX},
        {"255:255:255:255", -1},
        {"256:00:00:00", 0},
        {" 1: +2:\t3:4x", 16909060},
        {"ab:cd", 0},
        {":::5", 5},
        {"-1:00:00:00", -16777216},
        {"00:00:00:-1", -1},
        {"00:-1:00:00", -65536},
        // Clamped fields still wrap through the weighted sum.
        {"99999999999:00:00:00", -16777216},
        {"00:00:00:99999999999", INT32_MAX},
        {"00:00:01:2147483647", -2147483393},
        {"00:00:00:-99999999999", INT32_MIN},
        {"-99999999999:00:00:00", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PackTimeCodeValue(c.in), c.out) << testing::PrintToString(c.in);
        EXPECT_EQ(PackTimeCode(c.in), std::to_string(c.out)) << testing::PrintToString(c.in);
    }
}

// Draws 5000 in-range timecodes and offsets and checks each against independent arithmetic rather
// than fixed tables.
TEST(TimeCodeProperties, CanonicalTimeCodesRoundTrip)
{
    // A fixed seed draws the same timecodes and offsets every run, so any failure reproduces.
    std::mt19937 rng(20240611);
    // pick(hi) is uniform over 0 to hi inclusive, so pick(1) serves as a coin toss for the
    // direction.
    auto pick = [&](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };

    for (int i = 0; i < 5000; ++i)
    {
        const int h = pick(23), m = pick(59), s = pick(59), f = pick(29);
        const std::string tc = Canonical(h, m, s, f);

        // Packing a canonical timecode is the plain byte layout.
        EXPECT_EQ(PackTimeCodeValue(tc), (h << 24) | (m << 16) | (s << 8) | f) << tc;

        // Typing the eight digits of a timecode expands back to it.
        std::string digits = tc;
        // Colons are erased from the right, at 8, then 5, then 2, so each erase leaves the earlier
        // indexes in place. Erasing at 2 first would shift the later colons left by one.
        digits.erase(8, 1);
        digits.erase(5, 1);
        digits.erase(2, 1);
        EXPECT_EQ(ExpandTimeCode(digits), tc) << digits;

        // An in-range shift stays canonical, and the opposite shift undoes it.
        const bool up = pick(1) == 1;
        // The offset's fields are in range, so the shift moves by less than a day. The same fields
        // with the direction flipped must therefore restore the original.
        const TimeCodeOffset there = Offset(pick(23), pick(59), pick(59), pick(29), up);
        TimeCodeOffset back = there;
        back.increment = !up;

        const std::string shifted = OffsetTimeCode(tc, there);
        ASSERT_TRUE(IsCanonical(shifted)) << tc << " -> " << shifted;
        EXPECT_EQ(OffsetTimeCode(shifted, back), tc) << tc << " -> " << shifted;

        // The shift equals modular arithmetic on the frame count of the day.
        const long long day = 24LL * 60 * 60 * 30;
        // delta is the whole offset as a frame count at 30 frames a second, computed in long long.
        const long long delta =
            ((there.hours * 60LL + there.minutes) * 60 + there.seconds) * 30 + there.frames;
        long long total = ((h * 60LL + m) * 60 + s) * 30 + f + (up ? delta : -delta);
        // In C++ a remainder keeps the dividend's sign, so adding day and taking the remainder
        // again maps any total into 0 to day - 1. For example, 00:00:00:00 down one frame gives
        // -1, which becomes 2591999, that is 23:59:59:29.
        total = ((total % day) + day) % day;
        // At 30 frames a second, 108000 frames make an hour and 1800 frames make a minute. Seconds
        // come from dividing by 30 and taking the result modulo 60.
        const std::string expected = Canonical(int(total / 108000), int(total / 1800 % 60),
                                               int(total / 30 % 60), int(total % 30));
        EXPECT_EQ(shifted, expected) << tc;
    }
}
