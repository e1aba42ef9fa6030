#!/bin/bash
# close.sh PROBE HOW [X-CLOSE] -- a window close (WM_DELETE_WINDOW), SIGTERM or SIGINT ends
# the run cleanly: the window closed and status 0
. "$(dirname "$0")/lib.sh"
start_x 1024x768
start_probe "$1"

case $2 in
window) "$3" "$WID" || fail "could not send WM_DELETE_WINDOW" ;;
TERM | INT) kill -"$2" "$PROBE_PID" ;;
*) fail "unknown way to close: $2" ;;
esac
stop_probe
[ "$PROBE_STATUS" = 0 ] || fail "status $PROBE_STATUS after $2"
grep -qx closed "$WORK/out" || fail "the probe did not close its window"
wait_for 5 test -z "$(xdotool search --name '^life50$')" || fail "the window is still there"
echo "$2 ends the run cleanly"
