#!/bin/sh
# The real program's command line where no window opens: --help and --version print to standard
# output and exit 0, a mistake prints the usage to standard error and exits 2. All of it with no
# display at all, as these are decided before the toolkit starts.
# Usage: command_line_options.sh <tavrel binary> <version, as the project declares it>
set -eu
bin="$1"
version="$2"
unset DISPLAY WAYLAND_DISPLAY
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$work/out"
err="$work/err"

fail() {
    echo "FAIL: $*" >&2
    echo "--- standard output" >&2
    cat "$out" >&2
    echo "--- standard error" >&2
    cat "$err" >&2
    exit 1
}
# run <expected exit status> <argument>...
run() {
    want="$1"
    shift
    status=0
    timeout 10 "$bin" "$@" >"$out" 2>"$err" || status=$?
    args="$*"
    [ "$status" = "$want" ] || fail "tavrel $args: exit status $status, expected $want"
}
has() { grep -q -e "$2" "$1" || fail "tavrel $args: no \"$2\" in $(basename "$1")"; }
empty() { [ ! -s "$1" ] || fail "tavrel $args: $(basename "$1") is not empty"; }

run 0 --help
has "$out" '^Usage: tavrel \[table\]$'
has "$out" '^  table '
for option in --help --version '--  ' --display --name --class --gtk-module --g-fatal-warnings; do
    has "$out" "^  $option"
done
empty "$err"

# GTK's options, and a table, before --help change nothing.
run 0 --display :5 --name cues show.tbl --help
has "$out" '^Usage: tavrel \[table\]$'
empty "$err"

run 0 --version
[ "$(cat "$out")" = "tavrel $version" ] || fail "--version printed something else than \"tavrel $version\""
empty "$err"

for mistake in --bogus -h - -odd-name.tbl --sync --g-fatal-warnings=1; do
    run 2 "$mistake"
    has "$err" "^tavrel: unknown option \"$mistake\"$"
    has "$err" '^Usage: tavrel \[table\]$'
    empty "$out"
done
run 2 show.tbl --display
has "$err" '^tavrel: the option --display needs a value$'
has "$err" '^Usage: tavrel'
empty "$out"

# Output that cannot be written is not success.
status=0
"$bin" --version >&- 2>/dev/null || status=$?
[ "$status" = 1 ] || fail "--version with standard output closed: exit status $status, expected 1"

echo "help, version and mistakes answered without a display"
