"""Sound recipes to Ogg files."""

import re

import synth
from sources import Job, blaming, read_folder

FOLDERS = {"sound": "audio", "music": "music"}
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
# Decibels. Compression overshoots a little, and nothing may pass -3.
LOUDEST_PEAK = -4
RECIPE_DEFAULTS = {"peak": -7, "loop": 0, "tempo": 60, "room": 0}
VOICE_DEFAULTS = {"at": 0, "len": 0.3, "gain": 1, "attack": 0.004, "decay": 0, "release": 0.03, "slide": 1,
                  "step": 0.1, "times": 1, "wobble": 0, "wobble-rate": 6}


def frequency(text):
    """Hertz, from a number or a note such as C4 or Bb2."""
    match = re.fullmatch(r"([A-G])([#b]?)(\d)", text)
    if not match:
        return float(text)
    semitone = SEMITONES[match[1]] + {"#": 1, "b": -1, "": 0}[match[2]] + 12 * (int(match[3]) - 4)
    return 440 * 2 ** ((semitone - 9) / 12)


def words_of(line):
    """A voice's words, which may go on in lines of "-" below it. Bar lines are only for the eye."""
    return [word for part in [line, *line.children] for word in part.words if word != "|"]


def rounds_to_fill(loop, length):
    if abs(loop / length - round(loop / length)) > 1e-6:
        raise ValueError(f"a voice of {length:g} beats does not fill the loop of {loop:g} evenly")
    return round(loop / length)


def notes_of(line, beat, fill):
    """A voice plays its words a step apart: "." rests, "+" joins a chord, and each "_" holds for another step.

    Its times count in units of `beat` seconds. With `fill`, it repeats for that many beats.
    """
    if line.kind not in synth.WAVES or line.values.keys() - VOICE_DEFAULTS.keys():
        raise ValueError(f"unknown wave or key in '{line.kind}'")
    voice = {**VOICE_DEFAULTS, **{key: float(text) for key, text in line.values.items()}}
    words = words_of(line)
    length = sum(1 + word.count("_") for word in words) * voice["step"]
    start = voice["at"]
    for word in words * (rounds_to_fill(fill, length) if fill else int(voice["times"])):
        held = word.count("_")
        for pitch in [] if word.startswith(".") else word.rstrip("_").split("+"):
            yield {**voice, "wave": line.kind, "hertz": frequency(pitch), "at": start * beat,
                   "len": (voice["len"] + held * voice["step"]) * beat}
        start += (1 + held) * voice["step"]


def job_of(recipe):
    settings = {**RECIPE_DEFAULTS, **{key: float(text) for key, text in recipe.values.items()}}
    if settings.keys() - RECIPE_DEFAULTS.keys() or settings["peak"] > LOUDEST_PEAK or not recipe.children:
        raise ValueError(f"a sound needs a voice, known keys, and a peak of at most {LOUDEST_PEAK} dB")
    beat = 60 / settings["tempo"]
    notes = []
    for line in recipe.children:
        with blaming(line.place):
            notes += notes_of(line, beat, settings["loop"] if recipe.kind == "music" else 0)
    return Job(recipe.place, [f"Common/{FOLDERS[recipe.kind]}/{recipe.words[0]}.ogg"], synth.ogg,
               (notes, settings["loop"] * beat, settings["peak"], settings["room"]))


def jobs(source):
    for recipe in read_folder(source / "sounds", "*.sounds"):
        with blaming(recipe.place):
            yield job_of(recipe)
