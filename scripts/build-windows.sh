#!/usr/bin/env bash
# build-windows.sh DIR [CMAKE-ARGS...] -- cross-builds life50.exe and life50-scripted.exe in DIR
# with Debian's mingw-w64, in Release (LIFE50_JOBS=N limits the parallel build jobs)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLIFE50_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j"${LIFE50_JOBS:-$(nproc)}" >/dev/null
