// Writes the benchmark table of the given size as a table file: make_table ROWS PATH.
#include "bench_data.h"
#include "files/table_format.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s ROWS PATH\n", argv[0]);
        return 2;
    }
    const int rows = std::atoi(argv[1]);
    const bench::Table t = bench::MakeTable(rows);
    MemoryTable m(t.rows, t.cols);
    bench::Fill(t, m);
    const TableFiles files = FormatTableFiles(m);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(files.table.data(), static_cast<std::streamsize>(files.table.size()));
    return out ? 0 : 1;
}
