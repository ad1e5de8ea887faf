#!/usr/bin/env python3
"""Writes the tasks screen's template: a card over the dimmed main screen listing the five tasks,
each a row with the icon of the shop item it unlocks, what to do, a progress bar with its count,
and its state (the item it unlocks, or DONE with a tick), and a round close button at the corner.

Run from anywhere: python3 tools/ui/make_task_window.py [--check]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402
from make_main_window import INK, WHITE  # noqa: E402

PANEL_SIZE = (960, 1700)
ROW_SIZE = (880, 250)
ROWS = 5
ROW_SPACING = 270
LIST_TOP = 430  # the first row's centre above the card's centre


def task_row(i):
    """Task<n>: icon plate with the reward's icon, the task, the bar and its count, the state line."""
    return ui.node(f"Task{i + 1}", ui.rect(ui.CENTER, ROW_SIZE, (0, LIST_TOP - i * ROW_SPACING)),
                   ui.image("task_row"), children=[
                       ui.node("imgPlate", ui.rect(ui.LEFT, (190, 190), (30, 0), pivot=ui.LEFT),
                               ui.image("task_icon_plate"), children=[
                                   ui.node("imgIcon", ui.rect(ui.CENTER, (160, 160), (0, 0)),
                                           ui.image("AngelShoe_4", preserve_aspect=True)),
                                   ui.node("imgCheck", ui.rect(ui.TOP_RIGHT, (76, 76), (-8, -8), pivot=ui.CENTER),
                                           ui.image("shop_check"), active=False),
                               ]),
                       ui.node("txtDesc", ui.rect(ui.TOP_LEFT, (620, 70), (250, -30), pivot=ui.TOP_LEFT),
                               ui.text("Task", 44, INK, alignment="MiddleLeft")),
                       ui.node("Bar", ui.rect(ui.LEFT, (440, 44), (250, -4), pivot=ui.LEFT), ui.image("bar_bg"),
                               children=[
                                   ui.node("imgFill", ui.stretch((4, 4)), ui.filled_image("bar_fill", "F5A623",
                                                                                           amount=0)),
                               ]),
                       ui.node("txtProgress", ui.rect(ui.LEFT, (170, 60), (710, -4), pivot=ui.LEFT),
                               ui.text("0/1", 40, INK, alignment="MiddleLeft")),
                       ui.node("txtState", ui.rect(ui.BOTTOM_LEFT, (620, 60), (250, 26), pivot=ui.BOTTOM_LEFT),
                               ui.text("Unlocks", 34, "5E5070", alignment="MiddleLeft", bold=False)),
                   ])


def task_window():
    panel = ui.node("Panel", ui.rect(ui.CENTER, PANEL_SIZE, (0, 20)), ui.image("task_panel", raycast=True), children=[
        ui.node("txtTitle", ui.rect(ui.TOP, (800, 120), (0, -100), pivot=ui.CENTER), ui.text("TASKS", 76, WHITE),
                ui.outline(INK, (5, -5)), ui.shadow("00000055", (0, -6))),
        ui.node("txtHint", ui.rect(ui.TOP, (860, 60), (0, -185), pivot=ui.CENTER),
                ui.text("Some tasks unlock a skin in the shop.", 34, "5E5070", bold=False)),
        ui.node("List", ui.stretch(), children=[task_row(i) for i in range(ROWS)]),
        ui.node("btnClose", ui.rect(ui.TOP_RIGHT, (120, 120), (-40, -40), pivot=ui.CENTER),
                ui.image("setting_close", raycast=True), ui.button()),
    ])
    info = ui.window_info(window_type="Modal", anim="ScaleAndAlpha", anim_time=0.25, group=4, mask=True)
    return ui.window("TaskWindow", [ui.node("Root", ui.stretch(), children=[panel])], info)


OUTPUTS = {"assets/ui/Win_TaskWindow.json": task_window()}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
