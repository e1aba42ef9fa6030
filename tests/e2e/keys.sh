#!/bin/bash
# keys.sh PROBE -- keys arrive as PC scan code and character; F11 and Alt+Enter (the
# full-screen switches) never reach the program
. "$(dirname "$0")/lib.sh"
start_x 1024x768
start_probe "$1"
xdotool mousemove --window "$WID" 10 10

# X key name, then the line the probe prints for it.
while read -r name line; do
    mark
    xdotool key "$name"
    expect_line "$line"
done <<'KEYS'
Left         key 0x4B 0
Right        key 0x4D 0
Up           key 0x48 0
Down         key 0x50 0
Home         key 0x47 0
Prior        key 0x49 0
Next         key 0x51 0
Return       key 0x1C 13
KP_Enter     key 0x1C 13
space        key 0x39 32
Escape       key 0x01 27
BackSpace    key 0x0E 8
Tab          key 0x0F 9
KP_Left      key 0x4B 0
KP_Right     key 0x4D 0
KP_Up        key 0x48 0
KP_Down      key 0x50 0
KP_Home      key 0x47 0
KP_Prior     key 0x49 0
KP_Next      key 0x51 0
a            key 0x1E 97
shift+a      key 0x1E 65
ctrl+b       key 0x30 2
ctrl+z       key 0x2C 26
alt+x        key 0x2D 0
1            key 0x02 49
minus        key 0x0C 45
slash        key 0x35 47
F1           key 0x3B 0
F10          key 0x44 0
F12          key 0x86 0
KEYS

# Caps Lock changes the letter's character, not its scan code.
mark
xdotool key Caps_Lock q Caps_Lock
expect_line "key 0x10 81"

# Without a window manager the switch itself cannot be seen; what the program gets can.
for toggle in F11 alt+Return alt+KP_Enter; do
    mark
    xdotool key "$toggle" "$toggle" Tab
    expect_line "key 0x0F 9"
    [ "$(tail -n +"$((MARK + 1))" "$WORK/out" | grep -c '^key')" = 1 ] ||
        fail "$toggle reached the program"
    [ "$(window_size)" = "640x480" ] || fail "$toggle twice left the window at $(window_size)"
done
echo "keys right, full-screen toggles kept from the program"
