#!/bin/sh
# docs_gif_test.sh -- the animation in docs/life50-board.md is what its commands make today
# Usage: docs_gif_test.sh PATH-TO-life50-board PATH-TO-docs/board-glider.gif
# Decoded frames and delays are compared, not bytes: another giflib may pack the same frames
# differently.
set -eu
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
committed=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf 'x = 3, y = 3\nbo$2bo$3o!\n' | "$tool" import - glider.l50 >/dev/null
"$tool" gif 32 glider.l50 board-glider.gif --scale 4 --delay 200

# Each frame as a viewer shows it: its delay and size, then every pixel, drawn over the last.
shown() {
    identify -format '%T %W x %H\n' "$1"
    convert "$1" -coalesce rgb:- | cksum
}
shown board-glider.gif >made.txt
shown "$committed" >committed.txt
[ "$(grep -c x made.txt)" -eq 33 ] || { echo "FAIL: not 33 frames: $(cat made.txt)" >&2; exit 1; }
if ! cmp -s made.txt committed.txt; then
    echo "FAIL: the commands in docs/life50-board.md no longer make docs/board-glider.gif" >&2
    diff committed.txt made.txt >&2 || true
    exit 1
fi
echo "the documented animation is what the tool makes"
