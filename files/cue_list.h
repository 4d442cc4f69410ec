// The cue list written beside every table file: its path and the form of each cell.
#ifndef TAVREL_CUE_LIST_H
#define TAVREL_CUE_LIST_H

#include <string>

// The cue-list form of one cell text: quoted when it holds a colon and a backslash, packed when
// it holds a colon only, quoted when it holds a space, else bare. Quotes inside are doubled.
void AppendCueListCell(std::string& out, const std::string& text);

// The text between double quotes, each double quote inside written twice.
void AppendQuotedText(std::string& out, const std::string& text);

// The table path with the whole extension of its file-name part replaced by ".txt" (".txt"
// appended when the name has no dot). Both '/' and '\\' end the directory part.
std::string CueListPath(const std::string& tablePath);

#endif
