#!/bin/bash
# picture-clicks.sh LIFE50 LIFE50_SCRIPTED -- in the real window, presses made while the
# picture view waits for its key do nothing after it: a quick click or a press held through
# the key, on a cell, on the next-generation button or on the picture button. The board saved
# after them is the one painted before, as the scripted program saves it.
# LIFE50 may be the Windows build, life50.exe: it runs through wine ($LIFE50_WINE).
. "$(dirname "$0")/../e2e/lib.sh"
LIFE50=$1
SCRIPTED=$2
COMMAND=("$LIFE50")
case $LIFE50 in *.exe) COMMAND=("${LIFE50_WINE:?the wine64 program}" "$LIFE50") ;; esac

# Three live cells in a row, saved: what the real session must save too.
cat >"$WORK/paint.script" <<'SCRIPT'
mouse 104 204 1
passes 1
mouse 113 204 1
passes 1
mouse 122 204 1
passes 1
mouse 122 204 0
passes 1
mouse 500 270 1
passes 1
mouse 500 270 0
passes 1
SCRIPT
mkdir "$WORK/scripted" "$WORK/real"
(cd "$WORK/scripted" && "$SCRIPTED" "$WORK/paint.script" board.l50 >/dev/null) ||
    fail "the scripted session failed"

TRACE="$WORK/trace.log"
start_x 1024x768
cd "$WORK/real" || fail "no work folder"
LIFE50_TRACE="$TRACE" "${COMMAND[@]}" board.l50 >"$WORK/out" 2>"$WORK/err" &
PROBE_PID=$!
find_window '^life50 - board\.l50$'

trace_mark() {
    TRACE_MARK=$(wc -l <"$TRACE")
}
since_mark() {
    tail -n +"$((TRACE_MARK + 1))" "$TRACE"
}
# A poll read the button (bits $3) down at (X, Y), and a later one read it up there.
clicked() {
    since_mark | awk -v down="mouse 3 -> ${3:-1} $1 $2" -v up="mouse 3 -> 0 $1 $2" \
        '$0 == down { pressed = 1 } pressed && $0 == up { seen = 1 } END { exit !seen }'
}
click() {
    trace_mark
    xdotool mousemove --window "$WID" "$1" "$2" click 1
    wait_for 5 clicked "$1" "$2" || fail "the program did not read the click at $1 $2"
}
# The picture button pressed and the picture shown: the view waits for its key.
picture_shown() {
    since_mark | awk '$0 == "mouse 3 -> 1 500 90" { down = 1 } down && $0 == "present" { seen = 1 }
                      END { exit !seen }'
}
# At least N polls since the key that ended the view.
polls_after_key() {
    since_mark | awk -v n="$1" '/^readkey -> / { key = 1; polls = 0; next }
                                 key && /^mouse 3 -> / { polls++ } END { exit !(polls >= n) }'
}

TRACE_MARK=0
wait_for 10 grep -q '^mouse 3 -> ' "$TRACE" || fail "the program never read the mouse"
click 104 204
click 113 204
click 122 204

# view WHAT X Y BUTTON HOLD: the picture, then BUTTON (1 left, 3 right) at (X, Y) while it
# waits, clicked or (HOLD) held through the key and three polls after it.
view() {
    trace_mark
    xdotool mousemove --window "$WID" 500 90 click 1
    wait_for 5 picture_shown || fail "$1: the picture did not open"
    xdotool mousemove --window "$WID" "$2" "$3"
    if [ "$5" = hold ]; then xdotool mousedown "$4"; else xdotool click "$4"; fi
    xdotool key --window "$WID" space
    wait_for 5 polls_after_key "$([ "$5" = hold ] && echo 3 || echo 1)" ||
        fail "$1: the view did not end on its key"
    [ "$5" = hold ] && xdotool mouseup "$4"
    local read
    read=$(since_mark | awk '/^readkey -> / { key = 1; next } key && /^mouse 3 -> / && $4 != 0')
    [ -z "$read" ] || fail "$1: a press made during the picture was read after it: $read"
}
view "a left click on a dead cell" 302 302 1 click
view "a right press held on a live cell" 104 204 3 hold
view "a left press held on a dead cell" 302 302 1 hold
view "a left click on the next generation" 500 30 1 click
view "a left click on the picture button" 500 90 1 click
[ "$(grep -c '^readkey -> ' "$TRACE")" = 5 ] || fail "a picture opened again after its key"

click 500 270
wait_for 5 cmp -s board.l50 "$WORK/scripted/board.l50" ||
    fail "the saved board differs from the one painted before the pictures"
xdotool mousemove --window "$WID" 500 210 click 1
stop_probe
[ "$PROBE_STATUS" = 0 ] || fail "life50 ended with status $PROBE_STATUS"
echo "presses during the picture did nothing after it in the real window"
