#!/usr/bin/env bash
# Builds the benchmarks (Release, into build-bench/), runs all of them under their own Xvfb and
# prints one table: operation, size, editor time, floor time, ratio, and the targets.
#
#   bench/run.sh [--reps N] [--startup-runs N] [--large-runs N] [--filter REGEX]
#
# Raw results stay in build-bench/results/: core.json, gui.json, startup.txt, memory.txt,
# large_startup.txt and the table itself, table.txt.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
reps=5
startup_runs=11
large_runs=5
filter=""
while [ $# -gt 0 ]; do
    case "$1" in
    --reps) reps="$2"; shift 2 ;;
    --startup-runs) startup_runs="$2"; shift 2 ;;
    --large-runs) large_runs="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    *)
        echo "usage: $0 [--reps N] [--startup-runs N] [--large-runs N] [--filter REGEX]" >&2
        exit 2
        ;;
    esac
done

"$here/tools/install-deps.sh" g++ cmake make pkg-config libwxgtk3.2-dev libbenchmark-dev \
    libx11-dev libxdamage-dev xclip xvfb xauth time python3
# The spreadsheet the large start-up is compared with; its row is left out when it cannot be
# installed.
"$here/tools/install-deps.sh" gnumeric >/dev/null 2>&1 || echo "gnumeric could not be installed: its row is left out" >&2
build="$here/build-bench"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVREL_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target tavrel core_bench gui_bench minimal_grid startup_probe make_table

results="$build/results"
rm -rf "$results"
mkdir -p "$results"

# Tables and saves go to a memory file system when there is one, so the figures are the
# program's work and not the disk's; Save is measured on the disk as well (SaveTableDisk).
scratch="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch=/dev/shm
fi
work="$(mktemp -d "$scratch/tavrel-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_table" 100 "$work/table-100.tbl"
# The large start-up: the same 10,000 x 100 cells as a table file, as tab-separated lines for
# the minimal grid, and as CSV for the spreadsheet.
"$build/bench/make_table" 10000 "$work/large.tbl" "$work/large.tsv" "$work/large.csv"

{
    date -u '+date: %Y-%m-%d %H:%M UTC'
    echo "nproc: $(nproc)"
    echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
    echo "kernel: $(uname -r)"
    echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "commit: $(git -C "$here" describe --always --dirty 2>/dev/null || echo unknown)"
} >"$results/machine.txt"

# Everything that needs a display runs inside one Xvfb session.
cat >"$work/session.sh" <<'EOF'
set -euo pipefail
build="$1" results="$2" work="$3" reps="$4" runs="$5" filter="$6" large_runs="$7"
# Recovery files of the programs run here stay here: none from another run is offered.
export XDG_STATE_HOME="$work/state"
probe="$build/bench/startup_probe"
minimal="$build/bench/minimal_grid"
editor="$build/tavrel"
table="$work/table-100.tbl"

gui_filter="${filter:-.}"
if ! TAVREL_BENCH_DIR="$work" "$build/bench/gui_bench" --benchmark_filter="$gui_filter" \
    --benchmark_repetitions="$reps" --benchmark_out="$results/gui.json" \
    --benchmark_out_format=json >"$results/gui.txt" 2>"$results/gui.log"; then
    echo "gui_bench failed; see $results/gui.log" >&2
    exit 1
fi

# Start-up: the three programs in turn, round after round, so each round shares its load.
# One warm-up round first fills the font and icon caches.
"$probe" --settle 300 "Minimal grid" -- "$minimal" >/dev/null
"$probe" --settle 300 "Tavrel Ver2.0" -- "$editor" "$table" >/dev/null
for i in $(seq 1 "$runs"); do
    echo "minimal $("$probe" --settle 300 "Minimal grid" -- "$minimal")"
    echo "editor $("$probe" --settle 300 "Tavrel Ver2.0" -- "$editor")"
    echo "editor_table $("$probe" --settle 300 "Tavrel Ver2.0" -- "$editor" "$table")"
done >"$results/startup.txt"

# Peak memory as /usr/bin/time reports it, each program left a second to paint and settle.
for i in $(seq 1 "$runs"); do
    for which in minimal editor editor_table; do
        case "$which" in
        minimal) name="Minimal grid"; cmd=("$minimal") ;;
        editor) name="Tavrel Ver2.0"; cmd=("$editor") ;;
        editor_table) name="Tavrel Ver2.0"; cmd=("$editor" "$table") ;;
        esac
        "$probe" --settle 1000 "$name" -- /usr/bin/time -v -o "$work/time.txt" "${cmd[@]}" >/dev/null
        echo "$which $(grep 'Maximum resident set size' "$work/time.txt" | awk '{print $NF}')"
    done
done >"$results/memory.txt"

# Start-up with a 10,000 x 100 table, until the window shows its data: the first paint of the
# window once it is mapped with the file's name in its title (startup_probe --paint). The
# minimal grid, the editor and the spreadsheet in turn, round after round; each line also
# carries the program's peak memory.
large() {
    case "$1" in
    minimal) "$probe" --paint --settle 300 --title-has large.tsv x -- "$minimal" "$work/large.tsv" ;;
    editor) "$probe" --paint --settle 300 --title-has large.tbl x -- "$editor" "$work/large.tbl" ;;
    gnumeric)
        "$probe" --paint --settle 300 --timeout 120000 --title-has large.csv x -- \
            gnumeric --no-splash "$work/large.csv" 2>/dev/null
        ;;
    esac
}
programs="minimal editor"
command -v gnumeric >/dev/null && programs="$programs gnumeric"
for which in $programs; do large "$which" >/dev/null || true; done # warm-up round
for i in $(seq 1 "$large_runs"); do
    for which in $programs; do
        echo "$which $(large "$which")"
    done
done >"$results/large_startup.txt"
EOF

echo "core benchmarks..."
"$build/bench/core_bench" --benchmark_filter="${filter:-.}" --benchmark_repetitions="$reps" \
    --benchmark_out="$results/core.json" --benchmark_out_format=json >"$results/core.txt" \
    2>&1
echo "window benchmarks, start-up and memory (under Xvfb)..."

xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$work/session.sh" "$build" "$results" "$work" "$reps" "$startup_runs" "$filter" \
    "$large_runs"

echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"
python3 "$here/bench/summarize.py" "$results" | tee "$results/table.txt"
