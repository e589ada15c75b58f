"""Vehicles and what hangs on them to physics scenes in RUBE JSON. Every point of a source is in world coordinates."""

import json
import math

from sources import blaming, fixed, numbers, read_folder
from terrain import BODY_TYPES, point, vertices, with_properties

# Category and mask. A driver meets only the ground, bridges and pick-ups.
FILTERS = {"car": (0x1, 0x1578), "driver": (0x4, 0x38), "none": (0x1, 0)}
BODY_DEFAULTS = {"useInGameplay": "yes", "useInGhost": "yes", "useInHighscore": "yes"}
JOINT_KEYS = {
    "frequency": ("frequency", "springFrequency"), "damping": ("dampingRatio", "springDampingRatio"),
    "torque": ("maxMotorTorque",), "force": ("maxMotorForce",), "length": ("length", "maxLength"),
}


class Body:
    """Each add_ method adds the line of its name."""

    def __init__(self, scene, name, origin, values):
        self.scene, self.name, self.origin, self.index = scene, name, origin, len(scene["body"])
        self.filter = values.pop("filter", "car")
        self.fixtures = []
        body = {"name": name, "type": BODY_TYPES["dynamic"], "position": point(origin), "allowSleep": False,
                "angularDamping": float(values.pop("angular-damping", 0)), "fixture": self.fixtures}
        if "mass" in values:
            mass, centre = float(values.pop("mass")), self.local(values.pop("centre", None))
            about_origin = float(values.pop("inertia")) + mass * math.hypot(*centre) ** 2
            body.update({"massData-mass": mass, "massData-center": point(centre), "massData-I": about_origin})
        scene["body"].append(with_properties(body, {**BODY_DEFAULTS, **values}))

    def local(self, text):
        return [round(a - b, 4) for a, b in zip(numbers(text), self.origin, strict=True)] if text else [0, 0]

    def add_fixture(self, name, shape, values):
        category, mask = FILTERS[values.get("filter", self.filter)]
        self.fixtures.append({
            "name": self.name if name == "-" else name, **shape, "filter-categoryBits": category, "filter-maskBits": mask,
            **{key: float(values.get(key, default))
               for key, default in (("density", 1), ("friction", 0.5), ("restitution", 0))}})

    def add_polygon(self, line):
        self.add_fixture(line.words[0], {"polygon": vertices([self.local(p) for p in line.words[1:]])}, line.values)

    def add_circle(self, line):
        circle = {"center": point(self.local(line.values.get("at"))), "radius": float(line.values["radius"])}
        self.add_fixture(line.words[0], {"circle": circle}, line.values)

    def add_picture(self, name, values):
        image = {"name": name, "body": self.index, "file": values.pop("file") + ".png",
                 "center": point(self.local(values.pop("at", None))), "scale": float(values.pop("height")),
                 "angle": math.radians(float(values.pop("angle", 0))), "renderOrder": float(values.pop("z", 0))}
        self.scene["image"].append(with_properties(image, values))

    def add_image(self, line):
        self.add_picture(line.words[0], dict(line.values))


def add_body(scene, line):
    values = dict(line.values)
    body = Body(scene, line.words[0], numbers(values.pop("at")), values)
    for child in line.children:
        with blaming(child.place):
            getattr(body, "add_" + child.kind)(child)
    return body


def add_limb(scene, line):
    """A rod from one point to another, under a picture that is drawn hanging down from the first."""
    values = dict(line.values)
    (x0, y0), (x1, y1) = numbers(values.pop("from")), numbers(values.pop("to"))
    width, length = float(values.pop("width")), math.hypot(x1 - x0, y1 - y0)
    picture = {"file": values.pop("file"), "z": values.pop("z"), "height": length + width,
               "angle": math.degrees(math.atan2(x1 - x0, y0 - y1))}
    image, density = values.pop("image"), values.pop("density", 0.5)
    body = Body(scene, line.words[0], [(x0 + x1) / 2, (y0 + y1) / 2], values)

    along, across = ((x1 - x0) / 2, (y1 - y0) / 2), ((y0 - y1) / length * width / 2, (x1 - x0) / length * width / 2)
    corners = [[round(i * a + j * b, 4) for a, b in zip(along, across)] for i, j in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    body.add_fixture("-", {"polygon": vertices(corners)}, {"density": density})
    body.add_picture(image, picture)
    return body


def add_joint(scene, line, bodies):
    kind, name, *ends = line.words
    values = dict(line.values)
    joint = {"type": kind, "name": name, "localAxisA": point(numbers(values.pop("axis", "0,1"))),
             "enableMotor": kind == "wheel" or "torque" in values or "force" in values}
    at = values.pop("at")
    for side, end, anchor in zip("AB", ends, (at, values.pop("to", at)), strict=True):
        joint["body" + side], joint["anchor" + side] = bodies[end].index, point(bodies[end].local(anchor))
    if "limits" in values:
        joint["enableLimit"] = True
        joint["lowerLimit"], joint["upperLimit"] = numbers(values.pop("limits"))
    for key in sorted(JOINT_KEYS.keys() & values.keys()):
        joint.update(dict.fromkeys(JOINT_KEYS[key], float(values.pop(key))))
    scene["joint"].append(with_properties(joint, values))


def jobs(source):
    for top in read_folder(source / "scenes", "*.scene"):
        scene, bodies = {"body": [], "joint": [], "image": []}, {}
        for line in sorted(top.children, key=lambda line: line.kind == "joint"):
            with blaming(line.place):
                if line.kind == "joint":
                    add_joint(scene, line, bodies)
                else:
                    bodies[line.words[0]] = {"body": add_body, "limb": add_limb}[line.kind](scene, line)
        with blaming(top.place):
            yield fixed(top.place, f"Common/json/{top.words[0]}.json", json.dumps(scene).encode())
