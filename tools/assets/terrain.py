"""Hand-made pieces of ground to terrain scenes in RUBE JSON."""

import json

from sources import blaming, fixed, numbers, read_folder

BODY_TYPES = {"static": 0, "dynamic": 2}
# An object is an obstacle, which meets cars, the ground, bridges and other obstacles.
OBSTACLE_FILTER = {"filter-categoryBits": 1 << 6, "filter-maskBits": 1 << 0 | 1 << 3 | 1 << 4 | 1 << 6}
JOINT_NUMBERS = {"motorSpeed", "maxMotorForce", "maxMotorTorque", "maxLength"}


def point(pair):
    return dict(zip("xy", pair, strict=True))


def vertices(pairs):
    return {"vertices": {"x": [x for x, _ in pairs], "y": [y for _, y in pairs]}}


def rectangle(left, bottom, right, top):
    return vertices([(left, bottom), (right, bottom), (right, top), (left, top)])


def custom_property(name, text):
    if text in ("yes", "no"):
        return {"name": name, "bool": text == "yes"}
    try:
        value = numbers(text)
    except ValueError:
        return {"name": name, "string": text}
    return {"name": name, "float": value[0]} if len(value) == 1 else {"name": name, "vec2": point(value)}


def with_properties(item, values):
    return {**item, "customProperties": [custom_property(name, text) for name, text in values.items()]}


class Scene:
    def __init__(self):
        self.data = {"body": [], "joint": [], "image": []}

    def add_body(self, body):
        self.data["body"].append(body)
        return len(self.data["body"]) - 1

    def add_image(self, line, body):
        values = dict(line.values)
        image = {"name": line.words[0], "body": body, "center": point(numbers(values.pop("at", "0,0"))),
                 "scale": float(values.pop("height", 1))}
        if line.kind == "model":
            values["model"] = f"models/{line.words[0]}.obj"
        else:
            image["file"] = f"{line.words[0]}.png"
        self.data["image"].append(with_properties(image, values))


class Block:
    """Each method adds the line of its name."""

    def __init__(self, scene, line):
        self.scene, self.name, self.fixtures, self.objects = scene, line.words[0], [], {}
        self.index = scene.add_body(with_properties({"name": self.name, "fixture": self.fixtures}, line.values))
        for child in line.children:
            with blaming(child.place):
                getattr(self, "add_" + child.kind)(child)

    def add_chain(self, line):
        name, *points = line.words
        self.fixtures.append(with_properties({"name": name, "chain": vertices([numbers(p) for p in points])}, line.values))

    def add_area(self, line):
        kind, name, low, high = line.words
        area = {"name": name, "sensor": True, "polygon": rectangle(*numbers(low), *numbers(high))}
        self.fixtures.append(with_properties(area, {"sensorType": kind, "sensorId": name, **line.values}))

    def add_coins(self, line):
        self.fixtures.append({"name": "coinSpawn", "circle": {"center": point(numbers(line.words[0]))}})

    def add_picture(self, line):
        self.scene.add_image(line, self.index)

    def add_object(self, line):
        name, kind = line.words
        position = numbers(line.values["at"])
        body = {"name": name, "path": "o_" + self.name, "type": BODY_TYPES[kind], "position": point(position),
                "awake": line.values.get("awake") == "yes", "fixture": []}
        if "size" in line.values:
            width, height = numbers(line.values["size"])
            body["fixture"].append({"polygon": rectangle(-width / 2, -height / 2, width / 2, height / 2), "friction": 0.6,
                                    "density": float(line.values.get("density", 1)), **OBSTACLE_FILTER})
        self.objects[name] = (self.scene.add_body(body), position)
        for child in line.children:
            self.scene.add_image(child, self.objects[name][0])

    def add_joint(self, line):
        kind, name, *ends = line.words
        values = dict(line.values)
        joint = {"type": kind, "name": name, "enableMotor": values.pop("motor", "no") == "yes",
                 "localAxisA": point(numbers(values.pop("axis", "0,1")))}
        at = values.pop("at")
        for side, end, anchor in zip("AB", ends, (at, values.pop("to", at)), strict=True):
            joint["body" + side], origin = self.objects[end]
            joint["anchor" + side] = point([a - b for a, b in zip(numbers(anchor), origin, strict=True)])
        if "limits" in values:
            joint["enableLimit"] = True
            joint["lowerLimit"], joint["upperLimit"] = numbers(values.pop("limits"))
        joint.update({key: float(values.pop(key)) for key in sorted(JOINT_NUMBERS & values.keys())})
        self.scene.data["joint"].append(with_properties(joint, values))


def jobs(source):
    for terrain in read_folder(source / "terrain", "*.terrain"):
        scene = Scene()
        for block in terrain.children:
            with blaming(block.place):
                Block(scene, block)
        with blaming(terrain.place):
            yield fixed(terrain.place, f"Common/json/levels/{terrain.words[0]}.json", json.dumps(scene.data).encode())
