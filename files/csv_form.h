// Comma-separated values as RFC 4180 has them, the form spreadsheets read and write: fields
// separated by commas, records ended by CR LF, a field in double quotes when it holds a comma,
// a quote or a line break, its quotes then doubled. Texts are UTF-8.
#ifndef TAVREL_FILES_CSV_FORM_H
#define TAVREL_FILES_CSV_FORM_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One record, ended by CR LF. A field is quoted when it holds a comma, a quote, CR or LF, when
// it starts or ends with a space or tab (which some readers would trim), or when it starts with
// a byte order mark (which a reader would drop at the start of a file). A record of one empty
// field is written as "", so that no reader takes it for a blank line to skip.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);

// What is wrong with a file that is not well-formed, and on which line (1-based) of it.
struct CsvError
{
    int line = 0;
    std::string what;
};

// Receives each field in order: its record and its place in the record (both from 0), and its
// text with the quotes taken off, valid during the call.
using CsvFieldSink = std::function<void(int record, int field, std::string_view text)>;

// Reads the file's records and hands every field to sink. Records end at CR LF, LF or CR; a line
// break inside a quoted field is part of its text; the last record may end without one. A
// UTF-8 byte order mark at the start is not part of the first field. Records may have
// different numbers of fields.
//
// A file that is not well-formed is refused, not guessed at: text after a field's closing
// quote, a quote inside a field that does not start with one, a quoted field never closed, or
// bytes that are not UTF-8. Then the result is false and error says what and where; the fields
// before that point have been handed on already.
bool ReadCsv(std::string_view bytes, const CsvFieldSink& sink, CsvError& error);

#endif
