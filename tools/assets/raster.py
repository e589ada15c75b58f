"""Renders SVG and packs atlases. The heavy modules are imported on use, to keep a build with nothing to do quick."""

import concurrent.futures
import io
import math
import plistlib
import subprocess

from sources import SourceError

# Each frame's edge pixels are repeated this far, so that filtering never reaches a neighbour.
PADDING = 1
LARGEST_ATLAS = 4096


def render(svg, size, scale):
    """The picture of an SVG text or file."""
    from PIL import Image

    width, height = (max(1, math.ceil(side * scale)) for side in size)
    is_text = svg.startswith("<")
    result = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height)] + ([] if is_text else [svg]),
                            input=svg.encode() if is_text else b"", capture_output=True)
    if result.returncode != 0:
        raise SourceError("rsvg-convert", result.stderr.decode())
    return Image.open(io.BytesIO(result.stdout)).convert("RGBA")


def png(image):
    file = io.BytesIO()
    image.save(file, "PNG", compress_level=3)
    return file.getvalue()


def loose_pictures(svg, size, scales):
    return [png(render(svg, size, scale)) for scale in scales]


def trimmed(image):
    """The box of what is not clear, with one clear pixel around it where there is room."""
    left, top, right, bottom = image.getchannel("A").getbbox() or (0, 0, 1, 1)
    return max(left - 1, 0), max(top - 1, 0), min(right + 1, image.width), min(bottom + 1, image.height)


def pack(sizes):
    """Puts the sizes on shelves, tallest first. Returns their places and the sheet's size."""
    padded = [(width + 2 * PADDING, height + 2 * PADDING) for width, height in sizes]
    side = max(math.sqrt(sum(width * height for width, height in padded)), *(width for width, _ in padded))
    sheet_width = 2 ** math.ceil(math.log2(side))
    places, x, y, shelf = {}, 0, 0, 0
    for index in sorted(range(len(sizes)), key=lambda index: -padded[index][1]):
        width, height = padded[index]
        if x + width > sheet_width:
            x, y, shelf = 0, y + shelf, 0
        places[index] = (x + PADDING, y + PADDING)
        x, shelf = x + width, max(shelf, height)
    return [places[index] for index in range(len(sizes))], (sheet_width, y + shelf)


def atlas(texture, frames, scale):
    import numpy
    from PIL import Image

    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        images = list(pool.map(lambda frame: render(frame[1], frame[2], scale), frames))
    boxes = [trimmed(image) if frame[3] else (0, 0, *image.size) for frame, image in zip(frames, images)]
    places, size = pack([(right - left, bottom - top) for left, top, right, bottom in boxes])
    if max(size) > LARGEST_ATLAS:
        raise SourceError(texture, f"the atlas would be {size[0]} by {size[1]} pixels")

    sheet = Image.new("RGBA", size)
    described = {}
    for frame, image, (left, top, right, bottom), (x, y) in zip(frames, images, boxes, places):
        pixels = numpy.asarray(image.crop((left, top, right, bottom)))
        extended = numpy.pad(pixels, ((PADDING, PADDING), (PADDING, PADDING), (0, 0)), mode="edge")
        sheet.paste(Image.fromarray(extended), (x - PADDING, y - PADDING))
        described[frame[0]] = {
            "rect": [x, y, right - left, bottom - top],
            "offset": [(left + right - image.width) / 2, (image.height - top - bottom) / 2],
            "untrimmedSize": list(image.size),
        }
    return [plistlib.dumps({"texture": texture, "frames": described}), png(sheet)]
