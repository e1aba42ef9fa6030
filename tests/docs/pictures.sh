#!/bin/sh
# pictures.sh LIFE50_SCRIPTED SOURCE -- the README's pictures of the screens are what the
# program draws today, pixel for pixel, made the way the README says
set -eu
scripted=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
docs=$(cd "$2" && pwd)/docs
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
cp "$docs/screens.script" .
"$scripted" screens.script demo.l50 >/dev/null
for picture in editing.png picture.png; do
    # compare prints the count of differing pixels on standard error
    differing=$(/usr/bin/compare -metric AE "$picture" "$docs/$picture" null: 2>&1) || true
    if [ "$differing" != 0 ]; then
        echo "FAIL: docs/$picture differs from the screen drawn today in $differing pixels" >&2
        exit 1
    fi
done
echo "the README's pictures are the screens the program draws"
