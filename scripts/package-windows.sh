#!/usr/bin/env bash
# package-windows.sh -- the Windows zip: life50.exe and life50-board.exe (static, stripped),
# README.txt and life50.ico, in build/package-windows; prints the zip's path
# (scripts/package.sh --windows)
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: scripts/package-windows.sh (it takes no arguments)" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/package-windows"
"$top/scripts/ensure-packages.sh" windows
"$top/scripts/ensure-packages.sh" run
"$top/scripts/build-windows.sh" "$build/exe" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s
# The icon's pictures are drawn by life50-board, which is built for this machine only.
cmake -S "$top" -B "$build/tool" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DLIFE50_BENCH=OFF >/dev/null
cmake --build "$build/tool" --target life50-board -j"${LIFE50_JOBS:-$(nproc)}" >/dev/null

version=$(sed -n 's/^project(life50 VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
name=life50-$version-windows
stage="$build/$name"
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage" "$build/icons"
cp "$build/exe/programs/life50.exe" "$build/exe/programs/life50-board.exe" "$stage/"
# Notepad and every Windows reader want CR LF.
sed 's/$/\r/' "$top/docs/windows-readme.txt" >"$stage/README.txt"
pngs=()
for size in 16 32 48 256; do
    "$build/tool/programs/life50-board" icon "$build/icons/$size.png" --size "$size"
    pngs+=("$build/icons/$size.png")
done
/usr/bin/python3 "$top/scripts/make-ico.py" "$stage/life50.ico" "${pngs[@]}"
# Only Windows' own libraries may be imported: nothing else travels with the programs.
for exe in "$stage"/*.exe; do
    imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' |
              tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
    for dll in $imports; do
        case $dll in
        GDI32.DLL | KERNEL32.DLL | MSVCRT.DLL | SHELL32.DLL | USER32.DLL | WINMM.DLL) ;;
        *) echo "$(basename "$exe") needs $dll, which Windows does not bring" >&2; exit 1 ;;
        esac
    done
done
(cd "$build" && zip -q -X -r "$name.zip" "$name")
echo "$build/$name.zip"
