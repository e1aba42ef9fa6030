#!/bin/bash
# menu.sh ENTRY | menu.sh --install BUILD -- the menu entry started as a menu and a file
# manager start it (gio launch), with a PATH that lacks the program's folder and a private data
# folder: from the menu it runs on the board kept there, "Zapisz" saves it, and the next start
# finds it; given a file, it runs on that file. With --install, BUILD is installed under a
# scratch prefix first and that prefix's entry is started.
. "$(dirname "$0")/../e2e/lib.sh"
if [ "${1:-}" = --install ]; then
    cmake --install "$2" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
        fail "cmake --install: $(tail -n 5 "$WORK/install.log")"
    ENTRY=$WORK/prefix/share/applications/life50.desktop
else
    ENTRY=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fi
command -v gio >/dev/null || fail "no gio to start the entry with"
program=$(sed -n 's/^Exec=\([^ ]*\) .*/\1/p' "$ENTRY")
[ -x "$program" ] || fail "the entry's Exec names no program by its path: $(grep ^Exec= "$ENTRY")"
BOARD_TOOL=$(dirname "$program")/life50-board
export XDG_DATA_HOME=$WORK/data
KEPT=$XDG_DATA_HOME/life50/board.l50
TRACE=$WORK/trace.log

# launch [FILE]: the entry started as a menu (no file) or a file manager (FILE) starts it,
# from a folder of its own; the window is found by its title.
launch() {
    rm -f "$TRACE"
    mkdir -p "$WORK/cwd"
    (cd "$WORK/cwd" && PATH=/usr/bin:/bin LIFE50_TRACE=$TRACE gio launch "$ENTRY" "$@") \
        >>"$WORK/out" 2>>"$WORK/err" || fail "gio launch failed"
}

window_gone() {
    ! xdotool search --name '^life50' >/dev/null 2>&1
}

polled() {
    grep -q '^mouse 3 -> ' "$TRACE"
}

# click X Y: the left button at surface pixel (X, Y), pressed and released, read by the program.
click() {
    local mark
    mark=$(wc -l <"$TRACE")
    xdotool mousemove --window "$WID" "$1" "$2" click 1
    wait_for 5 read_click "$mark" "$1" "$2" || fail "the program did not read the click at $1 $2"
}
read_click() {
    tail -n +"$(($1 + 1))" "$TRACE" | grep -qx "mouse 3 -> 0 $2 $3"
}

# The exit button, which ends the program as it is pressed. A press the program never read
# (sent while a window just mapped under a bare X server takes its first events) is sent once
# more; one it read and did not leave on fails.
leave() {
    local mark
    mark=$(wc -l <"$TRACE")
    xdotool mousemove --window "$WID" 500 210 click 1
    wait_for 5 window_gone && return
    if ! tail -n +"$((mark + 1))" "$TRACE" | grep -q '^mouse 3 -> 1 500 210$'; then
        echo "the exit press was not read; pressed again" >&2
        xdotool mousemove --window "$WID" 500 210 click 1
        wait_for 5 window_gone && return
    fi
    fail "the window did not close on the exit button"
}

# The cell at column 10, row 20, as `life50-board show` prints it.
cell_alive() {
    "$BOARD_TOOL" show "$1" | sed -n 20p | cut -c10 | grep -qx O
}

start_x 1024x768
[ ! -e "$XDG_DATA_HOME" ] || fail "the data folder is there before the first start"

# From the menu: the kept board, "Zapisz" there at once.
launch
find_window '^life50 - board\.l50$'
wait_for 10 polled || fail "the program never read the mouse"
click 94 184  # the cell at column 10, row 20
click 500 270 # Zapisz
wait_for 5 cell_alive "$KEPT" || fail "Zapisz did not save the painted cell to $KEPT"
leave
[ "$(stat -c %a "$XDG_DATA_HOME/life50")" = 700 ] || fail "the data folder is not the user's alone"

# Again from the menu: the same board, as it was left.
launch
find_window '^life50 - board\.l50$'
wait_for 10 polled || fail "the program never read the mouse"
leave
cell_alive "$KEPT" || fail "the kept board lost its cell"

# From a file manager: the file opened, not the kept board.
launch "$WORK/opened board.l50"
find_window '^life50 - opened board\.l50$'
wait_for 10 polled || fail "the program never read the mouse"
leave
[ "$(stat -c %s "$WORK/opened board.l50")" = 2704 ] || fail "the opened file was not written"
[ "$(grep -c 'Uruchom mnie jeszcze kiedyś...' "$WORK/out")" = 3 ] || fail "not three farewells"
! grep "^life50" "$WORK/err" || fail "the program complained"
echo "from the menu: the kept board saved and found again; from a file manager: the file"
