#!/usr/bin/env python3
"""Writes the bonus levels' content: the gunner variants of every anti-tank weapon, the chase
car bodies, the helicopter-chase level and the road-fight level (their health bar,
UI/ChaseHealthBar, is tools/hud_sprites.py's).

Run from the repository root after changing the catalogue or the layout below:
    python3 tools/bonus_levels.py
"""
import json
import os

import shapes

RES = "assets/resources"
FIRE_AREA, TERRAIN, TANK_AND_PLANE = 8, 9, 10


def write(path, data):
    shapes.bonus(path, data)
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def comp(kind, **fields):
    entry = {"type": kind}
    if fields:
        entry["fields"] = fields
    return entry


def node(name, components=(), children=(), position=None, rotation=None, **extra):
    data = {"name": name}
    data.update(extra)
    if position or rotation:
        data["transform"] = {}
        if position:
            data["transform"]["position"] = list(position)
        if rotation:
            data["transform"]["rotation"] = list(rotation)
    if components:
        data["components"] = list(components)
    if children:
        data["children"] = list(children)
    return data


def ref(path, at=""):
    """A reference to the node at `path` below the node at `at`; both from the template root."""
    return {"ref": "/".join(part for part in (at, path) if part)}


def asset(path):
    return {"asset": path}


def particles(duration=1.0, looping=False):
    return comp("ParticleSystem", Duration=duration, Looping=looping, PlayOnAwake=False)


# Gunners: the anti-tank gun aimed from a vehicle, turned further down than on the ground.
def anti_tank_ids():
    catalogue = json.load(open(os.path.join(RES, "Economy/ItemCatalogue.json")))
    ids = []
    for entry in catalogue["weapons"]:
        item = json.load(open(os.path.join(RES, entry["asset"] + ".json")))
        if item["id"].startswith("antitank_"):
            ids.append(item["id"])
    return ids


def gunners():
    base = json.load(open(os.path.join(RES, "Weapons/AntiTank.json")))
    rates = [0.1, 0.08, 0.12]
    variants = []
    for index, weapon in enumerate(anti_tank_ids()):
        gunner = json.loads(json.dumps(base))
        gunner["name"] = "Gunner-" + weapon
        for component in gunner["components"]:
            if component["type"] == "MachineGunPlayerBehaviour":
                component["fields"]["RotationXRange"] = [-20, 60]
                component["fields"]["RotationYRange"] = [-80, 80]
                component["fields"]["FireRate"] = rates[index % len(rates)]
        write("Weapons/Gunners/" + weapon, gunner)
        variants.append({"id": weapon, "gunner": asset("Weapons/Gunners/" + weapon)})
    write("Weapons/AirChasePlayers", {"variants": variants})


# Bodies: cars whose wheels fly off, and an armoured one that breaks in two.
def effects():
    return [
        node("Explosion", [particles(1.0), comp("AudioSource")]),
        node("Smoke", [particles(4.0, True)]),
    ]


def car_body(name, size, at=""):
    w, h, l = size
    wheels = []
    for i, (x, z) in enumerate([(-w / 2, l / 3), (w / 2, l / 3), (-w / 2, -l / 3), (w / 2, -l / 3)]):
        wheels.append(node("Wheel%d" % i, [{"type": "SphereCollider", "enabled": False, "fields": {"Radius": 0.4}}],
                           position=(x, 0.4, z)))
    return node(name, [comp("CarBodyBehaviour", wheelRadius=0.4, explosionForce=400,
                            fireArea=ref("FireArea", at), smokeParticle=ref("Smoke", at),
                            explosionParticle=ref("Explosion", at),
                            wheels=[ref("Wheel%d" % i, at) for i in range(4)],
                            explosionAudio=ref("Explosion", at))],
                [node("FireArea", [comp("BoxCollider", Center=[0, h / 2, 0], Size=[w + 2, h + 2, l + 2],
                                        IsTrigger=True)], layer=FIRE_AREA)] + effects() + wheels)


def tank_body(name, at=""):
    return node(name, [comp("TankBodyBehaviour", fireArea=ref("FireArea", at), smokeParticle=ref("Smoke", at),
                            explosionParticle=ref("Explosion", at), explosionForce=300, explosionRadius=8,
                            explosionUpwardsModifier=1, fractures=[ref("Front", at), ref("Rear", at)],
                            engineAudio=ref("Engine", at), explosionAudio=ref("Explosion", at))],
                [node("FireArea", [comp("BoxCollider", Center=[0, 1.2, 0], Size=[5, 4, 7], IsTrigger=True)],
                      layer=FIRE_AREA),
                 node("Engine", [comp("AudioSource", Loop=True)]),
                 node("Front", [comp("BoxCollider", Size=[2.5, 1.5, 2])], position=(0, 1, 1.2)),
                 node("Rear", [comp("BoxCollider", Size=[2.5, 1.5, 2])], position=(0, 1, -1.2))] + effects())


BODIES = ["Vehicles/Bodies/Sedan", "Vehicles/Bodies/Pickup", "Vehicles/Bodies/Van", "Vehicles/Bodies/Armoured"]


def bodies():
    write(BODIES[0], car_body("Sedan", (1.8, 1.4, 4.2)))
    write(BODIES[1], car_body("Pickup", (2.0, 1.8, 5.0)))
    write(BODIES[2], car_body("Van", (2.1, 2.4, 5.2)))
    write(BODIES[3], tank_body("Armoured"))


def path(name, points):
    return node(name, [comp("SplinePath", ControlPoints=[list(p) for p in points])])


def shifted(points, dx=0.0, dy=0.0, dz=0.0):
    return [(x + dx, y + dy, z + dz) for x, y, z in points]


def car(name, kind, lane, speed_range, extra_fields=None, children=(), tag="Enemy"):
    at = "Cars/" + name
    fields = {"angleFactor": 1.5, "splineController": ref(at), "wheelRotationRange": [0, 2],
              "speedRange": list(speed_range)}
    fields.update(extra_fields or {})
    return node(name, [comp("Rigidbody", Mass=1200, IsKinematic=True, UseGravity=False),
                       comp("BoxCollider", Center=[0, 1, 0], Size=[2.2, 2, 5]),
                       comp("SplineFollower", Path=ref("Roads/" + lane), Speed=speed_range[1],
                            PlayOnStart=True),
                       comp(kind, **fields)], children, tag=tag, layer=TANK_AND_PLANE)


def ground(length):
    return node("Ground", [comp("BoxCollider", Center=[0, -0.5, length / 2], Size=[400, 1, length + 400])],
                layer=TERRAIN)


# The helicopter chase: the helicopter flies beside a winding road, the fleeing cars ahead
# of it, police cars among them.
CHASE_ROAD = [(0, 0, 0), (0, 0, 150), (12, 0, 300), (0, 0, 450), (-12, 0, 600), (0, 0, 750), (0, 0, 900)]


def air_chase():
    lanes = [path("EnemyLane0", shifted(CHASE_ROAD, 2.5, 0, 40)),
             path("EnemyLane1", shifted(CHASE_ROAD, -2.5, 0, 60)),
             path("PoliceLane0", shifted(CHASE_ROAD, 6, 0, 20)),
             path("PoliceLane1", shifted(CHASE_ROAD, -6, 0, 80)),
             path("ChopperPath", shifted(CHASE_ROAD[:-1], -30, 16, 0))]
    enemy_fields = {"offset": [0, 4, 0], "healthBarTemplate": asset("UI/ChaseHealthBar"),
                    "bodies": [asset(b) for b in BODIES]}
    enemies = [car("EnemyCar0", "AirChaseEnemyVehicleBehaviour", "EnemyLane0", (15, 20), enemy_fields),
               car("EnemyCar1", "AirChaseEnemyVehicleBehaviour", "EnemyLane1", (15, 20), enemy_fields)]
    police = [car("PoliceCar%d" % i, "AirChasePoliceCarBehaviour", "PoliceLane%d" % i, (15, 20),
                  {"carBody": ref("Cars/PoliceCar%d/Body" % i)},
                  [car_body("Body", (1.8, 1.4, 4.6), "Cars/PoliceCar%d/Body" % i)], tag="Untagged")
              for i in range(2)]
    chopper = node("Chopper", [comp("SplineFollower", Path=ref("Roads/ChopperPath"), Speed=20, PlayOnStart=True),
                               comp("AudioSource", Loop=True),
                               comp("AirChaseChopperBehaviour", endSegment=len(CHASE_ROAD) - 2,
                                    airChasePlayers=asset("Weapons/AirChasePlayers"), playerRoot=ref("Chopper/Seat"),
                                    playerSplineController=ref("Chopper"), engineAudio=ref("Chopper"))],
                   [node("Seat", rotation=(0, 50, 0), position=(0, -1.5, 0))])
    level = node("AirChase-Level",
                 [comp("AirChaseLevelBehaviour"),
                  comp("AirChaseMode", victoryStopDuration=3, playerChopper=ref("Chopper"),
                       enemyVehicles=[ref("Cars/EnemyCar0"), ref("Cars/EnemyCar1")],
                       policeCars=[ref("Cars/PoliceCar0"), ref("Cars/PoliceCar1")])],
                 [ground(900), node("Roads", children=lanes), node("Cars", children=enemies + police), chopper],
                 active=False)
    write("AirchaseLevels/AirChase-Level", level)


# The road fight: the player's car between three enemy cars, each with an armed character.
FURY_ROAD = [(0, 0, 0), (0, 0, 200), (8, 0, 400), (0, 0, 600), (-8, 0, 800), (0, 0, 1000)]


def shooter(at):
    return node("Mount", [], [
        node("Shooter", [comp("LodGroup")], [
            node("Rig", [comp("Rigidbody", Mass=80, IsKinematic=True, UseGravity=False),
                         comp("CapsuleCollider", Radius=0.4, Height=1.8),
                         comp("Animator", Controller=asset("Animators/RoadShooter")),
                         comp("AudioSource"),
                         comp("FuryRoadEnemyCharacterAttackerController", healthBarTemplate=asset("UI/ChaseHealthBar"),
                              shootingParticle=ref("Mount/Shooter/Rig/Muzzle", at))],
                 [node("Muzzle", [particles(0.1)], position=(0, 1.4, 0.6))], layer=TANK_AND_PLANE)])],
        position=(0, 2, -1))


def fury_road():
    write("Animators/RoadShooter", {
        "DefaultState": "Idle",
        "Parameters": [{"Name": "InRange", "Type": "Bool", "Default": False}],
        "States": [{"Name": "Idle", "Length": 1.0, "Loop": True}, {"Name": "Shooting", "Length": 0.5, "Loop": True}],
        "Transitions": [{"From": "Idle", "To": "Shooting", "Conditions": [{"Parameter": "InRange", "Mode": "If"}]},
                        {"From": "Shooting", "To": "Idle", "Conditions": [{"Parameter": "InRange", "Mode": "IfNot"}]}]})
    starts = [(7, 25), (-7, 40), (7, 60)]
    lanes = [path("PlayerLane", FURY_ROAD)] + [path("EnemyLane%d" % i, shifted(FURY_ROAD, x, 0, z))
                                               for i, (x, z) in enumerate(starts)]
    # A car's bar floats over its shooter's (which stands 5 above the mount), not across him.
    enemies = []
    for i in range(3):
        at = "Cars/EnemyCar%d" % i
        body = car_body("Body", (2.0, 1.8, 5.0), at + "/Body") if i != 1 else tank_body("Body", at + "/Body")
        enemies.append(car("EnemyCar%d" % i, "FuryRoadEnemyVehicleBehaviour", "EnemyLane%d" % i, (13, 15),
                           {"carBody": ref("Body", at), "offset": [0, 9, 0],
                            "healthBarTemplate": asset("UI/ChaseHealthBar"), "engineAudio": ref("Engine", at),
                            "carIndex": i},
                           [body, shooter(at), node("Engine", [comp("AudioSource", Loop=True)])]))
    player = node("PlayerCar", [comp("SplineFollower", Path=ref("Roads/PlayerLane"), Speed=15, PlayOnStart=True),
                                comp("AudioSource", Loop=True),
                                comp("FuryRoadPlayerVehicleBehaviour", endSegment=len(FURY_ROAD) - 1,
                                     airChasePlayers=asset("Weapons/AirChasePlayers"), playerRoot=ref("PlayerCar/Seat"),
                                     playerSplineController=ref("PlayerCar"), engineAudio=ref("PlayerCar"))],
                  [node("Seat", position=(0, 1.5, 0))])
    level = node("FuryRoad",
                 [comp("FuryRoadLevelBehaviour"),
                  comp("FuryRoadMode", victoryStopDuration=3, playerCar=ref("PlayerCar"),
                       enemyVehicles=[ref("Cars/EnemyCar%d" % i) for i in range(3)],
                       enemyCharacters=[ref("Cars/EnemyCar%d/Mount/Shooter/Rig" % i) for i in range(3)],
                       _totalEnemyHealth=275)],
                 [ground(1000), node("Roads", children=lanes), node("Cars", children=enemies), player],
                 active=False)
    write("FuryRoad/FuryRoad", level)


if __name__ == "__main__":
    gunners()
    bodies()
    air_chase()
    fury_road()
