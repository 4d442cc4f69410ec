// The tables every benchmark works on: the same cells for a given size, in every run.
#ifndef TAVREL_BENCH_DATA_H
#define TAVREL_BENCH_DATA_H

#include "table/memory_table.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bench
{

constexpr int kCols = 100;
// Column kinds repeat every ten columns: a timecode column at 2, 12, ... and a Windows path
// column at 5, 15, ...; the rest hold words.
constexpr int kTimeColumn = 2;

// A small fixed generator, so every run and every program sees the same texts.
class Rng
{
public:
    explicit Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<uint32_t>(m_state >> 11);
    }
    int Between(int lo, int hi) { return lo + static_cast<int>(Next() % (hi - lo + 1)); }

private:
    uint64_t m_state;
};

inline std::string TimeCodeText(Rng& rng)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%02d", rng.Between(0, 23), rng.Between(0, 59),
                  rng.Between(0, 59), rng.Between(0, 29));
    return buf;
}

// A cell of 10 to 40 bytes. Word cells are mostly ASCII; about one in sixteen carries an
// accented letter and one in thirty-two a quote, as show texts do.
inline std::string CellText(Rng& rng, int col)
{
    if (col % 10 == kTimeColumn)
        return TimeCodeText(rng);
    const int length = rng.Between(10, 40);
    std::string text;
    if (col % 10 == 5)
    {
        text = "C:\\show\\sound\\";
        while (static_cast<int>(text.size()) < length - 4)
            text += static_cast<char>('a' + rng.Between(0, 25));
        return text + ".wav";
    }
    const bool accent = rng.Between(0, 15) == 0;
    const bool quote = rng.Between(0, 31) == 0;
    while (static_cast<int>(text.size()) < length)
    {
        const int word = rng.Between(2, 9);
        for (int i = 0; i < word && static_cast<int>(text.size()) < length; ++i)
            text += static_cast<char>((i == 0 ? 'A' : 'a') + rng.Between(0, 25));
        if (static_cast<int>(text.size()) < length - 1)
            text += ' ';
    }
    if (accent)
        text.replace(text.size() - 2, 2, "\xC3\xA9"); // e acute, two bytes
    if (quote)
    {
        // Never followed by a space: the clipboard's quoted form ends a cell at quote-space.
        text[1] = '"';
        if (text[2] == ' ')
            text[2] = 'q';
    }
    return text;
}

inline std::string ColumnLabel(int col)
{
    if (col % 10 == kTimeColumn)
        return "Start " + std::to_string(col) + "(time)";
    if (col % 10 == 5)
        return "Sound " + std::to_string(col) + "(file)";
    return "Text " + std::to_string(col);
}

struct Table
{
    int rows = 0;
    int cols = 0;
    std::vector<std::string> cells; // row by row
    std::vector<std::string> labels;
    std::vector<int> widths;

    const std::string& Cell(int row, int col) const
    {
        return cells[static_cast<size_t>(row) * cols + col];
    }
    size_t CellBytes() const
    {
        size_t n = 0;
        for (const std::string& c : cells)
            n += c.size();
        return n;
    }
};

inline Table MakeTable(int rows, int cols = kCols, uint64_t seed = 1)
{
    Rng rng(seed);
    Table t;
    t.rows = rows;
    t.cols = cols;
    t.cells.reserve(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            t.cells.push_back(CellText(rng, c));
    for (int c = 0; c < cols; ++c)
    {
        t.labels.push_back(ColumnLabel(c));
        t.widths.push_back(rng.Between(40, 160));
    }
    return t;
}

inline void Fill(const Table& t, MemoryTable& m)
{
    for (int c = 0; c < t.cols; ++c)
    {
        m.SetColLabel(c, t.labels[c]);
        m.SetColWidth(c, t.widths[c]);
    }
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c)
            m.SetCell(r, c, t.Cell(r, c));
}

} // namespace bench

#endif
