# cli_common.sh -- what life50-board's command-line tests share: the tool's full path, a
# scratch folder to work in, fail and expect. Sourced with the tool's path as $1.
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(mktemp -d)
# Files a test left read-only go too.
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
cd "$dir" || exit 1
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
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
