#!/usr/bin/env bash
# Regenerates the browser build's icons in app/web/icons from
# tools/sprites/make_icons.cpp, with the generators' shared command line
# (tools/generator.py); the icons are not assets, so --out DIR puts them in
# DIR/web-icons:
#   tools/sprites/make_icons.sh [--out DIR] [--check]
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=app/web/icons
check=()
while [ $# -gt 0 ]; do
  case "$1" in
    --out) dir="${2:?--out needs a folder}/web-icons"; shift 2 ;;
    --check) check=(--check); shift ;;
    *) echo "usage: $0 [--out DIR] [--check]" >&2; exit 2 ;;
  esac
done
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -I/usr/include/stb tools/sprites/make_icons.cpp -o "$out/make_icons"
"$out/make_icons" "${check[@]}" "$dir"
