/*
 * Converts between a TableAccess table and CSV text. FormatCsvTable finds the stored area with the
 * empty-cell and end-mark tests and writes the labels, then the rows. SurveyCsvTable and
 * FillFromCsvTable both run ReadCsv over the same bytes: the survey only counts records and notes
 * line breaks, so the caller can size the grid and ask before the fill writes cells. CsvNameFor
 * and CsvFileName share ExtensionDot's rule on a leading dot.
 */
#include "files/csv_table.h"

#include "files/stored_area.h"
#include "table/cell_rules.h"
#include "table/cell_utf8.h"

#include <algorithm>
#include <climits>

std::string FormatCsvTable(const TableAccess& table)
{
    // As the table writer asks: a table without columns is one empty column, so its list ends
    // at once.
    const StoredArea area = FindStoredArea(
        table.Rows(), std::max(table.Cols(), 1),
        [&](int r, int c) { return table.Cell(r, c).empty(); },
        [&](int r, int c) { return IsEndMark(table.Cell(r, c)); });
    // Every record, the label record included, has this many fields, except the one holding the
    // end mark.
    const int cols = area.lastCol + 1;
    std::string out;
    std::vector<std::string> fields;
    for (int c = 0; c < cols; ++c)
        fields.push_back(CellBytesToUtf8(table.ColLabel(c)));
    AppendCsvRecord(out, fields);

    // When endRow is negative no end mark was found, so every table row is written.
    const int rows = area.endRow >= 0 ? area.endRow + 1 : table.Rows();
    for (int r = 0; r < rows; ++r)
    {
        fields.clear();
        for (int c = 0; c < cols; ++c)
        {
            // The end cell ends its record. With endCol 2, the record holds two cells and then
            // "-1"; cells after it in that row are not written.
            if (r == area.endRow && c == area.endCol)
            {
                fields.emplace_back("-1");
                break;
            }
            fields.push_back(CellBytesToUtf8(table.Cell(r, c)));
        }
        AppendCsvRecord(out, fields);
    }
    return out;
}

bool SurveyCsvTable(std::string_view bytes, CsvSurvey& survey, CsvError& error)
{
    survey = CsvSurvey();
    return ReadCsv(
        bytes,
        [&survey](int record, int field, std::string_view text) {
            // Record 0 is the labels; the last record read is the last row.
            survey.rows = record;
            // The plus one is skipped at INT_MAX, so the count cannot overflow.
            survey.cols = std::max(survey.cols, field < INT_MAX ? field + 1 : field);
            if (text.find_first_of("\r\n") == std::string_view::npos)
                return;
            if (record == 0)
                survey.labelsWithBreaks = true;
            else if (survey.rowsWithBreaks.empty() || survey.rowsWithBreaks.back() != record - 1)
                survey.rowsWithBreaks.push_back(record - 1);
        },
        error);
}

void FillFromCsvTable(std::string_view bytes, TableAccess& table)
{
    // The survey has already accepted these same bytes, so no error is expected here.
    CsvError ignored;
    ReadCsv(
        bytes,
        [&table](int record, int field, std::string_view text) {
            // The text is mapped back to the table's bytes, then its CR and LF become spaces.
            const std::string cell = WithoutLineBreaks(Utf8ToCellBytes(text));
            if (record == 0)
                table.SetColLabel(field, cell);
            else
                table.SetCell(record - 1, field, cell);
        },
        ignored);
}

namespace
{
// Where the extension starts (its dot), or npos: a leading dot starts a hidden name instead.
std::string::size_type ExtensionDot(const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    // A leading dot, as in ".cues", yields npos: CsvNameFor gives ".cues.csv", and CsvFileName
    // adds ".csv".
    return dot == 0 ? std::string::npos : dot;
}
} // namespace

std::string CsvNameFor(const std::string& tableName)
{
    // With npos the whole name is kept before ".csv" is appended.
    return tableName.substr(0, ExtensionDot(tableName)) + ".csv";
}

std::string CsvFileName(const std::string& typed)
{
    return ExtensionDot(typed) == std::string::npos ? typed + ".csv" : typed;
}
