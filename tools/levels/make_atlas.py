"""Draws every level template from above into one picture (Prefab/Level/LevelAtlas.png):
a column per level, its number under it, the start at the bottom and the end
platform at the top. On the track: the two gates (white and gold for the
angel, black and red for the demon), the pick-ups by side (gold angel, red
demon) and kind (a disc for a head, a wide bar for wings, a tall bar for a
weapon), the pools (pale for the angel, dark red for the demon), the
obstacles (grey walls), the coins (small yellow dots), the key (cyan) and the
spin wheel (a violet ring). Over it, the lane the bot takes as the level
generator's play-through walks it, by policy: angel (blue), demon (violet),
careless (black: for a gate drawn from the level's number, then drifting) and
wrong (orange: through the angel gate, then for the demon side). A bonus
level is framed in gold and holds only its coin waves.

It reads the templates (Prefab/Level/Level_<n>.json) of the assets folder it
writes into (the repository's when that folder holds none), so the picture is
what the game builds; tools/regen runs it after the levels.

    python3 tools/levels/make_atlas.py [--out DIR] [--check]   (tools/generator.py)
"""
import json
import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import generator  # noqa: E402
import playtest  # noqa: E402

OUT = "Prefab/Level/LevelAtlas.png"
LEVEL_COUNT = 50
PER_ROW = 25

PX_X = 9.0        # pixels per unit across the track
PX_Z = 3.0        # pixels per unit along it
HALF_WIDTH = 3.5  # the track's half width
MARGIN = 6        # pixels between columns
LABEL = 14        # pixels under each column for its number
TOP = 170         # units of track a column has room for
COLUMN_W = int(2 * HALF_WIDTH * PX_X) + 2 * MARGIN
COLUMN_H = int(TOP * PX_Z) + LABEL + MARGIN

BACKGROUND = "F4F1EA"
TRACK = "D9CFBF"
TRACK_EDGE = "A99C88"
PLATFORM = "B8B4C8"
SIDE_COLOUR = {playtest.ANGEL: "E3A800", playtest.DEMON: "C41E3A"}
POOL_COLOUR = {playtest.ANGEL: "FFFFFF", playtest.DEMON: "7A1424"}
GATE_COLOUR = {playtest.ANGEL: ("FFFFFF", "E3A800"), playtest.DEMON: ("231A24", "C41E3A")}
OBSTACLE = "6E6760"
COIN = "F2C200"
KEY = "19B5AE"
WHEEL = "7B3FA0"
BONUS_FRAME = "E3A800"
# Drawn in this order, the aimed lines last so they stay on top.
LANES = (("careless", "4A4A4A"), ("wrong", "F07C00"), ("demon", "8E44AD"), ("angel", "2F6FD6"))

# A 3x5 font for the level numbers.
DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111",
}


class Canvas:
    def __init__(self, width, height, colour):
        self.w, self.h = width, height
        self.px = bytearray(bytes.fromhex(colour) * (width * height))

    def dot(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = 3 * (y * self.w + x)
            self.px[i:i + 3] = colour

    def rect(self, x0, y0, x1, y1, colour):
        c = bytes.fromhex(colour)
        for y in range(max(0, int(round(min(y0, y1)))), min(self.h, int(round(max(y0, y1))) + 1)):
            for x in range(max(0, int(round(min(x0, x1)))), min(self.w, int(round(max(x0, x1))) + 1)):
                self.dot(x, y, c)

    def disc(self, cx, cy, r, colour, ring=False):
        c = bytes.fromhex(colour)
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if d <= r and (not ring or d >= r - 1.6):
                    self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, colour):
        c = bytes.fromhex(colour)
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.dot(int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t)), c)

    def text(self, x, y, digits, colour, scale=2):
        for k, ch in enumerate(digits):
            bits = DIGITS[ch]
            for i, b in enumerate(bits):
                if b == "1":
                    gx, gy = x + k * 4 * scale + (i % 3) * scale, y + (i // 3) * scale
                    self.rect(gx, gy, gx + scale - 1, gy + scale - 1, colour)

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[3 * y * self.w:3 * (y + 1) * self.w]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --- What a template holds ---------------------------------------------------

class Level:
    """A template read back into what the play-through and the picture need."""

    def __init__(self, n, data):
        self.n = n
        self.bonus = n % 5 == 0
        self.length = 0.0
        self.items, self.pools, self.obstacles, self.gates = [], [], [], []
        self.coins, self.key, self.spin_z = [], None, None
        self.platform_z = None
        for group in data.get("children", []):
            name = group.get("name")
            kids = group.get("children", [])
            if name == "Dixing":
                for part in kids:
                    if part.get("name") == "Road":
                        for tile in part.get("children", []):
                            if tile.get("name", "").startswith("Tile_"):
                                self.length = max(self.length, tile["position"][2] + tile["scale"][2] / 2)
                    if part.get("name") == "tai_4 (1)":
                        self.platform_z = self.length
            elif name == "Gates":
                for g in kids:
                    side = playtest.ANGEL if g["template"].endswith("GateAngel") else playtest.DEMON
                    self.gates.append((side, g["position"][0], g["position"][2]))
            elif name == "Pickups":
                for p in kids:
                    self.pickup(p)
            elif name == "Coins":
                self.coins = [(c["position"][0], c["position"][2]) for c in kids]
            elif name == "End":
                self.length = max(self.length, group["position"][2])

    def pickup(self, p):
        name = p.get("name") or ""
        pos = p.get("position", [0, 0, 0])
        fields = {c["type"]: c.get("fields", {}) for c in p.get("components", [])}
        if "Item" in fields:
            self.items.append((fields["Item"]["defaultType"], fields["Item"]["part"], pos[0], pos[2]))
        elif "Pool" in fields:
            size = fields["BoxCollider"]["size"]
            self.pools.append((fields["Pool"]["DefaultType"], pos[0], pos[2] - size[2] / 2, size[2], size[0] / 2))
        elif name.startswith("Obstacle"):
            self.obstacles.append((pos[0], pos[2]))
        elif name == "Key":
            self.key = (pos[0], pos[2])
        elif name.startswith("SpinProxy") or "SpinProxy" in fields:
            self.spin_z = pos[2]


def lanes(level):
    """The bot's line for each policy, as (x, z) points."""
    result = {}
    for policy, side in (("angel", playtest.ANGEL), ("demon", playtest.DEMON)):
        trace = [(0.0, 0.0)]
        playtest.play_aimed(level, side, trace)
        result[policy] = trace
    rng = random.Random(level.n)
    trace = [(0.0, 0.0)]
    start = playtest.reach_gate(level, rng.choice((playtest.ANGEL, playtest.DEMON)), trace)
    playtest.drift_from(start, rng, trace)
    result["careless"] = trace
    trace = [(0.0, 0.0)]
    run = playtest.reach_gate(level, playtest.ANGEL, trace)
    playtest.walk(run, lambda: run.best_lane(playtest.DEMON), trace=trace)
    result["wrong"] = trace
    return result


# --- The picture -------------------------------------------------------------

def draw_level(canvas, level, left, top):
    bottom = top + int(TOP * PX_Z)

    def X(x):
        return left + MARGIN + (x + HALF_WIDTH) * PX_X

    def Y(z):
        return bottom - z * PX_Z

    end = min(level.length, TOP - 2)
    canvas.rect(X(-HALF_WIDTH), Y(end), X(HALF_WIDTH), Y(0), TRACK)
    canvas.rect(X(-HALF_WIDTH), Y(end), X(-HALF_WIDTH) + 1, Y(0), TRACK_EDGE)
    canvas.rect(X(HALF_WIDTH) - 1, Y(end), X(HALF_WIDTH), Y(0), TRACK_EDGE)
    if level.platform_z is not None:
        canvas.rect(X(-HALF_WIDTH), Y(min(end + 6, TOP)), X(HALF_WIDTH), Y(end), PLATFORM)
    if level.bonus:
        canvas.rect(X(-HALF_WIDTH) - 3, Y(end) - 3, X(-HALF_WIDTH) - 2, Y(0) + 3, BONUS_FRAME)
        canvas.rect(X(HALF_WIDTH) + 2, Y(end) - 3, X(HALF_WIDTH) + 3, Y(0) + 3, BONUS_FRAME)
    for side, x, z0, plen, half in level.pools:
        canvas.rect(X(x - half), Y(z0 + plen), X(x + half), Y(z0), "B3ABC2")
        canvas.rect(X(x - half) + 1, Y(z0 + plen) + 1, X(x + half) - 1, Y(z0) - 1, POOL_COLOUR[side])
    for x, z in level.coins:
        canvas.disc(X(x), Y(z), 1.3, COIN)
    for side, x, z in level.gates:
        post, beam = GATE_COLOUR[side]
        canvas.rect(X(x - 1.7), Y(z) - 2, X(x + 1.7), Y(z) + 2, beam)
        canvas.rect(X(x - 1.7), Y(z) - 1, X(x + 1.7), Y(z) + 1, post)
    for x, z in level.obstacles:
        canvas.rect(X(x - 0.95), Y(z + 0.45), X(x + 0.95), Y(z - 0.45), OBSTACLE)
    for side, part, x, z in level.items:
        colour = SIDE_COLOUR[side]
        if part == playtest.HEAD:
            canvas.disc(X(x), Y(z), 3.2, colour)
        elif part == playtest.WINGS:
            canvas.rect(X(x) - 5, Y(z) - 1.5, X(x) + 5, Y(z) + 1.5, colour)
        else:
            canvas.rect(X(x) - 1.5, Y(z) - 4, X(x) + 1.5, Y(z) + 4, colour)
    if level.key:
        canvas.disc(X(level.key[0]), Y(level.key[1]), 3.0, KEY)
    if level.spin_z is not None:
        canvas.disc(X(0), Y(level.spin_z), 9, WHEEL, ring=True)
    if not level.bonus:
        for policy, colour in LANES:
            points = [(X(x), Y(min(z, end))) for x, z in level.lanes[policy]]
            for (x0, y0), (x1, y1) in zip(points, points[1:]):
                canvas.line(x0, y0, x1, y1, colour)
    label = str(level.n)
    canvas.text(int(left + COLUMN_W / 2 - len(label) * 4 + 1), bottom + 4, label, "3A3A3A")


def atlas(levels):
    rows = (LEVEL_COUNT + PER_ROW - 1) // PER_ROW
    canvas = Canvas(COLUMN_W * PER_ROW, COLUMN_H * rows + MARGIN, BACKGROUND)
    for n in range(1, LEVEL_COUNT + 1):
        with open(os.path.join(levels, "Level_%d.json" % n), encoding="utf-8") as f:
            level = Level(n, json.load(f))
        level.lanes = {} if level.bonus else lanes(level)
        row, col = divmod(n - 1, PER_ROW)
        draw_level(canvas, level, col * COLUMN_W, MARGIN + row * COLUMN_H)
    return canvas.png()


def main():
    levels = os.path.join(generator.parse("make_atlas.py").out, "Prefab", "Level")
    if not os.path.isfile(os.path.join(levels, "Level_1.json")):  # a folder the levels were not written into
        levels = os.path.join(generator.ASSETS, "Prefab", "Level")
    return generator.emit("make_atlas.py", {OUT: atlas(levels)})


if __name__ == "__main__":
    sys.exit(main())
