"""Drives headless Chromium over its DevTools pipe: open a page, read what
the game published on it, take a screenshot. The page comes from the same
server as ./play --web's. Python's standard library only."""

import base64
import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from web_serve import Server  # noqa: E402,F401

CHROMIUM_NAMES = ("chromium", "chromium-browser", "google-chrome")


SKIP = 77  # the exit status ctest reads as "skipped"


def skip(why):
    print("skipped: " + why)
    sys.exit(SKIP)


def fail(why, b=None):
    print("FAIL: " + why)
    if b is not None:
        print("last console lines:\n  " + "\n  ".join(b.console[-30:]))
    sys.exit(1)


def prepare(build, work, built_file):
    """Chromium and a fresh work folder with a profile in it; skips the test
    without Chromium or without built_file in the browser build."""
    chromium = find_chromium()
    if not chromium:
        skip("no Chromium here (scripts/bootstrap --web installs it)")
    if not os.path.exists(os.path.join(build, built_file)):
        skip("no browser build in %s (scripts/web-deps, then cmake --preset web && cmake --build build/web)" % build)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    return chromium, os.path.join(work, "profile")


def find_chromium():
    for name in CHROMIUM_NAMES:
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """Headless Chromium with WebGL 2 on SwiftShader, spoken to through
    --remote-debugging-pipe (file descriptors 3 and 4, NUL-separated JSON).
    The autoplay policy is the browser's own: sound starts only from a
    user's activation, as on a player's phone."""

    def __init__(self, chromium, profile, width=540, height=1170):
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()
        args = [chromium, "--headless", "--remote-debugging-pipe", "--user-data-dir=" + profile,
                "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--window-size=%d,%d" % (width, height), "--no-first-run", "--no-default-browser-check",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                # Nothing but the page on the network: the machine may have none.
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root

        def wire():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        self.proc = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=wire,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        self._buffer = b""
        self._next_id = 0
        self.console = []
        self.session = None

    def _send(self, method, params=None, session=True):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_child, json.dumps(message).encode() + b"\0")
        return self._next_id

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_child, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed its DevTools pipe")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method, params=None, session=True):
        wanted = self._send(method, params, session)
        while True:
            message = self._read_message()
            if message.get("method") == "Runtime.consoleAPICalled":
                texts = [str(a.get("value", a.get("description", ""))) for a in message["params"]["args"]]
                self.console.append(" ".join(texts))
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def open(self, url, setup=None):
        """Opens url in a new tab; setup(self), when given, runs before the
        page loads (to emulate a phone, cut the network off)."""
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")
        if setup:
            setup(self)
        self.call("Page.navigate", {"url": url})

    def phone(self, width, height, ratio, landscape=False):
        """A phone's screen: its size in page pixels, its pixel ratio, touch
        only (no mouse), held upright or turned."""
        orientation = {"type": "landscapePrimary", "angle": 90} if landscape else \
            {"type": "portraitPrimary", "angle": 0}
        self.call("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
            "screenWidth": width, "screenHeight": height, "screenOrientation": orientation})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def offline(self):
        """The network cut off, as DevTools' offline mode does."""
        self.call("Network.enable")
        self.call("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout):
        """Polls expression until it is truthy; its value, or None at the timeout."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.25)
        return None

    def wait_for_console(self, text, timeout):
        """Waits until a console line contains text; True when one did."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.evaluate("0")  # lets the console lines that came meanwhile in
            if any(text in line for line in self.console):
                return True
            time.sleep(0.1)
        return False

    def tap(self, x, y):
        """A one-finger touch at page point (x, y), as a phone's screen gives it."""
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        time.sleep(0.2)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def screenshot(self):
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except (RuntimeError, OSError):
            pass
        try:
            self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_child)
        os.close(self._from_child)
