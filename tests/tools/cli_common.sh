# cli_common.sh -- what life50-board's command-line tests share: the tool's full path, the
# scratch folder to work in, fail and expect. Sourced with the tool's path as $1.
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../support/scratch.sh"
cd "$dir" || exit 1

# posix WHAT: true, unless the tool is the Windows build run through wine (LIFE50_WINE set):
# what rests on POSIX alone (size limits, permission bits, pipes that wait, a terminal) is left
# out there, by name.
posix() {
    [ -n "${LIFE50_WINE:-}" ] || return 0
    echo "left out under wine: $*"
    return 1
}

# expect STATUS TEXT-IN-STDERR COMMAND...: the status, and a part of the error output.
expect() {
    want=$1 text=$2
    shift 2
    "$tool" "$@" >out.txt 2>err.txt
    got=$?
    [ "$got" -eq "$want" ] || fail "$*: status $got, wanted $want; stderr: $(cat err.txt)"
    if [ -n "$text" ] && ! grep -qF -- "$text" err.txt; then
        fail "$*: stderr lacks '$text': $(cat err.txt)"
    fi
}
