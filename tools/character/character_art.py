"""The character's colours and the shapes of its outfits, shoes and hair
styles, as tables: (primitive, colour, position, rotation, scale) per part.
Outfit positions are relative to the pelvis top, shoe positions to the ankle,
hair positions to the centre of the head (the face looks along +z)."""

SKIN = "F6D7C3"        # "pifu 1": the neutral body
SKIN_FULL = "FFE4D6"   # "pifu": a fully transformed body, a touch brighter
NEUTRAL_DRESS = "9AA5B1"
NEUTRAL_TRIM = "7D8894"
EYE = "2B2233"
BLUSH = "F4A3A8"
LIP = "C9646E"
RIBBON = "FF8FB1"

GOLD = "FFD34D"
WHITE = "FFFFFF"
BLUE = "7FC8FF"
PALE_GOLD = "FFEFB0"
DEMON_RED = "D7263D"
DEMON_BLACK = "231A24"
DEMON_VIOLET = "6A2C91"
DARK_RED = "7A1424"

# Tops and skirts a little larger than the plain dress so they cover it.
def _top(colour, sc=(0.31, 0.18, 0.23)):
    return ("Capsule", colour, (0, 0.15, 0), None, sc)


def _skirt(colour, sc=(0.47, 0.32, 0.41), y=-0.06):
    return ("Cone", colour, (0, y, 0), None, sc)


def _belt(colour, y=0.02):
    return ("Cylinder", colour, (0, y, 0), None, (0.31, 0.022, 0.25))


def _hem(colour, y, r):
    return ("Cylinder", colour, (0, y, 0), None, (r, 0.016, r * 0.9))


def _pads(colour, shape="Sphere", sc=(0.13, 0.1, 0.13), rot=None):
    return [(shape, colour, (s * 0.16, 0.3, 0), (0, 0, -s * rot) if rot else None, sc) for s in (-1, 1)]


def _cape(colour, lining):
    return [("Box", colour, (0, 0.08, -0.15), (8, 0, 0), (0.34, 0.5, 0.02)),
            ("Box", lining, (0, 0.08, -0.138), (8, 0, 0), (0.3, 0.46, 0.01))]


ANGEL_CLOTHS = {
    "1": [_top(WHITE), _skirt(WHITE), _belt(GOLD)],
    "2": [_top(BLUE), _skirt(BLUE, (0.7, 0.45, 0.62), -0.13), ("Cylinder", GOLD, (0, 0.3, 0), None, (0.22, 0.02, 0.18))],
    "3": [_top(GOLD, (0.32, 0.17, 0.24)), _skirt(WHITE), _belt(BLUE)] + _pads(GOLD),
    "4": [_top(WHITE), _skirt(PALE_GOLD)] + _cape(BLUE, WHITE),
    "5": [_top(WHITE), _skirt(WHITE, (0.62, 0.4, 0.56), -0.1), _hem(GOLD, -0.29, 0.6),
          ("Sphere", BLUE, (0, 0.2, 0.115), None, (0.07, 0.07, 0.04))] + _pads(PALE_GOLD, sc=(0.11, 0.09, 0.11)),
}

DEMON_CLOTHS = {
    "1": [_top(DEMON_BLACK), _skirt(DEMON_RED), _belt(DEMON_BLACK)],
    "2": [_top(DEMON_VIOLET), _skirt(DEMON_VIOLET, (0.7, 0.45, 0.62), -0.13), ("Cylinder", DEMON_RED, (0, 0.3, 0), None, (0.22, 0.02, 0.18))],
    "3": [_top(DEMON_RED, (0.32, 0.17, 0.24)), _skirt(DEMON_BLACK), _belt(DEMON_VIOLET)] +
         _pads(DEMON_BLACK, "Cone", (0.09, 0.16, 0.09), 40),
    "4": [_top(DEMON_BLACK), _skirt(DARK_RED)] + _cape(DEMON_BLACK, DEMON_RED),
    "5": [_top(DEMON_BLACK), _skirt(DEMON_VIOLET, (0.62, 0.4, 0.56), -0.1), _hem(DEMON_RED, -0.29, 0.6),
          ("Sphere", DEMON_RED, (0, 0.2, 0.115), None, (0.07, 0.07, 0.04))] + _pads(DEMON_RED, sc=(0.11, 0.09, 0.11)),
}


def _sole(colour, sc=(0.118, 0.085, 0.195)):
    return ("Sphere", colour, (0, -0.02, 0.04), None, sc)


def _shaft(colour, h=0.08, r=0.112):
    return ("Cylinder", colour, (0, h - 0.01, 0), None, (r, h, r))


ANGEL_SHOES = {
    "1": [_sole(WHITE)],
    "2": [_sole(PALE_GOLD), _shaft(PALE_GOLD)],
    "3": [_sole(WHITE)] + [("Sphere", GOLD, (s * 0.065, 0.05, -0.02), (0, 0, -s * 35), (0.025, 0.1, 0.09)) for s in (-1, 1)],
    "4": [_sole(BLUE), _shaft(BLUE, 0.16, 0.118), ("Cylinder", GOLD, (0, 0.31, 0), None, (0.13, 0.018, 0.13))],
}

DEMON_SHOES = {
    "1": [_sole(DEMON_BLACK)],
    "2": [_sole(DEMON_RED), _shaft(DEMON_RED)],
    "3": [_sole(DEMON_BLACK)] + [("Cone", DEMON_RED, (s * 0.06, 0.0, -0.04), (0, 0, -s * 70), (0.035, 0.08, 0.035)) for s in (-1, 1)],
    "4": [_sole(DEMON_VIOLET), _shaft(DEMON_VIOLET, 0.16, 0.118), ("Cylinder", DEMON_RED, (0, 0.31, 0), None, (0.13, 0.018, 0.13))],
}

# Each style's locks besides the cap and the fringe every style has.
HAIR_STYLES = {
    "1": [("Sphere", (s * 0.17, -0.06, -0.02), None, (0.14, 0.28, 0.3)) for s in (-1, 1)] +
         [("Sphere", (0, -0.07, -0.09), None, (0.42, 0.3, 0.32))] +
         [("Sphere", (s * 0.12, -0.17, -0.11), (0, 0, s * 25), (0.17, 0.13, 0.15)) for s in (-1, 1)],
    "2": [("Sphere", (0, 0.06, -0.2), None, (0.09, 0.09, 0.09)),
          ("Capsule", (0, -0.13, -0.27), (25, 0, 0), (0.12, 0.19, 0.12))],
    "3": [("Capsule", (s * 0.23, -0.12, -0.05), (0, 0, -s * 14), (0.11, 0.2, 0.11)) for s in (-1, 1)] +
         [("Sphere", (s * 0.2, 0.04, -0.05), None, (0.07, 0.07, 0.07)) for s in (-1, 1)],
    "4": [("Capsule", (0, -0.26, -0.12), None, (0.38, 0.33, 0.16))] +
         [("Capsule", (s * 0.17, -0.16, 0.02), None, (0.09, 0.22, 0.1)) for s in (-1, 1)],
    "5": [("Sphere", (0, 0.2, -0.13), None, (0.17, 0.17, 0.17)),
          ("Sphere", (0, 0.15, -0.12), None, (0.1, 0.06, 0.1))] +
         [("Capsule", (s * 0.175, -0.1, 0.06), None, (0.05, 0.12, 0.05)) for s in (-1, 1)],
}

HAIR_COLOURS = {
    "normal": {"1": "6B4A3A", "2": "8A5A3C", "3": "3E2C26", "4": "A0603A", "5": "5A3A2E"},
    "angel": {"1": "FFE9A8", "2": "F9E3B4", "3": "FFF6DA", "4": "F2D27A", "5": "FFE0C2"},
    "demon": {"1": "2A1830", "2": "5A1030", "3": "1A1420", "4": "6A2C91", "5": "8E1B2C"},
}
