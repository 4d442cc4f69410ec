// The width model against fonts in miniature: each character an advance, some pairs kerned, some
// runs drawn as one ligature, measured the way the grid measures (a text's width, and where each
// shaped cluster ends). The model must never bound a text away from its true width, must know
// texts without ligatures exactly, and must refuse what it cannot learn.
#include "table/text_width_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Widths in quarter pixels, so that a font can also place glyphs between pixels.
class FakeFont : public TextMeasurer
{
public:
    // Ligatures in the font's order of preference: the first that matches is drawn.
    std::vector<std::wstring> ligatures;
    std::map<std::wstring, int> ligatureAdvance;
    std::map<std::pair<std::wstring, std::wstring>, int> kerning;
    // How many quarter pixels a glyph may end off the pixel grid: 0 for whole pixels.
    bool subpixel = false;
    // A cluster after an upper-case letter grows by a pixel: not pair by pair.
    bool leftContext = false;
    int scale = 1;
    long calls = 0;

    int Advance(const std::wstring& cluster) const
    {
        const auto found = ligatureAdvance.find(cluster);
        if (found != ligatureAdvance.end())
            return found->second * 4 * scale;
        const wchar_t c = cluster[0];
        // 5 to 9 pixels, or a fraction more when glyphs sit between pixels.
        const int pixels = 5 + static_cast<int>(c % 5);
        return (pixels * 4 + (subpixel ? static_cast<int>(c % 3) : 0)) * scale;
    }

    std::vector<std::wstring> Clusters(std::wstring_view text) const
    {
        std::vector<std::wstring> clusters;
        for (size_t i = 0; i < text.size();)
        {
            size_t length = 1;
            for (const std::wstring& ligature : ligatures)
                if (text.substr(i, ligature.size()) == ligature)
                {
                    length = ligature.size();
                    break;
                }
            clusters.emplace_back(text.substr(i, length));
            i += length;
        }
        return clusters;
    }

    // Each cluster's width in quarter pixels.
    std::vector<int> Widths(std::wstring_view text) const
    {
        const std::vector<std::wstring> clusters = Clusters(text);
        std::vector<int> widths;
        for (size_t i = 0; i < clusters.size(); ++i)
        {
            int width = Advance(clusters[i]);
            if (i + 1 < clusters.size())
            {
                const auto found = kerning.find({clusters[i], clusters[i + 1]});
                if (found != kerning.end())
                    width += found->second * 4 * scale;
            }
            if (leftContext && i > 0 && iswupper(clusters[i - 1][0]))
                width += 4;
            widths.push_back(width);
        }
        return widths;
    }

    int Width(std::wstring_view text) override
    {
        ++calls;
        int total = 0;
        for (int w : Widths(text))
            total += w;
        return (total + 3) / 4; // the logical width, rounded up to a pixel
    }

    std::vector<int> ClusterEnds(std::wstring_view text) override
    {
        ++calls;
        std::vector<int> ends;
        int total = 0;
        for (int w : Widths(text))
        {
            total += w;
            ends.push_back((total + 2) / 4); // rounded to the nearest pixel
        }
        while (ends.size() < text.size())
            ends.push_back(ends.empty() ? 0 : ends.back());
        return ends;
    }
};

// A Latin font with kerning and the usual f-ligatures, like the common sans fonts.
FakeFont KernedFont()
{
    FakeFont font;
    font.ligatures = {L"ffi", L"ffl", L"ff", L"fi", L"fl"};
    font.ligatureAdvance = {{L"ffi", 13}, {L"ffl", 13}, {L"ff", 9}, {L"fi", 8}, {L"fl", 8}};
    font.kerning = {{{L"A", L"V"}, -1},     {{L"V", L"A"}, -1}, {{L"T", L"o"}, -2},
                    {{L"W", L"a"}, -1},     {{L"L", L"T"}, -2}, {{L"f", L"."}, -1},
                    {{L"fi", L"x"}, 1},     {{L"r", L","}, -1}, {{L"1", L"1"}, -1},
                    {{L"\u00e9", L"t"}, -1}};
    return font;
}

// Texts that touch kerning, ligatures and the rest of the alphabet.
const std::vector<std::wstring> kTexts = {
    L"AV",
    L"AVAVAVAV",
    L"To Wa LT",
    L"office affluent fix",
    L"ffi ffl ff fi fl fff ffff fffi",
    L"fix fi.x ffix",
    L"11:11:11:11",
    L"01:23:45:06",
    L"Cue 12 \u2014 \u201cGo\u201d, r, caf\u00e9t\u00e9 \u20ac5",
    L"  leading and trailing spaces  ",
    L"C:\\show\\sound\\intro.wav",
    L"x",
    L"The quick brown fox jumps over the lazy dog; THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!",
};

// Many texts over the alphabet, the same every run.
std::vector<std::wstring> ManyTexts(int count)
{
    const std::wstring letters =
        L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;-'\"!?()/\\"
        L"\u00e9\u00e8\u00fc\u00df\u0142\u2014\u2026\u20ac";
    uint32_t state = 12345;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    std::vector<std::wstring> texts;
    for (int i = 0; i < count; ++i)
    {
        std::wstring text;
        const int length = 1 + static_cast<int>(next() % 40);
        for (int k = 0; k < length; ++k)
            text += (next() % 7 == 0) ? L'f' : letters[next() % letters.size()];
        texts.push_back(text);
    }
    return texts;
}

bool HasLigature(const FakeFont& font, const std::wstring& text)
{
    for (const std::wstring& cluster : font.Clusters(text))
        if (cluster.size() > 1)
            return true;
    return false;
}

// The true width without counting the measurement.
int TrueWidth(FakeFont& font, const std::wstring& text)
{
    const long calls = font.calls;
    const int width = font.Width(text);
    font.calls = calls;
    return width;
}

TEST(TextWidthModelTest, BoundsHoldTheTrueWidthAndAreExactWithoutLigatures)
{
    FakeFont font = KernedFont();
    TextWidthModel model(font);
    std::vector<std::wstring> texts = kTexts;
    for (const std::wstring& text : ManyTexts(3000))
        texts.push_back(text);
    int exact = 0;
    for (const std::wstring& text : texts)
    {
        const std::optional<WidthBounds> bounds = model.Bounds(text, font);
        ASSERT_TRUE(bounds) << "no bounds for an alphabet text";
        const int width = TrueWidth(font, text);
        EXPECT_LE(bounds->low, width);
        EXPECT_GE(bounds->high, width);
        if (!HasLigature(font, text))
        {
            EXPECT_TRUE(bounds->IsExact());
            EXPECT_EQ(bounds->low, width);
        }
        exact += bounds->IsExact() && bounds->low == width;
    }
    // The font draws these as one cluster each; the model found them by measuring.
    const std::vector<std::wstring> learnt = model.Learnt();
    for (const wchar_t* ligature : {L"ff", L"fi", L"fl", L"ffi", L"ffl"})
        EXPECT_NE(std::find(learnt.begin(), learnt.end(), ligature), learnt.end()) << ligature;
    EXPECT_TRUE(model.Refused().empty());
    // Most texts are known exactly: only ligatures widen the bounds.
    EXPECT_GT(exact, static_cast<int>(texts.size()) / 2);
}

TEST(TextWidthModelTest, TheFontsKerningMakesANaiveSumWrong)
{
    // The texts above would catch a model that adds up single characters' widths.
    FakeFont font = KernedFont();
    int differing = 0;
    for (const std::wstring& text : kTexts)
    {
        int naive = 0;
        for (wchar_t c : text)
            naive += TrueWidth(font, std::wstring(1, c));
        differing += naive != TrueWidth(font, text);
    }
    EXPECT_GE(differing, 5);
}

TEST(TextWidthModelTest, TextsOutsideTheAlphabetGetNoBounds)
{
    FakeFont font = KernedFont();
    TextWidthModel model(font);
    const std::vector<std::wstring> texts = {
        L"\u65e5\u672c\u8a9e",             // CJK
        L"\u0645\u0631\u062d\u0628\u0627", // Arabic
        L"e\u0301",                        // a combining accent
        L"tab\there",
        L"two\nlines",
        L"carriage\rreturn",
        L"bell\a",
        L"soft\u00adhyphen",
        L"line\u2028separator",
        L"emoji \U0001F600",
        L"\u007f",
    };
    for (const std::wstring& text : texts)
        EXPECT_FALSE(model.Bounds(text, font)) << "text " << texts.size();
    // The alphabet around them is still learnt and bounded.
    EXPECT_TRUE(model.Bounds(L"tab here", font));
}

TEST(TextWidthModelTest, EmptyTextIsZeroWide)
{
    FakeFont font = KernedFont();
    TextWidthModel model(font);
    const std::optional<WidthBounds> bounds = model.Bounds(L"", font);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->low, 0);
    EXPECT_EQ(bounds->high, 0);
}

// Fonts the model cannot add up pair by pair: it must bound nothing wrongly, and here refuses
// what it cannot learn.
struct UnlearnableCase
{
    const char* name;
    void (*make)(FakeFont&);
};

void PrintTo(const UnlearnableCase& c, std::ostream* os) { *os << c.name; }

const UnlearnableCase kUnlearnable[] = {
    {"glyphs between pixels", [](FakeFont& f) { f.subpixel = true; }},
    {"width after upper case", [](FakeFont& f) { f.leftContext = true; }},
};

class TextWidthModelUnlearnableTest : public ::testing::TestWithParam<UnlearnableCase>
{
};

TEST_P(TextWidthModelUnlearnableTest, NeverClaimsAWrongWidth)
{
    FakeFont font = KernedFont();
    GetParam().make(font);
    TextWidthModel model(font);
    std::vector<std::wstring> texts = kTexts;
    for (const std::wstring& text : ManyTexts(1000))
        texts.push_back(text);
    int bounded = 0;
    for (const std::wstring& text : texts)
    {
        const std::optional<WidthBounds> bounds = model.Bounds(text, font);
        if (!bounds)
            continue;
        ++bounded;
        const int width = TrueWidth(font, text);
        EXPECT_LE(bounds->low, width) << GetParam().name;
        EXPECT_GE(bounds->high, width) << GetParam().name;
    }
    EXPECT_FALSE(model.Refused().empty()) << GetParam().name;
    EXPECT_LT(bounded, static_cast<int>(texts.size())) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextWidthModelUnlearnableTest, ::testing::ValuesIn(kUnlearnable),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(TextWidthModelTest, KnowsItsFontAgain)
{
    FakeFont font = KernedFont();
    TextWidthModel model(font);
    EXPECT_TRUE(model.StillMatches(font));
    FakeFont larger = KernedFont();
    larger.scale = 2;
    EXPECT_FALSE(model.StillMatches(larger));
}

TEST(TextWidthModelTest, DistrustedBoundsNothing)
{
    FakeFont font = KernedFont();
    TextWidthModel model(font);
    ASSERT_TRUE(model.Bounds(L"Cue 1", font));
    model.Distrust();
    EXPECT_FALSE(model.Bounds(L"Cue 1", font));
    EXPECT_FALSE(model.Bounds(L"", font));
}

TEST(TextWidthModelTest, LearnsEachCharacterOnceWithAFewMeasurements)
{
    // Learning costs a few measurements per character, not one per pair of characters: the
    // probes measure every pair of a character in one line.
    FakeFont font = KernedFont();
    TextWidthModel model(font);
    const long start = font.calls;
    std::set<wchar_t> seen;
    for (const std::wstring& text : ManyTexts(2000))
    {
        model.Bounds(text, font);
        seen.insert(text.begin(), text.end());
    }
    const long learning = font.calls - start;
    // Three lines per character and ligature, and the pairs tried when ligatures appeared.
    EXPECT_LE(learning, static_cast<long>(seen.size()) * 8);
    // Once learnt, bounds take no measurement.
    const long before = font.calls;
    for (const std::wstring& text : ManyTexts(2000))
        model.Bounds(text, font);
    EXPECT_EQ(font.calls, before);
}

TEST(TextWidthModelAlphabetTest, HoldsPrintableLatinOnly)
{
    const std::pair<wchar_t, bool> cases[] = {
        {L'a', true},    {L' ', true},    {L'~', true},    {0x1F, false},   {0x7F, false},
        {0x85, false},   {0xA0, true},    {0xAD, false},   {0xE9, true},    {0x17F, true},
        {0x180, false},  {0x300, false},  {0x2014, true},  {0x2026, true},  {0x20AC, true},
        {0x2028, false}, {0x200B, false}, {0x05D0, false}, {0x0627, false}, {0x65E5, false},
    };
    for (const auto& [c, in] : cases)
        EXPECT_EQ(IsModelAlphabet(c), in) << std::hex << static_cast<int>(c);
}
} // namespace
