// The table file (.tbl): its reader and writer over a TableAccess. What a save stores is
// FindStoredArea's (files/stored_area.h).
#ifndef TAVREL_TABLE_FORMAT_H
#define TAVREL_TABLE_FORMAT_H

#include "table/table_access.h"
#include "table/work_signs.h"

#include <string>
#include <string_view>

struct TableFiles
{
    std::string table;   // bytes of the .tbl file
    std::string cueList; // bytes of the .txt cue list
};

// Both files' bytes for the table, CR LF line ends, quotes inside texts doubled.
TableFiles FormatTableFiles(const TableAccess& table);

// Fills the table from a table file's bytes; never changes its row or column counts.
void ParseTableFile(std::string_view bytes, TableAccess& table);
// The same, telling progress the part of the bytes read as it goes. Returns false, with the
// table holding what was read so far, when progress says to stop.
bool ParseTableFile(std::string_view bytes, TableAccess& table, WorkProgress& progress);

// The rows and columns a table needs to hold everything a table file's bytes put into it:
// every cell, label and row label that is not empty, and every width the reader applies.
struct TableExtent
{
    int rows = 0;
    int cols = 0;
};
TableExtent MeasureTableFile(std::string_view bytes);

#endif
