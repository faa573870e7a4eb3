#!/usr/bin/env python3
"""Writes the standard levels (assets/resources/Levels/Level<n>.json), their terrains
(assets/resources/Terrains/Terrain<n>.json), the level orders (DefaultLevels.txt,
DefaultLoopedLevels.txt) and the tutorial table (DefaultTutorials.txt) from the tables below.

Usage: python3 tools/levels.py [--check]   (--check: fail when a file differs from the tables)

The player's weapon stands at the origin, facing +z. The mortar reaches 360 to 1800 units within
60 degrees either side; the guns turn 80 degrees either side. Difficulty rises with the number
of enemies (the enemy manager lets more enemies land more hits per second), with the buildings'
health (one mortar shell takes 100), with more stages, and with the shots a mortar stage needs
against the time its enemy mortar leaves (its shells come at most every 1.25 s, the enemy
manager's throttle, or every FireRate seconds when that is longer; ten of them destroy the
weapon).
"""
import json
import math
import pathlib
import sys

import shapes

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "resources"

MORTAR, ANTI_TANK, ANTI_AIR = 0, 1, 2
TANK, PLANE, HELICOPTER = 0, 1, 2
TUTORIALS = {MORTAR: "MortarTutorial", ANTI_TANK: "GunTutorial", ANTI_AIR: "GunTutorial"}

# The bonus levels keep their places in both orders: -1 (helicopter chase) fourth, -2 (road
# fight) eighth.
BONUS_AT = {3: -1, 7: -2}

# name: (size, decoration count, windmill position)
TERRAINS = [
    (4000, 1000, (60, 0, -40)),
    (3000, 1000, (60, 0, -40)),
    (3500, 1000, (60, 0, -40)),
    (4000, 1400, (-80, 0, -60)),
    (3200, 700, (90, 0, -30)),
    (4500, 1800, (-50, 0, -90)),
]


def ring(centre, radius, height, points=8):
    """Points around a circle, clockwise seen from above, starting at the far side."""
    cx, cz = centre
    out = []
    for k in range(points):
        a = 2 * math.pi * k / points
        out.append([cx + radius * math.sin(a), height, cz + radius * math.cos(a)])
    return out


# Spawn points and circuits shared by the tank levels: (x, z) pairs in front of the player.
SPAWNS = [(-60, 140), (0, 170), (60, 140), (-30, 220), (35, 245), (-90, 200), (90, 210), (0, 280)]
CIRCUITS = [((-20, 170), 40), ((30, 180), 30), ((0, 240), 45), ((-70, 230), 30), ((70, 200), 35)]
# (centre, radius, height) of the planes' airways and the helicopters' paths.
AIRWAYS = [((0, 220), 90, 40), ((0, 260), 120, 55), ((-60, 300), 100, 70), ((60, 280), 110, 48),
           ((0, 340), 140, 62)]
HELI_PATHS = [((-40, 160), 30, 25), ((40, 170), 35, 30), ((0, 210), 35, 35), ((-70, 200), 25, 28),
              ((70, 220), 30, 32)]


def stage(weapon, vehicles=(), enemies=()):
    return {"WeaponType": weapon, "Vehicles": [{"Type": t, "Count": c} for t, c in vehicles],
            "Enemies": [{"ref": e} for e in enemies]}


def point(name, position, **extra):
    node = {"name": name, "transform": {"position": list(position)}}
    node.update(extra)
    return node


def container(name, children):
    node = {"name": name}
    if children:
        node["children"] = children
    return node


def circuit(index, centre, radius):
    waypoints = [point(f"W{k}", (x, 0, z)) for k, (x, _, z) in enumerate(ring(centre, radius, 0))]
    return {"name": f"Circuit{index}", "transform": {"position": [0, 0, 0]},
            "components": [{"type": "WaypointCircuit"}], "children": waypoints}


def flight_path(name, centre, radius, height):
    return {"name": name, "transform": {"position": [0, 0, 0]},
            "components": [{"type": "SplinePath",
                            "fields": {"ControlPoints": ring(centre, radius, height), "Closed": True}}]}


def body(size):
    return {"type": "Rigidbody", "fields": {"Mass": 10, "IsKinematic": True}}, \
           {"type": "BoxCollider", "fields": {"Size": size}}


def building(index, position, health):
    path = f"Buildings/Building{index}"
    pieces = []
    for k, (tag, y, size) in enumerate([("Indestructible", 1, [12, 2, 12]), ("Enemy", 4, [10, 4, 10]),
                                        ("Enemy", 7.5, [8, 3, 8]), ("Enemy", 10, [4, 2, 4])]):
        pieces.append({"name": f"Piece{k}", "tag": tag, "layer": 14, "transform": {"position": [0, y, 0]},
                       "components": list(body(size))})
    pieces += [
        {"name": "Distance", "transform": {"position": [0, 15, 0]},
         "components": [{"type": "WorldTextLabel", "fields": {"FontSize": 3}},
                        {"type": "DistanceIndicator",
                         "fields": {"distanceText": {"ref": f"{path}/Distance"},
                                    "referenceTransform": {"ref": path}}}]},
        point("Arrow", (0, 18, 0)),
        point("Pointer", (0, 20, 0)),
    ]
    return shapes.dress(shapes.building, {
        "name": f"Building{index}", "tag": "Enemy", "layer": 14, "active": False,
        "components": [
            {"type": "BoxCollider", "fields": {"Center": [0, 5, 0], "Size": [12, 10, 12], "IsTrigger": True}},
            {"type": "EnemyBaseBuildingBehaviour",
             "fields": {"InitialHealth": health, "Icon": "Building",
                        "_rigidbodies": [{"ref": f"{path}/Piece{k}"} for k in range(4)],
                        "_distanceIndicator": {"ref": f"{path}/Distance"},
                        "targetArrow": {"ref": f"{path}/Arrow"},
                        "pointerSprite": {"ref": f"{path}/Pointer"}}},
        ],
        "children": pieces,
        "transform": {"position": list(position)},
    })


def mortar(index, position, fire_rate, arc):
    """An enemy mortar; its shells' path rises over an arc of that height towards the player,
    whose place the last point is moved onto at every shot."""
    points = [[0, 2, 0], [0, arc, -200], [0, 0, -400]]
    return shapes.dress(shapes.enemy_mortar, {
        "name": f"EnemyMortar{index}", "tag": "Enemy", "active": False,
        "components": [{"type": "EnemyMortarBehaviour",
                        "fields": {"Persistent": True, "FireRate": fire_rate,
                                   "_spline": {"ref": f"EnemyMortars/EnemyMortar{index}/Path"},
                                   "_bulletTemplate": {"asset": "Bullets/EnemyShell"}, "BulletSpeed": 120}}],
        "children": [{"name": "Path", "components": [{"type": "SplinePath",
                                                      "fields": {"ControlPoints": points}}]}],
        "transform": {"position": list(position)},
    })


def level(number, plan):
    stages, buildings, mortars = [], [], []
    spawns = circuits = airways = helis = 0
    for weapon, content in plan["stages"]:
        refs = []
        for position, health in content.get("buildings", []):
            refs.append(f"Buildings/Building{len(buildings)}")
            buildings.append(building(len(buildings), position, health))
        for position, fire_rate in content.get("mortars", []):
            refs.append(f"EnemyMortars/EnemyMortar{len(mortars)}")
            mortars.append(mortar(len(mortars), position, fire_rate, 80))
        vehicles = [(kind, count) for kind, count in
                    [(TANK, content.get("tanks", 0)), (PLANE, content.get("planes", 0)),
                     (HELICOPTER, content.get("helicopters", 0))] if count]
        # Vehicles use up their spawn point or path for the rest of the level.
        spawns += content.get("tanks", 0)
        airways += content.get("planes", 0)
        helis += content.get("helicopters", 0)
        if content.get("tanks"):
            circuits = max(circuits, min(len(CIRCUITS), 2 + content["tanks"] // 4))
        stages.append(stage(weapon, vehicles, refs))
    if spawns:
        spawns += plan.get("spare_spawns", 1)
    children = [
        container("TankSpawnPoints", [point(f"S{k}", (x, 20, z)) for k, (x, z) in enumerate(SPAWNS[:spawns])]),
        container("TankPaths", [circuit(k, *CIRCUITS[k]) for k in range(circuits)]),
        container("Airways", [flight_path(f"Airway{k}", *AIRWAYS[k]) for k in range(airways)]),
        container("HelicopterPaths", [flight_path(f"Heli{k}", *HELI_PATHS[k]) for k in range(helis)]),
    ]
    if buildings:
        children.append(container("Buildings", buildings))
    if mortars:
        children.append(container("EnemyMortars", mortars))
    # The level's own interface (enemy markers, the player's bar) on a canvas of the screen's
    # size, under the game's screens.
    children.append({"name": "LevelView",
                     "components": [{"type": "RectTransform"},
                                    {"type": "Canvas", "fields": {"ReferenceResolution": [1080, 1920],
                                                                  "MatchWidthOrHeight": 1, "SortOrder": -1}}],
                     "children": [{"name": "PlayerHealthBar", "template": "UI/PlayerHealthBar"}]})
    fields = {
        "TerrainIndex": plan["terrain"],
        "_stages": stages,
        "_levelView": {"ref": "LevelView"},
        "_playerHealthView": {"ref": "LevelView/PlayerHealthBar"},
        "_tankSpawnPoints": {"ref": "TankSpawnPoints"},
        "_tankPaths": {"ref": "TankPaths"},
        "_airways": {"ref": "Airways"},
        "_helicopterPaths": {"ref": "HelicopterPaths"},
        "_enemyIndicatorTemplate": {"asset": "UI/TargetIndicator"},
        "_vehicleDictionary": [{"Type": kind, "Templates": [{"asset": f"Enemies/{name}"}]}
                               for kind, name in [(TANK, "Tank"), (PLANE, "Plane"), (HELICOPTER, "Helicopter")]],
    }
    return {"name": f"Level{number}", "components": [{"type": "LevelBehaviour", "fields": fields}],
            "children": children}


def terrain(number, size, count, windmill):
    return shapes.dress(shapes.terrain, {
        "name": f"Terrain{number}", "layer": 9,
        "components": [
            {"type": "BoxCollider", "fields": {"Center": [0, -1, 0], "Size": [size, 2, size]}},
            {"type": "TerrainRand", "fields": {"Count": count, "RotationY": [0, 360]}},
        ],
        "children": [{"name": "Windmill", "transform": {"position": list(windmill)},
                      "components": [{"type": "Rotateobject", "fields": {"speed": 30}}]}],
    }, number, size)


# The standard levels in playing order. A stage is (weapon, content): buildings as
# ((x, y, z), health), enemy mortars as ((x, y, z), seconds between shots), vehicle counts.
LEVELS = [
    # 0-2: one weapon each, as the tutorials show them.
    {"terrain": 0, "stages": [(MORTAR, {"buildings": [((0, 0, 600), 100), ((250, 0, 900), 100)],
                                        "mortars": [((0, 0, 700), 1)]})], "spare_spawns": 0},
    {"terrain": 1, "stages": [(ANTI_TANK, {"tanks": 3})]},
    {"terrain": 2, "stages": [(ANTI_AIR, {"planes": 2, "helicopters": 2})]},
    # 3-8: larger waves of one weapon.
    {"terrain": 3, "stages": [(MORTAR, {"buildings": [((-200, 0, 700), 100), ((150, 0, 800), 100),
                                                      ((0, 0, 1100), 100)]})]},
    {"terrain": 4, "stages": [(ANTI_TANK, {"tanks": 4})]},
    {"terrain": 5, "stages": [(ANTI_AIR, {"planes": 3, "helicopters": 1})]},
    {"terrain": 0, "stages": [(MORTAR, {"buildings": [((-300, 0, 650), 100), ((300, 0, 700), 100),
                                                      ((0, 0, 1000), 150)],
                                        "mortars": [((0, 0, 700), 3)]})]},
    {"terrain": 1, "stages": [(ANTI_TANK, {"tanks": 5})]},
    {"terrain": 2, "stages": [(ANTI_AIR, {"planes": 2, "helicopters": 3})]},
    # 9-14: two weapons in a level.
    {"terrain": 3, "stages": [(MORTAR, {"buildings": [((100, 0, 600), 100), ((-150, 0, 900), 150)]}),
                              (ANTI_TANK, {"tanks": 3})]},
    {"terrain": 4, "stages": [(ANTI_TANK, {"tanks": 3}), (ANTI_AIR, {"planes": 2, "helicopters": 1})]},
    {"terrain": 5, "stages": [(ANTI_AIR, {"helicopters": 3}),
                              (MORTAR, {"buildings": [((0, 0, 800), 150), ((350, 0, 1000), 150)],
                                        "mortars": [((0, 0, 700), 3)]})]},
    {"terrain": 0, "stages": [(MORTAR, {"buildings": [((-250, 0, 1200), 100), ((250, 0, 1300), 100),
                                                      ((0, 0, 900), 150)],
                                        "mortars": [((0, 0, 700), 4.5)]}),
                              (ANTI_AIR, {"planes": 3})]},
    {"terrain": 1, "stages": [(ANTI_TANK, {"tanks": 4}), (ANTI_AIR, {"planes": 1, "helicopters": 1})]},
    {"terrain": 2, "stages": [(ANTI_AIR, {"planes": 4, "helicopters": 1})]},
    # 15-23: three stages and the largest waves.
    {"terrain": 3, "stages": [(MORTAR, {"buildings": [((0, 0, 700), 150), ((-400, 0, 1000), 100),
                                                      ((400, 0, 1100), 100), ((0, 0, 1400), 150)],
                                        "mortars": [((0, 0, 700), 4.5)]})]},
    {"terrain": 4, "stages": [(ANTI_TANK, {"tanks": 6})], "spare_spawns": 2},
    {"terrain": 5, "stages": [(ANTI_AIR, {"planes": 3, "helicopters": 3})]},
    {"terrain": 0, "stages": [(MORTAR, {"buildings": [((-100, 0, 800), 200), ((200, 0, 1000), 200)]}),
                              (ANTI_TANK, {"tanks": 4}),
                              (ANTI_AIR, {"planes": 2, "helicopters": 1})]},
    {"terrain": 1, "stages": [(ANTI_TANK, {"tanks": 3}), (ANTI_AIR, {"planes": 1, "helicopters": 2}),
                              (MORTAR, {"buildings": [((-200, 0, 900), 150), ((200, 0, 1100), 150)]})]},
    {"terrain": 2, "stages": [(ANTI_AIR, {"planes": 2, "helicopters": 2}),
                              (MORTAR, {"buildings": [((-200, 0, 800), 150), ((200, 0, 1000), 100),
                                                      ((0, 0, 1200), 150)],
                                        "mortars": [((0, 0, 700), 5.5)]})]},
    {"terrain": 3, "stages": [(MORTAR, {"buildings": [((0, 0, 1000), 250), ((-450, 0, 1300), 200)],
                                        "mortars": [((0, 0, 700), 4)]}),
                              (ANTI_TANK, {"tanks": 5}),
                              (ANTI_AIR, {"planes": 2, "helicopters": 2})]},
    {"terrain": 4, "stages": [(ANTI_TANK, {"tanks": 7})], "spare_spawns": 1},
    {"terrain": 5, "stages": [(ANTI_AIR, {"planes": 2, "helicopters": 2}),
                              (ANTI_TANK, {"tanks": 4}),
                              (MORTAR, {"buildings": [((-250, 0, 900), 150), ((250, 0, 1000), 100),
                                                      ((0, 0, 1100), 150)],
                                        "mortars": [((0, 0, 700), 6.5)]})]},
]

# The looped order replays the second half of the set after the main order is used up.
LOOPED_FROM = 9


def with_bonus(levels):
    order = list(levels)
    for position, bonus in sorted(BONUS_AT.items()):
        order.insert(position, bonus)
    return ",".join(str(n) for n in order)


def tutorials():
    """The tutorial of each weapon at the first position in the order where it is played."""
    order = [int(n) for n in with_bonus(range(len(LEVELS))).split(",")]
    table = {}
    seen = set()
    for position, number in enumerate(order):
        if number < 0:
            continue
        for weapon, _ in LEVELS[number]["stages"]:
            if weapon not in seen:
                seen.add(weapon)
                table[position] = TUTORIALS[weapon]
                break
    return json.dumps({"m_keys": list(table), "m_values": list(table.values())})


def dump(value):
    return json.dumps(value, indent=1) + "\n"


def files():
    out = {}
    for number, (size, count, windmill) in enumerate(TERRAINS):
        out[f"Terrains/Terrain{number}.json"] = dump(terrain(number, size, count, windmill))
    for number, plan in enumerate(LEVELS):
        out[f"Levels/Level{number}.json"] = dump(level(number, plan))
    out["DefaultLevels.txt"] = with_bonus(range(len(LEVELS)))
    out["DefaultLoopedLevels.txt"] = with_bonus(range(LOOPED_FROM, len(LEVELS)))
    out["DefaultTutorials.txt"] = tutorials() + "\n"
    return out


def main():
    check = "--check" in sys.argv
    stale = []
    for name, text in files().items():
        path = ROOT / name
        data = text.encode("utf-8")
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(name)
        else:
            path.write_bytes(data)
    if stale:
        sys.exit("levels: these files differ from tools/levels.py (run it to write them): " + ", ".join(stale))


if __name__ == "__main__":
    main()
