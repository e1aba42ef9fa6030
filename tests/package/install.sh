#!/bin/bash
# install.sh BUILD -- `cmake --install` with a prefix and DESTDIR, of a build of the two
# programs alone, puts every file in its place, and the desktop entry, the metainfo, the
# manual pages and the icons pass their checks
set -u
build=$1
source=$(cd "$(dirname "$0")/../.." && pwd)
. "$source/tests/support/scratch.sh"

# As ./run leaves a build: the two programs built and nothing else asked for. The install still
# finds its icons and pages, as they are built with the program.
rm -rf "$build/icons" "$build/share"
cmake --build "$build" --target life50 life50-board >"$dir/log" 2>&1 ||
    { cat "$dir/log"; echo "FAIL: the build of the two programs failed"; exit 1; }
DESTDIR="$dir/root" cmake --install "$build" --prefix /opt/life50 >"$dir/log" 2>&1 ||
    { cat "$dir/log"; echo "FAIL: cmake --install failed"; exit 1; }
top=$dir/root/opt/life50
[ -z "$(find "$dir/root" -mindepth 1 -maxdepth 1 ! -name opt)" ] || fail "files outside the prefix"

sizes=(16 32 48 64 128 256)
wanted=(games/life50 games/life50-board share/applications/life50.desktop
        share/metainfo/org.example.life50.metainfo.xml share/man/man6/life50.6.gz
        share/man/man1/life50-board.1.gz share/doc/life50/copyright share/doc/life50/changelog.gz
        share/mime/packages/life50.xml share/thumbnailers/life50.thumbnailer
        share/life50/slurm-census.sh)
type=application/x-life50-board typeicon=application-x-life50-board
for size in "${sizes[@]}"; do
    wanted+=("share/icons/hicolor/${size}x$size/apps/life50.png"
             "share/icons/hicolor/${size}x$size/mimetypes/$typeicon.png")
done
for file in "${wanted[@]}"; do [ -f "$top/$file" ] || fail "not installed: $file"; done
[ -x "$top/games/life50" ] && [ -x "$top/games/life50-board" ] || fail "the programs are not executable"
"$top/games/life50" --version | grep -qx "life50 [0-9.]*" || fail "the installed life50 --version"

# The version is typed in the pages, the metainfo and the changelog: each says the program's.
version=$("$top/games/life50" --version | cut -d' ' -f2)
for page in data/life50.6 data/life50-board.1; do
    grep -q "^\.TH .* \"life50 $version\"" "$source/$page" || fail "$page is not of version $version"
done
grep -q "<release version=\"$version\"" "$source/data/org.example.life50.metainfo.xml" ||
    fail "the metainfo has no release $version"
head -n 1 "$source/data/changelog" | grep -q "^life50 ($version)" ||
    fail "the changelog's first entry is not $version"

entry=$top/share/applications/life50.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
# The entry names the program where the prefix put it: a menu's PATH need not hold it.
grep -qx 'TryExec=/opt/life50/games/life50' "$entry" || fail "TryExec is not the installed path"
grep -qx 'Exec=/opt/life50/games/life50 --desktop %f' "$entry" ||
    fail "Exec is not '/opt/life50/games/life50 --desktop %f'"
grep -qx 'Categories=Game;Simulation;' "$entry" || fail "Categories are not Game;Simulation;"
grep -qx "MimeType=$type;" "$entry" || fail "the entry does not declare $type alone"

# The file type, as the mime database builds it: board files by their name, with their icon.
mkdir -p "$dir/mime" && cp -r "$top/share/mime/packages" "$dir/mime/"
XDG_DATA_DIRS=$dir update-mime-database "$dir/mime" >"$dir/log" 2>&1 && [ ! -s "$dir/log" ] ||
    fail "update-mime-database: $(cat "$dir/log")"
grep -qx "50:$type:\*\.l50" "$dir/mime/globs2" || fail "*.l50 is not $type: $(cat "$dir/mime/globs2")"
grep -qx "$type:$typeicon" "$dir/mime/icons" || fail "$type has no icon of its own"
grep -q "<comment>life50 board</comment>" "$dir/mime/${type}.xml" || fail "$type has no comment"
appstreamcli validate --no-net --pedantic "$top/share/metainfo/org.example.life50.metainfo.xml" ||
    fail "appstreamcli validate"

# The thumbnailer names the program where the prefix put it; its command line is run on the
# staged copy, on a board whose name has a space.
entry=$top/share/thumbnailers/life50.thumbnailer
grep -qx 'TryExec=/opt/life50/games/life50-board' "$entry" || fail "TryExec is not the installed path"
grep -q '^Exec=/opt/life50/games/life50-board ' "$entry" || fail "Exec is not the installed path"
sed "s|/opt/life50/|$top/|" "$entry" >"$dir/staged.thumbnailer"
printf 'x = 3, y = 3\nbo$2bo$3o!\n' | "$top/games/life50-board" import - "$dir/a board.l50" >/dev/null
bash "$source/tests/package/thumbnailer.sh" "$dir/staged.thumbnailer" "$dir/a board.l50" ||
    fail "the thumbnailer"

# The installed documents are a user's: every picture and link they name is installed beside
# them (or is a web address), and none sends the reader to the source tree's scripts.
docs=$top/share/doc/life50
[ -f "$docs/life50-board.md" ] && [ -f "$docs/board-glider.gif" ] || fail "life50-board's guide is not installed"
for doc in "$docs"/*.md; do
    grep -o '\]([^)]*)' "$doc" | sed 's/^](//; s/)$//; s/#.*//' | while read -r target; do
        case $target in http://* | https://* | mailto:* | '') ;;
        *) [ -e "$docs/$target" ] || echo "$(basename "$doc") links to $target, not installed" ;;
        esac
    done >"$dir/links"
    [ ! -s "$dir/links" ] || fail "$(cat "$dir/links")"
    ! grep -n '\./run\|\./check\|scripts/\|docs/' "$doc" >"$dir/tree" ||
        fail "$(basename "$doc") speaks of the source tree: $(cat "$dir/tree")"
done

# The pages render with no warning from the formatter, and name what they must.
for page in man6/life50.6 man1/life50-board.1; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$top/share/man/$page.gz" \
        >"$dir/page.txt" 2>"$dir/page.err" || fail "$page does not render"
    [ ! -s "$dir/page.err" ] || fail "$page: $(cat "$dir/page.err")"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "THE BOARD FILE" "EXIT STATUS"; do
        grep -q "^$section" "$dir/page.txt" || fail "$page has no $section"
    done
done
grep -q "LIFE50_MOUSE=none" "$dir/page.txt" && fail "life50-board.1 speaks of the keyboard pointer"
LC_ALL=C.UTF-8 man -l "$top/share/man/man6/life50.6.gz" 2>/dev/null | grep -q "Page Down" ||
    fail "life50.6 lacks the keyboard pointer's keys"

# Each icon is the size its folder says, and the drawing life50-board makes at that size.
for size in "${sizes[@]}"; do
    icon=$top/share/icons/hicolor/${size}x$size/apps/life50.png
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "icon $size: $(file "$icon")"
    "$top/games/life50-board" icon "$dir/icon.png" --size "$size" && cmp -s "$icon" "$dir/icon.png" ||
        fail "icon $size is not what life50-board draws"
    icon=$top/share/icons/hicolor/${size}x$size/mimetypes/$typeicon.png
    "$top/games/life50-board" icon "$dir/icon.png" --size "$size" --pattern "$source/data/board-icon.cells" &&
        cmp -s "$icon" "$dir/icon.png" || fail "the board file icon $size is not the R-pentomino"
done

[ "$failures" -eq 0 ] || exit 1
echo "installed ${#wanted[@]} files under the prefix; entry, metainfo, pages and icons checked"
