// The cue list written beside every table file: its path, and the quoted form its cells share
// with the table file. Which form a cell takes is CueListFormFor's (table/cue_list_form.h).
#ifndef TAVREL_CUE_LIST_H
#define TAVREL_CUE_LIST_H

#include <string>

// The text between double quotes, each double quote inside written twice.
void AppendQuotedText(std::string& out, const std::string& text);

// The table path with the whole extension of its file-name part replaced by ".txt" (".txt"
// appended when the name has no dot). Both '/' and '\\' end the directory part.
std::string CueListPath(const std::string& tablePath);

#endif
