#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over the production code and fails on any
# finding. Usage: tools/check-tidy.sh [build dir] [file...]
# The build dir (default build-test) holds the compile_commands.json CMake exports; the files
# default to every .cpp of app/, grid/, timecode/, table/ and files/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="${1:-build-test}"
shift || true
tidy="${CLANG_TIDY:-clang-tidy}"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-tidy: no $build/compile_commands.json; configure that build first" >&2
    exit 2
fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(git ls-files -- 'app/*.cpp' 'grid/*.cpp' 'timecode/*.cpp' \
        'table/*.cpp' 'files/*.cpp')
fi
# Two at a time: the machine is shared with builds. The count of warnings hidden in toolkit and
# system headers is left out.
set +o pipefail
printf '%s\n' "${files[@]}" |
    nice xargs -P2 -n4 "$tidy" -p "$build" --quiet --warnings-as-errors='*' 2>&1 |
    { grep -v '^[0-9]* warnings\? generated\.$' || true; }
status=("${PIPESTATUS[@]}")
if [ "${status[1]}" -ne 0 ]; then
    echo "check-tidy: clang-tidy reported findings (status ${status[1]})" >&2
    exit 1
fi
echo "check-tidy: ${#files[@]} files pass"
