#!/bin/bash
# readkey.sh PROBE HOW [X-CLOSE] -- the blocking key wait ends on a key (its character), or on
# a window close or SIGTERM (character 0), and the run ends cleanly
. "$(dirname "$0")/lib.sh"
start_x 1024x768
probe_command "$1"
"${PROBE_COMMAND[@]}" --readkey >"$WORK/out" 2>"$WORK/err" &
PROBE_PID=$!
wait_for 10 grep -qx ready "$WORK/out" || fail "the probe did not get ready"
WID=$(xdotool search --name '^life50$' | head -n 1)
[ -n "$WID" ] || fail "no window titled life50"
# A wait that ended at once has printed by now: the window search took longer.
grep -q readkey "$WORK/out" && fail "the wait ended before any key"

case $2 in
key) xdotool key b; expected=98 ;;
F1) xdotool key F1; expected=0 ;;
TERM) kill -TERM "$PROBE_PID"; expected=0 ;;
window) "$3" "$WID" || fail "could not send WM_DELETE_WINDOW"; expected=0 ;;
*) fail "unknown way to end the wait: $2" ;;
esac
stop_probe
[ "$PROBE_STATUS" = 0 ] || fail "status $PROBE_STATUS"
grep -qx "readkey $expected" "$WORK/out" || fail "expected readkey $expected"
echo "$2 ends the key wait with character $expected"
