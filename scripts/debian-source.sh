#!/usr/bin/env bash
# debian-source.sh BINARY-PACKAGE DIR -- unpacks the Debian source of an installed package, at
# the version installed, into DIR/SOURCE-VERSION (once: a folder already there is kept) and
# prints that folder. A private apt configuration in DIR holds the source lists, so the
# machine's own apt settings stay as they are.
set -euo pipefail
binary=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
read -r source version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$binary")
unpacked=$dir/$source-$version
if [ -d "$unpacked" ]; then echo "$unpacked"; exit 0; fi

# The suites this machine installs from, as source lists; fetched from Debian's mirrors.
. /etc/os-release
apt=$dir/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/etc"
cat >"$apt/etc/sources.list" <<LIST
deb-src http://deb.debian.org/debian $VERSION_CODENAME main
deb-src http://deb.debian.org/debian $VERSION_CODENAME-updates main
deb-src http://deb.debian.org/debian-security $VERSION_CODENAME-security main
LIST
options=(-o "Dir::Etc::SourceList=$apt/etc/sources.list" -o Dir::Etc::SourceParts=/dev/null
         -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
         -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
apt-get "${options[@]}" -q update >"$apt/log" 2>&1 || { cat "$apt/log" >&2; exit 1; }
work=$(mktemp -d "$dir/fetch-XXXXXX")
# Unpacked without the build's dependencies: only the sources are wanted.
(cd "$work" && apt-get "${options[@]}" -q source "$source=$version" >>"$apt/log" 2>&1) ||
    { cat "$apt/log" >&2; rm -rf "$work"; exit 1; }
mv "$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)" "$unpacked"
# The lists and the archives served once; only the log stays.
rm -rf "$work" "$apt/lists" "$apt/cache"
echo "$unpacked"
