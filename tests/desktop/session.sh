#!/bin/bash
# session.sh LIFE50 LIFE50_SCRIPTED SCREEN SCALE [X-CLOSE|INT] -- a user's session in the real
# window at the window scale that SCREEN gives: paint cells, one generation, the picture and
# back, save, exit (or, with X-CLOSE, the window closed, or with INT, SIGINT: the same end);
# each screen must equal the one the headless host draws for the same input, and the board
# file the one it saves.
# LIFE50 may be the Windows build, life50.exe: it runs through wine ($LIFE50_WINE).
. "$(dirname "$0")/../e2e/lib.sh"
LIFE50=$1
SCRIPTED=$2
SCREEN=${3:-1024x768}
SCALE=${4:-1}
X_CLOSE=${5:-}
COMMAND=("$LIFE50")
case $LIFE50 in *.exe) COMMAND=("${LIFE50_WINE:?the wine64 program}" "$LIFE50") ;; esac

# The same session as a script: shots where the real session takes screenshots.
cat >"$WORK/session.script" <<'SCRIPT'
mouse 104 204 1
passes 1
mouse 104 204 0
passes 1
mouse 113 204 1
passes 1
mouse 113 204 0
passes 1
mouse 122 213 1
passes 1
mouse 122 213 0
passes 1
mouse 500 30 1
passes 1
mouse 500 30 0
passes 1
shot expected-edit.png
mouse 500 90 1
passes 1
shot expected-picture.png
key 0x39 32
mouse 500 90 0
passes 1
mouse 500 270 1
passes 1
mouse 500 270 0
passes 1
mouse 500 210 1
passes 1
SCRIPT
mkdir "$WORK/scripted" "$WORK/real"
(cd "$WORK/scripted" && "$SCRIPTED" "$WORK/session.script" board.l50 >out) ||
    fail "the scripted session failed"

for screen in edit picture; do
    /usr/bin/convert "$WORK/scripted/expected-$screen.png" -sample "$((SCALE * 100))%" \
        -type TrueColor "$WORK/want-$screen.png"
done

# The program's trace shows when it has read an input, so each step waits for its effect.
TRACE="$WORK/trace.log"
start_x "$SCREEN"
cd "$WORK/real" || fail "no work folder"
LIFE50_TRACE="$TRACE" "${COMMAND[@]}" board.l50 >"$WORK/out" 2>"$WORK/err" &
PROBE_PID=$!
find_window '^life50 - board\.l50$'

trace_mark() {
    TRACE_MARK=$(cat "$TRACE" 2>/dev/null | wc -l)
}

# A poll read the button down at (X, Y), and a later one read it up there.
clicked() {
    tail -n +"$((TRACE_MARK + 1))" "$TRACE" |
        awk -v down="mouse 3 -> 1 $1 $2" -v up="mouse 3 -> 0 $1 $2" \
            '$0 == down { pressed = 1 } pressed && $0 == up { seen = 1 } END { exit !seen }'
}

# A poll of the mouse, as the main loop makes each pass.
polled() {
    tail -n +"$((TRACE_MARK + 1))" "$TRACE" | grep -q '^mouse 3 -> '
}

# press X Y: the left button at surface pixel (X, Y), whatever the scale, pressed and
# released; click X Y also waits until the program has read both.
press() {
    trace_mark
    xdotool mousemove --window "$WID" $(($1 * SCALE + SCALE / 2)) $(($2 * SCALE + SCALE / 2)) click 1
}
click() {
    press "$1" "$2"
    wait_for 5 clicked "$1" "$2" || fail "the program did not read the click at $1 $2"
}

# A window may be there before its program reads input.
TRACE_MARK=0
wait_for 10 polled || fail "the program never read the mouse"
click 104 204
click 113 204
click 122 213
click 500 30
shot "$WORK/real-edit.png" "$WORK/want-edit.png"
press 500 90 # the picture view reads no mouse until a key ends it
shot "$WORK/real-picture.png" "$WORK/want-picture.png"
trace_mark
xdotool key --window "$WID" space
wait_for 5 polled || fail "the picture view did not end on a key"
click 500 270
wait_for 5 cmp -s board.l50 "$WORK/scripted/board.l50" ||
    fail "the saved board differs from the scripted one, or no file was written"
if [ "$X_CLOSE" = INT ]; then
    kill -INT "$PROBE_PID"
elif [ -n "$X_CLOSE" ]; then
    "$X_CLOSE" "$WID" || fail "could not send WM_DELETE_WINDOW"
else
    press 500 210
fi
stop_probe
[ "$PROBE_STATUS" = 0 ] || fail "life50 ended with status $PROBE_STATUS"
cmp -s "$WORK/out" "$WORK/scripted/out" || fail "standard output differs: $(cat "$WORK/out")"
grep -qx 'Uruchom mnie jeszcze kiedyś...' "$WORK/out" || fail "no farewell line"

for screen in edit picture; do
    diff=$(differing_pixels "$WORK/real-$screen.png" "$WORK/want-$screen.png")
    [ "$diff" = "0" ] || fail "$diff pixels of the $screen screen differ from the scripted one"
done
echo "painted, stepped, pictured, saved and left in the real window at scale $SCALE"
