#include "files/table_format.h"

#include "files/cue_list.h"
#include "timecode/timecode.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

constexpr char kLineEnd[] = "\r\n";

void AppendNumber(std::string& out, int value)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// The cell that ends the list: an explicit "-1" anywhere in the stored columns, or an empty
// first column (a cue without a name).
bool EndsList(const std::string& text, int col)
{
    return (col == 0 && text.empty()) || text == "-1";
}

// Walks a table file's bytes and puts each token where its line and position say.
class TableFileReader
{
public:
    explicit TableFileReader(TableAccess& table) : m_table(table) {}

    void Read(std::string_view bytes)
    {
        m_widthLine = bytes.size() >= 2 && bytes[0] == '/' && bytes[1] == '/';
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p < end)
        {
            const char b = *p;
            if (b == '\n')
            {
                EndLine();
                ++p;
            }
            else if (b == '\r' && p + 1 < end && p[1] == '\n')
            {
                EndLine();
                p += 2;
            }
            else if (b == '"')
            {
                if (m_quoted && p + 1 < end && p[1] == '"')
                {
                    m_token += '"';
                    p += 2;
                }
                else
                {
                    m_quoted = !m_quoted;
                    ++p;
                }
            }
            else if (b == ' ' && m_widthLine)
            {
                // Every space on the width line ends a width, inside quotes too.
                if (m_col >= 0)
                    m_table.SetColWidth(m_col, LeadingInt(m_token));
                NextCol();
                ++p;
            }
            else if (b == ' ' && !m_quoted)
            {
                Commit();
                NextCol();
                ++p;
            }
            else
            {
                // Text comes in runs up to the next byte that may mean something; take the whole
                // run at once. The byte at p is text (a quoted space or a lone CR included).
                const bool spaceSeparates = m_widthLine || !m_quoted;
                const char* run = RunEnd(p + 1, end, spaceSeparates);
                m_token.append(p, run);
                p = run;
            }
        }
        // Bytes after the last line end make one more line. Every LF ends a line (alone or after
        // a CR), so anything else as the last byte, a lone CR included, means such bytes exist.
        if (!bytes.empty() && bytes.back() != '\n')
            EndLine();
    }

private:
    static bool MayEndRun(char b, bool spaceSeparates)
    {
        return b == '\n' || b == '\r' || b == '"' || (b == ' ' && spaceSeparates);
    }

    // The first byte from p on that may end a run of text, or end. Eight bytes are looked at a
    // time: a byte equal to c shows as a zero byte of word ^ (c in every byte), and the lowest
    // zero byte is found exactly by the usual subtract-and-mask test.
    static const char* RunEnd(const char* p, const char* end, bool spaceSeparates)
    {
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kHighs = 0x8080808080808080ull;
        const auto zeroBytes = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
        while (end - p >= 8)
        {
            uint64_t word;
            std::memcpy(&word, p, 8);
            uint64_t stops = zeroBytes(word ^ (kOnes * '\n')) | zeroBytes(word ^ (kOnes * '\r')) |
                             zeroBytes(word ^ (kOnes * '"'));
            if (spaceSeparates)
                stops |= zeroBytes(word ^ (kOnes * ' '));
            if (stops)
            {
                // Bytes load in memory order on the little-endian machines this builds for, so
                // the lowest marked byte is the first in the text.
                static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "little-endian only");
                return p + __builtin_ctzll(stops) / 8;
            }
            p += 8;
        }
        while (p < end && !MayEndRun(*p, spaceSeparates))
            ++p;
        return p;
    }

    void NextCol()
    {
        if (m_col < INT_MAX)
            ++m_col;
        m_token.clear();
    }

    void Commit()
    {
        if (m_row < 0)
        {
            // The label line; its first token is the "Cue#" heading over the row labels.
            if (m_col >= 0)
                m_table.SetColLabel(m_col, m_token);
        }
        else if (m_col < 0)
        {
            m_table.SetRowLabel(m_row, m_token);
        }
        else
        {
            m_table.SetCell(m_row, m_col, m_token);
        }
    }

    void EndLine()
    {
        if (m_widthLine)
        {
            // The width line ends with a space, so an empty last token is normal and sets nothing.
            const int value = LeadingInt(m_token);
            if (value != 0 && m_col >= 0)
                m_table.SetColWidth(m_col, value);
            m_widthLine = false;
        }
        else
        {
            Commit();
            if (m_row < INT_MAX)
                ++m_row;
        }
        // An open quote stays open: the line end still ends the token, but the next line starts
        // inside quotes.
        m_col = -1;
        m_token.clear();
    }

    TableAccess& m_table;
    std::string m_token;
    int m_row = -1;
    int m_col = -1;
    bool m_quoted = false;
    bool m_widthLine = false;
};

} // namespace

int LastStoredColumn(const TableAccess& table)
{
    const int rows = table.Rows();
    const int cols = table.Cols();
    int last = 0;
    for (int r = 0; r < rows; ++r)
    {
        int c = 0;
        while (c < cols && !table.Cell(r, c).empty())
            ++c;
        // c is the first empty column, or cols when the row is full; either way c - 1 is stored.
        if (c - 1 > last)
        {
            last = c - 1;
            if (last == cols - 1)
                break; // no row can store more than every column
        }
    }
    return last;
}

namespace
{
void AppendCells(TableFiles& out, const std::string& text)
{
    AppendQuotedText(out.table, text);
    out.table += ' ';
    AppendCueListCell(out.cueList, text);
    out.cueList += ' ';
}

void AppendEnd(TableFiles& out)
{
    out.table += "-1";
    out.table += kLineEnd;
    out.cueList += "-1";
    out.cueList += kLineEnd;
}

// Where one row written by the first pass ends in each file, and how many cells lead it
// before the first empty one.
struct WrittenRow
{
    size_t tableEnd;
    size_t cueListEnd;
    int filled;
};

// The first pass reads the cells once: each row's leading run of non-empty cells, which is all
// that finding the stored columns needs (as LastStoredColumn reads them), and writes them
// straight away, each row closed as if the run filled the stored columns.
struct FirstPass
{
    int last = 0;
    TableFiles body;               // the rows, without the two heading lines
    std::vector<WrittenRow> rows;  // one for each row written
    bool ended = false;            // the last row written ends the list
};

constexpr int kSampleRows = 64;

FirstPass WriteRuns(const TableAccess& table)
{
    FirstPass pass;
    const int rows = table.Rows();
    const int cols = table.Cols();
    bool writing = true;  // the list has not ended yet
    bool scanning = true; // a later row may still store more columns
    for (int r = 0; r < rows && (writing || scanning); ++r)
    {
        if (writing)
        {
            AppendNumber(pass.body.table, r + 1);
            pass.body.table += ' ';
            AppendNumber(pass.body.cueList, r + 1);
            pass.body.cueList += ' ';
        }
        bool endsHere = false;
        int c = 0;
        for (; c < cols; ++c)
        {
            std::string text = table.Cell(r, c);
            if (text.empty())
                break;
            if (writing && !endsHere)
            {
                // The run lies within the stored columns, so a "-1" in it ends the list here.
                if (EndsList(text, c))
                {
                    AppendEnd(pass.body);
                    endsHere = true;
                }
                else
                    AppendCells(pass.body, text);
            }
        }
        if (writing)
        {
            if (c == 0) // an empty first column ends the list
            {
                AppendEnd(pass.body);
                endsHere = true;
            }
            else if (!endsHere)
            {
                pass.body.table += kLineEnd;
                pass.body.cueList += kLineEnd;
            }
            pass.rows.push_back({pass.body.table.size(), pass.body.cueList.size(), c});
            // After the first rows, room for the rest at their size, so a large table's files
            // are not copied again and again as they grow.
            if (r == kSampleRows - 1 && rows > 2 * kSampleRows)
            {
                const size_t rest = static_cast<size_t>(rows) + rows / 16;
                pass.body.table.reserve(pass.body.table.size() / kSampleRows * rest);
                pass.body.cueList.reserve(pass.body.cueList.size() / kSampleRows * rest);
                pass.rows.reserve(static_cast<size_t>(rows));
            }
            if (endsHere)
            {
                writing = false;
                pass.ended = true;
            }
        }
        // c is the first empty column, or cols when the row is full; either way c - 1 is stored.
        if (scanning && c - 1 > pass.last)
        {
            pass.last = c - 1;
            scanning = pass.last < cols - 1; // no row can store more than every column
        }
    }
    return pass;
}
} // namespace

TableFiles FormatTableFiles(const TableAccess& table)
{
    FirstPass pass = WriteRuns(table);
    const int stored = pass.last + 1;

    std::string heading = "//40 ";
    for (int c = 0; c < stored; ++c)
    {
        AppendNumber(heading, table.ColWidth(c));
        heading += ' ';
    }
    heading += kLineEnd;
    heading += "Cue# ";
    for (int c = 0; c < stored; ++c)
    {
        AppendQuotedText(heading, table.ColLabel(c));
        heading += ' ';
    }
    heading += kLineEnd;

    // Usually every row's run fills the stored columns and the first pass wrote the files.
    const size_t count = pass.rows.size();
    bool complete = true;
    for (size_t i = 0; i < count && complete; ++i)
        complete = pass.rows[i].filled == stored || (pass.ended && i + 1 == count);
    if (complete)
    {
        pass.body.table.insert(0, heading);
        return std::move(pass.body);
    }

    // A shorter row goes on past its run: the empty cell that ended it, then the cells after.
    TableFiles files;
    files.table.reserve(heading.size() + pass.body.table.size());
    files.cueList.reserve(pass.body.cueList.size());
    files.table = heading;
    size_t tableFrom = 0;
    size_t cueListFrom = 0;
    const std::string empty;
    for (size_t i = 0; i < count; ++i)
    {
        const WrittenRow& row = pass.rows[i];
        const bool last = pass.ended && i + 1 == count;
        if (last || row.filled == stored)
        {
            files.table.append(pass.body.table, tableFrom, row.tableEnd - tableFrom);
            files.cueList.append(pass.body.cueList, cueListFrom, row.cueListEnd - cueListFrom);
        }
        else
        {
            const size_t lineEnd = sizeof kLineEnd - 1;
            files.table.append(pass.body.table, tableFrom, row.tableEnd - lineEnd - tableFrom);
            files.cueList.append(pass.body.cueList, cueListFrom,
                                 row.cueListEnd - lineEnd - cueListFrom);
            const int r = static_cast<int>(i);
            for (int c = row.filled; c < stored; ++c)
            {
                const std::string text = c == row.filled ? empty : table.Cell(r, c);
                if (EndsList(text, c))
                {
                    AppendEnd(files);
                    return files;
                }
                AppendCells(files, text);
            }
            files.table += kLineEnd;
            files.cueList += kLineEnd;
        }
        tableFrom = row.tableEnd;
        cueListFrom = row.cueListEnd;
    }
    return files;
}

void ParseTableFile(std::string_view bytes, TableAccess& table)
{
    TableFileReader(table).Read(bytes);
}
