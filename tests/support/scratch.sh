# scratch.sh -- what the shell tests share: $dir, a scratch folder removed at exit (with any
# file a test left read-only), and fail, which says what failed and counts it in $failures
dir=$(mktemp -d)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
