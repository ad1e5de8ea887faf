"""Small helpers that write window templates in the engine's JSON template format.

A template is a tree of nodes: {"name", "layer", "active", "components": [{"type", "fields"}],
"children": [...]}. Each helper returns plain dicts and lists, so a window script reads as its
layout; write_template() writes them with a stable layout (key order as built, indent 1, UTF-8,
one trailing newline) so regenerating an unchanged window changes no byte.

Usage in a window script:

    import uikit as ui
    win = ui.window("BattleWindow", [
        ui.node("Root", ui.stretch(), children=[
            ui.node("txtLevel", ui.rect(ui.TOP, (400, 100), (0, -120)), ui.text("Level 1", 64)),
        ]),
    ])
    ui.main(__file__, {"assets/ui/Win_BattleWindow.json": win})

main() writes the files, or with --check compares them and exits 1 on a difference.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import generator  # noqa: E402

ATLAS = "Atlas/UI/"  # sprites named by atlas "UI"
FONT = "Font/DejaVuSans"
FONT_BOLD = "Font/DejaVuSans-Bold"

# Anchor points (x, y) of a parent's rect; origin bottom-left, y up.
CENTER = (0.5, 0.5)
TOP = (0.5, 1.0)
BOTTOM = (0.5, 0.0)
LEFT = (0.0, 0.5)
RIGHT = (1.0, 0.5)
TOP_LEFT = (0.0, 1.0)
TOP_RIGHT = (1.0, 1.0)
BOTTOM_LEFT = (0.0, 0.0)
BOTTOM_RIGHT = (1.0, 0.0)


def _num(v):
    """Whole floats are written as integers so the files stay short and stable."""
    if isinstance(v, float) and v.is_integer():
        return int(v)
    return v


def _vec(v):
    return [_num(x) for x in v]


def component(type_name, fields=None, enabled=None):
    c = {"type": type_name, "fields": dict(fields or {})}
    if enabled is not None:
        c["enabled"] = enabled
    return c


def node(name, *components, children=None, active=None, layer="UI", rotation=None, scale=None):
    """A UI node; components in the order given, children in child order.
    rotation is Euler degrees, scale a 3-vector; both are left out when not given."""
    n = {"name": name, "layer": layer}
    if active is not None:
        n["active"] = active
    if rotation is not None:
        n["rotation"] = _vec(rotation)
    if scale is not None:
        n["scale"] = _vec(scale)
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def rect(anchor=CENTER, size=(100, 100), pos=(0, 0), pivot=None, anchor_max=None):
    """RectTransform at one anchor point (anchor_max given: stretched between the two)."""
    return component("RectTransform", {
        "anchorMin": _vec(anchor),
        "anchorMax": _vec(anchor_max if anchor_max is not None else anchor),
        "pivot": _vec(pivot if pivot is not None else anchor if anchor_max is None else CENTER),
        "sizeDelta": _vec(size),
        "anchoredPosition": _vec(pos),
    })


def stretch(inset=(0, 0), pos=(0, 0)):
    """RectTransform filling its parent, shrunk by inset (x, y) on each side."""
    return rect((0, 0), (-2 * inset[0], -2 * inset[1]), pos, pivot=CENTER, anchor_max=(1, 1))


def sprite_path(name):
    return ATLAS + name if name else ""


def image(sprite=None, color="FFFFFF", raycast=False, preserve_aspect=False):
    fields = {"sprite": sprite_path(sprite), "color": color, "raycastTarget": raycast}
    if preserve_aspect:
        fields["preserveAspect"] = True
    return component("Image", fields)


def filled_image(sprite, color="FFFFFF", method="Horizontal", origin=0, amount=1.0, raycast=False):
    """An image cut by a fill (bars, dials); origin 0 fills from the left or bottom."""
    return component("Image", {
        "sprite": sprite_path(sprite), "color": color, "raycastTarget": raycast,
        "type": "Filled", "fillMethod": method, "fillOrigin": origin, "fillAmount": _num(amount),
    })


def text(value, size=40, color="FFFFFF", alignment="MiddleCenter", bold=True, raycast=False):
    return component("Text", {
        "text": value, "fontSize": size, "color": color, "alignment": alignment,
        "raycastTarget": raycast, "font": FONT_BOLD if bold else FONT,
    })


def outline(color="000000", distance=(4, -4)):
    return component("Outline", {"effectColor": color, "effectDistance": _vec(distance)})


def shadow(color="00000066", distance=(0, -8)):
    return component("Shadow", {"effectColor": color, "effectDistance": _vec(distance)})


def button(transition="ColorTint"):
    return component("Button", {"transition": transition})


def canvas_group(alpha=1.0, interactable=True, blocks_raycasts=True):
    return component("CanvasGroup", {"alpha": _num(alpha), "interactable": interactable,
                                     "blocksRaycasts": blocks_raycasts})


def event_trigger():
    return component("EventTrigger")


def window_info(window_type="Normal", anim="Alpha", close_anim="None", anim_time=0.3, group=0,
                close_on_empty=False, mask=False, default_pos=(0, 0, 0), open_pos=(0, 0, 0)):
    return component("WindowInfo", {
        "windowType": window_type, "animType": anim, "closeAnimType": close_anim,
        "animTime": _num(anim_time), "closeOnEmpty": close_on_empty, "mask": mask,
        "defaultPos": _vec(default_pos), "openPos": _vec(open_pos), "group": group,
    })


def window(class_name, children, info=None):
    """The root of "ui/Win_<class_name>": full-screen rect, canvas group, window info, the screen."""
    root = node("Win_" + class_name, stretch(), component("CanvasGroup"), info or window_info(),
                component(class_name), children=children)
    return root


def prefab(name, *components, children=None):
    """A pooled UI template (coin icon, tip text): a node of its own at the file's root."""
    return node(name, *components, children=children)


def dumps(data):
    return json.dumps(data, indent=1, ensure_ascii=False) + "\n"


def write_template(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dumps(data))


def child_paths(data, prefix=""):
    """Every slash-separated child path below the root ("Root", "Root/txtLevel", ...)."""
    paths = []
    for child in data.get("children", []):
        path = prefix + child["name"]
        paths.append(path)
        paths.extend(child_paths(child, path + "/"))
    return paths


def main(script, outputs):
    """Writes outputs {repo-relative path: data} with the generators' shared
    command line ([--out DIR] [--check], tools/generator.py)."""
    return generator.emit(os.path.basename(script), {rel: dumps(data) for rel, data in outputs.items()})
