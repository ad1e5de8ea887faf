#!/usr/bin/env python3
"""Writes the shop screen's template: the side tabs, the coin counter, the grid
panel with its category buttons and free-coins button, and the item tile the
grid copies.

Run from anywhere: python3 tools/ui/make_shop_window.py [--check]
Layout in reference pixels (1080 x 2340, y up). The upper half is left open for
the 3D preview character, who stands on her stage between the top bar and the
panel; the tabs hang on the screen's edges beside her, each side's tab on its
side's edge ("ui/SideLayout": angel left, demon and hair, paid in demon gold,
right), the selected one sticking out a little further (the screen moves them
between 375 and 350.2 from the centre, towards their edge).
The panel fills the lower half: three category buttons and the free coins on
its top edge, then a grid of three tiles a row.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uikit as ui  # noqa: E402

INK = "2E1656"       # the interface's outline purple
WHITE = "FFFFFF"
TOP_ROW_Y = -150     # close button and coin counter, where the main screen has its counters
TAB_X = 375          # a tab's resting place from the centre (the screen's defaultX)
TAB_SIZE = (340, 150)
TABS = [             # (button, label, icon, side whose edge it hangs on, y from the centre)
    ("btnAngel", "ANGEL", "main_halo", "Angel", 560),
    ("btnDemon", "DEMON", "main_horns", "Demon", 560),
    ("btnHair", "HAIR", "shop_comb", "Demon", 390),
]
TAB_COLOUR = "AA73FB"          # the screen recolours them at once; this is the unselected look
TAB_SHADOW = "9147FF"
PANEL_SIZE = (1040, 1060)
PANEL_Y = 30                   # the panel's bottom edge above the screen's
PANEL_COLOUR = "B79CE8"        # the clothes' colour, which the grid opens on
CATEGORY_SIZE = (170, 170)
CATEGORIES = [                 # (button, icon, x from the panel's centre)
    ("btnCloth", "shop_cat_cloth", -380),
    ("btnShoes", "shop_cat_shoe", -160),
    ("btnSpecial", "shop_cat_effect", 60),
]
CATEGORY_Y = -20               # centres just under the panel's top edge, so a scaled one overhangs it
FREE_SIZE = (270, 160)
FREE_X = 340
GRID_SIZE = (960, 780)         # three tiles a row, two rows: every category holds at most six
GRID_Y = -200                  # the grid's top edge under the panel's
TILE_SIZE = (300, 370)
TIP_Y = -300                   # under the top bar, clear of the panel's buttons


def bold(value, size, colour=WHITE, ink=INK, outline=4):
    """A bold line with the ink outline and a soft drop shadow."""
    return [ui.text(value, size, colour), ui.outline(ink, (outline, -outline)), ui.shadow("00000055", (0, -6))]


def coin(name, size, pos, anchor=ui.CENTER, sprite="jinbi_1", badge="jinbi_tianshi", badge_name="imgCoinType"):
    """A coin with the side's badge over it; the screen swaps both sprites by side."""
    return ui.node(name, ui.rect(anchor, size, pos, pivot=ui.CENTER), ui.image(sprite),
                   children=[ui.node(badge_name, ui.stretch(), ui.image(badge))])


def close_button():
    return ui.node("btnClose", ui.rect(ui.TOP_LEFT, (150, 150), (120, TOP_ROW_Y), pivot=ui.CENTER),
                   ui.image("shop_close", raycast=True), ui.button())


def title():
    return ui.node("txtTitle", ui.rect(ui.TOP, (460, 120), (0, TOP_ROW_Y), pivot=ui.CENTER), *bold("SHOP", 88))


def coin_counter():
    """The shown side's balance: "Root/imgCoinBg/imgCoin/Text", the coin at the plate's left end."""
    counter = coin("imgCoin", (124, 124), (22, 4), ui.LEFT, "jinbi_1", "jinbi_tianshi", "imgType")
    counter["children"].append(ui.node("Text", ui.rect(ui.CENTER, (180, 90), (160, -2)), *bold("0", 60)))
    return ui.node("imgCoinBg", ui.rect(ui.TOP_RIGHT, (290, 108), (-195, TOP_ROW_Y), pivot=ui.CENTER),
                   ui.image("shop_counter"), children=[counter])


def tab(name, label, icon, side, y):
    """A side tab on its side's edge: a plate tinted by the screen, the side's emblem on its inner end
    and a label whose shadow it recolours."""
    x = ui.side_x(side)
    inner = ui.LEFT if x > 0 else ui.RIGHT
    return ui.node(name, ui.rect(ui.CENTER, TAB_SIZE, (x * TAB_X, y)),
                   ui.image("shop_tab" if x > 0 else "shop_tab_left", TAB_COLOUR, raycast=True),
                   ui.button(), children=[
                       ui.node("imgIcon", ui.rect(inner, (88, 60), (x * 70, 4), pivot=ui.CENTER), ui.image(icon)),
                       ui.node("Text", ui.rect(ui.CENTER, (190, 90), (x * 30, 2)), ui.text(label, 44, WHITE),
                               ui.shadow(TAB_SHADOW, (4, -5))),
                   ])


def tip():
    """Shown when a purchase is too dear, then faded out by the screen."""
    return ui.node("txtTip", ui.rect(ui.TOP, (900, 110), (0, TIP_Y), pivot=ui.CENTER),
                   *bold("NOT ENOUGH COINS!", 64, "FFE066", "6A1022", 5), active=False)


def price_button():
    """A gold item's price: the coin and the number, red when the balance falls short."""
    return ui.node("btnCoinUnlock", ui.rect(ui.BOTTOM, (250, 86), (0, 22), pivot=ui.CENTER),
                   ui.image("shop_price"), children=[
                       coin("imgCoin", (70, 70), (-78, 2)),
                       ui.node("Text", ui.rect(ui.CENTER, (150, 70), (30, 0)), ui.text("0", 46, "000000")),
                   ])


def ad_button():
    """An item earned by watching: the video badge and "watched/needed"."""
    return ui.node("btnAdUnlock", ui.rect(ui.BOTTOM, (250, 86), (0, 22), pivot=ui.CENTER),
                   ui.image("shop_ad_price"), children=[
                       ui.node("imgVideo", ui.rect(ui.CENTER, (64, 64), (-80, 2)), ui.image("main_ad_badge")),
                       ui.node("Text", ui.rect(ui.CENTER, (150, 70), (30, 0)), *bold("0/0", 46, WHITE, "0E5A2A", 3)),
                   ])


def task_button():
    """A task-locked item's task ("LEVEL 5" over "3/5"): the lock, the goal and the progress, shown while it is locked."""
    return ui.node("btnTaskUnlock", ui.rect(ui.BOTTOM, (250, 86), (0, 22), pivot=ui.CENTER),
                   ui.image("shop_price", "E4D9F7"), active=False, children=[
                       ui.node("imgLock", ui.rect(ui.CENTER, (56, 56), (-84, 2)), ui.image("shop_lock")),
                       ui.node("Text", ui.rect(ui.CENTER, (190, 76), (28, 0)), ui.text("TASK", 28, INK)),
                   ])


def item_tile():
    """The tile the grid copies: its first cell, hidden by the panel until a copy is filled."""
    return ui.node("item", ui.rect(ui.TOP_LEFT, TILE_SIZE, (TILE_SIZE[0] / 2, -TILE_SIZE[1] / 2), pivot=ui.CENTER),
                   ui.image("shop_tile_shadow", raycast=True), ui.button(), children=[
                       ui.node("itemBG", ui.stretch((0, 0), (0, 6)), ui.image("shop_tile", "F3E6FF")),
                       ui.node("imgIcon", ui.rect(ui.TOP, (230, 230), (0, -26)), ui.image("AngelCloth_1")),
                       ui.node("imgSelect", ui.stretch((0, 0), (0, 6)), ui.image("shop_select", "FFFF00"),
                               children=[ui.node("imgCheck", ui.rect(ui.TOP_RIGHT, (84, 84), (-6, -6)),
                                                 ui.image("shop_check"))]),
                       ui.node("imgLock", ui.rect(ui.TOP_LEFT, (70, 70), (14, -14)), ui.image("shop_lock"),
                               active=False),
                       price_button(),
                       ad_button(),
                       task_button(),
                   ])


def category_button(name, icon, x):
    return ui.node(name, ui.rect(ui.TOP, CATEGORY_SIZE, (x, CATEGORY_Y), pivot=ui.CENTER),
                   ui.image("shop_category", raycast=True), ui.button(), children=[
                       ui.node("imgIcon", ui.rect(ui.CENTER, (120, 120), (0, 4)), ui.image(icon)),
                   ])


def free_button():
    """150 of the shown side's gold for a rewarded advertisement."""
    return ui.node("btnFree", ui.rect(ui.TOP, FREE_SIZE, (FREE_X, CATEGORY_Y), pivot=ui.CENTER),
                   ui.image("shop_free", raycast=True), ui.button(), children=[
                       coin("imgCoin", (84, 84), (-70, 14)),
                       ui.node("Text", ui.rect(ui.CENTER, (150, 80), (44, 14)), *bold("+150", 52)),
                       ui.node("txtFree", ui.rect(ui.CENTER, (240, 44), (0, -48)), ui.text("FREE", 34, WHITE),
                               ui.outline("0E5A2A", (2, -2))),
                       ui.node("imgAd", ui.rect(ui.TOP_RIGHT, (72, 72), (8, 18), pivot=ui.CENTER),
                               ui.image("main_ad_badge")),
                   ])


def shop_panel():
    return ui.node("ShopPanel", ui.rect(ui.BOTTOM, PANEL_SIZE, (0, PANEL_Y), pivot=(0.5, 0)),
                   ui.image("shop_panel", PANEL_COLOUR, raycast=True), children=[
                       ui.node("items", ui.rect(ui.TOP, GRID_SIZE, (0, GRID_Y)), children=[item_tile()]),
                       *[category_button(*c) for c in CATEGORIES],
                       free_button(),
                   ])


def shop_window():
    root = ui.node("Root", ui.stretch(), children=[
        title(),
        close_button(),
        coin_counter(),
        *[tab(*t) for t in TABS],
        shop_panel(),
        tip(),
    ])
    return ui.window("ShopWindow", [root])


OUTPUTS = {"assets/ui/Win_ShopWindow.json": shop_window()}

if __name__ == "__main__":
    sys.exit(ui.main(__file__, OUTPUTS))
