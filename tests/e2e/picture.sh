#!/bin/bash
# picture.sh PROBE SCREEN SCALE -- the window shows the surface pixel for pixel at SCALE,
# and letterboxed when the window is made larger
. "$(dirname "$0")/lib.sh"
PROBE=$1
SCALE=$3
start_x "$2"
start_probe "$PROBE"

expected="$((640 * SCALE))x$((480 * SCALE))"
[ "$(window_size)" = "$expected" ] || fail "window is $(window_size), expected $expected"

/usr/bin/convert "$WORK/picture.ppm" -sample "$((SCALE * 100))%" "$WORK/expected.png"
shot "$WORK/shot.png"
[ "$(image_size "$WORK/shot.png")" = "$expected" ] || fail "shot is $(image_size "$WORK/shot.png")"
diff=$(differing_pixels "$WORK/shot.png" "$WORK/expected.png")
[ "$diff" = "0" ] || fail "$diff pixels differ from the surface at scale $SCALE"

# A window 100 pixels wider and taller keeps the scale and centres the picture on black.
width=$((640 * SCALE + 100))
height=$((480 * SCALE + 100))
xdotool windowsize "$WID" "$width" "$height"
wait_for 5 test "$(window_size)" = "${width}x${height}" || fail "window not resized"
sleep 0.3
shot "$WORK/boxed.png"
/usr/bin/convert "$WORK/boxed.png" -crop "${expected}+50+50" +repage "$WORK/inner.png"
diff=$(differing_pixels "$WORK/inner.png" "$WORK/expected.png")
[ "$diff" = "0" ] || fail "$diff pixels differ inside the letterbox"
/usr/bin/convert "$WORK/boxed.png" -fill black -draw "rectangle 50,50 $((width - 51)),$((height - 51))" \
    "$WORK/border.png"
colours=$(/usr/bin/convert "$WORK/border.png" -unique-colors -format '%k' info:)
[ "$colours" = "1" ] || fail "the letterbox border is not all black"
[ "$(/usr/bin/convert "$WORK/boxed.png" -crop 1x1+0+0 -format '%[hex:p]' info:)" = "000000" ] ||
    fail "the letterbox corner is not black"
echo "picture exact at scale $SCALE, letterboxed too"
