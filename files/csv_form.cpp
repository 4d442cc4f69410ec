#include "files/csv_form.h"

#include "table/quoted_field.h"
#include "table/utf8.h"

#include <climits>

namespace
{
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool NeedsQuotes(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") != std::string::npos)
        return true;
    // At the start of a file a reader would take it for the byte order mark and drop it.
    if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        return true;
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

void AppendField(std::string& out, const std::string& text)
{
    if (!NeedsQuotes(text))
    {
        out += text;
        return;
    }
    AppendQuotedField(out, text);
}

// Counts up without wrapping past the largest int.
void Step(int& count)
{
    if (count < INT_MAX)
        ++count;
}

// Walks the bytes once, field by field, counting lines as it goes.
class CsvReader
{
public:
    CsvReader(std::string_view bytes, const CsvFieldSink& sink, CsvError& error)
        : m_in(bytes), m_sink(sink), m_error(error)
    {
    }

    bool Read()
    {
        if (m_in.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            m_at = kByteOrderMark.size();
        // An empty file holds no record at all.
        if (m_at == m_in.size())
            return true;
        for (;;)
        {
            m_text.clear();
            if (!(At('"') ? QuotedField() : PlainField()))
                return false;
            m_sink(m_record, m_field, m_text);
            if (m_at == m_in.size())
                return true;
            if (m_in[m_at] == ',')
            {
                ++m_at;
                Step(m_field);
                continue;
            }
            // A line break ends the record; one at the very end starts no further record.
            SkipLineBreak();
            Step(m_record);
            m_field = 0;
            if (m_at == m_in.size())
                return true;
        }
    }

private:
    bool At(char ch) const { return m_at < m_in.size() && m_in[m_at] == ch; }

    static bool EndsField(char ch) { return ch == ',' || ch == '\r' || ch == '\n'; }

    // Past the CR LF, LF or CR at m_at, counting the line it ends.
    void SkipLineBreak()
    {
        if (m_in[m_at] == '\r' && m_at + 1 < m_in.size() && m_in[m_at + 1] == '\n')
            ++m_at;
        ++m_at;
        Step(m_line);
    }

    bool Fail(int line, const char* what)
    {
        m_error.line = line;
        m_error.what = what;
        return false;
    }

    // Takes the character at m_at into the text: an ASCII byte or a whole UTF-8 sequence.
    bool TakeCharacter()
    {
        uint32_t point = 0;
        const size_t length = Utf8SequenceAt(m_in, m_at, point);
        if (length == 0)
            return Fail(m_line, "bytes that are not UTF-8 text");
        m_text.append(m_in.data() + m_at, length);
        m_at += length;
        return true;
    }

    bool PlainField()
    {
        while (m_at < m_in.size() && !EndsField(m_in[m_at]))
        {
            if (m_in[m_at] == '"')
                return Fail(m_line, "a double quote inside a field that does not start with one");
            // ASCII in runs; anything else a character at a time, checked.
            size_t run = m_at;
            while (run < m_in.size() && static_cast<unsigned char>(m_in[run]) < 0x80 &&
                   !EndsField(m_in[run]) && m_in[run] != '"')
                ++run;
            if (run > m_at)
            {
                m_text.append(m_in.data() + m_at, run - m_at);
                m_at = run;
            }
            else if (!TakeCharacter())
                return false;
        }
        return true;
    }

    bool QuotedField()
    {
        const int opened = m_line;
        ++m_at;
        for (;;)
        {
            if (m_at == m_in.size())
                return Fail(opened, "a quoted field starts here and is never closed");
            const char ch = m_in[m_at];
            if (ch == '"')
            {
                if (m_at + 1 < m_in.size() && m_in[m_at + 1] == '"')
                {
                    m_text += '"';
                    m_at += 2;
                    continue;
                }
                ++m_at;
                break;
            }
            if (ch == '\r' || ch == '\n')
            {
                // The line break is the field's text, as it stands.
                const size_t from = m_at;
                SkipLineBreak();
                m_text.append(m_in.data() + from, m_at - from);
            }
            else if (static_cast<unsigned char>(ch) < 0x80)
            {
                m_text += ch;
                ++m_at;
            }
            else if (!TakeCharacter())
                return false;
        }
        if (m_at < m_in.size() && !EndsField(m_in[m_at]))
            return Fail(m_line, "text after the closing quote of a field");
        return true;
    }

    std::string_view m_in;
    const CsvFieldSink& m_sink;
    CsvError& m_error;
    size_t m_at = 0;
    int m_line = 1;
    int m_record = 0;
    int m_field = 0;
    std::string m_text;
};
} // namespace

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields)
{
    if (fields.empty() || (fields.size() == 1 && fields[0].empty()))
        out += "\"\"";
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            out += ',';
        AppendField(out, fields[i]);
    }
    out += "\r\n";
}

bool ReadCsv(std::string_view bytes, const CsvFieldSink& sink, CsvError& error)
{
    return CsvReader(bytes, sink, error).Read();
}
