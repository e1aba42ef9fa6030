#!/bin/bash
# commands.sh PROGRAMS SOURCE DOCUMENT... -- every command the README, docs/ and the manual pages
# show to be run, run as shown with PROGRAMS (the folder of life50 and life50-board) first on
# PATH; each DOCUMENT (a path under SOURCE) must hold some, so that a renamed file or a changed
# mark fails rather than running nothing
#
# Which commands are meant to be run is marked where they are shown:
# - Markdown: a fenced block opened with ```sh run holds commands, one a line (a line ending in
#   a backslash goes on on the next); a block opened with ```console run holds `$ COMMAND`
#   lines, each followed by the output it prints (standard output and error together),
#   exactly. The word "run" is the mark (renderers take only the first word as the language);
#   other blocks (synopses, outputs, commands that build or open the window) are only shown.
#   A second word other than "run" is taken for a misspelled mark and fails.
# - Manual pages: the lines between .nf and .fi in the EXAMPLES section.
# Each document's commands run in order, in an empty folder of its own; each must end with
# status 0, and a console command must print what is shown under it.
set -u
programs=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shift 2
. "$(dirname "$0")/../support/scratch.sh"

# One record a line: "C<TAB>command" (sh), "$<TAB>command" (console), "O<TAB>output line".
extract_markdown() {
    awk '
        function flush() { if (command != "") print kind "\t" command; command = "" }
        /^```/ && block == "" { split(substr($0, 4), info, /[ \t]+/)
                                if (info[2] != "" && info[2] != "run") print "?\t" $0
                                block = info[2] == "run" ? info[1] : "shown"; next }
        /^```/ { flush(); block = ""; next }
        block == "sh" {
            line = $0
            if (command == "" && (line ~ /^[ \t]*#/ || line ~ /^[ \t]*$/)) next
            kind = "C"
            if (sub(/\\$/, "", line)) { command = command line; next }
            command = command line; flush(); next
        }
        block == "console" {
            if (substr($0, 1, 2) == "$ ") { kind = "$"; command = substr($0, 3); flush(); next }
            print "O\t" $0
        }' "$1"
}

extract_manual() {
    awk '
        /^\.SH / { examples = ($2 == "EXAMPLES"); next }
        examples && /^\.nf/ { shown = 1; next }
        examples && /^\.fi/ { shown = 0; next }
        examples && shown && !/^\.\\"/ {
            line = $0
            gsub(/\\-/, "-", line); gsub(/\\\(aq/, "\047", line); gsub(/\\e/, "\\", line)
            print "C\t" line
        }' "$1"
}

# Runs the pending console command, if any, and compares what it printed.
pending= expected=
settle() {
    [ -n "$pending" ] || return 0
    printf '%s' "$expected" >"$work/expected"
    diff -u "$work/expected" "$work/printed" >"$work/diff" ||
        fail "$doc: '$pending' printed otherwise:"$'\n'"$(cat "$work/diff")"
    pending= expected=
}

run_one() {
    (cd "$work/folder" && PATH="$programs:$PATH" bash -c "$1") >"$work/printed" 2>&1
    local status=$?
    [ "$status" -eq 0 ] || fail "$doc: '$1' ended with status $status: $(head -c 600 "$work/printed")"
    commands=$((commands + 1))
}

commands=0
documents=0
cd "$source" || exit 1
ran=" "
for doc in README.md docs/*.md data/*.[1-8]; do
    [ -r "$doc" ] || { fail "$doc cannot be read"; continue; }
    case $doc in
    *.md) records=$(extract_markdown "$doc") ;;
    *) records=$(extract_manual "$doc") ;;
    esac
    [ -n "$records" ] || continue
    documents=$((documents + 1))
    work=$dir/$documents
    before=$commands
    mkdir -p "$work/folder"
    while IFS= read -r record; do
        kind=${record%%$'\t'*}
        text=${record#*$'\t'}
        case $kind in
        O) expected+=$text$'\n' ;;
        '?') fail "$doc: a fence marked neither for running nor for showing: $text" ;;
        '$') settle; run_one "$text"; pending=$text ;;
        C) settle; run_one "$text" ;;
        esac
    done <<<"$records"
    settle
    [ "$commands" -eq "$before" ] || ran+="$doc "
done

for doc in "$@"; do
    case $ran in *" $doc "*) ;; *) fail "$doc shows no command to run" ;; esac
done
[ "$commands" -gt 0 ] || fail "no command to run was found"
[ "$failures" -eq 0 ] || exit 1
echo "ran the $commands commands shown in $documents documents"
