"""Particle descriptions to .plist files. The keys are the members of engine::EmitterSettings."""

import plistlib

from sources import blaming, fixed, numbers, read_folder, rgba

FLAGS = {"additive", "followsNode"}
VARIED = {"life", "angle", "speed", "startSize", "endSize", "startSpin", "endSpin"}
PLAIN = {"maxParticles", "duration", "emissionRate", "drag"}
VECTORS = {"sourcePosition", "sourceVariance", "gravity"}


def settings_of(line):
    settings = {}
    for key, text in line.values.items():
        if key in VARIED:
            value, _, variance = text.partition("~")
            settings.update({key: float(value), key + "Variance": float(variance or 0)})
        elif key in PLAIN:
            settings[key] = float(text)
        elif key in VECTORS:
            x, y = numbers(text)
            settings[key] = [x, y]
        elif key in ("startColor", "endColor", "startColorVariance", "endColorVariance"):
            settings[key] = [byte / 255 for byte in rgba(text)]
        elif key in FLAGS:
            settings[key] = text == "yes"
        elif key == "image":
            settings[key] = text
        else:
            raise KeyError(key)
    return settings


def jobs(source):
    for system in read_folder(source / "particles", "*.particles"):
        settings = {}
        for line in system.children + [system]:
            with blaming(line.place):
                settings.update(settings_of(line))
        with blaming(system.place):
            yield fixed(system.place, f"Common/{system.words[0]}.plist", plistlib.dumps(settings))
