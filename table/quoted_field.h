// A field in double quotes with its own quotes doubled, as spreadsheets and CSV files write a
// field that holds a separator, a quote or a line break.
#ifndef TAVREL_QUOTED_FIELD_H
#define TAVREL_QUOTED_FIELD_H

#include <string>
#include <string_view>

inline void AppendQuotedField(std::string& out, std::string_view text)
{
    out += '"';
    for (const char ch : text)
    {
        out += ch;
        if (ch == '"')
            out += '"';
    }
    out += '"';
}

#endif
