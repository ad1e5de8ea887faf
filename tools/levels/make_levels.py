#!/usr/bin/env python3
"""Writes the 50 level templates (assets/Prefab/Level/Level_<n>.json), the
animator graphs of their gates and figures (assets/Anim/Level*.json) and the
level materials, all from one seed.

    tools/levels/make_levels.py [--out DIR]   # write everything (under DIR instead of assets/)
    tools/levels/make_levels.py --check       # only compare with the files on disk

Templates whose number is a multiple of 5 are bonus levels: a short straight
track full of coins ending at the god and the demon figure. The others are
normal levels: a run from z = 0 to the end platform with side gates, rows of
angel and demon items, pools, obstacles, coin lines, maybe a key and a spin
wheel, and the two roads of the ending.
"""
import json
import math
import os
import random
import re
import sys

import playtest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import generator  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "character"))
import make_figures  # noqa: E402  the god and the demon figures

SEED = 20240611
LEVEL_COUNT = 50

LANES = (-2.0, 0.0, 2.0)
TRACK_HALF_WIDTH = 3.5
ITEM_HEIGHT = 0.8

# Palette. The sun and the ambient light together brighten a face turned up to
# them by about a third, so the large flat surfaces are authored darker than
# they should read on screen.
TRACK = "C7BCAB"
TRACK_ALT = "B8AC99"
TRIM = "A99C88"
TRIM_DARK = "8C7F6C"
STAIR_LIGHT = "B8B4C8"
STAIR_LIGHT_ALT = "ACA7BF"
STONE = "CFC6B8"
ANGEL_GOLD = "FFD34D"
ANGEL_PALE = "FBE7A1"
ANGEL_WHITE = "FFFFFF"
ANGEL_BLUE = "7FC8FF"
DEMON_RED = "D7263D"
DEMON_BLACK = "231A24"
DEMON_VIOLET = "6A2C91"
SKIN = "F6D7C3"
GRASS = "A6D98C"
GRASS_DARK = "86BF6E"
TRUNK = "9A6B4A"
LEAF = ("7CC47A", "9AD48A", "6FB58F", "B5DE8E")
BLOSSOM = ("FFD1DC", "FFE9A8", "FFFFFF")
CLOUD = "FFFFFF"

ANGEL, DEMON, HUMAN = 0, 1, 2          # ItemType / TargetPlayerType values
HEAD, WINGS, WEAPON = 0, 1, 2          # ItemParts values


# --- Writing --------------------------------------------------------------

def num(v):
    """Rounded to millimetres; whole numbers written as integers so files stay short and stable."""
    if isinstance(v, float):
        v = round(v, 3)
        if v == 0:
            return 0
        if v.is_integer():
            return int(v)
    return v


def vec(v):
    return [num(float(x)) for x in v]


_SHORT_LIST = re.compile(r"\[\s+([^\[\]{}]*?)\s+\]")


def dumps(data):
    """Indented JSON whose short lists of numbers or strings stay on one line."""
    text = json.dumps(data, indent=1, ensure_ascii=False)
    text = _SHORT_LIST.sub(lambda m: "[" + re.sub(r",\s+", ", ", m.group(1)) + "]", text)
    return text + "\n"


# --- Scene objects --------------------------------------------------------

def obj(name, pos=None, rot=None, scale=None, components=None, children=None, active=None, tag=None, layer=None):
    o = {"name": name}
    if active is False:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        o["position"] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        o["rotation"] = vec(rot)
    if scale is not None and any(abs(x - 1) > 1e-9 for x in scale):
        o["scale"] = vec(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = {k: (num(v) if isinstance(v, float) else v) for k, v in fields.items()}
    return c


def renderer(mesh, colour, material=""):
    fields = {"mesh": mesh}
    if material:
        fields["material"] = "Material/" + material
    if colour:
        fields["colour"] = colour
    return comp("MeshRenderer", **fields)


def shape(name, mesh, colour, pos=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), material="", children=None):
    return obj(name, pos, rot, scale, [renderer(mesh, colour, material)], children)


def box(name, colour, pos, size, rot=(0, 0, 0), material=""):
    return shape(name, "Box", colour, pos, size, rot, material)


def trigger_box(size, center=(0, 0, 0)):
    return comp("BoxCollider", isTrigger=True, center=vec(center), size=vec(size))


def spinner(children, speed=60.0, axis=(0, 1, 0)):
    """A child that turns slowly: pick-ups and decorations."""
    return obj("Spin", components=[comp("RotateProxy", dir=vec([a * speed for a in axis]))], children=children)


def bobbing(look, size=1.3):
    """The look floats up and down on its own animator."""
    look.setdefault("components", []).append(comp("Animator", controller="Anim/LevelBob"))
    if size != 1:
        look["scale"] = vec((size, size, size))
    return look


# --- Pick-up looks --------------------------------------------------------

def angel_look(part):
    """Round, haloed, gold-rimmed."""
    halo = shape("Halo", "Cylinder", ANGEL_GOLD, (0, 0.62, 0), (0.62, 0.025, 0.62))
    halo_hole = shape("HaloInner", "Cylinder", ANGEL_PALE, (0, 0.625, 0), (0.44, 0.03, 0.44))
    if part == HEAD:
        parts = [shape("Face", "Sphere", ANGEL_WHITE, (0, 0.1, 0), (0.6, 0.6, 0.6)),
                 shape("Cheek", "Sphere", ANGEL_BLUE, (0, 0.05, -0.22), (0.22, 0.22, 0.22)),
                 halo, halo_hole]
    elif part == WINGS:
        parts = [shape("Core", "Sphere", ANGEL_GOLD, (0, 0.1, 0), (0.28, 0.28, 0.28))]
        for side in (-1, 1):
            parts.append(shape("Wing" + ("L" if side < 0 else "R"), "Sphere", ANGEL_WHITE,
                               (0.38 * side, 0.2, 0), (0.62, 0.3, 0.16), (0, 0, -25 * side)))
            parts.append(shape("Tip" + ("L" if side < 0 else "R"), "Sphere", ANGEL_BLUE,
                               (0.62 * side, 0.36, 0), (0.26, 0.16, 0.12), (0, 0, -40 * side)))
        parts.append(halo)
    else:
        # A small lyre: two curved arms on a round base, a bar and three strings.
        parts = [shape("Base", "Sphere", ANGEL_GOLD, (0, -0.18, 0), (0.36, 0.2, 0.2)),
                 shape("ArmL", "Capsule", ANGEL_GOLD, (-0.2, 0.14, 0), (0.09, 0.2, 0.09), (0, 0, -18)),
                 shape("ArmR", "Capsule", ANGEL_GOLD, (0.2, 0.14, 0), (0.09, 0.2, 0.09), (0, 0, 18)),
                 shape("TipL", "Sphere", ANGEL_BLUE, (-0.3, 0.42, 0), (0.14, 0.14, 0.14)),
                 shape("TipR", "Sphere", ANGEL_BLUE, (0.3, 0.42, 0), (0.14, 0.14, 0.14)),
                 box("Bar", ANGEL_GOLD, (0, 0.36, 0), (0.6, 0.06, 0.08))]
        parts += [box("String%d" % i, ANGEL_WHITE, (x, 0.1, 0), (0.025, 0.5, 0.025))
                  for i, x in enumerate((-0.08, 0, 0.08))]
        parts.append(halo)
    return obj("Angel", children=[spinner(parts)])


def demon_look(part):
    """Spiky, horned, dark with a red glow."""
    horns = [shape("Horn" + ("L" if s < 0 else "R"), "Cone", DEMON_RED, (0.2 * s, 0.5, 0), (0.14, 0.36, 0.14),
                   (0, 0, -28 * s)) for s in (-1, 1)]
    # A faint violet haze, so the dark shape inside still reads; violet rather than red, so
    # that it stays apart from the angel's gold where red and gold look alike.
    glow = shape("Glow", "Sphere", "8A3FD140", (0, 0.1, 0), (0.9, 0.9, 0.9), material="Demon_Glow")
    if part == HEAD:
        parts = [shape("Face", "Sphere", DEMON_BLACK, (0, 0.1, 0), (0.6, 0.6, 0.6)),
                 shape("Eyes", "Box", DEMON_RED, (0, 0.16, -0.28), (0.3, 0.06, 0.04))] + horns + [glow]
    elif part == WINGS:
        parts = [shape("Core", "Sphere", DEMON_RED, (0, 0.1, 0), (0.28, 0.28, 0.28))]
        for s in (-1, 1):
            side = "L" if s < 0 else "R"
            parts.append(shape("Wing" + side, "Cone", DEMON_VIOLET, (0.42 * s, 0.18, 0), (0.3, 0.7, 0.08),
                               (0, 0, 70 * s)))
            parts.append(shape("Claw" + side, "Cone", DEMON_BLACK, (0.7 * s, 0.34, 0), (0.12, 0.3, 0.08),
                               (0, 0, -20 * s)))
        parts.append(glow)
    else:
        parts = [shape("Shaft", "Cylinder", DEMON_BLACK, (0, 0.05, 0), (0.08, 0.42, 0.08))]
        for i, x in enumerate((-0.16, 0, 0.16)):
            parts.append(shape("Prong%d" % i, "Cone", DEMON_RED, (x, 0.58, 0), (0.1, 0.3 if x else 0.36, 0.1)))
        parts.append(shape("Bar", "Box", DEMON_RED, (0, 0.42, 0), (0.44, 0.06, 0.08)))
        parts.append(glow)
    return obj("Demon", children=[spinner(parts)])


def item(index, side, part, x, z):
    """The looks are the item's direct children "Angel" and "Demon"."""
    return obj("Item_%d" % index, (x, ITEM_HEIGHT, z),
               components=[comp("Item", defaultType=side, type=side, part=part),
                           trigger_box((1.3, 1.6, 1.0), (0, 0.1, 0))],
               children=[part_ref(look_name(ANGEL, part), "Angel"), part_ref(look_name(DEMON, part), "Demon")])


PART_NAMES = {HEAD: "Head", WINGS: "Wings", WEAPON: "Weapon"}
PARTS_FOLDER = "Prefab/LevelParts/"


def look_name(side, part):
    return ("Angel" if side == ANGEL else "Demon") + PART_NAMES[part]


def part_ref(template, name=None, pos=None):
    """A shared piece, written once under the parts folder and placed by reference."""
    ref = {"template": PARTS_FOLDER + template}
    if name:
        ref["name"] = name
    if pos is not None:
        ref["position"] = vec(pos)
    return ref


def shared_parts():
    parts = {}
    for part in (HEAD, WINGS, WEAPON):
        parts[look_name(ANGEL, part)] = bobbing(angel_look(part))
        parts[look_name(DEMON, part)] = bobbing(demon_look(part))
    parts["TrackCoin"] = coin_template()
    parts["TrackKey"] = key_template()
    parts["Obstacle"] = obstacle_template()
    parts["GateAngel"] = gate(ANGEL)
    parts["GateDemon"] = gate(DEMON)
    parts["EndPlatform"] = end_platform_template()
    variant_rng = random.Random(SEED + 1)
    for v in range(TREE_VARIANTS):
        parts["Tree_%d" % v] = tree_template(variant_rng, v)
    for v in range(ISLAND_VARIANTS):
        parts["Island_%d" % v] = island_template(variant_rng, v)
    return parts


def coin_look(name, rim, face, mark):
    disc = [shape("Rim", "Cylinder", rim, (0, 0, 0), (0.62, 0.04, 0.62), (90, 0, 0)),
            shape("Face", "Cylinder", face, (0, 0, 0), (0.46, 0.05, 0.46), (90, 0, 0)),
            mark]
    return obj(name, children=[spinner(disc, 120)])


def coin(index, x, z, y=0.7):
    return part_ref("TrackCoin", "Coin_%d" % index, (x, y, z))


def coin_template():
    angel = coin_look("Angel", ANGEL_GOLD, ANGEL_PALE, shape("Mark", "Sphere", ANGEL_WHITE, (0, 0, 0), (0.16, 0.16, 0.12)))
    demon = coin_look("Demon", DEMON_RED, DEMON_BLACK, shape("Mark", "Cone", DEMON_RED, (0, 0, 0), (0.16, 0.2, 0.1)))
    return obj("Coin", components=[comp("Coin"), trigger_box((0.9, 0.9, 0.6))],
               children=[angel, demon])


def key(x, z):
    return part_ref("TrackKey", "Key", (x, 1.0, z))


def key_template():
    parts = [shape("Ring", "Cylinder", ANGEL_GOLD, (0, 0.25, 0), (0.34, 0.05, 0.34), (90, 0, 0)),
             shape("Hole", "Cylinder", "FFF3C4", (0, 0.25, 0), (0.16, 0.06, 0.16), (90, 0, 0)),
             box("Shaft", ANGEL_GOLD, (0, -0.12, 0), (0.09, 0.5, 0.06)),
             box("Bit1", ANGEL_GOLD, (0.1, -0.3, 0), (0.14, 0.07, 0.06)),
             box("Bit2", ANGEL_GOLD, (0.08, -0.16, 0), (0.1, 0.06, 0.06)),
             shape("Sparkle", "Sphere", "FFF6C8B0", (0, 0.05, 0), (0.9, 0.9, 0.9), material="Angel_Glow")]
    return obj("Key", components=[comp("Key"), trigger_box((1.0, 1.2, 0.8))],
               children=[bobbing(obj("Look", children=[spinner(parts, 90)]), 1.2)])


POOL_RIM = 0.1  # the rim's border beyond the trigger on each side


def angel_surface(width, length):
    """Sky water: pale blue with round cloud puffs along it."""
    parts = [box("Water", "A9DCFF", (0, 0.03, 0), (width - 0.1, 0.04, length - 0.1))]
    count = max(2, int(length / 1.4))
    for i in range(count):
        z = -length / 2 + (i + 0.5) * length / count
        x = (0.28 if i % 2 else -0.28) * width
        parts.append(shape("Puff%d" % i, "Sphere", ANGEL_WHITE, (x, 0.06, z),
                           (0.34 * width, 0.05, 0.55), material="Angel_White"))
    return obj("SurfaceAngel", children=parts)


def demon_surface(width, length):
    """Dark lava: near black with a red zigzag crack down its middle."""
    parts = [box("Lava", "3A0B1E", (0, 0.03, 0), (width - 0.1, 0.04, length - 0.1))]
    count = max(2, int(length / 0.9))
    step = length / count
    for i in range(count):
        z = -length / 2 + (i + 0.5) * step
        parts.append(box("Crack%d" % i, DEMON_RED, (0, 0.055, z), (0.1, 0.02, step * 1.35),
                         (0, 38 if i % 2 else -38, 0)))
    return obj("SurfaceDemon", children=parts)


def pool(index, side, x, z0, length, half_width):
    """A strip along the track. A gate can turn its side: the pool then shows the other
    side's surface ("SurfaceAngel" round cloud puffs on sky water, "SurfaceDemon" a red
    zigzag on dark lava) and its rising sparks change colour. The trigger is what the
    character feels, so the surface drawn over it is as wide."""
    colour = "FFFFFF" if side == ANGEL else "AB0000"
    z = z0 + length / 2
    width = 2 * half_width
    return obj("Pool_%d" % index, (x, 0, z),
               components=[comp("Pool", DefaultType=side, Type=side),
                           trigger_box((width, 0.2, length), (0, -0.1, 0)),
                           comp("ParticleSystem", duration=1.0, loop=True, startLifetime=1.0, startSpeed=1.2,
                                startSize=0.22, startColor=colour, rateOverTime=10.0 * half_width * length,
                                shape="sphere", shapeRadius=half_width - 0.1, gravityModifier=-0.05,
                                simulationSpace="local", playOnAwake=True, maxParticles=240)],
               children=[box("Rim", "B3ABC2", (0, 0.01, 0), (width + 2 * POOL_RIM, 0.04, length + 0.2)),
                         angel_surface(width, length), demon_surface(width, length)])


def obstacle(index, x, z):
    return part_ref("Obstacle", "Obstacle_%d" % index, (x, 0, z))


def obstacle_template():
    """A low stone wall with spikes filling one lane."""
    parts = [box("Block", "8E8378", (0, 0.45, 0), (1.9, 0.9, 0.7)),
             box("Cap", "6E6760", (0, 0.93, 0), (2.0, 0.12, 0.8))]
    for i, sx in enumerate((-0.6, 0, 0.6)):
        parts.append(shape("Spike%d" % i, "Cone", "4A4046", (sx, 1.3, 0), (0.34, 0.62, 0.34)))
    parts.append(box("Warn", DEMON_RED, (0, 0.45, -0.36), (1.6, 0.14, 0.02)))
    return obj("Obstacle",
               components=[comp("Obstacle"), trigger_box((1.8, 1.4, 0.7), (0, 0.7, 0))], children=parts)


def gate_at(side, x, z):
    return part_ref("GateAngel" if side == ANGEL else "GateDemon", None, (x, 0, z))


def gate(side):
    """Half the track wide: an arch of the side's colours with its symbol on top."""
    angel = side == ANGEL
    # The demon half is dark where the angel half is light, so the halves part by lightness too.
    post, beam, panel = (ANGEL_WHITE, ANGEL_GOLD, "BFE6FF80") if angel else (DEMON_BLACK, DEMON_RED, "3A0B1E90")
    parts = []
    for s in (-1, 1):
        parts.append(shape("Post" + ("L" if s < 0 else "R"), "Cylinder", post, (1.6 * s, 1.3, 0), (0.28, 1.3, 0.28)))
        parts.append(shape("Foot" + ("L" if s < 0 else "R"), "Box", beam, (1.6 * s, 0.1, 0), (0.5, 0.2, 0.5)))
    parts.append(box("Beam", beam, (0, 2.7, 0), (3.6, 0.3, 0.34)))
    parts.append(box("Panel", panel, (0, 1.3, 0), (3.0, 2.4, 0.05), material="Glass"))
    # Each half's sign on its glass as well: a big ring for the angel, a downward spike for the demon.
    if angel:
        parts += [shape("Sign", "Cylinder", ANGEL_GOLD, (0, 1.45, -0.04), (1.3, 0.03, 1.3), (90, 0, 0)),
                  shape("SignInner", "Cylinder", "DDF1FF", (0, 1.45, -0.05), (1.0, 0.03, 1.0), (90, 0, 0))]
    else:
        parts += [shape("Sign", "Cone", DEMON_RED, (0, 1.35, -0.04), (0.9, 1.3, 0.06), (0, 0, 180)),
                  shape("SignL", "Cone", DEMON_VIOLET, (-0.85, 1.9, -0.04), (0.35, 0.8, 0.05), (0, 0, 200)),
                  shape("SignR", "Cone", DEMON_VIOLET, (0.85, 1.9, -0.04), (0.35, 0.8, 0.05), (0, 0, 160))]
    if angel:
        parts += [shape("Halo", "Cylinder", ANGEL_GOLD, (0, 3.35, 0), (0.9, 0.05, 0.9), (90, 0, 0)),
                  shape("HaloInner", "Cylinder", ANGEL_BLUE, (0, 3.35, -0.01), (0.62, 0.06, 0.62), (90, 0, 0)),
                  shape("WingL", "Sphere", ANGEL_WHITE, (-0.9, 3.1, 0), (1.0, 0.4, 0.15), (0, 0, 20)),
                  shape("WingR", "Sphere", ANGEL_WHITE, (0.9, 3.1, 0), (1.0, 0.4, 0.15), (0, 0, -20))]
    else:
        parts += [shape("Skull", "Sphere", DEMON_BLACK, (0, 3.2, 0), (0.7, 0.6, 0.4)),
                  shape("HornL", "Cone", DEMON_RED, (-0.45, 3.55, 0), (0.26, 0.8, 0.26), (0, 0, 35)),
                  shape("HornR", "Cone", DEMON_RED, (0.45, 3.55, 0), (0.26, 0.8, 0.26), (0, 0, -35)),
                  box("Eyes", DEMON_RED, (0, 3.25, -0.2), (0.4, 0.08, 0.04))]
    name = "Door_Angel" if angel else "Door_Demon"
    return obj(name, components=[comp("Door", DoorType=side), trigger_box((3.4, 3.0, 0.6), (0, 1.5, 0))],
               children=parts)


# --- Scenery --------------------------------------------------------------

TREE_VARIANTS = 8
ISLAND_VARIANTS = 4


def tree_template(rng, variant):
    h = rng.uniform(1.6, 2.6)
    leaf = LEAF[variant % len(LEAF)]
    kind = variant % 3
    if kind == 0:
        crown = [shape("Crown", "Sphere", leaf, (0, h + 0.5, 0), (1.6, 1.4, 1.6)),
                 shape("Crown2", "Sphere", leaf, (0.35, h + 1.1, 0.1), (1.0, 0.9, 1.0))]
        if variant % 2 == 0:
            crown.append(shape("Blossom", "Sphere", BLOSSOM[variant % 3], (-0.4, h + 0.9, -0.35), (0.4, 0.4, 0.4)))
    elif kind == 1:
        crown = [shape("Cone1", "Cone", leaf, (0, h + 0.2, 0), (1.7, 1.6, 1.7)),
                 shape("Cone2", "Cone", leaf, (0, h + 1.0, 0), (1.2, 1.3, 1.2))]
    else:
        crown = [shape("Puff%d" % i, "Sphere", leaf, (0.5 * math.cos(i * 2.1), h + 0.4 + 0.3 * i, 0.5 * math.sin(i * 2.1)),
                       (0.9, 0.8, 0.9)) for i in range(3)]
    trunk = shape("Trunk", "Cylinder", TRUNK, (0, h / 2, 0), (0.24, h / 2, 0.24))
    return obj("Tree", children=[trunk] + crown)


def island_template(rng, variant):
    """A floating patch of grass beside the track."""
    r = 2.0 + 0.4 * variant
    ground = [shape("Grass", "Cylinder", GRASS if variant % 2 == 0 else GRASS_DARK, (0, -0.2, 0), (r * 2, 0.2, r * 2)),
              shape("Rock", "Cone", "BDB2A3", (0, -1.3, 0), (r * 1.9, 1.8, r * 1.9), (180, 0, 0))]
    if variant % 2 == 1:
        ground.append(shape("Stone", "Sphere", STONE, (0.8, 0.05, -0.6), (0.6, 0.4, 0.5)))
    return obj("Island", children=ground)


def tree(rng, index, pos):
    s = rng.uniform(0.8, 1.2)
    ref = part_ref("Tree_%d" % rng.randrange(TREE_VARIANTS), "Tree_%d" % index, pos)
    ref["scale"] = vec((s, s, s))
    return ref


def island(rng, index, x, z):
    return part_ref("Island_%d" % rng.randrange(ISLAND_VARIANTS), "Island_%d" % index, (x, rng.uniform(-1.2, -0.4), z))


def crystal(index, pos, angel=True):
    colour, glow = (ANGEL_BLUE, "Angel_Glow") if angel else (DEMON_VIOLET, "Demon_Glow")
    parts = [shape("Top", "Cone", colour, (0, 0.45, 0), (0.6, 0.9, 0.6)),
             shape("Bottom", "Cone", colour, (0, -0.45, 0), (0.6, 0.9, 0.6), (180, 0, 0)),
             shape("Aura", "Sphere", None, (0, 0, 0), (1.3, 1.6, 1.3), material=glow)]
    return obj("Crystal_%d" % index, pos, components=[comp("RotateProxy", dir=[0, 45, 0])], children=parts)


# The rings hang over the middle of the track, high enough that the follow
# camera (5.8 above the character) passes under their lower edge instead of
# through the disc.
RING_HEIGHT = 8.2


def ring_decoration(index, pos):
    return obj("Ring_%d" % index, pos, components=[comp("RotateProxy", dir=[0, 30, 0])],
               children=[shape("Ring", "Cylinder", ANGEL_GOLD, (0, 0, 0), (2.2, 0.05, 2.2), (90, 0, 0)),
                         shape("Inner", "Cylinder", "FFF6E0", (0, 0, 0), (1.8, 0.06, 1.8), (90, 0, 0))])


def cloud_pieces(rng, length, count):
    """Single puffs, each its own renderer, so the level type can recolour every piece."""
    pieces = []
    for i in range(count):
        side = -1 if i % 2 == 0 else 1
        x = side * rng.uniform(6, 16)
        z = rng.uniform(-5, length + 10)
        y = rng.uniform(-3.5, -1.5)
        s = rng.uniform(1.6, 3.4)
        pieces.append(shape("Puff_%d" % i, "Sphere", None, (x, y, z), (s * 1.6, s * 0.6, s), material="yun 1"))
    return pieces


def yunlu(rng, length):
    # Motes rising from the clouds beside the track, clear of the lanes.
    glow = obj("Glow", (0, -2.5, length / 2), components=[
        comp("ParticleSystem", duration=2.0, loop=True, startLifetime=4.0, startSpeed=0.6, startSize=0.1,
             startColor="FFFFFF", rateOverTime=10.0, shape="sphere", shapeRadius=12.0, gravityModifier=-0.03,
             simulationSpace="local", playOnAwake=True, maxParticles=60)])
    return obj("Yunlu", children=[glow, obj("Cloud", children=cloud_pieces(rng, length, 18))])


def track(length, start=-6.0):
    """Tiles of two tones so the run shows its speed, with raised trims."""
    tiles = []
    z = start
    i = 0
    while z < length:
        seg = min(4.0, length - z)
        tiles.append(box("Tile_%d" % i, TRACK if i % 2 == 0 else TRACK_ALT, (0, -0.25, z + seg / 2),
                         (TRACK_HALF_WIDTH * 2, 0.5, seg)))
        z += seg
        i += 1
    total = length - start
    mid = (length + start) / 2
    trims = [box("TrimL", TRIM, (-TRACK_HALF_WIDTH - 0.15, -0.15, mid), (0.3, 0.5, total)),
             box("TrimR", TRIM, (TRACK_HALF_WIDTH + 0.15, -0.15, mid), (0.3, 0.5, total)),
             box("Under", TRIM_DARK, (0, -0.75, mid), (TRACK_HALF_WIDTH * 2 + 0.6, 0.5, total))]
    lane_marks = []
    for lx in (-1.0, 1.0):
        for j, mz in enumerate(range(int(start) + 2, int(length) - 1, 6)):
            lane_marks.append(box("Mark_%d_%d" % (0 if lx < 0 else 1, j), TRIM, (lx, 0.005, mz + 1), (0.08, 0.01, 2.0)))
    return obj("Road", children=tiles + trims + lane_marks)


# --- The end platform -------------------------------------------------------

class EndLayout:
    """World positions of the ending; the platform's own origin is chosen so that
    the demon figure's fixed end position lands just behind the hell gate."""
    STEPS = 12
    DEMON_END = (0, -38.64, -4.63)   # local position the demon figure climbs to
    GOD_RISE = 35.0                  # local z the god figure glides forward

    def __init__(self, length):
        self.start = length
        self.door = length + 6
        self.end = length + 10
        self.run = 15.0              # z covered by the stairs
        self.rise = 5.4
        self.heaven = (0, self.rise, self.end + self.run)
        self.hell = (0, -self.rise, self.end + self.run)
        self.heaven_gate_z = self.heaven[2] + 3.5
        self.hell_gate_z = self.hell[2] + 3.5
        demon_final = (0, self.hell[1] + 0.1, self.hell_gate_z + 3.0)
        self.origin = tuple(demon_final[i] - self.DEMON_END[i] for i in range(3))
        self.demon_final = demon_final
        # The god glides in over the close-up camera's head, high enough to pass
        # above its line of sight to the character, and lands standing on the
        # gate's lintel (its top is 5.05 above the floor) in front of the sun.
        self.god_final = (0, self.rise + 5.1, self.heaven_gate_z)

    def local(self, p):
        return tuple(p[i] - self.origin[i] for i in range(3))


# The stairs read as stairs from behind and above: a pale tread, a darker riser
# (the sun lights the treads, the risers face the camera in shade), a bright
# nosing on every front edge and a stringer down each side.
HEAVEN_TREAD = ("DCD7EA", "D0CAE2")
HEAVEN_RISER = "8E86AD"
HEAVEN_STRINGER = "B6AFCF"
HELL_TREAD = ("4A2C38", "3E2430")
HELL_BLOCK = "24141C"
HELL_NOSING = "FF5A2A"


def step_nodes(e, up):
    """Steps along the straight line from "End" to the top (or bottom) of the road."""
    steps = []
    dz = e.run / e.STEPS
    dy = e.rise / e.STEPS
    for i in range(e.STEPS):
        zc = e.end + (i + 0.5) * dz
        if up:
            top = (i + 1) * dy
            pos = e.local((0, top, zc))
            children = [box("Tread", HEAVEN_TREAD[i % 2], (0, -0.06, 0.02), (5.0, 0.12, dz + 0.04)),
                        box("Nosing", ANGEL_GOLD, (0, -0.04, -dz / 2 + 0.05), (5.06, 0.1, 0.12)),
                        box("Riser", HEAVEN_RISER, (0, -0.12 - dy / 2, -dz / 2 + 0.04), (4.9, dy, 0.08)),
                        box("Fill", HEAVEN_STRINGER, (0, -0.3 - top / 2, 0.05), (4.8, top, dz)),
                        box("StringerL", HEAVEN_STRINGER, (-2.55, -0.3 - top / 2 + 0.2, 0), (0.12, top + 0.4, dz + 0.02)),
                        box("StringerR", HEAVEN_STRINGER, (2.55, -0.3 - top / 2 + 0.2, 0), (0.12, top + 0.4, dz + 0.02))]
            steps.append(obj("Step_%d" % i, pos, children=children))
        else:
            # Grown to (1, 2, 2): built at half height and depth. Going down, the risers face
            # away from the camera, so each step is a block to the pit with a glowing nosing.
            top = -(i + 1) * dy
            pos = e.local((0, top, zc))
            depth_to_pit = (e.rise + top) / 2 + 0.1
            children = [box("Tread", HELL_TREAD[i % 2], (0, -0.04, 0), (5.0, 0.08, dz / 2 + 0.01)),
                        box("Nosing", HELL_NOSING, (0, -0.02, -dz / 4 + 0.03), (5.06, 0.05, 0.06)),
                        box("Block", HELL_BLOCK, (0, -0.08 - depth_to_pit / 2, 0), (4.9, depth_to_pit, dz / 2)),
                        box("EdgeL", DEMON_RED, (-2.52, -0.03, 0), (0.05, 0.06, dz / 2)),
                        box("EdgeR", DEMON_RED, (2.52, -0.03, 0), (0.05, 0.06, dz / 2))]
            steps.append(obj("Step_%d" % i, pos, scale=(1, 2, 2), children=children))
    return steps


def gate_leaves(name, colour, trim, pos, controller):
    leaves = []
    for s in (-1, 1):
        side = "L" if s < 0 else "R"
        leaf = box("Panel", colour, (-0.9 * s, 2.0, 0), (1.8, 4.0, 0.2))
        leaves.append(obj("Leaf" + side, (1.8 * s, 0, 0), children=[leaf, box("Trim", trim, (-0.9 * s, 4.05, 0), (1.9, 0.12, 0.25))]))
    frame = [shape("PillarL", "Cylinder", trim, (-2.2, 2.3, 0), (0.5, 2.3, 0.5)),
             shape("PillarR", "Cylinder", trim, (2.2, 2.3, 0), (0.5, 2.3, 0.5)),
             box("Lintel", trim, (0, 4.8, 0), (5.2, 0.5, 0.7))]
    return obj(name, pos, components=[comp("Animator", controller=controller)],
               children=leaves + frame)


def angel_figure(name, scale):
    return make_figures.god_figure(name, scale)


def demon_figure(name, scale):
    return make_figures.demon_figure(name, scale)


def light_rays(name, pos, inner, count, colour_material, turn=6.0):
    """Soft rays fanning out from a centre: long thin glowing petals, alternately long
    and short, turning slowly."""
    rays = []
    for i in range(count):
        a = 2 * math.pi * i / count
        length = 5.0 if i % 2 == 0 else 3.2
        r = inner + length / 2
        rays.append(shape("Ray_%d" % i, "Sphere", None, (r * math.cos(a), r * math.sin(a), 0.1),
                          (0.55 if i % 2 == 0 else 0.4, length, 0.02), (0, 0, math.degrees(a) - 90),
                          material=colour_material))
    return obj(name, pos, components=[comp("RotateProxy", dir=[0, 0, turn])], children=rays)


def rising_motes(name, pos, colour, radius, rate, size, lift, life=2.5):
    return obj(name, pos, components=[
        comp("ParticleSystem", duration=2.0, loop=True, startLifetime=life, startSpeed=0.4, startSize=size,
             startColor=colour, rateOverTime=rate, shape="sphere", shapeRadius=radius, gravityModifier=-lift,
             simulationSpace="local", playOnAwake=True, maxParticles=int(rate * 3))])


def heaven_glory(e):
    """Behind the heaven gate: a low sun with a halo of soft rays turning about it, the
    god landing in front of it, and motes of light rising around the gate."""
    L = e.local
    centre = (0, e.rise + 3.6, e.heaven_gate_z + 9)
    return [shape("Sun", "Sphere", None, L(centre), (9, 9, 0.5), material="Angel_Glow"),
            shape("SunCore", "Sphere", None, L((0, e.rise + 3.6, e.heaven_gate_z + 8.7)), (5, 5, 0.3),
                  material="Angel_Glow"),
            light_rays("HaloRing", L((0, e.rise + 3.6, e.heaven_gate_z + 8.8)), 4.4, 16, "Angel_Glow"),
            rising_motes("Sparkles", L((0, e.rise + 2.0, e.heaven_gate_z)), "FFF3B0", 3.5, 24, 0.16, 0.06)]


def hell_fire(e):
    """Around the hell gate: a fire burning behind the doors, seen through the doorway
    and over the lintel, flames on both pillars, horns on the lintel, a red glare
    behind it all, lava seams in the pit floor and black spikes along its sides."""
    L = e.local
    floor_y = -e.rise
    gz = e.hell_gate_z
    parts = [shape("Glare", "Sphere", None, L((0, floor_y + 2.6, gz + 9)), (8, 8, 0.5), material="Demon_Glow"),
             # the fire behind the doors: a bright glowing wall of it and flames licking up
             # (low, so that the demon rising behind it shows his face above the flames)
             shape("FireWall", "Sphere", None, L((0, floor_y + 0.9, gz + 1.2)), (4.0, 2.2, 0.3),
                   material="Demon_Glow"),
             box("Embers", "FF7A1F", L((0, floor_y + 0.05, gz + 1.4)), (3.6, 0.1, 1.2)),
             rising_motes("Fire", L((0, floor_y + 0.3, gz + 1.3)), "FF8A2A", 1.5, 16, 0.26, 0.08, life=1.0),
             box("Threshold", DEMON_RED, L((0, floor_y + 0.04, gz - 0.45)), (4.6, 0.08, 0.3))]
    for s in (-1, 1):
        side = "L" if s < 0 else "R"
        parts.append(rising_motes("Flame" + side, L((2.2 * s, floor_y + 4.9, gz)), "FF6A1F", 0.35, 24,
                                  0.32, 0.12, life=1.0))
        parts.append(shape("Horn" + side, "Cone", DEMON_BLACK, L((1.9 * s, floor_y + 5.55, gz)), (0.35, 1.1, 0.35),
                           (0, 0, -s * 28)))
        parts.append(shape("HornTip" + side, "Cone", DEMON_RED, L((2.18 * s, floor_y + 6.1, gz)), (0.16, 0.35, 0.16),
                           (0, 0, -s * 40)))
        parts.append(box("Lava" + side, "F0541E", L((2.6 * s, floor_y - 0.02, e.hell[2] + 4)), (0.3, 0.06, 7.6)))
        for i in range(6):
            z = e.hell[2] + 0.8 + i * 1.3
            parts.append(shape("Spike%s_%d" % (side, i), "Cone", DEMON_BLACK, L((3.7 * s, floor_y + 0.5, z)),
                               (0.45, 1.0 + 0.35 * (i % 2), 0.45)))
    return parts


def end_platform(length):
    """The platform is the same on every level; only where it stands changes."""
    e = EndLayout(length)
    return part_ref("EndPlatform", "tai_4 (1)", e.origin), e


def end_platform_template():
    # Every position below is relative to the platform's origin, so any length gives the same tree.
    e = EndLayout(0.0)
    rng = random.Random(SEED + 2)
    L = e.local
    floor = [box("Floor", TRACK, L((0, -0.25, (e.start + e.end) / 2 + 0.5)), (8.0, 0.5, e.end - e.start + 1)),
             box("FloorTrim", ANGEL_PALE, L((0, -0.2, e.start + 0.1)), (8.2, 0.44, 0.25)),
             box("Base", TRIM_DARK, L((0, -0.8, (e.start + e.end) / 2 + 0.5)), (8.4, 0.6, e.end - e.start + 1.2))]
    for s in (-1, 1):
        floor.append(shape("Lamp" + ("L" if s < 0 else "R"), "Cylinder", STONE, L((3.6 * s, 0.8, e.door)), (0.35, 0.8, 0.35)))
        floor.append(shape("LampTop" + ("L" if s < 0 else "R"), "Sphere", ANGEL_PALE, L((3.6 * s, 1.8, e.door)), (0.5, 0.5, 0.5)))

    top_z0 = e.heaven[2]
    heaven_top = [box("TopFloor", STAIR_LIGHT, L((0, e.rise - 0.2, top_z0 + 4)), (8, 0.4, 8)),
                  box("TopTrim", ANGEL_GOLD, L((0, e.rise - 0.15, top_z0 + 0.05)), (8.1, 0.32, 0.2))]
    # The roads sit at the platform's origin, so their children keep platform coordinates.
    heaven_road = obj("HeavenRoad", active=False, children=[
        obj("RoadRoot", children=step_nodes(e, True)),
        gate_leaves("men", ANGEL_WHITE, ANGEL_GOLD, L((0, e.rise, e.heaven_gate_z)), "Anim/LevelGate")]
        + heaven_top + heaven_glory(e))
    hell_floor = [box("PitFloor", "2A1A22", L((0, -e.rise - 0.2, e.hell[2] + 4)), (8, 0.4, 8)),
                  box("PitTrim", DEMON_RED, L((0, -e.rise - 0.15, e.hell[2] + 0.05)), (8.1, 0.32, 0.2))]
    hell_road = obj("HellRoad", active=False, children=[
        obj("RoadRoot", children=step_nodes(e, False)),
        gate_leaves("men_diyu", DEMON_BLACK, DEMON_RED, L((0, -e.rise, e.hell_gate_z)), "Anim/LevelGate")]
        + hell_floor + hell_fire(e))

    god_start = (e.god_final[0], e.god_final[1], e.god_final[2] - e.GOD_RISE)
    demon_start = (e.demon_final[0], e.demon_final[1] - 9.0, e.demon_final[2])
    god = obj("God", L(god_start), active=False, children=[angel_figure("God", 1.15)])
    # Small enough that his horns stay below the lintel as the close-up looks down at him.
    demon = obj("Demon", L(demon_start), active=False, children=[demon_figure("emo_666", 1.2)])

    heaven_clouds = obj("Cloud", active=False, children=[
        shape("Puff_%d" % i, "Sphere", CLOUD, L((x, e.rise - 0.6 + rng.uniform(-0.3, 0.5), z)), (s * 1.7, s * 0.7, s))
        for i, (x, z, s) in enumerate([(-4.5, top_z0 + 1, 2.2), (4.6, top_z0 + 2, 2.4), (-5.5, top_z0 + 6, 2.8),
                                       (5.2, top_z0 + 7, 2.6), (-2.5, top_z0 + 11, 3.0), (2.8, top_z0 + 12, 3.2),
                                       (0, top_z0 + 14, 3.6), (-6.5, e.end + 4, 2.0), (6.4, e.end + 5, 2.0)])])

    children = floor + [
        obj("Start", L((0, 0, e.start))),
        obj("Door", L((0, 0, e.door)), active=True),
        obj("End", L((0, 0, e.end))),
        obj("Heaven", L(e.heaven)),
        obj("Hell", L(e.hell)),
        heaven_road,
        hell_road,
        heaven_clouds,
        god,
        demon,
        # The close-up camera is narrow (40 degrees, portrait). At the heaven gate it
        # stands low behind the character, looking a little up, so that she (wherever
        # from 90 % of the way up to the top she stops), the opened gate and the god on
        # its lintel share the picture; the god's glide passes above its line of sight.
        obj("AngelCamera", L((0, e.rise + 2.6, e.end + 1.5)), (-2, 0, 0)),
        # The hell ending tilts the close-up down to 20 degrees: from here she stands
        # in the lower third and the gate with the demon rising behind it above her.
        obj("DemonCamera", L((0, -e.rise + 8.0, e.end + 0.5)), (20, 0, 0)),
        # The cloud sea reaches back over the longest track.
        obj("Plane", L((0, -9, -70)), scale=(40, 1, 40), components=[renderer("Plane", None, "yunhai")]),
    ]
    return obj("tai_4 (1)", children=children)


# --- Spin wheel place -------------------------------------------------------

WHEEL_RADIUS = 2.2
WHEEL_SLOTS = 8
# The spin table alternates angel and demon coins, so the slots alternate the sides' colours;
# each side has two shades so neighbours of one side still differ.
SLOT_COLOURS = (ANGEL_GOLD, DEMON_RED, ANGEL_BLUE, DEMON_VIOLET)
SLOT_TEXT = ("5A3A00", ANGEL_WHITE, "1E4C78", ANGEL_WHITE)
SLOT_COIN = (("FFE680", "C08A1E"), ("F25A6E", DEMON_BLACK))
BULBS = 16


def wheel_slot(i):
    """One slot label: its wedge (a flattened cone, apex at the hub), a coin of its side, the amount and
    the peg on its leading edge. Slot i sits at -45 * (i - 1) degrees, slot 1 under the pointer."""
    angle = -360.0 / WHEEL_SLOTS * (i - 1)
    half = math.radians(180.0 / WHEEL_SLOTS)
    chord = 2 * WHEEL_RADIUS * math.tan(half)
    face, rim = SLOT_COIN[i % 2]
    wedge = shape("Wedge", "Cone", SLOT_COLOURS[i % 4], (0, WHEEL_RADIUS / 2, 0.02), (chord, WHEEL_RADIUS, 0.04),
                  (0, 0, 180))
    coin_mark = shape("Coin", "Cylinder", rim, (0, 0.95, -0.03), (0.34, 0.03, 0.34), (90, 0, 0), children=[
        shape("Face", "Cylinder", face, (0, -0.6, 0), (0.78, 0.6, 0.78))])
    label = obj("txtCount", (0, 1.55, -0.06),
                components=[comp("TextMesh3D", text="x2", color=SLOT_TEXT[i % 4], fontSize=64, characterSize=0.008)])
    peg_at = (WHEEL_RADIUS * math.sin(half), WHEEL_RADIUS * math.cos(half) - 0.1, -0.04)
    peg = shape("Peg", "Sphere", ANGEL_WHITE, peg_at, (0.14, 0.14, 0.14))
    return obj("Slot_%d" % i, rot=(0, 0, angle), children=[wedge, coin_mark, label, peg])


def wheel_bulbs():
    """Lights around the rim, gold and white by turns; they stay still while the wheel turns."""
    bulbs = []
    for k in range(BULBS):
        a = 2 * math.pi * k / BULBS
        r = WHEEL_RADIUS + 0.3
        bulbs.append(shape("Bulb_%d" % k, "Sphere", ANGEL_WHITE if k % 2 else "FFE680",
                           (r * math.sin(a), r * math.cos(a), 0.02), (0.16, 0.16, 0.16)))
    return obj("Bulbs", children=bulbs)


def spin_wheel(z):
    # Every child of "spin" is a slot label; the back, the rim and the stand stay still behind them.
    wheel = obj("spin", children=[wheel_slot(i) for i in range(WHEEL_SLOTS)])
    disc = [shape("Back", "Cylinder", "FFF6E0", (0, 0, 0.1), (2 * WHEEL_RADIUS + 0.1, 0.06, 2 * WHEEL_RADIUS + 0.1),
                  (90, 0, 0)),
            shape("Rim", "Cylinder", DEMON_VIOLET, (0, 0, 0.14), (2 * WHEEL_RADIUS + 0.9, 0.05, 2 * WHEEL_RADIUS + 0.9),
                  (90, 0, 0)),
            shape("RimGold", "Cylinder", ANGEL_GOLD, (0, 0, 0.12),
                  (2 * WHEEL_RADIUS + 0.35, 0.05, 2 * WHEEL_RADIUS + 0.35), (90, 0, 0)),
            wheel_bulbs()]
    stand = [box("PostL", STONE, (-2.55, -1.75, 0.3), (0.35, 3.5, 0.35)),
             box("PostR", STONE, (2.55, -1.75, 0.3), (0.35, 3.5, 0.35)),
             box("FootL", TRIM, (-2.55, -3.45, 0.3), (0.8, 0.12, 0.8)),
             box("FootR", TRIM, (2.55, -3.45, 0.3), (0.8, 0.12, 0.8)),
             # The pointer over the top slot: a red arrow with a gold cap.
             shape("Pointer", "Cone", DEMON_RED, (0, WHEEL_RADIUS + 0.25, -0.12), (0.5, 0.7, 0.14), (180, 0, 0)),
             shape("PointerCap", "Sphere", ANGEL_GOLD, (0, WHEEL_RADIUS + 0.6, -0.14), (0.3, 0.3, 0.16))]
    hub = shape("Cylinder003", "Cylinder", ANGEL_GOLD, (0, 0, -0.05), (0.7, 0.12, 0.7), (90, 0, 0), children=[
        shape("Star", "Sphere", ANGEL_WHITE, (0, 0.6, 0), (0.45, 0.4, 0.45))])
    return obj("SpinProxy", (0, 3.2, z), components=[comp("SpinProxy"), trigger_box((7.0, 3.0, 1.0), (0, -1.7, -0.6))],
               children=[wheel, hub, obj("targetCamera", (0, 1.4, -10.5), (5, 0, 0))] + disc + stand)


# --- Level layouts ----------------------------------------------------------

SHORTEST_RUN, LONGEST_RUN = 75.0, 150.0  # about 25 s and at most 50 s at the walk speed


def normal_length(n, rng):
    base = SHORTEST_RUN + (min(n, 30) - 1) * ((LONGEST_RUN - SHORTEST_RUN) / 29.0)
    return round(min(base + rng.uniform(-3, 3), LONGEST_RUN), 1)


def obstacle_count(n):
    if n < 3:
        return 0
    return min(5, 2 + (n - 3) // 8)


POOL_REACH = 0.6      # share of the rows, from the gates, that may hold pools
OBSTACLE_FROM = 0.45  # share of the rows before the first obstacle
# A pool lies along an edge of the track, its rim reaching the track's edge.
# A drifter who holds its line in the picked side's pool gains up to 1.5 from
# it alone, and that is how nearly every careless run that opens the gate does
# it. A narrow strip is a place a careful player steers to on purpose (the
# bot's reach, 2.5 from the middle, is just inside it) where a drifter's spot
# falls one time in fifty, against one in six on a wide pool. The first ten
# levels keep the wide pools they were drawn with: the scripted runs in
# tests/app walk levels 1 and 4 step by step.
WIDE_POOL_HALF, NARROW_POOL_HALF = 0.9, 0.5
NARROW_POOLS_FROM = 11
SECOND_ITEM_SHARE = 0.4  # rows whose free lane holds a second pick-up of the picked side


class Layout:
    """Places a normal level's pick-ups in lanes along z and remembers what it placed."""

    def __init__(self, n, rng, length):
        self.n, self.rng, self.length = n, rng, length
        self.items, self.coins, self.pools, self.obstacles = [], [], [], []
        self.gates, self.key, self.spin_z = [], None, None
        self.good_lane = []  # (z, lane) of the template-angel pick-ups the careful line takes

    def coin_line(self, lane, z0, count, spacing=1.3):
        for i in range(count):
            self.coins.append((lane, z0 + i * spacing))
        return z0 + count * spacing

    def build(self):
        rng = self.rng
        gate_z = rng.uniform(16, 22)
        angel_left = self.n % 2 == 1
        self.gates = [(ANGEL, -1.75 if angel_left else 1.75, gate_z), (DEMON, 1.75 if angel_left else -1.75, gate_z)]
        # A taste of both sides before the gates.
        self.coin_line(0.0, 3.0, 5)
        first = rng.choice([-2.0, 2.0])
        self.items.append((ANGEL, rng.choice([HEAD, WEAPON]), first, gate_z - 7))
        self.items.append((DEMON, rng.choice([HEAD, WEAPON]), -first, gate_z - 7))
        if self.length > 90:
            self.items.append((ANGEL, WINGS, -first, gate_z - 3.5))
            self.items.append((DEMON, WINGS, first, gate_z - 3.5))

        if self.n % 4 == 2 and self.n >= 2:
            self.spin_z = round(self.length * 0.55, 1)
        self.rows(gate_z + 6)
        self.place_key()

    def part_plan(self, rows):
        """The careful line's parts: enough for a full look, wings most often."""
        plan = [WINGS] * 10 + [HEAD] * 5 + [WEAPON] * 5
        self.rng.shuffle(plan)
        return plan[:rows] if rows < len(plan) else plan + [self.rng.choice([HEAD, WINGS, WEAPON])
                                                            for _ in range(rows - len(plan))]

    def rows(self, z):
        slots = self.row_slots(z)
        pool_rows = self.pool_rows(slots)
        obstacle_rows = self.obstacle_rows(slots, pool_rows)
        plan = self.part_plan(len(slots))
        lane = self.rng.choice(LANES)
        for i, zr in enumerate(slots):
            if i in pool_rows:
                lane = self.pool_row(zr, lane)
                continue
            lane = self.item_row(zr, lane, plan[i], i in obstacle_rows)

    def row_slots(self, z):
        rng = self.rng
        end = self.length - 6
        spin_gap = (self.spin_z - 4, self.spin_z + 5) if self.spin_z else None
        slots = []
        while z < end:
            if spin_gap and spin_gap[0] - 3 < z < spin_gap[1]:
                z = spin_gap[1] + 1
                continue
            slots.append(z)
            z += rng.uniform(5, 8) if self.length > 100 else rng.uniform(4.5, 6.5)
        return slots

    def pool_rows(self, slots):
        """Pools sit in the first part of the track, never two rows running: a pool
        near the end would decide the ending on its own."""
        last = max(2, int(len(slots) * POOL_REACH))
        count = min(2 if self.length < 110 else 3, max(1, (last - 1) // 2))
        for _ in range(50):
            rows = sorted(self.rng.sample(range(1, last), count))
            if all(b - a > 1 for a, b in zip(rows, rows[1:])):
                return set(rows)
        return {1}

    def obstacle_rows(self, slots, pool_rows):
        """Obstacles wait in the later part, where they undo what a drifter has gathered."""
        first = int(len(slots) * OBSTACLE_FROM)
        rows = [i for i in range(first, len(slots)) if i not in pool_rows and i - 1 not in pool_rows]
        return set(self.rng.sample(rows, min(obstacle_count(self.n), len(rows))))

    def pool_row(self, zr, lane):
        """The picked side's pool lies along an edge of the track, where a careful player
        steers on purpose and a drifter seldom wanders; one of the other side follows
        in the same place, so a drifter who happened in stays and gives it back."""
        rng = self.rng
        half = NARROW_POOL_HALF if self.n >= NARROW_POOLS_FROM else WIDE_POOL_HALF
        reach = TRACK_HALF_WIDTH - POOL_RIM - half
        edge = rng.choice([-reach, reach])
        plen = rng.uniform(5, 7)
        self.pools.append((ANGEL, edge, zr - 1, plen, half))
        self.pools.append((DEMON, edge, zr - 1 + plen + 0.6, rng.uniform(5, 6), half))
        self.good_lane.append((zr, edge))
        return edge

    def item_row(self, zr, lane, part, obstacle):
        rng = self.rng
        # The careful line moves to a new lane on most rows, so the track asks for steering.
        options = [l for l in LANES if l != lane] if rng.random() < 0.75 else list(LANES)
        lane = rng.choice(options)
        others = [l for l in LANES if l != lane]
        bad = rng.choice(others)
        free = [l for l in others if l != bad][0]
        bad_part = part if rng.random() < 0.7 else rng.choice([HEAD, WINGS, WEAPON])
        self.items.append((ANGEL, part, lane, zr))
        self.items.append((DEMON, bad_part, bad, zr))
        self.good_lane.append((zr, lane))
        if obstacle:
            self.obstacles.append((free, zr))
        elif rng.random() < SECOND_ITEM_SHARE:
            # A second pick-up of the picked side: a drifter meets the side more often than not.
            self.items.append((ANGEL, rng.choice([HEAD, WINGS, WEAPON]), free, zr))
        elif rng.random() < 0.55 and zr + 12 < self.length:
            self.coin_line(free, zr - 2.5, rng.randint(5, 8), 1.0)
        return lane

    def place_key(self):
        """On about two levels in three from level 2, off the easy line: in a lane the
        careful line is not in at that moment."""
        if self.n < 2 or self.rng.random() > 0.67 or len(self.good_lane) < 3:
            return
        zr, lane = self.good_lane[self.rng.randrange(1, len(self.good_lane) - 1)]
        taken = {(l, round(z)) for _, _, l, z in self.items}
        for l in LANES:
            if l != lane and (l, round(zr + 2.5)) not in taken:
                self.key = (l, zr + 2.5)
                return



# --- How a level plays ------------------------------------------------------

AIMED_MARGIN = 1.6   # the aimed line ends at least here, clear of the gate's 1.53
DRIFT_LIMIT = 1.4    # and no drifter ends above this
DRIFT_MEDIAN = (0.0, 1.2)
DRIFTERS = 48


def plays_well(layout, drift_rng):
    """Aimed at either side, the bot opens the end gate, keeps clear of every obstacle and
    gathers enough of its side's head to change the hair;
    heading for a gate and drifting after it, it never comes near the end gate and
    ends on the picked side more often than not."""
    hair = True  # checked last, so the drifters' draws go as they did before the check
    for side in (playtest.ANGEL, playtest.DEMON):
        aimed = playtest.play_aimed(layout, side)
        if aimed.near_obstacle or aimed.picked_balance() < AIMED_MARGIN:
            return False
        hair = hair and aimed.model.hair_changed(side)
    starts = [playtest.reach_gate(layout, side) for side in (playtest.ANGEL, playtest.DEMON)]
    ends = []
    for i in range(DRIFTERS):
        ends.append(playtest.drift_from(starts[i % 2], drift_rng).picked_balance())
        if ends[-1] > DRIFT_LIMIT:
            return False
    return hair and DRIFT_MEDIAN[0] <= sorted(ends)[len(ends) // 2] <= DRIFT_MEDIAN[1]


MAX_LAYOUT_TRIES = 400


def playable_layout(n, rng, length):
    """Draws layouts until one plays well; the draws come from the level's own seed,
    the drifters' from one of their own so they do not shift the layout's."""
    drift_rng = random.Random(SEED + n)
    for _ in range(MAX_LAYOUT_TRIES):
        layout = Layout(n, rng, length)
        layout.build()
        if plays_well(layout, drift_rng):
            return layout
    raise SystemExit("make_levels.py: no layout of level %d plays well" % n)


def normal_level(n, rng):
    length = normal_length(n, rng)
    layout = playable_layout(n, rng, length)
    pickups = []
    for i, (side, part, x, z) in enumerate(layout.items):
        pickups.append(item(i, side, part, x, z))
    for i, (side, x, z0, plen, half_width) in enumerate(layout.pools):
        pickups.append(pool(i, side, x, z0, plen, half_width))
    for i, (x, z) in enumerate(layout.obstacles):
        pickups.append(obstacle(i, x, z))
    coins = [coin(i, x, z) for i, (x, z) in enumerate(layout.coins)]
    gates = [gate_at(side, x, z) for side, x, z in layout.gates]
    if layout.key:
        pickups.append(key(*layout.key))
    if layout.spin_z:
        pickups.append(spin_wheel(layout.spin_z))

    platform, _ = end_platform(length)
    dixing = [track(length), platform]
    if n % 6 != 5:  # a few levels go without the cloud road: no glow and no cloud pieces there
        dixing.append(yunlu(rng, length))
    scenery = scenery_for(rng, length)
    level = obj("Level_%d" % n, children=[
        obj("Dixing", children=dixing),
        obj("Gates", children=gates),
        obj("Pickups", children=pickups),
        obj("Coins", children=coins),
    ] + scenery)
    return level, layout


END_CLEARING = 7.0  # no island or tree from this far before the end of the track on


def scenery_for(rng, length, start=-4.0):
    trees, islands, decorations = [], [], []
    z = start
    i = 0
    while z < length + 4:
        for side in (-1, 1):
            if rng.random() < 0.85:
                x = side * rng.uniform(6.5, 9.5)
                zz = z + rng.uniform(-2, 2)
                made_island = island(rng, len(islands), x, zz)
                made_trees = [tree(rng, len(trees) + t, (x + rng.uniform(-1.2, 1.2), -0.3, zz + rng.uniform(-1.2, 1.2)))
                              for t in range(rng.randint(1, 2))]
                # The ending's cameras swing out beside the end of the track: it stays clear
                # (the pieces are still drawn, so the rest of the scenery stays as it was).
                if zz < length - END_CLEARING:
                    islands.append(made_island)
                    trees += made_trees
        z += rng.uniform(9, 13)
        i += 1
    for j, zz in enumerate(range(12, int(length), 28)):
        side = -1 if j % 2 == 0 else 1
        decorations.append(crystal(j, (side * rng.uniform(5.2, 6.0), 2.4, zz + rng.uniform(-3, 3)), angel=j % 3 != 2))
    for j, zz in enumerate(range(30, int(length), 45)):
        decorations.append(ring_decoration(j, (0, RING_HEIGHT, zz)))
    swinger = comp("TreeSwinger", swingSpeedX=1.4, swingSpeedRandomnessX=0.4, swingSpeedY=1.0,
                   swingSpeedRandomnessY=0.3, swingMaxAngleX=3.0, swingMaxAngleRandomnessX=1.0,
                   swingMaxAngleY=4.0, swingMaxAngleRandomnessY=1.0, direction=0.0, directionRandomness=180.0,
                   enableYAxisSwinging=False)
    return [obj("Islands", children=islands), obj("Trees", components=[swinger], children=trees),
            obj("Decorations", children=decorations)]


BONUS_LENGTH = 60.0


def bonus_level(n, rng):
    length = BONUS_LENGTH + rng.uniform(-2, 2)
    coins = []
    z = 4.0
    pattern = rng.randrange(3)
    while z < length - 3:
        for li, lane in enumerate(LANES):
            wave = (pattern == 0) or (pattern == 1 and (int(z / 6) + li) % 2 == 0) or (pattern == 2 and li != int(z / 9) % 3)
            if wave:
                coins.append(coin(len(coins), lane, z, 0.9 + 0.5 * math.sin(z * 0.5 + li)))
        z += 1.6
    end_z = length
    figures_z = end_z + 9
    platform = [box("Floor", ANGEL_PALE, (0, -0.25, end_z + 5), (9, 0.5, 12)),
                box("Base", TRIM_DARK, (0, -0.8, end_z + 5), (9.4, 0.6, 12.4))]
    god = obj("God", (0, 0, figures_z), children=[obj("God (1)", children=[angel_figure("God", 1.9)])])
    demon = obj("emo_666", (0, 0, figures_z), children=[demon_figure("emo_666", 2.0)])
    scenery = scenery_for(rng, length)
    return obj("Level_%d" % n, children=[
        obj("Dixing", children=[track(length + 1), obj("Platform", children=platform)]),
        obj("Coins", children=coins),
        obj("End", (0, 0, end_z)),
        god,
        demon,
        # Behind her at her own height, looking a little up: she stands whole in the
        # lower half and the figure behind her shows its face below the counters and the key row.
        obj("Main Camera (3)", (0, 2.2, end_z - 7.5), (-3, 0, 0)),
        cloud_sea_bonus(length),
    ] + scenery), None


def cloud_sea_bonus(length):
    return obj("Plane", (0, -9, length / 2), scale=(40, 1, 30), components=[renderer("Plane", None, "yunhai")])


# --- Animator graphs and materials -----------------------------------------

def gate_graph():
    keys_open = []
    for t, a in ((0, 0), (1.2, 100)):
        keys_open.append({"time": t, "bone": "LeafL", "rotation": [0, -a, 0]})
        keys_open.append({"time": t, "bone": "LeafR", "rotation": [0, a, 0]})
    return {"parameters": [{"name": "Open", "type": "trigger"}],
            "defaultState": "Closed",
            "states": [{"name": "Closed"},
                       {"name": "Open", "clip": {"kind": "keys", "loop": False, "length": 1.2, "keys": keys_open}}],
            "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open"}]}]}


def figure_graph():
    return {"parameters": [{"name": "Show", "type": "trigger"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": {"kind": "hover", "bone": ".", "amplitude": 0.08, "length": 2.4}},
                       {"name": "Show", "clip": {"kind": "bow", "bone": ".", "amplitude": 12, "length": 1.6}},
                       {"name": "Hover", "clip": {"kind": "hover", "bone": ".", "amplitude": 0.15, "length": 1.8}}],
            "transitions": [{"from": "Any", "to": "Show", "conditions": [{"parameter": "Show"}],
                             "canTransitionToSelf": False},
                            {"from": "Show", "to": "Hover", "exitTime": 1}]}


def bob_graph():
    return {"parameters": [], "defaultState": "Bob",
            "states": [{"name": "Bob", "clip": {"kind": "hover", "bone": ".", "amplitude": 0.12, "length": 1.6}}],
            "transitions": []}


MATERIALS = {
    # The cloud sea under the track, by the level type; lit from above, so authored a shade darker.
    "yunhai": {"colour": "A9BFD8", "lit": True, "transparent": False},
    # The backdrops of the crying close-up, by the level type.
    # Unlit: the disc stands upright beside the sun, and lit it would read as a dark stone.
    "shidiao": {"colour": "DCE6F5", "lit": False, "transparent": False},
    "shidiao 1": {"colour": "5A2A3D", "lit": False, "transparent": False},
}


def outputs():
    rng = random.Random(SEED)
    out = {}
    for n in range(1, LEVEL_COUNT + 1):
        level_rng = random.Random(rng.randrange(1 << 30))
        level, _ = bonus_level(n, level_rng) if n % 5 == 0 else normal_level(n, level_rng)
        out["assets/Prefab/Level/Level_%d.json" % n] = level
    for name, part in shared_parts().items():
        out["assets/" + PARTS_FOLDER + name + ".json"] = part
    out["assets/Anim/LevelGate.json"] = gate_graph()
    out["assets/Anim/LevelFigure.json"] = figure_graph()
    out["assets/Anim/LevelBob.json"] = bob_graph()
    for name, mat in MATERIALS.items():
        out["assets/Material/%s.mat.json" % name] = mat
    return out


def layouts():
    """The normal levels' layouts (for the play check)."""
    rng = random.Random(SEED)
    result = {}
    for n in range(1, LEVEL_COUNT + 1):
        level_rng = random.Random(rng.randrange(1 << 30))
        if n % 5 == 0:
            bonus_level(n, level_rng)
        else:
            result[n] = normal_level(n, level_rng)[1]
    return result


def main():
    """The generators' shared command line: [--out DIR] [--check] (tools/generator.py)."""
    return generator.emit("make_levels.py", {rel: dumps(data) for rel, data in outputs().items()})


if __name__ == "__main__":
    sys.exit(main())
