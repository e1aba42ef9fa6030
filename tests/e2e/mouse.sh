#!/bin/bash
# mouse.sh PROBE SCREEN SCALE -- pointer positions in surface pixels at SCALE, clamped over
# the letterbox; clicks give the PC's button bits; a warp moves the real pointer
. "$(dirname "$0")/lib.sh"
PROBE=$1
SCALE=$3
start_x "$2"
start_probe "$PROBE"

# move X Y: the pointer onto surface pixel (X, Y) through window pixels.
move() {
    mark
    xdotool mousemove --window "$WID" $(($1 * SCALE + SCALE - 1)) $(($2 * SCALE))
    expect_line "mouse $1 $2 0"
}

move 0 0
move 639 479
move 104 204
move 639 0
move 320 240

# Left 1, right 2, middle 4: X numbers them left 1, middle 2, right 3.
for pair in 1:1 3:2 2:4; do
    mark
    xdotool click "${pair%%:*}"
    expect_line "mouse 320 240 ${pair##*:}"
    expect_line "mouse 320 240 0"
done
mark
xdotool mousedown 1 mousedown 3
expect_line "mouse 320 240 3"
mark
xdotool mouseup 1
expect_line "mouse 320 240 2"
mark
xdotool mouseup 3
expect_line "mouse 320 240 0"

# A press and release quicker than a poll still shows as one read with the button down.
mark
xdotool mousedown 1 mouseup 1
expect_line "mouse 320 240 1"

# The program moves the mouse: the next read and the real pointer agree on (600, 400).
mark
xdotool key w
expect_line "mouse 600 400 0"
eval "$(xdotool getmouselocation --shell)"
eval "$(xdotool getwindowgeometry --shell "$WID" | sed 's/^/W/')"
[ $(((X - WX) / SCALE)) = 600 ] && [ $(((Y - WY) / SCALE)) = 400 ] ||
    fail "pointer at window pixel $((X - WX)),$((Y - WY)) after the warp"

# Over the letterbox of a larger window the position stays on the surface's edge.
grow_window "$SCALE"
mark
xdotool mousemove --window "$WID" $((BOX_X + 10 * SCALE)) $((BOX_Y + 20 * SCALE))
expect_line "mouse 10 20 0"
mark
xdotool mousemove --window "$WID" 0 0
expect_line "mouse 0 0 0"
mark
xdotool mousemove --window "$WID" $((BOX_W - 1)) $((BOX_H - 1))
expect_line "mouse 639 479 0"
echo "mouse positions and buttons right at scale $SCALE"
