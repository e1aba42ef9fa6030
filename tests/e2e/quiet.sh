#!/bin/bash
# quiet.sh PROBE LIFE50 -- the libraries keep their complaints to themselves: without a display
# life50 writes its own line on standard error and the graphics error on standard output, and
# a beep on a machine without a sound card is silence, nothing written
. "$(dirname "$0")/lib.sh"

probe_command "$2"
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "${PROBE_COMMAND[@]}" \
    >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" = 1 ] || fail "status $status without a display"
[ "$(cat "$WORK/out")" = "BGI Error: Graphics not initialized (use InitGraph)" ] ||
    fail "standard output without a display"
[ "$(wc -l <"$WORK/err")" = 1 ] && grep -q "^life50: no display" "$WORK/err" ||
    fail "standard error without a display is not the program's one line"

# Under wine the desktop made without a display stays so until the wine server ends.
[ -z "${LIFE50_WINE:-}" ] || "$(dirname "$LIFE50_WINE")/wineserver" -w
start_x 1024x768
probe_command "$1"
env -u SDL_AUDIODRIVER "${PROBE_COMMAND[@]}" --tone 2000 50 >"$WORK/out" 2>"$WORK/err" || fail "the probe failed"
grep -qx toned "$WORK/out" || fail "no tone played"
[ ! -s "$WORK/err" ] || fail "the beep wrote to standard error"
echo "no display: one line of our own; a beep: nothing on standard error"
