#!/usr/bin/env python3
"""The program killed with SIGKILL at random moments while the bot plays, and
started again on the same data directory, again and again: the store always
opens and passes SQLite's integrity check, the gold of either side never
decreases (the bot never buys anything, so nothing may take gold away), the
stored level never goes backwards, and no claim the log shows as paid is
missing from the store (the result screen stores a claim at its tap, before
the coins fly). The moments come from a fixed seed.

usage: crash_safety.py RUNNER WORKDIR [KILLS]
"""
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import time

KEYS = ("Gold", "DemonGold", "Level")
CLAIM = re.compile(r"GameOverWindow: claim paid, gold (\d+)/(\d+)")


def read_store(path):
    # A fresh connection each time, the way the game opens it after a crash.
    db = sqlite3.connect(path, timeout=5)
    try:
        check = db.execute("pragma integrity_check").fetchone()[0]
        if check != "ok":
            raise RuntimeError("integrity check: " + check)
        values = dict(db.execute("select key, value from kv where key in (?, ?, ?)", KEYS).fetchall())
    finally:
        db.close()
    return {key: int(values.get(key, 1 if key == "Level" else 0)) for key in KEYS}


def main():
    runner, work = sys.argv[1], sys.argv[2]
    kills = int(sys.argv[3]) if len(sys.argv) > 3 else 50
    rng = random.Random(20261224)
    data = os.path.join(work, "data")
    subprocess.run(["rm", "-rf", work], check=True)
    os.makedirs(work)
    store = os.path.join(data, "store.sqlite")
    before = {"Gold": 0, "DemonGold": 0, "Level": 1}
    command = [runner, "--headless", "--data-dir", data, "--autoplay", "100000", "--autoplay-policy", "random"]
    failures = []
    claimed = 0  # runs whose log showed a claim paid before the kill
    for attempt in range(1, kills + 1):
        seed = rng.randrange(1, 1 << 30)
        delay = rng.uniform(0.2, 2.0)
        with open(os.path.join(work, "stderr.txt"), "w") as err:
            proc = subprocess.Popen(command + ["--seed", str(seed)], stdout=subprocess.DEVNULL, stderr=err)
            time.sleep(delay)
            proc.send_signal(signal.SIGKILL)
            proc.wait()
        if proc.returncode != -signal.SIGKILL:
            failures.append("run %d ended by itself with %s before the kill" % (attempt, proc.returncode))
            break
        try:
            after = read_store(store)
        except Exception as e:  # the one thing this test is about
            failures.append("run %d: the store does not open after the kill: %s" % (attempt, e))
            break
        for key in KEYS:
            if after[key] < before[key]:
                failures.append("run %d (killed after %.2f s): %s went from %d to %d" %
                                (attempt, delay, key, before[key], after[key]))
        with open(os.path.join(work, "stderr.txt"), errors="replace") as err:
            claims = CLAIM.findall(err.read())
        if claims:
            claimed += 1
            gold, demon = (int(v) for v in claims[-1])
            if after["Gold"] < gold or after["DemonGold"] < demon:
                failures.append("run %d (killed after %.2f s): the last claim logged gold %d/%d, the store holds %d/%d" %
                                (attempt, delay, gold, demon, after["Gold"], after["DemonGold"]))
        before = after
    if not failures:
        # One last run that ends by itself must still find everything in order.
        done = subprocess.run(command[:4] + ["--autoplay", "1"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=120)
        if done.returncode != 0:
            failures.append("the run after the kills exited with %d" % done.returncode)
    for f in failures:
        print(f)
    if failures:
        return 1
    print("ok: %d kills (%d after a claim); level %d, gold %d, demon gold %d" %
          (kills, claimed, before["Level"], before["Gold"], before["DemonGold"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
