#include "files/table_format.h"

#include "files/cue_list.h"
#include "table/byte_search.h"
#include "table/cue_list_form.h"
#include "timecode/timecode.h"

#include <algorithm>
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
    // The first byte from p on that may end a run of text, or end.
    static const char* RunEnd(const char* p, const char* end, bool spaceSeparates)
    {
        return spaceSeparates ? byte_search::FindFirstOf<'\n', '\r', '"', ' '>(p, end)
                              : byte_search::FindFirstOf<'\n', '\r', '"'>(p, end);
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
// Appends to a string through a cursor. The string grows in steps of 64 KiB (its capacity
// doubling as usual), so a piece costs a bounds check and plain stores rather than a resize;
// Finish() cuts the string to what was written.
class Appender
{
public:
    explicit Appender(std::string& out) : m_out(out)
    {
        m_at = m_out.data() + m_out.size();
        m_end = m_at;
    }

    size_t Size() const { return static_cast<size_t>(m_at - m_out.data()); }

    // Room for n more bytes at the returned cursor; Advance() then keeps what was written.
    char* Room(size_t n)
    {
        if (static_cast<size_t>(m_end - m_at) < n)
            Grow(n);
        return m_at;
    }
    void Advance(size_t n) { m_at += n; }

    void Put(char c)
    {
        *Room(1) = c;
        ++m_at;
    }
    void Put(const char* p, size_t n)
    {
        std::memcpy(Room(n), p, n);
        m_at += n;
    }
    void PutLineEnd() { Put(kLineEnd, sizeof kLineEnd - 1); }
    void PutNumber(int value)
    {
        char* const at = Room(16);
        m_at = std::to_chars(at, at + 16, value).ptr;
    }

    void Reserve(size_t total)
    {
        const size_t used = Size();
        m_out.resize(used);
        m_out.reserve(total);
        m_at = m_out.data() + used;
        m_end = m_at;
    }

    void Finish() { m_out.resize(Size()); }

    // After Finish(), when the string was changed from outside: go on at its end.
    void Reopen()
    {
        m_at = m_out.data() + m_out.size();
        m_end = m_at;
    }

private:
    void Grow(size_t n)
    {
        constexpr size_t kStep = 64 * 1024;
        const size_t used = Size();
        const size_t want = used + std::max(n, kStep);
        if (want > m_out.capacity())
            m_out.reserve(std::max(want, 2 * m_out.capacity()));
        // Only one step is zero-filled at a time, and it is written over while still cached.
        m_out.resize(std::min(m_out.capacity(), want));
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }

    std::string& m_out;
    char* m_at;
    char* m_end;
};

// What decides a cell's form in the two files.
struct CellBytes
{
    bool quote, colon, backslash, space;
};

// Copies the text to `to` and finds, in the same pass, which of the four bytes it holds.
CellBytes CopyAndClassify(const std::string& text, char* to)
{
    const char* const p = text.data();
    const size_t n = text.size();
    if (n < 8)
    {
        CellBytes has{false, false, false, false};
        for (size_t i = 0; i < n; ++i)
        {
            const char ch = p[i];
            to[i] = ch;
            has.quote |= ch == '"';
            has.colon |= ch == ':';
            has.backslash |= ch == '\\';
            has.space |= ch == ' ';
        }
        return has;
    }
    using namespace byte_search;
    uint64_t quote = 0, colon = 0, backslash = 0, space = 0;
    // A word overlapping bytes already taken stores the same bytes again.
    ForEachWord(n, [&](size_t at) {
        const uint64_t word = Load(p + at);
        std::memcpy(to + at, &word, 8);
        quote |= Marks<'"'>(word);
        colon |= Marks<':'>(word);
        backslash |= Marks<'\\'>(word);
        space |= Marks<' '>(word);
        return false;
    });
    return {quote != 0, colon != 0, backslash != 0, space != 0};
}

// Both files' bytes, written together.
struct Writers
{
    explicit Writers(TableFiles& files) : table(files.table), cueList(files.cueList) {}

    void Finish()
    {
        table.Finish();
        cueList.Finish();
    }
    void Reopen()
    {
        table.Reopen();
        cueList.Reopen();
    }

    Appender table;
    Appender cueList;
};

// One cell in both files, each followed by a space. The table file gets AppendQuotedText's
// form; the cue list the form CueListFormFor gives, a quoted one copied from the table file.
void AppendCells(Writers& out, const std::string& text)
{
    const size_t n = text.size();
    char* const quoted = out.table.Room(2 * n + 3);
    quoted[0] = '"';
    // Most texts hold no quote and are written as they were copied; the few that do are
    // written again with each quote doubled.
    const CellBytes has = CopyAndClassify(text, quoted + 1);
    char* p = quoted + 1 + n;
    if (has.quote)
    {
        p = quoted + 1;
        for (const char ch : text)
        {
            *p++ = ch;
            if (ch == '"')
                *p++ = '"';
        }
    }
    *p++ = '"';
    const size_t quotedSize = static_cast<size_t>(p - quoted);
    *p = ' ';
    out.table.Advance(quotedSize + 1);

    const CueListForm form = CueListFormFor(has.colon, has.backslash, has.space);
    if (form == CueListForm::Quoted)
        out.cueList.Put(quoted, quotedSize);
    else if (form == CueListForm::Packed)
        out.cueList.PutNumber(PackTimeCodeValue(text));
    else
        out.cueList.Put(text.data(), n);
    out.cueList.Put(' ');
}

void AppendEnd(Writers& out)
{
    static constexpr char kEnd[] = "-1\r\n";
    out.table.Put(kEnd, sizeof kEnd - 1);
    out.cueList.Put(kEnd, sizeof kEnd - 1);
}

// The two heading lines for the first stored columns: the widths, then the labels.
std::string Heading(const TableAccess& table, int stored)
{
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
    return heading;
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
//
// The table file starts with the heading lines, which name as many columns as are stored, and
// that is only known at the end. Rather than insert them before the whole body then (moving
// all of it), they are put in after the first row for the columns that row stores, which is
// usually what every row stores; only when the guess was wrong does the body move.
struct FirstPass
{
    int last = 0;
    TableFiles files;              // the heading for headingColumns, then the rows
    int headingColumns = 0;
    size_t headingSize = 0;
    std::vector<WrittenRow> rows;  // one for each row written; offsets into files
    bool ended = false;            // the last row written ends the list
};

constexpr int kSampleRows = 64;

FirstPass WriteRuns(const TableAccess& table)
{
    FirstPass pass;
    Writers out(pass.files);
    const int rows = table.Rows();
    const int cols = table.Cols();
    bool writing = true;  // the list has not ended yet
    bool scanning = true; // a later row may still store more columns
    for (int r = 0; r < rows && (writing || scanning); ++r)
    {
        if (writing)
        {
            out.table.PutNumber(r + 1);
            out.table.Put(' ');
            out.cueList.PutNumber(r + 1);
            out.cueList.Put(' ');
        }
        bool endsHere = false;
        int c = 0;
        for (; c < cols; ++c)
        {
            const std::string text = table.Cell(r, c);
            if (text.empty())
                break;
            if (writing && !endsHere)
            {
                // The run lies within the stored columns, so a "-1" in it ends the list here;
                // an empty first column cannot occur inside a run.
                if (text.size() == 2 && text[0] == '-' && text[1] == '1')
                {
                    AppendEnd(out);
                    endsHere = true;
                }
                else
                    AppendCells(out, text);
            }
        }
        if (writing)
        {
            if (c == 0) // an empty first column ends the list
            {
                AppendEnd(out);
                endsHere = true;
            }
            else if (!endsHere)
            {
                out.table.PutLineEnd();
                out.cueList.PutLineEnd();
            }
            pass.rows.push_back({out.table.Size(), out.cueList.Size(), c});
            // After the first rows, room for the rest at their size, so a large table's files
            // are not copied again and again as they grow.
            if (r == kSampleRows - 1 && rows > 2 * kSampleRows)
            {
                const size_t rest = static_cast<size_t>(rows) + rows / 16;
                out.table.Reserve(out.table.Size() / kSampleRows * rest);
                out.cueList.Reserve(out.cueList.Size() / kSampleRows * rest);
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
        if (r == 0)
        {
            // Only the first row is written yet, so putting the heading before it moves little.
            out.Finish();
            pass.headingColumns = pass.last + 1;
            const std::string heading = Heading(table, pass.headingColumns);
            pass.files.table.insert(0, heading);
            pass.headingSize = heading.size();
            pass.rows[0].tableEnd += heading.size();
            out.Reopen();
        }
    }
    out.Finish();
    return pass;
}
} // namespace

TableFiles FormatTableFiles(const TableAccess& table)
{
    FirstPass pass = WriteRuns(table);
    const int stored = pass.last + 1;
    std::string heading;
    if (pass.rows.empty() || pass.headingColumns != stored)
        heading = Heading(table, stored);

    // Usually every row's run fills the stored columns and the first pass wrote the files.
    const size_t count = pass.rows.size();
    bool complete = true;
    for (size_t i = 0; i < count && complete; ++i)
        complete = pass.rows[i].filled == stored || (pass.ended && i + 1 == count);
    if (complete)
    {
        if (pass.rows.empty() || pass.headingColumns != stored)
            pass.files.table.replace(0, pass.headingSize, heading);
        return std::move(pass.files);
    }
    if (heading.empty())
        heading = pass.files.table.substr(0, pass.headingSize);

    // A shorter row goes on past its run: the empty cell that ended it, then the cells after.
    TableFiles files;
    files.table.reserve(heading.size() + pass.files.table.size());
    files.cueList.reserve(pass.files.cueList.size());
    files.table = heading;
    Writers out(files);
    size_t tableFrom = pass.headingSize;
    size_t cueListFrom = 0;
    const std::string& written = pass.files.table;
    const std::string& writtenCues = pass.files.cueList;
    const std::string empty;
    for (size_t i = 0; i < count; ++i)
    {
        const WrittenRow& row = pass.rows[i];
        const bool last = pass.ended && i + 1 == count;
        if (last || row.filled == stored)
        {
            out.table.Put(written.data() + tableFrom, row.tableEnd - tableFrom);
            out.cueList.Put(writtenCues.data() + cueListFrom, row.cueListEnd - cueListFrom);
        }
        else
        {
            const size_t lineEnd = sizeof kLineEnd - 1;
            out.table.Put(written.data() + tableFrom, row.tableEnd - lineEnd - tableFrom);
            out.cueList.Put(writtenCues.data() + cueListFrom,
                            row.cueListEnd - lineEnd - cueListFrom);
            const int r = static_cast<int>(i);
            for (int c = row.filled; c < stored; ++c)
            {
                const std::string text = c == row.filled ? empty : table.Cell(r, c);
                if (EndsList(text, c))
                {
                    AppendEnd(out);
                    out.Finish();
                    return files;
                }
                AppendCells(out, text);
            }
            out.table.PutLineEnd();
            out.cueList.PutLineEnd();
        }
        tableFrom = row.tableEnd;
        cueListFrom = row.cueListEnd;
    }
    out.Finish();
    return files;
}

void ParseTableFile(std::string_view bytes, TableAccess& table)
{
    TableFileReader(table).Read(bytes);
}

namespace
{
// Takes the reader's writes without keeping them, noting how far they reach.
class ExtentProbe : public TableAccess
{
public:
    int Rows() const override { return INT_MAX; }
    int Cols() const override { return INT_MAX; }
    std::string Cell(int, int) const override { return std::string(); }
    void SetCell(int row, int col, const std::string& text) override
    {
        if (!text.empty())
        {
            Reach(m_extent.rows, row);
            Reach(m_extent.cols, col);
        }
    }
    std::string ColLabel(int) const override { return std::string(); }
    void SetColLabel(int col, const std::string& label) override
    {
        if (!label.empty())
            Reach(m_extent.cols, col);
    }
    int ColWidth(int) const override { return 0; }
    void SetColWidth(int col, int width) override
    {
        if (width >= kMinColWidth)
            Reach(m_extent.cols, col);
    }
    void SetRowLabel(int row, const std::string& label) override
    {
        if (!label.empty())
            Reach(m_extent.rows, row);
    }

    TableExtent Extent() const { return m_extent; }

private:
    static void Reach(int& count, int index)
    {
        if (index >= 0 && index < INT_MAX && index + 1 > count)
            count = index + 1;
    }

    TableExtent m_extent;
};
} // namespace

TableExtent MeasureTableFile(std::string_view bytes)
{
    ExtentProbe probe;
    ParseTableFile(bytes, probe);
    return probe.Extent();
}
