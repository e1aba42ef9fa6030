#!/usr/bin/env bash
# build-web.sh -- builds the page into FOLDER with Emscripten: life50.js, life50.wasm and the
# page
# Usage: scripts/build-web.sh FOLDER [JOBS]
# LIFE50_WERROR=ON makes warnings errors, as ./check --web has it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
usage() {
    echo "usage: scripts/build-web.sh FOLDER [JOBS]" >&2
    exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
case $1 in '' | -*) usage ;; esac
case ${2:-1} in '' | *[!0-9]* | 0) usage ;; esac
build=$1
jobs=${2:-$(nproc)}
# Emscripten's tools are node scripts needing Debian's node modules (acorn), which a node
# from outside Debian does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emcmake names its configure line on standard error: shown only when the configure fails.
if ! log=$(emcmake cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DLIFE50_WERROR="${LIFE50_WERROR:-OFF}" 2>&1); then
    echo "$log" >&2
    exit 1
fi
cmake --build "$build" --target life50 site-gzip -j"$jobs" >/dev/null
