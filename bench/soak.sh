#!/bin/bash
# soak.sh LIFE50 [SECONDS] -- holds "Kolejne" in the real window for SECONDS (600 by default),
# sampling the resident memory every 10 s; fails on growth beyond a small margin or an error
. "$(dirname "$0")/../tests/e2e/lib.sh"
LIFE50=$(realpath "${1:?usage: soak.sh LIFE50 [SECONDS]}")
SECONDS_HELD=${2:-600}
INTERVAL=10
MARGIN_KB=2048 # allowed growth over the first sample, taken once the run is warm

rss_kb() {
    awk '/^VmRSS:/ {print $2}' "/proc/$PROBE_PID/status" 2>/dev/null
}

# A board of pseudo-random cells, so that the generations keep changing for a long time.
LC_ALL=C awk 'BEGIN { srand(50); for (i = 0; i < 2704; i++) printf "%c", (rand() < 0.35) ? 1 : 0 }' \
    >"$WORK/board.l50"
cp "$WORK/board.l50" "$WORK/start.l50"

start_x 1024x768
cd "$WORK" || fail "no work folder"
"$LIFE50" board.l50 >"$WORK/out" 2>"$WORK/err" &
PROBE_PID=$!
find_window '^life50 - board\.l50$'
sleep 0.5

before=$(rss_kb)
echo "before the hold: VmRSS=${before} kB"
xdotool mousemove --window "$WID" 500 30 mousedown 1
echo "holding the next-generation button for $SECONDS_HELD s"
first=""
peak=0
elapsed=0
while [ "$elapsed" -lt "$SECONDS_HELD" ]; do
    sleep "$INTERVAL"
    elapsed=$((elapsed + INTERVAL))
    kill -0 "$PROBE_PID" 2>/dev/null || fail "life50 ended during the run"
    rss=$(rss_kb)
    [ -n "$rss" ] || fail "no memory figure for life50"
    echo "t=${elapsed}s VmRSS=${rss} kB"
    [ -n "$first" ] || first=$rss
    [ "$rss" -gt "$peak" ] && peak=$rss
done
xdotool mouseup 1
sleep 0.3
xdotool mousemove --window "$WID" 500 270 click 1 # save the board it came to
sleep 0.3
xdotool mousemove --window "$WID" 500 210 click 1
stop_probe
[ "$PROBE_STATUS" = 0 ] || fail "life50 ended with status $PROBE_STATUS"
grep -qx 'Uruchom mnie jeszcze kiedyś...' "$WORK/out" || fail "no farewell line"
# The audio library may complain of a missing sound card; a sanitizer report is an error.
! grep -E 'ERROR|runtime error' "$WORK/err" || fail "life50 reported an error"
[ "$(stat -c %s board.l50)" = 2704 ] || fail "the saved board is not 2704 bytes"
! cmp -s board.l50 start.l50 || fail "the board did not change: no generations ran"

last=$rss
echo "memory: before ${before} kB, first ${first} kB, last ${last} kB, peak ${peak} kB"
[ "$peak" -le $((first + MARGIN_KB)) ] || fail "memory grew by $((peak - first)) kB"
echo "PASS"
