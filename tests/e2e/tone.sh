#!/bin/bash
# tone.sh PROBE HZ SHORT LONG -- a tone on the recording audio driver is a square wave whose
# half periods last SHORT or LONG samples at 44100 Hz
. "$(dirname "$0")/lib.sh"
start_x 1024x768
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/tone.raw" "$1" --tone "$2" 300 \
    >"$WORK/out" 2>"$WORK/err" || fail "the probe failed"
grep -qx toned "$WORK/out" || fail "no tone played"
[ -s "$WORK/tone.raw" ] || fail "nothing recorded"

# Runs of equal samples between the first and the last non-zero one; the two end runs may
# be cut by the start and the stop.
od -An -v -t d2 -w2 "$WORK/tone.raw" | awk '
    $1 != 0 { if (first == 0) first = NR; last = NR }
    { s[NR] = $1 }
    END {
        run = 0; n = 0
        for (i = first; i <= last; i++) {
            if (i > first && s[i] != s[i - 1]) { runs[n++] = run; run = 0 }
            run++
        }
        runs[n++] = run
        for (i = 1; i < n - 1; i++) print runs[i]
        print "total", last - first + 1 > "/dev/stderr"
    }' >"$WORK/runs" 2>"$WORK/total"
bad=$(grep -vxE "$3|$4" "$WORK/runs" | sort | uniq -c)
[ -z "$bad" ] || fail "half periods not $3 or $4 samples: $bad"
total=$(awk '{print $2}' "$WORK/total")
# 300 ms is 13230 samples; the device's blocks make it a little longer or shorter.
[ "$total" -gt 11000 ] && [ "$total" -lt 20000 ] || fail "tone of $total samples for 300 ms"
echo "$2 Hz tone: $(wc -l <"$WORK/runs") half periods of $3 or $4 samples, $total samples"
