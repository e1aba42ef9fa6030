#!/bin/bash
# rest.sh LIFE50 [SIGNAL] -- the window at rest sleeps until something happens: hardly a
# wake-up over every thread, after a save's beeps too; a button held on a cell already alive
# presents nothing new; a termination signal (TERM unless SIGNAL says: a Windows program
# under wine gets INT as Ctrl+C) still ends the rest at once. An .exe runs through wine.
. "$(dirname "$0")/lib.sh"
LIFE50=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
SIGNAL=${2:-TERM}
probe_command "$LIFE50"
start_x 1024x768
cd "$WORK" || fail "no work folder"
perl -e 'print chr(0) x 2704' >board
export SDL_AUDIODRIVER=dummy # a device whose thread runs as a sound card's would
LIFE50_TRACE="$WORK/trace" "${PROBE_COMMAND[@]}" board >"$WORK/out" 2>"$WORK/err" &
PROBE_PID=$!
find_window '^life50 - board$'
xdotool mousemove --window "$WID" 200 200
sleep 1

wakeups() {
    cat /proc/"$PROBE_PID"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'
}
# quiet WHAT: at most a few wake-ups over two seconds (a poll a frame would be 120).
quiet() {
    local before after
    before=$(wakeups)
    sleep 2
    after=$(wakeups)
    [ $((after - before)) -le 4 ] || fail "$((after - before)) wake-ups in 2 s $1"
}
quiet "at rest"

# "Zapisz" beeps twice; the sound device is closed again once silent.
xdotool mousemove --window "$WID" 550 275 click 1 mousemove --window "$WID" 200 200
sleep 1.5
grep -q "^tone [1-9]" trace || fail "the save did not beep"
quiet "after a beep"

# The left button held on a cell: painted once, then every pass paints it with its own state.
start=$(grep -cx present trace)
xdotool mousedown 1
sleep 0.5
before=$(grep -cx present trace)
[ "$before" -gt "$start" ] || fail "the held button painted nothing"
sleep 1
held=$(($(grep -cx present trace) - before))
xdotool mouseup 1
[ "$held" -le 2 ] || fail "$held presents a second of a cell painted with its own state"

# Nothing else comes to wake the rest: the signal itself must end it.
kill -"$SIGNAL" "$PROBE_PID"
stop_probe
[ "$PROBE_STATUS" = 0 ] || fail "status $PROBE_STATUS after SIG$SIGNAL at rest"
grep -q "Uruchom mnie" "$WORK/out" || fail "no farewell after SIG$SIGNAL at rest"
echo "at rest: no wake-ups, after a beep too; a held cell presents nothing; SIG$SIGNAL ends it"
