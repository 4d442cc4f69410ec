#include "table/text_width_model.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace
{
constexpr int kMaxSymbols = 512;
constexpr size_t kFirstStride = 128;   // symbols the pair table holds before it grows
constexpr size_t kMaxLigature = 4;     // characters
constexpr wchar_t kCharLimit = 0x2123; // every character of the alphabet is below this
constexpr int16_t kUnknownWidth = std::numeric_limits<int16_t>::min();

// A character's entry: its symbol, with kStartsLigature when some ligature begins with it, or:
constexpr int16_t kNotLearnt = -1;
constexpr int16_t kRefusedChar = -2;
constexpr int16_t kStartsLigature = 0x4000;
constexpr int16_t kSymbolMask = 0x3FFF;

// Texts that touch what kerning and ligatures change in most Latin fonts.
constexpr wchar_t kSample[] = L"AV To Wa Yo ffi fl 0123456789 Qj,. \u00e9\u00c5 \u2014";

// Whether the list of cluster ends is a rising run of count entries, filled to its end with
// the last; the last end goes to end.
size_t CountClusters(const std::vector<int>& ends, int& end)
{
    size_t clusters = 0;
    int last = 0;
    while (clusters < ends.size() && ends[clusters] > last)
        last = ends[clusters++];
    for (size_t i = clusters; i < ends.size(); ++i)
        if (ends[i] != last)
            return 0;
    end = last;
    return clusters;
}
} // namespace

bool IsModelAlphabet(wchar_t c)
{
    if (c >= 0x20 && c <= 0x7E)
        return true;
    // Latin-1 without the soft hyphen, which draws nothing inside a line.
    if (c >= 0xA0 && c <= 0xFF)
        return c != 0xAD;
    if (c >= 0x100 && c <= 0x17F)
        return true;
    switch (c)
    {
    case 0x2013: // dashes
    case 0x2014:
    case 0x2018: // quotes
    case 0x2019:
    case 0x201A:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2020: // daggers, bullet, ellipsis, per mille, angle quotes
    case 0x2021:
    case 0x2022:
    case 0x2026:
    case 0x2030:
    case 0x2039:
    case 0x203A:
    case 0x20AC: // euro
    case 0x2122: // trade mark
        return true;
    default:
        return false;
    }
}

TextWidthModel::TextWidthModel(TextMeasurer& font)
    : m_pairs(kFirstStride * kFirstStride, kUnknownWidth), m_stride(kFirstStride),
      m_ends(kMaxSymbols, kUnknownWidth), m_charSymbol(kCharLimit, kNotLearnt),
      m_sampleWidth(font.Width(kSample))
{
}

bool TextWidthModel::StillMatches(TextMeasurer& font) const
{
    return font.Width(kSample) == m_sampleWidth;
}

int TextWidthModel::SymbolAt(std::wstring_view text, size_t at, size_t& length) const
{
    const wchar_t c = text[at];
    if (c < 0 || c >= kCharLimit)
        return kRefusedChar;
    const int16_t entry = m_charSymbol[static_cast<size_t>(c)];
    if (entry < 0)
        return entry;
    length = 1;
    if (entry & kStartsLigature)
    {
        const auto found = m_ligatures.find(c);
        for (int ligature : found->second)
        {
            const std::wstring& lt = m_symbols[static_cast<size_t>(ligature)].text;
            if (text.substr(at, lt.size()) == lt)
            {
                length = lt.size();
                return ligature;
            }
        }
    }
    return entry & kSymbolMask;
}

bool TextWidthModel::Tokenize(std::wstring_view text, std::vector<int>& symbols) const
{
    symbols.clear();
    for (size_t i = 0; i < text.size();)
    {
        size_t length = 0;
        const int symbol = SymbolAt(text, i, length);
        if (symbol < 0)
            return false;
        symbols.push_back(symbol);
        i += length;
    }
    return true;
}

bool TextWidthModel::Joinable(int first, int second) const
{
    const std::wstring& a = m_symbols[static_cast<size_t>(first)].text;
    const std::wstring& b = m_symbols[static_cast<size_t>(second)].text;
    // Two characters that begin no ligature are always read apart.
    if (a.size() == 1 && b.size() == 1 && m_ligatures.find(a[0]) == m_ligatures.end() &&
        m_ligatures.find(b[0]) == m_ligatures.end())
        return true;
    const std::wstring text = a + b;
    std::vector<int> symbols;
    return Tokenize(text, symbols) && symbols == std::vector<int>{first, second};
}

std::optional<WidthBounds> TextWidthModel::Bounds(std::wstring_view text, TextMeasurer& font)
{
    if (!m_trusted)
        return std::nullopt;
    if (text.empty())
        return WidthBounds{};
    // Learning a character can give an earlier one a ligature, so the text is read again from
    // its start after each.
    for (;;)
    {
        int previous = -1;
        int sum = 0;
        int ligatures = 0;
        bool learnt = false;
        for (size_t i = 0; i < text.size();)
        {
            size_t length = 1;
            const int symbol = SymbolAt(text, i, length);
            if (symbol == kNotLearnt)
            {
                LearnChar(text[i], font);
                learnt = true;
                break;
            }
            if (symbol < 0)
                return std::nullopt;
            if (length > 1)
            {
                if (!m_symbols[static_cast<size_t>(symbol)].usable)
                    return std::nullopt;
                ++ligatures;
            }
            if (previous >= 0)
            {
                const int16_t width =
                    m_pairs[static_cast<size_t>(previous) * m_stride + static_cast<size_t>(symbol)];
                if (width == kUnknownWidth)
                    return std::nullopt;
                sum += width;
            }
            previous = symbol;
            i += length;
        }
        if (learnt)
            continue;
        const int16_t end = m_ends[static_cast<size_t>(previous)];
        if (end == kUnknownWidth)
            return std::nullopt;
        sum += end;
        return WidthBounds{sum - ligatures, sum + ligatures};
    }
}

void TextWidthModel::LearnChar(wchar_t c, TextMeasurer& font)
{
    int16_t& entry = m_charSymbol[static_cast<size_t>(c)];
    const int symbol = IsModelAlphabet(c) ? Register(std::wstring(1, c)) : -1;
    if (symbol < 0)
    {
        entry = kRefusedChar;
        return;
    }
    // Learning one symbol can find ligatures, each learnt in turn.
    while (!m_pending.empty())
    {
        const int next = m_pending.front();
        m_pending.erase(m_pending.begin());
        Learn(next, font);
    }
}

int TextWidthModel::Register(const std::wstring& text)
{
    if (m_symbols.size() >= static_cast<size_t>(kMaxSymbols))
        return -1;
    const int symbol = static_cast<int>(m_symbols.size());
    if (static_cast<size_t>(symbol) >= m_stride)
    {
        // The table stays small while few symbols are known, so the widths a text adds up
        // stay in the cache.
        const size_t stride = m_stride * 2;
        std::vector<int16_t> pairs(stride * stride, kUnknownWidth);
        for (size_t a = 0; a < m_stride; ++a)
            std::copy_n(m_pairs.begin() + static_cast<std::ptrdiff_t>(a * m_stride), m_stride,
                        pairs.begin() + static_cast<std::ptrdiff_t>(a * stride));
        m_pairs.swap(pairs);
        m_stride = stride;
    }
    m_symbols.push_back({text, false, false});
    const size_t first = static_cast<size_t>(text[0]);
    if (text.size() == 1)
        m_charSymbol[first] = static_cast<int16_t>(symbol);
    else
    {
        std::vector<int>& ligatures = m_ligatures[text[0]];
        ligatures.push_back(symbol);
        std::stable_sort(ligatures.begin(), ligatures.end(), [this](int a, int b) {
            return m_symbols[static_cast<size_t>(a)].text.size() >
                   m_symbols[static_cast<size_t>(b)].text.size();
        });
        m_charSymbol[first] = static_cast<int16_t>(m_charSymbol[first] | kStartsLigature);
    }
    m_pending.push_back(symbol);
    return symbol;
}

void TextWidthModel::Learn(int symbol, TextMeasurer& font)
{
    // Each retry follows a ligature found; a font has few, so a handful of rounds suffice.
    for (int round = 0; round < 8; ++round)
    {
        Probe probe = ProbeSymbol(symbol, false, font);
        if (probe == Probe::Fits)
            probe = ProbeSymbol(symbol, true, font);
        // Glyphs on whole pixels: the symbol's width alone, as the grid measures a text, is
        // the width its cluster ends the probes with.
        if (probe == Probe::Fits && font.Width(m_symbols[static_cast<size_t>(symbol)].text) !=
                                        m_ends[static_cast<size_t>(symbol)])
            break;
        if (probe == Probe::Fits)
        {
            m_symbols[static_cast<size_t>(symbol)].usable = true;
            if (!CheckShuffled(symbol, font))
                break;
            return;
        }
        if (probe == Probe::Fails)
            break;
    }
    Refuse(symbol);
}

// The symbol between every usable symbol and itself: x a x b x ... x. Each cluster's width is
// the width of its symbol followed by the next, and the last one's is the symbol's own at the
// end of a text. Where the font joins two neighbours one way only (f and i make a ligature, i
// and f do not), a third symbol leads back: x i f a x. The reversed probe meets every pair again
// with other neighbours, and must give the same widths.
TextWidthModel::Probe TextWidthModel::ProbeSymbol(int symbol, bool reversed, TextMeasurer& font)
{
    std::vector<int> others;
    for (size_t other = 0; other < m_symbols.size(); ++other)
        if (m_symbols[other].usable || static_cast<int>(other) == symbol)
            others.push_back(static_cast<int>(other));
    if (reversed)
        std::reverse(others.begin(), others.end());
    // A usable symbol that may follow from and precede to; -1 when there is none.
    auto bridge = [&](int from, int to) {
        for (int other : others)
            if (other != symbol && Joinable(from, other) && Joinable(other, to))
                return other;
        return -1;
    };
    std::vector<int> sequence{symbol};
    for (int other : others)
    {
        const bool out = Joinable(symbol, other);
        const bool back = Joinable(other, symbol);
        if (out && back)
            sequence.insert(sequence.end(), {other, symbol});
        else if (out)
        {
            const int via = bridge(other, symbol);
            if (via >= 0)
                sequence.insert(sequence.end(), {other, via, symbol});
        }
        else if (back)
        {
            const int via = bridge(symbol, other);
            if (via >= 0)
                sequence.insert(sequence.end(), {via, other, symbol});
        }
    }
    std::wstring text;
    for (int s : sequence)
        text += m_symbols[static_cast<size_t>(s)].text;
    std::vector<int> read;
    if (!Tokenize(text, read) || read != sequence)
        return Probe::Fails;

    const std::vector<int> ends = font.ClusterEnds(text);
    int total = 0;
    const size_t clusters = ends.size() == text.size() ? CountClusters(ends, total) : 0;
    if (clusters > 0 && clusters < sequence.size())
        return DiscoverLigatures(sequence, sequence.size() - clusters, font) ? Probe::Joined
                                                                             : Probe::Fails;
    if (clusters != sequence.size())
        return Probe::Fails;

    int start = 0;
    for (size_t i = 0; i < sequence.size(); ++i)
    {
        const int width = ends[i] - start;
        start = ends[i];
        if (width <= 0 || width > std::numeric_limits<int16_t>::max())
            return Probe::Fails;
        int16_t& slot = i + 1 < sequence.size()
                            ? m_pairs[static_cast<size_t>(sequence[i]) * m_stride +
                                      static_cast<size_t>(sequence[i + 1])]
                            : m_ends[static_cast<size_t>(symbol)];
        if (slot == kUnknownWidth)
            slot = static_cast<int16_t>(width);
        else if (slot != width)
            return Probe::Fails;
    }
    return Probe::Fits;
}

// Every usable symbol in an order of its own, after the new one: each pair met in new
// surroundings (and pairs of older symbols too) must measure as the model adds them up. A
// symbol whose width comes out otherwise is refused; false when that is the new one, or when
// the line cannot be read symbol by symbol at all.
bool TextWidthModel::CheckShuffled(int symbol, TextMeasurer& font)
{
    std::vector<int> usable;
    for (size_t other = 0; other < m_symbols.size(); ++other)
        if (m_symbols[other].usable)
            usable.push_back(static_cast<int>(other));
    // A fixed generator, so that learning the same characters always checks the same lines.
    uint32_t state = 2654435761u * static_cast<uint32_t>(symbol + 1);
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    std::vector<int> sequence{symbol};
    std::vector<int> order = usable;
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[next() % i]);
    for (int other : order)
    {
        const size_t pair =
            static_cast<size_t>(sequence.back()) * m_stride + static_cast<size_t>(other);
        if (m_pairs[pair] != kUnknownWidth && Joinable(sequence.back(), other))
            sequence.push_back(other);
    }
    std::wstring text;
    for (int s : sequence)
        text += m_symbols[static_cast<size_t>(s)].text;
    std::vector<int> read;
    if (!Tokenize(text, read) || read != sequence)
        return false;
    const std::vector<int> ends = font.ClusterEnds(text);
    int total = 0;
    if (ends.size() != text.size() || CountClusters(ends, total) != sequence.size())
        return false;
    int start = 0;
    bool fits = true;
    for (size_t i = 0; i < sequence.size(); ++i)
    {
        const size_t at = static_cast<size_t>(sequence[i]);
        const int16_t expected = i + 1 < sequence.size()
                                     ? m_pairs[at * m_stride + static_cast<size_t>(sequence[i + 1])]
                                     : m_ends[at];
        if (ends[i] - start != expected && m_symbols[at].usable)
        {
            Refuse(sequence[i]);
            fits = fits && sequence[i] != symbol;
        }
        start = ends[i];
    }
    return fits;
}

// The font drew missing clusters fewer than the probe has symbols: some neighbours joined. Each
// pair of neighbours is measured alone until joined pairs account for all missing clusters;
// every pair drawn as one cluster becomes a ligature.
bool TextWidthModel::DiscoverLigatures(const std::vector<int>& sequence, size_t missing,
                                       TextMeasurer& font)
{
    std::set<std::pair<int, int>> tried;
    size_t explained = 0;
    bool found = false;
    for (size_t i = 0; i + 1 < sequence.size() && explained < missing; ++i)
    {
        const std::pair<int, int> pair{sequence[i], sequence[i + 1]};
        if (!tried.insert(pair).second)
            continue;
        const std::wstring text = m_symbols[static_cast<size_t>(pair.first)].text +
                                  m_symbols[static_cast<size_t>(pair.second)].text;
        if (text.size() > kMaxLigature)
            continue;
        int total = 0;
        const std::vector<int> ends = font.ClusterEnds(text);
        if (ends.size() != text.size() || CountClusters(ends, total) != 1)
            continue;
        if (Register(text) < 0)
            return false;
        found = true;
        for (size_t k = 0; k + 1 < sequence.size(); ++k)
            explained += sequence[k] == pair.first && sequence[k + 1] == pair.second;
    }
    return found;
}

void TextWidthModel::Refuse(int symbol)
{
    Symbol& s = m_symbols[static_cast<size_t>(symbol)];
    s.usable = false;
    s.refused = true;
    // A ligature stays known, so that texts holding it are not read as its characters.
    if (s.text.size() == 1)
        m_charSymbol[static_cast<size_t>(s.text[0])] = kRefusedChar;
}

std::vector<std::wstring> TextWidthModel::Learnt() const
{
    std::vector<std::wstring> texts;
    for (const Symbol& s : m_symbols)
        if (s.usable)
            texts.push_back(s.text);
    return texts;
}

std::vector<std::wstring> TextWidthModel::Refused() const
{
    std::vector<std::wstring> texts;
    for (const Symbol& s : m_symbols)
        if (s.refused)
            texts.push_back(s.text);
    return texts;
}
