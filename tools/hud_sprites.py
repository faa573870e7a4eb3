#!/usr/bin/env python3
"""Writes the fight's interface pictures under assets/resources/UI/Markers: an enemy marker's
picture per kind (named by the enemies' Icon), its edge arrows and the hit marker. Each is a
white silhouette with a dark rim on transparency, tinted by the image that shows it. Also
writes the templates that show them: the enemy marker and the health bars.

Usage: python3 tools/hud_sprites.py
"""
import json
import math

from item_icons import RESOURCES, png

SIZE = 64
FOLDER = RESOURCES / "UI" / "Markers"


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def triangle(a, b, c):
    def inside(x, y):
        def side(p, q):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
        s = [side(a, b), side(b, c), side(c, a)]
        return all(v >= 0 for v in s) or all(v <= 0 for v in s)
    return inside


def bar(x0, y0, x1, y1, width):
    """A stroke from (x0, y0) to (x1, y1)."""
    length = math.hypot(x1 - x0, y1 - y0)

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / (length * length)))
        return math.hypot(x - (x0 + t * (x1 - x0)), y - (y0 + t * (y1 - y0))) <= width / 2
    return inside


# Picture rows run top to bottom.
SHAPES = {
    "Tank": [rect(6, 36, 58, 50), rect(18, 24, 44, 36), rect(44, 27, 62, 31), disc(12, 50, 5), disc(52, 50, 5)],
    "Plane": [rect(28, 6, 36, 58), rect(4, 24, 60, 32), rect(18, 50, 46, 56)],
    "Helicopter": [disc(26, 36, 13), rect(26, 32, 60, 38), rect(54, 26, 60, 38), rect(4, 16, 50, 19), rect(25, 16, 28, 24),
                   rect(14, 52, 40, 54)],
    "Building": [rect(6, 46, 58, 60), rect(12, 30, 52, 46), rect(18, 18, 46, 30), rect(26, 8, 38, 18)],
    # The edge arrows, one a side: the marker shows the one towards the enemy.
    "ArrowDown": [triangle((8, 20), (56, 20), (32, 60))],
    "ArrowUp": [triangle((8, 44), (56, 44), (32, 4))],
    "ArrowLeft": [triangle((44, 8), (44, 56), (4, 32))],
    "ArrowRight": [triangle((20, 8), (20, 56), (60, 32))],
    # The tutorials' hints: four arrows round a dot (drag any way), a finger tapping.
    "DragHint": [triangle((32, 2), (22, 14), (42, 14)), triangle((32, 62), (22, 50), (42, 50)),
                 triangle((2, 32), (14, 22), (14, 42)), triangle((62, 32), (50, 22), (50, 42)), disc(32, 32, 9),
                 rect(29, 14, 35, 50), rect(14, 29, 50, 35)],
    "TapHint": [rect(26, 10, 38, 44), disc(32, 10, 6), rect(20, 34, 44, 56), disc(32, 56, 8), disc(32, 34, 4)],
    "HitMarker": [bar(10, 10, 26, 26, 7), bar(54, 10, 38, 26, 7), bar(10, 54, 26, 38, 7), bar(54, 54, 38, 38, 7)],
}


def picture(shapes):
    def filled(x, y):
        return any(shape(x + 0.5, y + 0.5) for shape in shapes)

    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if filled(x, y):
                rim = not all(filled(x + dx, y + dy) for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2)))
                row += [40, 40, 40, 255] if rim else [255, 255, 255, 255]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return png(SIZE, SIZE, rows)


def element(name, size, at=(0, 0), components=(), children=(), anchors=(0.5, 0.5), active=True):
    node = {"name": name, "components": [{"type": "RectTransform", "fields": {
        "AnchorMin": list(anchors), "AnchorMax": list(anchors), "SizeDelta": list(size), "AnchoredPosition": list(at)}}]
        + list(components)}
    if children:
        node["children"] = list(children)
    if not active:
        node["active"] = False
    return node


def image(color, sprite=None, filled=False):
    fields = {"Color": color, "RaycastTarget": False}
    if sprite:
        fields["Sprite"] = {"asset": "UI/Markers/" + sprite}
    if filled:
        fields.update({"Type": 3, "FillMethod": 0, "FillOrigin": 0})
    return {"type": "Image", "fields": fields}


def health_bar(name, size, at, color, anchors=(0.5, 0.5)):
    """A dark track with a fill that the bar's value shortens from the right."""
    return element(name, size, at, anchors=anchors, components=[image([0.1, 0.1, 0.1, 0.8]),
                                    {"type": "HealthSliderView", "fields": {"fill": {"ref": "Fill"}}}],
                   children=[element("Fill", (size[0] - 4, size[1] - 4), components=[image(color, filled=True)])])


def relative(tree, prefix):
    """Re-roots the references of a bar made at the template's root under `prefix`."""
    if not prefix:
        return tree
    for component in tree["components"]:
        for value in component.get("fields", {}).values():
            if isinstance(value, dict) and "ref" in value:
                value["ref"] = prefix + "/" + value["ref"]
    return tree


def hint(name, sprite, at, words):
    """A hint: its picture and, under it, what to do."""
    label = {"type": "Text", "fields": {"Font": {"asset": "Fonts/DejaVuSans"}, "FontSize": 48, "Alignment": 4,
                                        "Text": words, "Color": [1, 1, 1, 1], "RaycastTarget": False}}
    return element(name, (700, 340), at, active=False, children=[
        element("Picture", (220, 220), (0, 60), [image([1, 1, 1, 0.9], sprite)]),
        element("Label", (900, 130), (0, -130), [label])])


def localized(texts):
    """The root's localized view: each (key, label path) through the game's localizer."""
    return {"type": "LocalizedView", "fields": {"localizedTexts": [
        {"Key": key, "Label": {"ref": path}} for key, path in texts]}}


def tutorials():
    """The tutorials over the in-game panel: the drag hint in the middle of the view, the mortar's
    tap hint above its fire button at the bottom."""
    full = {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0], "AnchoredPosition": [0, 0]}
    mortar = {"name": "MortarTutorial", "components": [
        {"type": "RectTransform", "fields": full},
        {"type": "MortarTutorialBehaviour", "fields": {"_4WayAnimation": {"ref": "Drag"}, "_TapAnimation": {"ref": "Tap"}}},
        localized([("HintDragToAim", "Drag/Label"), ("HintTapFire", "Tap/Label")])],
        "children": [hint("Drag", "DragHint", (0, 150), "DRAG TO AIM"),
                     hint("Tap", "TapHint", (0, -250), "TAP FIRE TO SHOOT")]}
    gun = {"name": "GunTutorial", "components": [
        {"type": "RectTransform", "fields": full},
        {"type": "MachineGunTutorialBehaviour", "fields": {"_4WayTutorial": {"ref": "Drag"}}},
        localized([("HintHoldToFire", "Drag/Label")])],
        "children": [hint("Drag", "DragHint", (0, 300), "HOLD TO FIRE, DRAG TO AIM")]}
    return {"Tutorials/MortarTutorial": mortar, "Tutorials/GunTutorial": gun}


def templates():
    foe = [1.0, 0.35, 0.3, 1.0]
    marker = element("TargetIndicator", (64, 64), components=[{"type": "TargetIndicatorView", "fields": {
        "indicatorImage": {"ref": "Picture"}, "_indicatorDirectionImage": {"ref": "Arrow"},
        "_indicatorImageColor": foe}}], children=[
        element("Picture", (64, 64), components=[image(foe, "Tank")]),
        element("Arrow", (36, 36), components=[image(foe, "ArrowDown")], active=False),
        relative(health_bar("Health", (64, 10), (0, -42), [0.9, 0.2, 0.15, 1]), "Health")])
    bars = {
        "UI/TargetIndicator": marker,
        "UI/PlayerHealthBar": health_bar("PlayerHealthBar", (600, 28), (0, -250), [0.3, 0.8, 0.35, 1], anchors=(0.5, 1)),
        "UI/ChaseHealthBar": health_bar("ChaseHealthBar", (120, 14), (0, 0), [0.9, 0.2, 0.15, 1]),
    }
    # The bonus cars and characters anchor their bars over themselves; the group hides a bar
    # whose enemy is behind the camera.
    bars["UI/ChaseHealthBar"]["components"] += [{"type": "CanvasGroup"}, {"type": "WorldSpaceAnchorElement"}]
    bars.update(tutorials())
    for path, tree in bars.items():
        (RESOURCES / (path + ".json")).write_text(json.dumps(tree, indent=1) + "\n")


def main():
    templates()
    FOLDER.mkdir(parents=True, exist_ok=True)
    for name, shapes in SHAPES.items():
        (FOLDER / (name + ".png")).write_bytes(picture(shapes))
        (FOLDER / (name + ".json")).write_text(json.dumps({"File": "UI/Markers/%s.png" % name}) + "\n")


if __name__ == "__main__":
    main()
