#!/bin/sh
# census_cli_test.sh -- life50-board census and new's made boards: refusals with their messages
# and statuses, and an interrupt that prints the partial table
# Usage: census_cli_test.sh PATH-TO-life50-board
set -u
. "$(dirname "$0")/cli_common.sh"

soups="--soups 10 --seed 1"
expect 0 "" census --help
grep -q "^Usage: life50-board census" out.txt || fail "census --help: $(cat out.txt)"
for density in 1.5 -0.1 0.5x 1e-3 "" . 0.1234567891; do
    expect 2 "--density is a fraction 0..1 with at most 9 decimals, such as 0.35, not '$density'" \
        census $soups --density "$density"
done
expect 2 "--box takes WxH, each 1..50, such as 16x16, not '51x4'" census $soups --density 0.5 --box 51x4
expect 2 "not '0x4'" census $soups --density 0.5 --box 0x4
expect 2 "not '8'" census $soups --density 0.5 --box 8
expect 2 "--all takes a box of at most 25 cells, not 6x5 (30)" census --all 6x5
expect 2 "--all takes WxH, each 1..50" census --all 5
expect 2 "--soups needs --density D" census --soups 10 --seed 1
expect 2 "--soups needs --seed S" census --soups 10 --density 0.5
expect 2 "--soups is a whole number of boards, 1 or more, not '0'" census --soups 0 --seed 1 --density 0.5
expect 2 "--seed is a whole number" census --soups 1 --seed -1 --density 0.5
expect 2 "give one of --soups N, --all WxH or board and pattern files" census
expect 2 "give one of" census --all 2x2 a.l50
expect 2 "--density goes with --soups" census --all 2x2 --density 0.5
expect 2 "-j takes a whole number of threads 1..1024, not '0'" census --all 2x2 -j 0
expect 2 "--shard takes K/N, 1 <= K <= N, not '3/2'" census --all 2x2 --shard 3/2
expect 2 "not '0/2'" census --all 2x2 --shard 0/2
expect 2 "--max is a whole number of generations, not 'lots'" census --all 2x2 --max lots
expect 2 "--merge takes only the shards' csv files" census --merge --all 2x2
expect 2 "--merge needs the shards' csv files" census --merge
[ -s out.txt ] && fail "a refused census wrote to standard output: $(cat out.txt)"
expect 1 "missing.l50" census missing.l50
printf 'x = 3, y = 1\n3z!\n' >bad.rle
expect 1 "bad.rle:2:" census bad.rle

# Merging checks its lines.
"$tool" census --all 2x2 --csv >whole.csv || fail "census --all 2x2 --csv"
expect 0 "" census --merge whole.csv
expect 1 "whole.csv:1: all:2x2:1 comes twice: a shard given twice?" census --merge whole.csv whole.csv
printf 'all:2x2:1,dies,1,1,1\n' >short.csv
expect 1 "short.csv:1: not a line of a census's csv" census --merge short.csv
printf 'all:2x2:1,none,3,,1,\n' >none.csv
expect 1 "none.csv:1: not a line" census --merge none.csv
printf 'all:2x2:1,gone,1,1,1,0\n' >outcome.csv
expect 1 "outcome.csv:1: not a line" census --merge outcome.csv
expect 0 "" census --merge - <whole.csv
# A shard from a pipe that nothing writes into: an interrupt ends the wait, whether the open or
# the read waits, and no table is printed.
# interrupted_merge STATUS WHAT NAME: the merge's status and what it said of NAME.
interrupted_merge() {
    [ "$1" -eq 130 ] || fail "merge from a silent pipe ($2): status $1; $(cat err.txt)"
    grep -qF "$3: interrupted" err.txt || fail "merge from a silent pipe ($2): $(cat err.txt)"
    [ -s out.txt ] && fail "an interrupted merge ($2) printed: $(cat out.txt)"
}
mkfifo waiting.csv
timeout -k 5 --preserve-status -s INT 1 "$tool" census --merge waiting.csv >out.txt 2>err.txt
interrupted_merge $? "open" waiting.csv
exec 3<>waiting.csv
timeout -k 5 --preserve-status -s INT 1 "$tool" census --merge - <waiting.csv >out.txt 2>err.txt
interrupted_merge $? "read" "standard input"
exec 3>&-
rm -f waiting.csv

# new's made boards: refusals, and a made board's file.
expect 2 "--soup needs --density D" new s.l50 --soup 1:2
expect 2 "--soup takes S:I, seed and index, not '1'" new s.l50 --soup 1 --density 0.5
expect 2 "--density is a fraction" new s.l50 --soup 1:2 --density 2
expect 2 "--box takes WxH" new s.l50 --soup 1:2 --density 0.5 --box 60x2
expect 2 "--density goes with --soup" new s.l50 --density 0.5
expect 2 "--all takes WxH:K, such as 3x3:7, not '3x3'" new s.l50 --all 3x3
expect 2 "--all 3x3 has patterns 1..511, not 512" new s.l50 --all 3x3:512
expect 2 "--all 3x3 has patterns 1..511, not 0" new s.l50 --all 3x3:0
expect 2 "--all takes a box of at most 25 cells, not 13x2 (26)" new s.l50 --all 13x2:1
expect 2 "--soup and --all do not go together" new s.l50 --soup 1:1 --density 0.5 --all 2x2:1
[ -e s.l50 ] && fail "a refused new wrote its file"
expect 0 "" new s.l50 --all 2x2:15
[ "$(cat out.txt)" = "s.l50: a new board of 50 x 50 cells, 4 alive" ] || fail "new --all said: $(cat out.txt)"
"$tool" show s.l50 | grep -q "^population: 4$" || fail "new --all 2x2:15: $("$tool" show s.l50)"

# An interrupt prints the table of the boards done, says it is partial, and ends with 130 (the
# census would take far longer than the second it is given).
timeout --preserve-status -s INT 1 "$tool" census --soups 100000 --density 0.5 --seed 3 -j 2 \
    >out.txt 2>err.txt
status=$?
[ "$status" -eq 130 ] || fail "census interrupted: status $status; $(cat err.txt)"
grep -q "^census of 100000 boards, partial: [0-9]* done when interrupted$" out.txt ||
    fail "census interrupted: $(cat out.txt)"
grep -q "interrupted: [0-9]* of 100000 boards done; partial" err.txt ||
    fail "census interrupted, stderr: $(cat err.txt)"

[ "$failures" -eq 0 ] || exit 1
echo "census command line: all checks passed"
