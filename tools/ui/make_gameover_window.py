#!/usr/bin/env python3
"""Writes the result screen's template (success, failure, chest room, skin offer)
and the state graph of its reward bar.

Run from anywhere: python3 tools/ui/make_gameover_window.py [--check]
Layout in reference pixels (1080 x 2340, y up), measured from the screen's centre.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402

INK = "2E1656"
WHITE = "FFFFFF"
GOLD = "FFD84A"
SOFT = "E9DDFF"
GREEN_INK = "0E5A2A"
GREY_INK = "3B3150"
RED_INK = "4A0A12"

# The arrow's bands, from the centre outwards: (largest angle, multiplier, colour of its label).
# The screen's code holds the same table; a test compares the two.
MUL_ZONES = [(15, 8, "FFE066"), (29, 4, "E4C8FF"), (45, 2, "BFE6FF")]
DIAL_SIZE = (820, 470)
DIAL_HUB = 40           # the hub's centre above the dial's bottom edge
ARROW_SIZE = (72, 400)
CHEST_COUNT = 9
CHEST_SIZE = (290, 270)
KEY_SLOTS = 3
KEY_SPACING = 150
BAR_ANIM = "Anim/RewardFill"


# ---------------------------------------------------------------- small parts

def label(name, value, size, pos, box, colour=WHITE, ink=INK, alignment="MiddleCenter", anchor=ui.CENTER):
    """A bold line with the ink outline and a soft drop shadow."""
    return ui.node(name, ui.rect(anchor, box, pos, pivot=ui.CENTER), ui.text(value, size, colour, alignment),
                   ui.outline(ink, (4, -4)), ui.shadow("00000055", (0, -6)))


def picture(name, sprite, size, pos, colour="FFFFFF", children=None, active=None, anchor=ui.CENTER, pivot=None):
    return ui.node(name, ui.rect(anchor, size, pos, pivot=pivot or ui.CENTER), ui.image(sprite, colour),
                   children=children, active=active)


def big_button(name, sprite, title, pos, ink, size=(660, 190), video=False, count=None, title_size=70):
    """A call-to-action: the plate, an optional video badge on the left, the title and
    an optional "txtCount" multiplier on the right."""
    children = []
    title_x = 0
    if video:
        children.append(picture("imgVideo", "go_video", (120, 104), (-size[0] / 2 + 100, 8)))
        title_x = 50
    if count is not None:
        title_x = -90 if not video else -20
        children.append(label("txtCount", count, title_size, (size[0] / 2 - 130, 8), (220, 120), GOLD, ink))
    room = size[0] - (200 if video or count is not None else 60)
    children.insert(0, label("txtTitle", title, title_size, (title_x, 8), (room, 130), WHITE, ink))
    return ui.node(name, ui.rect(ui.CENTER, size, pos), ui.image(sprite, raycast=True), ui.button(),
                   children=children)


def ribbon(sprite, text_name, title, y, size=(520, 170), text_size=64):
    """A title ribbon and its line, side by side so the line keeps its own path. Narrow enough to
    pass between the two coin counters on the shortest screens."""
    return [picture("imgRibbon", sprite, size, (0, y)), label(text_name, title, text_size, (0, y + 16), (470, 110))]


def coin_counter(name, side, plate, coin):
    """A counter at the top corner of its side's edge: the coin icon on its left end, the balance
    beside it, counting up to a payout (AnimText)."""
    anchor, inward = ui.side_corner(side)
    return ui.node(name, ui.rect(anchor, (250, 96), (inward * 150, -100), pivot=ui.CENTER), ui.image(plate), children=[
        ui.node("imgCoin", ui.rect(ui.LEFT, (108, 108), (44, 4), pivot=ui.CENTER), ui.image(coin), children=[
            ui.node("Text", ui.rect(ui.CENTER, (140, 80), (124, -2), pivot=ui.CENTER),
                    ui.component("AnimText", {"text": "0", "fontSize": 54, "color": WHITE, "alignment": "MiddleLeft",
                                              "raycastTarget": False, "font": ui.FONT_BOLD, "animTime": 0.25}),
                    ui.outline(INK, (4, -4)), ui.shadow("00000055", (0, -6))),
        ]),
    ])


# ---------------------------------------------------------------- success view

def earn_panel():
    """What the level brought in: the two sides' coins before the arrow's multiplier."""
    return picture("imgEarn", "go_plate_small", (640, 150), (0, 600), children=[
        picture("imgAngel", "jinbi_tianshi", (96, 96), (-230, 4)),
        label("txtAngelEarn", "0", 62, (-90, 2), (180, 90), alignment="MiddleLeft"),
        picture("imgDemon", "jinbi_emo", (96, 96), (70, 4)),
        label("txtDemonEarn", "0", 62, (210, 2), (180, 90), alignment="MiddleLeft"),
    ])


def reward_bar():
    """The reward bar: trough, fill (with the animator that opens it), the gift at its end."""
    return [
        label("txtRewardTip", "FILL THE BAR FOR A NEW SKIN", 38, (0, 470), (820, 60), SOFT),
        picture("imgReward", "hud_bar_frame", (760, 84), (-40, 380), children=[
            ui.node("imgRewardFill", ui.rect(ui.CENTER, (728, 52), (0, 2)),
                    ui.filled_image("go_bar_fill", amount=0),
                    ui.component("Animator", {"controller": BAR_ANIM})),
            picture("imgGift", "go_gift", (150, 150), (430, 14)),
        ]),
        label("txtProgress", "0%", 50, (-40, 382), (240, 70)),
    ]


def zone_angles():
    """The labels' angles, left to right: the outer bands' middles and the centre."""
    inner = [0] + [z[0] for z in MUL_ZONES]
    mids = [(inner[i] + inner[i + 1]) / 2 for i in range(len(MUL_ZONES))]
    out = []
    for i in reversed(range(1, len(MUL_ZONES))):
        out.append((mids[i], MUL_ZONES[i]))
    out.append((0, MUL_ZONES[0]))
    for i in range(1, len(MUL_ZONES)):
        out.append((-mids[i], MUL_ZONES[i]))
    return out


def dial():
    """The swinging arrow over its fan of bands; each band carries its multiplier.
    The arrow turns about its hub, near the dial's bottom edge."""
    radius = 300
    hub_y = -DIAL_SIZE[1] / 2 + DIAL_HUB
    labels = []
    for i, (angle, (_, mul, colour)) in enumerate(zone_angles()):
        # A positive turn about z takes the arrow's tip to the left.
        a = math.radians(angle)
        pos = (round(-radius * math.sin(a), 1), round(hub_y + radius * math.cos(a), 1))
        labels.append(ui.node(f"txtZone{i}", ui.rect(ui.CENTER, (150, 80), pos), ui.text(f"x{mul}", 54, colour),
                              ui.outline(INK, (4, -4)), rotation=(0, 0, angle)))
    arrow = ui.node("imgArrow", ui.rect(ui.BOTTOM, ARROW_SIZE, (0, DIAL_HUB), pivot=(0.5, 36 / ARROW_SIZE[1])),
                    ui.image("go_arrow"))
    return ui.node("imgMul", ui.rect(ui.CENTER, DIAL_SIZE, (0, -20)), ui.image("go_dial"), children=labels + [arrow])


def success_view():
    return ui.node("Success", ui.stretch(), children=[
        *ribbon("go_ribbon", "txtLevel", "LEVEL 1", 790),
        label("txtGreat", "COMPLETE!", 64, (0, 690), (700, 90), GOLD),
        earn_panel(),
        *reward_bar(),
        dial(),
        big_button("btnNextAd", "go_btn_green", "CLAIM", (0, -450), GREEN_INK, video=True, count="24X"),
        big_button("btnNext", "go_btn_muted", "CLAIM", (0, -680), GREY_INK, size=(470, 150), count="8X",
                   title_size=56),
    ])


# ---------------------------------------------------------------- failure view

def fail_view():
    return ui.node("Fail", ui.stretch(), active=False, children=[
        *ribbon("go_ribbon_fail", "txtTitle", "LEVEL FAILED", 760),
        picture("imgFailIcon", "go_heart_broken", (380, 340), (0, 360)),
        label("txtTip", "STAND ON THE SIDE YOU PICKED!", 42, (0, 110), (900, 70), SOFT),
        big_button("btnSkipAd", "go_btn_green", "SKIP LEVEL", (0, -280), GREEN_INK, video=True),
        big_button("btnRestart", "go_btn_blue", "RETRY", (0, -520), INK, size=(470, 160), title_size=64),
    ])


# ---------------------------------------------------------------- chest room

def chest_template():
    """One chest; the room copies it nine times into a three-by-three grid."""
    return ui.node("chest", ui.rect(ui.CENTER, CHEST_SIZE, (0, 0)), ui.image("go_chest_tile", raycast=True),
                   ui.button(), children=[
                       picture("imgSkin", "AngelCloth_1", (200, 200), (0, 10), active=False),
                       ui.node("imgCoin", ui.rect(ui.CENTER, (140, 140), (0, 28)), ui.image("jinbi_1"), active=False,
                               children=[
                                   picture("imgCoinType", "jinbi_tianshi", (72, 72), (52, 52)),
                                   label("Text", "0", 60, (0, -104), (200, 80)),
                               ]),
                       picture("chestclose", "go_chest", (240, 214), (0, 4)),
                       # what plays as the chest opens: the lid lifts off the glowing body
                       ui.node("chestopen", ui.rect(ui.CENTER, (240, 214), (0, 4)), active=False, children=[
                           picture("body", "go_chest_open", (240, 214), (0, 0)),
                           picture("lid", "go_chest_lid", (240, 96), (0, 39)),
                       ]),
                   ])


def key_row():
    xs = [(i - (KEY_SLOTS - 1) / 2) * KEY_SPACING for i in range(KEY_SLOTS)]
    plate = picture("imgKeyPlate", "go_key_plate", (520, 150), (0, 430))
    keys = ui.node("KeyRoot", ui.rect(ui.CENTER, (KEY_SPACING * KEY_SLOTS, 130), (0, 432)), children=[
        ui.node(f"key{i}", ui.rect(ui.CENTER, (116, 116), (x, 0)), ui.image("key")) for i, x in enumerate(xs)
    ])
    return [plate, keys]


def chest_view():
    return ui.node("Chest", ui.stretch(), active=False, children=[
        *ribbon("go_ribbon", "txtTitle", "LUCKY CHESTS", 880),
        picture("imgPrizeGlow", "go_rays", (420, 420), (0, 650), "FFFFFFCC"),
        picture("imgPrizeFrame", "go_frame", (230, 230), (0, 650)),
        picture("emo_xie", "jinbi_1", (170, 170), (0, 650)),
        label("txtPrize", "BEST PRIZE", 40, (0, 520), (400, 60), GOLD),
        *key_row(),
        ui.node("ChestRoot", ui.rect(ui.CENTER, (960, 840), (0, -70)), children=[chest_template()]),
        big_button("btnKeyAd", "go_btn_green", "+3 KEYS", (0, -640), GREEN_INK, size=(620, 170), video=True),
        big_button("btnContinue", "go_btn_muted", "CONTINUE", (0, -850), GREY_INK, size=(470, 140), title_size=56),
    ])


# ---------------------------------------------------------------- skin offer

def reward_panel():
    return ui.node("Reward", ui.stretch(), active=False, children=[
        *ribbon("go_ribbon", "txtTitle", "NEW SKIN!", 780),
        picture("imgRays", "go_rays", (1000, 1000), (0, 300)),
        picture("imgFrame", "go_frame", (480, 480), (0, 300)),
        picture("imgIcon", "AngelCloth_1", (340, 340), (0, 300)),
        label("txtTip", "WATCH A VIDEO TO WEAR IT", 44, (0, -40), (900, 70), SOFT),
        big_button("btnNextAd", "go_btn_green", "GET IT", (0, -300), GREEN_INK, video=True),
        big_button("btnContinue", "go_btn_muted", "NO, THANKS", (0, -530), GREY_INK, size=(470, 140), title_size=52),
    ])


def burst():
    """The burst over the bar when it opens into the skin offer. Canvases draw no
    particles, so it carries a flash of rays and a ring of stars that the screen
    pops out with the effect."""
    stars = []
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        stars.append(picture(f"imgStar{i}", "star", (70, 70), (round(230 * math.cos(a), 1), round(230 * math.sin(a), 1)),
                             "FFE9A0"))
    return ui.node("FxMerge", ui.rect(ui.CENTER, (10, 10), (-40, 380)), ui.component("ParticleSystem", {
        "duration": 0.6, "loop": False, "startLifetime": 0.8, "startSpeed": 300, "startSize": 40,
        "startColor": "FFD36B", "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}], "shape": "sphere",
        "shapeRadius": 20, "gravityModifier": 0, "simulationSpace": "local", "playOnAwake": False,
    }), children=[picture("imgFlash", "go_rays", (700, 700), (0, 0), "FFE066")] + stars)


def gameover_window():
    root = ui.node("Root", ui.stretch(), children=[
        ui.node("imgBack", ui.stretch(), ui.image("white", "140C26E6", raycast=True)),
        picture("imgShine", "go_rays", (1400, 1400), (0, 380), "FFFFFF40"),
        success_view(),
        fail_view(),
        chest_view(),
        reward_panel(),
        burst(),
        coin_counter("imgAngelCoinBg", "Angel", "hud_counter_angel", "jinbi_tianshi"),
        coin_counter("imgDemonCoinBg", "Demon", "hud_counter_demon", "jinbi_emo"),
    ])
    # No opening animation: the window's opening hook runs at once, before the
    # level number moves on, so the success view names the level just won.
    info = ui.window_info(anim="None")
    return ui.window("GameOverWindow", [root], info)


def reward_fill_graph():
    """"Idle" rests; "Open" swells the bar, shakes it and holds it a little larger."""
    def key(t, s, z):
        return {"time": t, "bone": ".", "scale": [s, s, 1], "rotation": [0, 0, z]}
    open_keys = [key(0, 1, 0), key(0.15, 1.12, 4), key(0.3, 1.04, -4), key(0.45, 1.14, 3), key(0.6, 1.06, -2),
                 key(0.9, 1.1, 0)]
    return {
        "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Idle", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Open", "clip": {"kind": "keys", "loop": False, "keys": open_keys}}],
        "transitions": [{"from": "Any", "to": "Open", "conditions": [{"parameter": "Open"}]},
                        {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Idle"}]}],
    }


OUTPUTS = {
    "assets/ui/Win_GameOverWindow.json": gameover_window(),
    "assets/" + BAR_ANIM + ".json": reward_fill_graph(),
}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
