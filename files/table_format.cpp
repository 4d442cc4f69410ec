#include "files/table_format.h"

#include "files/cue_list.h"
#include "files/stored_area.h"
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

// Walks a table file's bytes and puts each token where its line and position say.
class TableFileReader
{
public:
    TableFileReader(TableAccess& table, WorkProgress* progress)
        : m_table(table), m_progress(progress)
    {
    }

    // False when the progress said to stop.
    bool Read(std::string_view bytes)
    {
        m_widthLine = bytes.size() >= 2 && bytes[0] == '/' && bytes[1] == '/';
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        int lines = 0;
        // After each line end: whether to go on.
        const auto carryOn = [&] {
            return !m_progress || ++lines % kLinesPerReport != 0 ||
                   m_progress->Carry(static_cast<double>(p - bytes.data()) / bytes.size());
        };
        while (p < end)
        {
            const char b = *p;
            if (b == '\n')
            {
                EndLine();
                ++p;
                if (!carryOn())
                    return false;
            }
            else if (b == '\r' && p + 1 < end && p[1] == '\n')
            {
                EndLine();
                p += 2;
                if (!carryOn())
                    return false;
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
        return true;
    }

private:
    // Progress is reported every so many lines: often enough for a dialog to follow, seldom
    // enough to cost nothing beside the lines' own work.
    static constexpr int kLinesPerReport = 64;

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
    WorkProgress* m_progress;
    std::string m_token;
    int m_row = -1;
    int m_col = -1;
    bool m_quoted = false;
    bool m_widthLine = false;
};

} // namespace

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

// One row as the first pass wrote it: where it ends in each file, and what was read of it.
struct WrittenRow
{
    size_t tableEnd;
    size_t cueListEnd;
    int filled;                    // the cells before the first empty one, all of them read
    int endCol;                    // where the first pass ended the list in this row, or -1
    std::vector<std::string> tail; // cells filled + 1, filled + 2, ... read later, in order
};

// The first pass reads each row's leading run of non-empty cells once and writes it straight
// away, each row closed as if the run filled the stored columns, up to the row where a cell of
// its run (or its empty first column) ends the list. The stored area, found afterwards, says
// whether that guess was right; usually it was, and the files are done.
//
// The table file starts with the heading lines, which name as many columns as are stored, and
// that is only known at the end. Rather than insert them before the whole body then (moving
// all of it), they are put in after the first row for the columns that row stores, which is
// usually what every row stores; only when the guess was wrong does the body move.
struct FirstPass
{
    TableFiles files; // the heading for headingColumns, then the rows
    int headingColumns = 0;
    size_t headingSize = 0;
    std::vector<WrittenRow> rows; // one for each row written; offsets into files
};

constexpr int kSampleRows = 64;

FirstPass WriteRuns(const TableAccess& table)
{
    FirstPass pass;
    Writers out(pass.files);
    const int rows = table.Rows();
    const int cols = table.Cols();
    for (int r = 0; r < rows; ++r)
    {
        out.table.PutNumber(r + 1);
        out.table.Put(' ');
        out.cueList.PutNumber(r + 1);
        out.cueList.Put(' ');
        int endCol = -1;
        int c = 0;
        for (; c < cols; ++c)
        {
            const std::string text = table.Cell(r, c);
            if (text.empty())
                break;
            if (endCol >= 0)
                continue; // the rest of the run is read for its length only
            // The run lies within the stored columns, so a cell in it that ends the list ends
            // it here.
            if (EndsList(c, false, IsEndMark(text)))
            {
                AppendEnd(out);
                endCol = c;
            }
            else
                AppendCells(out, text);
        }
        // The first empty cell ends the list when it is the first column (a row without
        // columns has only that one, empty).
        if (endCol < 0 && EndsList(c, true, false))
        {
            AppendEnd(out);
            endCol = c;
        }
        else if (endCol < 0)
        {
            out.table.PutLineEnd();
            out.cueList.PutLineEnd();
        }
        pass.rows.push_back({out.table.Size(), out.cueList.Size(), c, endCol, {}});
        // After the first rows, room for the rest at their size, so a large table's files
        // are not copied again and again as they grow.
        if (r == kSampleRows - 1 && rows > 2 * kSampleRows)
        {
            const size_t rest = static_cast<size_t>(rows) + rows / 16;
            out.table.Reserve(out.table.Size() / kSampleRows * rest);
            out.cueList.Reserve(out.cueList.Size() / kSampleRows * rest);
            pass.rows.reserve(static_cast<size_t>(rows));
        }
        if (r == 0)
        {
            // Only the first row is written yet, so putting the heading before it moves little.
            // The columns it stores are a guess, checked against the stored area at the end.
            out.Finish();
            pass.headingColumns = std::max(c, 1);
            const std::string heading = Heading(table, pass.headingColumns);
            pass.files.table.insert(0, heading);
            pass.headingSize = heading.size();
            pass.rows[0].tableEnd += heading.size();
            out.Reopen();
        }
        if (endCol >= 0)
            break;
    }
    out.Finish();
    return pass;
}

// Answers FindStoredArea's questions about cells from what the first pass read. A cell it did
// not read is read now; those after the run of a written row are kept, for writing that row.
class SeenCells
{
public:
    SeenCells(const TableAccess& table, std::vector<WrittenRow>& rows)
        : m_table(table), m_rows(rows)
    {
    }

    bool IsEmpty(int r, int c)
    {
        if (!Written(r))
            return m_table.Cell(r, c).empty();
        const WrittenRow& row = m_rows[static_cast<size_t>(r)];
        if (c <= row.filled)
            return c == row.filled;
        return Tail(r, c).empty();
    }

    bool IsMinusOne(int r, int c)
    {
        if (!Written(r))
            return IsEndMark(m_table.Cell(r, c));
        const WrittenRow& row = m_rows[static_cast<size_t>(r)];
        if (c < row.filled)
        {
            // The first pass looked at every cell of the run up to the one that ended the list.
            if (row.endCol < 0 || c <= row.endCol)
                return c == row.endCol;
            return IsEndMark(m_table.Cell(r, c));
        }
        return c > row.filled && IsEndMark(Tail(r, c));
    }

    // The text of a cell after the run of a written row (c > filled), read once.
    const std::string& Tail(int r, int c)
    {
        WrittenRow& row = m_rows[static_cast<size_t>(r)];
        const size_t at = static_cast<size_t>(c - row.filled - 1);
        while (row.tail.size() <= at)
            row.tail.push_back(m_table.Cell(r, row.filled + 1 + static_cast<int>(row.tail.size())));
        return row.tail[at];
    }

private:
    bool Written(int r) const { return r >= 0 && static_cast<size_t>(r) < m_rows.size(); }

    const TableAccess& m_table;
    std::vector<WrittenRow>& m_rows;
};
} // namespace

TableFiles FormatTableFiles(const TableAccess& table)
{
    FirstPass pass = WriteRuns(table);
    SeenCells seen(table, pass.rows);
    // A table without columns is written as one column, empty in every row (reads outside a
    // table give the empty text), so its list ends at once.
    const StoredArea area = FindStoredArea(
        table.Rows(), std::max(table.Cols(), 1),
        [&seen](int r, int c) { return seen.IsEmpty(r, c); },
        [&seen](int r, int c) { return seen.IsMinusOne(r, c); });
    const int stored = area.lastCol + 1;
    std::string heading;
    if (pass.rows.empty() || pass.headingColumns != stored)
        heading = Heading(table, stored);

    // The files hold the rows up to the one that ends the list. The first pass wrote a row
    // whole when its run fills the stored columns or, in the row that ends the list, when it
    // ended the list at the same cell; it stopped there, or after the last row.
    const size_t count = area.endRow >= 0 ? static_cast<size_t>(area.endRow) + 1 : pass.rows.size();
    const auto writtenWhole = [&](size_t i) {
        const WrittenRow& row = pass.rows[i];
        return static_cast<int>(i) == area.endRow ? row.endCol == area.endCol
                                                  : row.filled == stored;
    };
    bool complete = count == pass.rows.size();
    for (size_t i = 0; i < count && complete; ++i)
        complete = writtenWhole(i);
    if (complete)
    {
        if (pass.rows.empty() || pass.headingColumns != stored)
            pass.files.table.replace(0, pass.headingSize, heading);
        return std::move(pass.files);
    }
    if (heading.empty())
        heading = pass.files.table.substr(0, pass.headingSize);

    // A shorter row goes on past its run: the empty cell that ended it, then the cells after,
    // up to the cell that ends the list.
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
        if (writtenWhole(i))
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
                if (r == area.endRow && c == area.endCol)
                {
                    AppendEnd(out);
                    out.Finish();
                    return files;
                }
                AppendCells(out, c == row.filled ? empty : seen.Tail(r, c));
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
    TableFileReader(table, nullptr).Read(bytes);
}

bool ParseTableFile(std::string_view bytes, TableAccess& table, WorkProgress& progress)
{
    return TableFileReader(table, &progress).Read(bytes);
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
