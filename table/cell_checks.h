// Live checks of cells: impossible timecodes and media files that are not there, and the status
// line that explains a cell.
#ifndef TAVREL_CELL_CHECKS_H
#define TAVREL_CELL_CHECKS_H

#include <string>

// HH:MM:SS:FF with hours 00-23, minutes and seconds 00-59, frames 00-29.
bool IsValidTimeCode(const std::string& text);

enum class FileState
{
    Unknown, // not checked yet
    Exists,
    Missing
};

enum class CellProblem
{
    None,
    BadTimeCode,
    MissingFile
};

// What is wrong with a cell of a column with the given label. Empty cells are never marked;
// a file cell is marked only once it is known to be missing.
CellProblem ProblemOf(const std::string& label, const std::string& text, FileState file);

// The status line for the cursor cell: what the cue list will carry for a time cell, and why a
// marked cell is marked. Empty when there is nothing to say.
std::string StatusLine(const std::string& label, const std::string& text, FileState file);

#endif
