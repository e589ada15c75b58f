"""Lays shots out as contact sheets: one sheet for each group of screens, and in each cell one screen at every size.

    sheets.py SHOTS_FOLDER SHEETS_FOLDER SIZE...

SHOTS_FOLDER holds a folder for each size (such as 1280x720) of NAME.png files.
"""

import pathlib
import re
import sys

from PIL import Image, ImageDraw

from sheet import CREAM, INK, font

# The first group whose pattern matches the start of a screen's name takes it.
GROUPS = [
    ("screens_first_minutes", "First minutes", r"loading|tutorial-|name-|first-"),
    ("screens_menus", "Menus, shop and garage",
     r"main-menu|distance$|world_|level_|shop|not_enough|garage|vehicle_|upgrade|customize"),
    ("screens_race", "In the race", r"race_"),
    ("screens_results", "Results", r"results_|cards_|cup_results"),
    ("screens_competition", "Cups, tournaments, leagues and leaderboards",
     r"cups|cup-|track-|tournament|league-|leaderboard-|challenges"),
    ("screens_popups", "Popups", r".*"),
]

# The shots of the first run keep the order in which a player meets them.
FIRST_RUN = pathlib.Path(__file__).with_name("first-run.drive")
ROW_HEIGHT = 144  # pixels of each shot on the sheet
CELLS_ACROSS = 2
GAP = 8
LABEL_HEIGHT = 28
TITLE_HEIGHT = 56


def group_of(name):
    return next(key for key, _, pattern in GROUPS if re.match(pattern, name))


def play_order(names):
    order = re.findall(r"^shot SHOTS/(\S+)\.png", FIRST_RUN.read_text(), re.MULTILINE)
    return sorted(names, key=lambda name: (order.index(name) if name in order else len(order), name))


def cell(shots, sizes, name):
    pictures = []
    for size in sizes:
        path = shots / size / f"{name}.png"
        width, height = map(int, size.split("x"))
        if path.exists():
            picture = Image.open(path).convert("RGB")
        else:
            picture = Image.new("RGB", (width, height), (0x80, 0x20, 0x20))
        pictures.append(picture.resize((round(width * ROW_HEIGHT / height), ROW_HEIGHT), Image.LANCZOS))
    width = sum(p.width for p in pictures) + GAP * (len(pictures) - 1)
    image = Image.new("RGB", (width, ROW_HEIGHT + LABEL_HEIGHT), INK)
    ImageDraw.Draw(image).text((0, 2), name, font=font(20), fill=CREAM)
    x = 0
    for picture in pictures:
        image.paste(picture, (x, LABEL_HEIGHT))
        x += picture.width + GAP
    return image


def sheet(title, cells):
    across = min(CELLS_ACROSS, len(cells))
    rows = (len(cells) + across - 1) // across
    width, height = cells[0].width + 2 * GAP, cells[0].height + GAP
    image = Image.new("RGB", (across * width + GAP, TITLE_HEIGHT + rows * height + GAP), INK)
    ImageDraw.Draw(image).text((2 * GAP, 12), title, font=font(32), fill=CREAM)
    for index, picture in enumerate(cells):
        image.paste(picture, (2 * GAP + (index % across) * width, TITLE_HEIGHT + (index // across) * height))
    return image


def main():
    shots, out, sizes = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
    names = sorted({p.stem for size in sizes for p in (shots / size).glob("*.png")})
    out.mkdir(parents=True, exist_ok=True)
    for key, title, _ in GROUPS:
        members = play_order([n for n in names if group_of(n) == key])
        if members:
            sizes_text = ", ".join(s.replace("x", "×") for s in sizes)
            picture = sheet(f"{title}   ({sizes_text})", [cell(shots, sizes, n) for n in members])
            picture.save(out / f"{key}.jpg", quality=60, optimize=True, progressive=True)


if __name__ == "__main__":
    main()
