#!/usr/bin/env bash
# check-tidy.sh BUILD -- fails when clang-tidy (the checks in .clang-tidy) finds anything in a
# source of the programs or tools that BUILD compiles; skipped when clang-tidy is not installed
# (LIFE50_JOBS=N: that many at once; default: all cores). A source that passed is looked at
# again only once something its answer depends on has changed (BUILD/tidy-passed/ keeps them):
# the file or a header it includes (as the compiler's dependency file lists them), its compile
# command, .clang-tidy, clang-tidy itself or this script. LIFE50_TIDY_ALL=1 looks at them all.
set -euo pipefail
export LC_ALL=C # the sorts and the join agree on one order
top=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
    echo "usage: scripts/check-tidy.sh BUILD-DIR (a configured build)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
jobs=${LIFE50_JOBS:-$(nproc)}
if ! command -v clang-tidy >/dev/null 2>&1; then
    echo "clang-tidy is not installed: static analysis skipped"
    exit 0
fi
passed=$build/tidy-passed
work=$build/tidy-work
rm -rf "$work"
mkdir -p "$passed" "$work/keys"
if [ "${LIFE50_TIDY_ALL:-}" = 1 ]; then rm -f "$passed"/*; fi

# What the build compiles, so a host for another system is never looked at; the tests and the
# benchmarks are left out (.clang-tidy says why): "file<TAB>directory<TAB>command" a line.
awk -v top="$top" '
    function value(line) { sub(/^[^:]*: "/, "", line); sub(/",?$/, "", line); return line }
    /^ *"directory": / { directory = value($0) }
    /^ *"command": /   { command = value($0) }
    /^ *"file": /      { file = value($0)
                         if (index(file, top "/") == 1 && file !~ "^" top "/(tests|bench)/")
                             print file "\t" directory "\t" command }' \
    "$build/compile_commands.json" | sort >"$work/sources"

# Each source's dependencies, from the dependency file beside its object: "file<TAB>dependency".
# A source not built yet, or by a generator that keeps them elsewhere, is always looked at.
awk -F'\t' -v unknown="unknown:$$:$RANDOM" '
    { file = $1; directory = $2; object = $3
      sub(/.* -o /, "", object); sub(/ .*/, "", object)
      depends = directory "/" object ".d"; found = 0; first = 1
      while ((getline line < depends) > 0) {
          if (first) { sub(/^[^:]*:/, "", line); first = 0 }
          sub(/\\$/, "", line)
          count = split(line, words, " ")
          for (i = 1; i <= count; i++) {
              found = 1
              print file "\t" (words[i] ~ /^\// ? words[i] : directory "/" words[i])
          }
      }
      close(depends)
      if (!found) print file "\t" unknown }' "$work/sources" | sort -u >"$work/depends"

# What each dependency is now: the tree's files by their bytes, the system's (compiler and
# library headers, which change only with their packages) by size and time.
cut -f2 "$work/depends" | sort -u >"$work/files"
{
    grep "^$top/" "$work/files" | tr '\n' '\0' | xargs -0 -r sha256sum | awk '{print $2 "\t" $1}'
    grep -v "^$top/" "$work/files" | grep '^/' | tr '\n' '\0' |
        xargs -0 -r stat -c $'%n\t%s %Y' 2>/dev/null || true
} | sort >"$work/states"

common=$({ clang-tidy --version; cat "$top/.clang-tidy" "$0"; } | sha256sum | cut -c1-64)
# One text a source, all its key holds (a source built twice has both commands); their hashes
# are the keys.
awk -F'\t' -v common="$common" -v keys="$work/keys" '
    FILENAME ~ /states$/ { state[$1] = $2; next }
    FILENAME ~ /sources$/ {
        if (!($1 in number)) { n++; number[$1] = n; name[n] = $1; print common > (keys "/" n) }
        else print "" >> (keys "/" number[$1])
        print $3 >> (keys "/" number[$1]); close(keys "/" number[$1]); next }
    $1 != current { if (current != "") close(to); current = $1; to = keys "/" number[$1] }
    { print $2 " " (($2 in state) ? state[$2] : "missing") >> to }
    END { for (i = 1; i <= n; i++) print i "\t" name[i] > (keys ".names") }' \
    "$work/states" "$work/sources" "$work/depends"

# The sources whose key differs from the one they last passed with: "file key stamp" a line.
(cd "$work/keys" && sha256sum -- *) | sort -k2,2 | awk '{print $2 "\t" $1}' >"$work/hashes"
sort "$work/keys.names" | join -t $'\t' - <(sort "$work/hashes") |
    while IFS=$'\t' read -r _ file key; do
        stamp=$passed/$(sed -e "s|^$top/||" -e 's|/|%|g' <<<"$file")
        [ "$(cat "$stamp" 2>/dev/null)" = "$key" ] || printf '%s\n%s\n%s\n' "$file" "$key" "$stamp"
    done >"$work/stale"
total=$(cut -f1 "$work/sources" | sort -u | wc -l)
stale=$(($(wc -l <"$work/stale") / 3))

# One file a run: clang-tidy 14's va_list check carries state from one file into the next.
# Its count of the warnings it left out (other files', turned-off checks') is only noise.
# The flags are GCC's: clang may not know some.
look() {
    clang-tidy -p "$1" --quiet --extra-arg=-Wno-unknown-warning-option "$2" && echo "$3" >"$4"
}
export -f look
if ! tr '\n' '\0' <"$work/stale" |
    xargs -0 -r -P "$jobs" -n 3 bash -c 'look "$0" "$1" "$2" "$3"' "$build" 2>&1 |
    { grep -v -E '^[0-9]+ warnings? generated\.$' || true; }; then
    echo "clang-tidy found the above (fix it, or turn it off with its reason: see .clang-tidy)" >&2
    exit 1
fi
rm -rf "$work"
echo "clang-tidy: nothing found ($stale of $total sources looked at, the rest unchanged)"
