#!/bin/bash
# commands_test.sh -- commands.sh itself on small source trees: it runs what is marked, and it
# fails where a document it is told to expect commands in shows none (a misspelled mark, a
# renamed file, examples set otherwise), instead of passing on the others alone
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/scratch.sh"

# A manual page whose example runs, so that a tree never lacks commands as a whole.
page='.TH TOOL 1
.SH EXAMPLES
.nf
true
.fi'

# name | status wanted | the guide's name | the guide's text (printf %b) | the documents expected
cases=(
    'marked and run|0|guide.md|```sh run\ntrue\n```|docs/guide.md data/tool.1'
    'a marked command fails|1|guide.md|```sh run\nfalse\n```|docs/guide.md'
    'the mark misspelled|1|guide.md|```sh rnu\ntrue\n```|data/tool.1'
    'the mark left out|1|guide.md|```sh\ntrue\n```|docs/guide.md data/tool.1'
    'the guide renamed|1|manual.md|```sh run\ntrue\n```|docs/guide.md'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name want guide text expected <<<"$entry"
    tree=$dir/tree
    rm -rf "$tree" && mkdir -p "$tree/docs" "$tree/data" "$dir/bin"
    : >"$tree/README.md"
    printf '%s\n' "$page" >"$tree/data/tool.1"
    printf '%b\n' "$text" >"$tree/docs/$guide"
    # shellcheck disable=SC2086 # the expected documents are words
    bash "$here/commands.sh" "$dir/bin" "$tree" $expected >"$dir/log" 2>&1
    got=$?
    [ "$got" -eq "$want" ] || fail "$name: status $got, wanted $want: $(cat "$dir/log")"
done

# A manual page's examples set as .EX/.EE are not found, and the page expected says so.
printf '.TH TOOL 1\n.SH EXAMPLES\n.EX\ntrue\n.EE\n' >"$tree/data/tool.1"
bash "$here/commands.sh" "$dir/bin" "$tree" data/tool.1 >"$dir/log" 2>&1 &&
    fail "examples not between .nf and .fi passed: $(cat "$dir/log")"
grep -q "data/tool.1 shows no command to run" "$dir/log" || fail "no word of data/tool.1: $(cat "$dir/log")"

[ "$failures" -eq 0 ] || exit 1
echo "commands.sh ran the marked commands and failed on ${#cases[@]} trees as it should"
