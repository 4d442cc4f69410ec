// Writes the benchmark table of the given size as a table file, and optionally the same cells
// as tab-separated lines (labels, widths, then the rows: what bench/minimal_grid reads) and as
// a CSV file (what a spreadsheet opens):
//
//   make_table ROWS PATH [TSV_PATH [CSV_PATH]]
#include "bench_data.h"
#include "files/csv_table.h"
#include "files/table_format.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
bool WriteAll(const char* path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string TabSeparated(const bench::Table& t)
{
    std::string text;
    for (int c = 0; c < t.cols; ++c)
        text += (c ? "\t" : "") + t.labels[c];
    text += '\n';
    for (int c = 0; c < t.cols; ++c)
        text += (c ? "\t" : "") + std::to_string(t.widths[c]);
    text += '\n';
    for (int r = 0; r < t.rows; ++r)
    {
        for (int c = 0; c < t.cols; ++c)
        {
            if (c)
                text += '\t';
            text += t.Cell(r, c);
        }
        text += '\n';
    }
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5)
    {
        std::fprintf(stderr, "usage: %s ROWS PATH [TSV_PATH [CSV_PATH]]\n", argv[0]);
        return 2;
    }
    const int rows = std::atoi(argv[1]);
    const bench::Table t = bench::MakeTable(rows);
    MemoryTable m(t.rows, t.cols);
    bench::Fill(t, m);
    bool ok = WriteAll(argv[2], FormatTableFiles(m).table);
    if (argc > 3)
        ok = WriteAll(argv[3], TabSeparated(t)) && ok;
    if (argc > 4)
        ok = WriteAll(argv[4], FormatCsvTable(m)) && ok;
    return ok ? 0 : 1;
}
