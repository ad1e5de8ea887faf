#!/usr/bin/env bash
# Every level template played headless by the autoplay bot: aiming for the
# angel side and for the demon side, the end gate must open on every normal
# level; drifting without aiming (careless), it must open on none. Levels 1 to
# 50 are the 50 templates in order. Each level that breaks the rule is named.
# usage: content_check.sh RUNNER WORKDIR [SEED]   (the suite plays seed 7)
set -uo pipefail
runner=$1
work=$2
seed=${3:-7}
levels=50
mkdir -p "$work"

policies=(angel demon careless)
for policy in "${policies[@]}"; do
  rm -rf "$work/$policy"
  "$runner" --headless --data-dir "$work/$policy" --autoplay "$levels" --autoplay-policy "$policy" --seed "$seed" \
    >/dev/null 2>"$work/$policy.stderr" &
done
wait

python3 - "$work" "$levels" "${policies[@]}" <<'PY'
import re, sys
work, levels, policies = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
line = re.compile(r"Autoplay: level=(\d+) bonus=(\d) policy=(\w+) side=(\w+) balance=(\S+) ending=(\w+)")
broken = []
for policy in policies:
    seen = {}
    for text in open("%s/%s/game.log" % (work, policy), encoding="utf-8", errors="replace"):
        m = line.search(text)
        if m and int(m.group(1)) not in seen:  # the first attempt of each level
            seen[int(m.group(1))] = m
    missing = [n for n in range(1, levels + 1) if n not in seen]
    if missing:
        broken.append("%s: levels never played: %s (see %s/%s/game.log)" % (policy, missing[:10], work, policy))
    for n, m in sorted(seen.items()):
        if m.group(2) == "1":
            continue  # a bonus level has no gate
        ending, balance = m.group(6), m.group(5)
        if policy == "careless" and ending == "gate":
            broken.append("level %d: careless play opened the gate (balance %s)" % (n, balance))
        if policy != "careless" and ending != "gate":
            broken.append("level %d: %s play ended %s, balance %s, without the gate" % (n, policy, ending, balance))
for b in broken:
    print(b)
sys.exit(1 if broken else 0)
PY
status=$?
[ $status -eq 0 ] && echo "ok: ${policies[*]} over $levels levels, seed $seed"
exit $status
