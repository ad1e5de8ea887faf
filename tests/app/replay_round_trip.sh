#!/usr/bin/env bash
# Replays recorded by the program and played back by it, headless:
# - each ending (heaven and hell gates, sad, cry, the bonus level) played
#   through its level-end script; the one replay in replays/ played back ends
#   with the same --state file, byte for byte, and says so in the log;
# - a run cut off in mid-level (--frames) plays back to the same frame;
# - a replay of another version is refused with its reason, as is a damaged one;
# - an attempt that ends in the chest room plays back to its state;
# - the bot's 25 levels leave the last 20 replays, the newest ones, and each
#   of them, deep into the run, plays back to the state its attempt ended in.
# usage: replay_round_trip.sh RUNNER WORKDIR LEVEL_END_SCRIPTS
set -uo pipefail
runner=$1
work=$2
scripts=$3
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# record NAME SCRIPT START_LEVEL [EXTRA...]: plays SCRIPT into $work/NAME
record() {
  local name=$1 script=$2 level=$3
  shift 3
  local dir=$work/$name
  mkdir -p "$dir"
  if [ "$level" != 1 ]; then
    "$runner" --headless --data-dir "$dir" --frames 1 >/dev/null 2>&1
    python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute(\"insert or replace into kv values('Level',0,?)\", (int(sys.argv[2]),)); c.commit()" \
      "$dir/store.sqlite" "$level"
    rm -rf "$dir/replays"
  fi
  "$runner" --headless --data-dir "$dir" --script "$scripts/$script.jsonl" --state "$dir/state.json" "$@" \
    2>"$dir.stderr" || fail "$name: the recorded run exited with $?"
}

# back NAME: plays the one replay of $work/NAME back into $work/NAME-back
back() {
  local name=$1
  local replays=("$work/$name"/replays/*.jsonl)
  if [ ${#replays[@]} -ne 1 ] || [ ! -f "${replays[0]}" ]; then
    fail "$name: ${#replays[@]} replays, not one: ${replays[*]}"
    return
  fi
  "$runner" --headless --data-dir "$work/$name-back" --replay "${replays[0]}" --state "$work/$name-back.json" \
    2>"$work/$name-back.stderr" || { fail "$name: the replay exited with $?"; return; }
  cmp -s "$work/$name/state.json" "$work/$name-back.json" ||
    fail "$name: the replay ended elsewhere: $(cat "$work/$name/state.json") / $(cat "$work/$name-back.json")"
  grep -q "Replay: the end state is the recorded one" "$work/$name-back.stderr" ||
    fail "$name: the replay did not find the recorded end state: $(grep 'Replay:' "$work/$name-back.stderr")"
  [ -e "$work/$name-back/store.sqlite" ] && fail "$name: the replay wrote a store"
  [ -e "$work/$name-back/replays" ] && fail "$name: the replay recorded itself"
}

for ending in heaven_gate hell_gate sad_end cry_end; do
  record "$ending" "$ending" 1
  back "$ending"
done
record bonus cry_end 5
back bonus
record midlevel heaven_gate 1 --frames 900
back midlevel

# The state files must be telling: each ending where the level-end check puts it.
python3 - "$work" <<'PY' || failures=$((failures + 1))
import json, sys
work = sys.argv[1]
want = {"heaven_gate": ("GameOver", 5.4), "hell_gate": ("GameOver", -5.4), "cry_end": ("GameOver", None),
        "sad_end": ("GameOver", None), "bonus": ("GameOver", None), "midlevel": ("Battle", None)}
bad = []
for name, (screen, height) in want.items():
    state = json.load(open("%s/%s/state.json" % (work, name)))
    if state["gameState"] != screen:
        bad.append("%s ended on %s, not %s" % (name, state["gameState"], screen))
    if height is not None and abs(state["position"][1] - height) > 0.05:
        bad.append("%s ended at height %s, not %s" % (name, state["position"][1], height))
bonus = json.load(open("%s/bonus/state.json" % work))
if not bonus["isBonus"]:
    bad.append("the bonus run was not on a bonus level")
for b in bad:
    print("FAIL: " + b)
sys.exit(1 if bad else 0)
PY

# Another version, another format, a damaged first line: refused, saying why.
replay=$(ls "$work"/heaven_gate/replays/*.jsonl)
refuse() {
  local name=$1 edit=$2 why=$3
  python3 - "$replay" "$work/$name.jsonl" "$edit" <<'PY'
import json, sys
src, dst, edit = sys.argv[1:]
lines = open(src).read().split("\n")
head = json.loads(lines[0])
if edit == "version":
    head["version"] = "0.9.0"
elif edit == "format":
    head["replay"] = 99
elif edit == "damaged":
    del head["rows"]
lines[0] = json.dumps(head)
open(dst, "w").write("\n".join(lines))
PY
  "$runner" --headless --data-dir "$work/$name" --replay "$work/$name.jsonl" >/dev/null 2>"$work/$name.stderr"
  local status=$?
  [ $status -eq 1 ] || fail "$name: the refused replay exited with $status, not 1"
  grep -qF "$why" "$work/$name.stderr" || fail "$name: no \"$why\" in: $(cat "$work/$name.stderr")"
}
refuse version version "was recorded by version 0.9.0 and this is version"
refuse format format "is a replay of another format"
refuse damaged damaged "the replay's first line is damaged"

# An attempt that ends in the chest room, deep into a run: the bot's eleventh
# level brings its third key, and the chests' prizes come from the attempt's own
# draws only if the new level's first frame draws after the attempt is seeded.
"$runner" --headless --data-dir "$work/chest" --autoplay 11 --autoplay-policy random >/dev/null 2>"$work/chest.stderr" ||
  fail "chest: the bot's run exited with $?"
python3 - "$work/chest.stderr" <<'PY' || failures=$((failures + 1))
import re, sys
keys = [(int(m.group(1)), int(m.group(2))) for m in re.finditer(r"Autoplay: level=(\d+) .* keys=(\d+)", open(sys.argv[1]).read())]
if len(keys) != 11 or keys[-1] != (11, 0) or keys[-2][1] != 2:
    print("FAIL: chest: level 11 did not end in the chest room: %s" % keys)
    sys.exit(1)
PY
chest=("$work"/chest/replays/000011-level11*.jsonl)
"$runner" --headless --data-dir "$work/chest-back" --replay "${chest[0]}" >/dev/null 2>"$work/chest-back.stderr" ||
  fail "chest: the replay exited with $?"
grep -q "Replay: the end state is the recorded one" "$work/chest-back.stderr" ||
  fail "chest: $(grep 'Replay:' "$work/chest-back.stderr" | tail -1)"

# Kept within the limit: the newest 20 of 25.
"$runner" --headless --data-dir "$work/keep" --autoplay 25 --autoplay-policy random >/dev/null 2>"$work/keep.stderr" ||
  fail "keep: the bot's run exited with $?"
python3 - "$work/keep/replays" <<'PY' || failures=$((failures + 1))
import os, sys
names = sorted(os.listdir(sys.argv[1]))
flagged = {int(n[:6]) for n in names if "-warning" in n or "-error" in n}
plain = sorted(int(n[:6]) for n in names if int(n[:6]) not in flagged)
newest = max(int(n[:6]) for n in names)
if newest < 25:
    print("FAIL: keep: only %d attempts recorded for 25 levels" % newest)
    sys.exit(1)
expected = [n for n in range(1, newest + 1) if n not in flagged][-20:]
if plain != expected:
    print("FAIL: keep: kept %s, not the newest 20 %s" % (plain, expected))
    sys.exit(1)
PY

# Attempts deep into the bot's run play back to the state they ended in too.
for replay in "$work"/keep/replays/*.jsonl; do
  "$runner" --headless --data-dir "$work/keep-back" --replay "$replay" >/dev/null 2>"$work/keep-back.stderr" ||
    fail "keep: $(basename "$replay") exited with $?"
  grep -q "Replay: the end state is the recorded one" "$work/keep-back.stderr" ||
    fail "keep: $(basename "$replay"): $(grep 'Replay:' "$work/keep-back.stderr" | tail -1)"
done

[ $failures -eq 0 ] && echo "ok: replays of every ending play back to the same state"
exit $((failures > 0))
