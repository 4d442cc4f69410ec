// The UTF-8 of cell bytes as text: kept characters stay as they are, every other byte becomes
// the four bytes of its private-use character, and nothing else changes.
#include "table/cell_utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
// The mapped character of a byte, in UTF-8.
std::string Mapped(unsigned char byte)
{
    const uint32_t point = kByteMapBase + byte;
    return {
        static_cast<char>(0xF0 | (point >> 18)), static_cast<char>(0x80 | ((point >> 12) & 0x3F)),
        static_cast<char>(0x80 | ((point >> 6) & 0x3F)), static_cast<char>(0x80 | (point & 0x3F))};
}

} // namespace

TEST(CellUtf8, KeepsCharactersAndMapsEveryOtherByte)
{
    const std::string ascii8 = "12345678";
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t firstMapped;
        std::string utf8;
    };
    const size_t none = std::string::npos;
    const Case cases[] = {
        {"empty", "", none, ""},
        {"ASCII with line breaks, tabs and quotes", "\"a\" \r\n\t\"\" \n", none,
         "\"a\" \r\n\t\"\" \n"},
        {"NUL is a character like any other", std::string("a\0b", 3), none, std::string("a\0b", 3)},
        {"well-formed UTF-8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xad", none,
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xad"},
        {"a Latin-1 byte", "caf\xe9", 3, "caf" + Mapped(0xE9)},
        {"the lowest and highest bytes mapped", "\x80\xff", 0, Mapped(0x80) + Mapped(0xFF)},
        {"a sequence cut short at the end", "x\xe2\x82", 1, "x" + Mapped(0xE2) + Mapped(0x82)},
        {"a surrogate", "\xed\xa0\x80", 0, Mapped(0xED) + Mapped(0xA0) + Mapped(0x80)},
        {"overlong", "\xc0\xaf", 0, Mapped(0xC0) + Mapped(0xAF)},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 0,
         Mapped(0xF4) + Mapped(0x90) + Mapped(0x80) + Mapped(0x80)},
        // Well-formed, but a character of the map itself would read back as one byte.
        {"the map's own range, encoded", "\xf4\x80\x83\xa9", 0,
         Mapped(0xF4) + Mapped(0x80) + Mapped(0x83) + Mapped(0xA9)},
        {"just below the map's range is kept", "\xf3\xbf\xbf\xbf", none, "\xf3\xbf\xbf\xbf"},
        {"just above the map's range is kept", "\xf4\x80\x84\x80", none, "\xf4\x80\x84\x80"},
        // The ASCII runs are skipped eight bytes at a time: bytes at and around a word's edge.
        {"mapped byte at the end of a word", "1234567\xe9", 7, "1234567" + Mapped(0xE9)},
        {"mapped byte starting a word", ascii8 + "\xe9", 8, ascii8 + Mapped(0xE9)},
        {"character across a word's edge", "123456\xc3\xa9\xe9", 8,
         "123456\xc3\xa9" + Mapped(0xE9)},
        {"mapped bytes apart", ascii8 + "\xe9" + ascii8 + ascii8 + "\xfc" + "x", 8,
         ascii8 + Mapped(0xE9) + ascii8 + ascii8 + Mapped(0xFC) + "x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirstMappedByte(c.bytes), c.firstMapped);
        EXPECT_EQ(CellBytesToUtf8(c.bytes), c.utf8);
    }
}

TEST(CellUtf8, AnyBytesGiveUtf8ThatReadsBackAsTheSameBytes)
{
    std::mt19937 random(5);
    for (int i = 0; i < 5000; ++i)
    {
        // Mostly ASCII with some high bytes, or bytes of any value.
        std::string bytes(random() % 40, '\0');
        const bool wild = i % 2 == 0;
        for (char& b : bytes)
            b = static_cast<char>(wild ? random() % 256
                                       : (random() % 8 ? random() % 128 : 0x80 + random() % 128));
        SCOPED_TRACE(i);
        const std::string utf8 = CellBytesToUtf8(bytes);
        EXPECT_TRUE(IsWellFormedUtf8(utf8));
        EXPECT_EQ(Utf8ToCellBytes(utf8), bytes);
        EXPECT_EQ(FirstMappedByte(bytes) == std::string::npos, utf8 == bytes);
    }
}
