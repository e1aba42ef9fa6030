#!/usr/bin/env bash
# ensure-packages.sh -- installs the Debian packages a build needs when they are missing
# Usage: scripts/ensure-packages.sh run|test|tidy|package|installed|web|web-test|windows|windows-test
set -euo pipefail

run_packages=(cmake make g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libgif-dev)
test_packages=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev clang-format util-linux git gdb
               xvfb xdotool imagemagick x11-apps x11-utils x11-xserver-utils xauth libx11-dev
               desktop-file-utils appstream man-db file slurm-wlm munge nodejs python3 libglib2.0-bin acl attr)
# Static analysis (scripts/check-tidy.sh, run by ./check when it is installed).
tidy_packages=(clang-tidy)
# Building and checking the Debian package (scripts/package.sh).
package_packages=(dpkg-dev file lintian)
# Trying the installed package as a desktop would (tests/package/installed.sh): the mime and
# menu databases, the command file managers ask for a file's type, the checkers of the
# installed menu entry and metainfo, and gio, which starts a menu entry as a menu does.
installed_packages=(shared-mime-info desktop-file-utils xdg-utils libfile-mimeinfo-perl file appstream
                    libglib2.0-bin)
# The page: Emscripten (it brings clang, lld, binaryen, node and node-acorn; cmake and make it
# only suggests), Debian's python3 for the server; its tests drive Chromium with Selenium.
web_packages=(emscripten cmake make python3)
web_test_packages=(chromium chromium-driver python3-selenium)
# The Windows programs: Debian's mingw-w64 cross compiler and its zlib, giflib's source at the
# version libgif-dev has here (fetched by apt-get source, unpacked by dpkg-dev's dpkg-source),
# wine to run them, zip and nsis (the installer) for their packages, unzip for their test.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix libz-mingw-w64-dev libgif-dev dpkg-dev
                  wine wine64 zip nsis unzip)

usage() {
    echo "usage: $0 run|test|tidy|package|installed|web|web-test|windows|windows-test" >&2
    exit 2
}
[ $# -le 1 ] || usage
case "${1:-run}" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
tidy) wanted=("${tidy_packages[@]}") ;;
package) wanted=("${run_packages[@]}" "${package_packages[@]}") ;;
installed) wanted=("${installed_packages[@]}") ;;
web) wanted=("${web_packages[@]}") ;;
web-test) wanted=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
                  "${web_test_packages[@]}") ;;
windows) wanted=("${windows_packages[@]}") ;;
windows-test) wanted=("${run_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}") ;;
*) usage ;;
esac

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. As root, run:" >&2
    echo "  apt-get update && $line" >&2
    exit 1
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# .ci/run updates the lists once for all its steps.
[ -n "${LIFE50_APT_UPDATED:-}" ] || apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
