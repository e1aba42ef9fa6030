#!/bin/bash
# idle-cpu.sh PROBE [SCREEN] -- prints the share of one core the resting window uses over 5 s
# (a measurement, not a test: nothing is asserted)
. "$(dirname "$0")/../tests/e2e/lib.sh"
start_x "${2:-1024x768}"
start_probe "$1"
xdotool mousemove 0 0
sleep 1

cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$PROBE_PID/stat"
}

hz=$(getconf CLK_TCK)
before=$(cpu_ticks)
start=$(date +%s%N)
sleep 5
after=$(cpu_ticks)
end=$(date +%s%N)
awk -v t=$((after - before)) -v hz="$hz" -v ns=$((end - start)) \
    'BEGIN {printf "resting window: %.2f%% of a core over %.1f s\n", 100 * t / hz / (ns / 1e9), ns / 1e9}'
