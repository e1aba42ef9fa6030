#!/usr/bin/env bash
# check-format.sh -- fails when a C++ file of the tree is not as clang-format writes it
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: scripts/check-format.sh (it takes no arguments)" >&2; exit 2; }
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
