#!/usr/bin/env bash
# Renders the character in its main poses and skins to PNGs (needs a display:
# run under xvfb-run). Builds against an already configured release build.
#   tools/character/preview.sh OUT_DIR [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:?an output directory}"
build="${2:-build/release}"
cmake --build "$build" --target runner >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
flags="$(python3 - "$build" <<'PY'
import json, shlex, sys
for c in json.load(open(sys.argv[1] + "/compile_commands.json")):
    if c["file"].endswith("app/Boot.cpp"):
        args = shlex.split(c["command"])
        keep, skip = [], False
        for a in args[1:]:
            if skip: skip = False; continue
            if a in ("-o", "-c", "-MF", "-MT"): skip = True; continue
            if a.endswith("Boot.cpp") or a.startswith("-MD"): continue
            keep.append(a)
        print(" ".join(shlex.quote(a) for a in keep))
        break
PY
)"
eval c++ $flags -c tools/character/preview_character.cpp -o "$work/preview.o"
link="$(python3 - "$build" <<'PY'
import sys
for line in open(sys.argv[1] + "/build.ninja"):
    if line.startswith("build runner:"):
        objs, _, rest = line.partition("|")
        libs = rest.split("||")[0].split()
        objs = [o for o in objs.split()[3:] if "/app/" not in o]
        print(" ".join(sys.argv[1] + "/" + o for o in objs), " ".join(libs))
PY
)"
c++ "$work/preview.o" $link -o "$work/preview"
"$work/preview" "$out"
