#!/bin/bash
# merge-memory.sh LIFE50-BOARD -- the peak memory of `census --merge` over four million lines
# (two shards of a made census, a hundred outcomes); fails when it takes more than LIMIT_KB,
# as holding the lines would
set -euo pipefail
tool=$(realpath "${1:?usage: merge-memory.sh LIFE50-BOARD}")
LIMIT_KB=${LIMIT_KB:-16384}
LINES=${LINES:-4000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
census="--soups $LINES --density 0.35 --seed 7 --box 50x50 --max 2000"
# Shard K's lines as a census writes them: periods 2..100, every hundredth board unsettled.
for k in 1 2; do
    awk -v k="$k" -v n="$LINES" -v census="$census" 'BEGIN {
        first = (k - 1) * int(n / 2); end = k == 2 ? n : int(n / 2)
        printf "# life50-board census shard %d/2 of: %s\n", k, census
        for (i = first; i < end; i++)
            if (i % 100 == 0) printf "soup:7:%d,none,,,875,\n", i
            else printf "soup:7:%d,period,%d,%d,875,%d\n", i, i % 1000, i % 99 + 2, i % 500
        printf "# complete: %d of %d boards done\n", end - first, end - first
    }' >"shard-$k.csv"
done
/usr/bin/time -f '%M %e' -o rss "$tool" census --merge shard-2.csv shard-1.csv >table.txt
read -r kb seconds <rss
echo "census --merge of $LINES lines ($(cat shard-*.csv | wc -c) bytes): peak resident ${kb} kB, ${seconds} s"
head -n 3 table.txt
[ "$kb" -le "$LIMIT_KB" ] || { echo "over ${LIMIT_KB} kB" >&2; exit 1; }
