#!/bin/bash
# refusals.sh -- ./run, ./check and the scripts refuse a word they do not take with their
# usage (status 2) before they build, install or serve anything; serve-web.py says a missing
# folder or a port out of range in one line
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/tests/support/scratch.sh"

# Were a refusal missed, the work would start: these stand in for the tools it starts with,
# so that it fails at once with another status instead of building or serving.
mkdir "$dir/bin"
for tool in cmake ctest emcmake clang-format clang-tidy apt-get dpkg-buildflags git zip; do
    printf '#!/bin/sh\necho "%s ran" >&2\nexit 99\n' "$tool" >"$dir/bin/$tool"
    chmod +x "$dir/bin/$tool"
done
mkdir "$dir/site"

# refused TEXT COMMAND...: status 2 and TEXT on standard error.
refused() {
    local text=$1
    shift
    (cd "$top" && PATH="$dir/bin:$PATH" timeout 20 "$@") >"$dir/out" 2>"$dir/err"
    local status=$?
    [ "$status" -eq 2 ] || fail "$*: status $status, wanted 2: $(head -c 300 "$dir/err")"
    grep -qi -- "$text" "$dir/err" || fail "$*: no '$text' on standard error: $(head -c 300 "$dir/err")"
}

refused "usage: ./run" ./run --hlep
refused "usage: ./run" ./run --web --hlep
refused "usage: ./run" ./run --web --port
refused "usage: ./run" ./run --web --port 80x
refused "usage: ./run" ./run --windows --hlep
refused "usage: ./run" ./run a.l50 b.l50
refused "usage: ./check" ./check --hlep
refused "usage: ./check" ./check --sanitize --hlep
refused "usage: scripts/build-web.sh" scripts/build-web.sh
refused "usage: scripts/build-web.sh" scripts/build-web.sh --hlep
refused "usage: scripts/build-web.sh" scripts/build-web.sh "$dir/web" x
refused "usage: scripts/build-windows.sh" scripts/build-windows.sh
refused "usage: scripts/build-windows.sh" scripts/build-windows.sh "$dir/win" --hlep
refused "usage: scripts/check-format.sh" scripts/check-format.sh --hlep
refused "usage: scripts/check-tidy.sh" scripts/check-tidy.sh
refused "usage: scripts/check-tidy.sh" scripts/check-tidy.sh "$dir/no-build"
refused "usage: " scripts/ensure-packages.sh --hlep
refused "usage: " scripts/ensure-packages.sh run --hlep
refused "usage: scripts/package.sh" scripts/package.sh --hlep
refused "usage: scripts/package-windows.sh" scripts/package-windows.sh --hlep
refused "usage: make-ico.py" scripts/make-ico.py
refused "usage: make-ico.py" scripts/make-ico.py --hlep a.png
[ -e "$top/--hlep" ] && fail "make-ico.py wrote an icon named --hlep"
refused "usage: slurm-census.sh" scripts/slurm-census.sh --hlep
refused "usage: serve-web.py" scripts/serve-web.py "$dir/site" --hlep

# serve-web.py: one line, naming what is wrong, for a folder that is not there and for a
# port no port can be.
one_line() {
    refused "$1" scripts/serve-web.py "${@:2}"
    [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "serve-web.py ${*:2}: not one line: $(cat "$dir/err")"
}
one_line "$dir/no-site: no such folder" "$dir/no-site"
one_line "--port 80960: a port is 0..65535" "$dir/site" --port 80960
one_line "--port -1: a port is 0..65535" "$dir/site" --port=-1
one_line "--port x: a port is 0..65535" "$dir/site" --port x

[ "$failures" -eq 0 ] || exit 1
echo "every script refused a word it does not take, with its usage"
