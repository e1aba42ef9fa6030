#!/bin/bash
# nodisplay.sh PROBE -- without a display the window does not open: the host says why and
# the first drawing ends the run with status 1; a video driver chosen on purpose is used
set -u
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*"
    cat "$WORK/out" "$WORK/err" 2>/dev/null
    exit 1
}

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1" "$WORK/p.ppm" >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" = 1 ] || fail "status $status without a display"
grep -q "no display" "$WORK/err" || fail "no reason given on standard error"
grep -q "Graphics not initialized" "$WORK/out" || fail "no graphics error on standard output"

# SDL_VIDEODRIVER=dummy is a choice: the probe runs until it is told to stop.
env -u DISPLAY SDL_VIDEODRIVER=dummy "$1" "$WORK/p.ppm" >"$WORK/out" 2>"$WORK/err" &
pid=$!
for _ in $(seq 100); do
    grep -qx ready "$WORK/out" && break
    sleep 0.05
done
grep -qx ready "$WORK/out" || { kill -KILL $pid; fail "dummy driver refused"; }
kill -TERM $pid
wait $pid
status=$?
[ "$status" = 0 ] || fail "status $status after SIGTERM on the dummy driver"
echo "no display refused, dummy driver accepted"
