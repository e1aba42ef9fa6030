#!/bin/sh
# cli_test.sh -- life50-board's command line: exit statuses, messages, refusals, files kept whole
# Usage: cli_test.sh PATH-TO-life50-board
set -u
. "$(dirname "$0")/cli_common.sh"

size() { wc -c <"$1" | tr -d ' '; }

# Help and usage.
expect 0 "" --help
grep -q "import PATTERN FILE" out.txt || fail "--help lists no import"
for command in show new import export run png gif icon; do
    expect 0 "" "$command" --help
    grep -q "^Usage: life50-board $command" out.txt || fail "$command --help: $(cat out.txt)"
done
expect 2 "Usage:"
expect 2 "unknown command 'frobnicate'" frobnicate
expect 2 "unknown command 'frobnicate'" help frobnicate
[ -s out.txt ] && fail "help frobnicate wrote to standard output: $(cat out.txt)"
expect 2 "unexpected operand 'extra'" help show extra
expect 0 "" help show
grep -q "^Usage: life50-board show" out.txt || fail "help show: $(cat out.txt)"
expect 2 "missing operand" show
expect 2 "unexpected operand 'extra'" show a.l50 extra
expect 2 "unknown option '--fast'" run 3 a.l50 --fast
expect 2 "not '-3'" run -- -3 a.l50
expect 2 "not '1e3'" run 1e3 a.l50
# Past the largest count: too large, not "not a whole number"; the file is untouched.
"$tool" new limit.l50 >/dev/null || fail "new limit.l50"
expect 2 "N is too large: at most 18446744073709551615 generations" run 18446744073709551616 \
    limit.l50 limit-out.l50
[ -e limit-out.l50 ] && fail "a refused run wrote its target"
expect 2 "--max is too large" fate limit.l50 --max 99999999999999999999
expect 2 "rle, cells or life106" export a.l50 --format svg
expect 2 "COL,ROW" import p.rle a.l50 --at 0,5
expect 2 "COL,ROW" import p.rle a.l50 --at 51,5
expect 2 "COL,ROW" import p.rle a.l50 --at 5
expect 2 "needs a value" import p.rle a.l50 --at

# new: 2704 zero bytes, never over an existing file without --force; it says what it made.
expect 0 "" new a.l50
[ "$(cat out.txt)" = "a.l50: a new board of 50 x 50 cells, 0 alive" ] || fail "new said: $(cat out.txt)"
[ "$(size a.l50)" -eq 2704 ] || fail "new made $(size a.l50) bytes"
[ "$(tr -d '\000' <a.l50 | wc -c)" -eq 0 ] || fail "new wrote bytes other than 0"
printf 'keep me' >kept.l50
expect 1 "kept.l50: already exists" new kept.l50
[ "$(cat kept.l50)" = "keep me" ] || fail "new without --force changed the file"
expect 0 "" new kept.l50 --force
[ "$(size kept.l50)" -eq 2704 ] || fail "new --force did not replace the file"
expect 1 "no-such-dir/x.l50: path not found" new no-such-dir/x.l50

# Reading: missing, short and unreadable boards name the file and the reason.
expect 1 "missing.l50: file not found" show missing.l50
printf 'short' >short.l50
expect 1 "short.l50: file shorter than a board" show short.l50
expect 1 "short.l50: file shorter than a board" export short.l50
expect 1 "short.l50: file shorter than a board" run 1 short.l50 out.l50
[ -e out.l50 ] && fail "run left an output after a failed read"
expect 1 "short.l50: file shorter than a board" png short.l50 out.png
[ -e out.png ] && fail "png left an output after a failed read"

# import: malformed and oversized patterns are refused with file and line; the board stays.
printf '#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!\n' >glider.rle
printf '#C wide\nx = 60, y = 2\n60o!\n' >wide.rle
printf 'x = 3, y = 2\nbo$\nozo!\n' >bad.rle
printf '!Name: bad\n.O.\n.X.\n' >bad.cells
cp a.l50 before.l50
expect 1 "wide.rle:2: pattern is 60 x 2 cells" import wide.rle a.l50
grep -qF "the field holds at most 50 x 50; --crop imports the 50 x 50 part at its top-left" err.txt ||
    fail "too large, with no word of --crop: $(cat err.txt)"
# A board cannot be cropped to: icon has no --crop to name, and the page no command line.
expect 1 "wide.rle:2: pattern is 60 x 2 cells" icon i.png --pattern wide.rle
grep -q -- "--crop" err.txt && fail "icon names --crop: $(cat err.txt)"
# show of a pattern names import; a file longer than a board is shown as life50 reads it.
expect 1 "glider.rle: file shorter than a board (code 100, 50 bytes); a pattern goes on a board with 'life50-board import glider.rle BOARD.l50'" \
    show glider.rle
{ cat glider.rle; head -c 3000 /dev/zero | tr '\000' '\n'; } >long.rle
expect 0 "long.rle: note: not a board file (3050 bytes, a board has 2704); shown are its first 2704 bytes, as life50 reads them; a pattern goes on a board with 'life50-board import long.rle BOARD.l50'" \
    show long.rle
grep -q "^population: " out.txt || fail "show of a long file showed no board"
expect 1 "bad.rle:3: unexpected character 'z'" import bad.rle a.l50
expect 1 "bad.cells:3: unexpected character 'X'" import bad.cells a.l50
expect 1 "absent.rle:" import absent.rle a.l50
cmp -s a.l50 before.l50 || fail "a refused import changed the board"
expect 1 "" import bad.rle fresh.l50
[ -e fresh.l50 ] && fail "a refused import created the board"

# import onto a missing board makes a fresh one; the rule of the pattern is noted.
expect 0 "note: the pattern is for rule B3/S23" import glider.rle fresh.l50
[ "$(size fresh.l50)" -eq 2704 ] || fail "import made $(size fresh.l50) bytes"
"$tool" show fresh.l50 >show.txt || fail "show of an imported board"
grep -q "^population: 5$" show.txt || fail "glider population: $(tail -n 1 show.txt)"
[ "$(sed -n 24p show.txt)" = "........................O........................." ] ||
    fail "glider's first row: $(sed -n 24p show.txt)"

# Refusals say why; nothing is written.
printf 'x = 3, y = 1\n.AB!\n' >states.rle
printf 'x = 2, y = 1\n.pA!\n' >prefix.rle
printf 'x = 99999999999, y = 1\no!\n' >huge.rle
printf '#Life 1.06\n0 99999999999\n' >huge.lif
printf 'x = 3, y = 3\n!\n' >empty.rle
mkdir folder.rle
expect 1 "states.rle:2: cell state B (state 2): a board holds dead and alive cells only" \
    import states.rle none.l50
expect 1 "prefix.rle:2: cell state pA (state 25)" import prefix.rle none.l50
expect 1 "huge.rle:1: header x = 99999999999 is too large" import huge.rle none.l50
expect 1 "huge.lif:2: a cell too large" import huge.lif none.l50
expect 1 "empty.rle: no live cells; nothing written" import empty.rle none.l50
expect 1 "folder.rle: is a folder" import folder.rle none.l50
[ -e none.l50 ] && fail "a refused import wrote the board"
expect 1 "folder.rle: is a folder" import glider.rle folder.rle
expect 1 "folder.rle: is a folder" show folder.rle
if posix "a folder as standard input"; then
    expect 1 "standard input: is a folder" icon folder-icon.png --pattern - </
    [ -e folder-icon.png ] && fail "a refused icon pattern wrote the icon"
fi

# Standard input, plain or gzip-compressed; the format from the content.
"$tool" import - stdin.l50 <glider.rle >out.txt 2>err.txt || fail "import from -: $(cat err.txt)"
grep -q "^standard input: 3 x 3 cells, 5 alive" out.txt || fail "import from -: $(cat out.txt)"
grep -q "^life50-board: standard input: note:" err.txt || fail "import from - note: $(cat err.txt)"
cmp -s stdin.l50 fresh.l50 || fail "import from - placed the glider elsewhere"
gzip -c glider.rle | "$tool" import - stdin-gz.l50 >/dev/null 2>&1 || fail "gzip from -"
cmp -s stdin-gz.l50 fresh.l50 || fail "a gzip pattern from - placed the glider elsewhere"
# Read as it comes: members split inside a line, padding and blank lines before the pattern
# are one pattern; damage anywhere, after the '!' too, refuses the file.
printf '#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2' | gzip -c >members.gz
printf 'bo$3o!\n' | gzip -c >>members.gz
head -c 100000 /dev/zero | tr '\000' '\n' >blank-first.rle
cat glider.rle >>blank-first.rle
gzip -c glider.rle >padded.gz
head -c 700 /dev/zero >>padded.gz
gzip -c glider.rle >damaged.gz
printf '\037\213\010\000\000\000\000\000\000\003\377\377\377' >>damaged.gz
gzip -c blank-first.rle | head -c 200 >cut.gz
cp padded.gz after-padding.gz
printf 'x' >>after-padding.gz
for case in "members.gz|" "blank-first.rle|" "padded.gz|" "damaged.gz|damaged gzip data" \
    "cut.gz|gzip data ends early" "after-padding.gz|damaged gzip data"; do
    input=${case%%|*} refusal=${case#*|}
    rm -f streamed.l50
    "$tool" import "$input" streamed.l50 >out.txt 2>err.txt
    status=$?
    if [ -z "$refusal" ]; then
        [ "$status" -eq 0 ] || fail "import $input: status $status: $(cat err.txt)"
        [ "$input" = blank-first.rle ] || cmp -s streamed.l50 fresh.l50 ||
            fail "import $input placed other cells"
    else
        [ "$status" -eq 1 ] || fail "import $input: status $status, wanted 1"
        grep -qF "$input: $refusal" err.txt || fail "import $input: $(cat err.txt)"
        [ -e streamed.l50 ] && fail "a refused import $input wrote the board"
    fi
done

# Input quoted in a message never reaches the terminal raw: control characters are escaped
# and long items cut, in rule notes, header items, file names and command-line words.
# no_raw FILE: no control byte but the line ends (C1 ones too: these messages carry no UTF-8),
# no line longer than 600 bytes.
no_raw() {
    if LC_ALL=C grep -q "$(printf '[\001-\010\013-\037\177-\237]')" "$1"; then
        fail "raw control bytes reached the message: $(od -c "$1" | head -n 3)"
    fi
    [ "$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$1")" -le 600 ] ||
        fail "a message line longer than 600 bytes"
}
printf 'x = 1, y = 1, rule = B3/S23\033]0;title\007\033[2J\no!\n' >escape.rle
expect 0 'rule B3/S23\x1b]0;title\x07\x1b[2J; it will evolve' import escape.rle esc.l50
no_raw err.txt
{ printf 'x = 1, y = 1, '; head -c 100000 /dev/zero | tr '\000' 'k'; printf '\no!\n'; } >item.rle
expect 1 "item.rle:1: header item 'kkkk" import item.rle esc.l50
grep -qF "... (100000 bytes)' is not 'key = value'" err.txt || fail "long header item: not cut"
no_raw err.txt
{ printf 'x = 1, y = 1, rule = B3/S23'; head -c 100000 /dev/zero | tr '\000' '\033'; printf '\no!\n'; } >long-rule.rle
expect 0 "(100006 bytes); it will evolve" import long-rule.rle esc.l50
no_raw err.txt
printf 'x = \033[2J, y = 1\no!\n' >value.rle
expect 1 "header x = '\x1b[2J' is not a whole number" import value.rle esc.l50
no_raw err.txt
escname=$(printf 'gone\033[2J.rle')
expect 1 'gone\x1b[2J.rle: ' import "$escname" esc.l50
no_raw err.txt
expect 1 'gone\x1b[2J.rle: ' show "$escname"
no_raw err.txt
# A raw C1 CSI clears an eight-bit terminal as ESC [ does. (A Windows name is UTF-16: bytes
# that are no UTF-8 never reach a Windows program as they are.)
if posix "a name of bytes that are no UTF-8"; then
    expect 1 'gone\x9b2J\x9bH.l50: ' show "$(printf 'gone\2332J\233H.l50')"
    no_raw err.txt
fi
longname=$(head -c 3000 /dev/zero | tr '\000' 'n')
expect 1 "... (3000 bytes): " show "$longname"
no_raw err.txt
expect 2 "unknown option '--\x1b[2J'" show a.l50 "$(printf -- '--\033[2J')"
no_raw err.txt
expect 2 "unknown command 'x\x1b[2J'" "$(printf 'x\033[2J')"
no_raw err.txt
expect 2 "not '\x1b[2J'" icon i.png --size "$(printf '\033[2J')"
no_raw err.txt
expect 2 "not '9999" run "$(head -c 5000 /dev/zero | tr '\000' '9')x" a.l50
no_raw err.txt
expect 2 "not '\x1b[2J9999" census --soups 1 --seed 1 \
    --density "$(printf '\033[2J')$(head -c 5000 /dev/zero | tr '\000' '9')"
grep -qF "... (5004 bytes)'" err.txt || fail "census --density: the value not cut"
no_raw err.txt
life50=$(dirname "$tool")/life50
"$life50" "$(printf -- '-\033[2J')" >out.txt 2>err.txt
[ "$?" -eq 2 ] || fail "life50 with an unknown option did not end with 2"
grep -qF "unknown option '-\x1b[2J'" err.txt || fail "life50's refusal: $(cat err.txt)"
no_raw err.txt
rm -f esc.l50

# Another rule or grid: one line of note, the pattern imported all the same.
for rule in 'B3/S23' 'B23/S23:T20,20' 'B23/S23:P50,50'; do
    printf 'x = 1, y = 1, rule = %s\no!\n' "$rule" >rule.rle
    expect 0 "note: the pattern is for rule $rule; it will evolve under B23/S23 on this 50 x 50 board" \
        import rule.rle rule.l50
    [ "$(wc -l <err.txt | tr -d ' ')" -eq 1 ] || fail "rule $rule: $(cat err.txt)"
done
printf 'x = 1, y = 1, rule = B23/S23:T50,50\no!\n' >own.rle
expect 0 "" import own.rle own.l50
[ -s err.txt ] && fail "the board's own rule got a note: $(cat err.txt)"

# --at near the corner wraps around the field's edges.
expect 0 "" import glider.rle wrap.l50 --at 50,50
"$tool" show wrap.l50 >show.txt
[ "$(sed -n 50p show.txt)" = "O................................................." ] ||
    fail "wrapped glider row 50: $(sed -n 50p show.txt)"
[ "$(sed -n 1p show.txt)" = ".O................................................" ] ||
    fail "wrapped glider row 1: $(sed -n 1p show.txt)"
[ "$(sed -n 2p show.txt)" = "OO...............................................O" ] ||
    fail "wrapped glider row 2: $(sed -n 2p show.txt)"

# export: RLE lines at most 70 characters; plaintext 50 rows of 50.
expect 0 "" export fresh.l50
awk 'length > 70 { exit 1 }' out.txt || fail "export has a line over 70 characters"
grep -v '^#' out.txt | head -n 1 | grep -qx "x = 50, y = 50, rule = B23/S23:T50,50" ||
    fail "export header"
expect 0 "" export fresh.l50 --format=cells
[ "$(wc -l <out.txt | tr -d ' ')" -eq 50 ] || fail "cells export has $(wc -l <out.txt) rows"
awk 'length != 50 { exit 1 }' out.txt || fail "cells export row not 50 wide"

# export warns of what it cannot carry.
printf '\002' | dd of=fresh.l50 bs=1 seek=53 conv=notrunc 2>/dev/null
expect 0 "1 field bytes other than 0 and 1 written as dead" export fresh.l50
if [ -e /dev/full ]; then
    "$tool" export fresh.l50 >/dev/full 2>err.txt && fail "export to a full disk succeeded"
    grep -q "standard output" err.txt || fail "export to a full disk: $(cat err.txt)"
fi

# Permissions, as a user they bind (root writes anywhere, so it runs as nobody then): a
# read-only board can be shown but not replaced; a writable board in a read-only folder is
# written in place, the only way left. (Under wine the caller is such a user already.)
as_user() {
    if [ "$(id -u)" -eq 0 ] && [ -z "${LIFE50_WINE:-}" ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$tool" "$@"
    else
        "$tool" "$@"
    fi
}
mkdir ro
"$tool" import glider.rle ro/b.l50 >/dev/null 2>&1
cp ro/b.l50 locked.l50
cp ro/b.l50 ro-before.l50
chmod 755 "$dir"
chmod 444 locked.l50
chmod 666 ro/b.l50
chmod 555 ro
as_user show locked.l50 >out.txt 2>err.txt || fail "show of a read-only board: $(cat err.txt)"
grep -q "population: 5" out.txt || fail "show of a read-only board printed: $(cat out.txt)"
# No write bit for anyone is read-only for root too.
for who in as_user "$tool"; do
    $who run 1 locked.l50 >out.txt 2>err.txt && fail "$who: run replaced a read-only board"
    grep -q "locked.l50: access denied" err.txt || fail "$who: run on a read-only board: $(cat err.txt)"
    cmp -s locked.l50 ro-before.l50 || fail "$who: a refused run changed the read-only board"
done
as_user run 4 ro/b.l50 >out.txt 2>err.txt || fail "run in a read-only folder: $(cat err.txt)"
cmp -s ro/b.l50 ro-before.l50 && fail "run in a read-only folder did not write the board"
[ "$(ls -A ro | wc -l)" -eq 1 ] || fail "run in a read-only folder left a file: $(ls -A ro)"
chmod u+w ro

# A write that fails midway (a file-size limit below 2704 bytes) leaves the old board whole
# and nothing beside it; this holds for any user, unlike a read-only folder.
# (The limit kills wine with SIGXFSZ, which Windows has no way to ignore.)
if posix "a file-size limit"; then
    mkdir limit
    cp ro-before.l50 limit/b.l50
    (
        ulimit -f 1
        "$tool" run 4 limit/b.l50 >out.txt 2>err.txt
        echo $? >status.txt
    )
    [ "$(cat status.txt)" -eq 1 ] || fail "run under a file-size limit: status $(cat status.txt)"
    grep -q "limit/b.l50: disk full (code 101)" err.txt || fail "run under a limit: $(cat err.txt)"
    cmp -s limit/b.l50 ro-before.l50 || fail "a write that failed midway changed the board"
    [ "$(ls -A limit | wc -l)" -eq 1 ] || fail "a failed write left a file behind: $(ls -A limit)"
fi

is_png() { [ "$(head -c 8 "$1" | od -An -c | tr -d ' ')" = "211PNG\r\n032\n" ]; }

# png: a PNG of the screen, no temporary file left beside it.
expect 0 "" png fresh.l50 shot.png
is_png shot.png || fail "png is no PNG"
[ "$(ls -A | grep -c '^\.life50-')" -eq 0 ] || fail "png left a temporary file: $(ls -A)"
expect 1 "no-such-dir/shot.png: path not found (code 3)" png fresh.l50 no-such-dir/shot.png

# Every picture goes through the boards' file layer: the permission bits kept, a link followed
# and kept, a read-only file refused (root too), devices and pipes written in place, a full
# device a full disk; the messages name the user's path, and nothing is left beside it.
chmod 640 shot.png
expect 0 "" png fresh.l50 shot.png --picture
if posix "permission bits"; then
    [ "$(stat -c %a shot.png)" = 640 ] || fail "png changed the permission bits: $(stat -c %a shot.png)"
fi
mkdir pics
ln -s ../shot.png pics/link.png
expect 0 "" png fresh.l50 pics/link.png
[ -L pics/link.png ] || fail "png replaced the link with a file"
[ "$(readlink pics/link.png)" = ../shot.png ] || fail "png changed the link"
is_png shot.png || fail "png through a link did not write its target"
cp shot.png locked.png
chmod 444 locked.png
for who in as_user "$tool"; do
    $who png fresh.l50 locked.png >out.txt 2>err.txt && fail "$who: png replaced a read-only file"
    grep -q "^life50-board: locked.png: access denied (code 5)$" err.txt ||
        fail "$who: png over a read-only file: $(cat err.txt)"
    cmp -s locked.png shot.png || fail "$who: a refused png changed the read-only file"
done
if [ -e /dev/full ]; then
    expect 1 "life50-board: /dev/full: disk full (code 101)" png fresh.l50 /dev/full
    [ -c /dev/full ] || fail "png replaced /dev/full"
fi
expect 0 "" png fresh.l50 /dev/null
[ -c /dev/null ] || fail "png replaced /dev/null"
mkfifo pics/pipe.png
cat pics/pipe.png >from-pipe.png &
reader=$!
expect 0 "" png fresh.l50 pics/pipe.png
wait "$reader"
[ -p pics/pipe.png ] || fail "png replaced the pipe"
is_png from-pipe.png || fail "png did not write into the pipe"
[ "$(ls -A pics | tr '\n' ' ')" = "link.png pipe.png " ] || fail "png left files: $(ls -A pics)"
[ "$(ls -A | grep -c '\.new$')" -eq 0 ] || fail "png left a new file: $(ls -A)"

# import and run write boards only over boards: an existing target of another size is no
# board and stays as it is, unless --force.
head -c 40000 /dev/zero | tr '\000' 'o' >big.rle
cp big.rle big-before.rle
expect 1 "big.rle: not a board file (40000 bytes, a board has 2704); give --force" \
    import glider.rle big.rle
cmp -s big.rle big-before.rle || fail "import changed a file that is no board"
expect 1 "shot.png: not a board file" run 1 fresh.l50 shot.png
is_png shot.png || fail "run changed a picture"
printf 'short' >tiny.l50
expect 1 "tiny.l50: not a board file (5 bytes" import glider.rle tiny.l50
[ "$(cat tiny.l50)" = short ] || fail "import changed a short file"
cat fresh.l50 big.rle >long.l50
expect 1 "long.l50: not a board file" run 1 long.l50
[ "$(size long.l50)" -eq 42704 ] || fail "run cut a file that is no board"
# The target is looked at where it is written: a file put there while the board was read
# (here from a pipe that the test feeds) is no board either.
mkfifo slow.l50
"$tool" run 1 slow.l50 later.l50 >out.txt 2>err.txt &
runner=$!
exec 3>slow.l50 # opens once the run has looked at its target and opened the pipe
cp big-before.rle later.l50
cat fresh.l50 >&3
exec 3>&-
wait "$runner"
status=$?
[ "$status" -eq 1 ] || fail "run over a file put at its target meanwhile: status $status"
grep -qF "later.l50: not a board file (40000 bytes" err.txt || fail "run meanwhile: $(cat err.txt)"
cmp -s later.l50 big-before.rle || fail "run replaced a file put at its target meanwhile"
rm -f slow.l50
expect 0 "" import glider.rle big.rle --force
[ "$(size big.rle)" -eq 2704 ] || fail "import --force made $(size big.rle) bytes"
"$tool" show big.rle | grep -q "^population: 5$" || fail "import --force: not a fresh board"
expect 0 "" run 1 fresh.l50 shot.png --force
[ "$(size shot.png)" -eq 2704 ] || fail "run --force did not write the board"
expect 0 "" run 1 fresh.l50 /dev/null

# gif: a frame a generation, as an ordinary viewer counts them; no progress bar and nothing
# else on standard error when it is not a terminal; refusals write nothing.
expect 0 "" gif 9 fresh.l50 anim.gif
[ -s err.txt ] && fail "gif wrote to a standard error that is no terminal: $(cat err.txt)"
[ "$(identify anim.gif | wc -l | tr -d ' ')" -eq 10 ] || fail "gif frames: $(identify anim.gif)"
identify anim.gif | head -n 1 | grep -q "GIF 451x451 " || fail "gif size: $(identify anim.gif)"
expect 0 "" gif 2 fresh.l50 pic.gif --picture --scale=2 --delay 250
[ "$(identify -format '%n %T %wx%h\n' pic.gif | head -n 1)" = "3 25 1280x960" ] ||
    fail "gif --picture: $(identify -format '%n %T %wx%h\n' pic.gif | head -n 1)"
expect 2 "N is a whole number of generations, not 'x'" gif x fresh.l50 bad.gif
expect 2 "--scale takes a whole number 1..32, not '33'" gif 1 fresh.l50 bad.gif --scale 33
expect 2 "--scale takes a whole number 1..4 with --picture, not '5'" gif 1 fresh.l50 bad.gif \
    --picture --scale 5
expect 2 "--delay takes a whole number of milliseconds 0..655350, not '-1'" \
    gif 1 fresh.l50 bad.gif --delay=-1
expect 2 "missing operand" gif 1 fresh.l50
expect 1 "short.l50: file shorter than a board" gif 1 short.l50 bad.gif
[ -e bad.gif ] && fail "a refused gif wrote its output"
expect 1 "no-such-dir/a.gif: path not found" gif 1 fresh.l50 no-such-dir/a.gif
# A thumbnail only of a board: a file of another size is refused, as a file manager's cue to show
# the type's icon.
cat fresh.l50 glider.rle >long.l50
expect 1 "long.l50: not a board file ($(wc -c <long.l50 | tr -d ' ') bytes, a board has 2704)" \
    thumbnail long.l50 thumb.png
[ -e thumb.png ] && fail "a refused thumbnail wrote its output"
expect 1 "folder.rle: is a folder" gif 1 fresh.l50 folder.rle
# An interrupt between frames stops the animation and writes nothing (the run would last
# far longer than the second it is given).
timeout --preserve-status -s INT 1 "$tool" gif 100000 fresh.l50 long.gif --picture --scale 4 >out.txt 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "gif interrupted: status $status"
grep -q "long.gif: interrupted after [0-9]* generations; nothing written" err.txt ||
    fail "gif interrupted: $(cat err.txt)"
[ -e long.gif ] && fail "an interrupted gif wrote its output"
[ "$(ls -A | grep -c '^\.life50-')" -eq 0 ] || fail "an interrupted gif left a file: $(ls -A)"
# On a terminal the bar says the rate and the time left, as census's does. (On a terminal wine
# draws a console of its own, cursor moves and all.)
if posix "a terminal"; then
    COLUMNS=120 script -qec "timeout -s INT 2.5 '$tool' gif 100000 fresh.l50 long.gif --picture --scale 4" \
        /dev/null >tty.txt 2>&1
    tr '\r' '\n' <tty.txt | grep -q " frames/s, [0-9:]* left" ||
        fail "gif's bar on a terminal has no rate and time left: $(tr '\r' '\n' <tty.txt | tail -n 3)"
    # run's bar too: a half-full soup does not repeat within the seconds given.
    "$tool" new soup.l50 --soup 1:1 --density 0.5 >/dev/null
    COLUMNS=120 script -qec "timeout -s INT 2.5 '$tool' run 10000000000 soup.l50 ran.l50" \
        /dev/null >tty.txt 2>&1
    tr '\r' '\n' <tty.txt | grep -q " generations/s, [0-9:]* left" ||
        fail "run's bar on a terminal has no rate and time left: $(tr '\r' '\n' <tty.txt | tail -n 3)"
fi
# Frames that cannot fit whatever they show are refused before the first is drawn.
expect 2 "100000001 frames take at least 23 bytes each, 2193 MiB, past the 512 MiB an animation may take: N is at most 23342212" \
    gif 100000000 fresh.l50 big.gif --picture --scale 4
[ -e big.gif ] && fail "a refused gif wrote its output"

# A pattern from a pipe that nothing writes into: an interrupt ends the wait, whether the open
# or the read waits, and nothing is written.
# (Under wine a FIFO is no pipe.)
if posix "a pipe that waits"; then
    mkfifo waiting.rle
    for held in no yes; do
        if [ "$held" = yes ]; then exec 3<>waiting.rle; fi
        timeout -k 5 -s INT 1 "$tool" import waiting.rle waited.l50 >out.txt 2>err.txt
        status=$?
        [ "$status" -eq 124 ] || fail "import from a silent pipe (held $held): status $status"
        grep -qF "waiting.rle: interrupted; nothing written" err.txt ||
            fail "import from a silent pipe (held $held): $(cat err.txt)"
        [ -e waited.l50 ] && fail "an interrupted import wrote the board"
    done
    exec 3>&-
    rm -f waiting.rle
fi

# icon: refusals leave no file; a failed write keeps the old one whole.
expect 2 "whole number 1..1024, not '0'" icon i.png --size 0
expect 2 "whole number 1..1024, not '1025'" icon i.png --size 1025
expect 2 "whole number 1..1024, not '64px'" icon i.png --size 64px
expect 2 "10 pixels leave no room inside the grid for 5 x 5 cells" icon i.png --size 10
printf 'x = 3, y = 1\n3z!\n' >bad.rle
expect 1 "bad.rle:2:" icon i.png --pattern bad.rle
expect 1 "missing.rle" icon i.png --pattern missing.rle
# A pattern with no live cells is refused as import refuses it.
for empty in 'x = 3, y = 1\n3b!\n' 'x = 0, y = 0\n!\n'; do
    printf "$empty" >empty.rle
    expect 1 "empty.rle: no live cells; nothing written" icon i.png --pattern empty.rle
done
[ -e i.png ] && fail "a refused icon left a file"
expect 0 "" icon i.png --size 16
is_png i.png || fail "icon is no PNG"
cp i.png i-before.png
chmod 444 i.png
as_user icon i.png --size 32 >out.txt 2>err.txt && fail "icon replaced a read-only file"
grep -q "i.png: access denied (code 5)" err.txt || fail "icon over a read-only file: $(cat err.txt)"
cmp -s i.png i-before.png || fail "a refused icon write changed the file"
expect 1 "no-such-dir/i.png: path not found (code 3)" icon no-such-dir/i.png

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "all command-line checks passed"
