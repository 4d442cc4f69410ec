#!/bin/sh
# The X servers the GUI tests share under ctest (the x_servers fixture in tests/CMakeLists.txt).
#
#   x_servers.sh start FOLDER XVFB [COUNT]   starts COUNT servers (default: the number of
#                                             processors, at least 2) on free displays
#   x_servers.sh stop FOLDER                 stops them
#
# FOLDER then holds, for each server, display.N with its display name (":42") and xvfb.N.pid.
# A GUI test locks one display.N for as long as it runs (tests/gui/gui_main.cpp), so tests that
# run at the same time (ctest -j) each have a server, a clipboard and a keyboard focus of their
# own. Starting first stops whatever a run that was interrupted left in FOLDER.
set -eu

stop() {
    [ -d "$1" ] || return 0
    for pidfile in "$1"/xvfb.*.pid; do
        [ -e "$pidfile" ] || continue
        pid="$(cat "$pidfile")"
        # Only an X server this script started: the number may have been reused since.
        if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "Xvfb -displayfd"; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$1"
}

case "${1:-}" in
start)
    folder="$2" xvfb="$3" count="${4:-$(nproc)}"
    [ "$count" -ge 2 ] || count=2
    stop "$folder"
    mkdir -p "$folder"
    i=0
    while [ "$i" -lt "$count" ]; do
        # -displayfd: the server takes a free display and writes its number once it accepts
        # connections. Its output goes to a file, so ctest does not wait for it to end.
        setsid "$xvfb" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
            3>"$folder/number.$i" </dev/null >"$folder/xvfb.$i.log" 2>&1 &
        echo "$!" >"$folder/xvfb.$i.pid"
        i=$((i + 1))
    done
    i=0
    while [ "$i" -lt "$count" ]; do
        tries=0
        until [ -s "$folder/number.$i" ]; do
            tries=$((tries + 1))
            if [ "$tries" -gt 200 ]; then
                echo "X server $i did not start:" >&2
                cat "$folder/xvfb.$i.log" >&2
                stop "$folder"
                exit 1
            fi
            sleep 0.05
        done
        number="$(tr -d '[:space:]' <"$folder/number.$i")"
        echo ":$number" >"$folder/display.$i"
        echo "display :$number"
        i=$((i + 1))
    done
    ;;
stop)
    stop "$2"
    ;;
*)
    echo "usage: $0 start FOLDER XVFB [COUNT] | stop FOLDER" >&2
    exit 2
    ;;
esac
