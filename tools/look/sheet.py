"""Contact sheets for tools/look/worlds.sh: picks frames of a traced run, and lays labelled pictures out on a sheet.

    sheet.py pick TRACE METRES...          the frame nearest each distance, or the last one: "FILE METRES" a line
    sheet.py split SHEET COLUMNS COUNT DIR cuts an autopilot sheet into DIR/0.png, DIR/1.png, ...
    sheet.py make OUT TITLE COLUMNS LABEL=PICTURE...
"""

import re
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont, ImageOps

LARGEST_TILE = 480  # pixels
WIDEST_SHEET = 1920
LABEL_HEIGHT = 34
TITLE_HEIGHT = 56
MARGIN = 8
JPEG_QUALITY = 80
INK = (34, 32, 58)
CREAM = (255, 244, 220)
FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf"

# "  12.25 s   308.4 m  15.1 m/s ..." is one frame of the trace; the picture of the n-th is named after its index.
FRAME = re.compile(r"^\s+[\d.]+ s\s+(-?[\d.]+) m ")


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def pick(trace, wanted):
    lines = Path(trace).read_text().splitlines()
    frames = [float(m.group(1)) for m in map(FRAME.match, lines) if m]
    if not frames:
        sys.exit(f"{trace}: no frames")
    folder = Path(trace).with_suffix("")
    pictures = sorted(folder.glob("*.png"))
    for metres in wanted:
        index = next((i for i, x in enumerate(frames) if x >= metres), len(frames) - 1)
        index = min(index, len(pictures) - 1)
        print(pictures[index], round(frames[index]))


def split(sheet, columns, count, folder):
    picture = Image.open(sheet)
    rows = (count + columns - 1) // columns
    width, height = picture.width // columns, picture.height // rows
    Path(folder).mkdir(parents=True, exist_ok=True)
    for i in range(count):
        left, top = i % columns * width, i // columns * height
        picture.crop((left, top, left + width, top + height)).save(Path(folder) / f"{i}.png")


def make(out, title, columns, tiles):
    pictures = [(label, Image.open(path).convert("RGB")) for label, path in tiles]
    first = pictures[0][1]
    width = min(LARGEST_TILE, (WIDEST_SHEET - MARGIN) // columns - MARGIN)
    height = round(first.height * width / first.width)
    rows = (len(pictures) + columns - 1) // columns
    cell = (width + MARGIN, height + LABEL_HEIGHT + MARGIN)
    sheet = Image.new("RGB", (columns * cell[0] + MARGIN, TITLE_HEIGHT + rows * cell[1] + MARGIN), INK)
    draw = ImageDraw.Draw(sheet)
    draw.text((MARGIN * 2, TITLE_HEIGHT // 2), title, font=font(34), fill=CREAM, anchor="lm")
    for i, (label, picture) in enumerate(pictures):
        left = MARGIN + i % columns * cell[0]
        top = TITLE_HEIGHT + i // columns * cell[1]
        sheet.paste(ImageOps.fit(picture, (width, height), Image.LANCZOS), (left, top))
        draw.text((left + 4, top + height + LABEL_HEIGHT // 2), label, font=font(22), fill=CREAM, anchor="lm")
    sheet.save(out, quality=JPEG_QUALITY, optimize=True)


def main(command, *arguments):
    if command == "pick":
        pick(arguments[0], [float(m) for m in arguments[1:]])
    elif command == "split":
        split(arguments[0], int(arguments[1]), int(arguments[2]), arguments[3])
    elif command == "make":
        tiles = [tile.split("=", 1) for tile in arguments[3:]]
        make(arguments[0], arguments[1], int(arguments[2]), tiles)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(*sys.argv[1:])
