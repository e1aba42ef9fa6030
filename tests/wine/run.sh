#!/usr/bin/env bash
# run.sh -- the whole-program tests (test-program) against life50-scripted.exe under wine
# Usage: tests/wine/run.sh CHECK-BUILD WINDOWS-BUILD [JOBS]
# One wine prefix for the run, made first and removed at the end. As root the tests run as
# an unprivileged user of their own: wine run by root writes read-only files.
set -euo pipefail
check_build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
jobs=${3:-4}
here=$(cd "$(dirname "$0")" && pwd)
wine=/usr/lib/wine/wine64
tests=$check_build/tests/test-program

# What Windows has not got, left out by name.
leave_out=$(grep -v '^#' "$here/left-out.txt" | grep . | paste -sd: -)

user=life50-wine
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    id -u "$user" >/dev/null 2>&1 || useradd --system --create-home --shell /usr/sbin/nologin "$user"
    run_as=(runuser -u "$user" --)
fi
prefix=$("${run_as[@]}" mktemp -d /tmp/life50-wine-XXXXXX)
scratch=$("${run_as[@]}" mktemp -d /tmp/life50-wine-run-XXXXXX)
wine_env=(env WINEPREFIX="$prefix/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
          TMPDIR="$scratch")
cleanup() {
    "${run_as[@]}" "${wine_env[@]}" /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$prefix" "$scratch"
}
trap cleanup EXIT
# Copies the other user can reach wherever the build is.
install -m 755 -o "$(stat -c %u "$scratch")" -d "$scratch/bin"
install -m 755 "$tests" "$windows_build/life50-scripted.exe" "$scratch/bin/"

ms() { echo $(($(date +%s%N) / 1000000)); }
seconds() { printf '%d.%d s' $(($1 / 1000)) $(($1 % 1000 / 100)); }
start=$(ms)
"${run_as[@]}" "${wine_env[@]}" "$wine" wineboot --init >/dev/null 2>&1
"${run_as[@]}" "${wine_env[@]}" /usr/lib/wine/wineserver -w
made=$(ms)
echo "wine prefix made in $(seconds $((made - start)))"

# The shards side by side, each its own share of the tests; one wine server for them all.
pids=()
for ((i = 0; i < jobs; i++)); do
    "${run_as[@]}" "${wine_env[@]}" LIFE50_BIN="$scratch/bin" LIFE50_WINE="$wine" \
        GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$i" \
        "$scratch/bin/test-program" --gtest_filter="-$leave_out" --gtest_brief=1 >"$scratch/shard-$i.log" 2>&1 &
    pids+=($!)
done
failed=0
for ((i = 0; i < jobs; i++)); do
    wait "${pids[$i]}" || failed=1
    grep -v '^Running main' "$scratch/shard-$i.log" | sed "s/^/shard $i: /"
done
result=passed
[ $failed -eq 0 ] || result=FAILED
echo "test-program under wine: $result in $(seconds $(($(ms) - made)))"
exit $failed
