#!/usr/bin/env bash
# Regenerates assets/Atlas/UI from tools/sprites/SpriteArt.h.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -I/usr/include/stb tools/sprites/make_sprites.cpp -o "$out/make_sprites"
"$out/make_sprites" assets/Atlas/UI
