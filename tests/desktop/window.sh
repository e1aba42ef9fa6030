#!/bin/bash
# window.sh LIFE50 LIFE50_BOARD -- the real window names its board file in the title and
# carries the icon that life50-board draws; it ends on SIGTERM as the exit button ends it
. "$(dirname "$0")/../e2e/lib.sh"
LIFE50=$1
BOARD_TOOL=$2

start_x 1024x768
mkdir "$WORK/boards"
"$LIFE50" "$WORK/boards/glider.l50" >"$WORK/out" 2>"$WORK/err" &
PROBE_PID=$!
find_window '^life50 - glider\.l50$'

# _NET_WM_ICON is the width, the height, then one ARGB number a pixel. Window
# properties are set one at a time, so the read is tried until the icon is there.
read_icon() {
    xprop -id "$WID" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
        sed 's/^_NET_WM_ICON=//; s/, /\n/g' >"$WORK/window-icon" &&
        [ "$(head -n 2 "$WORK/window-icon" | tr '\n' ' ')" = "64 64 " ]
}
wait_for 10 read_icon ||
    fail "the window icon is not 64 x 64: $(head -c 80 "$WORK/window-icon")"
"$BOARD_TOOL" icon "$WORK/icon.png" --size 64 || fail "life50-board icon failed"
{
    echo 64
    echo 64
    /usr/bin/convert "$WORK/icon.png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk '{ printf "%.0f\n", (($4 * 256 + $1) * 256 + $2) * 256 + $3 }'
} >"$WORK/tool-icon"
cmp -s "$WORK/window-icon" "$WORK/tool-icon" ||
    fail "the window icon differs from life50-board's: $(diff "$WORK/window-icon" "$WORK/tool-icon" | head -n 4)"
tail -n +3 "$WORK/tool-icon" | grep -qv '^0$' || fail "the icon is empty"

kill -TERM "$PROBE_PID"
stop_probe
[ "$PROBE_STATUS" = 0 ] || fail "life50 ended with status $PROBE_STATUS: $(cat "$WORK/err")"
grep -qx 'Uruchom mnie jeszcze kiedyś...' "$WORK/out" || fail "no farewell line"
[ -s "$WORK/boards/glider.l50" ] || fail "the board file was not written back"
echo "the window is titled 'life50 - glider.l50' and carries the 64 x 64 icon"
