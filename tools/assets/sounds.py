"""Sound recipes to Ogg files."""

import re

import synth
from sources import Job, blaming, read_folder

FOLDERS = {"sound": "audio", "music": "music"}
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
VOICE_DEFAULTS = {"at": 0, "len": 0.3, "gain": 1, "attack": 0.004, "decay": 0, "release": 0.03, "slide": 1,
                  "step": 0.1, "times": 1, "wobble": 0, "wobble-rate": 6}


def frequency(text):
    """Hertz, from a number or a note such as C4 or Bb2."""
    match = re.fullmatch(r"([A-G])([#b]?)(\d)", text)
    if not match:
        return float(text)
    semitone = SEMITONES[match[1]] + {"#": 1, "b": -1, "": 0}[match[2]] + 12 * (int(match[3]) - 4)
    return 440 * 2 ** ((semitone - 9) / 12)


def notes_of(line):
    """A voice plays its words a step apart: "." rests, "+" joins a chord, and each "_" holds for another step."""
    if line.kind not in synth.WAVES or line.values.keys() - VOICE_DEFAULTS.keys():
        raise ValueError(f"unknown wave or key in '{line.kind}'")
    voice = {**VOICE_DEFAULTS, **{key: float(text) for key, text in line.values.items()}}
    start = voice["at"]
    for word in line.words * int(voice["times"]):
        held = word.count("_")
        for pitch in word.rstrip("_").split("+") if word != "." else []:
            yield {**voice, "wave": line.kind, "hertz": frequency(pitch), "at": start,
                   "len": voice["len"] + held * voice["step"]}
        start += (1 + held) * voice["step"]


def jobs(source):
    for recipe in read_folder(source / "sounds", "*.sounds"):
        notes = []
        for line in recipe.children:
            with blaming(line.place):
                notes += notes_of(line)
        with blaming(recipe.place):
            loop, peak = float(recipe.values.get("loop", 0)), float(recipe.values.get("peak", -7))
            if not notes or peak > -4:
                raise ValueError("a sound needs a note, and a peak of at most -4 dB")
            yield Job(recipe.place, [f"Common/{FOLDERS[recipe.kind]}/{recipe.words[0]}.ogg"], synth.ogg, (notes, loop, peak))
