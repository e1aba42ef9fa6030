#!/usr/bin/env bash
# run.sh -- the whole-program tests (test-program) against life50-scripted.exe under wine, then
# life50.exe's real window on Xvfb in the desktop session test (its screens against the Linux
# build's life50-scripted, as the Linux window's are) and the window tests with the Win32
# host's probe; the window's life50.exe the one of the Windows zip when it is given. Between
# them life50-board.exe against the Linux tool, and the kernel's paths.
# Usage: tests/wine/run.sh CHECK-BUILD WINDOWS-BUILD [JOBS [ZIP [INSTALLER]]]
# With the zip, its programs' subsystems and resources are checked too; with the installer,
# a silent install, a board opened by its type and a silent uninstall.
# One wine prefix for the run, made first and removed at the end. As root the tests run as
# an unprivileged user of their own: wine run by root writes read-only files.
set -euo pipefail
check_build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
jobs=${3:-4}
zip=${4:-}
installer=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
wine=/usr/lib/wine/wine64
tests=$check_build/tests/test-program

# What Windows has not got, left out by name.
leave_out=$(grep -v '^#' "$here/left-out.txt" | grep . | paste -sd: -)

# As root the user is made for this run alone (a system account with no login shell, named
# after the run so that runs side by side keep apart) and removed with its home at the end.
user=life50-wine-$$
run_as=()
cleanup_user() { :; }
if [ "$(id -u)" -eq 0 ]; then
    id -u "$user" >/dev/null 2>&1 || useradd --system --create-home --shell /usr/sbin/nologin "$user"
    # userdel refuses while the user's last process (the wine server) is still going.
    cleanup_user() {
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            userdel --remove "$user" 2>/dev/null && return
            sleep 0.3
        done
        echo "the user $user could not be removed: userdel --remove $user" >&2
    }
    trap cleanup_user EXIT
    run_as=(runuser -u "$user" --)
fi
trap 'exit 130' INT TERM
prefix=$("${run_as[@]}" mktemp -d /tmp/life50-wine-XXXXXX)
scratch=$("${run_as[@]}" mktemp -d /tmp/life50-wine-run-XXXXXX)
# No sound driver: a machine without a sound device (wine's ALSA would write on standard
# error, which the quiet test forbids the program).
wine_env=(env WINEPREFIX="$prefix/prefix" WINEDEBUG=-all
          WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d" TMPDIR="$scratch")
cleanup() {
    "${run_as[@]}" "${wine_env[@]}" /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$prefix" "$scratch"
    cleanup_user
}
trap cleanup EXIT
# Copies the other user can reach wherever the build is.
install -m 755 -o "$(stat -c %u "$scratch")" -d "$scratch/bin"
install -m 755 "$tests" "$windows_build"/programs/life50{,-console,-scripted,-board}.exe \
    "$check_build/programs/life50-scripted" "$check_build/programs/life50-board" \
    "$check_build/tests/e2e/life50-x-close" "$windows_build/tests/e2e/life50-win32-probe.exe" \
    "$windows_build/life50-kernel-probe.exe" "$scratch/bin/"
for script in desktop/session.sh desktop/picture-clicks.sh e2e/lib.sh e2e/picture.sh e2e/mouse.sh \
    e2e/keys.sh e2e/locks.sh \
    e2e/close.sh e2e/readkey.sh e2e/redraws.sh e2e/quiet.sh e2e/rest.sh wine/strays.sh \
    wine/board.sh wine/installer.sh tools/cli_common.sh tools/cli_test.sh tools/crop_cli.sh \
    tools/census_cli_test.sh support/scratch.sh; do
    install -m 755 -D "$here/../$script" "$scratch/tests/$script"
done
install -m 755 -d "$scratch/examples"
install -m 644 "$here"/../../page/examples/*.rle "$scratch/examples/"
window_exe=$scratch/bin/life50.exe
if [ -n "$zip" ]; then
    "${run_as[@]}" unzip -q "$zip" -d "$scratch/zip"
    window_exe=$(ls "$scratch"/zip/*/life50.exe)
fi
# Ctrl+C reaches a console program: the console twin's window takes the tests of it.
console_exe=$(dirname "$window_exe")/life50-console.exe
if [ -n "$installer" ]; then install -m 755 "$installer" "$scratch/bin/"; fi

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

# A full disk, which the file-size limit of test-program cannot make under wine: a small
# tmpfs, mounted by root.
if [ "$(id -u)" -eq 0 ]; then
    "${wine_env[@]}" "$here/fulldisk.sh" "$user" "$scratch/bin/life50-scripted.exe" || failed=1
else
    echo "full disk: left out (mounting the small disk needs root)"
fi

# What killed saves left behind, cleared by the next save beside it: which Windows process IDs
# run is wine's to say, not Linux's, so this is a test of its own.
"${run_as[@]}" "${wine_env[@]}" LIFE50_WINE="$wine" \
    bash "$scratch/tests/wine/strays.sh" "$scratch/bin/life50-scripted.exe" || failed=1

# life50-board.exe's commands against the Linux tool's, byte for byte.
"${run_as[@]}" "${wine_env[@]}" LIFE50_WINE="$wine" bash "$scratch/tests/wine/board.sh" \
    "$scratch/bin/life50-board" "$scratch/bin/life50-board.exe" "$scratch/examples" || failed=1

# life50-board's command-line tests, as on Linux, with the Windows tool (and life50-console.exe
# as the life50 beside it) run through wine; what rests on POSIX alone they leave out by name.
install -m 755 -o "$(stat -c %u "$scratch")" -d "$scratch/wine-tools"
for pair in life50-board:life50-board life50:life50-console; do
    printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine" "$scratch/bin/${pair#*:}.exe" >"$scratch/wine-tools/${pair%%:*}"
    chmod 755 "$scratch/wine-tools/${pair%%:*}"
done
for test in cli_test.sh crop_cli.sh census_cli_test.sh; do
    if ! out=$("${run_as[@]}" "${wine_env[@]}" LIFE50_WINE="$wine" \
        sh "$scratch/tests/tools/$test" "$scratch/wine-tools/life50-board" 2>&1); then
        failed=1
        echo "FAILED: tools/$test"
    fi
    sed "s|^|$test: |" <<<"$out"
done

# The kernel's wide paths where the processor has them, as on Linux: each against the portable
# path, and the widest chosen.
widest=portable
flags=$(grep -m1 '^flags' /proc/cpuinfo)
has() { grep -qw "$1" <<<"$flags"; }
if has avx2; then widest=avx2; fi
if has avx512f && has avx512bw && has avx512vl; then widest=avx512; fi
# (The probe's lines end in CR LF, as a Windows console program's do.)
if ! kernels=$("${run_as[@]}" "${wine_env[@]}" "$wine" "$scratch/bin/life50-kernel-probe.exe" 2>&1) ||
    ! grep -qx "chosen: $widest" <<<"${kernels//$'\r'/}"; then
    failed=1
    echo "FAILED: the kernel paths under wine (the widest here: $widest):"
fi
sed 's/^/kernels: /' <<<"${kernels//$'\r'/}"

# The zip's programs as Explorer meets them: life50.exe windowed, icons and version in each.
if [ -n "$zip" ]; then
    version=$(sed -n 's/^project(life50 VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
    bash "$here/resources.sh" "$(dirname "$window_exe")" "$version" || failed=1
fi

# The real windows, each with an X server of its own: the windowed life50.exe's session (at
# scale 1 left by the exit button, at scale 2 closed; the frame must fit too, so scale 2 takes
# a larger screen than SDL's window needs), then life50-console.exe's ended by Ctrl+C (SIGINT,
# which wine hands to a console program), then the Win32 host's probe in the window tests.
bin=$scratch/bin
probe=$bin/life50-win32-probe.exe
close=$bin/life50-x-close
window_tests=(
    "desktop/session.sh $window_exe $bin/life50-scripted 1024x768 1"
    "desktop/session.sh $window_exe $bin/life50-scripted 1400x1100 2 $close"
    "desktop/session.sh $console_exe $bin/life50-scripted 1024x768 1 INT"
    "desktop/picture-clicks.sh $window_exe $bin/life50-scripted"
    "e2e/picture.sh $probe 1024x768 1"
    "e2e/picture.sh $probe 1400x1100 2"
    "e2e/mouse.sh $probe 1024x768 1"
    "e2e/mouse.sh $probe 1400x1100 2"
    "e2e/keys.sh $probe"
    "e2e/locks.sh $probe"
    "e2e/close.sh $probe INT"
    "e2e/close.sh $probe window $close"
    "e2e/readkey.sh $probe key"
    "e2e/readkey.sh $probe window $close"
    "e2e/redraws.sh $probe"
    "e2e/quiet.sh $probe $window_exe"
    "e2e/rest.sh $console_exe INT"
)
windowed=$(ms)
for test in "${window_tests[@]}"; do
    # wine's desktop stays on the X server it met first until the wine server ends.
    "${run_as[@]}" "${wine_env[@]}" /usr/lib/wine/wineserver -k 2>/dev/null || true
    "${run_as[@]}" "${wine_env[@]}" /usr/lib/wine/wineserver -w
    # shellcheck disable=SC2086 # the test's words are its script and arguments
    set -- $test
    script=$1
    shift
    if ! out=$("${run_as[@]}" "${wine_env[@]}" LIFE50_WINE="$wine" \
        bash "$scratch/tests/$script" "$@" 2>&1); then
        failed=1
        echo "FAILED: $script $*"
    fi
    grep -v XGetInputFocus <<<"$out" | sed "s|^|${script#*/}: |"
done
echo "the windows under wine: $(seconds $(($(ms) - windowed)))"

# The installer last: what it puts in the prefix is gone again when it is done.
if [ -n "$installer" ]; then
    "${run_as[@]}" "${wine_env[@]}" /usr/lib/wine/wineserver -k 2>/dev/null || true
    "${run_as[@]}" "${wine_env[@]}" /usr/lib/wine/wineserver -w
    if ! out=$("${run_as[@]}" "${wine_env[@]}" LIFE50_WINE="$wine" bash "$scratch/tests/wine/installer.sh" \
        "$scratch/bin/$(basename "$installer")" "$close" 2>&1); then
        failed=1
        echo "FAILED: wine/installer.sh"
    fi
    grep -v XGetInputFocus <<<"$out" | sed 's|^|installer.sh: |'
fi
exit $failed
