#!/bin/bash
# import-memory.sh LIFE50-BOARD -- the peak memory of importing long patterns: 16 MiB of blank
# lines (packed, a 16 KB gzip) and 8 Mi CRLF lines, and with --crop (at the top-left and away
# from it) a square of 1.44 M live cells in Life 1.06 (11 MB) and of 4.6 M in Life 1.05; fails
# when a run takes more than LIMIT_KB, as reading the lines whole or keeping every cell would
set -euo pipefail
tool=$(realpath "${1:?usage: import-memory.sh LIFE50-BOARD}")
LIMIT_KB=${LIMIT_KB:-32768}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Blank lines up to just under the 16 MiB limit, then a glider.
{ head -c $((16 * 1024 * 1024 - 64)) /dev/zero | tr '\000' '\n'
  printf 'x = 3, y = 3\nbo$2bo$3o!\n'; } | gzip -9 >blank.rle.gz
{ head -c $((8 * 1024 * 1024 - 32)) /dev/zero | tr '\000' '\n' | sed 's/$/\r/'
  printf '.O\r\nOO\r\n'; } >crlf.cells
awk 'BEGIN { print "#Life 1.06"; for (y = 0; y < 1200; y++) for (x = 0; x < 1200; x++) print x, y }' \
    >square.lif
awk 'BEGIN { print "#Life 1.05"; for (x = 0; x < 2150; x++) row = row "*"
             for (y = 0; y < 2150; y++) print row }' >square105.lif
failed=0
for input in blank.rle.gz crlf.cells "square.lif --crop" "square.lif --crop=1000,1000" \
    "square105.lif --crop" "square105.lif --crop=1000,1000"; do
    # shellcheck disable=SC2086 # the name and its option, split on purpose
    /usr/bin/time -f '%M' -o rss "$tool" import $input board.l50 >/dev/null 2>&1 || true
    rss=$(tail -n 1 rss)
    echo "import $input ($(wc -c <"${input%% *}") bytes): peak resident ${rss} kB"
    [ "$rss" -le "$LIMIT_KB" ] || { echo "over ${LIMIT_KB} kB" >&2; failed=1; }
    rm -f board.l50
done
exit "$failed"
