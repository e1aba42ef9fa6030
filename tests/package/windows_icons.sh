#!/usr/bin/env bash
# windows_icons.sh LIFE50-BOARD SOURCE -- the Windows icon files kept in data/windows/ are the
# ones life50-board draws now (scripts/make-windows-icons.sh makes them again)
set -euo pipefail
tool=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source/scripts/make-windows-icons.sh" "$tool" "$work"
status=0
for icon in life50.ico board.ico; do
    if ! cmp -s "$work/$icon" "$source/data/windows/$icon"; then
        echo "data/windows/$icon is not what life50-board draws: scripts/make-windows-icons.sh" \
             "build/check/programs/life50-board data/windows makes it again"
        status=1
    fi
done
[ $status -ne 0 ] || echo "the Windows icons are the ones life50-board draws"
exit $status
