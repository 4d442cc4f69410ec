#include "table/cell_rules.h"

#include "timecode/timecode.h"

bool IsColonFree(const std::string& text) { return text.find(':') == std::string::npos; }

std::string WithoutLineBreaks(const std::string& text)
{
    std::string out = text;
    for (char& ch : out)
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    return out;
}

std::optional<std::string> ExpandedCellText(const std::string& label, const std::string& text)
{
    // A text with a colon is taken as already in timecode form (or deliberately free-form)
    // and is left alone.
    if (!IsDateOrTimeColumn(label) || !IsColonFree(text))
        return std::nullopt;
    return ExpandTimeCode(WithoutLineBreaks(text));
}

std::string EntryText(ColumnKind kind, const std::string& typed)
{
    std::string text = WithoutLineBreaks(typed);
    if ((kind == ColumnKind::Date || kind == ColumnKind::Time) && IsColonFree(text))
        text = ExpandTimeCode(text);
    return text;
}
