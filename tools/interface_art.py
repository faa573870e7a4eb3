#!/usr/bin/env python3
"""Draws the interface's sprites and dresses the screens with them.

Writes every sprite the screens show as a PNG drawn here by code (rounded panels and buttons,
the coin, the backdrop, map pins, trails and dots, tabs, toggles, stars, the heart, the loot
box) with its sprite asset (<name>.json, slice borders included) under
assets/resources/Sprites/Interface, then sets the sprite, image type and colour of every image
and the colour and material of every label on the screen and popup templates from the style
table below. Only those properties are written, so a template's structure and texts stay as
they are: rerun after the screens change.

Usage: python3 tools/interface_art.py
"""
import fnmatch
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from item_icons import png  # noqa: E402

RESOURCES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "resources"
FOLDER = "Sprites/Interface"
SAMPLES = 4  # per axis, for smooth edges


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return [int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)] + [alpha]


def mix(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(4)]


class Picture:
    """An RGBA picture painted with shapes given as signed distances (negative inside)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, distance, colour):
        """Paints where distance(x, y) < 0; colour is RGBA or a function of (x, y)."""
        step = 1.0 / SAMPLES
        for py in range(self.height):
            for px in range(self.width):
                inside = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if distance(px + (sx + 0.5) * step, py + (sy + 0.5) * step) < 0:
                            inside += 1
                if not inside:
                    continue
                c = colour(px + 0.5, py + 0.5) if callable(colour) else colour
                alpha = c[3] * inside / (SAMPLES * SAMPLES)
                dst = self.pixels[py * self.width + px]
                out = alpha + dst[3] * (1 - alpha)
                if out > 0:
                    for i in range(3):
                        dst[i] = (c[i] * alpha + dst[i] * dst[3] * (1 - alpha)) / out
                dst[3] = out

    def encode(self):
        rows = []
        for y in range(self.height):
            row = []
            for p in self.pixels[y * self.width:(y + 1) * self.width]:
                row += [round(max(0.0, min(1.0, v)) * 255) for v in p]
            rows.append(row)
        return png(self.width, self.height, rows)


# Signed distances.
def rounded_box(cx, cy, half_w, half_h, radius):
    def d(x, y):
        qx, qy = abs(x - cx) - half_w + radius, abs(y - cy) - half_h + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def polygon(points):
    def d(x, y):
        inside = False
        best = 1e9
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
            dx, dy = x1 - x0, y1 - y0
            t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy or 1)))
            best = min(best, math.hypot(x - x0 - t * dx, y - y0 - t * dy))
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def vertical(top, bottom, height):
    return lambda x, y: mix(top, bottom, y / height)


# The sprites.
def panel(size, fill_top, fill_bottom, rim, radius, rim_width):
    p = Picture(size, size)
    h = size / 2
    p.paint(rounded_box(h, h + 2, h - 1, h - 3, radius), [0, 0, 0, 0.35])  # drop shadow
    p.paint(rounded_box(h, h, h - 1, h - 3, radius), rim)
    p.paint(rounded_box(h, h, h - 1 - rim_width, h - 3 - rim_width, radius - rim_width),
            vertical(fill_top, fill_bottom, size))
    p.paint(rounded_box(h, 6 + rim_width + 1, h - 6 - rim_width, 1, 1), [1, 1, 1, 0.18])  # top sheen
    return p


def button(base, width=96, height=64):
    light, dark = mix(base, [1, 1, 1, 1], 0.22), mix(base, [0, 0, 0, 1], 0.28)
    p = Picture(width, height)
    hw, hh = width / 2, height / 2
    p.paint(rounded_box(hw, hh + 3, hw - 1, hh - 4, 18), mix(base, [0, 0, 0, 1], 0.55))  # the edge below
    p.paint(rounded_box(hw, hh - 1, hw - 1, hh - 4, 18), dark)
    p.paint(rounded_box(hw, hh - 1, hw - 4, hh - 7, 15), vertical(light, base, height))
    p.paint(rounded_box(hw, 10, hw - 14, 2, 2), [1, 1, 1, 0.25])
    return p


def round_button(base, size=96):
    p = Picture(size, size)
    h = size / 2
    p.paint(circle(h, h + 3, h - 3), mix(base, [0, 0, 0, 1], 0.55))
    p.paint(circle(h, h - 1, h - 3), mix(base, [0, 0, 0, 1], 0.28))
    p.paint(circle(h, h - 1, h - 7), vertical(mix(base, [1, 1, 1, 1], 0.22), base, size))
    return p


def coin(size=64):
    p = Picture(size, size)
    h = size / 2
    p.paint(circle(h, h, h - 1), hex_colour("B8860B"))
    p.paint(circle(h, h - 1, h - 5), vertical(hex_colour("FFE082"), hex_colour("FFB300"), size))
    p.paint(ring(h, h, h - 12, 3), hex_colour("C99400"))
    # A star stamped in the middle.
    p.paint(star_shape(h, h, h * 0.42, h * 0.18), hex_colour("C99400"))
    return p


def star_shape(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        angle = -math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(corners)


def coin_pill():
    # A dark pill as high as the top bar's coin panel, the coin in its left end: the ends are
    # the slice's side borders, so the coin keeps its shape however wide the panel is.
    p = Picture(240, 120)
    p.paint(rounded_box(120, 60, 119, 54, 54), [0.05, 0.08, 0.12, 0.8])
    p.paint(rounded_box(120, 60, 115, 50, 50), [0.12, 0.16, 0.22, 0.85])
    c = coin(92)
    for y in range(92):
        for x in range(92):
            src = c.pixels[y * 92 + x]
            if src[3] > 0:
                dst = p.pixels[(y + 14) * 240 + x + 14]
                a = src[3]
                for i in range(3):
                    dst[i] = src[i] * a + dst[i] * (1 - a)
                dst[3] = a + dst[3] * (1 - a)
    return p


def pill(fill, size=64):
    p = Picture(size, size)
    h = size / 2
    p.paint(rounded_box(h, h, h - 1, h - 4, h - 4), [0.05, 0.08, 0.12, 0.8])
    p.paint(rounded_box(h, h, h - 3, h - 6, h - 6), fill)
    return p


def backdrop():
    # Darker towards the edges and the bottom.
    p = Picture(64, 128)

    def colour(x, y):
        edge = math.hypot((x - 32) / 32, (y - 64) / 64)
        return [0.02, 0.03, 0.06, min(0.85, 0.5 + 0.25 * edge + 0.1 * y / 128)]
    p.paint(lambda x, y: -1, colour)
    return p


def camo(size=128):
    # The map's ground: greens in soft blobs, tiling without seams.
    p = Picture(size, size)
    p.paint(lambda x, y: -1, hex_colour("2E5E3A"))
    blobs = [(20, 30, 18, "3B7046"), (80, 20, 22, "25502F"), (60, 80, 26, "3B7046"), (110, 100, 20, "25502F"),
             (10, 100, 16, "456F3A"), (100, 60, 12, "456F3A"), (40, 60, 10, "25502F")]
    for bx, by, r, colour in blobs:
        shapes = [circle(bx + ox, by + oy, r) for ox in (-size, 0, size) for oy in (-size, 0, size)]
        p.paint(union(*shapes), hex_colour(colour))
    return p


def pin(base, mark):
    p = Picture(128, 128)
    p.paint(circle(64, 68, 58), [0, 0, 0, 0.35])
    p.paint(circle(64, 64, 58), hex_colour("F5F5F5"))
    p.paint(circle(64, 64, 50), vertical(mix(base, [1, 1, 1, 1], 0.15), mix(base, [0, 0, 0, 1], 0.25), 128))
    if mark:
        p.paint(ring(64, 64, 44, 3), [1, 1, 1, 0.35])
    return p


def dot(colour, size=32):
    p = Picture(size, size)
    h = size / 2
    p.paint(circle(h, h, h - 2), mix(colour, [0, 0, 0, 1], 0.35))
    p.paint(circle(h, h, h - 5), colour)
    return p


def ring_sprite():
    p = Picture(128, 128)
    p.paint(ring(64, 64, 58, 8), hex_colour("FFD54F"))
    return p


def hard_badge():
    p = Picture(48, 48)
    p.paint(polygon([(24, 2), (46, 24), (24, 46), (2, 24)]), hex_colour("8E1B1B"))
    p.paint(polygon([(24, 7), (41, 24), (24, 41), (7, 24)]), hex_colour("E53935"))
    p.paint(union(rounded_box(24, 20, 3, 9, 2), circle(24, 35, 3)), [1, 1, 1, 1])
    return p


def chest(size):
    p = Picture(size, size)
    s = size / 64
    wood, dark, gold = hex_colour("8D5524"), hex_colour("4E2A10"), hex_colour("FFC107")
    p.paint(rounded_box(32 * s, 40 * s, 28 * s, 18 * s, 4 * s), dark)
    p.paint(rounded_box(32 * s, 40 * s, 25 * s, 15 * s, 3 * s), vertical(wood, mix(wood, dark, 0.5), size))
    p.paint(rounded_box(32 * s, 20 * s, 28 * s, 10 * s, 8 * s), dark)
    p.paint(rounded_box(32 * s, 20 * s, 25 * s, 7 * s, 6 * s), vertical(mix(wood, [1, 1, 1, 1], 0.2), wood, size))
    for x in (14, 50):
        p.paint(rounded_box(x * s, 34 * s, 3 * s, 24 * s, 1), gold)
    p.paint(rounded_box(32 * s, 30 * s, 6 * s, 7 * s, 2 * s), gold)
    p.paint(circle(32 * s, 31 * s, 2 * s), dark)
    return p


def shine(size=256):
    p = Picture(size, size)
    h = size / 2

    def rays(x, y):
        angle = math.atan2(y - h, x - h)
        r = math.hypot(x - h, y - h)
        return (math.sin(angle * 8) - 0.35) * -r if r < h - 2 else 1
    p.paint(rays, lambda x, y: [1, 0.92, 0.5, max(0.0, 0.6 * (1 - math.hypot(x - h, y - h) / h))])
    return p


def heart(size=128):
    p = Picture(size, size)
    s = size / 128

    def d(x, y):
        x, y = (x / s - 64) / 52, (64 - y / s) / 52 + 0.25
        # A heart curve's implicit form, scaled to a distance-like value.
        a = x * x + y * y - 1
        return (a * a * a - x * x * y * y * y) * 8
    p.paint(d, vertical(hex_colour("FF5252"), hex_colour("B71C1C"), size))
    return p


def star(size=96):
    p = Picture(size, size)
    h = size / 2
    p.paint(star_shape(h, h + 2, h - 2, h * 0.42), hex_colour("8D6E00"))
    p.paint(star_shape(h, h, h - 6, h * 0.38), vertical(hex_colour("FFE082"), hex_colour("FFB300"), size))
    return p


def tab(fill):
    p = Picture(96, 64)
    p.paint(rounded_box(48, 36, 47, 30, 16), [0.05, 0.08, 0.12, 0.9])
    p.paint(rounded_box(48, 37, 44, 27, 13), vertical(mix(fill, [1, 1, 1, 1], 0.15), fill, 64))
    return p


def track(fill):
    p = Picture(128, 64)
    p.paint(rounded_box(64, 32, 62, 28, 28), [0.05, 0.08, 0.12, 0.9])
    p.paint(rounded_box(64, 32, 58, 24, 24), fill)
    return p


def knob(fill):
    p = Picture(64, 64)
    p.paint(circle(32, 34, 28), [0, 0, 0, 0.4])
    p.paint(circle(32, 32, 28), hex_colour("ECEFF1"))
    p.paint(circle(32, 32, 20), fill)
    return p


def bar():
    p = Picture(64, 32)
    p.paint(rounded_box(32, 16, 31, 14, 13), [0.05, 0.08, 0.12, 0.9])
    p.paint(rounded_box(32, 16, 28, 11, 10), vertical(hex_colour("FFE082"), hex_colour("FF8F00"), 32))
    return p


def target_lock(size=96):
    p = Picture(size, size)
    h = size / 2
    red = hex_colour("FF5252")
    p.paint(ring(h, h, h - 10, 6), [0, 0, 0, 0.5])
    p.paint(ring(h, h, h - 12, 4), red)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        p.paint(rounded_box(h + dx * (h - 12), h + dy * (h - 12), 3 + 9 * abs(dx), 3 + 9 * abs(dy), 2), red)
    p.paint(circle(h, h, 5), red)
    return p


def promo_tile(size=128):
    p = Picture(size, size)
    p.paint(rounded_box(size / 2, size / 2, size / 2 - 2, size / 2 - 2, 20), hex_colour("263238"))
    p.paint(rounded_box(size / 2, size / 2, size / 2 - 8, size / 2 - 8, 14), vertical(hex_colour("4FC3F7"), hex_colour("0277BD"), size))
    p.paint(polygon([(48, 40), (48, 88), (88, 64)]), [1, 1, 1, 0.9])
    return p


def reward_badge(size=128):
    p = Picture(size, size)
    h = size / 2
    p.paint(circle(h, h, h - 2), hex_colour("5D4037"))
    p.paint(circle(h, h, h - 8), vertical(hex_colour("FFF8E1"), hex_colour("FFE082"), size))
    p.paint(star_shape(h, h, h * 0.55, h * 0.24), hex_colour("FFB300"))
    return p


GREEN, BLUE, RED, GREY, GOLD = (hex_colour(c) for c in ("2E8B3A", "1E6FC8", "C62828", "546E7A", "FFB300"))

# name: (picture, slice border (left, bottom, right, top) or None)
SPRITES = {
    "Panel": (lambda: panel(96, hex_colour("34495E"), hex_colour("1F2D3A"), hex_colour("90A4AE"), 28, 5), (32, 32, 32, 32)),
    "PanelLight": (lambda: panel(96, hex_colour("FFFFFF"), hex_colour("E3E9EE"), hex_colour("78909C"), 28, 4), (32, 32, 32, 32)),
    "Card": (lambda: panel(96, hex_colour("455A64"), hex_colour("37474F"), hex_colour("FFD54F"), 20, 3), (28, 28, 28, 28)),
    "ButtonGreen": (lambda: button(GREEN), (26, 24, 26, 24)),
    "ButtonBlue": (lambda: button(BLUE), (26, 24, 26, 24)),
    "ButtonRed": (lambda: button(RED), (26, 24, 26, 24)),
    "ButtonGrey": (lambda: button(GREY), (26, 24, 26, 24)),
    "ButtonGold": (lambda: button(GOLD), (26, 24, 26, 24)),
    "ButtonShade": (lambda: button([1, 1, 1, 1]), (26, 24, 26, 24)),
    "RoundBlue": (lambda: round_button(BLUE), None),
    "RoundRed": (lambda: round_button(RED), None),
    "Coin": (coin, None),
    "CoinPill": (coin_pill, (120, 0, 60, 0)),
    "Pill": (lambda: pill([0.12, 0.16, 0.22, 0.85]), (30, 28, 30, 28)),
    "Backdrop": (backdrop, None),
    "MapGround": (camo, None),
    "Pin": (lambda: pin(hex_colour("3F6FCF"), False), None),
    "PinPassed": (lambda: pin(hex_colour("E69A00"), True), None),
    "PinRing": (ring_sprite, None),
    "PinHard": (hard_badge, None),
    "PinBox": (lambda: chest(64), None),
    "Chest": (lambda: chest(192), None),
    "Dot": (lambda: dot([1, 1, 1, 1]), None),
    "DotDim": (lambda: dot(hex_colour("90A4AE")), None),
    "DotLit": (lambda: dot(hex_colour("FFD54F")), None),
    "Tab": (lambda: tab(hex_colour("37474F")), (24, 24, 24, 24)),
    "TabSelected": (lambda: tab(hex_colour("E69A00")), (24, 24, 24, 24)),
    "Track": (lambda: track(hex_colour("263238")), (32, 30, 32, 30)),
    "KnobOff": (lambda: knob(hex_colour("90A4AE")), None),
    "KnobOn": (lambda: knob(GREEN), None),
    "Star": (star, None),
    "Heart": (heart, None),
    "Shine": (shine, None),
    "Bar": (bar, (14, 14, 14, 14)),
    "TargetLock": (target_lock, None),
    "PromoTile": (promo_tile, None),
    "Reward": (reward_badge, None),
}


def sprite_ref(name):
    return {"asset": f"{FOLDER}/{name}"}


WHITE = [1, 1, 1, 1]
INK = [0.1, 0.1, 0.1, 1]
TITLE = hex_colour("FFD54F")
OUTLINED = {"asset": "Fonts/DejaVuSans-Outlined"}


def image(name, kind=0, colour=WHITE):
    return {"Sprite": sprite_ref(name), "Type": kind, "Color": colour}


SIMPLE, SLICED, TILED, FILLED = 0, 1, 2, 3

# Styles by object path (shell patterns over "Screen/Child/..."); the first match wins. An image
# style sets the sprite, type and colour; a text style the colour and, when given, the material.
IMAGE_STYLES = [
    ("*/View/Background", image("Backdrop")),
    ("ConsentPopup/Background", image("Backdrop")),
    ("*/CrossPromo/Background", image("Panel", SLICED)),
    ("*/CrossPromo/Button", image("ButtonShade", SLICED, [1, 1, 1, 0])),
    ("*/CrossPromo/Button/Picture", image("PromoTile")),
    ("*/View/Content", image("Panel", SLICED)),
    ("ConsentPopup/Panel", image("PanelLight", SLICED)),
    ("PrivacyPolicyPopup/Panel", image("PanelLight", SLICED)),
    ("PrivacyPolicyPopup/Panel/CloseButton", image("RoundRed")),
    ("ConsentPopup/Panel/OkButton", image("ButtonGreen", SLICED)),
    ("*/Dark", image("ButtonShade", SLICED, [0, 0, 0, 0.5])),
    ("*/Blocker", {"Color": [0, 0, 0, 0]}),
    ("TopBar/View/Content/Money", image("CoinPill", SLICED)),
    ("TopBar/View/Content/Settings", image("Pill", SLICED)),
    ("TopBar/View/Content/TargetLock", image("TargetLock")),
    ("LevelMap", image("MapGround", TILED)),
    ("LevelMap/Scroll/Content/*/Ring", image("PinRing")),
    ("LevelMap/Scroll/Content/*/Hard", image("PinHard")),
    ("LevelMap/Scroll/Content/*/Box/Icon", image("PinBox")),
    ("LevelMap/Scroll/Content/*Trail*/Dot*", image("DotDim")),
    ("LevelMap/Scroll/Content/*", image("Pin")),
    ("LevelMap/Continue", image("ButtonGreen", SLICED)),
    ("LevelMap/Shop", image("ButtonBlue", SLICED)),
    ("*/Tabs/*", image("Tab", SLICED)),
    ("*/Scroller/Previous", image("RoundBlue")),
    ("*/Scroller/Next", image("RoundBlue")),
    ("*/PageTemplate", image("Card", SLICED)),
    ("*/DotTemplate", image("Dot", SIMPLE, [1, 1, 1, 0.4])),
    ("*/DotTemplate/On", image("DotLit")),
    ("*/Knob/OffPicture", image("KnobOff")),
    ("*/Knob/OnPicture", image("KnobOn")),
    ("SettingsPopup/View/Content/Audio", image("Track", SLICED)),
    ("SettingsPopup/View/Content/Vibration", image("Track", SLICED)),
    ("*/Stars/Star*", {"Sprite": sprite_ref("Star"), "Type": SIMPLE}),
    ("DefeatPopup/View/Content/Heart", image("Heart", FILLED)),
    ("LootBoxPopup/View/Content/Bar", image("Track", SLICED)),
    ("LootBoxPopup/View/Content/Bar/Fill", image("Bar", FILLED)),
    ("LootBoxPopup/View/Content/BoxImage", image("Chest")),
    ("LootBoxPopup/View/Content/Shine", image("Shine")),
    ("LootBoxPopup/View/Content/Reward", image("Reward")),
    ("RankUpPopup/View/Content/*Rank/Icon", {"Sprite": {"asset": "Sprites/Ranks/rank_private"}, "Type": SIMPLE,
                                              "Color": WHITE}),
    ("*/TopClose", image("RoundRed")),
    ("*/CloseTop", image("RoundRed")),
    ("RateUsPopup/View/Content/Close", image("RoundRed")),
    ("*/AdButton", image("ButtonGold", SLICED)),
    ("*/Free", image("ButtonGold", SLICED)),
    ("*/Claim", image("ButtonGold", SLICED)),
    ("*/NoThanks", image("ButtonGrey", SLICED)),
    ("*/BottomClose", image("ButtonGrey", SLICED)),
    ("*/CloseBottom", image("ButtonGrey", SLICED)),
    ("ForceUpdatePopup/View/Content/Close", image("ButtonGrey", SLICED)),
    ("*/Retry", image("ButtonBlue", SLICED)),
    ("*/Restart", image("ButtonBlue", SLICED)),
    ("*/Shop", image("ButtonBlue", SLICED)),
    ("*", image("ButtonGreen", SLICED)),  # the remaining buttons: Continue, Buy, Update, OK
]

# Pin and trail pictures the map's indicators swap by state.
INDICATOR_STYLES = [
    ("LevelMap/Scroll/Content/*Trail*/Dot*", "DotDim", "DotLit"),
    ("LevelMap/Scroll/Content/*", "Pin", "PinPassed"),
]
TAB_STYLES = [("*/Tabs/*", "Tab", "TabSelected")]

TEXT_STYLES = [
    ("ConsentPopup/Panel/OkButton/Label", {"Color": WHITE, "Material": OUTLINED}),
    ("ConsentPopup/*", {"Color": INK}),
    ("PrivacyPolicyPopup/Panel/CloseButton/Label", {"Color": WHITE}),
    ("PrivacyPolicyPopup/*", {"Color": INK}),
    ("*/Stars/*/Label", {"Color": TITLE, "Material": OUTLINED}),
    ("*/Title", {"Color": TITLE, "Material": OUTLINED}),
    ("LootBoxPopup/View/Content/Top", {"Color": TITLE, "Material": OUTLINED}),
    ("*/Earned", {"Color": TITLE, "Material": OUTLINED}),
    ("TopBar/View/Content/Level", {"Color": WHITE, "Material": OUTLINED}),
    ("*/Label", {"Color": WHITE, "Material": OUTLINED}),
    ("*/Number", {"Color": WHITE, "Material": OUTLINED}),
    ("*", {"Color": WHITE}),
]
FEEDBACK = {"positiveFeedbackColor": hex_colour("A5D6A7"), "negativeFeedbackColor": hex_colour("FF8A80")}


def first(styles, path):
    for pattern, *style in styles:
        if fnmatch.fnmatchcase(path, pattern):
            return style
    return None


def dress(node, path):
    for component in node.get("components", []):
        fields = component.setdefault("fields", {})
        kind = component["type"]
        if kind == "Image":
            style = first(IMAGE_STYLES, path)
            if style:
                fields.update(style[0])
        elif kind == "Text":
            style = first(TEXT_STYLES, path)
            if style:
                fields.update(style[0])
        elif kind in ("OnOffIndicator", "LevelPinView"):
            style = first(INDICATOR_STYLES, path)
            if style:
                fields["notPassed"], fields["passed"] = sprite_ref(style[0]), sprite_ref(style[1])
        elif kind == "ShopCategoryButton":
            style = first(TAB_STYLES, path)
            if style:
                fields["normalSprite"], fields["selectedSprite"] = sprite_ref(style[0]), sprite_ref(style[1])
        elif kind == "ShopViewModel":
            fields.update(FEEDBACK)
        if not fields:
            del component["fields"]
    for child in node.get("children", []):
        dress(child, path + "/" + child["name"])


def write_sprites():
    folder = RESOURCES / FOLDER
    folder.mkdir(parents=True, exist_ok=True)
    for name, (draw, border) in SPRITES.items():
        (folder / f"{name}.png").write_bytes(draw().encode())
        asset = {"File": f"{FOLDER}/{name}.png"}
        if border:
            asset["Border"] = dict(zip(("Left", "Bottom", "Right", "Top"), border))
        (folder / f"{name}.json").write_text(json.dumps(asset) + "\n")


def write_materials():
    outlined = {"Name": "DejaVu Sans Outlined", "FaceColor": WHITE, "OutlineColor": [0.05, 0.07, 0.1, 1],
                "OutlineWidth": 0.08}
    (RESOURCES / "Fonts" / "DejaVuSans-Outlined.json").write_text(json.dumps(outlined) + "\n")


def dress_templates():
    # The screens are written one field a line, as they are read. (The consent and privacy
    # popups are dressed by hand in their denser layout.)
    for file in sorted((RESOURCES / "Screens").glob("*.json")):
        tree = json.loads(file.read_text())
        dress(tree, tree["name"])
        file.write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")
        print(file.relative_to(RESOURCES))


def main():
    write_sprites()
    write_materials()
    dress_templates()


if __name__ == "__main__":
    main()
