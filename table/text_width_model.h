// How wide one font draws a line of Latin text, learnt from the font itself, so that most cells
// of a column need not be measured to find the widest.
//
// The font is asked, through the same measurement the grid makes, how wide each character is
// when it ends a text, how wide it is when another character follows it (kerning included), and
// which runs of characters it draws as one ligature. A text's width is then the sum of those
// widths along it. This holds while the font shapes text pair by pair and places glyphs on whole
// pixels; every character is checked for that when it is learnt (its widths must come out the
// same in two different surroundings, its width alone must be the width it ends a line with,
// and a shuffled line of everything learnt so far must measure, cluster by cluster, as the
// model adds it up), and a character that fails is refused: texts holding it get no bounds and
// are measured.
#ifndef TAVREL_TABLE_TEXT_WIDTH_MODEL_H
#define TAVREL_TABLE_TEXT_WIDTH_MODEL_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Widths of one-line texts in one font, in pixels, as the grid measures a cell's text.
class TextMeasurer
{
public:
    virtual int Width(std::wstring_view text) = 0;
    // Where each of the text's shaped clusters ends, counted from the text's start, one entry
    // per character: a cluster of several characters (a ligature) has one entry, and the list
    // is filled up to the text's length with the end of the last cluster.
    virtual std::vector<int> ClusterEnds(std::wstring_view text) = 0;

protected:
    ~TextMeasurer() = default;
};

// The least and the most a text's width can be; equal when the model knows it exactly.
struct WidthBounds
{
    int low = 0;
    int high = 0;
    bool IsExact() const { return low == high; }
};

// The characters the model may learn: printable Latin-1 and Latin Extended-A, and the common
// typographic punctuation (dashes, quotes, bullet, ellipsis, euro). None is a control character,
// a line or paragraph separator, a combining mark or of a right-to-left script.
bool IsModelAlphabet(wchar_t c);

class TextWidthModel
{
public:
    // Measures the font's sample text, by which StillMatches knows the font again.
    explicit TextWidthModel(TextMeasurer& font);

    // Whether the font measures its sample as it did when the model was made: a change of
    // the font's size, resolution or rendering shows there.
    bool StillMatches(TextMeasurer& font) const;

    // The bounds of a one-line text's width, learning the characters the model has not met
    // yet from the font. Nothing when the model cannot bound it: a character outside its
    // alphabet, one the font does not shape pair by pair, a ligature it could not learn, or a
    // model distrusted. Texts without ligatures get exact widths; each ligature widens the
    // bounds by a pixel either way, in case its neighbours move it.
    std::optional<WidthBounds> Bounds(std::wstring_view text, TextMeasurer& font);

    // A measurement contradicted the model: from now on it bounds nothing.
    void Distrust() { m_trusted = false; }
    bool IsTrusted() const { return m_trusted; }

    // The characters and ligatures learnt, and those refused.
    std::vector<std::wstring> Learnt() const;
    std::vector<std::wstring> Refused() const;

private:
    struct Symbol
    {
        std::wstring text;
        bool usable = false; // learnt; false while being learnt and once refused
        bool refused = false;
    };
    enum class Probe
    {
        Fits,
        Joined, // the font drew fewer clusters than expected, and a new ligature explains it
        Fails,
    };

    // The symbol starting at text[at] (the longest ligature there wins over its first
    // character) and its length, or one of the negative codes of the .cpp.
    int SymbolAt(std::wstring_view text, size_t at, size_t& length) const;
    bool Tokenize(std::wstring_view text, std::vector<int>& symbols) const;
    bool Joinable(int first, int second) const;

    void LearnChar(wchar_t c, TextMeasurer& font);
    int Register(const std::wstring& text);
    void Learn(int symbol, TextMeasurer& font);
    Probe ProbeSymbol(int symbol, bool reversed, TextMeasurer& font);
    bool CheckShuffled(int symbol, TextMeasurer& font);
    bool DiscoverLigatures(const std::vector<int>& sequence, size_t missing, TextMeasurer& font);
    void Refuse(int symbol);

    std::vector<Symbol> m_symbols;
    std::vector<int16_t> m_pairs;      // the first symbol's width when the second follows it
    size_t m_stride;                   // symbols per row of m_pairs
    std::vector<int16_t> m_ends;       // each symbol's width when it ends the text
    std::vector<int16_t> m_charSymbol; // per character of the alphabet's range
    // Ligatures by their first character, longest first.
    std::unordered_map<wchar_t, std::vector<int>> m_ligatures;
    std::vector<int> m_pending; // registered, not learnt yet
    int m_sampleWidth = 0;
    bool m_trusted = true;
};

#endif
