#!/bin/sh
# crop_cli.sh -- life50-board import --crop: the window placed, what was cut said, refusals
# Usage: crop_cli.sh PATH-TO-life50-board
set -u
. "$(dirname "$0")/cli_common.sh"

# A 63 x 57 plaintext pattern; its row y (from 0) as the board shows it, columns X.. of it.
awk 'BEGIN { for (y = 0; y < 57; y++) { r = ""; for (x = 0; x < 63; x++)
        r = r (((x * 7 + y * 3) % 5 == 0) ? "O" : "."); print r } }' >big.cells
row() { sed -n "$(($1 + 1))p" big.cells | cut -c"$(($2 + 1))-$(($2 + 50))"; }
live=$(tr -cd O <big.cells | wc -c | tr -d ' ')

"$tool" import big.cells whole.l50 >out.txt 2>err.txt && fail "a 63 x 57 pattern taken whole"
grep -q "the field holds at most 50" err.txt || fail "no crop: $(cat err.txt)"
[ -e whole.l50 ] && fail "a refused import wrote the board"

# The top-left window lands on a fresh board centred, that is at column 1, row 1.
"$tool" import big.cells top.l50 --crop >out.txt 2>err.txt || fail "--crop: $(cat err.txt)"
kept=$("$tool" show top.l50 | sed -n 's/^population: //p')
grep -qx "life50-board: big.cells: note: cropped the 63 x 57 pattern to the 50 x 50 at 0,0, cutting 13 columns on the right and 7 rows below ($((live - kept)) of its $live live cells)" err.txt ||
    fail "--crop note: $(cat err.txt)"
grep -q "^big.cells: 50 x 50 cells, $kept alive, placed at column 1, row 1 of top.l50" out.txt ||
    fail "--crop: $(cat out.txt)"
for y in 0 1 49; do
    [ "$("$tool" show top.l50 | sed -n "$((y + 1))p")" = "$(row "$y" 0)" ] || fail "--crop row $y"
done

# An offset; the window then goes where --at says.
"$tool" import big.cells off.l50 --crop=13,7 --at 1,1 >out.txt 2>err.txt ||
    fail "--crop=13,7: $(cat err.txt)"
grep -q "cutting 13 columns on the left and 7 rows above (" err.txt || fail "offset note: $(cat err.txt)"
for y in 0 25 49; do
    [ "$("$tool" show off.l50 | sed -n "$((y + 1))p")" = "$(row $((y + 7)) 13)" ] ||
        fail "--crop=13,7 row $y"
done

# A window at the far corner is as small as what is left of the pattern.
"$tool" import big.cells corner.l50 --crop=60,50 >out.txt 2>err.txt || fail "corner: $(cat err.txt)"
grep -q "^big.cells: 3 x 7 cells" out.txt || fail "corner window: $(cat out.txt)"

# Refusals: outside the pattern, no live cell in the window, an offset that is no offset.
"$tool" import big.cells none.l50 --crop=63,0 2>err.txt && fail "a crop outside the pattern"
grep -q "the crop at 63,0 lies outside the pattern's 63 x 57 cells" err.txt || fail "outside: $(cat err.txt)"
printf 'x = 80, y = 1\n79bo!\n' >far.rle
"$tool" import far.rle none.l50 --crop 2>err.txt && fail "an empty window imported"
grep -q "far.rle: no live cells in the 50 x 1 window at 0,0 (1 cut); nothing written" err.txt ||
    fail "empty window: $(cat err.txt)"
for offset in -1,0 5 a,b 1,2,3 ,4 1000000001,0; do
    "$tool" import big.cells none.l50 "--crop=$offset" 2>err.txt
    [ $? -eq 2 ] || fail "--crop=$offset: not a usage error"
    grep -q "crop=X,Y takes two whole numbers" err.txt || fail "--crop=$offset: $(cat err.txt)"
done
[ -e none.l50 ] && fail "a refused crop wrote the board"

# A pattern that fits: the same board as without --crop, and nothing said.
printf 'x = 3, y = 3\nbo$2bo$3o!\n' >glider.rle
"$tool" import glider.rle plain.l50 >/dev/null 2>&1 || fail "glider"
"$tool" import glider.rle cropped.l50 --crop >/dev/null 2>err.txt || fail "glider --crop"
cmp -s plain.l50 cropped.l50 || fail "--crop moved a pattern that fits"
[ -s err.txt ] && fail "--crop of a pattern that fits: $(cat err.txt)"

# Life 1.05 and 1.06 tell their rectangle only at the end: a file is read for it first, then
# for the window's cells alone; from a pipe it is read once. Either way the same board and
# the same note, wherever the window lies (a 300 x 300 square, a glider far up and left).
awk 'BEGIN { print "#Life 1.06"; for (y = 0; y < 300; y++) for (x = 0; x < 300; x++)
        if ((x * 7 + y * 3) % 5) print 1000 + x, 1000 + y; print "1 0\n2 1\n0 2\n1 2\n2 2" }' >square.lif
awk 'BEGIN { print "#Life 1.05\n#P 1000 1000"; for (y = 0; y < 300; y++) { r = ""
        for (x = 0; x < 300; x++) r = r (((x * 7 + y * 3) % 5) ? "*" : "."); print r }
        print "#P 0 0\n.*\n..*\n***" }' >square105.lif
for input in square.lif square105.lif; do
    for window in --crop --crop=1000,1000 --crop=1200,1250 --crop=990,1290; do
        "$tool" import "$input" file.l50 "$window" >/dev/null 2>file.err ||
            fail "$input $window: $(cat file.err)"
        "$tool" import - pipe.l50 "$window" <"$input" >/dev/null 2>pipe.err ||
            fail "$input $window from a pipe: $(cat pipe.err)"
        cmp -s file.l50 pipe.l50 || fail "$input $window: the file and the pipe differ"
        [ "$(sed 's/standard input/IN/' pipe.err)" = "$(sed "s/$input/IN/" file.err)" ] ||
            fail "$input $window: the notes differ: $(cat file.err pipe.err)"
        rm -f file.l50 pipe.l50
    done
done
grep -q "cropped the 1300 x 1300 pattern to the 50 x 10 at 990,1290" file.err || fail "the note: $(cat file.err)"

[ "$failures" -eq 0 ] || exit 1
echo "import --crop: windows, notes and refusals checked"
