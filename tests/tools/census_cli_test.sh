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
expect 2 "--merge takes only the shards' csv files, --partial and --report" census --merge --all 2x2
expect 2 "--partial goes with --merge" census --all 2x2 --partial
expect 2 "--merge needs the shards' csv files" census --merge
[ -s out.txt ] && fail "a refused census wrote to standard output: $(cat out.txt)"
expect 1 "missing.l50" census missing.l50
printf 'x = 3, y = 1\n3z!\n' >bad.rle
expect 1 "bad.rle:2:" census bad.rle

# Merging checks its lines.
"$tool" census --all 2x2 --csv >whole.csv || fail "census --all 2x2 --csv"
expect 0 "" census --merge whole.csv
head='# life50-board census shard 1/1 of: --all 2x2 --max 1000000'
printf '%s\nall:2x2:1,dies,1,1,1\n' "$head" >short.csv
expect 1 "short.csv:2: not a line of a census's csv" census --merge short.csv
printf '%s\nall:2x2:1,none,3,,1,\n' "$head" >none.csv
expect 1 "none.csv:2: not a line" census --merge none.csv
printf '%s\nall:2x2:1,gone,1,1,1,0\n' "$head" >outcome.csv
expect 1 "outcome.csv:2: not a line" census --merge outcome.csv
grep -v '^#' whole.csv >bare.csv
expect 1 "bare.csv:1: not a census's shard: its first line is not '# life50-board census shard K/N of: ...'" \
    census --merge bare.csv
{ head -n 3 whole.csv; sed -n 3p whole.csv; } >again.csv
expect 1 "again.csv:4: all:2x2:2 is no board of shard 1/1 after the line before" census --merge again.csv
sed 's/all:2x2:3,/all:3x3:3,/' whole.csv >foreign-line.csv
expect 1 "foreign-line.csv:4: all:3x3:3 is no board of shard 1/1" census --merge foreign-line.csv
expect 0 "" census --merge - <whole.csv
# A line with no end (or longer than any census writes) is refused at once, file and line named.
expect 1 "/dev/zero:1: a line longer than 65536 bytes: not a census's csv" census --merge /dev/zero
{ cat whole.csv; head -c 70000 /dev/zero | tr '\000' x; } >long.csv
expect 1 "long.csv:18: a line longer than 65536 bytes" census --merge long.csv

# Shards refused unless they make one census whole: missing, twice, of another census,
# interrupted, cut short; --partial merges what there is and says what is missing.
shard3() { "$tool" census --soups 30 --density 0.3 --seed 5 --box 6x6 --max 500 "$@"; }
for k in 1 2 3; do shard3 --shard $k/3 >s$k.csv || fail "shard $k/3"; done
shard3 >table.txt
expect 0 "" census --merge s3.csv s1.csv s2.csv
cmp -s out.txt table.txt || fail "the merged shards' table: $(cat out.txt)"
expect 1 "s1.csv: its census has shard 2/3 missing: no file given is it; --partial merges the shards there are" \
    census --merge s1.csv s3.csv
expect 0 "" census --merge s1.csv s3.csv --partial
head -n 1 out.txt | grep -qx "census of 30 boards, partial: 20 done; shard 2/3 missing" ||
    fail "a partial merge's first line: $(head -n 1 out.txt)"
cp s2.csv copy.csv
expect 1 "copy.csv: shard 2/3 comes twice: s2.csv is it too" census --merge s1.csv s2.csv copy.csv s3.csv
shard3 --seed 6 --shard 2/3 >seed6.csv
expect 1 "seed6.csv: a shard of another census: shard 2/3 of --soups 30 --density 0.3 --seed 6 --box 6x6 --max 500, where s1.csv is a shard of 3 of --soups 30 --density 0.3 --seed 5 --box 6x6 --max 500" \
    census --merge s1.csv seed6.csv s3.csv
shard3 --shard 2/4 >of4.csv
expect 1 "of4.csv: a shard of another census" census --merge s1.csv of4.csv s3.csv
head -n 6 s2.csv >cut.csv
expect 1 "cut.csv: shard 2/3 ends early (cut short?): 5 of 10 boards; --partial merges what there is" \
    census --merge s1.csv cut.csv s3.csv
# A real interrupt: the shard's last line says so, and its status is 130.
timeout --preserve-status -s INT 1 "$tool" census --soups 100000 --density 0.5 --seed 3 -j 2 \
    --shard 1/2 >int1.csv 2>/dev/null
[ $? -eq 130 ] || fail "an interrupted shard's status"
tail -n 1 int1.csv | grep -q "^# interrupted: [0-9]* of 50000 boards done$" ||
    fail "an interrupted shard's last line: $(tail -n 1 int1.csv)"
printf '# life50-board census shard 2/2 of: --soups 100000 --density 0.5 --seed 3 --box 50x50 --max 1000000\n' >int2.csv
expect 1 "int1.csv: shard 1/2 was interrupted: " census --merge int1.csv int2.csv
expect 0 "" census --merge int1.csv int2.csv --partial
head -n 1 out.txt | grep -q "^census of 100000 boards, partial: [0-9]* done; shard 1/2 was interrupted: [0-9]* of 50000 boards done; shard 2/2 ends early (cut short?): 0 of 50000 boards$" ||
    fail "a partial merge of an interrupted shard: $(head -n 1 out.txt)"
printf '# complete: 50000 of 50000 boards done\n' >>int2.csv
expect 1 "int2.csv: shard 2/2 ends early (cut short?): 0 of 50000 boards; --partial merges what there is" \
    census --merge int2.csv
expect 0 "" census --merge int1.csv --partial
head -n 1 out.txt | grep -q "^census of 100000 boards, partial: [0-9]* done; shard 2/2 missing; shard 1/2 was interrupted: [0-9]* of 50000 boards done$" ||
    fail "a partial merge of an interrupted shard: $(head -n 1 out.txt)"

# No raw control byte of a name reaches the terminal: C0, DEL and C1 (raw or as UTF-8) are
# shown as \xNN or \u00NN in the table, in the csv and in what --merge prints of a shard.
name=$(printf 'a\033[2Jb\233c\302\233d.cells')
# (Windows takes no control character in a file's name.)
if posix "a file named with control characters"; then
    printf '.O\n..O\nOOO\n' >"$name"
    expect 0 "" census "$name" --max 10 --csv
    sed -n 2p out.txt | grep -qxF 'a\x1b[2Jb\x9bc\u009bd.cells,none,,,5,' || fail "an escaped name in csv: $(cat -v out.txt)"
    expect 0 "" census "$name" --max 10
    grep -qF 'a\x1b[2Jb\x9bc\u009bd.cells' out.txt || fail "an escaped name in the table: $(cat -v out.txt)"
fi
{ printf '# life50-board census shard 1/1 of: 1 files named to digest 0 --max 10\n'
  printf '%s,none,,,5,\n# complete: 1 of 1 boards done\n' "$name"; } >raw.csv
expect 0 "" census --merge raw.csv
grep -qF 'a\x1b[2Jb\x9bc\u009bd.cells' out.txt || fail "an escaped source of a shard: $(cat -v out.txt)"
LC_ALL=C grep -q "$(printf '[\001-\037\177\200-\237]')" out.txt && fail "a raw control byte in a merge's table"

# A closed or failed output ends the census at once: a reader that takes one line ends a
# census of three million soups quietly with the status of a closed pipe; a full disk stops it
# with its message.
# (Windows has no SIGPIPE, and under wine /dev/full is no device.)
big="census --soups 3000000 --density 0.35 --seed 1 --max 2000 --csv -j 2"
if posix "SIGPIPE and /dev/full"; then
    timeout 60 bash -c "\"$tool\" $big 2>err.txt | head -n 1 >out.txt; exit \${PIPESTATUS[0]}"
    status=$?
    [ "$status" -eq 141 ] || fail "census into a closed pipe: status $status; $(cat err.txt)"
    [ -s err.txt ] && fail "census into a closed pipe said: $(cat err.txt)"
    grep -q "^# life50-board census shard 1/1 of: --soups 3000000" out.txt || fail "census | head -1: $(cat out.txt)"
    timeout 60 "$tool" $big >/dev/full 2>err.txt
    status=$?
    [ "$status" -eq 1 ] || fail "census into a full disk: status $status; $(cat err.txt)"
    grep -qx "life50-board: standard output: No space left on device" err.txt || fail "census into a full disk: $(cat err.txt)"
fi

# A shard from a pipe that nothing writes into: an interrupt ends the wait, whether the open or
# the read waits, and no table is printed.
# interrupted_merge STATUS WHAT NAME: the merge's status and what it said of NAME.
interrupted_merge() {
    [ "$1" -eq 130 ] || fail "merge from a silent pipe ($2): status $1; $(cat err.txt)"
    grep -qF "$3: interrupted" err.txt || fail "merge from a silent pipe ($2): $(cat err.txt)"
    [ -s out.txt ] && fail "an interrupted merge ($2) printed: $(cat out.txt)"
}
if posix "a pipe that waits"; then
    mkfifo waiting.csv
    timeout -k 5 --preserve-status -s INT 1 "$tool" census --merge waiting.csv >out.txt 2>err.txt
    interrupted_merge $? "open" waiting.csv
    exec 3<>waiting.csv
    timeout -k 5 --preserve-status -s INT 1 "$tool" census --merge - <waiting.csv >out.txt 2>err.txt
    interrupted_merge $? "read" "standard input"
    exec 3>&-
    rm -f waiting.csv
fi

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
