# lib.sh -- shared steps of the window tests: a private X server, the probe, screenshots
# Sourced by the test scripts; exit status 77 means skipped (no X server to test in).

set -u

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed: window test skipped"
    exit 77
fi

WORK=$(mktemp -d)
XVFB_PID=""
PROBE_PID=""
PROBE_STATUS=""
MARK=0

cleanup() {
    if [ -n "$PROBE_PID" ]; then
        kill -KILL "$PROBE_PID" 2>/dev/null
        wait "$PROBE_PID" 2>/dev/null
    fi
    if [ -n "$XVFB_PID" ]; then
        kill -TERM "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -f "$WORK/out" ]; then
        echo "--- probe output"
        cat "$WORK/out"
    fi
    if [ -f "$WORK/err" ]; then
        echo "--- probe errors"
        cat "$WORK/err"
    fi
    exit 1
}

# wait_for SECONDS COMMAND...: true as soon as COMMAND succeeds, false after SECONDS.
wait_for() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    shift
    while :; do
        if "$@" 2>/dev/null; then return 0; fi
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# start_x WIDTHxHEIGHT [DEPTH]: a private X server (24 bits a pixel unless DEPTH says) with
# Scroll Lock as a lock modifier, so the window sees its state. With LIFE50_TEST_DISPLAY set,
# that display instead, one test at a time (they move its pointer and look for their windows
# by name); a test made for another screen size or depth is skipped, the window's scale
# following the screen.
start_x() {
    if [ -n "${LIFE50_TEST_DISPLAY:-}" ]; then
        use_display "$@"
        return
    fi
    Xvfb -displayfd 3 -screen 0 "${1}x${2:-24}" -nolisten tcp -noreset \
        3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    wait_for 10 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    DISPLAY=":$(head -n 1 "$WORK/display")"
    export DISPLAY
    xmodmap -e 'add mod3 = Scroll_Lock' || fail "xmodmap failed"
}

use_display() {
    DISPLAY=$LIFE50_TEST_DISPLAY
    export DISPLAY
    local width height depth
    read -r width height depth < <(xdpyinfo 2>/dev/null | awk '
        /dimensions:/ { split($2, d, "x"); w = d[1]; h = d[2] }
        /depth of root window:/ { depth = $5 }
        END { print w + 0, h + 0, depth + 0 }')
    [ "$width" -gt 0 ] || fail "no display $DISPLAY to test on (LIFE50_TEST_DISPLAY)"
    if [ "${width}x$height" != "$1" ] || [ "$depth" -ne "${2:-24}" ]; then
        echo "display $DISPLAY is ${width}x$height at $depth bits: this test needs ${1} at ${2:-24}, skipped"
        exit 77
    fi
    exec 9>"${TMPDIR:-/tmp}/life50-test-display-${DISPLAY//[^0-9A-Za-z]/_}.lock"
    flock 9
    xmodmap -e 'add mod3 = Scroll_Lock' || fail "xmodmap failed"
}

# probe_command PROBE: PROBE_COMMAND runs it; an .exe (the Windows host's probe) through wine
# ($LIFE50_WINE).
probe_command() {
    PROBE_COMMAND=("$1")
    case $1 in *.exe) PROBE_COMMAND=("${LIFE50_WINE:?the wine64 program}" "$1") ;; esac
}

# start_probe PROBE [ARGS...]: runs the probe on the picture file and waits for its window.
start_probe() {
    local probe=$1
    shift
    probe_command "$probe"
    "${PROBE_COMMAND[@]}" "$WORK/picture.ppm" "$@" >"$WORK/out" 2>"$WORK/err" &
    PROBE_PID=$!
    wait_for 10 grep -qx ready "$WORK/out" || fail "the probe did not get ready"
    find_window '^life50$'
}

# find_window TITLE-PATTERN: waits for a window whose title matches and sets WID to it.
find_window() {
    wait_for 10 xdotool search --name "$1" >/dev/null ||
        fail "no window titled like $1: $(xdotool search --name life50 getwindowname %@ 2>/dev/null)"
    WID=$(xdotool search --name "$1" | head -n 1)
}

# The probe prints a line on every change; mark, then expect a line printed after the mark.
mark() {
    MARK=$(wc -l <"$WORK/out")
}

seen_since_mark() {
    tail -n +"$((MARK + 1))" "$WORK/out" | grep -qx "$1"
}

expect_line() {
    wait_for 5 seen_since_mark "$1" || fail "expected the line '$1' after line $MARK"
}

expect_no_line() {
    if tail -n +"$((MARK + 1))" "$WORK/out" | grep -qx "$1"; then
        fail "the line '$1' should not have come"
    fi
}

# stop_probe: waits for the probe to end by itself and keeps its status.
probe_ended() {
    ! kill -0 "$PROBE_PID" 2>/dev/null
}

stop_probe() {
    wait_for 5 probe_ended || fail "the probe did not end"
    wait "$PROBE_PID"
    PROBE_STATUS=$?
    PROBE_PID=""
}

# grow_window SCALE: the window moved to the screen's corner and made larger than the picture,
# as far as the screen allows; sets BOX_W, BOX_H and the picture's offset BOX_X, BOX_Y.
grow_window() {
    local screen_w screen_h
    read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
    BOX_W=$((640 * $1 + 100))
    BOX_H=$((480 * $1 + 100))
    [ "$BOX_W" -le "$screen_w" ] || BOX_W=$screen_w
    [ "$BOX_H" -le "$screen_h" ] || BOX_H=$screen_h
    BOX_X=$(((BOX_W - 640 * $1) / 2))
    BOX_Y=$(((BOX_H - 480 * $1) / 2))
    xdotool windowmove "$WID" 0 0 windowsize "$WID" "$BOX_W" "$BOX_H"
    wait_for 5 test "$(window_size)" = "${BOX_W}x${BOX_H}" || fail "window not resized"
}

window_size() {
    xwininfo -id "$WID" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

# shot FILE [EXPECTED]: the window's pixels, with the pointer moved off the window first. With
# EXPECTED, taken again until they equal it (the drawing may not have reached the window yet),
# for at most 5 s; the caller's own comparison then reports a difference that stayed.
shot() {
    xdotool mousemove 0 0
    wait_for 5 pointer_at 0 0 || fail "the pointer did not move to 0 0"
    if [ $# -lt 2 ]; then
        shot_once "$1"
        return
    fi
    wait_for 5 shot_equals "$1" "$2" || true
}

# With SHOT_COLOURS naming an image of colours, each pixel is taken as the nearest of them: a
# display of fewer bits a pixel cannot show the palette exactly.
shot_once() {
    if [ -n "${SHOT_COLOURS:-}" ]; then
        import -window "$WID" png:- | /usr/bin/convert - -dither None -remap "$SHOT_COLOURS" "$1" ||
            fail "import failed"
        return
    fi
    import -window "$WID" "$1" || fail "import failed"
}

shot_equals() {
    shot_once "$1"
    [ "$(differing_pixels "$1" "$2")" = "0" ]
}

pointer_at() {
    [ "$(xdotool getmouselocation | awk '{print $1, $2}')" = "x:$1 y:$2" ]
}

# differing_pixels A B: how many pixels differ (compare prints the count on stderr).
differing_pixels() {
    /usr/bin/compare -metric AE "$1" "$2" null: 2>&1
}

image_size() {
    /usr/bin/convert "$1" -format '%wx%h' info:
}
