#!/usr/bin/env bash
# package.sh -- builds the Debian package in build/package with Debian's hardening flags,
# checks it with lintian and prints its path (LIFE50_JOBS=N limits the parallel build jobs)
# --windows makes the Windows zip and installer in build/package-windows instead
# (life50-VERSION-windows.zip and life50-VERSION-windows.exe) and prints their paths.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
case $#:${1:-} in
0:) ;;
1:--windows) exec "$top/scripts/package-windows.sh" ;;
*) echo "usage: scripts/package.sh [--windows]" >&2; exit 2 ;;
esac
build="$top/build/package"
"$top/scripts/ensure-packages.sh" package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get CPPFLAGS; dpkg-buildflags --get "$1"; }
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLIFE50_BENCH=OFF \
      -DCMAKE_C_FLAGS="$(flags CFLAGS | tr '\n' ' ')" \
      -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS | tr '\n' ' ')" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"${LIFE50_JOBS:-$(nproc)}" >/dev/null
mkdir -p "$build/package"
rm -f "$build"/package/*.deb
log="$build/package/log"
(cd "$build" && cpack -G DEB) >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
deb=$(ls "$build"/package/*.deb)
# Errors and warnings fail the package; notes are shown to whoever builds it.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$log" 2>&1; then
    cat "$log" >&2
    echo "lintian found errors or warnings in $deb" >&2
    exit 1
fi
grep -v 'root privileges' "$log" >&2 || true
echo "$deb"
