#!/usr/bin/env python3
"""Writes the loading screen's template: the main screen's angel sky with a few clouds, the
game's name on a plate between an angel and a demon emblem, and a gold bar that fills as the
tables load. It covers the whole screen and closes at once, so the main screen never shows
through it.

Run from anywhere: python3 tools/ui/make_loading_window.py [--check]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402
from make_main_window import INK, WHITE  # noqa: E402

TITLE_Y = 380          # from the centre
BAR_Y = 260            # from the bottom
# (x, y from the centre, scale) of each cloud.
CLOUDS = ((-330, 900, 1.0), (300, 700, 0.8), (-260, -300, 1.2), (340, -520, 0.9), (-120, -820, 0.7))


def clouds():
    return [ui.node(f"Cloud{i + 1}", ui.rect(ui.CENTER, (360 * s, 160 * s), (x, y)), ui.image("loading_cloud"))
            for i, (x, y, s) in enumerate(CLOUDS)]


def title():
    return ui.node("Title", ui.rect(ui.CENTER, (1000, 700), (0, TITLE_Y)), children=[
        ui.node("imgAngel", ui.rect(ui.CENTER, (300, 260), (-250, 200)), ui.image("loading_angel")),
        ui.node("imgDemon", ui.rect(ui.CENTER, (300, 260), (250, 200)), ui.image("loading_demon")),
        ui.node("imgPlate", ui.rect(ui.CENTER, (940, 240), (0, -60)), ui.image("loading_plate"), children=[
            ui.node("txtTitle", ui.rect(ui.CENTER, (880, 120), (0, 30)), ui.text("HEAVEN & HELL", 96, WHITE),
                    ui.outline(INK, (5, -5)), ui.shadow("00000066", (0, -8))),
            ui.node("txtSub", ui.rect(ui.CENTER, (880, 70), (0, -54)), ui.text("RUNNER", 56, "FFE680"),
                    ui.outline(INK, (4, -4))),
        ]),
    ])


def loading_bar():
    return ui.node("Bar", ui.rect(ui.BOTTOM, (780, 84), (0, BAR_Y), pivot=ui.CENTER), ui.image("loading_bar_bg"),
                   children=[
                       ui.node("imgFill", ui.rect(ui.CENTER, (750, 46), (0, 4)),
                               ui.filled_image("loading_bar_fill", amount=0.0)),
                       ui.node("txtLoading", ui.rect(ui.TOP, (600, 80), (0, 70), pivot=ui.CENTER),
                               ui.text("Loading...", 48, WHITE), ui.outline(INK, (3, -3))),
                   ])


def loading_window():
    root = ui.node("Root", ui.stretch(), ui.image("loading_sky", raycast=True), children=clouds() + [
        title(), loading_bar()])
    info = ui.window_info(window_type="System", anim="None", close_anim="None", group=0)
    return ui.window("LoadingWindow", [root], info)


OUTPUTS = {"assets/ui/Win_LoadingWindow.json": loading_window()}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
