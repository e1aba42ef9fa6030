#!/bin/bash
# installer.sh INSTALLER X-CLOSE -- the installer under wine as a user meets it: a silent
# install puts the programs in the user's program folder, the Start menu entry, the .l50 type
# and the folder on the user's PATH; started as the menu starts it, life50 saves its board in
# the user's folder; a board opened by the type's command opens in life50 and saves there; the
# silent uninstall takes all of it away and leaves the user's board. Runs with the caller's wine environment (WINEPREFIX, ...).
. "$(dirname "$0")/../e2e/lib.sh"
installer=$1
close=$2
wine=${LIFE50_WINE:?the wine64 program}
server=$(dirname "$wine")/wineserver

# A Windows path as this machine's; a variable of the user's environment; a registry value.
unix() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
variable() { "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
value() { # value KEY [NAME]: the data of NAME (the default value without), or nothing
    local name=(/ve)
    [ -z "${2:-}" ] || name=(/v "$2")
    "$wine" reg query "$1" "${name[@]}" 2>/dev/null | tr -d '\r' |
        sed -n 's/^    [^ ].*    REG_[A-Z_]*    //p'
}
classes='HKCU\Software\Classes'
uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\life50'

"$wine" "$installer" /S || fail "the silent install ended with $?"
"$server" -w
appdata=$(variable APPDATA)
folder="$(variable LOCALAPPDATA)\\Programs\\life50"
installed=$(unix "$folder")
menu="$(unix "$appdata")/Microsoft/Windows/Start Menu/Programs/life50.lnk"
for file in life50.exe life50-console.exe life50-board.exe uninstall.exe README.txt life50.ico; do
    [ -f "$installed/$file" ] || fail "no $file in $installed"
done
[ "$(ls "$installed/examples" | grep -c '\.l50$')" -ge 1 ] || fail "no example boards"
[ -f "$menu" ] || fail "no Start menu entry"
strings -el "$menu" | grep -qF -- "--desktop" ||
    fail "the Start menu entry does not start on the kept board: $(strings -el "$menu")"
[ "$(value "$classes\\.l50")" = life50.board ] || fail ".l50 is not life50's type"
command=$(value "$classes\\life50.board\\shell\\open\\command")
[ "$command" = "\"$folder\\life50.exe\" --desktop \"%1\"" ] || fail "the type opens with '$command'"
[ "$(value "$classes\\life50.board\\DefaultIcon")" = "$folder\\life50.exe,1" ] ||
    fail "the type's icon is not the board icon"
case ";$(value 'HKCU\Environment' Path);" in
*";$folder;"*) ;;
*) fail "the user's PATH lacks $folder" ;;
esac
[ "$(value "$uninstall" DisplayName)" = life50 ] || fail "no entry among the installed programs"

# The window of life50.exe started with ARGS..., TITLE-PATTERN its title: a cell painted and
# saved, then the window closed. (Wine's desktop stays on the display its server met first:
# a new server for the X server.)
"$server" -k
"$server" -w
start_x 1024x768
TRACE=$WORK/trace.log
# clicked X Y: since the mark, a poll read the button down at (X, Y) and a later one up there.
clicked() {
    tail -n +"$((MARK + 1))" "$TRACE" | awk -v down="mouse 3 -> 1 $1 $2" -v up="mouse 3 -> 0 $1 $2" \
        '$0 == down { pressed = 1 } pressed && $0 == up { seen = 1 } END { exit !seen }'
}
paint_and_save() {
    local title=$1
    shift
    rm -f "$TRACE"
    LIFE50_TRACE=$TRACE "$wine" "$folder\\life50.exe" "$@" >"$WORK/out" 2>"$WORK/err" &
    PROBE_PID=$!
    find_window "$title"
    wait_for 10 grep -q '^mouse 3 -> ' "$TRACE" || fail "life50 never read the mouse"
    for at in "67 85" "500 270"; do
        set -- $at
        MARK=$(wc -l <"$TRACE")
        xdotool mousemove --window "$WID" "$1" "$2" click 1
        wait_for 5 clicked "$1" "$2" || fail "life50 did not read the click at $1 $2"
    done
    "$close" "$WID" || fail "the window could not be closed"
    wait_for 10 probe_ended || fail "life50 did not end"
    PROBE_PID=""
}
painted() { [ "$(od -An -tu1 -j $((52 * 9 + 7)) -N1 "$1" | tr -d ' ')" = 1 ]; }

# As the Start menu starts it: the board kept in the user's folder, there from the first start.
paint_and_save 'board\.l50$' --desktop
kept=$(unix "$appdata\\life50\\board.l50")
[ -f "$kept" ] && painted "$kept" || fail "the menu's start saved no board in the user's folder"

# A board opened as Explorer opens it: the type's command (checked above), the board for %1.
# Wine's shell looks only at the machine's types, not the user's.
board=$WORK/open.l50
head -c 2704 /dev/zero >"$board"
paint_and_save 'open\.l50$' --desktop "$("$wine" winepath -w "$board" 2>/dev/null | tr -d '\r')"
painted "$board" || fail "the board opened by its type was not the one saved"
"$server" -k
"$server" -w

"$wine" "$folder\\uninstall.exe" /S || fail "the silent uninstall ended with $?"
# The uninstaller goes on from a copy of itself in the background.
"$server" -w
[ ! -e "$installed" ] || fail "the uninstall left $(ls -A "$installed")"
[ ! -e "$menu" ] || fail "the uninstall left the Start menu entry"
for key in "$classes\\.l50" "$classes\\life50.board" "$uninstall"; do
    if "$wine" reg query "$key" >/dev/null 2>&1; then fail "the uninstall left $key"; fi
done
case ";$(value 'HKCU\Environment' Path);" in
*";$folder;"*) fail "the uninstall left $folder on the user's PATH" ;;
esac
[ -f "$kept" ] || fail "the uninstall took the user's board"
echo "installer: silent install (programs, menu entry, .l50 type, PATH), the menu's board kept" \
     "in the user's folder, a board opened by its type, silent uninstall leaving only that board"
