#include "table/byte_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
// Bytes that meet the searched ones in every way the word test can go wrong: the bytes
// themselves, their neighbours (a borrow turns c + 1 into a zero byte's false twin), zero,
// 0x80 and 0xFF (high bits), and plain letters.
const char kAlphabet[] = {'\t', '\n', '\v',   '\r',   '\x0e', ' ',    '!',    '"',    '#',
                          'a',  '\0', '\x01', '\x7f', '\x80', '\xff', '\x0b', '\x0c', '\x21'};

std::string RandomText(std::mt19937& rng, size_t n)
{
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 1);
    std::string text(n, ' ');
    for (char& ch : text)
        ch = kAlphabet[pick(rng)];
    return text;
}

size_t PlainFind(const std::string& text, size_t from, const std::string& set)
{
    for (size_t i = from; i < text.size(); ++i)
        if (set.find(text[i]) != std::string::npos)
            return i;
    return text.size();
}
} // namespace

// Every start in every text up to 40 bytes: the first of one, two, three or four bytes, exactly
// where a byte-by-byte search finds it, and whether a text holds any of them.
TEST(ByteSearch, AgreesWithAByteByByteSearch)
{
    std::mt19937 rng(77);
    for (int round = 0; round < 3000; ++round)
    {
        const std::string text = RandomText(rng, static_cast<size_t>(round % 41));
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        for (size_t from = 0; from <= text.size(); ++from)
        {
            SCOPED_TRACE("round " + std::to_string(round) + ", from " + std::to_string(from));
            EXPECT_EQ(byte_search::FindFirstOf<'"'>(begin + from, end) - begin,
                      static_cast<ptrdiff_t>(PlainFind(text, from, "\"")));
            EXPECT_EQ((byte_search::FindFirstOf<'\n', '\r'>(begin + from, end) - begin),
                      static_cast<ptrdiff_t>(PlainFind(text, from, "\n\r")));
            EXPECT_EQ((byte_search::FindFirstOf<'\t', '\r', '\n'>(begin + from, end) - begin),
                      static_cast<ptrdiff_t>(PlainFind(text, from, "\t\r\n")));
            EXPECT_EQ((byte_search::FindFirstOf<'\n', '\r', '"', ' '>(begin + from, end) - begin),
                      static_cast<ptrdiff_t>(PlainFind(text, from, "\n\r\" ")));
            EXPECT_EQ((byte_search::ContainsAnyOf<'\n', '\r'>(begin + from, text.size() - from)),
                      PlainFind(text, from, "\n\r") != text.size());
            EXPECT_EQ((byte_search::ContainsAnyOf<'\0'>(begin + from, text.size() - from)),
                      PlainFind(text, from, std::string(1, '\0')) != text.size());
        }
    }
}

// The words that cover a text: whole words, then one overlapping word for the rest.
TEST(ByteSearch, WordsCoverEveryByte)
{
    for (size_t n = 8; n <= 40; ++n)
    {
        std::string covered(n, '.');
        byte_search::ForEachWord(n, [&](size_t at) {
            EXPECT_LE(at + 8, n);
            covered.replace(at, 8, 8, 'x');
            return false;
        });
        EXPECT_EQ(covered, std::string(n, 'x')) << n;
    }
    int visits = 0;
    EXPECT_TRUE(byte_search::ForEachWord(24, [&](size_t) { return ++visits == 2; }));
    EXPECT_EQ(visits, 2);
}
