#!/bin/bash
# installed.sh PACKAGE.deb -- installs the package with apt, runs the installed programs and
# the installed window under a private X server for a moment, then removes the package
set -euo pipefail
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" >/dev/null; }

"$here/../../scripts/ensure-packages.sh" installed
apt_get install "$deb"
trap 'apt_get remove life50' EXIT
# Games' programs are in /usr/games, on the PATH Debian gives users (root's lacks it).
export PATH=$PATH:/usr/games
[ "$(command -v life50)" = /usr/games/life50 ] || { echo "FAIL: life50 is not /usr/games/life50"; exit 1; }
life50 --version
life50-board --help | grep -q "life50-board icon OUT.png" || { echo "FAIL: life50-board --help"; exit 1; }
[ "$(man -w life50)" = /usr/share/man/man6/life50.6.gz ] || { echo "FAIL: man life50"; exit 1; }
bash "$here/../desktop/window.sh" /usr/games/life50 /usr/games/life50-board

desktop-file-validate /usr/share/applications/life50.desktop ||
    { echo "FAIL: the installed menu entry"; exit 1; }
# The menu entry names the program by its path and starts it on the kept board, as a menu
# does, and on a file, as a file manager does.
grep -qx 'Exec=/usr/games/life50 --desktop %f' /usr/share/applications/life50.desktop ||
    { echo "FAIL: the menu entry does not run /usr/games/life50 --desktop"; exit 1; }
bash "$here/../desktop/menu.sh" /usr/share/applications/life50.desktop
appstreamcli validate --no-net --pedantic /usr/share/metainfo/org.example.life50.metainfo.xml >/dev/null ||
    { echo "FAIL: the installed metainfo"; exit 1; }

# As a file manager sees a board: its type by name, life50 the program for it.
dir=$(mktemp -d)
trap 'rm -rf "$dir"; apt_get remove life50' EXIT
life50-board new "$dir/x.l50" >/dev/null
type=$(xdg-mime query filetype "$dir/x.l50")
[ "$type" = application/x-life50-board ] || { echo "FAIL: x.l50 is $type"; exit 1; }
# A double-click opens a board with the default program for its type.
default=$(xdg-mime query default application/x-life50-board)
[ "$default" = life50.desktop ] || { echo "FAIL: board files open with '$default'"; exit 1; }
grep -q '^application/x-life50-board=.*life50\.desktop' /usr/share/applications/mimeinfo.cache ||
    { echo "FAIL: life50.desktop is not listed for board files"; exit 1; }
! grep life50\.desktop /usr/share/applications/mimeinfo.cache | grep -v '^application/x-life50-board=' ||
    { echo "FAIL: life50.desktop is listed for other types"; exit 1; }
# The thumbnailer runs life50-board by its path, whatever the file manager's PATH.
grep -q '^Exec=/usr/games/life50-board ' /usr/share/thumbnailers/life50.thumbnailer ||
    { echo "FAIL: the thumbnailer does not name /usr/games/life50-board"; exit 1; }
PATH=/usr/bin:/bin bash "$here/thumbnailer.sh" /usr/share/thumbnailers/life50.thumbnailer "$dir/x.l50"

trap - EXIT
rm -rf "$dir"
apt_get remove life50
if dpkg-query -W -f='${Status}' life50 2>/dev/null | grep -q "install ok installed" ||
    [ -e /usr/games/life50 ]; then
    echo "FAIL: the package is still installed after its removal"
    exit 1
fi
echo "installed with apt, ran, and removed again: $(basename "$deb")"
