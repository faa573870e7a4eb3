#!/usr/bin/env python3
"""The fight as the window shows it, under a private X server and Mesa's software renderer:
the game is played from its input script and the frames it writes are read back as pixels.

  - a drag moves the mortar's target marker on the screen, and the mortar's map shows the
    marker at its middle;
  - hits on the player darken the screen's edges, the middle stays;
  - a tank, a plane and a building, each in its own level, are told apart by their pixels;
  - in the road fight, each car and shooter in view carries its health bar, and one the gun hit
    shows what it lost.

Usage: fight_screens.py GAME WORK_FOLDER SETTINGS
"""
import os
import shutil
import struct
import subprocess
import sys
import zlib
from concurrent.futures import ThreadPoolExecutor

GAME, WORK, SETTINGS = sys.argv[1:4]
CONSENT = "9.00 tap 540 395\n"


def level_script(position, extra=""):
    """Answers the consent popup and starts the level at that place of the level order."""
    start = ("9.50 debug open\n9.60 debug set \"Player Data\" LastPlayedLevel %d\n9.70 debug close\n" % position
             if position else "")
    return CONSENT + start + extra + "90.00 quit\n"


def read_png(path):
    with open(path, "rb") as source:
        data = source.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG"
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB(A) frames are read"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


class Frame:
    def __init__(self, path):
        self.width, self.height, self.channels, self.rows = read_png(path)

    def at(self, x, y):
        """The colour at (x, y), y counted from the top."""
        row, c = self.rows[y], x * self.channels
        return row[c], row[c + 1], row[c + 2]

    def mean(self, x0, y0, x1, y1, step=4):
        total, count = [0, 0, 0], 0
        for y in range(y0, y1, step):
            for x in range(x0, x1, step):
                for i, v in enumerate(self.at(x, y)):
                    total[i] += v
                count += 1
        return [v / count for v in total]

    def where(self, test, x0=0, y0=0, x1=None, y1=None, step=2):
        x1, y1 = x1 or self.width, y1 or self.height
        return [(x, y) for y in range(y0, y1, step) for x in range(x0, x1, step) if test(*self.at(x, y))]


def shot(name, script, frame):
    folder = os.path.join(WORK, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "input.txt"), "w") as out:
        out.write(script)
    png = os.path.join(folder, "frame.png")
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    # The GL driver's libraries leave allocations the leak check cannot name.
    env["ASAN_OPTIONS"] = ((env.get("ASAN_OPTIONS", "") + ":") if env.get("ASAN_OPTIONS") else "") + "detect_leaks=0"
    for attempt in range(3):
        run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1200x2000x24 -nolisten tcp", GAME, "--clock",
                              "virtual", "--frames", str(frame), "--screenshot", png, "--input",
                              os.path.join(folder, "input.txt"), "--data", os.path.join(folder, "store"),
                              "--settings", SETTINGS],
                             env=env, capture_output=True, text=True, timeout=600)
        # Display servers started side by side can race for one display number; the game's own
        # failures are never retried.
        if run.returncode == 0 or "Xvfb failed to start" not in run.stderr:
            break
        print("again  %s: the display server did not start" % name)
    if run.returncode != 0 or not os.path.exists(png):
        sys.exit("%s: the windowed run failed (%d): %s" % (name, run.returncode, run.stdout[-2000:] + run.stderr[-2000:]))
    return Frame(png)


failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    print(("ok   " if condition else "FAIL ") + message)


def marker(r, g, b):
    """The mortar's target marker: amber, bright."""
    return r > 150 and 90 < g < 0.85 * r and b < 0.45 * g


def foe(r, g, b):
    """Enemy paint: rust red, well redder than ground, sky or the player's steel (and darker
    than the bright red of the enemy markers over them)."""
    return 45 < r < 215 and r > 1.6 * g and r > 1.6 * b


def steel(r, g, b):
    """The player's weapon: steel blue."""
    return b > 1.25 * r and b > 40 and g < b


def ground(r, g, b):
    return g > r and g > b and g > 40


def bar_fill(r, g, b):
    """The bonus enemies' health bar fill: a brighter, purer red than any paint."""
    return r > 190 and g < 0.35 * r and b < 0.3 * r


def bars(frame, y0=150, y1=1400):
    """The health bars on the frame, as (left, top, fill width, empty width): a bar is at least 5
    rows alike of at least 8 fill pixels; its empty part is the dark inside of its frame right of
    the fill (over a dark ground the frame cannot be told from it, so the width runs on)."""
    found = {}
    for y in range(y0, y1):
        x = 0
        while x < frame.width:
            if not bar_fill(*frame.at(x, y)):
                x += 1
                continue
            start = x
            while x < frame.width and bar_fill(*frame.at(x, y)):
                x += 1
            end = x
            while x < frame.width and max(frame.at(x, y)) < 90:
                x += 1
            if end - start >= 8:
                found.setdefault((start // 4, end // 4), []).append((y, end - start, x - end))
    return sorted((key[0] * 4, min(r[0] for r in rows), max(r[1] for r in rows), min(r[2] for r in rows))
                  for key, rows in found.items() if len(rows) >= 5)


# The runs, side by side: the mortar of the first level with and without 60 pixels of upward
# drag (it fires only on its button, so the aim stays put); the first gun level just after it
# starts (at 14.6 s of the virtual clock), before the tanks' first hit on the player, and after
# some, the gun held from 15 s; the first anti-air level. (Where the tanks are at a given frame
# moves with the machine's load, since the level starts after the start-up's background work;
# so no check here needs a hit at a frame.)
SECOND = 24.0
drag = "".join("%.2f %s 540 %d\n" % (SECOND + i * 0.05, "down" if i == 0 else "move", 700 + 6 * i) for i in range(11))
runs = {
    "mortar-still": (level_script(0), 1500),
    "mortar-dragged": (level_script(0, drag), 1500),
    "gun-calm": (level_script(1), 885),
    "gun-firing": (level_script(1, "15.00 down 540 700\n"), 1100),
    "plane": (level_script(2), 1500),
    # The first gun level with the gun turned 30 pixels onto the tank ahead and held firing.
    "gun-hit": (level_script(1, "".join("%.2f %s %d 1200\n" % (15 + i * 0.05, "down" if i == 0 else "move", 700 - 3 * i)
                                         for i in range(11))), 1080),
    # The road fight (the eighth level): the gun turned by a drag, then held firing.
    "road-fight": (level_script(7, "".join("%.2f %s %d %d\n" % (16 + i * 0.05, "down" if i == 0 else "move", 540 + 12 * i, 960 + i)
                                            for i in range(11))), 1300),
}


def level_shown(frame):
    """The ground lies across the view once the level is on (before, the sky fills it)."""
    return len(frame.where(ground, 0, 900, 1080, 1500, step=8)) > 500


with ThreadPoolExecutor(len(runs)) as workers:
    frames = dict(zip(runs, workers.map(lambda name: shot(name, *runs[name]), runs)))
# The level comes up after the start-up's background work, which takes real time: on a loaded
# machine a frame can fall before it. Such a run is played again alone.
for name in runs:
    for attempt in range(2):
        if level_shown(frames[name]):
            break
        print("again  %s: the level was not on the screen yet at its frame" % name)
        frames[name] = shot(name, *runs[name])
still, dragged, calm, firing = (frames[n] for n in ("mortar-still", "mortar-dragged", "gun-calm", "gun-firing"))

# 1. A drag moves the target marker.
before = still.where(marker, 300, 100, 780, 1300)
after = dragged.where(marker, 300, 100, 780, 1300)
check(len(before) > 20 and len(after) > 20, "the target marker is on the screen (%d, %d pixels)" % (len(before), len(after)))
if before and after:
    low_before = max(y for _, y in before)
    low_after = max(y for _, y in after)
    check(abs(low_before - low_after) >= 4,
          "the drag moved the marker's foot on the ground (row %d to %d)" % (low_before, low_after))

# 1b. The mortar's map, top right below the health bar (the map camera's rectangle in the
#     mortar's template), looks down on the ground with the target marker at its middle.
for name, frame in (("still", still), ("dragged", dragged)):
    ring = frame.where(marker, 845, 420, 926, 501)
    check(len(ring) > 50, "the map shows the target marker at its middle (%s: %d pixels)" % (name, len(ring)))
    check(len(frame.where(ground, 725, 300, 1045, 620, step=8)) > 800,
          "the map's picture is of the ground (%s)" % name)

# 2. Hits on the player darken the edges; the middle of the view stays as it was.
hit = firing
edges = [(0, 700, 60, 1300), (1020, 700, 1080, 1300)]
middle = (440, 400, 640, 480)  # sky, above the fight
for x0, y0, x1, y1 in edges:
    a, b = sum(calm.mean(x0, y0, x1, y1)), sum(hit.mean(x0, y0, x1, y1))
    check(b < 0.85 * a, "the edge at x %d darkened after the hits (%.0f to %.0f)" % (x0, a, b))
a, b = sum(calm.mean(*middle)), sum(hit.mean(*middle))
check(abs(a - b) < 0.15 * a, "the middle kept its brightness (%.0f to %.0f)" % (a, b))

# 3. The actors are told apart: each kind's foe-coloured pixels make a shape of its own, and
#    the player's steel and the ground are never foe-coloured.
def blob(frame, box):
    """The largest patch of foe paint in the box: (pixels, width / height, pixels / box area)."""
    x0, y0, x1, y1 = box
    points = set(frame.where(foe, x0, y0, x1, y1, step=1))
    best = []
    while points:
        seed = points.pop()
        patch, todo = [seed], [seed]
        while todo:
            x, y = todo.pop()
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1), (x + 2, y), (x - 2, y), (x, y + 2), (x, y - 2)):
                if n in points:
                    points.remove(n)
                    patch.append(n)
                    todo.append(n)
        if len(patch) > len(best):
            best = patch
    if len(best) < 30:
        return None
    xs, ys = [x for x, _ in best], [y for _, y in best]
    width, height = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
    return len(best), round(width / height, 2), round(len(best) / (width * height), 2)


building = blob(still, (0, 300, 1080, 1100))
tank = blob(calm, (0, 600, 1080, 1100))
plane = blob(frames["plane"], (150, 150, 930, 1300))  # clear of the dark red edges of hits
check(building and tank and plane, "a building, a tank and a plane are on the screen: %s %s %s" % (building, tank, plane))
if building and tank and plane:
    kinds = {"building": building, "tank": tank, "plane": plane}
    alike = [(a, b) for a in kinds for b in kinds if a < b and abs(kinds[a][1] - kinds[b][1]) < 0.15
             and abs(kinds[a][2] - kinds[b][2]) < 0.15]
    check(not alike, "each kind's patch has a shape of its own (width / height, share of its box): %s" % (
        alike or {k: v[1:] for k, v in kinds.items()}))
check(not calm.where(lambda r, g, b: steel(r, g, b) and foe(r, g, b)), "no pixel is both steel and foe")
check(len(calm.where(ground, 0, 1000, 1080, 1300)) > 100 and not calm.where(
    lambda r, g, b: ground(r, g, b) and foe(r, g, b)), "the ground is green, never foe red")
check(len(calm.where(steel, 200, 1300, 880, 1900)) > 1000, "the player's gun is steel blue at the bottom")

# 4. The road fight's bars: its cars and shooters each carry one, and a hit one shows what it
#    lost: its fill stops short inside a frame as wide as a full bar of its kind.
road = bars(frames["road-fight"])
full = [fill for _, _, fill, empty in road if empty <= 3]
hit_bars = [(fill, empty) for _, _, fill, empty in road
            if empty >= 6 and any(abs(fill + empty - width) <= 4 for width in full)]
check(len(road) >= 3, "the road fight's enemies carry their bars: %s" % road)
check(hit_bars, "a hit enemy's bar shows what it lost (fill, empty): %s" % hit_bars)

# 5. A hit shows the hit marker, white, where it landed: on the tank in the sight. It shows for a
#    moment after each hit and fades, so a frame that fell between hits, or at the end of a
#    fade, is taken again a little earlier or later.
def hit_marker(frame):
    return frame.where(lambda r, g, b: min(r, g, b) > 225, 440, 880, 640, 1040, step=1)


marks = hit_marker(frames["gun-hit"])
for frame_number in (1065, 1095, 1050, 1110):
    if len(marks) >= 12:
        break
    print("again  gun-hit: %d pixels of hit marker at its frame; frame %d" % (len(marks), frame_number))
    marks = max(marks, hit_marker(shot("gun-hit", runs["gun-hit"][0], frame_number)), key=len)
check(len(marks) >= 12, "a hit shows the hit marker over the tank in the sight (%d pixels)" % len(marks))

if failures:
    sys.exit("%d check(s) failed" % len(failures))
print("the fight is seen")
