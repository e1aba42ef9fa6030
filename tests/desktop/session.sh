#!/bin/bash
# session.sh LIFE50 LIFE50_SCRIPTED SCREEN SCALE -- a user's session in the real window at the
# window scale that SCREEN gives: paint cells,
# one generation, the picture and back, save, exit; each screen must equal the one the
# scripted host draws for the same input, and the board file the one it saves
. "$(dirname "$0")/../e2e/lib.sh"
LIFE50=$1
SCRIPTED=$2
SCREEN=${3:-1024x768}
SCALE=${4:-1}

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
(cd "$WORK/scripted" && "$SCRIPTED" "$WORK/session.script" board.lif >out) ||
    fail "the scripted session failed"

start_x "$SCREEN"
cd "$WORK/real" || fail "no work folder"
"$LIFE50" board.lif >"$WORK/out" 2>"$WORK/err" &
PROBE_PID=$!
wait_for 10 xdotool search --name '^life50 - board.lif$' || fail "no window titled life50 - board.lif"
WID=$(xdotool search --name '^life50 - board.lif$' | head -n 1)
sleep 0.5

# click X Y: at surface pixel (X, Y), whatever the scale.
click() {
    xdotool mousemove --window "$WID" $(($1 * SCALE + SCALE / 2)) $(($2 * SCALE + SCALE / 2)) click 1
    sleep 0.3
}

click 104 204
click 113 204
click 122 213
click 500 30
shot "$WORK/real-edit.png"
click 500 90
shot "$WORK/real-picture.png"
xdotool key --window "$WID" space
sleep 0.3
click 500 270
[ -s board.lif ] || fail "the save wrote no file"
cmp -s board.lif "$WORK/scripted/board.lif" || fail "the saved board differs from the scripted one"
click 500 210
stop_probe
[ "$PROBE_STATUS" = 0 ] || fail "life50 ended with status $PROBE_STATUS"
cmp -s "$WORK/out" "$WORK/scripted/out" || fail "standard output differs: $(cat "$WORK/out")"
grep -qx 'Uruchom mnie jeszcze kiedyś...' "$WORK/out" || fail "no farewell line"

for screen in edit picture; do
    /usr/bin/convert "$WORK/scripted/expected-$screen.png" -sample "$((SCALE * 100))%" \
        -type TrueColor "$WORK/want-$screen.png"
    diff=$(differing_pixels "$WORK/real-$screen.png" "$WORK/want-$screen.png")
    [ "$diff" = "0" ] || fail "$diff pixels of the $screen screen differ from the scripted one"
done
echo "painted, stepped, pictured, saved and left in the real window at scale $SCALE"
