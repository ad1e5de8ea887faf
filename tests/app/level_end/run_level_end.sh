#!/usr/bin/env bash
# The level-end sequences played headless through the real input path: each
# script from its own fresh data directory, optionally from a stored level,
# then the state file and the store checked against what each ending does.
# usage: run_level_end.sh RUNNER WORKDIR SCRIPTS_DIR
set -uo pipefail
runner=$1
work=$2
scripts=$3
mkdir -p "$work"

# run NAME SCRIPT START_LEVEL [FRAMES]: plays SCRIPT into $work/NAME
run() {
  local name=$1 script=$2 level=$3 frames=${4:-}
  local dir=$work/$name
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ "$level" != 1 ]; then
    "$runner" --headless --data-dir "$dir" --frames 1 2>/dev/null >/dev/null ||
      { echo "$name: runner could not make the store"; exit 1; }
    python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute(\"insert or replace into kv values('Level',0,?)\", (int(sys.argv[2]),)); c.commit()" \
      "$dir/store.sqlite" "$level"
  fi
  local extra=()
  [ -n "$frames" ] && extra=(--frames "$frames")
  if ! "$runner" --headless --data-dir "$dir" --script "$scripts/$script.jsonl" --state "$dir/state.json" \
      "${extra[@]}" 2>"$dir.stderr"; then
    echo "$name: runner exited with $?"; tail -20 "$dir.stderr"; exit 1
  fi
}

run heaven_gate heaven_gate 1
run hell_gate hell_gate 1
run sad_end sad_end 1
run cry_end cry_end 1
# The bonus level from a fresh start (the demon figure), once at the end of
# the track before the result (which opens with the payout) and once after it.
run bonus_before_pay cry_end 5 1330
run bonus cry_end 5
run bonus_after_heaven bonus_after_heaven 4
# The heaven gate's level, its claim tapped and the program ended 0.2 s later,
# long before the coins land.
run claim_then_quit claim_then_quit 1

python3 - "$work" <<'PY' || exit 1
import json, sqlite3, sys
work = sys.argv[1]

def load(name):
    state = json.load(open("%s/%s/state.json" % (work, name)))
    store = dict(sqlite3.connect("%s/%s/store.sqlite" % (work, name)).execute("select key, value from kv").fetchall())
    return state, store

def log(name):
    return open("%s/%s/game.log" % (work, name), encoding="utf-8").read()

failures = []
def check(name, ok, why):
    if not ok:
        failures.append("%s: %s" % (name, why))

# Won levels: the level goes up by one, the result screen shows, the coin caches
# are left as the track filled them (nothing is paid before the claim).
# The final height tells the ending: the top of heaven (5.4) or the bottom of
# hell (-5.4) behind an opened gate; a sad ending rises or sinks 10 more.
won = [
    # name, side, sign of the balance, final height, what the ending is
    ("heaven_gate", "Angel", 1, 5.4, "the heaven gate"),
    ("hell_gate", "Demon", -1, -5.4, "the hell gate"),
    ("sad_end", "Angel", 1, None, "the sad ending"),
]
for name, side, sign, height, ending in won:
    state, store = load(name)
    check(name, state["gameState"] == "GameOver", "the level did not close: %s" % state["gameState"])
    check(name, state["level"] == 2 and store.get("Level") == 2, "the level is %s, stored %s, not 2" % (state["level"], store.get("Level")))
    check(name, state["levelType"] == side, "the gate picked %s, not %s" % (state["levelType"], side))
    check(name, state["balance"] * sign > 0, "the balance %s is on the wrong side" % state["balance"])
    gate = abs(state["balance"]) >= 1.53
    check(name, gate == (height is not None), "a balance of %s does not lead to %s" % (state["balance"], ending))
    y = state["position"][1]
    if height is not None:
        check(name, abs(y - height) < 0.05, "ends at height %s, not %s (%s)" % (y, height, ending))
    else:
        check(name, 10 < y < 16, "ends at height %s, not risen out of view" % y)
    check(name, state["gold"] == state["angelGoldCache"] and state["demonGold"] == state["demonGoldCache"],
          "the caches were touched: %s" % json.dumps(state))
    check(name, store.get("Gold", 0) == state["gold"] and store.get("DemonGold", 0) == state["demonGold"],
          "the stored gold is not the gold paid on the track")
    check(name, "PlayerMgr: ShowEnd" in log(name), "no ShowEnd in the log")

# The wrong side: the character cries one unit before the end gate, seated,
# and the level fails without moving on.
state, store = load("cry_end")
check("cry_end", state["gameState"] == "GameOver", "the level did not close")
check("cry_end", state["level"] == 1 and store.get("Level", 1) == 1, "a failed level moved on")
check("cry_end", state["levelType"] == "Angel" and state["balance"] < 0, "not a demon behind the angel gate")
check("cry_end", abs(state["position"][1] + 0.05) < 1e-4, "not seated at -0.05: %s" % state["position"])
check("cry_end", '"status":"fail"' in open(work + "/cry_end/analytics.jsonl").read(), "no failure event")

# The bonus level after a fresh start shows the demon figure: every coin pays 1
# demon gold on contact, and the whole demon cache once more at the end.
before, _ = load("bonus_before_pay")
after, store = load("bonus")
check("bonus", before["isBonus"] and before["level"] == 5 and before["gameState"] == "Battle",
      "not on the bonus level's track: %s" % json.dumps(before))
check("bonus", after["level"] == 6 and store.get("Level") == 6, "the bonus level did not complete: %s" % json.dumps(after))
coins = before["demonGoldCache"]
check("bonus", coins > 0 and before["demonGold"] == coins, "no demon coins before the payout: %s" % json.dumps(before))
check("bonus", after["demonGold"] == 2 * coins and store.get("DemonGold") == 2 * coins,
      "the demon cache %d was not paid once more: %s" % (coins, json.dumps(after)))
check("bonus", after["angelGoldCache"] == 0 and after["demonGoldCache"] == 0, "the caches were not cleared")
check("bonus", after["gold"] == 0, "angel gold paid on a demon bonus")
check("bonus", "PlayerMgr: ShowBonusEnd" in log("bonus"), "no ShowBonusEnd in the log")

# A claim is stored at its tap: the store holds the payout on top of the coins.
state, store = load("claim_then_quit")
check("claim_then_quit", state["gameState"] == "GameOver", "the result screen had closed: %s" % state["gameState"])
check("claim_then_quit", state["gold"] > state["angelGoldCache"], "no payout on top of the coins: %s" % json.dumps(state))
check("claim_then_quit", store.get("Gold") == state["gold"] and store.get("Level") == 2,
      "the store holds %s gold at level %s, not %d at level 2" % (store.get("Gold"), store.get("Level"), state["gold"]))
check("claim_then_quit", "GameOverWindow: claim paid, gold %d/0" % state["gold"] in log("claim_then_quit"),
      "no claim line in the log")

# Level 4 on the angel side, then the bonus level with the god: level 6 at the end.
state, store = load("bonus_after_heaven")
events = open(work + "/bonus_after_heaven/analytics.jsonl").read()
check("bonus_after_heaven", state["level"] == 6 and store.get("Level") == 6, "not on level 6: %s" % state["level"])
check("bonus_after_heaven", '"level":"4","score":0,"status":"complete"' in events and '"level":"5","score":0,"status":"complete"' in events,
      "levels 4 and 5 were not both won")
check("bonus_after_heaven", state["angelGoldCache"] == 0 and state["demonGoldCache"] == 0 and state["gold"] > 0,
      "the angel bonus did not pay and clear: %s" % json.dumps(state))

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
PY
echo "ok"
