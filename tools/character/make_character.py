#!/usr/bin/env python3
"""Builds the character: one template used by the runner and the shop preview,
its animator controllers, the two body materials and the few meshes that the
renderer's primitives cannot make (harp frame, trident shaft, bat membranes).

    python3 tools/character/make_character.py [--out ASSETS_DIR] [--check]

Writes under ASSETS_DIR (default: the repository's assets/; --check compares only):
    Prefab/Character/Model.json
    Anim/Player.json, Anim/AngelWings.json, Anim/DemonWings.json, Anim/Hair.json
    Anim/*.keys.json, each controller's key index (below)
    Material/pifu.mat.json, Material/pifu 1.mat.json
    Model/Character/*.gltf
The output depends on nothing but this file, so the same run always writes
the same bytes.
"""
import base64
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import generator  # noqa: E402
from character_art import (  # noqa: E402  (the art tables live beside this file)
    ANGEL_CLOTHS, DEMON_CLOTHS, ANGEL_SHOES, DEMON_SHOES, HAIR_STYLES, HAIR_COLOURS, SKIN, SKIN_FULL,
    NEUTRAL_DRESS, NEUTRAL_TRIM, EYE, BLUSH, LIP, GOLD, WHITE, BLUE, DEMON_RED, DEMON_BLACK, DEMON_VIOLET,
    RIBBON)

# ---------------------------------------------------------------------------
# Writing

def r(v):
    """Rounds a number for stable text."""
    if isinstance(v, float):
        v = round(v, 4)
        if v == int(v):
            return int(v)
    return v


def vec(*xs):
    return [r(float(x)) for x in xs]


def write_json(path, data, flat_depth=None):
    """Indented JSON; below flat_depth levels each value sits on one line
    (the animation keys, thousands of them, stay one line each)."""
    write_text(path, dumps(data, 0, flat_depth) + "\n")


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# A controller's key index: where each "keys" clip's list lies in the
# controller's file and the bones it names, so that the game binds the bones
# without reading the lists (a list is read when its clip first plays). The
# file's size and hash tell the game whether the index belongs to the bytes
# it is reading; one that does not is left aside.
KEY_INDEX_FORMAT = 1


def text_hash(data):
    """FNV-1a over the bytes taken eight at a time as little-endian words (the
    last one padded with zeros), word i in lane i % 4, then the four lanes in
    order through FNV-1a again: as the game computes it."""
    basis, prime, mask = 0xcbf29ce484222325, 0x100000001b3, (1 << 64) - 1
    lanes = [basis] * 4
    data += b"\0" * (-len(data) % 8)
    for i, (w,) in enumerate(struct.iter_unpack("<Q", data)):
        lanes[i % 4] = ((lanes[i % 4] ^ w) * prime) & mask
    h = basis
    for lane in lanes:
        h = ((h ^ lane) * prime) & mask
    return f"{h:016x}"


def write_controller(path, controller):
    """The controller's JSON as write_json writes it, and beside it its key
    index (Anim/Player.json -> Anim/Player.keys.json)."""
    depth = 5
    lists = {}  # placeholder text -> (state, key list)
    shell = json.loads(json.dumps(controller))
    for i, state in enumerate(shell.get("states", [])):
        clip = state.get("clip")
        if isinstance(clip, dict) and clip.get("kind") == "keys" and clip.get("keys"):
            mark = f"@keys of state {i}@"
            lists[json.dumps(mark)] = (i, controller["states"][i]["clip"]["keys"])
            clip["keys"] = mark
    text = dumps(shell, 0, depth) + "\n"
    out, bones, clips, at = [], [], [], 0
    for mark, (state, keys) in sorted(lists.items(), key=lambda m: text.index(m[0])):
        where = text.index(mark)
        out.append(text[at:where])
        start = len("".join(out).encode("utf-8"))
        body = dumps(keys, depth - 1, depth)  # a clip's keys sit four levels deep
        out.append(body)
        order = []
        for k in keys:
            b = k.get("bone", ".")
            if b not in bones:
                bones.append(b)
            if bones.index(b) not in order:
                order.append(bones.index(b))
        clips.append({"state": state, "from": start, "to": start + len(body.encode("utf-8")), "bones": order})
        at = where + len(mark)
    out.append(text[at:])
    text = "".join(out)
    if text != dumps(controller, 0, depth) + "\n":
        raise SystemExit(f"make_character.py: the key index of {path} does not match its text")
    write_text(path, text)
    raw = text.encode("utf-8")
    index = {"format": KEY_INDEX_FORMAT, "bytes": len(raw), "hash": text_hash(raw), "bones": bones, "clips": clips}
    write_text(path[:-len(".json")] + ".keys.json", dumps(index, 0, 2) + "\n")


def dumps(v, depth, flat_depth):
    if flat_depth is not None and depth >= flat_depth or not isinstance(v, (dict, list)) or not v:
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
    pad, inner = " " * depth, " " * (depth + 1)
    if isinstance(v, dict):
        items = [f"{inner}{json.dumps(k, ensure_ascii=False)}: {dumps(x, depth + 1, flat_depth)}" for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + dumps(x, depth + 1, flat_depth) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


# ---------------------------------------------------------------------------
# Scene objects

def obj(name, pos=(0, 0, 0), rot=None, scale=None, comps=None, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if any(pos):
        o["position"] = vec(*pos)
    if rot and any(rot):
        o["rotation"] = vec(*rot)
    if scale is not None:
        o["scale"] = vec(*scale) if isinstance(scale, (tuple, list)) else vec(scale, scale, scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(name, shape, colour=None, pos=(0, 0, 0), rot=None, scale=None, material=None, children=None):
    fields = {"mesh": shape}
    if material:
        fields["material"] = material
    if colour:
        fields["colour"] = colour
    return obj(name, pos, rot, scale, [{"type": "MeshRenderer", "fields": fields}], children)


SKIN_MAT = "Material/pifu 1"


def skin(name, shape, pos=(0, 0, 0), rot=None, scale=None, children=None):
    """A surface of bare skin: it wears the body material and switches with it."""
    return mesh(name, shape, None, pos, rot, scale, SKIN_MAT, children)


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


# ---------------------------------------------------------------------------
# glTF meshes built from triangles (flat shaded, low-poly)

class MeshBuilder:
    def __init__(self):
        self.tris = []  # (p0, p1, p2, normal) in the game's left-handed frame

    def tri(self, a, b, c, outward=None, double=False):
        n = cross(sub(b, a), sub(c, a))
        if outward is not None and dot(n, outward) < 0:
            b, c = c, b
            n = neg(n)
        self.tris.append((a, b, c, norm(n)))
        if double:
            self.tris.append((a, c, b, norm(neg(n))))

    def quad(self, a, b, c, d, outward=None, double=False):
        self.tri(a, b, c, outward, double)
        self.tri(a, c, d, outward, double)

    def tube(self, p0, p1, r0, r1, sides=6):
        """A tapered prism from p0 to p1, closed at both ends."""
        axis = norm(sub(p1, p0))
        u = norm(cross(axis, (0, 0, 1) if abs(axis[2]) < 0.9 else (1, 0, 0)))
        v = cross(axis, u)
        ring = lambda p, rad: [add(p, add(scale(u, rad * math.cos(2 * math.pi * i / sides)),
                                          scale(v, rad * math.sin(2 * math.pi * i / sides)))) for i in range(sides)]
        a, b = ring(p0, r0), ring(p1, r1)
        mid = scale(add(p0, p1), 0.5)
        for i in range(sides):
            j = (i + 1) % sides
            self.quad(a[i], a[j], b[j], b[i], outward=sub(scale(add(a[i], b[j]), 0.5), mid))
            self.tri(p0, a[j], a[i], outward=neg(axis))
            self.tri(p1, b[i], b[j], outward=axis)

    def gltf(self):
        # glTF is right-handed: x is mirrored on the way out (the loader mirrors it back).
        data = bytearray()
        for a, b, c, n in self.tris:
            for p in (a, c, b):  # mirroring flips the winding; keep it counter-clockwise from outside
                data += struct.pack("<3f", -p[0], p[1], p[2])
        pos_len = len(data)
        for a, b, c, n in self.tris:
            for _ in range(3):
                data += struct.pack("<3f", -n[0], n[1], n[2])
        count = 3 * len(self.tris)
        xs = [-p[0] for t in self.tris for p in t[:3]]
        ys = [p[1] for t in self.tris for p in t[:3]]
        zs = [p[2] for t in self.tris for p in t[:3]]
        uri = "data:application/octet-stream;base64," + base64.b64encode(bytes(data)).decode("ascii")
        return {
            "asset": {"version": "2.0", "generator": "make_character.py"},
            "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "mode": 4}]}],
            "buffers": [{"byteLength": len(data), "uri": uri}],
            "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": pos_len},
                            {"buffer": 0, "byteOffset": pos_len, "byteLength": len(data) - pos_len}],
            "accessors": [
                {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
                 "min": [min(xs), min(ys), min(zs)], "max": [max(xs), max(ys), max(zs)]},
                {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"}],
        }


def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def scale(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def neg(a): return (-a[0], -a[1], -a[2])
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(dot(a, a))
    return scale(a, 1 / length) if length > 1e-9 else (0, 1, 0)


def harp_frame():
    """The lyre's frame: two curving arms rising from a base, and a crossbar."""
    m = MeshBuilder()
    for side in (-1, 1):
        pts = [(side * 0.05, 0.0, 0), (side * 0.13, 0.08, 0), (side * 0.15, 0.2, 0), (side * 0.11, 0.3, 0),
               (side * 0.15, 0.38, 0)]
        for p0, p1 in zip(pts, pts[1:]):
            m.tube(p0, p1, 0.022, 0.02)
    m.tube((-0.09, 0.0, 0), (0.09, 0.0, 0), 0.03, 0.03)
    m.tube((-0.14, 0.31, 0), (0.14, 0.31, 0), 0.016, 0.016)
    return m


def trident_shaft():
    m = MeshBuilder()
    m.tube((0, -0.35, 0), (0, 0.55, 0), 0.018, 0.018)
    m.tube((0, -0.42, 0), (0, -0.35, 0), 0.0, 0.03)
    return m


def bat_membrane():
    """One fan of membrane between two finger bones: a flat triangle strip,
    drawn from both sides, from the root (origin) out along +x."""
    m = MeshBuilder()
    tip_top, tip_out, notch, tip_low = (0.28, 0.18, 0), (0.42, 0.02, 0), (0.3, -0.05, 0), (0.34, -0.2, 0)
    o = (0, 0, 0)
    m.tri(o, tip_top, tip_out, double=True)
    m.tri(o, tip_out, notch, double=True)
    m.tri(o, notch, tip_low, double=True)
    return m


MESHES = {
    "Model/Character/harp_frame": harp_frame,
    "Model/Character/trident_shaft": trident_shaft,
    "Model/Character/bat_membrane": bat_membrane,
}

# ---------------------------------------------------------------------------
# The skeleton and its pieces

BIP = "Bip001"
PELVIS = "Bip001 Pelvis"
SPINE = PELVIS + "/Bip001 Spine"
SPINE1 = SPINE + "/Bip001 Spine1"
SPINE2 = SPINE1 + "/Bip001 Spine2"
SPINE3 = SPINE2 + "/Bip001 Spine3"
NECK = SPINE3 + "/Bip001 Neck"
HEAD = NECK + "/Bip001 Head"


def arm_path(side):
    c = f"{NECK}/Bip001 {side} Clavicle"
    u = f"{c}/Bip001 {side} UpperArm"
    f = f"{u}/Bip001 {side} Forearm"
    return {"clavicle": c, "upper": u, "fore": f, "hand": f"{f}/Bip001 {side} Hand"}


def leg_path(side):
    t = f"{PELVIS}/Bip001 {side} Thigh"
    c = f"{t}/Bip001 {side} Calf"
    return {"thigh": t, "calf": c, "foot": f"{c}/Bip001 {side} Foot"}


PELVIS_Y = 0.8
THIGH_LEN = 0.38
CALF_LEN = 0.36
HIP_X = 0.085


def leg(side):
    s = -1 if side == "L" else 1
    foot = obj(f"Bip001 {side} Foot", (0, -CALF_LEN, 0), children=[
        mesh("shoe", "Sphere", "5B4B45", (0, -0.02, 0.04), scale=(0.1, 0.07, 0.17))])
    calf = obj(f"Bip001 {side} Calf", (0, -THIGH_LEN, 0), children=[
        skin("knee", "Sphere", scale=0.092),
        skin("calf", "Capsule", (0, -CALF_LEN / 2, 0), scale=(0.088, CALF_LEN / 2, 0.088)), foot])
    return obj(f"Bip001 {side} Thigh", (s * HIP_X, -0.02, 0), children=[
        skin("thigh", "Capsule", (0, -THIGH_LEN / 2, 0), scale=(0.105, THIGH_LEN / 2, 0.105)), calf])


def arm(side, hand_children):
    s = -1 if side == "L" else 1
    hand = obj(f"Bip001 {side} Hand", (0, -0.2, 0), children=[
        skin("hand", "Sphere", (0, -0.035, 0), scale=(0.07, 0.08, 0.06))] + hand_children)
    fore = obj(f"Bip001 {side} Forearm", (0, -0.2, 0), children=[
        skin("elbow", "Sphere", scale=0.064),
        skin("forearm", "Capsule", (0, -0.1, 0), scale=(0.06, 0.105, 0.06)), hand])
    upper = obj(f"Bip001 {side} UpperArm", (s * 0.05, -0.02, 0), rot=(0, 0, s * 8), children=[
        skin("upperarm", "Capsule", (0, -0.1, 0), scale=(0.07, 0.105, 0.07)),
        mesh("sleeve", "Sphere", NEUTRAL_DRESS, (0, -0.03, 0), scale=(0.11, 0.12, 0.11)), fore])
    return obj(f"Bip001 {side} Clavicle", (s * 0.1, 0.0, 0), children=[upper])


# --- Face, hair and heads ----------------------------------------------------

HEAD_R = 0.2  # radius of the head's sphere; the face looks along +z
HEAD_C = (0, 0.17, 0)  # centre of the head above the head bone


def face():
    eyes = []
    for s in (-1, 1):
        eyes.append(mesh(f"eye{'L' if s < 0 else 'R'}", "Sphere", EYE, (s * 0.07, 0.17, 0.182), scale=(0.05, 0.065, 0.03),
                         children=[mesh("shine", "Sphere", "FFFFFF", (0.15, 0.2, 0.4), scale=0.35)]))
        eyes.append(mesh(f"blush{'L' if s < 0 else 'R'}", "Sphere", BLUSH, (s * 0.11, 0.11, 0.17), scale=(0.05, 0.025, 0.02)))
    return [skin("face", "Sphere", HEAD_C, scale=(2 * HEAD_R, 2 * HEAD_R * 0.98, 2 * HEAD_R * 0.96)),
            mesh("mouth", "Sphere", LIP, (0, 0.09, 0.19), scale=(0.035, 0.015, 0.02))] + eyes


def hair_piece(style, colour):
    """One hair style in one colour: a cap over the head and the style's locks."""
    cy = HEAD_C[1]
    parts = [mesh("cap", "Sphere", colour, (0, cy + 0.04, -0.025), scale=(0.43, 0.41, 0.42)),
             mesh("fringe", "Sphere", colour, (0, cy + 0.13, 0.1), scale=(0.36, 0.13, 0.2))]
    for i, (shape, pos, rot, sc) in enumerate(HAIR_STYLES[style]):
        parts.append(mesh(f"lock{i + 1}", shape, colour, (pos[0], cy + pos[1], pos[2]), rot, sc))
    return obj(style, children=parts)


def hair_set(name, colours):
    styles = [hair_piece(style, colours[style]) for style in sorted(HAIR_STYLES)]
    return obj(name, children=[obj("Hairs", children=styles)])


# Both heads grow from the crown, so that the halo and the horns rise out of
# the head instead of out of the neck.
CROWN = (0, HEAD_C[1] + 0.2, -0.02)


def halo():
    """A solid gold ring of close beads high over the crown, in a soft glow of its own, so it
    reads as a halo (not a ring of petals) from behind at phone size."""
    beads = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        beads.append(mesh(f"bead{i + 1}", "Sphere", GOLD, (0.2 * math.cos(a), 0, 0.2 * math.sin(a)),
                          scale=(0.075, 0.06, 0.075)))
    return obj("Halo", (0, 0.22, -0.02), rot=(-8, 0, 0), children=beads + [
        mesh("glow", "Sphere", "FFF3B070", scale=(0.6, 0.09, 0.6), material="Material/Angel_Glow"),
        obj("sparkle", comps=[comp(
            "ParticleSystem", duration=1, loop=True, startLifetime=0.8, startSpeed=0.08, startSize=0.07,
            startColor="FFF0A0", rateOverTime=10, shape="sphere", shapeRadius=0.2, gravityModifier=-0.02,
            simulationSpace="local", playOnAwake=True)])])


def angel_head():
    wings = []
    for s in (-1, 1):
        wings.append(mesh(f"featherLet{'L' if s < 0 else 'R'}", "Sphere", WHITE, (s * 0.21, -0.15, 0),
                          rot=(0, 0, s * -35), scale=(0.05, 0.17, 0.1)))
    return obj("AngelHead", CROWN, comps=[comp("HeadView")], children=[halo()] + wings)


def horn(s):
    """Set wide on the crown and swept up and out, so the horns stand clear of the wings'
    tops when seen from behind."""
    return obj(f"horn{'L' if s < 0 else 'R'}", (s * 0.15, -0.02, 0.02), rot=(0, 0, s * -38), children=[
        mesh("base", "Cone", DEMON_BLACK, (0, 0.11, 0), scale=(0.15, 0.26, 0.15)),
        mesh("tip", "Cone", DEMON_RED, (s * 0.07, 0.3, 0), rot=(0, 0, s * -30), scale=(0.09, 0.21, 0.09))])


def demon_head():
    return obj("DemonHead", CROWN, comps=[comp("HeadView")], children=[horn(-1), horn(1)])


def tears(name, s):
    return obj(name, (s * 0.07, HEAD_C[1] + 0.12, 0.2), rot=(60, 0, 0), comps=[comp(
        "ParticleSystem", duration=1, loop=True, startLifetime=0.7, startSpeed=0.6, startSize=0.045,
        startColor="7FC8FF", rateOverTime=9, shape="cone", shapeRadius=0.01, shapeAngle=12,
        gravityModifier=0.25, simulationSpace="world", playOnAwake=True)])


def hair_bone():
    """The bow on the head; its animator bounces it when the hair changes."""
    bow = [mesh("knot", "Sphere", RIBBON, scale=(0.05, 0.05, 0.05))]
    for s in (-1, 1):
        bow.append(mesh(f"loop{'L' if s < 0 else 'R'}", "Sphere", RIBBON, (s * 0.05, 0.005, 0), rot=(0, 0, s * 20),
                        scale=(0.08, 0.055, 0.035)))
    return obj("Bone001", (0.14, HEAD_C[1] + 0.17, -0.03), rot=(0, 0, -30),
               comps=[comp("Animator", controller="Anim/Hair")], children=bow)


def head():
    children = face() + [
        angel_head(), demon_head(),
        hair_set("NormalHair", HAIR_COLOURS["normal"]),
        hair_set("AngelHair", HAIR_COLOURS["angel"]),
        hair_set("DemonHair", HAIR_COLOURS["demon"]),
        tears("Droplets", -1), tears("Droplets (1)", 1),
        hair_bone()]
    return obj("Bip001 Head", (0, 0.06, 0), children=children)


# --- Wings ---------------------------------------------------------------------

def wing_piece(number, side, spread, children, y=0.0, depth=0.0):
    """A wing piece: its object turns (the wing animator flaps it), its first
    child holds the shape and is what grows. Pieces of one wing sit at
    slightly different depths so that overlapping ones never flicker."""
    return obj(str(number), (side * 0.07, y, depth), rot=(0, side * -18, side * spread),
               comps=[comp("WingsView")], children=[obj("shape", children=children)])


def feathers(side, count, length, colour, tip):
    """A fan of feathers out along +x (mirrored for the left side)."""
    out = []
    for i in range(count):
        t = i / max(1, count - 1)
        a = math.radians(-10 - 50 * t)
        ln = length * (1 - 0.25 * t)
        cx, cy = side * math.cos(a) * ln * 0.5, math.sin(a) * ln * 0.5
        out.append(mesh(f"feather{i + 1}", "Sphere", colour if i % 2 == 0 else tip, (cx, cy, -0.01 * i),
                        rot=(0, 0, side * math.degrees(a)), scale=(ln, 0.075, 0.025)))
    return out


# Angel pieces 1 to 3 are the left wing, 4 to 6 its mirror; 2 and 5 (the
# shoulder feathers) open first, then 3 and 6 (the middle), then 1 and 4 (the tips).
ANGEL_WING_LAYOUT = {2: (10, 5, 0.32, 0.0), 3: (35, 6, 0.42, 0.02), 1: (62, 6, 0.5, 0.04)}


def angel_wings():
    pieces = []
    for number in (1, 2, 3, 4, 5, 6):
        side = -1 if number <= 3 else 1
        spread, count, length, y = ANGEL_WING_LAYOUT[number if number <= 3 else number - 3]
        pieces.append(wing_piece(number, side, spread,
                                 feathers(side, count, length, WHITE, "EAF4FF" if spread < 30 else BLUE), y,
                                 -0.012 * (number if number <= 3 else number - 3)))
    return obj("AngelWings", (0, 0.08, -0.15), comps=[comp("Animator", controller="Anim/AngelWings")],
               children=pieces)


def bat_segment(side, length, colour):
    """One bat wing segment: a dark finger bone and its membrane."""
    membrane = mesh("membrane", "Model/Character/bat_membrane", colour, scale=(side * length / 0.42, length / 0.42, 1))
    bone = mesh("bone", "Cylinder", DEMON_BLACK, (side * length * 0.45, length * 0.1, 0.004), rot=(0, 0, side * 80),
                scale=(0.025, length * 0.45, 0.025))
    claw = mesh("claw", "Cone", DEMON_RED, (side * length * 0.9, length * 0.2, 0), rot=(0, 0, side * -40),
                scale=(0.035, 0.07, 0.035))
    return [membrane, bone, claw]


# Demon pieces pair as 3/4 (the top, opening first), 1/2, then 5/6; odd
# numbers are the left wing.
DEMON_WING_LAYOUT = {3: (48, 0.56, 0.06), 1: (14, 0.6, 0.03), 5: (-18, 0.46, 0.0)}


def demon_wings():
    pieces = []
    for number in (1, 2, 3, 4, 5, 6):
        side = -1 if number % 2 == 1 else 1
        spread, length, y = DEMON_WING_LAYOUT[number if number % 2 == 1 else number - 1]
        colour = DEMON_VIOLET if number in (3, 4) else "4A1D66" if number in (1, 2) else DEMON_RED
        pieces.append(wing_piece(number, side, spread, bat_segment(side, length, colour), y,
                                 -0.015 * ((number + 1) // 2)))
    return obj("DemonWings", (0, 0.06, -0.16), comps=[comp("Animator", controller="Anim/DemonWings")],
               children=pieces)


# --- Weapons -------------------------------------------------------------------

def angel_weapon():
    """A lyre: its first chord carries the frame and the middle string, the
    other nine strings fill in as it grows."""
    string_xs = [0.0, -0.02, 0.02, -0.04, 0.04, -0.06, 0.06, -0.08, 0.08, -0.1]
    chords = []
    for i, x in enumerate(string_xs):
        length = 0.3 - 0.4 * abs(x)
        string = mesh("string", "Cylinder", "FFF6C8", (x, 0.005 + length / 2, 0.0), scale=(0.007, length / 2, 0.007))
        extra = [mesh("frame", "Model/Character/harp_frame", GOLD),
                 mesh("gem", "Sphere", BLUE, (0, -0.01, 0.02), scale=0.05)] if i == 0 else []
        if i == len(string_xs) - 1:
            extra.append(weapon_trail("FFE98A"))  # the full lyre leaves gold sparkles behind
        chords.append(obj(f"chord{i + 1}", children=extra + [string]))
    return obj("AngelWeapon", (0, -0.02, 0.05), rot=(0, 0, 0), scale=(1.35, 1.35, 1.35),
               comps=[comp("AngelWeaponView")], children=chords)


def weapon_trail(colour):
    """Sparks left in the air behind the moving weapon, so it reads in motion."""
    return obj("trail", (0, 0.2, 0), comps=[comp(
        "ParticleSystem", duration=1, loop=True, startLifetime=0.45, startSpeed=0.05, startSize=0.09,
        startColor=colour, rateOverTime=40, shape="sphere", shapeRadius=0.08, gravityModifier=0,
        simulationSpace="world", playOnAwake=True, maxParticles=40)])


def demon_weapon():
    """A trident: the shaft grows first, then the prongs and spikes scale in."""
    def part(name, children):
        return obj(name, (0, 0.55, 0), children=children)
    prongs = [mesh("centre", "Cone", DEMON_RED, (0, 0.17, 0), scale=(0.08, 0.34, 0.08)),
              mesh("guard", "Box", DEMON_BLACK, (0, 0.0, 0), scale=(0.36, 0.05, 0.06))]
    sides = []
    for s in (-1, 1):
        sides.append(mesh(f"prong{'L' if s < 0 else 'R'}", "Cone", DEMON_RED, (s * 0.16, 0.12, 0), rot=(0, 0, s * -14),
                          scale=(0.07, 0.28, 0.07)))
    # The orb grows last: its embers trail the full trident.
    spikes = [mesh("orb", "Sphere", DEMON_VIOLET, (0, -0.07, 0), scale=0.11), weapon_trail("B04AE0")]
    for s in (-1, 1):
        spikes.append(mesh(f"spike{'L' if s < 0 else 'R'}", "Cone", DEMON_BLACK, (s * 0.06, -0.1, 0), rot=(0, 0, s * -90),
                           scale=(0.035, 0.08, 0.035)))
    return obj("DemonWeapon", (0, -0.02, 0.03), scale=(1.3, 1.3, 1.3), comps=[comp("DemonWeaponView"), comp(
        "MeshRenderer", mesh="Model/Character/trident_shaft", colour=DEMON_BLACK)],
        children=[part("Prong", prongs), part("Prongs", sides), part("Orb", spikes)])


# --- Tail ----------------------------------------------------------------------

def tail():
    segs, pos = [], (0, 0, 0)
    bends = [(0.0, -0.06, -0.06), (0.0, -0.07, -0.05), (0.0, -0.03, -0.08), (0.0, 0.04, -0.07)]
    for i, d in enumerate(bends):
        nxt = add(pos, d)
        mid = scale(add(pos, nxt), 0.5)
        ang = math.degrees(math.atan2(d[2], d[1]))
        segs.append(mesh(f"seg{i + 1}", "Cylinder", DEMON_BLACK if i < 3 else DEMON_RED, mid, rot=(ang, 0, 0),
                         scale=(0.035, math.sqrt(d[1] ** 2 + d[2] ** 2) / 2 + 0.01, 0.035)))
        pos = nxt
    segs.append(mesh("spade", "Cone", DEMON_RED, add(pos, (0, 0.05, -0.02)), rot=(-30, 0, 0), scale=(0.1, 0.1, 0.025)))
    return obj("emo_weiba", (0, -0.1, -0.11), children=segs)


# --- Body, outfits and shoes ---------------------------------------------------

def neutral_outfit():
    """The plain dress worn before any transformation (always there; the side
    outfits are drawn over it)."""
    return [mesh("dressTop", "Capsule", NEUTRAL_DRESS, (0, 0.05, 0), scale=(0.29, 0.17, 0.21)),
            mesh("collar", "Cylinder", NEUTRAL_TRIM, (0, 0.2, 0), scale=(0.2, 0.02, 0.16))]


def cloth_piece(name, parts):
    return obj(name, children=[mesh(f"{name}_{i + 1}", shape, colour, pos, rot, sc)
                               for i, (shape, colour, pos, rot, sc) in enumerate(parts)])


def shoe_piece(name, parts):
    """A pair of shoes; each shoe hangs from a pivot at the hip with a knee
    below it, so the walk can swing it with the leg."""
    shoes = []
    for side in ("L", "R"):
        s = -1 if side == "L" else 1
        geometry = [mesh(f"part{i + 1}", shape, colour, pos, rot, sc) for i, (shape, colour, pos, rot, sc) in enumerate(parts)]
        knee = obj("Knee", (0, -THIGH_LEN, 0), children=[obj("Foot", (0, -CALF_LEN, 0), children=geometry)])
        shoes.append(obj(side, (s * HIP_X, PELVIS_Y - 0.02, 0), children=[knee]))
    return obj(name, children=shoes)


def spine_chain():
    r_hand_extra = [obj("Bip001 R Finger2", (0, -0.05, 0.0), children=[demon_weapon(), angel_weapon()])]
    neck = obj("Bip001 Neck", (0, 0.08, 0), children=[
        skin("neck", "Cylinder", (0, 0.03, 0), scale=(0.08, 0.05, 0.08)),
        head(), arm("L", []), arm("R", r_hand_extra)])
    spine3 = obj("Bip001 Spine3", (0, 0.08, 0), children=[neck])
    spine2 = obj("Bip001 Spine2", (0, 0.1, 0), children=[angel_wings(), demon_wings(), spine3])
    spine1 = obj("Bip001 Spine1", (0, 0.1, 0), children=neutral_outfit() + [tail(), spine2])
    spine = obj("Bip001 Spine", (0, 0.08, 0), children=[
        mesh("skirt", "Cone", NEUTRAL_DRESS, (0, -0.06, 0), scale=(0.42, 0.3, 0.36)), spine1])
    return obj(PELVIS, (0, PELVIS_Y, 0), children=[
        mesh("hips", "Sphere", NEUTRAL_TRIM, (0, 0, 0), scale=(0.26, 0.16, 0.2)), leg("L"), leg("R"), spine])


def skeleton():
    cloth_y = PELVIS_Y + 0.08  # the side outfits sit on the pelvis, not on a bone
    def dress(name, table):
        return obj(name, (0, cloth_y, 0), children=[cloth_piece(k, table[k]) for k in sorted(table)])
    def shoes(name, table):
        return obj(name, children=[shoe_piece(k, table[k]) for k in sorted(table)])
    return obj(BIP, comps=[comp("PlayerView")], children=[
        spine_chain(), dress("AngelCloths", ANGEL_CLOTHS), dress("DemonCloths", DEMON_CLOTHS),
        shoes("AngelShoes", ANGEL_SHOES), shoes("DemonShoes", DEMON_SHOES)])


def character():
    # The torso renderer carries the body material that the other skin
    # surfaces follow; the figure is built of bone-mounted pieces, so this one
    # (which no bone moves) draws nothing.
    torso = skin("CH_Girl_torso", "Sphere", (0, PELVIS_Y + 0.24, 0), scale=(0.16, 0.22, 0.12))
    torso["components"][0]["enabled"] = False
    body = obj("Model", comps=[comp("Animator", controller="Anim/Player")], children=[torso, skeleton()])
    # The close-up stands far enough behind her to hold her whole with the
    # stairs ahead, and far enough that the look up (or down) of the sad ending,
    # taken from here, sees her rise. Its move to the crying pose is a straight
    # line and a turn at once, so the pose is her profile seen from her
    # left: a turn any nearer her front would swing her out of the narrow
    # portrait picture on the way.
    camera = obj("Camera", (0, 3.0, -8.0), rot=(11, 0, 0), active=False, comps=[comp(
        "Camera", fieldOfView=40, nearClipPlane=0.1, farClipPlane=200, clearFlags="Skybox", depth=5)])
    cry = obj("CameraCry", (-7.88, 1.8, -1.39), rot=(6, 80, 0))
    # A soft disc behind her as the crying pose sees her, off the line of every
    # pose on the way there; the level's side gives it its colour.
    backdrop = mesh("beijingban", "Sphere", None, (2.95, 1.1, 0.52), rot=(0, 80, 0), scale=(5, 4, 0.05))
    backdrop["active"] = False
    return obj("Model", children=[camera, cry, backdrop, body])


# ---------------------------------------------------------------------------
# Animator controllers (procedural clips as key tracks on the bones)

def bone(path):
    return BIP + "/" + path


LEGS = {s: leg_path(s) for s in ("L", "R")}
ARMS = {s: arm_path(s) for s in ("L", "R")}


def shoe_tracks(side, thigh, knee):
    """The shoes follow the leg: the same turns on their hip pivot and knee."""
    out = []
    for group, table in (("AngelShoes", ANGEL_SHOES), ("DemonShoes", DEMON_SHOES)):
        for name in sorted(table):
            out.append((f"{BIP}/{group}/{name}/{side}", thigh))
            out.append((f"{BIP}/{group}/{name}/{side}/Knee", knee))
    return out


def rest_rot(path):
    """The authored rest rotation of the bones that have one (upper arms)."""
    if path.endswith("L UpperArm"):
        return (0, 0, -8)
    if path.endswith("R UpperArm"):
        return (0, 0, 8)
    return (0, 0, 0)


class Clip:
    """Key tracks sampled from functions of the phase (0..1)."""

    def __init__(self, length, loop=True, samples=8):
        self.length, self.loop, self.samples = length, loop, samples
        self.rot, self.pos = {}, {}

    def turn(self, path, fn):
        self.rot[path] = fn
        return self

    def move(self, path, fn):
        self.pos[path] = fn
        return self

    def json(self):
        keys = []
        n = self.samples
        for i in range(n + 1):
            phase = i / n
            t = self.length * phase
            for path in sorted(self.rot):
                base = rest_rot(path)
                e = self.rot[path](phase)
                keys.append({"time": r(t), "bone": path, "rotation": vec(base[0] + e[0], base[1] + e[1], base[2] + e[2])})
            for path in sorted(self.pos):
                keys.append({"time": r(t), "bone": path, "position": vec(*self.pos[path](phase))})
        return {"kind": "keys", "length": r(self.length), "loop": self.loop, "keys": keys}


def wave(phase, offset=0.0):
    return math.sin(2 * math.pi * (phase + offset))


def ease(phase):
    """0 to 1 and back to 0 over the clip, smoothly."""
    return math.sin(math.pi * phase)


def settle(phase):
    """0 to 1 over the first 40 % of the clip, then held."""
    x = min(1.0, phase / 0.4)
    return x * x * (3 - 2 * x)


def both_arms(clip, joint, fn):
    """fn(phase, s) turns one arm's joint; s is 1 for the left arm and -1 for
    the right, so a roll of -s * degrees lifts either arm outwards."""
    for side, s in (("L", 1), ("R", -1)):
        clip.turn(bone(ARMS[side][joint]), (lambda s: lambda p: fn(p, s))(s))


def legs_and_shoes(clip, thigh_fn, knee_fn):
    for side in ("L", "R"):
        sign = 1 if side == "L" else -1
        tf = (lambda s: lambda p: thigh_fn(p, s))(sign)
        kf = (lambda s: lambda p: knee_fn(p, s))(sign)
        clip.turn(bone(LEGS[side]["thigh"]), tf).turn(bone(LEGS[side]["calf"]), kf)
        for path, fn in shoe_tracks(side, tf, kf):
            clip.turn(path, fn)


def walk_clip(lean=0.0, stairs=0):
    """A walk: legs swing against each other (forward is a negative pitch),
    the knee bends on the back swing, arms swing against the legs, the body
    bobs twice a cycle, the tail sways; lean tilts the whole figure."""
    lift = {0: 1.0, 1: 1.7, -1: 0.8}[stairs]
    c = Clip(1.0, samples=12)
    legs_and_shoes(c,
                   lambda p, s: (-28 * lift * wave(p) * s + (-10 if stairs == 1 else 8 if stairs == -1 else 0), 0, 0),
                   lambda p, s: (max(0.0, 40 * lift * wave(p, 0.25) * s) + 8, 0, 0))
    both_arms(c, "upper", lambda p, s: (22 * wave(p) * s, 0, -s * 4 * lean))
    both_arms(c, "fore", lambda p, s: (-15 - 10 * max(0.0, -wave(p) * s), 0, 0))
    c.move(BIP, lambda p: (0, 0.025 * abs(wave(p)) - (0.03 if stairs else 0), 0))
    c.turn(BIP, lambda p: (4 + (6 if stairs == 1 else -4 if stairs == -1 else 0), 3 * wave(p), 2.5 * wave(p) + 6 * lean))
    c.turn(bone(HEAD), lambda p: (2 * wave(p, 0.25) - 4, -3 * wave(p), -5 * lean))
    c.turn(bone(SPINE1 + "/emo_weiba"), lambda p: (0, 18 * wave(p), 0))
    return c.json()


def idle_clip():
    c = Clip(2.4, samples=8)
    c.move(BIP, lambda p: (0, 0.008 * wave(p), 0))
    both_arms(c, "upper", lambda p, s: (3 * wave(p), 0, -s * 2 * (1 + wave(p))))
    c.turn(bone(HEAD), lambda p: (-3 + 2 * wave(p), 4 * wave(p, 0.25), 3 * wave(p, 0.1)))
    c.turn(bone(SPINE1 + "/emo_weiba"), lambda p: (0, 10 * wave(p), 0))
    return c.json()


def fly_clip(bank=0.0, dive=0.0):
    """Flying: the body pitched forward, legs trailing, arms spread, a slow
    rise and fall; bank rolls into a turn, dive pitches further down."""
    c = Clip(1.2, samples=8)
    legs_and_shoes(c, lambda p, s: (18 + 6 * wave(p, 0.25 * s), 0, 0), lambda p, s: (25 + 8 * wave(p, 0.25 * s), 0, 0))
    # The left arm spreads like a wing; the right one holds the weapon low
    # and a little out, so that it stays upright in flight.
    c.turn(bone(ARMS["L"]["upper"]), lambda p: (-10 - 40 * dive, 0, -(55 + 6 * wave(p) - 40 * dive)))
    c.turn(bone(ARMS["L"]["fore"]), lambda p: (-10, 0, 0))
    c.turn(bone(ARMS["R"]["upper"]), lambda p: (-25 - 30 * dive + 3 * wave(p), 0, 14))
    c.turn(bone(ARMS["R"]["fore"]), lambda p: (-20, 0, 0))
    c.move(BIP, lambda p: (0, 0.25 + 0.06 * wave(p), 0))
    c.turn(BIP, lambda p: (22 + 25 * dive + 2 * wave(p, 0.25), -8 * bank, 28 * bank))
    c.turn(bone(HEAD), lambda p: (-18 - 20 * dive, 6 * bank, -8 * bank))
    c.turn(bone(SPINE1 + "/emo_weiba"), lambda p: (-20, 12 * wave(p), 0))
    return c.json()


def cry_clip():
    """Hands to the eyes, head bowed, the shoulders shaking with each sob."""
    c = Clip(0.7, samples=8)
    both_arms(c, "upper", lambda p, s: (-62, 0, s * 22))
    both_arms(c, "fore", lambda p, s: (-105 + 4 * wave(p), s * 25, 0))
    c.turn(bone(HEAD), lambda p: (18 + 3 * wave(p), 0, 4 * wave(p, 0.5)))
    c.move(BIP, lambda p: (0, -0.01 + 0.012 * abs(wave(p)), 0))
    c.turn(BIP, lambda p: (6, 0, 0))
    return c.json()


def sad_clip():
    c = Clip(1.2, loop=False, samples=6)
    both_arms(c, "upper", lambda p, s: (6 * settle(p), 0, s * 4 * settle(p)))
    c.turn(bone(HEAD), lambda p: (28 * settle(p), 0, 8 * settle(p)))
    c.turn(BIP, lambda p: (8 * settle(p), 0, 0))
    c.move(BIP, lambda p: (0, -0.03 * settle(p), 0))
    return c.json()


def up_clip():
    """A happy jump with both arms thrown up, landing lightly."""
    c = Clip(0.9, loop=False, samples=9)
    both_arms(c, "upper", lambda p, s: (-20 * settle(p), 0, -s * 150 * settle(p)))
    legs_and_shoes(c, lambda p, s: (-30 * ease(p), 0, 0), lambda p, s: (55 * ease(p), 0, 0))
    c.move(BIP, lambda p: (0, 0.35 * ease(p), 0))
    c.turn(bone(HEAD), lambda p: (-15 * settle(p), 0, 0))
    return c.json()


def down_clip():
    """Sinking: knees bent, arms raised to the sides, looking down."""
    c = Clip(0.8, loop=False, samples=8)
    both_arms(c, "upper", lambda p, s: (-30 * settle(p), 0, -s * 80 * settle(p)))
    legs_and_shoes(c, lambda p, s: (-35 * settle(p), 0, 0), lambda p, s: (60 * settle(p), 0, 0))
    c.move(BIP, lambda p: (0, -0.12 * settle(p), 0))
    c.turn(bone(HEAD), lambda p: (25 * settle(p), 0, 0))
    return c.json()


def present_clip(variant):
    """Five ways of showing off a new outfit in the shop."""
    c = Clip(1.6, loop=False, samples=16)
    R, L = ARMS["R"], ARMS["L"]
    if variant == 1:  # a wave of the right hand
        c.turn(bone(R["upper"]), lambda p: (-15 * ease(p), 0, 140 * ease(p)))
        c.turn(bone(R["fore"]), lambda p: (0, 0, 25 * wave(p * 3) * ease(p)))
        c.turn(bone(HEAD), lambda p: (0, 0, -10 * ease(p)))
    elif variant == 2:  # both arms up, a little hop
        both_arms(c, "upper", lambda p, s: (-10 * ease(p), 0, -s * 150 * ease(p)))
        c.move(BIP, lambda p: (0, 0.12 * max(0.0, math.sin(2 * math.pi * p)), 0))
    elif variant == 3:  # hands on hips, head tilted
        both_arms(c, "upper", lambda p, s: (0, 0, -s * 40 * ease(p)))
        both_arms(c, "fore", lambda p, s: (0, 0, s * 95 * ease(p)))
        c.turn(bone(HEAD), lambda p: (0, 0, 14 * ease(p)))
        c.turn(BIP, lambda p: (0, 0, -5 * ease(p)))
    elif variant == 4:  # a twirl on the spot
        c.turn(BIP, lambda p: (0, 360 * settle(p * 0.8), 0))
        both_arms(c, "upper", lambda p, s: (0, 0, -s * 70 * ease(p)))
    else:  # a curtsy
        c.turn(BIP, lambda p: (14 * ease(p), 0, 0))
        c.move(BIP, lambda p: (0, -0.08 * ease(p), 0))
        legs_and_shoes(c, lambda p, s: ((-25 if s > 0 else 20) * ease(p), 0, 0), lambda p, s: (35 * ease(p), 0, 0))
        both_arms(c, "upper", lambda p, s: (-20 * ease(p), 0, -s * 30 * ease(p)))
    return c.json()


def trig(name):
    return {"name": name, "type": "trigger"}


PLAYER_TRIGGERS = ["Idle", "Walk", "Fly", "StairUp", "StairDown", "Cry", "Present", "Sad", "FlyLeft", "FlyRight",
                   "FlyForward", "Up", "Down"]


def player_controller():
    states = [
        {"name": "Idle", "clip": idle_clip()},
        {"name": "Walk", "speedParameter": "WalkSpeed", "clip": walk_clip()},
        {"name": "WalkLeft", "speedParameter": "WalkSpeed", "clip": walk_clip(lean=1.0)},
        {"name": "WalkRight", "speedParameter": "WalkSpeed", "clip": walk_clip(lean=-1.0)},
        {"name": "Fly", "speedParameter": "FlySpeed", "clip": fly_clip()},
        {"name": "FlyLeft", "speedParameter": "FlySpeed", "clip": fly_clip(bank=1.0)},
        {"name": "FlyRight", "speedParameter": "FlySpeed", "clip": fly_clip(bank=-1.0)},
        {"name": "FlyForward", "speedParameter": "FlySpeed", "clip": fly_clip(dive=1.0)},
        {"name": "StairUp", "clip": walk_clip(stairs=1)},
        {"name": "StairDown", "clip": walk_clip(stairs=-1)},
        {"name": "Cry", "clip": cry_clip()},
        {"name": "Sad", "clip": sad_clip()},
        {"name": "Up", "clip": up_clip()},
        {"name": "Down", "clip": down_clip()},
    ] + [{"name": f"Present{v}", "clip": present_clip(v)} for v in range(1, 6)]
    simple = ["Idle", "Walk", "Fly", "FlyLeft", "FlyRight", "FlyForward", "StairUp", "StairDown", "Cry", "Sad", "Up",
              "Down"]
    transitions = [{"from": "Any", "to": t, "conditions": [{"parameter": t}]} for t in simple]
    transitions += [{"from": "Any", "to": f"Present{v}",
                     "conditions": [{"parameter": "Present"}, {"parameter": "Change", "op": "==", "value": v}]}
                    for v in range(1, 6)]
    # The walk leans with WalkDir: -1 to the left, 1 to the right.
    lean = {"Walk": 0, "WalkLeft": -1, "WalkRight": 1}
    for src in lean:
        for dst, d in lean.items():
            if src != dst:
                transitions.append({"from": src, "to": dst, "conditions": [
                    {"parameter": "WalkDir", "op": "==", "value": d}]})
    transitions.append({"from": "Walk", "to": "WalkLeft", "conditions": [{"parameter": "WalkDir", "op": "<", "value": -1}]})
    transitions.append({"from": "Walk", "to": "WalkRight", "conditions": [{"parameter": "WalkDir", "op": ">", "value": 1}]})
    # A turn in flight banks once and levels out; a pose in the shop ends in idle.
    for t in ("FlyLeft", "FlyRight"):
        transitions.append({"from": t, "to": "Fly", "exitTime": 1})
    for v in range(1, 6):
        transitions.append({"from": f"Present{v}", "to": "Idle", "exitTime": 1})
    params = [trig(t) for t in PLAYER_TRIGGERS] + [
        {"name": "Change", "type": "int", "default": 1}, {"name": "WalkDir", "type": "int", "default": 0},
        {"name": "FlySpeed", "type": "float", "default": 1}, {"name": "WalkSpeed", "type": "float", "default": 1.5}]
    return {"parameters": params, "defaultState": "Idle", "states": states, "transitions": transitions}


def wings_controller(pieces_left, pieces_right):
    """Idle: a slow breathing flap. Show: two big beats, then idle again."""
    def flap(amplitude, beats, length, loop):
        c = Clip(length, loop=loop, samples=12)
        for pieces, s in ((pieces_left, -1), (pieces_right, 1)):
            for number in pieces:
                spread = rest_spread(number)
                c.turn(str(number), (lambda s, spread: lambda p: (
                    0, s * -18 + s * amplitude * 0.6 * wave(p * beats), s * spread + s * amplitude * wave(p * beats)))(s, spread))
        return c.json()
    return {"parameters": [trig("Show")], "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": flap(6, 1, 2.0, True)}, {"name": "Show", "clip": flap(30, 2, 1.0, False)}],
            "transitions": [{"from": "Any", "to": "Show", "conditions": [{"parameter": "Show"}]},
                            {"from": "Show", "to": "Idle", "exitTime": 1}]}


_SPREADS = {}


def rest_spread(number):
    return _SPREADS[number]


def hair_controller():
    c = Clip(0.6, loop=False, samples=12)
    c.turn(".", lambda p: (0, 0, -30 + 25 * math.sin(3 * 2 * math.pi * p) * (1 - p)))
    show = c.json()
    for k in show["keys"]:
        k["scale"] = vec(*[1 + 0.35 * ease(k["time"] / 0.6)] * 3)
    return {"parameters": [trig("Show")], "defaultState": "Idle",
            "states": [{"name": "Idle"}, {"name": "Show", "clip": show}],
            "transitions": [{"from": "Any", "to": "Show", "conditions": [{"parameter": "Show"}]},
                            {"from": "Show", "to": "Idle", "exitTime": 1}]}


# ---------------------------------------------------------------------------

def write_all(root):
    root = os.path.normpath(root)
    write_json(os.path.join(root, "Prefab/Character/Model.json"), character())
    write_controller(os.path.join(root, "Anim/Player.json"), player_controller())
    _SPREADS.clear()
    _SPREADS.update({n: ANGEL_WING_LAYOUT[n if n <= 3 else n - 3][0] for n in range(1, 7)})
    write_controller(os.path.join(root, "Anim/AngelWings.json"), wings_controller((1, 2, 3), (4, 5, 6)))
    _SPREADS.clear()
    _SPREADS.update({n: DEMON_WING_LAYOUT[n if n % 2 == 1 else n - 1][0] for n in range(1, 7)})
    write_controller(os.path.join(root, "Anim/DemonWings.json"), wings_controller((1, 3, 5), (2, 4, 6)))
    write_controller(os.path.join(root, "Anim/Hair.json"), hair_controller())
    write_json(os.path.join(root, "Material/pifu 1.mat.json"), {"colour": SKIN, "lit": True})
    write_json(os.path.join(root, "Material/pifu.mat.json"), {"colour": SKIN_FULL, "lit": True})
    for path, build in MESHES.items():
        write_json(os.path.join(root, path + ".gltf"), build().gltf(), flat_depth=2)


def main():
    """The generators' shared command line: [--out DIR] [--check] (tools/generator.py)."""
    return generator.emit_into("make_character.py", write_all)


if __name__ == "__main__":
    sys.exit(main())
