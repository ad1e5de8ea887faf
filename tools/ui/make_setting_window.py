#!/usr/bin/env python3
"""Writes the settings screen's template: a card with a music row and a vibration row, each an
icon, its name and a toggle, and a round close button at the card's corner.

Run from anywhere: python3 tools/ui/make_setting_window.py [--check]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402
from make_main_window import INK, WHITE  # noqa: E402

PANEL_SIZE = (880, 820)
ROW_SIZE = (760, 200)
TOGGLE_SIZE = (300, 132)


def toggle_row(row, button, icon, label, y):
    """The toggle shows its "off" pill; its child imgOn, the "on" pill, covers it while the setting is on.
    Each pill carries its word on the side away from its knob."""
    toggle = ui.node(button, ui.rect(ui.RIGHT, TOGGLE_SIZE, (-36, 0), pivot=ui.RIGHT),
                     ui.image("setting_toggle_off", raycast=True), ui.button(), children=[
                         ui.node("txtOff", ui.rect(ui.CENTER, (150, 80), (50, 4)), ui.text("OFF", 42, WHITE),
                                 ui.outline("5C5566", (3, -3))),
                         ui.node("imgOn", ui.stretch(), ui.image("setting_toggle_on"), children=[
                             ui.node("txtOn", ui.rect(ui.CENTER, (150, 80), (-50, 4)), ui.text("ON", 42, WHITE),
                                     ui.outline("1E6B3A", (3, -3))),
                         ]),
                     ])
    return ui.node(row, ui.rect(ui.CENTER, ROW_SIZE, (0, y)), ui.image("setting_row"), children=[
        ui.node("imgIcon", ui.rect(ui.LEFT, (120, 120), (36, 0), pivot=ui.LEFT), ui.image(icon)),
        ui.node("txtName", ui.rect(ui.LEFT, (280, 100), (176, 0), pivot=ui.LEFT),
                ui.text(label, 52, INK, alignment="MiddleLeft")),
        toggle,
    ])


def setting_window():
    panel = ui.node("Panel", ui.rect(ui.CENTER, PANEL_SIZE, (0, 60)), ui.image("setting_panel", raycast=True),
                    children=[
                        ui.node("txtTitle", ui.rect(ui.TOP, (700, 120), (0, -110), pivot=ui.CENTER),
                                ui.text("SETTINGS", 76, WHITE), ui.outline(INK, (5, -5)),
                                ui.shadow("00000055", (0, -6))),
                        toggle_row("MusicRow", "btnMusic", "setting_music", "Music", 90),
                        toggle_row("VirateRow", "btnVirate", "setting_vibrate", "Vibration", -140),
                        ui.node("txtHint", ui.rect(ui.BOTTOM, (760, 90), (0, 80), pivot=ui.CENTER),
                                ui.text("Changes are saved at once.", 38, "5E5070", bold=False)),
                        ui.node("btnClose", ui.rect(ui.TOP_RIGHT, (120, 120), (-40, -40), pivot=ui.CENTER),
                                ui.image("setting_close", raycast=True), ui.button()),
                    ])
    info = ui.window_info(window_type="Modal", anim="ScaleAndAlpha", anim_time=0.25, group=4, mask=True)
    return ui.window("SettingWindow", [ui.node("Root", ui.stretch(), children=[panel])], info)


OUTPUTS = {"assets/ui/Win_SettingWindow.json": setting_window()}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
