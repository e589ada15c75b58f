"""Fails when a file includes from a layer that it must not know, and when the list of upward includes below no longer
holds: an edge that is gone must leave the list too, so that it only shrinks."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LAYERS = ["engine", "schema", "core", "content", "platform", "progress", "online", "world", "vehicles", "race", "ui", "app"]
OUTSIDE = ["server", "tools", "tests", "bench"]
# The little of the engine that the schema layer and the server share with the game.
ENGINE_BASE = re.compile(r"engine/io/(AtomicFile|Compression|Files|Log|TempFolder)\.h")

# The .cpp files that still include from a higher layer, by the reason they do.
UPWARD = {
    # the managers ask the server
    "progress/DivisionManager.cpp -> online/GameServer.h",
    "progress/LeaderboardManager.cpp -> online/GameServer.h",
    "progress/LeaderboardManager.cpp -> online/KRAccountManager.h",
    "progress/PlayerInfoRecords.cpp -> online/GameServer.h",
    "progress/TournamentManager.cpp -> online/GameServer.h",
    "progress/missions/MissionManager.cpp -> online/GameServer.h",
}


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
    if f"{path} -> {included}" not in UPWARD:
        return "calls upward: through an interface or event of its own layer instead"
    return None


def faults():
    seen = set()
    for base, folder in [(ROOT / "Classes", ROOT / "Classes"), (ROOT, ROOT / "server")]:
        for file in sorted([*folder.rglob("*.h"), *folder.rglob("*.cpp")]):
            path = str(file.relative_to(base))
            for included in re.findall(r'^#include "(.+)"', file.read_text(), re.MULTILINE):
                seen.add(f"{path} -> {included}")
                if reason := fault(path, included):
                    yield f"{file.relative_to(ROOT)}: {included}: {reason}"
    for edge in sorted(UPWARD - seen):
        yield f"{edge}: is listed as an upward include but is gone: take it off the list"


sys.exit("\n".join(faults()) or 0)
