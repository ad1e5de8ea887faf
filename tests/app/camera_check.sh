#!/usr/bin/env bash
# Every ending played headless by the autoplay bot with the camera check on:
# levels 1 to 8 aiming for the angel side (the heaven gate, and the bonus
# level 5 after heaven), for the demon side (the hell gate, the bonus after
# hell), carelessly (sad endings on either side) and on the wrong side (the
# crying failure). On every frame from the end of the track to the result
# screen the character must be whole in the picture and in sight; each
# failing ending is named with its frames. Levels 1, 2, 5 and 7 (a later one
# with obstacles) must each have been checked on their endings.
# usage: camera_check.sh RUNNER WORKDIR [SEED]
set -uo pipefail
runner=$1
work=$2
seed=${3:-7}
levels=8
mkdir -p "$work"

policies=(angel demon careless wrong)
for policy in "${policies[@]}"; do
  rm -rf "$work/$policy"
  "$runner" --headless --data-dir "$work/$policy" --autoplay "$levels" --autoplay-policy "$policy" --seed "$seed" \
    --camera-check "$work/$policy.txt" >/dev/null 2>"$work/$policy.stderr" &
done
wait

python3 - "$work" "${policies[@]}" <<'PY'
import re, sys
work, policies = sys.argv[1], sys.argv[2:]
summary = re.compile(r"CameraCheck: level=(\d+) ending=(\S+) frames=(\d+) failed=(\d+)")
fault = re.compile(r"CameraCheck: level=(\d+) ending=(\S+) frames \d")
# (level, ending) pairs that must have been played and checked
wanted = {(n, e) for n in (1, 2, 7) for e in ("heaven-gate", "hell-gate", "cry")}
wanted |= {(5, "bonus-heaven"), (5, "bonus-hell")}
sides = {"sad-heaven", "sad-hell"}
seen, broken = set(), []
for policy in policies:
    try:
        lines = open("%s/%s.txt" % (work, policy), encoding="utf-8").read().splitlines()
    except OSError:
        broken.append("%s: no report (see %s/%s.stderr)" % (policy, work, policy))
        continue
    faults = {}
    for line in lines:
        m = fault.match(line)
        if m:
            faults.setdefault((int(m.group(1)), m.group(2)), []).append(line)
    for line in lines:
        m = summary.match(line)
        if not m:
            continue
        key = (int(m.group(1)), m.group(2))
        seen.add(key)
        if int(m.group(3)) == 0:
            broken.append("%s level %d %s: no frame checked" % (policy, key[0], key[1]))
        if int(m.group(4)) > 0:
            broken.append("%s level %d %s: %s of %s frames lose her" % (policy, key[0], key[1], m.group(4), m.group(3)))
            broken += ["  " + l for l in faults.get(key, [])[:12]]
for key in sorted(wanted - seen):
    broken.append("level %d %s: never played" % key)
for ending in sorted(sides - {e for _, e in seen}):
    broken.append("%s: never played" % ending)
for b in broken:
    print(b)
print("%d endings checked" % len(seen))
sys.exit(1 if broken else 0)
PY
