#!/usr/bin/env python3
"""The game in a real browser: serves the browser build, plays level 1 in
headless Chromium through a script of touches, reads the state the page
publishes, checks a screenshot shows the game, then opens the page again in a
new browser on the same profile and finds the gold and level of the first
run, and once more to start a run with a real touch on the start button.

usage: browser_test.py WEB_BUILD_DIR RUNS_DIR WORK_DIR
Exits 77 (skipped) without Chromium or without a browser build."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import png  # noqa: E402

LEVEL_TIMEOUT = 900  # seconds of real time; SwiftShader draws slowly
SCRIPT = "angel_gate.jsonl"
SIZE = "1080x2340"  # the size the level scripts were written for
TOUCH_FRAMES = 900  # room for the taps before the page ends
TAPS = 10


fail = browser.fail


STATE_JS = "(function(){var e=document.getElementById('state');" \
           "return e && Module.runnerSaved && Module.runnerSaved() ? e.textContent : null;})()"


# The main screen's start button, as a share of the canvas (it is anchored to
# the bottom centre of the screen).
START_BUTTON = (0.5, 0.868)
CANVAS_JS = "JSON.stringify(document.getElementById('canvas').getBoundingClientRect())"


def tap_start(b):
    # The main screen takes a few frames to open its buttons, and a slow
    # software renderer makes those long; like a player, tap again until the
    # run starts.
    if not b.wait_for_console("GameStateMgr: Loading -> Main", 120):
        fail("the page never showed the main screen", b)
    for _ in range(TAPS):
        rect = json.loads(b.evaluate(CANVAS_JS))
        b.tap(rect["left"] + rect["width"] * START_BUTTON[0], rect["top"] + rect["height"] * START_BUTTON[1])
        if b.wait_for_console("GameStateMgr: Main -> Battle", 3):
            return


def play(chromium, server, profile, query, shot=None, touch=None):
    b = browser.Browser(chromium, profile)
    try:
        b.open(server.url + "index.html?" + query)
        if touch:
            touch(b)
        text = b.wait_for(STATE_JS, LEVEL_TIMEOUT)
        if not text:
            fail("the page published no state for ?" + query, b)
        picture = b.screenshot() if shot else None
        if shot:
            with open(shot, "wb") as f:
                f.write(picture)
        return json.loads(text), picture, list(b.console)
    finally:
        b.close()


def check_level(state, console):
    def bad(why):
        fail("%s\nstate: %s\nconsole:\n  %s" % (why, json.dumps(state), "\n  ".join(console[-30:])))
    if not any("GameStateMgr: Main -> Battle" in line for line in console):
        bad("the start button did not start a run")
    if state["gameState"] != "Battle" or state["level"] != 1:
        bad("not on level 1 of a run")
    if state["position"][2] < 60:
        bad("the run did not reach the end of the track")
    if state["levelType"] != "Angel" or state["balance"] <= 0:
        bad("the angel gate was not taken")
    if state["gold"] <= 0 or state["gold"] != state["angelGoldCache"]:
        bad("the coins taken were not paid as gold")


def check_picture(data):
    # The game draws a lit 3D scene under its interface: many colours, bright
    # and dark, and never the page's own background or a blank canvas.
    width, height, rows = png.read(data)
    colours, bright, dark = set(), 0, 0
    for y in range(0, height, 4):
        for x in range(0, width, 4):
            r, g, b = rows[y][x]
            colours.add((r // 16, g // 16, b // 16))
            luminance = (r * 3 + g * 6 + b) // 10
            bright += luminance > 170
            dark += luminance < 60
    samples = ((height + 3) // 4) * ((width + 3) // 4)
    if len(colours) < 60:
        fail("the screenshot has only %d colours: the game did not draw" % len(colours))
    if bright < samples // 50 or dark > samples * 9 // 10:
        fail("the screenshot is too dark to be the game (%d bright, %d dark of %d)" % (bright, dark, samples))


def main():
    build, runs, work = sys.argv[1:4]
    chromium, profile = browser.prepare(build, work, "runner.wasm")
    server = browser.Server(os.path.abspath(build), {"runs": os.path.abspath(runs)})
    try:
        first, picture, console = play(chromium, server, profile,
                                       "state&size=%s&script=runs/%s" % (SIZE, SCRIPT),
                                       shot=os.path.join(work, "level1.png"))
        with open(os.path.join(work, "console-1.txt"), "w") as f:
            f.write("\n".join(console))
        check_level(first, console)
        check_picture(picture)
        # A new browser on the same profile: what the first page stored is there.
        second, _, console = play(chromium, server, profile, "state&frames=30")
        with open(os.path.join(work, "console-2.txt"), "w") as f:
            f.write("\n".join(console))
        for key in ("gold", "demonGold", "level"):
            if second[key] != first[key]:
                fail("the second page load has %s %s, the first stored %s" % (key, second[key], first[key]))
        # And a real touch on the start button starts a run.
        _, _, console = play(chromium, server, profile, "state&frames=%d" % TOUCH_FRAMES, touch=tap_start)
        with open(os.path.join(work, "console-3.txt"), "w") as f:
            f.write("\n".join(console))
        if not any("GameStateMgr: Main -> Battle" in line for line in console):
            fail("a touch on the start button did not start a run\nconsole:\n  " + "\n  ".join(console[-30:]))
    finally:
        server.close()
    print("ok: level 1 played in Chromium; gold %d and level %d kept across page loads; touch starts a run"
          % (first["gold"], first["level"]))


if __name__ == "__main__":
    main()
