// A table as a CSV file for spreadsheets, and a CSV file as a table: the column labels in the
// first record, then the rows.
//
// A CSV file is UTF-8 text, and a table's texts are raw bytes that need not be. Each label and
// cell goes into the file as the window shows it (table/cell_utf8.h): valid UTF-8 as it is, a
// byte that is not (a table written in an 8-bit code page) as the private-use character the
// window draws for it. Reading the file maps those characters back to their bytes, so an
// export read back in gives every byte it was made from.
#ifndef TAVREL_FILES_CSV_TABLE_H
#define TAVREL_FILES_CSV_TABLE_H

#include "files/csv_form.h"
#include "table/table_access.h"

#include <string>
#include <string_view>
#include <vector>

// The file for the table: the labels of the columns a save stores, then the rows a save stores,
// each up to the cell that ends the list, which is written "-1" as a save writes it
// (files/stored_area.h). Text a save leaves out is left out here too.
std::string FormatCsvTable(const TableAccess& table);

// What a CSV file would put into a table, found before the table is touched.
struct CsvSurvey
{
    int rows = 0; // the records after the labels
    int cols = 0; // the most fields in any record, the labels' included
    // A table holds no line break in a label or cell; these hold one in the file.
    bool labelsWithBreaks = false;
    std::vector<int> rowsWithBreaks; // table rows, ascending
    bool AnyBreaks() const { return labelsWithBreaks || !rowsWithBreaks.empty(); }
};

// False, with error saying what and where, for a file ReadCsv refuses.
bool SurveyCsvTable(std::string_view bytes, CsvSurvey& survey, CsvError& error);

// Puts a file that SurveyCsvTable accepted into the table: the first record's fields as the
// column labels, each further record as a row from row 0 on, every text back in bytes, each CR
// and LF in it made a space as typing and pasting make it. The table must have the rows and
// columns the survey found; what lies outside it is not written.
void FillFromCsvTable(std::string_view bytes, TableAccess& table);

// The name the export offers for a table of the given name: its extension, when it has one,
// replaced by ".csv" ("show.tbl" gives "show.csv"), else ".csv" added.
std::string CsvNameFor(const std::string& tableName);
// The name an export is written under: the name typed, with ".csv" added when it has no
// extension (no dot after its first character).
std::string CsvFileName(const std::string& typed);

#endif
