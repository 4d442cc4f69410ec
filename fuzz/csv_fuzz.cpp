// CSV files. Any bytes are refused with a line inside the file, or read into fields of valid
// UTF-8 that, written again as records, read back as the same records; the survey agrees with
// those records, and the table filled from them holds each field as bytes, line breaks made
// spaces. A table of any cell bytes (line breaks aside) written as CSV reads back as the same
// cells in its stored area.
#include "fuzz/fuzz_input.h"

#include "files/csv_form.h"
#include "files/csv_table.h"
#include "files/stored_area.h"
#include "table/cell_rules.h"
#include "table/cell_utf8.h"
#include "table/memory_table.h"
#include "table/utf8.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Records = std::vector<std::vector<std::string>>;

bool Read(const std::string& bytes, Records& records, CsvError& error)
{
    records.clear();
    return ReadCsv(
        bytes,
        [&records](int record, int field, std::string_view text) {
            if (record == static_cast<int>(records.size()))
                records.emplace_back();
            FUZZ_CHECK(record + 1 == static_cast<int>(records.size()));
            FUZZ_CHECK(field == static_cast<int>(records.back().size()));
            records.back().emplace_back(text);
        },
        error);
}

void CheckAnyFile(const std::string& bytes)
{
    Records records;
    CsvError error;
    CsvSurvey survey;
    CsvError surveyError;
    const bool surveyed = SurveyCsvTable(bytes, survey, surveyError);
    if (!Read(bytes, records, error))
    {
        // The line is one the file has, and the survey refuses the file the same way.
        const long lines = 1 + std::count(bytes.begin(), bytes.end(), '\n') +
                           std::count(bytes.begin(), bytes.end(), '\r');
        FUZZ_CHECK(error.line >= 1 && error.line <= lines && !error.what.empty());
        FUZZ_CHECK(!surveyed && surveyError.line == error.line && surveyError.what == error.what);
        return;
    }
    FUZZ_CHECK(surveyed);
    std::string again;
    for (const auto& fields : records)
    {
        FUZZ_CHECK(!fields.empty());
        for (const std::string& field : fields)
            FUZZ_CHECK(IsWellFormedUtf8(field));
        AppendCsvRecord(again, fields);
    }
    Records back;
    FUZZ_CHECK(Read(again, back, error) && back == records);

    size_t cols = 0;
    for (const auto& fields : records)
        cols = std::max(cols, fields.size());
    FUZZ_CHECK(survey.cols == static_cast<int>(cols));
    FUZZ_CHECK(survey.rows == (records.empty() ? 0 : static_cast<int>(records.size()) - 1));
    std::vector<int> breaks;
    for (size_t r = 1; r < records.size(); ++r)
        for (const std::string& field : records[r])
            if (field.find_first_of("\r\n") != std::string::npos)
            {
                breaks.push_back(static_cast<int>(r) - 1);
                break;
            }
    FUZZ_CHECK(survey.rowsWithBreaks == breaks);

    MemoryTable table(survey.rows, survey.cols);
    FillFromCsvTable(bytes, table);
    for (size_t r = 0; r < records.size(); ++r)
        for (size_t c = 0; c < cols; ++c)
        {
            const std::string want =
                c < records[r].size() ? WithoutLineBreaks(Utf8ToCellBytes(records[r][c])) : "";
            const int col = static_cast<int>(c);
            FUZZ_CHECK((r == 0 ? table.ColLabel(col) : table.Cell(static_cast<int>(r) - 1, col)) ==
                       want);
        }
}

// Cells of any bytes but CR and LF, which the table never holds, in a small table.
void CheckTable(FuzzInput& in)
{
    const int rows = in.Range(0, 6);
    const int cols = in.Range(0, 5);
    MemoryTable table(rows, cols);
    const auto text = [&in] {
        std::string t = in.Text(12);
        for (char& ch : t)
            if (ch == '\r' || ch == '\n')
                ch = ' ';
        return t;
    };
    for (int c = 0; c < cols; ++c)
        table.SetColLabel(c, text());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            table.SetCell(r, c, text());

    const std::string csv = FormatCsvTable(table);
    FUZZ_CHECK(IsWellFormedUtf8(csv));
    CsvSurvey survey;
    CsvError error;
    FUZZ_CHECK(SurveyCsvTable(csv, survey, error) && !survey.AnyBreaks());
    MemoryTable back(survey.rows, survey.cols);
    FillFromCsvTable(csv, back);
    const StoredArea area = FindStoredArea(
        rows, std::max(cols, 1), [&](int r, int c) { return table.Cell(r, c).empty(); },
        [&](int r, int c) { return IsEndMark(table.Cell(r, c)); });
    FUZZ_CHECK(back.Cols() == area.lastCol + 1);
    FUZZ_CHECK(back.Rows() == (area.endRow >= 0 ? area.endRow + 1 : rows));
    for (int c = 0; c <= area.lastCol; ++c)
        FUZZ_CHECK(back.ColLabel(c) == table.ColLabel(c));
    for (int r = 0; r < back.Rows(); ++r)
        for (int c = 0; c <= area.lastCol; ++c)
        {
            if (r == area.endRow && c == area.endCol)
            {
                FUZZ_CHECK(back.Cell(r, c) == "-1");
                break;
            }
            FUZZ_CHECK(back.Cell(r, c) == table.Cell(r, c));
        }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    if (in.Byte() % 2 == 0)
        CheckAnyFile(in.Rest());
    else
        CheckTable(in);
    return 0;
}
