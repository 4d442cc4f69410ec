#!/usr/bin/env bash
# Start-up time only: builds the editor, the minimal grid program and the probe (Release),
# then times from fork to the map of the top-level window under one Xvfb, the same way
# bench/run.sh does: a warm-up round, then rounds that alternate the minimal program, the
# editor with no file and the editor opening a 100 x 100 table.
#
#   bench/startup.sh [--build DIR] [--rounds N]
#
# Prints each program's median and the median of the per-round ratios to the minimal one
# (what bench/run.sh reports); the raw lines stay in DIR/startup-only.txt.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-bench"
rounds=15
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build="$(realpath -m "$2")"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    *)
        echo "usage: $0 [--build DIR] [--rounds N]" >&2
        exit 2
        ;;
    esac
done

# The probe sees the first paint through the X Damage extension.
"$here/tools/install-deps.sh" libxdamage-dev
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVREL_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target tavrel minimal_grid startup_probe make_table >/dev/null

scratch="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch=/dev/shm
fi
work="$(mktemp -d "$scratch/tavrel-startup.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_table" 100 "$work/table-100.tbl"

cat >"$work/session.sh" <<'IN'
set -euo pipefail
build="$1" work="$2" rounds="$3"
probe="$build/bench/startup_probe"
minimal="$build/bench/minimal_grid"
editor="$build/tavrel"
table="$work/table-100.tbl"
"$probe" --settle 300 "Minimal grid" -- "$minimal" >/dev/null
"$probe" --settle 300 "Tavrel Ver2.0" -- "$editor" "$table" >/dev/null
for i in $(seq 1 "$rounds"); do
    echo "minimal $("$probe" --settle 300 "Minimal grid" -- "$minimal")"
    echo "editor $("$probe" --settle 300 "Tavrel Ver2.0" -- "$editor")"
    echo "editor_table $("$probe" --settle 300 "Tavrel Ver2.0" -- "$editor" "$table")"
done
IN

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/session.sh" "$build" "$work" "$rounds" \
    >"$build/startup-only.txt"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$build/startup-only.txt" <<'PY'
import re
import statistics
import sys

times = {}
for line in open(sys.argv[1]):
    which, rest = line.split(" ", 1)
    found = re.search(r"mapped_ms=([-\d.]+)", rest)
    if "status=ok" not in rest or not found or float(found.group(1)) < 0:
        sys.exit(f"failed run: {line.strip()}")
    times.setdefault(which, []).append(float(found.group(1)))
minimal = times["minimal"]
print(f"rounds: {len(minimal)}")
print(f"{'program':14s}{'median':>10s}{'min':>10s}{'max':>10s}{'ratio':>8s}")
for which in ("minimal", "editor", "editor_table"):
    values = times[which]
    ratio = statistics.median(v / m for v, m in zip(values, minimal))
    print(f"{which:14s}{statistics.median(values):8.1f}ms{min(values):8.1f}ms"
          f"{max(values):8.1f}ms{ratio:8.3f}")
PY
