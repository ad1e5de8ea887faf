#!/usr/bin/env python3
"""Writes the rating question's template: a card over the dimmed main screen with five
stars, the question, and a bright yes beside a muted no.

Run from anywhere: python3 tools/ui/make_rate_window.py [--check]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402
from make_main_window import INK, WHITE  # noqa: E402

STARS = 5
STAR_SPACING = 120


def stars():
    return ui.node("Stars", ui.rect(ui.TOP, (STAR_SPACING * STARS, 110), (0, -150), pivot=ui.CENTER), children=[
        ui.node(f"imgStar{i + 1}", ui.rect(ui.CENTER, (104, 104), ((i - (STARS - 1) / 2) * STAR_SPACING, 0)),
                ui.image("star"))
        for i in range(STARS)])


def answer(name, sprite, x, label, colour):
    return ui.node(name, ui.rect(ui.BOTTOM, (360, 176), (x, 150), pivot=ui.CENTER), ui.image(sprite, raycast=True),
                   ui.button(), children=[
                       ui.node("Text", ui.rect(ui.CENTER, (320, 120), (0, 6)), ui.text(label, 60, colour),
                               *([ui.outline(INK, (4, -4))] if colour == WHITE else [])),
                   ])


def rate_window():
    card = ui.node("BG", ui.rect(ui.CENTER, (880, 780), (0, 60)), ui.image("rate_panel", raycast=True), children=[
        stars(),
        ui.node("txtTitle", ui.rect(ui.CENTER, (780, 100), (0, 90)), ui.text("ENJOYING THE GAME?", 58, INK)),
        ui.node("txtAsk", ui.rect(ui.CENTER, (760, 140), (0, -30)),
                ui.text("Tell us with a rating.\nIt helps us a lot!", 42, "5E5070", bold=False)),
        answer("btnNo", "rate_no", -200, "LATER", INK),
        answer("btnYes", "rate_yes", 200, "RATE", WHITE),
    ])
    info = ui.window_info(window_type="Modal", anim="ScaleAndAlpha", anim_time=0.25, group=4, mask=True)
    return ui.window("RateWindow", [ui.node("Root", ui.stretch(), children=[card])], info)


OUTPUTS = {"assets/ui/Win_RateWindow.json": rate_window()}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
