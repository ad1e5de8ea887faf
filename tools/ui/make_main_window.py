#!/usr/bin/env python3
"""Writes the main screen's template: the home screen between levels.

Run from anywhere: python3 tools/ui/make_main_window.py [--check]
Layout in reference pixels (1080 x 2340, y up). The top row repeats the battle
screen's coin counters (same plates, place and size) so they stay put when a run starts; under them the
block of five levels, kept short so the gates down the track stay in view. The
middle of the screen is left open for the track and the character standing on
it, with the side hint above her head and the two free-coin advertisements at
the sides below the gates; the start button and the shop sit at the bottom.
Angel things sit on the left and demon things on the right ("ui/SideLayout").
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402

INK = "2E1656"        # the interface's outline purple
WHITE = "FFFFFF"
TOP_ROW_Y = -120      # the coin counters, where the battle screen has them
LEVEL_Y = -252        # the block of five, under the counters, above the gates
# The side buttons under the gate: the gate's posts stand down to about a third
# of the screen's height from the top whatever its shape (16:9 to 19.5:9), so
# these rows hang at a share of the height, clear of the posts, of each other
# and of the shop and settings buttons under them.
AD_ROW = 1 - 0.42     # the free-coin buttons' middle, as a share of the height from the bottom
DAILY_ROW = 1 - 0.525  # the calendar's and the tasks' middle
SHOP_Y = 700          # from the bottom
CHOOSE_TIP_Y = 960    # above the character's head
START_Y = 300
LEVELS = 5
LEVEL_SPACING = 150
FREE_GOLD = "+300"


def bold_number(value, size, pos, box):
    """A number the player reads at a glance: bold white, the ink outline and a drop shadow."""
    return [ui.rect(ui.CENTER, box, pos), ui.text(value, size, WHITE),
            ui.outline(INK, (4, -4)), ui.shadow("00000055", (0, -6))]


def coin_counter(name, side, plate, coin):
    """A counter plate at the top corner of its side's edge, its coin on the outer end and the number in the rest."""
    anchor, inward = ui.side_corner(side)
    end, sign = (ui.LEFT, 1) if inward > 0 else (ui.RIGHT, -1)
    return ui.node(name, ui.rect(anchor, (290, 108), (inward * 195, TOP_ROW_Y), pivot=ui.CENTER), ui.image(plate),
                   children=[
                       ui.node("imgCoin", ui.rect(end, (124, 124), (sign * 22, 4), pivot=ui.CENTER), ui.image(coin),
                               children=[ui.node("Text", *bold_number("0", 60, (sign * 160, -2), (180, 90)))]),
                   ])


def level_x(i):
    return (i - (LEVELS - 1) / 2) * LEVEL_SPACING


def level_row():
    """The panel with its line, the ring on the current level, the marks and, over them, the numbers.
    The ring and the marks share one frame (both parents fill the panel) so the ring can take a mark's place."""
    marks = [ui.node(f"Mark{i + 1}", ui.rect(ui.CENTER, (92, 92), (level_x(i), 0)),
                     ui.image("main_mark_bonus" if i == LEVELS - 1 else "main_mark"))
             for i in range(LEVELS)]
    numbers = [ui.node(f"Level{i + 1}", ui.rect(ui.CENTER, (100, 100), (level_x(i), 2)),
                       ui.text(str(i + 1), 50, WHITE), ui.outline(INK, (3, -3)))
               for i in range(LEVELS)]
    return ui.node("Level", ui.rect(ui.TOP, (800, 150), (0, LEVEL_Y), pivot=ui.CENTER), ui.image("main_level_panel"),
                   children=[
                       ui.node("Line", ui.rect(ui.CENTER, (640, 20), (0, 0)), ui.image("main_line")),
                       ui.node("Current", ui.rect(ui.CENTER, (124, 124), (level_x(0), 0)), ui.image("main_current")),
                       ui.node("ProgressRoot", ui.stretch(), children=marks),
                       ui.node("LevelRoot", ui.stretch(), children=numbers),
                   ])


def ad_button(name, side, plate, coin):
    """A free-coin button at its side's edge: the side's coin and "+300" over the side's colours, with
    the advertisement badge on its inner top corner so the player knows a video pays for it."""
    inward = 1 if ui.side_x(side) < 0 else -1
    anchor = (0.0 if inward > 0 else 1.0, AD_ROW)
    badge_corner = ui.TOP_RIGHT if inward > 0 else ui.TOP_LEFT
    badge_x = -6 if badge_corner == ui.TOP_RIGHT else 6
    return ui.node(name, ui.rect(anchor, (270, 160), (inward * 160, 0), pivot=ui.CENTER),
                   ui.image(plate, raycast=True), ui.button(), children=[
                       ui.node("imgCoin", ui.rect(ui.CENTER, (80, 80), (-76, 14)), ui.image(coin)),
                       ui.node("Text", *bold_number(FREE_GOLD, 54, (46, 14), (160, 76))),
                       ui.node("txtFree", ui.rect(ui.CENTER, (240, 44), (0, -42)), ui.text("FREE", 34, WHITE),
                               ui.outline(INK, (2, -2))),
                       ui.node("imgAd", ui.rect(badge_corner, (80, 80), (badge_x, 14), pivot=ui.CENTER),
                               ui.image("main_ad_badge")),
                   ])


def shop_button():
    return ui.node("btnShop", ui.rect(ui.BOTTOM_LEFT, (220, 196), (140, SHOP_Y), pivot=ui.CENTER),
                   ui.image("main_shop", raycast=True), ui.button(), children=[
                       ui.node("imgBag", ui.rect(ui.CENTER, (96, 96), (0, 22)), ui.image("main_bag")),
                       ui.node("Text", ui.rect(ui.CENTER, (200, 56), (0, -52)), ui.text("SHOP", 40, INK)),
                   ])


def setting_button():
    """The shop's mirror at the bottom right: the gear opens the settings screen (its own SettingButton)."""
    return ui.node("btnSetting", ui.rect(ui.BOTTOM_RIGHT, (220, 196), (-140, SHOP_Y), pivot=ui.CENTER),
                   ui.image("setting_button", raycast=True), ui.button(), ui.component("SettingButton"), children=[
                       ui.node("imgGear", ui.rect(ui.CENTER, (96, 96), (0, 22)), ui.image("setting_gear")),
                       ui.node("Text", ui.rect(ui.CENTER, (200, 56), (0, -52)), ui.text("SETTINGS", 34, INK)),
                   ])


def start_button():
    """The main call to action: wide, bright, a play sign before the word."""
    return ui.node("btnStart", ui.rect(ui.BOTTOM, (720, 216), (0, START_Y), pivot=ui.CENTER),
                   ui.image("main_start", raycast=True), ui.button(), children=[
                       ui.node("imgPlay", ui.rect(ui.CENTER, (72, 72), (-170, 6)), ui.image("main_play")),
                       ui.node("Text", ui.rect(ui.CENTER, (420, 140), (50, 6)), ui.text("START", 96, WHITE),
                               ui.outline(INK, (5, -5)), ui.shadow("00000055", (0, -8))),
                   ])


def choose_tip():
    """The side hint, between the halo and the horns."""
    return ui.node("txtChooseTip", ui.rect(ui.BOTTOM, (560, 100), (0, CHOOSE_TIP_Y), pivot=ui.CENTER),
                   ui.text("CHOOSE YOUR SIDE", 52, WHITE), ui.outline(INK, (4, -4)), ui.shadow("00000055", (0, -6)),
                   children=[
                       ui.node("imgHalo", ui.rect(ui.LEFT, (96, 64), (-24, 4), pivot=ui.CENTER), ui.image("main_halo")),
                       ui.node("imgHorns", ui.rect(ui.RIGHT, (96, 64), (24, 4), pivot=ui.CENTER), ui.image("main_horns")),
                   ])


def tip_panel():
    """Shown once the first power level is bought; hidden when the screen opens."""
    return ui.node("Tip", ui.rect(ui.CENTER, (820, 520), (0, 0)), ui.image("main_tip_panel", raycast=True),
                   active=False, children=[
                       ui.node("Text", ui.rect(ui.CENTER, (700, 260), (0, 80)),
                               ui.text("POWER UP!\nYou start every level\na little stronger.", 52, INK)),
                       ui.node("btnOK", ui.rect(ui.CENTER, (320, 156), (0, -150)), ui.image("main_ok", raycast=True),
                               ui.button(), children=[
                                   ui.node("Text", ui.rect(ui.CENTER, (280, 110), (0, 6)), ui.text("OK", 64, WHITE),
                                           ui.outline(INK, (4, -4))),
                               ]),
                   ])


def daily_buttons():
    """Under the free-coin buttons: the calendar (the daily sign-in) at the left, the tasks at the right."""
    def round_button(name, anchor, x, icon, label):
        return ui.node(name, ui.rect(anchor, (180, 164), (x, 0), pivot=ui.CENTER),
                       ui.image("main_round", raycast=True), ui.button(), children=[
                           ui.node("imgIcon", ui.rect(ui.CENTER, (80, 80), (0, 20)), ui.image(icon)),
                           ui.node("Text", ui.rect(ui.CENTER, (172, 50), (0, -46)), ui.text(label, 32, INK)),
                       ])
    return [round_button("btnSign", (0.0, DAILY_ROW), 140, "main_calendar", "DAILY"),
            round_button("btnTask", (1.0, DAILY_ROW), -140, "main_tasks", "TASKS")]


def main_window():
    root = ui.node("Root", ui.stretch(), children=[
        coin_counter("imgAngelCoinBg", "Angel", "hud_counter_angel", "jinbi_tianshi"),
        coin_counter("imgDemonCoinBg", "Demon", "hud_counter_demon", "jinbi_emo"),
        level_row(),
        ad_button("btnAngelAd", "Angel", "main_ad_angel", "jinbi_tianshi"),
        ad_button("btnDemonAd", "Demon", "main_ad_demon", "jinbi_emo"),
        *daily_buttons(),
        choose_tip(),
        shop_button(),
        setting_button(),
        start_button(),
        tip_panel(),
    ])
    return ui.window("MainWindow", [root])


OUTPUTS = {"assets/ui/Win_MainWindow.json": main_window()}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
