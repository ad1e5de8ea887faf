#!/usr/bin/env bash
# The program starts headless from a fresh data directory, reaches the main
# screen, exits 0, and its log shows the start-up in order.
# usage: headless_boot.sh RUNNER WORKDIR
set -uo pipefail
runner=$1
dir=$2/data
rm -rf "$dir"
mkdir -p "$2"

if ! "$runner" --headless --frames 300 --data-dir "$dir" 2>"$2/stderr.txt"; then
  echo "runner exited with $?"; tail -20 "$2/stderr.txt"; exit 1
fi
log=$dir/game.log
[ -s "$log" ] || { echo "no $log"; exit 1; }
[ -s "$dir/store.sqlite" ] || { echo "no store in $dir"; exit 1; }
# The folder the program made for the player's progress is the player's alone.
mode=$(stat -c %a "$dir")
[ "$mode" = 700 ] || { echo "the data directory was made with mode $mode, not 700"; exit 1; }

# Each line must appear after the one before it.
expected=(
  " Launch Awake Begin......"
  " ZentorFrameWork Version:0.1.1"
  "RefDataMgr Init Start!!!"
  "RefDataMgr Init End!!!"
  "Launch: ObjectPool.Init()"
  "Launch: GradeMgr.Init()"
  "Launch: CurrencyMgr.Init()"
  "Launch: ParticleMgr.PreLoadPrefab()"
  "Launch: GameStateMgr.SwitchState(Main)"
)
# The publisher's bundle starts with the scene.
bundle=(
  " SDKBundle/ZentorSDKBundle: Initializing Analytics"
  "【Ads Initialized】"
  " SDKBundle/ZentorSDKBundle: Initializing Ad"
)
from=1
for text in "${expected[@]}"; do
  at=$(tail -n +"$from" "$log" | grep -nF -m1 -- "$text" | cut -d: -f1)
  if [ -z "$at" ]; then echo "missing, or out of order: \"$text\""; cat "$log"; exit 1; fi
  from=$((from + at))
done

for text in "${bundle[@]}"; do
  grep -qF -- "$text" "$log" || { echo "missing: \"$text\""; exit 1; }
done
events=$dir/analytics.jsonl
[ -s "$events" ] || { echo "no $events"; exit 1; }
python3 -c '
import json, sys
for n, line in enumerate(open(sys.argv[1]), 1):
    if not isinstance(json.loads(line), dict): sys.exit("line %d is not an object" % n)
' "$events" || { echo "bad JSON lines in $events"; exit 1; }

for table in sign shop task spin; do
  grep -qE "LoadTable:<$table> end !!! cnt:[1-9][0-9]*" "$log" || { echo "table $table not loaded"; exit 1; }
done
if grep -qE "\[(error|critical)\]" "$log"; then echo "errors in the log:"; grep -E "\[(error|critical)\]" "$log"; exit 1; fi
echo "ok"
