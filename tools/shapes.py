#!/usr/bin/env python3
"""Writes how every actor looks: `MeshShape` compositions of boxes, spheres, cylinders and
capsules (and, for the terrains' hills, triangle meshes) on the nodes of the templates.

Friend, foe and ground keep apart by colour: the player's weapons are steel blue, enemies are
rust red with dark steel, police cars white and blue, and the ground runs green to brown, rock
and snow with height. Shapes sit on the nodes that move: a tank's turret on its gun node (which
turns towards the player), its hull halves on the pieces that fly apart when it dies, a rotor on
a node that spins. A primitive that must lie along another axis sits on a child node named
"Shape..." with that rotation.

Run from the repository root; it dresses the hand-made templates, then runs tools/bonus_levels.py
and tools/levels.py, which dress what they write through this module:
    python3 tools/shapes.py
"""
import json
import math
import os
import subprocess
import sys

RES = "assets/resources"
BOX, SPHERE, CAPSULE, CYLINDER, MESH = 0, 1, 2, 3, 4

# Friend.
STEEL = [0.30, 0.44, 0.66, 1]
STEEL_DARK = [0.18, 0.25, 0.38, 1]
SIGHT = [0.95, 0.85, 0.20, 1]
# Foe.
RUST = [0.62, 0.20, 0.14, 1]
RUST_DARK = [0.38, 0.12, 0.09, 1]
IRON = [0.20, 0.19, 0.18, 1]
BRICK = [0.55, 0.28, 0.22, 1]
ROOF = [0.30, 0.14, 0.12, 1]
WINDOW = [0.10, 0.10, 0.12, 1]
# Others.
POLICE_WHITE = [0.92, 0.92, 0.94, 1]
POLICE_BLUE = [0.12, 0.22, 0.70, 1]
SIREN = [0.95, 0.15, 0.15, 1]
TYRE = [0.08, 0.08, 0.08, 1]
GLASS = [0.35, 0.55, 0.70, 1]
SKIN = [0.85, 0.65, 0.50, 1]
TRACER = [1.00, 0.85, 0.30, 1]
MARKER = [1.00, 0.75, 0.10, 1]
GRASS = [0.36, 0.52, 0.24, 1]
ROAD = [0.30, 0.30, 0.32, 1]
# The hills' bands, lowest first, with the height each band starts at.
BANDS = [(0, [0.36, 0.52, 0.24, 1]), (60, [0.46, 0.42, 0.26, 1]), (150, [0.48, 0.46, 0.44, 1]),
         (240, [0.92, 0.93, 0.96, 1])]


def r3(values):
    return [round(float(v), 3) for v in values]


def shape(kind, center=(0, 0, 0), size=(1, 1, 1), color=STEEL):
    return {"type": "MeshShape", "fields": {"Shape": kind, "Center": r3(center), "Size": r3(size),
                                            "Color": list(color)}}


def box(center, size, color):
    return shape(BOX, center, size, color)


def sphere(center, diameter, color):
    return shape(SPHERE, center, (diameter, diameter, diameter), color)


def cylinder(center, diameter, height, color):
    """Upright: along the node's y."""
    return shape(CYLINDER, center, (diameter, height, diameter), color)


def capsule(center, diameter, height, color):
    return shape(CAPSULE, center, (diameter, height, diameter), color)


def mesh(vertices, triangles, color):
    return {"type": "MeshShape", "fields": {"Shape": MESH, "Vertices": [r3(v) for v in vertices],
                                            "Triangles": list(triangles), "Color": list(color)}}


def part(name, components, position=(0, 0, 0), rotation=(0, 0, 0)):
    """A child node that only carries shapes, turned so its y runs where the shape must."""
    return {"name": "Shape" + name, "transform": {"position": r3(position), "rotation": r3(rotation)},
            "components": list(components)}


def lying(name, middle, diameter, length, color):
    """A cylinder along the node's z, its middle at `middle`."""
    return part(name, [cylinder((0, 0, 0), diameter, length, color)], middle, (90, 0, 0))


# Tree editing -------------------------------------------------------------------------------

def find(tree, path):
    node = tree
    for name in path.split("/") if path else []:
        node = next(child for child in node.get("children", []) if child["name"] == name)
    return node


def strip(node):
    """Removes what an earlier run added, so a run gives the same file however often it runs."""
    node["components"] = [c for c in node.get("components", []) if c["type"] != "MeshShape"]
    if not node["components"]:
        del node["components"]
    if "children" in node:
        node["children"] = [c for c in node["children"] if not c["name"].startswith("Shape")]
        for child in node["children"]:
            strip(child)
        if not node["children"]:
            del node["children"]


def add(tree, path, *items):
    """Adds shapes (components) and shape nodes (dicts with a name) to the node at `path`."""
    node = find(tree, path)
    for item in items:
        if "type" in item:
            components = node.setdefault("components", [])
            # Shapes come after the node's own components, so the behaviours keep their places.
            components.append(item)
        else:
            node.setdefault("children", []).append(item)


def spin(tree, path, speed):
    node = find(tree, path)
    components = [c for c in node.get("components", []) if c["type"] != "Rotateobject"]
    components.append({"type": "Rotateobject", "fields": {"speed": speed}})
    node["components"] = components


def place(tree, path, position, rotation=None):
    node = find(tree, path)
    node["transform"] = {"position": r3(position)}
    if rotation:
        node["transform"]["rotation"] = r3(rotation)


# Enemies ----------------------------------------------------------------------------------

def tank(tree):
    """Tracks stay with the wreck; the hull halves are the pieces that fly apart; the turret
    and barrel sit on the gun node, which turns towards the player."""
    add(tree, "", box((-1.6, 0.45, 0), (0.9, 0.9, 6.2), IRON), box((1.6, 0.45, 0), (0.9, 0.9, 6.2), IRON))
    add(tree, "FrontPiece", box((0, 0.1, 0.1), (3.0, 1.2, 2.8), RUST),
        box((0, -0.1, 1.6), (2.8, 0.8, 0.5), RUST_DARK))
    add(tree, "RearPiece", box((0, 0.1, -0.1), (3.0, 1.2, 2.8), RUST),
        box((0, 0.55, -0.6), (2.4, 0.3, 1.4), RUST_DARK))
    add(tree, "Gun", cylinder((0, -0.3, 0), 2.4, 1.0, RUST_DARK), box((0, 0.3, -0.4), (1.2, 0.3, 1.0), RUST),
        lying("Barrel", (0, -0.3, 3.0), 0.35, 3.6, IRON))


def fuselage(tree):
    add(tree, "", sphere((0, 1.6, 2.0), 1.3, GLASS))


def plane(tree):
    fuselage(tree)
    add(tree, "FrontPiece", lying("Nose", (0, 0, 0.9), 1.5, 3.2, RUST), box((0, -0.1, 0.6), (9.0, 0.25, 1.8), RUST_DARK))
    add(tree, "RearPiece", lying("Tail", (0, 0.05, -0.6), 1.2, 3.4, RUST), box((0, 0.9, -1.9), (0.2, 1.8, 1.0), RUST_DARK),
        box((0, 0.2, -2.0), (3.6, 0.2, 0.8), RUST_DARK))
    # The propeller spins about its y, turned to lie along the plane's nose.
    place(tree, "Propeller", (0, 1, 3.3), (90, 0, 0))
    spin(tree, "Propeller", 900)
    add(tree, "Propeller", box((0, 0, 0), (3.0, 0.12, 0.3), IRON), cylinder((0, 0, 0), 0.5, 0.4, IRON))


def helicopter(tree):
    fuselage(tree)
    add(tree, "FrontPiece", sphere((0, 0.2, 0.2), 3.0, RUST), box((-0.9, -1.2, 0), (0.15, 0.15, 3.5), IRON),
        box((0.9, -1.2, 0), (0.15, 0.15, 3.5), IRON))
    add(tree, "RearPiece", lying("Boom", (0, 0.5, -0.5), 0.6, 5.0, RUST),
        box((0, 1.2, -3.0), (0.2, 1.6, 0.8), RUST_DARK))
    # The rotor turns on top of the cabin.
    place(tree, "Propeller", (0, 2.8, 0.5))
    spin(tree, "Propeller", 720)
    add(tree, "Propeller", box((0, 0, 0), (10.0, 0.1, 0.5), IRON), box((0, 0, 0), (0.5, 0.1, 10.0), IRON),
        cylinder((0, -0.3, 0), 0.4, 0.6, IRON))


def enemy_mortar(tree):
    """Sandbags round a base plate and a tube raised towards the player (who stands towards -z)."""
    add(tree, "", cylinder((0, 0.5, 0), 6.0, 1.0, RUST_DARK), cylinder((0, 1.1, 0), 2.5, 0.3, IRON),
        part("Tube", [cylinder((0, 1.4, 0), 0.9, 2.8, RUST)], (0, 1.2, 0), (-30, 0, 0)))


def building(tree):
    """Each tier is a piece that falls when the building collapses; windows go with their tier."""
    tiers = [("Piece0", (12, 2, 12), BRICK), ("Piece1", (10, 4, 10), BRICK), ("Piece2", (8, 3, 8), BRICK),
             ("Piece3", (4, 2, 4), ROOF)]
    for path, (w, h, d), color in tiers:
        items = [box((0, 0, 0), (w, h, d), color)]
        if h >= 3:
            for x in (-w / 4, w / 4):
                items.append(box((x, 0.2, -d / 2 - 0.05), (w / 6, h / 2.5, 0.2), WINDOW))
                items.append(box((x, 0.2, d / 2 + 0.05), (w / 6, h / 2.5, 0.2), WINDOW))
        add(tree, path, *items)
    add(tree, "Piece3", box((0, 1.1, 0), (4.6, 0.3, 4.6), ROOF))


# The player's weapons -----------------------------------------------------------------------

def gun(tree, anti_air):
    """A low pedestal and cradle; the barrel lies below the line from the camera through the
    sights, so the view down the sights stays open over the gun."""
    add(tree, "", cylinder((0, 0.25, 0), 3.0, 0.5, STEEL_DARK), cylinder((0, 0.6, 0), 0.9, 0.4, STEEL))
    add(tree, "Turret", box((0, -1.1, 0.4), (1.2, 0.4, 1.2), STEEL), box((0, -0.8, 0.9), (0.45, 0.3, 0.7), STEEL_DARK))
    barrels = [-0.3, 0.3] if anti_air else [0]
    for i, x in enumerate(barrels):
        add(tree, "Turret/Barrel", lying("Tube%d" % i, (x, -0.5, 0.1), 0.2 if anti_air else 0.28, 2.6, STEEL_DARK))
    # Four ticks round the sight line, leaving its centre open.
    add(tree, "Turret/Sights", box((0, 0.16, 0), (0.025, 0.12, 0.01), SIGHT), box((0, -0.16, 0), (0.025, 0.12, 0.01), SIGHT),
        box((0.16, 0, 0), (0.12, 0.025, 0.01), SIGHT), box((-0.16, 0, 0), (0.12, 0.025, 0.01), SIGHT))


def mortar(tree):
    """The tube is on its own node, which the mortar tilts with the aim; the target marker is a
    ring as wide as the shell's blast with a beacon over it, to be seen from afar."""
    add(tree, "", cylinder((0, 0.25, 0), 3.2, 0.5, STEEL_DARK))
    add(tree, "Turret", cylinder((0, -0.3, 0), 1.2, 0.6, STEEL), box((0, -0.05, 0.9), (1.2, 0.1, 0.1), STEEL_DARK))
    # On the barrel node, so the tube recoils with it.
    add(tree, "Turret/Barrel", part("Tube", [
        cylinder((0, 1.3, 0), 0.55, 2.6, STEEL), cylinder((0, 2.55, 0), 0.7, 0.2, STEEL_DARK),
        {"type": "MortarBarrelView"}], (0, -0.5, -0.7), (10, 0, 0)))
    add(tree, "Turret/Handle", cylinder((0, 0, 0), 0.5, 0.1, STEEL_DARK))
    add(tree, "Turret/Lock", sphere((0, 3.6, 0), 0.5, SIREN))
    add(tree, "FireButton", box((0, 0, 0), (1.5, 0.5, 1.5), SIREN), box((0, -0.4, 0), (1.9, 0.4, 1.9), STEEL_DARK),
        part("Label", [{"type": "WorldTextLabel", "fields": {"Text": "FIRE", "FontSize": 0.5,
                                                            "TextColor": [1, 1, 1, 1]}}], (0, 0.45, -0.2), (60, 0, 0)))
    add(tree, "Target", cylinder((0, 0.3, 0), 20, 0.6, MARKER), cylinder((0, 0.35, 0), 16, 0.6, RUST),
        cylinder((0, 40, 0), 1.5, 80, MARKER))


def bullet(tree):
    add(tree, "", sphere((0, 0, 0), 0.5, TRACER))


def shell(tree, color):
    add(tree, "", sphere((0, 0, 0), 2.0, color))


# Vehicles of the bonus levels ---------------------------------------------------------------

def wheels(tree, at, count=4):
    for i in range(count):
        add(tree, at + "Wheel%d" % i, part("Tyre", [cylinder((0, 0, 0), 0.8, 0.35, TYRE)], rotation=(0, 0, 90)))


def car_body(tree, size, paint, trim, police=False):
    """A car body whose root is its own node; the wheels turn with the car's speed."""
    w, h, l = size
    add(tree, "", box((0, 0.4 + h * 0.25, 0), (w, h * 0.5, l), paint),
        box((0, 0.4 + h * 0.68, -l * 0.08), (w * 0.9, h * 0.36, l * 0.5), GLASS if not police else POLICE_BLUE),
        box((0, 0.4 + h * 0.2, l / 2), (w * 0.8, h * 0.15, 0.1), trim))
    if police:
        add(tree, "", box((0, 0.4 + h * 0.9, -l * 0.08), (w * 0.5, 0.2, 0.4), SIREN))
    wheels(tree, "")


def armoured_body(tree):
    add(tree, "Front", box((0, 0, 0), (2.5, 1.5, 2.0), RUST), box((0, 0.9, -0.2), (1.4, 0.5, 1.2), RUST_DARK))
    add(tree, "Rear", box((0, 0, 0), (2.5, 1.5, 2.0), RUST))
    add(tree, "", box((-1.3, 0.35, 0), (0.5, 0.7, 4.6), IRON), box((1.3, 0.35, 0), (0.5, 0.7, 4.6), IRON))


def shooter(tree, at):
    """A standing gunman on the car's mount, foe red."""
    rig = at + "Mount/Shooter/Rig"
    add(tree, rig, capsule((0, 0.9, 0), 0.8, 1.8, RUST), sphere((0, 1.95, 0), 0.45, SKIN),
        lying("Rifle", (0.25, 1.3, 0.3), 0.12, 1.0, IRON))


def player_car(tree, at):
    add(tree, at, box((0, 0.9, 0), (2.2, 1.0, 5.0), STEEL), box((0, 1.6, -0.6), (2.0, 0.6, 2.4), GLASS))
    for i, (x, z) in enumerate([(-1.1, 1.6), (1.1, 1.6), (-1.1, -1.6), (1.1, -1.6)]):
        add(tree, at, part("Tyre%d" % i, [cylinder((0, 0, 0), 0.8, 0.35, TYRE)], (x, 0.4, z), (0, 0, 90)))


def chopper(tree, at):
    """The cabin stands behind the gunner at its door, out of the gunner's view."""
    add(tree, at, sphere((-4.6, 0.5, -3.9), 3.2, STEEL), box((-4.6, -1.2, -3.9), (2.4, 0.15, 3.5), STEEL_DARK))


def shadow(tree, at, size=(2.2, 5)):
    add(tree, at, box((0, 0.05, 0), (size[0], 0.02, size[1]), TYRE))


def body_size(tree):
    """A body's width, height and length, from its fire area (two larger each way)."""
    fields = find(tree, "FireArea")["components"][0]["fields"]
    return [v - 2 for v in fields["Size"]]


def chase_body(tree, at, paint, police=False):
    body = find(tree, at)
    if any(c["type"] == "TankBodyBehaviour" for c in body.get("components", [])):
        armoured_body(body)
    else:
        car_body(body, body_size(body), paint, RUST_DARK if not police else POLICE_BLUE, police)


def air_chase_level(tree):
    road(tree, 900)
    for i in range(2):
        shadow(tree, "Cars/EnemyCar%d" % i)
        shadow(tree, "Cars/PoliceCar%d" % i)
        chase_body(tree, "Cars/PoliceCar%d/Body" % i, POLICE_WHITE, police=True)
    chopper(tree, "Chopper")


def road_fight_level(tree):
    road(tree, 1000)
    for i in range(3):
        at = "Cars/EnemyCar%d" % i
        shadow(tree, at)
        chase_body(tree, at + "/Body", RUST)
        shooter(tree, at + "/")
    player_car(tree, "PlayerCar")


def road(tree, length, width=44):
    add(tree, "Ground", box((0, -0.5, length / 2), (400, 1, length + 400), GRASS),
        box((0, 0.02, length / 2), (width, 0.02, length + 400), ROAD))


# Terrains ---------------------------------------------------------------------------------

def hills(size, seed):
    """A ring of hills round the flat battlefield, past its edge, coloured in bands by height.
    Returns one mesh shape a band."""
    rings, spokes = 6, 48
    inner, outer = size / 2 * 0.85, size / 2 + 1000

    def height(ring, spoke):
        if ring == 0:
            return 0.0
        a = 2 * math.pi * spoke / spokes
        wave = (math.sin(3 * a + seed) + 0.6 * math.sin(7 * a + 2 * seed) + 0.3 * math.sin(13 * a + seed * 3)) / 1.9
        rise = ring / (rings - 1)
        return max(0.0, 320 * rise * (0.55 + 0.45 * wave))

    points = []
    for ring in range(rings):
        radius = inner + (outer - inner) * ring / (rings - 1)
        for spoke in range(spokes):
            a = 2 * math.pi * spoke / spokes
            points.append((radius * math.sin(a), height(ring, spoke), radius * math.cos(a)))
    bands = [([], [], {}) for _ in BANDS]
    for ring in range(rings - 1):
        for spoke in range(spokes):
            a, b = ring * spokes + spoke, ring * spokes + (spoke + 1) % spokes
            c, d = a + spokes, b + spokes
            for tri in ((a, c, b), (b, c, d)):
                top = sum(points[i][1] for i in tri) / 3
                band = max(k for k, (start, _) in enumerate(BANDS) if top >= start)
                vertices, triangles, index = bands[band]
                for i in tri:
                    if i not in index:
                        index[i] = len(vertices)
                        vertices.append(points[i])
                    triangles.append(index[i])
    return [mesh(v, t, BANDS[k][1]) for k, (v, t, _) in enumerate(bands) if t]


def terrain(tree, number, size):
    add(tree, "", box((0, -1, 0), (size, 2, size), GRASS), *hills(size, number * 1.7 + 0.5))
    add(tree, "Windmill", cylinder((0, 6, 0), 2.0, 12, POLICE_WHITE),
        part("Sails", [box((0, 0, 0), (0.8, 14, 0.2), BRICK), box((0, 0, 0), (14, 0.8, 0.2), BRICK)], (0, 12, 1.2)))


def bonus(path, tree):
    """Dresses a file the bonus levels' script writes, by its path; others pass unchanged."""
    if path.startswith("Weapons/Gunners/"):
        dress(gun, tree, False)
    elif path.startswith("Vehicles/Bodies/"):
        dress(chase_body, tree, "", RUST)
    elif path == "AirchaseLevels/AirChase-Level":
        dress(air_chase_level, tree)
    elif path == "FuryRoad/FuryRoad":
        dress(road_fight_level, tree)
    return tree


# Files --------------------------------------------------------------------------------------

def dress(dresser, tree, *args):
    strip(tree)
    dresser(tree, *args)
    return tree


HAND_MADE = {
    "Enemies/Tank": (tank,),
    "Enemies/Plane": (plane,),
    "Enemies/Helicopter": (helicopter,),
    "Enemies/EnemyMortar": (enemy_mortar,),
    "Enemies/BaseBuilding": (building,),
    "Weapons/AntiTank": (gun, False),
    "Weapons/AntiAir": (gun, True),
    "Weapons/Mortar": (mortar,),
    "Bullets/GunBullet": (bullet,),
    "Bullets/MortarShell": (shell, STEEL_DARK),
    "Bullets/EnemyShell": (shell, IRON),
}


def main():
    for path, (dresser, *args) in HAND_MADE.items():
        full = os.path.join(RES, path + ".json")
        with open(full) as source:
            tree = json.load(source)
        dress(dresser, tree, *args)
        with open(full, "w") as out:
            json.dump(tree, out, indent=1)
            out.write("\n")
    here = os.path.dirname(os.path.abspath(__file__))
    for script in ("bonus_levels.py", "levels.py"):
        subprocess.run([sys.executable, os.path.join(here, script)], check=True)


if __name__ == "__main__":
    main()
