#!/usr/bin/env bash
# A headless run maps no SDL (nor the sound libraries it pulls in): the
# program loads it only for a window, a sound card or rumble. (X11 may still
# come with the GL library in a sanitizer build, which links every library
# it is given.)
# usage: headless_libraries.sh RUNNER WORKDIR
set -uo pipefail
runner=$1
rm -rf "$2"
mkdir -p "$2"
if readelf -d "$runner" | grep -q "NEEDED.*libSDL2"; then echo "the program links libSDL2"; exit 1; fi
# The loader says each library it maps (the ones it needs and any dlopen).
LD_DEBUG=files LD_DEBUG_OUTPUT="$2/loader" "$runner" --headless --frames 10 --data-dir "$2/data" 2>"$2/stderr.txt" \
  || { echo "runner exited with $?"; tail -20 "$2/stderr.txt"; exit 1; }
if cat "$2"/loader.* | grep -E "file=[^ ]*(libSDL2|libpulse|libasound|libsndfile)" | head -5 | grep .; then
  echo "a headless run mapped the libraries above"; exit 1
fi
# (and did say what it mapped, so the check above looked at something)
cat "$2"/loader.* | grep -q "calling init" || { echo "the loader said nothing"; exit 1; }
echo "ok"
