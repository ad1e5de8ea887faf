#!/usr/bin/env python3
"""Writes the daily sign-in's template: a card over the dimmed main screen with the week's seven
days (three, three, then the wide seventh), each with its coin, amount and a tick once claimed; under
them the line that says what comes next and that a missed day keeps the week, the claim button
and the rewarded double beside it, and a round close button at the card's corner. The card sits
above the start button, which stays tappable.

Run from anywhere: python3 tools/ui/make_sign_window.py [--check]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402
from make_main_window import INK, WHITE  # noqa: E402

PANEL_SIZE = (960, 1500)
TILE = (250, 290)
WIDE_TILE = (530, 290)
TILE_SPACING = 280
ROW_Y = (400, 90, -220)
COINS = {1: "jinbi_tianshi", 2: "jinbi_emo", 3: "jinbi_tianshi", 4: "jinbi_emo", 5: "jinbi_tianshi",
         6: "jinbi_emo", 7: "jinbi_tianshi"}  # the sign table's sides; the window sets them again from it


def day_tile(day, x, y):
    """Day<n>: the tile (its sprite tells claimed, today or ahead), DAY n, the coin, the amount, the tick."""
    wide = day == 7
    return ui.node(f"Day{day}", ui.rect(ui.CENTER, WIDE_TILE if wide else TILE, (x, y)),
                   ui.image("sign_day7" if wide else "sign_day"), children=[
                       ui.node("txtDay", ui.rect(ui.TOP, (230, 60), (0, -40), pivot=ui.CENTER),
                               ui.text(f"DAY {day}", 40, INK)),
                       ui.node("imgCoin", ui.rect(ui.CENTER, (110, 110), (0, 0)), ui.image(COINS[day])),
                       ui.node("txtNum", ui.rect(ui.BOTTOM, (230, 64), (0, 46), pivot=ui.CENTER),
                               ui.text("0", 46, WHITE), ui.outline(INK, (3, -3))),
                       ui.node("imgCheck", ui.rect(ui.TOP_RIGHT, (84, 84), (-4, -4), pivot=ui.CENTER),
                               ui.image("shop_check"), active=False),
                   ])


def days():
    tiles = []
    for i in range(6):
        row, col = divmod(i, 3)
        tiles.append(day_tile(i + 1, (col - 1) * TILE_SPACING, ROW_Y[row]))
    tiles.append(day_tile(7, 0, ROW_Y[2]))
    return ui.node("Days", ui.stretch(), children=tiles)


def action(name, sprite, x, label, badge=False):
    children = [ui.node("Text", ui.rect(ui.CENTER, (340, 110), (24 if badge else 0, 6)), ui.text(label, 56, WHITE),
                        ui.outline(INK, (4, -4)))]
    if badge:
        children.append(ui.node("imgAd", ui.rect(ui.LEFT, (80, 80), (30, 6), pivot=ui.LEFT),
                                ui.image("main_ad_badge")))
    return ui.node(name, ui.rect(ui.BOTTOM, (380, 170), (x, 110), pivot=ui.CENTER), ui.image(sprite, raycast=True),
                   ui.button(), children=children)


def sign_window():
    panel = ui.node("Panel", ui.rect(ui.CENTER, PANEL_SIZE, (0, 40)), ui.image("sign_panel", raycast=True), children=[
        ui.node("txtTitle", ui.rect(ui.TOP, (800, 120), (0, -100), pivot=ui.CENTER), ui.text("DAILY REWARDS", 76, WHITE),
                ui.outline(INK, (5, -5)), ui.shadow("00000055", (0, -6))),
        days(),
        ui.node("txtNext", ui.rect(ui.BOTTOM, (880, 70), (0, 330), pivot=ui.CENTER),
                ui.text("Today: 50 angel coins", 44, INK)),
        ui.node("txtNote", ui.rect(ui.BOTTOM, (880, 60), (0, 262), pivot=ui.CENTER),
                ui.text("Missed a day? Your week goes on where you left it.", 32, "5E5070", bold=False)),
        action("btnClaim", "sign_claim", -210, "CLAIM"),
        action("btnDouble", "sign_double", 210, "x2", badge=True),
        ui.node("btnClose", ui.rect(ui.TOP_RIGHT, (120, 120), (-40, -40), pivot=ui.CENTER),
                ui.image("setting_close", raycast=True), ui.button()),
    ])
    # No backdrop: the card leaves the start button free, so the run stays one tap away (starting
    # closes the card with the main screen).
    info = ui.window_info(window_type="Modal", anim="ScaleAndAlpha", anim_time=0.25, group=4, mask=False)
    return ui.window("SignWindow", [ui.node("Root", ui.stretch(), children=[panel])], info)


OUTPUTS = {"assets/ui/Win_SignWindow.json": sign_window()}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
