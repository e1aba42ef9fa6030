#!/usr/bin/env bash
# board.sh LINUX-TOOL WINDOWS-TOOL EXAMPLES -- every command of life50-board.exe under wine against the
# Linux build's life50-board: the same status, standard output and error, and the same bytes
# in every file made, each in a folder of its own that starts with the same files. Runs with
# the caller's wine environment (WINEPREFIX, ...).
set -euo pipefail
linux=$1
windows=$2
examples=$3
wine=${LIFE50_WINE:-/usr/lib/wine/wine64}
work=$(mktemp -d)
holder=
cleanup() {
    if [ -n "$holder" ]; then
        kill "$holder" 2>/dev/null || true
        wait "$holder" 2>/dev/null || true
    fi
    exec 3>&- 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
failed=0

# Wine's own services start with the first program of a wine server and write to its standard
# error (one crashing at its start says so there): a program that only waits is that first
# one, for the whole test, so that the standard errors compared are the tools' alone.
mkfifo "$work/hold"
"$wine" cmd /c pause <"$work/hold" >/dev/null 2>&1 &
holder=$!
exec 3>"$work/hold"
"$wine" cmd /c exit >/dev/null 2>&1

# The files every command starts with: boards, patterns of each kind (one gzipped), the page's
# examples (EXAMPLES is their folder).
mkdir "$work/start"
cp "$examples"/*.rle "$work/start/"
printf 'x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n' >"$work/start/glider.rle"
printf '!Name: blinker\nOOO\n' >"$work/start/blinker.cells"
printf '#Life 1.06\n0 0\n1 0\n2 0\n0 1\n1 2\n' >"$work/start/r.lif"
gzip -c "$work/start/glider.rle" >"$work/start/glider.rle.gz"
"$linux" new "$work/start/soup.l50" --soup 7:1 --density 0.4 >/dev/null
"$linux" import "$work/start/glider.rle" "$work/start/glider.l50" >/dev/null 2>&1
head -c 100 /dev/zero >"$work/start/short.l50"

# Each tool as one command.
printf '#!/bin/sh\nexec "%s" "$@"\n' "$linux" >"$work/tool-linux"
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine" "$windows" >"$work/tool-windows"
chmod +x "$work/tool-linux" "$work/tool-windows"

# shell NAME SCRIPT: the script run for both tools, each $T, in copies of start/.
shell() {
    local name=$1 script=$2
    for side in linux windows; do
        rm -rf "${work:?}/$side"
        cp -r "$work/start" "$work/$side"
    done
    local status_l=0 status_w=0
    (cd "$work/linux" && T=$work/tool-linux bash -c "$script" >../out.linux 2>../err.linux) ||
        status_l=$?
    (cd "$work/windows" && T=$work/tool-windows bash -c "$script" >../out.windows 2>../err.windows) ||
        status_w=$?
    # The tool names itself by the name it was started by.
    sed -i 's/life50-board\.exe/life50-board/g' "$work/out.windows" "$work/err.windows"
    local wrong=
    [ "$status_l" = "$status_w" ] || wrong+=" status $status_l against $status_w;"
    cmp -s "$work/out.linux" "$work/out.windows" || wrong+=" standard output;"
    cmp -s "$work/err.linux" "$work/err.windows" || wrong+=" standard error;"
    if ! diff -r -q "$work/linux" "$work/windows" >/dev/null; then
        wrong+=" files: $(diff -r -q "$work/linux" "$work/windows" | tr '\n' ' ');"
    fi
    if [ -n "$wrong" ]; then
        echo "FAIL: $name:$wrong"
        diff "$work/err.linux" "$work/err.windows" | head -5 || true
        failed=1
    fi
}

# check NAME ARGS...: the tool run with the arguments.
check() {
    local name=$1
    shift
    shell "$name" "\"\$T\" $(printf '%q ' "$@")"
}

check "help" --help
check "a command's help" census --help
check "no command" frobnicate
check "show" show soup.l50
check "show of a short file" show short.l50
check "show of no file" show none.l50
check "new, empty" new empty.l50
check "new soup" new s.l50 --soup 3:9 --density 0.3 --box 20x10
check "new of a box's pattern" new a.l50 --all 3x3:77
check "new over a board" new soup.l50
check "import RLE" import glider.rle g.l50 --at 10,5
check "import plaintext" import blinker.cells b.l50
check "import Life 1.06" import r.lif r.l50
check "import gzip" import glider.rle.gz z.l50
check "import an example" import growth.rle growth.l50
shell "import from standard input" 'cat glider.rle.gz | "$T" import - in.l50'
check "import cropped" import growth.rle c.l50 --crop=2,2
check "import over a non-board" import glider.rle short.l50
check "export RLE" export soup.l50
check "export plaintext" export glider.l50 --format cells
check "export Life 1.06" export glider.l50 --format life106
check "run" run 1000 soup.l50 out.l50
check "run in place" run 7 glider.l50
check "fate" fate soup.l50
check "fate, bounded" fate soup.l50 --max 10
check "census of soups" census --soups 40 --density 0.35 --seed 4 -j 2
check "census, csv" census --soups 12 --density 0.35 --seed 4 --csv
check "census of a box" census --all 3x2
check "census of files" census soup.l50 glider.l50 glider.rle
shell "census shard and merge" '"$T" census --all 2x2 --shard 1/2 --csv >a.csv &&
    "$T" census --all 2x2 --shard 2/2 --csv >b.csv && "$T" census --merge a.csv b.csv'
check "png" png soup.l50 soup.png
check "png of the picture view" png glider.l50 pic.png --picture
check "gif" gif 12 glider.l50 g.gif --scale 2 --delay 50
check "gif of the picture view" gif 3 soup.l50 p.gif --picture
check "icon" icon icon.png
check "icon of a pattern" icon big.png --size 100 --pattern glider.rle
check "thumbnail" thumbnail soup.l50 t.png --size 64
check "a bad option" gif 1 soup.l50 bad.gif --scale 33
[ $failed -ne 0 ] || echo "life50-board.exe: every command as on Linux: status, output, files"
exit $failed
