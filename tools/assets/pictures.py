"""SVG sheets to the pictures and atlases of the HD set, and of the SD set at half the size."""

import dataclasses
import functools
import posixpath
import re
from pathlib import Path
from xml.etree import ElementTree

import raster
from sources import PALETTE, Job, SourceError, blaming, fixed

SETS = {"HD": 1, "SD": 0.5}
FLAG_FOLDER = Path("/usr/share/iso-flags-svg/country-4x3")
FLAG_ATLAS = "ui/panelkit/elements/flag_atlas"
FLAG_SIZE = (48, 36)
STYLE = f""".o, .line {{ stroke: {PALETTE["ink"]}; stroke-width: 3; }} .line {{ fill: none; }}
svg {{ stroke-linejoin: round; stroke-linecap: round; }}
text {{ font-family: "Roboto Condensed"; font-weight: bold; font-style: italic; text-anchor: middle; }}"""


@dataclasses.dataclass
class Picture:
    place: str
    name: str
    size: tuple
    svg: str
    settings: dict


def recolored(text, swaps):
    """Applies "old>new" swaps to the colours, then puts in the palette's values."""
    table = dict(swap.split(">") for swap in swaps.split())

    def replace(match):
        color = table.get(match[2], table.get("*", match[2]) if match[2] != "none" else "none")
        return f'{match[1]}="{PALETTE.get(color, color)}"'

    return re.sub(r'\b(fill|stroke|stop-color|color)="([^"]*)"', replace, text)


def used_definitions(text, definitions):
    """Only what a picture refers to goes into it, so that a change elsewhere does not make it stale."""
    used = {}
    waiting = [text]
    while waiting:
        for name in re.findall(r'(?:href="|url\()#([\w-]+)', waiting.pop()):
            if name not in used and f'id="{name}"' not in text:
                used[name] = definitions[name]
                waiting.append(used[name])
    return "".join(used.values())


def read_sheet(path):
    text = path.read_text()
    try:
        return text, ElementTree.fromstring(re.sub(r'\sxmlns="[^"]*"', "", text))
    except ElementTree.ParseError as error:
        raise SourceError(f"{path}:{error.position[0]}", str(error)) from None


def variants_of(element):
    return [{}] + [dict(child.attrib) for child in element.findall("variant")]


def pictures_of(element, settings, place, definitions):
    """One for each of its names, and the same again for each of its variants."""
    for variant in variants_of(element):
        merged = {**settings, **variant}
        body = "".join(ElementTree.tostring(child, encoding="unicode") for child in element if child.tag != "variant")
        width, height = int(merged["width"]), int(merged["height"])
        view = merged.get("viewBox", f"0 0 {width} {height}")
        content = recolored(f"<defs>{used_definitions(body, definitions)}</defs>{body}", merged.get("recolor", ""))
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}">'
               f"<style>{STYLE}</style>{content}</svg>")
        for name in merged["name"].split(";"):
            path = posixpath.join(merged.get("folder", ""), merged.get("prefix", "") + name)
            yield Picture(place, posixpath.normpath(path) + ".png", (width, height), svg, merged)


def walk(group, settings):
    for element in group:
        if element.tag == "g":
            for variant in variants_of(element):
                yield from walk(element, {**settings, **element.attrib, **variant})
        elif element.tag == "svg":
            yield element, {**settings, **element.attrib}


@functools.cache
def read_pictures(source):
    sheets = {path: read_sheet(path) for path in sorted((source / "art").rglob("*.svg"))}
    definitions = {}
    for path, (_, root) in sheets.items():
        for element in root.findall("defs/*"):
            if element.get("id") in definitions:
                raise SourceError(str(path), f"another sheet also defines '{element.get('id')}'")
            definitions[element.get("id")] = ElementTree.tostring(element, encoding="unicode")
    pictures = []
    for path, (text, root) in sheets.items():
        for element, settings in walk(root, root.attrib):
            line = text.count("\n", 0, max(text.find(f'name="{element.get("name")}"'), 0)) + 1
            with blaming(f"{path}:{line}"):
                pictures += pictures_of(element, settings, f"{path}:{line}", definitions)
    return pictures


def flag_frames():
    files = {path.stem: path for path in FLAG_FOLDER.glob("??.svg")}
    files["default"] = FLAG_FOLDER / "_earth_pernefeldt.svg"
    return [(name, str(path), FLAG_SIZE, False) for name, path in sorted(files.items())]


def jobs(source):
    atlases = {FLAG_ATLAS: flag_frames()}
    for picture in read_pictures(source):
        atlas = picture.settings.get("atlas", "")
        if atlas:
            frame = (picture.name, picture.svg, picture.size, picture.settings.get("trim") == "yes")
            atlases.setdefault(atlas, []).append(frame)
        if not atlas or picture.settings.get("loose") == "yes":
            yield Job(picture.place, [f"{name}/{picture.name}" for name in SETS], raster.loose_pictures,
                      (picture.svg, picture.size, list(SETS.values())))
    for name, scale in SETS.items():
        for atlas, frames in atlases.items():
            yield Job(atlas, [f"{name}/{atlas}.plist", f"{name}/{atlas}.png"], raster.atlas,
                      (Path(atlas).name + ".png", frames, scale))
        # The game finds the folder of its customisation pictures by this file.
        yield fixed("textures", f"{name}/textures/dummy.txt", b"")
