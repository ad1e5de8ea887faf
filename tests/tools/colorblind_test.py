#!/usr/bin/env python3
"""The colour-blind simulation writes its three images beside the screenshot,
keeps greys grey, folds red onto green where the red-green kinds cannot tell
them apart, folds blue onto green for tritanopia, and keeps light apart from
dark in every kind (what the game's two sides rely on)."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
import png  # noqa: E402

SIMULATE = os.path.join(HERE, "..", "..", "tools", "colorblind", "simulate")
KINDS = ("deuteranopia", "protanopia", "tritanopia")
# One pixel each: a grey, a pure red, green and blue, the angel gold and the demon black-violet.
PIXELS = [(128, 128, 128), (255, 0, 0), (0, 255, 0), (0, 0, 255), (0xFF, 0xD3, 0x4D), (0x3A, 0x0B, 0x1E)]


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(c for p in pixels for c in p) for _ in range(1))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(pixels), 1, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def lightness(p):
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]


class ColourBlindSimulation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        shot = os.path.join(cls.work.name, "shot.png")
        write_png(shot, PIXELS)
        env = dict(os.environ, COLORBLIND_BIN=os.path.join(cls.work.name, "colorblind"))
        subprocess.run([SIMULATE, shot], check=True, env=env, stdout=subprocess.DEVNULL)
        cls.images = {}
        for kind in KINDS:
            with open(os.path.join(cls.work.name, "shot-%s.png" % kind), "rb") as f:
                width, height, rows = png.read(f.read())
            cls.images[kind] = rows[0]

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_every_kind_writes_an_image_the_screenshot_size_that_keeps_grey_grey(self):
        for kind, row in self.images.items():
            self.assertEqual(len(row), len(PIXELS), kind)
            grey = row[0]
            self.assertLessEqual(max(grey) - min(grey), 3, kind)

    def test_red_and_green_come_close_only_for_the_red_green_kinds(self):
        grey, red, green, blue = 0, 1, 2, 3
        original_gap = distance(PIXELS[red], PIXELS[green])
        for kind in ("deuteranopia", "protanopia"):
            row = self.images[kind]
            self.assertLess(distance(row[red], row[green]), original_gap * 0.6, kind)
        row = self.images["tritanopia"]
        self.assertGreater(distance(row[red], row[green]), original_gap * 0.6)
        # Tritanopia loses blue against green instead.
        self.assertLess(distance(row[blue], row[green]), distance(PIXELS[blue], PIXELS[green]))

    def test_the_sides_colours_stay_apart_by_lightness_in_every_kind(self):
        gold, dark = 4, 5
        for kind, row in self.images.items():
            self.assertGreater(lightness(row[gold]) - lightness(row[dark]), 120, kind)


if __name__ == "__main__":
    unittest.main()
