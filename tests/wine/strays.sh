#!/usr/bin/env bash
# strays.sh SCRIPTED-EXE -- under wine, a save clears the new files that killed saves left in
# its folder: one of a process ID that names no process goes, one of a running process stays,
# and so do names that are not quite ours. Runs with the caller's wine environment (WINEPREFIX, ...).
set -euo pipefail
exe=$1
wine=${LIFE50_WINE:-/usr/lib/wine/wine64}
work=$(mktemp -d)
waiter=
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -z "$waiter" ] || wait "$waiter" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# Wine hands out small IDs, multiples of four: this one names no process.
ended=4194300
# A running process: cmd waiting for a key on a pipe that stays open, its ID from wine's trace
# of what it loads.
mkfifo "$work/keys"
(cd "$work" && WINEDEBUG=+pid,+loaddll "$wine" 'C:\windows\system32\cmd.exe' /c pause <"$work/keys" \
    >/dev/null 2>"$work/trace") &
waiter=$!
exec 3>"$work/keys"
running=
for _ in $(seq 300); do
    line=$(grep -m1 'Loaded L"C:\\\\windows\\\\system32\\\\cmd.exe"' "$work/trace" || true)
    if [ -n "$line" ]; then
        running=$((16#${line%%:*}))
        break
    fi
    sleep 0.1
done
[ -n "$running" ] || fail "cmd did not start: $(head -c 500 "$work/trace")"

gone=.life50-$ended-3.new
kept=(".life50-$running-0.new" ".life50-$ended-x.new" ".life50-$ended-3.new.keep")
for name in "$gone" "${kept[@]}"; do printf 'ab' >"$work/$name"; done
printf 'mouse 49 49 1\npasses 1\nmouse 49 49 0\npasses 1\nmouse 500 270 1\npasses 1\nmouse 500 270 0\npasses 1\nmouse 500 210 1\npasses 1\n' \
    >"$work/play.script"
status=0
out=$(cd "$work" && "$wine" "$exe" play.script board.l50 2>&1) || status=$?
[ "$status" = 0 ] || fail "the save: status $status: $out"
if [ -e "$work/$gone" ]; then fail "the new file of a process ID that names none was left"; fi
for name in "${kept[@]}"; do
    [ -e "$work/$name" ] || fail "$name was removed"
done
[ "$(stat -c %s "$work/board.l50")" = 2704 ] || fail "the board was not saved"
echo "strays: a save removed the new file of an ended process and kept the others"
