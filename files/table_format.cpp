#include "files/table_format.h"

#include "files/cue_list.h"
#include "timecode/timecode.h"

#include <charconv>
#include <climits>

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
                const char* run = p + 1;
                while (run < end && !MayEndRun(*run, spaceSeparates))
                    ++run;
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

TableFiles FormatTableFiles(const TableAccess& table)
{
    const int last = LastStoredColumn(table);
    const int stored = last + 1;
    const int rows = table.Rows();

    TableFiles files;
    std::string& tbl = files.table;
    std::string& cues = files.cueList;

    tbl += "//40 ";
    for (int c = 0; c < stored; ++c)
    {
        AppendNumber(tbl, table.ColWidth(c));
        tbl += ' ';
    }
    tbl += kLineEnd;

    tbl += "Cue# ";
    for (int c = 0; c < stored; ++c)
    {
        AppendQuotedText(tbl, table.ColLabel(c));
        tbl += ' ';
    }
    tbl += kLineEnd;

    std::string cell;
    for (int r = 0; r < rows; ++r)
    {
        AppendNumber(tbl, r + 1);
        tbl += ' ';
        AppendNumber(cues, r + 1);
        cues += ' ';
        for (int c = 0; c < stored; ++c)
        {
            cell = table.Cell(r, c);
            if (EndsList(cell, c))
            {
                tbl += "-1";
                tbl += kLineEnd;
                cues += "-1";
                cues += kLineEnd;
                return files;
            }
            AppendQuotedText(tbl, cell);
            tbl += ' ';
            AppendCueListCell(cues, cell);
            cues += ' ';
        }
        tbl += kLineEnd;
        cues += kLineEnd;
    }
    return files;
}

void ParseTableFile(std::string_view bytes, TableAccess& table)
{
    TableFileReader(table).Read(bytes);
}
