#!/bin/bash
# locks.sh PROBE -- Caps Lock, Scroll Lock and each Shift key reach the shift byte
. "$(dirname "$0")/lib.sh"
start_x 1024x768
start_probe "$1"

xdotool mousemove --window "$WID" 10 10
for step in "Caps_Lock 0x40" "Caps_Lock 0x00" "Scroll_Lock 0x10" "Caps_Lock 0x50" \
    "Scroll_Lock 0x40" "Caps_Lock 0x00"; do
    mark
    xdotool key ${step% *}
    expect_line "shift ${step#* }"
done

# The keycodes of the left and right Shift keys: the right one's name presses both.
for pair in "50 0x02" "62 0x01"; do
    mark
    xdotool keydown ${pair% *}
    expect_line "shift ${pair#* }"
    mark
    xdotool keyup ${pair% *}
    expect_line "shift 0x00"
done
echo "lock and shift bits right"
