#!/bin/bash
# redraws.sh PROBE -- every full redraw reaches the window: one present for each of them
. "$(dirname "$0")/lib.sh"
start_x 1024x768
probe_command "$1"
LIFE50_TRACE="$WORK/trace" "${PROBE_COMMAND[@]}" --redraws 30 >"$WORK/out" 2>"$WORK/err" || fail "the probe failed"
presents=$(grep -cx present "$WORK/trace")
[ "$presents" = 30 ] || fail "$presents presents for 30 redraws"
cat "$WORK/out"
