#!/bin/bash
# synopsis.sh LIFE50-BOARD GUIDE -- the synopsis opening the tool's guide is the tool's own:
# each command's line as `life50-board --help` prints it (spacing aside), none left out, none
# that the tool has not
set -u
tool=$1
guide=$2
. "$(dirname "$0")/../support/scratch.sh"

# One command a line, its continuation lines joined, spaces made one; the help's
# "| census --merge" alternative a line of its own, as the guide writes it.
normalise() {
    awk '
        /^ *life50-board / { if (line != "") print line; line = $0; next }
        /^ +[^ ]/ && line != "" { line = line " " $0; next }
        { if (line != "") print line; line = "" }
        END { if (line != "") print line }' |
        sed -e 's/[[:space:]]\{1,\}/ /g' -e 's/ | census --merge /\nlife50-board census --merge /' |
        sed -e 's/^ //' -e 's/ $//'
}

"$tool" --help | sed -n '/^Commands:/,/^$/p' | normalise >"$dir/help"
awk '/^```/ { if (++fences == 2) exit; next } fences == 1' "$guide" | normalise >"$dir/guide"
[ -s "$dir/help" ] || fail "no commands in life50-board --help"
[ -s "$dir/guide" ] || fail "no synopsis block at the top of $guide"
diff -u "$dir/help" "$dir/guide" >"$dir/diff" ||
    fail "the guide's synopsis is not the tool's (--- the help, +++ the guide):"$'\n'"$(cat "$dir/diff")"
[ "$failures" -eq 0 ] || exit 1
echo "the guide's synopsis is the tool's, $(wc -l <"$dir/help") lines"
