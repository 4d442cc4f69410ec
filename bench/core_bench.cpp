// The core formats without a window: the table reader and writer, the three timecode
// operations over a column, and paste parsing with its cell writes, at 100 and 10,000 rows of
// 100 columns. Every benchmark reports the bytes it consumed or produced per second.
#include "bench_data.h"
#include "files/table_format.h"
#include "table/clipboard_form.h"
#include "timecode/timecode.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <memory>

namespace
{

// Built once per size and shared by the benchmarks of that size.
struct Fixture
{
    bench::Table table;
    std::unique_ptr<MemoryTable> filled;
    TableFiles files;
    std::string pasteText;
};

const Fixture& FixtureFor(int rows)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    std::unique_ptr<Fixture>& f = fixtures[rows];
    if (!f)
    {
        f = std::make_unique<Fixture>();
        f->table = bench::MakeTable(rows);
        f->filled = std::make_unique<MemoryTable>(rows, bench::kCols);
        bench::Fill(f->table, *f->filled);
        f->files = FormatTableFiles(*f->filled);
        f->pasteText = QuoteBlocks(*f->filled, {{0, 0, rows - 1, bench::kCols - 1}});
    }
    return *f;
}

void ReadTable(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const Fixture& f = FixtureFor(rows);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto table = std::make_unique<MemoryTable>(rows, bench::kCols);
        state.ResumeTiming();
        ParseTableFile(f.files.table, *table);
        benchmark::DoNotOptimize(table.get());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.files.table.size()));
}

void WriteTable(benchmark::State& state)
{
    const Fixture& f = FixtureFor(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state)
    {
        TableFiles files = FormatTableFiles(*f.filled);
        bytes += files.table.size() + files.cueList.size();
        benchmark::DoNotOptimize(files);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// The timecode texts of one time column, as many as the table has rows.
std::vector<std::string> TimeColumn(int rows)
{
    const Fixture& f = FixtureFor(rows);
    std::vector<std::string> column;
    for (int r = 0; r < rows; ++r)
        column.push_back(f.table.Cell(r, bench::kTimeColumn));
    return column;
}

size_t Bytes(const std::vector<std::string>& texts)
{
    size_t n = 0;
    for (const std::string& t : texts)
        n += t.size();
    return n;
}

void ExpandColumn(benchmark::State& state)
{
    // What an operator types into a time cell: the digits without colons.
    std::vector<std::string> typed = TimeColumn(static_cast<int>(state.range(0)));
    for (size_t i = 0; i < typed.size(); ++i)
    {
        std::string digits;
        for (char ch : typed[i])
            if (ch != ':')
                digits += ch;
        typed[i] = digits.substr(i % 5); // eight digits down to four
    }
    for (auto _ : state)
        for (const std::string& t : typed)
            benchmark::DoNotOptimize(ExpandTimeCode(t));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(typed)));
}

void OffsetColumn(benchmark::State& state)
{
    const std::vector<std::string> column = TimeColumn(static_cast<int>(state.range(0)));
    TimeCodeOffset offset;
    offset.minutes = 59;
    offset.frames = 17;
    for (auto _ : state)
        for (const std::string& t : column)
            benchmark::DoNotOptimize(OffsetTimeCode(t, offset));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(column)));
}

void PackColumn(benchmark::State& state)
{
    const std::vector<std::string> column = TimeColumn(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const std::string& t : column)
            benchmark::DoNotOptimize(PackTimeCode(t));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(column)));
}

void PasteCells(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const Fixture& f = FixtureFor(rows);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto table = std::make_unique<MemoryTable>(rows, bench::kCols);
        state.ResumeTiming();
        PasteQuoted(*table, 0, 0, f.pasteText);
        benchmark::DoNotOptimize(table.get());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.pasteText.size()));
}

} // namespace

BENCHMARK(ReadTable)->Name("Core/ReadTable")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteTable)->Name("Core/WriteTable")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExpandColumn)
    ->Name("Core/ExpandTimeCode")
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OffsetColumn)
    ->Name("Core/OffsetTimeCode")
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PackColumn)
    ->Name("Core/PackTimeCode")
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PasteCells)->Name("Core/Paste")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Every iteration meets the same warm heap, as in an editor that has been running for a
    // while: freed memory stays with the allocator, and large blocks (the files' bytes) come
    // from the heap too instead of fresh pages from the system each time. Without this, whether
    // an iteration pays for first-touch page faults depends on the order of earlier allocations,
    // and the writer's figures swing by a factor of four between runs.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
