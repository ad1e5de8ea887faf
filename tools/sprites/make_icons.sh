#!/usr/bin/env bash
# Regenerates the browser build's icons in app/web/icons from tools/sprites/make_icons.cpp.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -I/usr/include/stb tools/sprites/make_icons.cpp -o "$out/make_icons"
"$out/make_icons" app/web/icons
