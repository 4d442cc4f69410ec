#!/usr/bin/env bash
# Takes the guide's screenshots of the real program under Xvfb: the main window with the
# example show, the label dialog, the Offset Timecode dialog and the Find and Replace dialog. Writes docs/images/*.png.
# Builds into build/, or into the folder named by TAVREL_BUILD.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/install-deps.sh" g++ cmake make pkg-config libwxgtk3.2-dev xvfb xauth xdotool \
    imagemagick x11-apps
build="${TAVREL_BUILD:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target tavrel >/dev/null

out="$here/docs/images"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$here/docs/example/show.tbl" "$work/show.tbl"
# A clean state and configuration: no recovery question from other runs, no recent files.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
sleep 1
"$build/tavrel" "$work/show.tbl" >/dev/null 2>&1 &
app=$!

window=""
for _ in $(seq 50); do
    window="$(xdotool search --name '^Tavrel Ver2.0' | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1

# Shoots the window (or the newest dialog) named by the pattern.
shoot() {
    local pattern="$1" file="$2" id
    id="$(timeout 10 xdotool search --sync --name "$pattern" | tail -n 1)"
    sleep 0.7
    # Without a compositor a dialog is black in a grab of the root window; grab the window.
    xwd -id "$id" -silent | convert xwd:- "$file"
    echo "wrote $file"
}

eval "$(xdotool getwindowgeometry --shell "$window")"
wx=$X
wy=$Y
# The middle of the Start(time) column, from the example's column widths.
start_x=$((wx + 80 + 50 + 160 + 260 + 100 + 50))
label_y=$((wy + 74))
# Select the start time of cue 2: the entry line shows it and the status line its packed value.
xdotool mousemove "$start_x" $((wy + 126)) click 1
sleep 0.5
shoot '^Tavrel Ver2.0' "$out/main-window.png"

# Double-click the label of the Start(time) column.
xdotool mousemove "$start_x" "$label_y" click --repeat 2 --delay 80 1
shoot '^Label Name$' "$out/label-dialog.png"
xdotool key Escape
sleep 0.5

# Ctrl-click a time cell, choose Adjust Timecode.
xdotool mousemove "$start_x" $((wy + 101)) keydown ctrl click 1 keyup ctrl
sleep 0.7
xdotool mousemove $((start_x + 30)) $((wy + 115)) click 1
shoot '^Offset Timecode$' "$out/offset-dialog.png"
xdotool key Escape
sleep 0.5

# Find and Replace, looking for the thunder cue.
xdotool key ctrl+h
sleep 0.7
xdotool type --delay 20 'Thunder'
shoot '^Find and Replace$' "$out/find-dialog.png"
xdotool key Escape
