#!/usr/bin/env python3
"""The game on a phone's browser, as a new player meets it: headless Chromium
emulating a phone (390x844 page pixels at 3x, touch only, the browser's own
autoplay policy). The first visit's address has three mistakes (a seed that
is no number, an option that does not exist, a script that is not there):
each is told on the page and the game still reaches its main screen. The
first touch starts the sound; the drawing follows a turn to landscape and a
shorter page without stretching; then, with the server gone and the network
cut off, a second visit starts from the offline copy and reaches the main
screen. Last, a new build served at the same address is picked up at the
next visit and the old build's offline copy goes.

usage: phone_test.py WEB_BUILD_DIR WORK_DIR
Exits 77 (skipped) without Chromium or without a browser build."""

import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

MAIN_SCREEN = "GameStateMgr: Loading -> Main"
START_TIMEOUT = 300  # seconds of real time; SwiftShader draws slowly
PHONE = (390, 844, 3)
PIXEL_RATIO_CAP = 2
LANDSCAPE_ASPECT = 0.75  # the widest shape the game's box takes
MISTAKES = "seed=abc&frame=10&script=no-such-script.jsonl"
# What the page tells of each mistake.
TOLD = ('--seed wants', 'unknown option "--frame"', '"no-such-script.jsonl" could not be fetched')

MESSAGES_JS = "Array.from(document.querySelectorAll('#messages .message')).map(function(e){return e.textContent})"
# The canvas's drawing size and its size on the page.
SIZES_JS = "JSON.stringify((function(){var c=document.getElementById('canvas'),r=c.getBoundingClientRect();" \
           "return {width:c.width,height:c.height,cssWidth:r.width,cssHeight:r.height};})())"
AUDIO_JS = "Module.runnerAudioState ? Module.runnerAudioState() : 'none'"
CACHED_JS = "navigator.serviceWorker && navigator.serviceWorker.controller ? " \
            "caches.keys().then(function(k){return k.join(' ')}) : ''"


fail = browser.fail


def sizes(b):
    return json.loads(b.evaluate(SIZES_JS))


def check_shape(b, what, wanted_css=None):
    """The picture is not stretched: the drawing has the shape of the canvas
    on the page, and the canvas is upright."""
    end = time.monotonic() + 30
    s = sizes(b)
    while time.monotonic() < end:
        s = sizes(b)
        settled = wanted_css is None or (round(s["cssWidth"]), round(s["cssHeight"])) == wanted_css
        drawn = s["width"] / s["height"]
        shown = s["cssWidth"] / s["cssHeight"]
        if settled and abs(drawn - shown) / shown < 0.01:
            break
        time.sleep(0.25)
    else:
        fail("%s: the drawing %dx%d does not have the shape of the canvas on the page %.0fx%.0f"
             % (what, s["width"], s["height"], s["cssWidth"], s["cssHeight"]), b)
    if s["cssWidth"] > s["cssHeight"]:
        fail("%s: the game's box is not upright (%.0fx%.0f)" % (what, s["cssWidth"], s["cssHeight"]), b)
    return s


def wait_for_main(b, what):
    started = time.monotonic()
    if not b.wait_for_console(MAIN_SCREEN, START_TIMEOUT):
        fail(what + ": the page never reached the main screen", b)
    return time.monotonic() - started


def first_visit(chromium, server, profile, work):
    b = browser.Browser(chromium, profile)
    try:
        b.open(server.url + "index.html?" + MISTAKES, setup=lambda b: b.phone(*PHONE))
        seconds = wait_for_main(b, "the first visit")
        told = b.evaluate(MESSAGES_JS) or []
        for text in TOLD:
            if not any(text in m for m in told):
                fail("the page did not tell the mistake %r; it shows %r" % (text, told), b)

        # The drawing size follows the page at the capped pixel ratio.
        s = check_shape(b, "upright", (PHONE[0], PHONE[1]))
        if (s["width"], s["height"]) != (PHONE[0] * PIXEL_RATIO_CAP, PHONE[1] * PIXEL_RATIO_CAP):
            fail("a %dx%d page at %dx draws at %dx%d, not at the capped ratio %d"
                 % (PHONE[0], PHONE[1], PHONE[2], s["width"], s["height"], PIXEL_RATIO_CAP), b)

        # The browser's autoplay policy holds the sound until the first touch.
        if b.evaluate(AUDIO_JS) == "running":
            fail("the sound ran before any touch: the test's browser does not keep the autoplay policy", b)
        b.tap(PHONE[0] / 2, PHONE[1] * 0.55)
        if not b.wait_for(AUDIO_JS + " === 'running'", 10):
            fail("the first touch did not start the sound (the audio context is %s)" % b.evaluate(AUDIO_JS), b)
        if not b.wait_for_console("Audio: the sound started on the first touchend", 5) and \
                not b.wait_for_console("Audio: the sound started on the first pointerup", 1):
            fail("the game did not log the start of the sound", b)

        # Turned to landscape, then back upright with less height (the
        # address bar): never stretched.
        b.phone(PHONE[1], PHONE[0], PHONE[2], landscape=True)
        # Upright, as high as the page, with bars either side.
        check_shape(b, "landscape", (int(PHONE[0] * LANDSCAPE_ASPECT), PHONE[0]))
        b.phone(PHONE[0], 700, PHONE[2])
        check_shape(b, "a shorter page", (PHONE[0], 700))
        with open(os.path.join(work, "phone-1.png"), "wb") as f:
            f.write(b.screenshot())

        # The offline copy is in place before the tab goes.
        kept = b.wait_for(CACHED_JS, 60)
        if not kept or "runner-" not in kept:
            fail("the service worker kept no copy of the game (caches: %r)" % kept, b)
        return seconds, list(b.console), b.evaluate(BUILD_JS)
    finally:
        b.close()


def second_visit(chromium, server_url, profile, work):
    b = browser.Browser(chromium, profile)
    try:
        def cut_off(b):
            b.phone(*PHONE)
            b.offline()
        b.open(server_url + "index.html", setup=cut_off)
        seconds = wait_for_main(b, "the second visit, offline")
        with open(os.path.join(work, "phone-2.png"), "wb") as f:
            f.write(b.screenshot())
        return seconds, list(b.console)
    finally:
        b.close()


ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
BUILD_JS = "window.runnerBuild || ''"
CACHES_JS = "caches.keys().then(function(k){return k.sort().join(' ')})"


def new_build(build, work):
    """The same program staged again with one byte more in runner.js: a
    build of its own, with new names and a new version."""
    fresh = os.path.join(work, "build-2")
    os.makedirs(fresh)
    for name in ("runner.js", "runner.wasm", "runner.data"):
        shutil.copyfile(os.path.join(build, name), os.path.join(fresh, name))
    with open(os.path.join(fresh, "runner.js"), "a") as f:
        f.write("\n")
    page = os.path.join(ROOT, "app", "web")
    subprocess.run([sys.executable, os.path.join(page, "stage.py"), fresh, page,
                    os.path.join(ROOT, "assets", "Atlas", "UI"), os.path.join(page, "icons")],
                   check=True, stdout=subprocess.DEVNULL)
    return fresh


def third_visit(chromium, fresh, port, profile, old_version):
    server = browser.Server(os.path.abspath(fresh), port=port)
    b = browser.Browser(chromium, profile)
    try:
        b.open(server.url + "index.html", setup=lambda b: b.phone(*PHONE))
        wait_for_main(b, "the visit after a new build")
        version = b.evaluate(BUILD_JS)
        if not version or version == old_version:
            fail("the page after a new build is still build %s" % old_version, b)
        wanted = "runner-" + version
        if b.wait_for("%s.then(function(k){return k === %r ? k : ''})" % (CACHES_JS, wanted), 60) != wanted:
            fail("after the new build %s the offline copies are %r" % (version, b.evaluate(CACHES_JS)), b)
        return version
    finally:
        b.close()
        server.close()


def main():
    build, work = sys.argv[1:3]
    chromium, profile = browser.prepare(build, work, "sw.js")
    server = browser.Server(os.path.abspath(build))
    port = server.port
    try:
        first, console, old_version = first_visit(chromium, server, profile, work)
    finally:
        server.close()
    with open(os.path.join(work, "console-1.txt"), "w") as f:
        f.write("\n".join(console))
    # The server is gone and the network cut off: only the offline copy is left.
    second, console = second_visit(chromium, server.url, profile, work)
    with open(os.path.join(work, "console-2.txt"), "w") as f:
        f.write("\n".join(console))
    version = third_visit(chromium, new_build(build, work), port, profile, old_version)
    print("ok: mistakes told, sound on the first touch, no stretch on a turn or a resize; main screen in "
          "%.1f s online and %.1f s offline from the cache; build %s replaced %s" % (first, second, version, old_version))


if __name__ == "__main__":
    main()
