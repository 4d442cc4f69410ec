#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each, one after another, on its committed
# corpus. Usage: ./fuzz.sh [seconds per target, default 60] [target...]
# Targets: table_reader paste spreadsheet timecode label csv (all when none is named).
# New inputs and any crashing input go under build-fuzz/findings/<target>/, never into the
# committed corpus; copy a minimized finding into fuzz/corpus/<target>/ by hand once it is fixed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(table_reader paste spreadsheet timecode label csv)

"$here/tools/install-deps.sh" clang-14 libclang-rt-14-dev cmake make pkg-config libwxgtk3.2-dev
build="$here/build-fuzz"
CXX=clang++-14 cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_FUZZ=ON \
    >/dev/null
cmake --build "$build" --target fuzzers -j2

max_len() {
    case "$1" in
    table_reader | paste | spreadsheet | csv) echo 4096 ;;
    *) echo 256 ;;
    esac
}

failed=0
for t in "${targets[@]}"; do
    bin="$build/fuzz/${t}_fuzz"
    [ -x "$bin" ] || { echo "no fuzz target $t" >&2; exit 2; }
    out="$build/findings/$t"
    mkdir -p "$out/new" "$out/crashes"
    log="$out/fuzz.log"
    echo "== $t: ${seconds}s, log $log"
    status=0
    "$bin" "$out/new" "$here/fuzz/corpus/$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/crashes/" \
        >"$log" 2>&1 || status=$?
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
        "$log" || true
    if [ "$status" -ne 0 ]; then
        echo "$t FAILED (exit $status); crashing input(s):"
        ls "$out/crashes"
        grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -20
        failed=1
    fi
done
exit "$failed"
