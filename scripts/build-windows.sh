#!/usr/bin/env bash
# build-windows.sh DIR [-DNAME=VALUE...] -- cross-builds life50.exe and life50-scripted.exe in
# DIR with Debian's mingw-w64, in Release, with the cache settings given (LIFE50_JOBS=N limits
# the parallel build jobs)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
usage() {
    echo "usage: scripts/build-windows.sh DIR [-DNAME=VALUE...]" >&2
    exit 2
}
[ $# -ge 1 ] || usage
case $1 in '' | -*) usage ;; esac
for setting in "${@:2}"; do case $setting in -D?*=*) ;; *) usage ;; esac; done
build=$1
shift
cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLIFE50_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j"${LIFE50_JOBS:-$(nproc)}" >/dev/null
