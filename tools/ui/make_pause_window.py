#!/usr/bin/env python3
"""Writes the pause screen's template: a card over the dimmed, frozen run with the resume button
first and biggest, then restart, settings and home; and, outside the card, the big 3-2-1 count that
runs once resume is tapped (the card hides meanwhile).

Run from anywhere: python3 tools/ui/make_pause_window.py [--check]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402
from make_main_window import INK, WHITE  # noqa: E402

PANEL_SIZE = (820, 1080)


def option(name, sprite, y, label, size, colour):
    return ui.node(name, ui.rect(ui.CENTER, (620, 170 if sprite == "pause_resume" else 150), (0, y)),
                   ui.image(sprite, raycast=True), ui.button(), children=[
                       ui.node("Text", ui.rect(ui.CENTER, (560, 110), (0, 6)), ui.text(label, size, colour),
                               *([ui.outline(INK, (4, -4))] if colour == WHITE else [])),
                   ])


def pause_window():
    panel = ui.node("Panel", ui.rect(ui.CENTER, PANEL_SIZE, (0, 60)), ui.image("pause_panel", raycast=True), children=[
        ui.node("txtTitle", ui.rect(ui.TOP, (700, 120), (0, -110), pivot=ui.CENTER), ui.text("PAUSED", 80, WHITE),
                ui.outline(INK, (5, -5)), ui.shadow("00000055", (0, -6))),
        option("btnResume", "pause_resume", 200, "RESUME", 64, WHITE),
        option("btnRestart", "pause_option", 10, "RESTART", 52, INK),
        option("btnSetting", "pause_option", -170, "SETTINGS", 52, INK),
        option("btnHome", "pause_option", -350, "HOME", 52, INK),
    ])
    count = ui.node("txtCount", ui.rect(ui.CENTER, (400, 400), (0, -160)), ui.text("3", 260, WHITE),
                    ui.outline(INK, (8, -8)), ui.shadow("00000066", (0, -12)), active=False)
    # Group 3: the settings screen (group 4) opens over it without closing it.
    info = ui.window_info(window_type="Modal", anim="ScaleAndAlpha", anim_time=0.2, group=3, mask=True)
    return ui.window("PauseWindow", [ui.node("Root", ui.stretch(), children=[panel, count])], info)


OUTPUTS = {"assets/ui/Win_PauseWindow.json": pause_window()}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
