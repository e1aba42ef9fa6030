#!/usr/bin/env bash
# resources.sh FOLDER VERSION -- the Windows programs in FOLDER as Explorer meets them:
# life50.exe windowed (no console opens beside it), life50-console.exe and life50-board.exe
# console programs, and each with its icons (the program's and the board files') and its
# version as resources
set -euo pipefail
folder=$1
version=$2
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
for exe in life50 life50-console life50-board; do
    file=$folder/$exe.exe
    [ -e "$file" ] || { fail "$exe.exe is missing"; continue; }
    dump=$(x86_64-w64-mingw32-objdump -p "$file")
    want="Windows CUI"
    [ "$exe" != life50 ] || want="Windows GUI"
    grep -qE "^Subsystem.*\($want\)" <<<"$dump" || fail "$exe.exe is not a $want program"
    # The resource types at the top of the tree: 3 icon, 14 icon group, 16 version.
    types=$(sed -n 's/^0[0-9a-f]*   Entry: ID: 0x0000\([0-9a-f]*\),.*/\1/p' <<<"$dump" | tr '\n' ' ')
    [ "$types" = "03 0e 10 " ] || fail "$exe.exe has the resource types '$types', not icons and a version"
    groups=$(sed -n '/Entry: ID: 0x00000e/,/Entry: ID: 0x000010/p' <<<"$dump" | grep -c '^[0-9a-f]*     Entry' || true)
    [ "$groups" = 2 ] || fail "$exe.exe has $groups icons, not the program's and the board files'"
    strings -el "$file" | grep -qx "$exe.exe" || fail "$exe.exe does not name itself in its version"
    [ "$(strings -el "$file" | grep -cx "$version")" -ge 2 ] || fail "$exe.exe is not version $version"
done
[ $failed -ne 0 ] || echo "resources: life50.exe windowed, the console programs, icons and version $version in each"
exit $failed
