#!/usr/bin/env bash
# check-tidy.sh BUILD -- fails when clang-tidy (the checks in .clang-tidy) finds anything in a
# source of the programs or tools that BUILD compiles; skipped when clang-tidy is not installed
# (LIFE50_JOBS=N: that many at once; default: all cores)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD-DIR}" && pwd)
jobs=${LIFE50_JOBS:-$(nproc)}
if ! command -v clang-tidy >/dev/null 2>&1; then
    echo "clang-tidy is not installed: static analysis skipped"
    exit 0
fi
# What the build compiles, so a host for another system is never looked at; the tests and the
# benchmarks are left out (.clang-tidy says why). The flags are GCC's: clang may not know some.
# One file a run: clang-tidy 14's va_list check carries state from one file into the next.
# Its count of the warnings it left out (other files', turned-off checks') is only noise.
if ! sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
    grep -v -e "^$top/tests/" -e "^$top/bench/" | sort -u |
    xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option 2>&1 |
    { grep -v -E '^[0-9]+ warnings? generated\.$' || true; }; then
    echo "clang-tidy found the above (fix it, or turn it off with its reason: see .clang-tidy)" >&2
    exit 1
fi
echo "clang-tidy: nothing found"
