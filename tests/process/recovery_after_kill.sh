#!/bin/sh
# The real program, killed: started on a table under an X server of its own, edited through
# keys, killed with SIGKILL once its recovery file has been written, started again; the
# recovered table is saved with Ctrl+S and must be the edited table, byte for byte.
# Usage: recovery_after_kill.sh <tavrel binary>   (run under xvfb-run; needs xdotool)
set -eu
bin="$1"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state"
folder="$XDG_STATE_HOME/tavrel"

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}
# Waits up to thirty seconds for a command to succeed (a loaded machine starts slowly).
wait_for() {
    i=0
    until "$@" >/dev/null 2>&1; do
        i=$((i + 1))
        [ "$i" -le 300 ] || return 1
        sleep 0.1
    done
}
# The first visible window whose title matches; fails when there is none.
window() {
    found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
    [ -n "$found" ] && echo "$found"
}
has_recovery() { ls "$folder"/*.recovery >/dev/null 2>&1; }

printf '//40 80 120 60 \r\nCue# "Name" "Path" "Start" \r\n1 "Intro" "C:\\snd\\a.wav" "00:00:10:00" \r\n2 "Main show" "" "00:01:00:00" \r\n3 -1\r\n' \
    >"$work/show.tbl"

"$bin" "$work/show.tbl" 2>"$work/first.log" &
pid=$!
wait_for window 'Tavrel Ver2.0 \[show.tbl\]' || fail "the window did not open"
xdotool windowfocus --sync "$(window 'Tavrel Ver2.0')"
# The window opens with the grid focused; F6 moves to the entry line, whose text
# Enter writes into the cursor cell, the first one at start.
xdotool key F6
xdotool type --delay 20 'Opening night'
xdotool key Return
wait_for window 'show.tbl\*\]' || fail "the edit did not mark the table modified"
wait_for has_recovery || fail "no recovery file was written"
sleep 0.5
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""
has_recovery || fail "the recovery file did not survive the kill"

"$bin" "$work/show.tbl" 2>"$work/second.log" &
pid=$!
wait_for window 'Recover Changes' || fail "the recovery was not offered"
xdotool windowfocus --sync "$(window 'Recover Changes')"
xdotool key Return
wait_for window 'Tavrel Ver2.0 \[show.tbl\*\]' || fail "the recovered table is not shown as modified"
xdotool windowfocus --sync "$(window 'Tavrel Ver2.0')"
xdotool key ctrl+s
wait_for window 'Tavrel Ver2.0 \[show.tbl\]' || { [ -n "${TAVREL_SHOT:-}" ] && import -window root "$TAVREL_SHOT"; fail "Ctrl+S did not save"; }

expected="$work/expected.tbl"
printf '//40 80 120 60 \r\nCue# "Name" "Path" "Start" \r\n1 "Opening night" "C:\\snd\\a.wav" "00:00:10:00" \r\n2 "Main show" "" "00:01:00:00" \r\n3 -1\r\n' \
    >"$expected"
cmp "$expected" "$work/show.tbl" || {
    od -c "$work/show.tbl" | head -20 >&2
    fail "the saved table is not the edited one"
}
wait_for sh -c "! ls '$folder'/*.recovery" || fail "a recovery file is left after the save"
echo "recovered and saved the edited table"
