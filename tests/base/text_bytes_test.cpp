// Cell bytes become toolkit text and back unchanged, and the text never holds a character the
// toolkit cannot draw.
#include "grid/text_bytes.h"
#include "table/cell_utf8.h"

#include <wx/strconv.h>

#include <gtest/gtest.h>

#include <random>

namespace
{
void ExpectDrawableAndExact(const std::string& bytes)
{
    const wxString text = BytesToText(bytes);
    for (wxUniChar ch : text)
    {
        const wxUint32 cp = ch.GetValue();
        EXPECT_FALSE(cp >= 0xD800 && cp <= 0xDFFF) << std::hex << cp;
        EXPECT_LE(cp, 0x10FFFFu);
    }
    EXPECT_EQ(TextToBytes(text), bytes);
}
} // namespace

TEST(TextBytes, EveryByteSequenceComesBackAndCanBeDrawn)
{
    const std::string cases[] = {
        "plain",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xad",    // valid UTF-8
        "\xff\xfe 0xFF and a Latin-1 \xe9",             // 8-bit code page bytes
        "\xed\xa0\x80\xed\xbf\xbf",                     // surrogates
        "\xf4\x90\x80\x80",                             // past U+10FFFF
        "\xf8\x88\x80\x80\x80\xfc\x84\x80\x80\x80\x80", // five- and six-byte forms
        "\xc0\x80\xe0\x80\x80",                         // overlong
        "\xf4\x80\x80\x41\xf4\x80\x81\x80",             // the byte-map range, encoded
        "\xe2\x82",                                     // cut short
        std::string("\0mid\0", 5),
    };
    for (const std::string& bytes : cases)
    {
        SCOPED_TRACE(bytes);
        ExpectDrawableAndExact(bytes);
    }
    EXPECT_EQ(BytesToText("caf\xc3\xa9"), wxString::FromUTF8("caf\xc3\xa9"));

    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i)
    {
        std::string bytes(random() % 12, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() % 256);
        ExpectDrawableAndExact(bytes);
    }
}

TEST(TextBytes, TypedTextEncodesAsTheToolkitsReversibleConverterDoes)
{
    // Any text, byte-mapped characters and surrogates included, gives the bytes the toolkit's
    // converter gives.
    const wxMBConvUTF8 toolkit(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    std::mt19937 random(11);
    const uint32_t ranges[][2] = {{0x20, 0x7F},        {0x80, 0x7FF},        {0x800, 0xFFFF},
                                  {0x10000, 0x10FFFF}, {0x100000, 0x1000FF}, {0xD800, 0xDFFF}};
    for (int i = 0; i < 3000; ++i)
    {
        wxString text;
        const size_t length = random() % 10;
        // Every fifth text may hold a surrogate; the others never do.
        const size_t kinds = i % 5 == 0 ? 6 : 5;
        for (size_t k = 0; k < length; ++k)
        {
            const auto& range = ranges[random() % kinds];
            text += wxUniChar(range[0] + random() % (range[1] - range[0] + 1));
        }
        const wxScopedCharBuffer expected = text.mb_str(toolkit);
        const std::string bytes(expected.data(), expected.length());
        SCOPED_TRACE(i);
        EXPECT_EQ(TextToBytes(text), bytes);
        // The same from a bare buffer, and appended after other bytes.
        EXPECT_EQ(TextToBytes(text.wx_str(), text.length()), bytes);
        std::string appended = "before";
        AppendTextBytes(text, appended);
        EXPECT_EQ(appended, "before" + bytes);
    }
}

TEST(TextBytes, FilesForOtherProgramsHoldTheTextTheWindowShows)
{
    // A CSV export and the clipboard write each cell as UTF-8 text worked out from the bytes:
    // exactly what the toolkit's UTF-8 converter makes of the characters the grid draws.
    std::mt19937 random(13);
    for (int i = 0; i < 6000; ++i)
    {
        std::string bytes(random() % 24, '\0');
        for (char& b : bytes)
            if (i % 2 == 0)
                b = static_cast<char>(random() % 3 == 0 ? 0xF4 : random() % 256);
            else
                b = static_cast<char>(0x70 + random() % 0x90);
        // The buffer belongs to the text, which must outlive it.
        const wxString text = BytesToText(bytes);
        const wxScopedCharBuffer shown = text.utf8_str();
        SCOPED_TRACE(i);
        EXPECT_EQ(CellBytesToUtf8(bytes), std::string(shown.data(), shown.length()));
    }
}
