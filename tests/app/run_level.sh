#!/usr/bin/env bash
# Level 1 played headless through the real input path: the start button, then
# drags. Each script runs from a fresh data directory and must reach the end of
# the track on the side its gate picked, with every coin paid into the store.
# usage: run_level.sh RUNNER WORKDIR RUNS_DIR
set -uo pipefail
runner=$1
work=$2
runs=$3
mkdir -p "$work"

# script name, expected level type, expected sign of the balance
cases=(
  "demon_gate Demon -1"
  "angel_gate Angel 1"
)

for case in "${cases[@]}"; do
  read -r name side sign <<<"$case"
  dir=$work/$name
  rm -rf "$dir"
  if ! "$runner" --headless --data-dir "$dir" --script "$runs/$name.jsonl" --state "$dir/state.json" \
      2>"$work/$name.stderr"; then
    echo "$name: runner exited with $?"; tail -20 "$work/$name.stderr"; exit 1
  fi
  grep -qF "GameStateMgr: Main -> Battle" "$dir/game.log" || { echo "$name: no switch to Battle"; exit 1; }
  grep -qF '{"event":"progression","level":"1","status":"start",' "$dir/analytics.jsonl" ||
    { echo "$name: no level start event for level 1"; exit 1; }
  python3 - "$dir" "$side" "$sign" <<'PY' || exit 1
import json, sqlite3, sys
dir, side, sign = sys.argv[1], sys.argv[2], int(sys.argv[3])
state = json.load(open(dir + "/state.json"))
store = dict(sqlite3.connect(dir + "/store.sqlite").execute("select key, value from kv").fetchall())
def fail(why):
    sys.exit("%s: %s\nstate: %s" % (dir, why, json.dumps(state)))
if state["gameState"] != "Battle" or state["level"] != 1 or state["isBonus"]:
    fail("not on level 1 of a run")
if state["position"][2] < 60:
    fail("the run did not reach the end of the track")
if state["levelType"] != side:
    fail("the gate picked %s, not %s" % (state["levelType"], side))
if state["balance"] * sign <= 0:
    fail("the balance is on the wrong side")
if state["gold"] != state["angelGoldCache"] or state["demonGold"] != state["demonGoldCache"]:
    fail("coins taken and gold paid differ")
if store.get("Gold", 0) != state["gold"] or store.get("DemonGold", 0) != state["demonGold"]:
    fail("the stored gold is not the gold paid")
if store.get("ZentorBundle_GameCount") != 1:
    fail("the play counter is %s, not 1" % store.get("ZentorBundle_GameCount"))
PY
done
echo "ok"
