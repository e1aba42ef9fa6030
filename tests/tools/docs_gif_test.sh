#!/bin/sh
# docs_gif_test.sh -- the animation in docs/life50-board.md is what its commands make today
# Usage: docs_gif_test.sh PATH-TO-life50-board PATH-TO-docs/board-glider.gif
set -eu
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
committed=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf 'x = 3, y = 3\nbo$2bo$3o!\n' | "$tool" import - glider.l50 >/dev/null
"$tool" gif 32 glider.l50 board-glider.gif --scale 4 --delay 200
if ! cmp -s board-glider.gif "$committed"; then
    echo "FAIL: the commands in docs/life50-board.md no longer make docs/board-glider.gif" >&2
    exit 1
fi
echo "the documented animation is what the tool makes"
