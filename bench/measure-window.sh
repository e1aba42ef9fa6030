#!/bin/bash
# measure-window.sh LIFE50 [SCALE] [SECONDS] -- the real window's processor share under a private
# X server: at rest, then with "Kolejne" / "pokolenie" held so generations run continuously;
# with the wake-ups a second at rest (every thread's voluntary switches), the presents a second
# while held and the peak resident memory; then, side by side, the least an SDL program does
# to present a frame at the same scale 60 times a second (life50-minimal-window, built with the
# benchmark) against the held run, and the time from the start to the first frame shown of
# each. A measurement, not a test.
#   SCALE 1 (default) or 2: the window's whole-number scale, from the screen size given to Xvfb.
#   LIFE50_MOUSE=none in the environment measures the keyboard emulation at rest.
#   BENCH: the folder of the benchmark's programs, by default bench/ beside LIFE50's folder.
. "$(dirname "$0")/../tests/e2e/lib.sh"
LIFE50=$1
SCALE=${2:-1}
SECONDS_EACH=${3:-5}
BENCH=${BENCH:-$(cd "$(dirname "$LIFE50")/../bench" 2>/dev/null && pwd)}
case "$SCALE" in
1) SCREEN=1024x768 ;;
2) SCREEN=1280x1024 ;;
*) fail "scale 1 or 2" ;;
esac

# A half-full board with a fixed seed, so the held generations have work to draw.
perl -e 'srand(50); print map { chr(rand() < 0.5 ? 1 : 0) } 1 .. 2704' >"$WORK/board"

start_x "$SCREEN"
cd "$WORK" || fail "no work folder"
# A silent device that still runs as a sound card's would, where the machine has none.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# A surface pixel (640 x 480) in window pixels: the window is the surface times the scale.
at() {
    echo $(($1 * SCALE)) $(($2 * SCALE))
}

# start_life50 [TRACE]: the program on the board, its window found, the pointer over the field.
start_life50() {
    if [ -n "${1:-}" ]; then
        LIFE50_TRACE="$1" "$LIFE50" board >"$WORK/out" 2>"$WORK/err" &
    else
        "$LIFE50" board >"$WORK/out" 2>"$WORK/err" &
    fi
    PROBE_PID=$!
    find_window '^life50 - board$'
    xdotool mousemove --window "$WID" $(at 200 200)
    sleep 1
}

end_life50() {
    kill -TERM "$PROBE_PID"
    stop_probe
    [ "$PROBE_STATUS" = 0 ] || fail "life50 ended with status $PROBE_STATUS"
}

# The processor time of the program's threads so far, in ns (the clock ticks of /proc/PID/stat
# are 10 ms, a twentieth of a held run's ten seconds). A thread that ends within a
# phase takes its time with it; none does while generations are held.
cpu_ns() {
    cat /proc/"$PROBE_PID"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {print n + 0}'
}
# Times any of the program's threads went to sleep and was woken, so far.
wakeups() {
    cat /proc/"$PROBE_PID"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'
}
presents() {
    if [ -f "$WORK/trace" ]; then grep -cx present "$WORK/trace"; else echo 0; fi
}

# measure NAME: the processor share (and the presents a second, when traced) over SECONDS_EACH.
measure() {
    local t0 p0 w0 n0 t1 p1 w1 n1
    t0=$(cpu_ns)
    p0=$(presents)
    w0=$(wakeups)
    n0=$(date +%s%N)
    sleep "$SECONDS_EACH"
    t1=$(cpu_ns)
    p1=$(presents)
    w1=$(wakeups)
    n1=$(date +%s%N)
    SHARE=$(awk -v t=$((t1 - t0)) -v ns=$((n1 - n0)) 'BEGIN {print 100 * t / ns}')
    awk -v name="$1" -v t=$((t1 - t0)) -v ns=$((n1 - n0)) -v p=$((p1 - p0)) \
        -v w=$((w1 - w0)) -v traced="${2:-}" 'BEGIN {s = ns / 1e9;
            if (traced) printf "%-22s %5.1f presents/s over %.1f s\n", name, p / s, s;
            else printf "%-22s %6.2f%% of a core, %6.1f wake-ups/s over %.1f s\n", name,
                100 * t / ns, w / s, s}'
}

# On "Kolejne" / "pokolenie" (surface pixel 500, 30) at the window's scale.
hold() {
    xdotool mousemove --window "$WID" $(at 500 30) mousedown 1
    sleep 1 # past the half second before held generations start
}

# The processor untraced, since the trace writes a line at every poll. Without the mouse
# driver only the rest is measured: xdotool's button does not reach the program then.
start_life50
measure "at rest:"
if [ "${LIFE50_MOUSE:-}" = none ]; then
    echo "peak resident memory:  $(awk '/^VmHWM/ {print $2, $3}' "/proc/$PROBE_PID/status")"
    end_life50
    echo "scale $SCALE on a $SCREEN screen, keyboard emulation"
    exit 0
fi
hold
measure "generations held:"
HELD=$SHARE
xdotool mouseup 1
xdotool mousemove --window "$WID" $(at 200 200)
sleep 1
measure "at rest again:"
# "Zapisz" beeps twice: the rest after it, the sound device opened once.
xdotool mousemove --window "$WID" $(at 550 275) click 1 mousemove --window "$WID" $(at 200 200)
sleep 2
measure "at rest after a beep:"
echo "peak resident memory:  $(awk '/^VmHWM/ {print $2, $3}' "/proc/$PROBE_PID/status")"
end_life50

# The presents from the trace.
start_life50 "$WORK/trace"
hold
measure "generations held:" traced
end_life50
echo "scale $SCALE on a $SCREEN screen, mouse ${LIFE50_MOUSE:-driver}"

# The least SDL program, presenting 60 frames a second at the same scale on the same screen.
if [ ! -x "$BENCH/life50-minimal-window" ]; then
    echo "no $BENCH/life50-minimal-window: the side-by-side figures are left out"
    exit 0
fi
"$BENCH/life50-minimal-window" "$SCALE" >"$WORK/out" 2>"$WORK/err" &
PROBE_PID=$!
find_window '^minimal$'
sleep 1
measure "minimal SDL program:"
kill -TERM "$PROBE_PID"
stop_probe
awk -v a="$HELD" -v b="$SHARE" 'BEGIN {if (b > 0) printf "held over the minimal program: %.2f\n", a / b}'

# The start to the first frame shown, each program ten times in turn; the medians.
first_frame() {
    "$BENCH/life50-first-frame" "$BENCH/liblife50-first-frame-shim.so" "$@" 2>/dev/null ||
        fail "no first frame from $1"
}
median() {
    sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
: >"$WORK/ours"
: >"$WORK/least"
for _ in 1 2 3 4 5 6 7 8 9 10; do
    first_frame "$LIFE50" board >>"$WORK/ours"
    first_frame "$BENCH/life50-minimal-window" "$SCALE" >>"$WORK/least"
done
OURS=$(median <"$WORK/ours")
LEAST=$(median <"$WORK/least")
awk -v a="$OURS" -v b="$LEAST" -v lo="$(sort -n "$WORK/ours" | head -n 1)" \
    -v hi="$(sort -n "$WORK/ours" | tail -n 1)" -v lo2="$(sort -n "$WORK/least" | head -n 1)" \
    -v hi2="$(sort -n "$WORK/least" | tail -n 1)" 'BEGIN {
    printf "start to the first frame: %.1f ms (%.1f-%.1f); minimal SDL program %.1f ms (%.1f-%.1f)\n", a, lo, hi, b, lo2, hi2
    printf "first frame over the minimal program: %.2f\n", a / b}'
