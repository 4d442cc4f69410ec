#!/bin/sh
# The real program started on two tables, the first one named after "--" as it begins with "-":
# it opens that one (the window is named after it) and says on standard error that the second
# was ignored. GTK's options on the same command line still reach GTK: the display comes from
# --display alone, and --name names the window's class.
# Usage: command_line_tables.sh <tavrel binary>   (run under xvfb-run; needs xdotool)
set -eu
bin="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state"
err="$work/stderr.log"

fail() {
    echo "FAIL: $*" >&2
    echo "--- the program's standard error" >&2
    cat "$err" >&2
    exit 1
}
# Waits up to ten seconds for a command to succeed, while the program runs.
wait_for() {
    i=0
    until "$@" >/dev/null 2>&1; do
        i=$((i + 1))
        [ "$i" -le 100 ] && kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
}

printf '//40 80 \r\nCue# "Name" \r\n1 "Intro" \r\n2 -1\r\n' >"$work/-first.tbl"
printf '//40 80 \r\nCue# "Name" \r\n1 "Other" \r\n2 -1\r\n' >"$work/second.tbl"
display="$DISPLAY"
cd "$work"
env -u DISPLAY "$bin" --display "$display" --name tavrel-cli-check -- -first.tbl second.tbl \
    2>"$err" &
pid=$!
wait_for xdotool search --onlyvisible --name '^Tavrel Ver2\.0 \[-first\.tbl\]$' ||
    fail "no window named after -first.tbl"
xdotool search --onlyvisible --classname '^tavrel-cli-check$' >/dev/null ||
    fail "--name did not reach GTK: no window of that class"
grep -q '^tavrel: only one table opens at a time: opening "-first.tbl"; ignored "second.tbl"$' \
    "$err" || fail "standard error does not say that second.tbl was ignored"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "opened the first table, ignored the second, GTK took its options"
