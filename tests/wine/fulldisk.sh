#!/usr/bin/env bash
# fulldisk.sh USER SCRIPTED-EXE -- failed writes on a full disk leave the old file whole, under
# wine: a save that replaces the board, and a shot written in place (a folder that takes no new
# file) over a shorter file. A small tmpfs is the full disk, so this needs root; the program
# runs as USER with the caller's wine environment (WINEPREFIX, ...).
# (Linux's tests fill the disk with a file-size limit, which kills wine with SIGXFSZ.)
set -euo pipefail
user=$1
exe=$2
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
disk=$work/disk
cleanup() {
    umount "$disk" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

mkdir "$disk"
mount -t tmpfs -o size=64k,mode=0777 life50-full "$disk" || fail "cannot mount a small tmpfs"
mkdir "$disk/open" "$disk/closed"
chmod 777 "$disk/open"
# A board of random cells makes a shot larger than a memory page, so that it cannot fit in the
# pages the shorter old file holds.
python3 -c 'import random; random.seed(5)
open("'"$work"'/random.l50", "wb").write(bytes(random.randint(0, 1) for _ in range(2704)))'
chmod 666 "$work/random.l50"
head -c 2704 /dev/zero >"$disk/open/board.l50"
head -c 100 /dev/urandom >"$disk/closed/shot.png"
chmod 666 "$disk/open/board.l50" "$disk/closed/shot.png"
cp "$disk/open/board.l50" "$work/board.old"
cp "$disk/closed/shot.png" "$work/shot.old"
chmod 555 "$disk/closed"
chmod 755 "$work"
dd if=/dev/zero of="$disk/fill" bs=1k count=100 2>/dev/null || true

play() { # play SCRIPT-TEXT ARGS...: life50-scripted.exe's status and output in $status, $out
    local text=$1
    shift
    printf '%s' "$text" >"$work/play.script"
    chmod 644 "$work/play.script"
    status=0
    out=$(cd "$disk" && runuser -u "$user" -- "$wine" "$exe" "$work/play.script" "$@" 2>&1) ||
        status=$?
}

# Paint a cell, save, exit: the new board cannot be written beside the old one.
play $'mouse 49 49 1\npasses 1\nmouse 49 49 0\npasses 1\nmouse 500 270 1\npasses 1\nmouse 500 270 0\npasses 1\nmouse 500 210 1\npasses 1\n' \
    open/board.l50
[ "$status" = 101 ] || fail "save on a full disk: status $status: $out"
grep -qxE $'Runtime error 101 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r' <<<"$out" || fail "save on a full disk: $out"
cmp -s "$disk/open/board.l50" "$work/board.old" || fail "the failed save changed the old board"
[ "$(ls -A "$disk/open")" = board.l50 ] || fail "the failed save left $(ls -A "$disk/open")"

# A shot over a shorter file where no new file can be made: written in place, fails part of
# the way, and the old bytes and length come back.
play $'shot closed/shot.png\nmouse 500 210 1\npasses 1\nmouse 500 210 0\npasses 1\n' \
    "$work/random.l50"
[ "$status" = 2 ] || fail "shot on a full disk: status $status: $out"
grep -q 'cannot write closed/shot.png: result code 101' <<<"$out" || fail "shot: $out"
cmp -s "$disk/closed/shot.png" "$work/shot.old" ||
    fail "the failed shot in place left $(stat -c %s "$disk/closed/shot.png") bytes, not the old ones"
echo "full disk: a failed save and a failed write in place leave the old files whole"
