#!/usr/bin/env python3
"""Writes the tuning panel's template: a tall card over the frozen run with one row per
movement value of the running character (its name, a number field and an OK button) and a
round close button at the card's corner.

Run from anywhere: python3 tools/ui/make_cheat_window.py [--check]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402
from make_main_window import INK, WHITE  # noqa: E402

# (input node, label): the node names are the ones the panel looks up, in its order.
ROWS = (
    ("InputWalk", "Walk speed"),
    ("InputFly", "Fly speed"),
    ("InputRotate", "Max lean"),
    ("InputRange", "Drag range"),
    ("InputCtrl", "Steering"),
    ("InputWalkAnim", "Walk anim"),
    ("InputMinMove", "Min move"),
)
PANEL_SIZE = (960, 1640)
PANEL_Y = 40
FIRST_ROW_Y = 460     # from the centre of the screen
ROW_SPACING = 176
FIELD_X = 90          # the field's centre, right of the labels
FIELD_SIZE = (440, 116)
OK_SIZE = (180, 116)
LABEL_WIDTH = 300


def tuning_row(name, label, y):
    """A number field with its label on the left and its OK button on the right, both children of
    the field so that "Root/<name>/btnOk" finds the button."""
    return ui.node(name, ui.rect(ui.CENTER, FIELD_SIZE, (FIELD_X, y)), ui.image("cheat_field", raycast=True),
                   ui.component("InputField", {"contentType": "DecimalNumber", "characterLimit": 10,
                                               "textComponent": "Text", "placeholder": "Placeholder"}),
                   children=[
                       ui.node("Label", ui.rect(ui.LEFT, (LABEL_WIDTH, 100), (-30, 0), pivot=ui.RIGHT),
                               ui.text(label, 42, INK, alignment="MiddleRight")),
                       ui.node("Placeholder", ui.stretch((24, 8), (0, 2)),
                               ui.text("number", 42, "B8AACB", alignment="MiddleLeft", bold=False)),
                       ui.node("Text", ui.stretch((24, 8), (0, 2)), ui.text("", 48, INK, alignment="MiddleLeft")),
                       ui.node("btnOk", ui.rect(ui.RIGHT, OK_SIZE, (20, 0), pivot=ui.LEFT),
                               ui.image("cheat_ok", raycast=True), ui.button(), children=[
                                   ui.node("Text", ui.rect(ui.CENTER, (160, 90), (0, 6)), ui.text("OK", 52, WHITE),
                                           ui.outline(INK, (3, -3))),
                               ]),
                   ])


def cheat_window():
    rows = [tuning_row(name, label, FIRST_ROW_Y - i * ROW_SPACING) for i, (name, label) in enumerate(ROWS)]
    root = ui.node("Root", ui.stretch(), children=[
        ui.node("BG", ui.rect(ui.CENTER, PANEL_SIZE, (0, PANEL_Y)), ui.image("cheat_panel", raycast=True)),
        ui.node("txtTitle", ui.rect(ui.CENTER, (800, 120), (0, PANEL_Y + PANEL_SIZE[1] / 2 - 120)),
                ui.text("TUNING", 72, WHITE), ui.outline(INK, (4, -4)), ui.shadow("00000055", (0, -6))),
        ui.node("txtHint", ui.rect(ui.CENTER, (800, 80), (0, FIRST_ROW_Y - len(ROWS) * ROW_SPACING + 40)),
                ui.text("The run waits while this panel is open.", 36, "5E5070", bold=False)),
    ] + rows)
    close = ui.node("btnClose", ui.rect(ui.CENTER, (120, 120),
                                        (PANEL_SIZE[0] / 2 - 40, PANEL_Y + PANEL_SIZE[1] / 2 - 40)),
                    ui.image("setting_close", raycast=True), ui.button())
    info = ui.window_info(window_type="Modal", anim="ScaleAndAlpha", anim_time=0.2, group=1, mask=True)
    return ui.window("CheatWindow", [root, close], info)


OUTPUTS = {"assets/ui/Win_CheatWindow.json": cheat_window()}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
