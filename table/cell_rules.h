// What a cell's text becomes when it is selected, edited in place or written from the entry line.
#ifndef TAVREL_CELL_RULES_H
#define TAVREL_CELL_RULES_H

#include "table/column_kind.h"

#include <optional>
#include <string>

bool IsColonFree(const std::string& text);

// A cell never holds a line break: CR and LF become a space.
std::string WithoutLineBreaks(const std::string& text);

// Selecting or saving an edit of a cell of a date-or-time column expands a colon-free text.
// Returns the new text when the cell must be rewritten, nothing when it stays as it is.
std::optional<std::string> ExpandedCellText(const std::string& label, const std::string& text);

// The text the entry line writes into a cell of the given kind (expanded for date and time
// when colon-free), without line breaks.
std::string EntryText(ColumnKind kind, const std::string& typed);

#endif
