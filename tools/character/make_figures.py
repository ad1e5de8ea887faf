#!/usr/bin/env python3
"""The god and the demon who meet the character at the end of a level, built
the way she is built: round primitives, a large head with a face, clear
silhouettes (the god's great white wings, halo and beard; the demon's horns,
bat wings and trident) and a greeting pose (the god's left hand raised in
welcome, the demon's left hand beckoning).

The level generator places them (tools/levels/make_levels.py imports this
module); run alone it prints the size of each figure:

    tools/character/make_figures.py

A figure stands on its origin, about 3.1 units tall at scale 1, facing -z
(towards the player) once its root is turned by 180 degrees, which the root
does. Its root carries the animator; the "Arm" child is the greeting arm.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_character import SKIN  # noqa: E402  the character's own skin tone, shared

ANGEL_GOLD = "FFD34D"
ANGEL_PALE = "FBE7A1"
ANGEL_WHITE = "FFFFFF"
ANGEL_BLUE = "7FC8FF"
ROBE_SHADE = "E6ECF5"
BEARD = "F4F1EA"
DEMON_RED = "D7263D"
DEMON_DEEP = "A3172B"
DEMON_BLACK = "231A24"
DEMON_VIOLET = "6A2C91"
DEMON_MEMBRANE = "8E3FB8"
EYE_DARK = "2B2030"
CHEEK = "F5A3A3"
FANG = "FFF8EE"
GLARE = "FFE14D"


def _n(v):
    v = round(float(v), 3)
    return 0 if v == 0 else (int(v) if v.is_integer() else v)


def part(name, mesh, colour, pos=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), material=None, children=None):
    """One drawn piece in the templates' own form."""
    o = {"name": name}
    if any(abs(x) > 1e-9 for x in pos):
        o["position"] = [_n(x) for x in pos]
    if any(abs(x) > 1e-9 for x in rot):
        o["rotation"] = [_n(x) for x in rot]
    if isinstance(scale, (int, float)):
        scale = (scale, scale, scale)
    if any(abs(x - 1) > 1e-9 for x in scale):
        o["scale"] = [_n(x) for x in scale]
    if mesh:
        fields = {"mesh": mesh}
        if material:
            fields["material"] = "Material/" + material
        if colour:
            fields["colour"] = colour
        o["components"] = [{"type": "MeshRenderer", "fields": fields}]
    if children:
        o["children"] = children
    return o


def group(name, pos=(0, 0, 0), rot=(0, 0, 0), children=None):
    return part(name, None, None, pos, (1, 1, 1), rot, children=children)


def figure(name, scale, children):
    root = group(name, rot=(0, 180, 0), children=children)
    if abs(scale - 1) > 1e-9:
        root["scale"] = [_n(scale)] * 3
    root["components"] = [{"type": "Animator", "fields": {"controller": "Anim/LevelFigure"}}]
    # keep the fields in the order the other templates write them
    return {k: root[k] for k in ("name", "rotation", "scale", "components", "children") if k in root}


# --- Faces --------------------------------------------------------------------
# The face looks along local +z; the root's half turn shows it to the player.

HEAD_Y = 2.42
HEAD_R = 0.42


def on_head(y, x, r=HEAD_R, c=(0, HEAD_Y, 0), depth=0.0):
    """A point on the front of the head sphere at height y and across x (relative to its centre)."""
    z = math.sqrt(max(r * r - x * x - y * y, 0.0)) - depth
    return (c[0] + x, c[1] + y, c[2] + z)


def eye(side, colour, pupil, shine=True, slant=0.0):
    s = -1 if side == "L" else 1
    at = on_head(0.03, s * 0.15, depth=0.03)
    kids = [part("pupil", "Sphere", pupil, (0, -0.005, 0.035), (0.55, 0.75, 0.4))]
    if shine:
        kids.append(part("shine", "Sphere", ANGEL_WHITE, (0.02, 0.035, 0.06), 0.25))
    return part("Eye" + side, "Sphere", colour, at, (0.13, 0.15, 0.08), (0, 0, s * slant), children=kids)


def brow(side, colour, tilt):
    s = -1 if side == "L" else 1
    return part("Brow" + side, "Capsule", colour, on_head(0.15, s * 0.15, depth=0.01), (0.035, 0.07, 0.03),
                (0, 0, 90 + s * tilt))


# --- The god --------------------------------------------------------------------

def feather_wing(side):
    """Three rows of long round feathers fanning up and out from the shoulder blade."""
    s = -1 if side == "L" else 1
    feathers = []
    for row, (count, length, reach, colour) in enumerate(((5, 1.5, 1.0, ANGEL_WHITE), (5, 1.1, 0.75, ROBE_SHADE),
                                                          (4, 0.7, 0.5, ANGEL_PALE))):
        for i in range(count):
            a = math.radians(15 + i * (80 / (count - 1)))  # from level to steeply up
            x, y = s * math.cos(a) * reach, math.sin(a) * reach
            feathers.append(part("F%d_%d" % (row, i), "Sphere", colour, (x, y + 0.1, -0.05 * row),
                                 (length, 0.26 - 0.03 * row, 0.08), (0, 0, s * math.degrees(a))))
    return group("Wing" + side, (s * 0.3, 1.95, -0.32), (0, s * -18, 0), feathers)


def god_figure(name, scale):
    robe = [part("Robe", "Cone", ANGEL_WHITE, (0, 0.8, 0), (1.3, 1.6, 1.15)),
            part("Hem", "Cylinder", ANGEL_GOLD, (0, 0.05, 0), (1.32, 0.05, 1.17)),
            part("Body", "Capsule", ANGEL_WHITE, (0, 1.65, 0), (0.78, 0.5, 0.62)),
            part("Sash", "Cylinder", ANGEL_GOLD, (0, 1.42, 0), (0.66, 0.05, 0.54), (8, 0, 14)),
            part("Collar", "Sphere", ANGEL_PALE, (0, 2.02, 0.02), (0.62, 0.16, 0.5))]
    face = [part("Head", "Sphere", SKIN, (0, HEAD_Y, 0), 2 * HEAD_R),
            part("Hair", "Sphere", ANGEL_PALE, (0, HEAD_Y + 0.09, -0.06), (0.9, 0.8, 0.86)),
            eye("L", ANGEL_WHITE, EYE_DARK), eye("R", ANGEL_WHITE, EYE_DARK),
            brow("L", BEARD, -8), brow("R", BEARD, -8),
            part("CheekL", "Sphere", CHEEK, on_head(-0.09, -0.24, depth=0.04), (0.1, 0.06, 0.04)),
            part("CheekR", "Sphere", CHEEK, on_head(-0.09, 0.24, depth=0.04), (0.1, 0.06, 0.04)),
            part("Nose", "Sphere", SKIN, on_head(-0.05, 0, depth=-0.02), (0.08, 0.09, 0.08)),
            # a full soft beard under a smiling mouth
            part("Beard", "Sphere", BEARD, (0, HEAD_Y - 0.34, 0.2), (0.58, 0.62, 0.4)),
            part("Moustache", "Capsule", BEARD, on_head(-0.14, 0, depth=-0.01), (0.06, 0.17, 0.06), (0, 0, 90)),
            part("Smile", "Sphere", "C0505A", on_head(-0.21, 0, depth=-0.03), (0.13, 0.04, 0.04)),
            part("Halo", "Cylinder", ANGEL_GOLD, (0, HEAD_Y + 0.62, -0.05), (0.8, 0.025, 0.8), (-12, 0, 0)),
            part("HaloGlow", "Cylinder", "FFF3B0", (0, HEAD_Y + 0.62, -0.05), (0.62, 0.03, 0.62), (-12, 0, 0))]
    # The left arm raised high in welcome, open hand; the right holds the staff.
    arm = group("Arm", (-0.42, 1.95, 0.05), (0, 0, 35), [
        part("Sleeve", "Capsule", ANGEL_WHITE, (0, 0.34, 0), (0.24, 0.36, 0.24)),
        part("Cuff", "Cylinder", ANGEL_GOLD, (0, 0.66, 0), (0.21, 0.03, 0.21)),
        part("Hand", "Sphere", SKIN, (0, 0.8, 0), (0.2, 0.24, 0.12))])
    staff = group("Staff", (0.5, 1.0, 0.22), (0, 0, -4), [
        part("Rod", "Cylinder", ANGEL_GOLD, (0, 0.45, 0), (0.07, 1.3, 0.07)),
        part("Orb", "Sphere", ANGEL_BLUE, (0, 1.85, 0), 0.32),
        part("Ring", "Cylinder", ANGEL_GOLD, (0, 1.85, 0), (0.42, 0.02, 0.42), (90, 0, 0))])
    hand = group("ArmR", (0.42, 1.9, 0.05), (0, 0, 30), [
        part("Sleeve", "Capsule", ANGEL_WHITE, (0, -0.3, 0), (0.24, 0.34, 0.24)),
        part("Hand", "Sphere", SKIN, (0, -0.62, 0.05), (0.19, 0.2, 0.19))])
    return figure(name, scale, robe + face + [arm, hand, staff, feather_wing("L"), feather_wing("R")])


# --- The demon ------------------------------------------------------------------

def horn(side):
    """A horn curling up and out in three tapering pieces."""
    s = -1 if side == "L" else 1
    pieces, x, y, a = [], 0.0, 0.0, 10.0
    for i, (length, width) in enumerate(((0.26, 0.17), (0.24, 0.12), (0.22, 0.07))):
        r = math.radians(a)
        cx, cy = x + s * math.sin(r) * length / 2, y + math.cos(r) * length / 2
        pieces.append(part("H%d" % i, "Cone" if i == 2 else "Cylinder", DEMON_BLACK if i < 2 else DEMON_RED,
                           (cx, cy, 0), (width, length / (1 if i == 2 else 2), width), (0, 0, -s * a)))
        x, y = x + s * math.sin(r) * length, y + math.cos(r) * length
        a += 28
    return group("Horn" + side, (s * 0.24, HEAD_Y + 0.3, -0.02), (0, 0, -s * 12), pieces)


def bat_wing(side):
    """Bones fanning from the shoulder with violet membranes between them and claws at the tips."""
    s = -1 if side == "L" else 1
    pieces = []
    for i in range(4):
        a = math.radians(20 + i * 22)
        length = 1.6 - i * 0.18
        x, y = s * math.cos(a) * length / 2, math.sin(a) * length / 2 + 0.1
        pieces.append(part("Bone%d" % i, "Cylinder", DEMON_BLACK, (x, y, 0), (0.06, length / 2, 0.06),
                           (0, 0, -s * (90 - math.degrees(a)))))
        pieces.append(part("Claw%d" % i, "Cone", DEMON_RED, (2 * x, 2 * y - 0.1, 0), (0.09, 0.2, 0.09),
                           (0, 0, -s * (90 - math.degrees(a)))))
        if i < 3:
            b = math.radians(31 + i * 22)
            pieces.append(part("Web%d" % i, "Sphere", DEMON_MEMBRANE,
                               (s * math.cos(b) * length * 0.42, math.sin(b) * length * 0.42 + 0.05, -0.02),
                               (length * 0.85, 0.42, 0.04), (0, 0, s * math.degrees(b))))
    return group("Wing" + side, (s * 0.32, 1.95, -0.34), (0, s * -20, 0), pieces)


def demon_figure(name, scale):
    body = [part("Legs", "Cone", DEMON_BLACK, (0, 0.8, 0), (1.05, 1.6, 0.95)),
            part("Hem", "Cylinder", DEMON_RED, (0, 0.05, 0), (1.07, 0.05, 0.97)),
            part("Body", "Capsule", "3A1E2A", (0, 1.65, 0), (0.8, 0.52, 0.6)),
            part("Belt", "Cylinder", DEMON_RED, (0, 1.38, 0), (0.7, 0.05, 0.55)),
            part("Buckle", "Box", GLARE, (0, 1.38, 0.28), (0.16, 0.12, 0.04)),
            part("Collar", "Cone", DEMON_DEEP, (0, 2.05, -0.05), (0.95, 0.35, 0.7), (180, 0, 0))]
    face = [part("Head", "Sphere", DEMON_RED, (0, HEAD_Y, 0), 2 * HEAD_R),
            part("Hair", "Sphere", DEMON_BLACK, (0, HEAD_Y + 0.12, -0.08), (0.86, 0.7, 0.8)),
            eye("L", GLARE, DEMON_BLACK, shine=False, slant=-14), eye("R", GLARE, DEMON_BLACK, shine=False, slant=14),
            brow("L", DEMON_BLACK, 24), brow("R", DEMON_BLACK, 24),
            part("EarL", "Cone", DEMON_RED, (-0.42, HEAD_Y + 0.04, 0), (0.12, 0.3, 0.08), (0, 0, 70)),
            part("EarR", "Cone", DEMON_RED, (0.42, HEAD_Y + 0.04, 0), (0.12, 0.3, 0.08), (0, 0, -70)),
            part("Grin", "Sphere", "3B0A14", on_head(-0.18, 0, depth=0.02), (0.26, 0.08, 0.05)),
            part("FangL", "Cone", FANG, on_head(-0.19, -0.06, depth=-0.02), (0.045, 0.08, 0.04), (180, 0, 0)),
            part("FangR", "Cone", FANG, on_head(-0.19, 0.06, depth=-0.02), (0.045, 0.08, 0.04), (180, 0, 0)),
            part("Goatee", "Cone", DEMON_BLACK, (0, HEAD_Y - 0.43, 0.22), (0.1, 0.2, 0.08), (180, 0, 0)),
            horn("L"), horn("R")]
    # The left hand raised and open, beckoning; the right holds the trident.
    arm = group("Arm", (-0.44, 1.92, 0.05), (0, 0, 50), [
        part("Sleeve", "Capsule", "3A1E2A", (0, 0.3, 0), (0.24, 0.32, 0.24)),
        part("Cuff", "Cylinder", DEMON_RED, (0, 0.6, 0), (0.21, 0.03, 0.21)),
        part("Hand", "Sphere", DEMON_RED, (0, 0.74, 0), (0.2, 0.22, 0.12)),
        part("Claw", "Cone", DEMON_BLACK, (0, 0.9, 0.02), (0.06, 0.12, 0.06))])
    hand = group("ArmR", (0.44, 1.9, 0.05), (0, 0, 32), [
        part("Sleeve", "Capsule", "3A1E2A", (0, -0.3, 0), (0.24, 0.34, 0.24)),
        part("Hand", "Sphere", DEMON_RED, (0, -0.62, 0.05), (0.19, 0.2, 0.19))])
    trident = group("Trident", (0.55, 1.0, 0.24), (0, 0, -4), [
        part("Shaft", "Cylinder", DEMON_BLACK, (0, 0.45, 0), (0.07, 1.3, 0.07)),
        part("Guard", "Box", DEMON_RED, (0, 1.78, 0), (0.55, 0.07, 0.08)),
        part("Centre", "Cone", DEMON_RED, (0, 2.05, 0), (0.13, 0.5, 0.13)),
        part("ProngL", "Cone", DEMON_RED, (-0.25, 1.98, 0), (0.1, 0.38, 0.1), (0, 0, 8)),
        part("ProngR", "Cone", DEMON_RED, (0.25, 1.98, 0), (0.1, 0.38, 0.1), (0, 0, -8))])
    tail = [part("Tail%d" % i, "Sphere", DEMON_BLACK, (0.18 * i, 0.5 + 0.08 * i * i, -0.5 - 0.1 * i), 0.12)
            for i in range(5)]
    tail.append(part("Spade", "Cone", DEMON_RED, (0.95, 2.0, -0.95), (0.24, 0.28, 0.06), (0, 0, -30)))
    aura = [part("Aura", "Sphere", "FF3B3B24", (0, 1.6, -0.25), (2.3, 3.2, 1.2), material="Demon_Glow")]
    return figure(name, scale, body + face + [arm, hand, trident, bat_wing("L"), bat_wing("R")] + tail + aura)


def _count(node):
    return 1 + sum(_count(c) for c in node.get("children", []))


if __name__ == "__main__":
    for make in (god_figure, demon_figure):
        f = make(make.__name__, 1.0)
        print("%s: %d pieces" % (make.__name__, _count(f)))
