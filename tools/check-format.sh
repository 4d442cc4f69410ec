#!/usr/bin/env bash
# Names every C++ file of the project that clang-format (with the committed .clang-format)
# would change, and fails when there is one. With --fix it formats them instead.
# Usage: tools/check-format.sh [--fix] [file...]   (default: the C++ files git tracks)
# CLANG_FORMAT picks the binary; exits 77 (a skip for CTest) when there is none.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
fix=0
if [ "${1:-}" = "--fix" ]; then
    fix=1
    shift
fi
format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$format" >/dev/null; then
    echo "check-format: $format not found (apt-get install clang-format)" >&2
    exit 77
fi

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    folders=(app grid timecode table files tests bench fuzz)
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t files < <(git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
    else
        mapfile -t files < <(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort)
    fi
fi

if [ "$fix" -eq 1 ]; then
    "$format" -i --style=file "${files[@]}"
    exit
fi
# One run over every file; each place it would change is reported as "FILE:LINE:COL: error".
status=0
output="$("$format" --dry-run --Werror --style=file "${files[@]}" 2>&1)" || status=$?
mapfile -t unformatted < <(printf '%s\n' "$output" |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*-Wclang-format-violations.*/\1/p' | uniq)
if [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
    # Not a layout finding: a broken .clang-format, a missing file.
    printf '%s\n' "$output" >&2
    echo "check-format: $format failed with status $status" >&2
    exit 2
fi
if [ ${#unformatted[@]} -gt 0 ]; then
    printf '%s\n' "${unformatted[@]}"
    echo "${#unformatted[@]} of ${#files[@]} files are not formatted ($("$format" --version));" \
        "see the changes with: $format --style=file FILE | diff FILE -" \
        "or apply them with: tools/check-format.sh --fix FILE..."
    exit 1
fi
echo "${#files[@]} files are formatted"
