#!/usr/bin/env bash
# Regenerates assets/Atlas/UI from tools/sprites/SpriteArt.h, with the
# generators' shared command line (tools/generator.py):
#   tools/sprites/make_sprites.sh [--out ASSETS_DIR] [--check]
set -euo pipefail
cd "$(dirname "$0")/../.."
assets=assets
check=0
while [ $# -gt 0 ]; do
  case "$1" in
    --out) assets="${2:?--out needs a folder}"; shift 2 ;;
    --check) check=1; shift ;;
    *) echo "usage: $0 [--out ASSETS_DIR] [--check]" >&2; exit 2 ;;
  esac
done
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -I/usr/include/stb tools/sprites/make_sprites.cpp -o "$out/make_sprites"
if [ "$check" = 0 ]; then
  "$out/make_sprites" "$assets/Atlas/UI"
  exit 0
fi
"$out/make_sprites" "$out/Atlas/UI" >/dev/null
stale=0
for file in "$out"/Atlas/UI/*.png; do
  name="Atlas/UI/$(basename "$file")"
  if ! cmp -s "$file" "$assets/$name"; then
    echo "make_sprites.sh: $name differs from what it writes" >&2
    stale=1
  fi
done
exit "$stale"
