/*
 * Checks time and file cells and builds the status line. ProblemOf picks a cell's problem from its
 * column's label kinds and its file state. StatusLine puts the cue list's value of a time cell
 * before that problem's explanation.
 */
#include "table/cell_checks.h"

#include "table/column_kind.h"
#include "table/cue_list_form.h"
#include "timecode/timecode.h"

#include <cstdio>

namespace
{
// The caller guarantees two bytes at at. IsValidTimeCode checks the length 11 first, and && stops
// before any index is read.
bool TwoDigits(const std::string& text, size_t at, int max)
{
    const char a = text[at];
    const char b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return false;
    return (a - '0') * 10 + (b - '0') <= max;
}
} // namespace

bool IsValidTimeCode(const std::string& text)
{
    // "23:59:59:29" passes, while "24:00:00:00" fails on the hours.
    return text.size() == 11 && text[2] == ':' && text[5] == ':' && text[8] == ':' &&
           TwoDigits(text, 0, 23) && TwoDigits(text, 3, 59) && TwoDigits(text, 6, 59) &&
           TwoDigits(text, 9, 29);
}

CellProblem ProblemOf(const std::string& label, const std::string& text, FileState file)
{
    if (text.empty())
        return CellProblem::None;
    // A file column is judged before a time column, so a label of both kinds is never checked as a
    // timecode.
    if (IsFileColumn(label))
        return file == FileState::Missing ? CellProblem::MissingFile : CellProblem::None;
    if (IsTimeColumn(label) && !IsValidTimeCode(text))
        return CellProblem::BadTimeCode;
    return CellProblem::None;
}

std::string StatusLine(const std::string& label, const std::string& text, FileState file)
{
    std::string line;
    if (IsTimeColumn(label) && !IsFileColumn(label) && !text.empty())
    {
        if (CueListFormOf(text) == CueListForm::Packed)
        {
            const int32_t value = PackTimeCodeValue(text);
            char buffer[64];
            // Printed both signed and as its 32-bit pattern, so -1 shows as 0xFFFFFFFF.
            std::snprintf(buffer, sizeof buffer, "Cue list value: %d (0x%08X)", value,
                          static_cast<unsigned>(value));
            line = buffer;
        }
        else
            line = "Cue list value: written as text";
    }
    switch (ProblemOf(label, text, file))
    {
    case CellProblem::BadTimeCode:
        // The separator appears only when a cue list part comes first.
        line += line.empty() ? "" : "  -  ";
        line += "Not a valid timecode: hours 00-23, minutes and seconds 00-59, frames 00-29";
        break;
    case CellProblem::MissingFile:
        // Assignment loses nothing, because a missing file arises only in a file column, which
        // never gets a cue list part.
        line = "File not found: " + text;
        break;
    case CellProblem::None:
        break;
    }
    return line;
}
