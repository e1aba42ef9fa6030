#!/usr/bin/env bash
# run-short.sh [SECONDS] -- builds the fuzz targets with clang and the sanitizers and runs each
# for SECONDS (25 by default) from its kept inputs, all at once; fails on any finding
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/fuzz"
seconds=${1:-25}
targets=(boardfile generation patterns program png gif gzip toolcli programcli)

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DLIFE50_FUZZ=ON -DLIFE50_SANITIZE=ON -DLIFE50_WERROR=ON -DBUILD_TESTING=OFF \
      -DLIFE50_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz-}" >/dev/null

pids=()
for target in "${targets[@]}"; do
    work="$build/fuzz-work/$target"
    rm -rf "$work"
    mkdir -p "$work/new"
    # New inputs go to the first folder; the kept ones are only read.
    # The whole program's scripts grow long only when lengths are not held back.
    length=(-max_len=4096)
    if [ "$target" = program ]; then length=(-max_len=16384 -len_control=0); fi
    (cd "$work" && exec "$build/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=10 \
        "${length[@]}" -print_final_stats=1 -artifact_prefix="$work/" "$work/new" \
        "$top/fuzz/corpus/$target" >log 2>&1) &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log="$build/fuzz-work/$target/log"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz-$target: ${runs:-?} inputs, no finding"
    else
        failed=1
        echo "fuzz-$target: FAILED" >&2
        grep -v '^#' "$log" | tail -n 60 >&2
    fi
done
exit "$failed"
