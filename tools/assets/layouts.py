"""Layout text to binary .csb files (Classes/engine/layout/layout.proto)."""

import re

import layout_pb2
from sources import blaming, fixed, numbers, read_folder, rgba

Element = layout_pb2.Element

FONTS = {"bold": "Font/AGENCYB.TTF", "title": "Font/AgencyFB-SuperBold.ttf"}
ALIGNMENTS = {"left": 0, "top": 0, "center": 1, "right": 2, "bottom": 2}
EASES = {"", "in", "out", "smooth", "back", "bounce", "step"}
# An edge sets the anchor on its axis, and says which way its distance counts.
EDGES = {"left": ("x", 0, 1), "right": ("x", 1, -1), "bottom": ("y", 0, 1), "top": ("y", 1, -1)}
FLAGS = {"hidden", "clip", "touch", "flip", "fit", "horizontal", "main"}


def packed(text):
    return int.from_bytes(bytes(rgba(text)), "big")


def picture(text):
    return text and text + ".png"


PLAIN_KEYS = {
    "scale": ("scale", float), "rotation": ("rotation", float), "z": ("z", int), "tint": ("tint", packed),
    "image": ("image", picture), "pressed": ("pressed_image", picture), "disabled": ("disabled_image", picture),
    "slice": ("slice", float), "fill": ("fill", packed), "file": ("file", str), "spacing": ("spacing", float),
    "text": ("text", lambda text: text.replace("\\n", "\n")), "font": ("font", FONTS.__getitem__),
    "pt": ("font_size", float), "color": ("color", packed), "outline": ("outline", float),
    "outline-color": ("outline_color", packed), "align": ("align", ALIGNMENTS.__getitem__),
    "valign": ("valign", ALIGNMENTS.__getitem__), "max-length": ("max_length", int),
}


def set_length(length, text):
    match = re.fullmatch(r"(?:(-?[\d.]+)%)?([+-]?[\d.]+)?", text)
    if not text or not match:
        raise ValueError(f"'{text}' is no length")
    length.fraction, length.points = float(match[1] or 0) / 100, float(match[2] or 0)


def set_pair(first, second, text):
    x, y = text.split(",")
    set_length(first, x)
    set_length(second, y)


def set_value(element, key, text):
    if key == "at":
        set_pair(element.x, element.y, text)
    elif key in ("x", "y"):
        set_length(getattr(element, key), text)
    elif key == "size":
        set_pair(element.width, element.height, text)
    elif key == "anchor":
        element.anchor_x, element.anchor_y = numbers(text)
    elif key in EDGES:
        axis, side, sign = EDGES[key]
        setattr(element, f"anchor_{axis}", side)
        getattr(element, axis).fraction, getattr(element, axis).points = side, sign * float(text)
    else:
        field, convert = PLAIN_KEYS[key]
        setattr(element, field, convert(text))


def set_flag(element, word):
    if word == "localize":
        element.custom = word
    elif word == "untouchable":
        element.touch = False
    elif word in FLAGS:
        setattr(element, word, True)
    else:
        raise KeyError(word)


def fill_element(element, line):
    with blaming(line.place):
        element.kind = Element.Kind.Value(line.kind.upper())
        element.name = line.words[0] if line.words and line.words[0] != "-" else ""
        defaults = {"at": "50%,50%", "anchor": "0.5,0.5"}
        if line.kind in ("text", "field"):
            defaults.update({"font": "bold", "pt": "24", "color": "cream", "outline-color": "ink"})
        for key, text in [*defaults.items(), *line.values.items()]:
            set_value(element, key, text)
        for word in line.words[1:]:
            set_flag(element, word)
    for child in line.children:
        fill_element(element.children.add(), child)


def fill_timeline(timeline, line):
    with blaming(line.place):
        timeline.name = line.words[0]
    for source in line.children:
        with blaming(source.place):
            track = timeline.tracks.add(node=source.kind, property=source.words[0].upper().replace("-", "_"))
            for word in source.words[1:]:
                time, value, ease = (word + ":").split(":")[:3]
                if ease not in EASES:
                    raise KeyError(ease)
                track.keys.add(time=float(time), value=float(value), ease=ease)
                timeline.duration = max(timeline.duration, float(time))


def jobs(source):
    for line in read_folder(source / "layouts", "*.layout"):
        layout = layout_pb2.Layout()
        with blaming(line.place):
            if line.kind != "layout":
                raise KeyError(line.kind)
            output = f"Common/ui/panelkit/{line.words[0]}.csb"
            set_value(layout.root, "size", line.values.get("size", "960,640"))
        for child in line.children:
            if child.kind == "timeline":
                fill_timeline(layout.timelines.add(), child)
            else:
                fill_element(layout.root.children.add(), child)
        yield fixed(line.place, output, layout.SerializeToString(deterministic=True))
