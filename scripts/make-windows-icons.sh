#!/usr/bin/env bash
# make-windows-icons.sh LIFE50-BOARD DIR -- the Windows icon files drawn by life50-board into
# DIR: life50.ico (the program) and board.ico (its board files' type), 16 to 256 pixels each.
# data/windows/ keeps them for the cross build, which cannot run the tool it builds; a test
# draws them again and holds the kept ones to the drawing.
set -euo pipefail
tool=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for icon in life50 board; do
    pngs=()
    for size in 16 32 48 256; do
        pattern=()
        if [ "$icon" = board ]; then pattern=(--pattern "$here/../data/board-icon.cells"); fi
        "$tool" icon "$work/$icon-$size.png" --size "$size" "${pattern[@]}"
        pngs+=("$work/$icon-$size.png")
    done
    /usr/bin/python3 "$here/make-ico.py" "$out/$icon.ico" "${pngs[@]}"
done
