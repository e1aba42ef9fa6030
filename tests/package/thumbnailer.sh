#!/bin/bash
# thumbnailer.sh ENTRY BOARD -- runs the thumbnailer ENTRY's Exec line as a file manager does
# (split into words, %i, %o and %s each replaced by one whole word) on BOARD at each size a
# file manager asks for, and checks that a PNG of that size comes out of it
set -u
entry=$1
board=$2
. "$(dirname "$0")/../support/scratch.sh"

grep -qx '\[Thumbnailer Entry\]' "$entry" || fail "$entry has no [Thumbnailer Entry]"
grep -qx 'MimeType=application/x-life50-board;' "$entry" || fail "$entry is not for board files"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
read -ra words <<<"$exec_line"
[ ${#words[@]} -gt 0 ] || fail "$entry has no Exec line"
for size in 128 256 512 1024; do
    out="$dir/thumb $size.png" # a space in the name, as a file manager's cache may have
    command=()
    for word in "${words[@]}"; do
        case $word in
        %i) command+=("$board") ;;
        %o) command+=("$out") ;;
        %s) command+=("$size") ;;
        *) command+=("$word") ;;
        esac
    done
    "${command[@]}" || fail "'${command[*]}' ended with status $?"
    file "$out" | grep -q "PNG image data, $size x $size," || fail "size $size: $(file "$out")"
done

[ "$failures" -eq 0 ] || exit 1
echo "the thumbnailer's Exec line drew $(basename "$board") at 128 to 1024 pixels"
