#!/usr/bin/env python3
"""Writes the battle screen's template and its pooled parts (coin icon, key, tip text).

Run from anywhere: python3 tools/ui/make_battle_window.py [--check]
Layout in reference pixels (1080 x 2340, y up); "Root" moves down 88 on tall screens,
the banner "xuanzebiao" sits outside it and stays put, so it is placed low enough for both.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402

# Palette: the shared purple of the interface's outlines, the sides' colours.
INK = "2E1656"
ANGEL_GOLD = "FFD84A"
DEMON_RED = "FF5A5A"
WHITE = "FFFFFF"

TOP_ROW_Y = -120     # coin counters and level plate
BAR_Y = -232         # the balance bar under the level plate
KEYS_Y = -316        # key slots under the bar
BANNER_Y = -470      # the chosen-side banner (not moved with Root), clear of the keys on tall screens
DRAG_HINT_Y = 520    # from the bottom, under the character's feet
KEY_SLOTS = 3
KEY_SPACING = 84


def bold_number(value, size, pos, box):
    """A counter's number: bold white with the ink outline and a drop shadow."""
    return [ui.rect(ui.CENTER, box, pos), ui.text(value, size, WHITE),
            ui.outline(INK, (4, -4)), ui.shadow("00000055", (0, -6))]


def coin_counter(name, side, plate, coin):
    """A counter plate at the top corner of its side's edge: the coin icon on its outer end, the
    number in the rest. The right-hand counter is mirrored so both coins sit at the screen's edges."""
    anchor, inward = ui.side_corner(side)
    end, sign = (ui.LEFT, 1) if inward > 0 else (ui.RIGHT, -1)
    return ui.node(name, ui.rect(anchor, (290, 108), (inward * 195, TOP_ROW_Y), pivot=ui.CENTER), ui.image(plate),
                   children=[
                       ui.node("imgCoin", ui.rect(end, (124, 124), (sign * 22, 4), pivot=ui.CENTER), ui.image(coin),
                               children=[ui.node("Text", *bold_number("0", 60, (sign * 160, -2), (180, 90)))]),
                   ])


def level_label():
    """The level plate and, over it, the label that is also the tuning panel's button."""
    plate = ui.node("imgLevelBg", ui.rect(ui.TOP, (340, 124), (0, TOP_ROW_Y + 4), pivot=ui.CENTER), ui.image("hud_level"))
    label = ui.node("txtLevel", ui.rect(ui.TOP, (340, 112), (0, TOP_ROW_Y + 8), pivot=ui.CENTER),
                    ui.text("Level 1", 58, WHITE, raycast=True), ui.outline(INK, (3, -3)), ui.button("None"))
    return [plate, label]


def bar_half(name, side, sprite):
    """One side's fill, growing outwards from the middle towards its side's edge."""
    x = ui.side_x(side)
    # A left-hand fill hangs from its right end and fills from it (origin 1), and the other way round.
    return ui.node(name, ui.rect(ui.CENTER, (372, 44), (0, 4), pivot=(1 if x < 0 else 0, 0.5)),
                   ui.filled_image(sprite, origin=1 if x < 0 else 0, amount=0))


def bar_icon(name, side, sprite):
    return ui.node(name, ui.rect(ui.LEFT if ui.side_x(side) < 0 else ui.RIGHT, (84, 84), (6 * ui.side_x(side), 6),
                                 pivot=ui.CENTER), ui.image(sprite))


def balance_bar():
    """The trough with each side's half filling outwards from the middle, its coin at its end."""
    return ui.node("nengliang_icon", ui.rect(ui.TOP, (780, 72), (0, BAR_Y), pivot=ui.CENTER), ui.image("hud_bar_frame"),
                   children=[
                       bar_half("imgFillAngel", "Angel", "hud_bar_angel"),
                       bar_half("imgFillDemon", "Demon", "hud_bar_demon"),
                       ui.node("imgMiddle", ui.rect(ui.CENTER, (8, 56), (0, 4)), ui.image("white", "FFFFFFCC")),
                       bar_icon("imgAngelIcon", "Angel", "jinbi_tianshi"),
                       bar_icon("imgDemonIcon", "Demon", "jinbi_emo"),
                   ])


def key_row():
    """Empty slots, and over them the key icons (the direct children of "key_0", one per slot)."""
    xs = [(i - (KEY_SLOTS - 1) / 2) * KEY_SPACING for i in range(KEY_SLOTS)]
    slots = ui.node("imgKeySlots", ui.rect(ui.TOP, (KEY_SPACING * KEY_SLOTS, 96), (0, KEYS_Y), pivot=ui.CENTER),
                    children=[ui.node(f"slot_{i}", ui.rect(ui.CENTER, (72, 72), (x, 0)), ui.image("hud_key_slot"))
                              for i, x in enumerate(xs)])
    keys = ui.node("key_0", ui.rect(ui.TOP, (KEY_SPACING * KEY_SLOTS, 96), (0, KEYS_Y), pivot=ui.CENTER),
                   children=[ui.node(f"key_{i + 1}", ui.rect(ui.CENTER, (66, 66), (x, -2)), ui.image("key"),
                                     active=False)
                             for i, x in enumerate(xs)])
    return [slots, keys]


def hint(name, label, colour, y, width=760, size=64):
    """A hint plate low on the screen with one bold line; hidden until asked for."""
    return ui.node(name, ui.rect(ui.BOTTOM, (width, 140), (0, y), pivot=ui.CENTER), ui.image("hud_hint"), active=False,
                   children=[ui.node("Text", ui.rect(ui.CENTER, (width - 40, 110), (0, 4)), ui.text(label, size, colour),
                                     ui.outline(INK, (4, -4)))])


def choose_tip():
    arrow = (84, 84)
    return ui.node("txtChooseTip", ui.rect(ui.CENTER, (720, 110), (0, 300)), ui.text("CHOOSE YOUR SIDE", 62, WHITE),
                   ui.outline(INK, (4, -4)), ui.shadow("00000055", (0, -6)),
                   children=[
                       ui.node("imgArrowLeft", ui.rect(ui.LEFT, arrow, (-28, 0), pivot=ui.CENTER), ui.image("hud_arrow"),
                               rotation=(0, 0, 180)),
                       ui.node("imgArrowRight", ui.rect(ui.RIGHT, arrow, (28, 0), pivot=ui.CENTER), ui.image("hud_arrow")),
                   ])


def banner():
    """The side chosen at the first gate: one banner, and the face of that side on it."""
    def face(name, sprite, label, colour):
        return ui.node(name, ui.stretch(), ui.image(sprite), active=False,
                       children=[ui.node("Text", ui.rect(ui.CENTER, (340, 76), (0, -14)), ui.text(label, 48, colour),
                                         ui.outline(INK, (4, -4)))])
    return ui.node("xuanzebiao", ui.rect(ui.TOP, (420, 124), (0, BANNER_Y), pivot=ui.CENTER), active=False, children=[
        face("Tianshi", "hud_banner_angel", "ANGEL", WHITE),
        face("Emo", "hud_banner_demon", "DEMON", WHITE),
    ])


def pause_button():
    """The pause button at the right, level with the key slots, clear of the counters and the bar."""
    return ui.node("btnPause", ui.rect(ui.TOP_RIGHT, (130, 130), (-100, KEYS_Y - 10), pivot=ui.CENTER),
                   ui.image("hud_pause", raycast=True), ui.button(), children=[
                       ui.node("imgBars", ui.rect(ui.CENTER, (72, 72), (0, 0)), ui.image("hud_pause_bars")),
                   ])


def drag_hint():
    """The first level's hint: a hand the screen swings across the track until the player first drags."""
    return ui.node("imgDragHint", ui.rect(ui.BOTTOM, (700, 300), (0, DRAG_HINT_Y), pivot=ui.CENTER), active=False,
                   children=[
                       ui.node("imgTrack", ui.rect(ui.CENTER, (560, 16), (0, 40)), ui.image("white", "FFFFFF99")),
                       ui.node("imgHand", ui.rect(ui.CENTER, (150, 188), (0, -20)), ui.image("hud_hand")),
                       ui.node("Text", ui.rect(ui.CENTER, (700, 90), (0, -170)), ui.text("DRAG TO STEER", 60, WHITE),
                               ui.outline(INK, (4, -4)), ui.shadow("00000055", (0, -6))),
                   ])


def battle_window():
    # The steering area comes first so that every control drawn over it takes its own presses.
    steering = ui.node("imgCtrl", ui.stretch(), ui.image(None, "FFFFFF00", raycast=True), ui.event_trigger())
    root = ui.node("Root", ui.stretch(), children=[
        coin_counter("imgAngelCoinBg", "Angel", "hud_counter_angel", "jinbi_tianshi"),
        coin_counter("imgDemonCoinBg", "Demon", "hud_counter_demon", "jinbi_emo"),
        *level_label(),
        balance_bar(),
        *key_row(),
        ui.node("imgPlayer", ui.rect(ui.TOP_LEFT, (96, 96), (60, -260), pivot=ui.CENTER), ui.image("star"),
                active=False),
        choose_tip(),
        ui.node("txtAddTip", ui.rect(ui.CENTER, (10, 10), (0, -60))),
        drag_hint(),
        hint("txtSpin", "TAP TO SPIN!", ANGEL_GOLD, 560),
        # Below the character's feet in the climb's close-up; the screen names the way (up or down).
        hint("txtHelp", "HOLD TO CLIMB TO HEAVEN", ANGEL_GOLD, 260, width=940, size=52),
        pause_button(),
    ])
    return ui.window("BattleWindow", [steering, root, banner()])


def coin_prefab():
    """The flying coin: a soft larger coin behind, the side's emblem coin over it."""
    return ui.prefab("Coin", ui.rect(ui.CENTER, (124, 124)), ui.image("jinbi_1", "FFFFFF99"), ui.component("CoinProxy"),
                     children=[ui.node("Image", ui.rect(ui.CENTER, (100, 100)), ui.image("jinbi_tianshi"))])


def key_prefab():
    return ui.prefab("key", ui.rect(ui.CENTER, (88, 88)), ui.image("key"))


def tip_prefab():
    """A pick-up's "+1" or "-1": the screen colours it by side and staggers it, so tips never pile up."""
    return ui.prefab("TxtAddTip", ui.rect(ui.CENTER, (240, 140)), ui.text("+1", 110, WHITE),
                     ui.outline(INK, (5, -5)), ui.shadow("00000066", (0, -8)))


OUTPUTS = {
    "assets/ui/Win_BattleWindow.json": battle_window(),
    "assets/Prefab/Coin.json": coin_prefab(),
    "assets/Prefab/key.json": key_prefab(),
    "assets/Prefab/TxtAddTip.json": tip_prefab(),
}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
