#!/usr/bin/env bash
# package-windows.sh -- the Windows packages in build/package-windows: the zip (life50.exe,
# life50-console.exe and life50-board.exe, static and stripped, README.txt, the icons and the
# page's examples as boards) and the installer built from the same files with NSIS; prints
# the zip's path, then the installer's (scripts/package.sh --windows)
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: scripts/package-windows.sh (it takes no arguments)" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/package-windows"
"$top/scripts/ensure-packages.sh" windows
"$top/scripts/ensure-packages.sh" run
"$top/scripts/build-windows.sh" "$build/exe" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s
# The examples are made boards by life50-board, which is built for this machine too.
cmake -S "$top" -B "$build/tool" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DLIFE50_BENCH=OFF >/dev/null
cmake --build "$build/tool" --target life50-board -j"${LIFE50_JOBS:-$(nproc)}" >/dev/null

version=$(sed -n 's/^project(life50 VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
name=life50-$version-windows
stage="$build/$name"
rm -rf "$stage" "$build/$name.zip" "$build/life50-$version-windows.exe"
mkdir -p "$stage/examples"
cp "$build/exe/programs/"{life50,life50-console,life50-board}.exe "$stage/"
cp "$top/data/windows/life50.ico" "$top/data/windows/board.ico" "$stage/"
# Notepad and every Windows reader want CR LF.
sed 's/$/\r/' "$top/docs/windows-readme.txt" >"$stage/README.txt"
for pattern in "$top"/page/examples/*.rle; do
    board=$stage/examples/$(basename "$pattern" .rle).l50
    "$build/tool/programs/life50-board" import "$pattern" "$board" >/dev/null 2>&1
done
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
# The installer from the same files (not "setup" in its name: Windows would treat it as an old
# installer that wants administrator rights).
installer=$build/life50-$version-windows.exe
log=$build/makensis.log
makensis -V2 -WX -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$installer" \
    "$top/data/windows/installer.nsi" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
echo "$build/$name.zip"
echo "$installer"
