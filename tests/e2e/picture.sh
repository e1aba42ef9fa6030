#!/bin/bash
# picture.sh PROBE SCREEN SCALE [DEPTH] -- the window shows the surface pixel for pixel at
# SCALE, and letterboxed when the window is made larger; on a screen of DEPTH bits a pixel
# (other than 24) each pixel shows the nearest colour the screen has to the right one
. "$(dirname "$0")/lib.sh"
PROBE=$1
SCALE=$3
DEPTH=${4:-24}
start_x "$2" "$DEPTH"
start_probe "$PROBE"

expected="$((640 * SCALE))x$((480 * SCALE))"
[ "$(window_size)" = "$expected" ] || fail "window is $(window_size), expected $expected"

/usr/bin/convert "$WORK/picture.ppm" -sample "$((SCALE * 100))%" "$WORK/expected.png"
if [ "$DEPTH" != 24 ]; then
    /usr/bin/convert "$WORK/expected.png" -unique-colors xc:black +append "$WORK/colours.png"
    SHOT_COLOURS=$WORK/colours.png
fi
shot "$WORK/shot.png" "$WORK/expected.png"
[ "$(image_size "$WORK/shot.png")" = "$expected" ] || fail "shot is $(image_size "$WORK/shot.png")"
diff=$(differing_pixels "$WORK/shot.png" "$WORK/expected.png")
[ "$diff" = "0" ] || fail "$diff pixels differ from the surface at scale $SCALE"

# A larger window keeps the scale and centres the picture on black: shot again until the
# window shows it after the resize.
grow_window "$SCALE"
letterboxed() {
    shot "$WORK/boxed.png"
    /usr/bin/convert "$WORK/boxed.png" -crop "${expected}+${BOX_X}+${BOX_Y}" +repage \
        "$WORK/inner.png"
    /usr/bin/convert "$WORK/boxed.png" -fill black \
        -draw "rectangle $BOX_X,$BOX_Y $((BOX_X + 640 * SCALE - 1)),$((BOX_Y + 480 * SCALE - 1))" \
        "$WORK/border.png"
    [ "$(differing_pixels "$WORK/inner.png" "$WORK/expected.png")" = "0" ] &&
        [ "$(/usr/bin/convert "$WORK/border.png" -unique-colors -format '%k' info:)" = "1" ]
}
wait_for 5 letterboxed || true
diff=$(differing_pixels "$WORK/inner.png" "$WORK/expected.png")
[ "$diff" = "0" ] || fail "$diff pixels differ inside the letterbox"
colours=$(/usr/bin/convert "$WORK/border.png" -unique-colors -format '%k' info:)
[ "$colours" = "1" ] || fail "the letterbox border is not all black"
echo "picture exact at scale $SCALE, $DEPTH bits a pixel, letterboxed too"
