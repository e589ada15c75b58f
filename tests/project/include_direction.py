"""Fails when a file includes from a layer that it must not know. A layer calls up only through an interface or event
of its own that the higher one fills in, so no file includes upward."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LAYERS = ["engine", "schema", "core", "content", "platform", "progress", "online", "world", "vehicles", "race", "ui", "app"]
OUTSIDE = ["server", "tools", "tests", "bench"]
# The little of the engine that the schema layer and the server share with the game.
ENGINE_BASE = re.compile(r"engine/io/(AtomicFile|Compression|Files|Log|TempFolder)\.h")


def layer_of(path):
    if path.startswith("engine/protobuf/"):
        return "schema"
    return path.split("/")[0] if "/" in path else "app"


def fault(path, included):
    layer, other = layer_of(path), layer_of(included)
    if other == layer:
        return None
    if layer in ("server", "schema"):
        return None if other == "schema" or ENGINE_BASE.fullmatch(included) else "must stay clear of the game"
    if layer == "engine":
        return "the engine knows nothing of the game"
    if other in OUTSIDE:
        return "the game holds none of its tools"
    if LAYERS.index(other) < LAYERS.index(layer):
        return None
    if path.endswith(".h"):
        return "a header never includes upward"
    if layer in ("world", "vehicles") and other in ("race", "ui", "app"):
        return "world and vehicle objects know the race only as the RaceLayer and RaceHud of world/"
    return "calls upward: through an interface or event of its own layer instead"


def faults():
    for base, folder in [(ROOT / "Classes", ROOT / "Classes"), (ROOT, ROOT / "server")]:
        for file in sorted([*folder.rglob("*.h"), *folder.rglob("*.cpp")]):
            path = str(file.relative_to(base))
            for included in re.findall(r'^#include "(.+)"', file.read_text(), re.MULTILINE):
                if reason := fault(path, included):
                    yield f"{file.relative_to(ROOT)}: {included}: {reason}"


sys.exit("\n".join(faults()) or 0)
