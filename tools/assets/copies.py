"""Sources that the game reads as they are, and the fonts."""

import json
import re
from pathlib import Path

from sources import SourceError, fixed

COPIED_FOLDERS = ["json", "shaders", "translations", "ghosts", "models", "pages"]
FONT_FOLDER = Path("/usr/share/fonts/truetype/roboto/unhinted")
# The game asks for its two faces by these paths.
FONTS = {
    "ui/panelkit/Font/AGENCYB.TTF": "RobotoCondensed-Bold.ttf",
    "ui/panelkit/Font/AgencyFB-SuperBold.ttf": "RobotoCondensed-BoldItalic.ttf",
    "AgencyFB-SuperBold.ttf": "RobotoCondensed-BoldItalic.ttf",
}


def check_json(path):
    text = re.sub(r'("(?:\\.|[^"\\])*")|//[^\n]*', lambda match: match[1] or "", path.read_text())
    try:
        json.loads(text)
    except json.JSONDecodeError as error:
        raise SourceError(f"{path}:{error.lineno}", error.msg) from None


def jobs(source):
    for folder in COPIED_FOLDERS:
        for path in sorted(path for path in (source / folder).rglob("*") if path.is_file()):
            if path.suffix in (".json", ".ExportJson"):
                check_json(path)
            yield fixed(str(path), f"Common/{path.relative_to(source)}", path.read_bytes())
    for name, face in FONTS.items():
        yield fixed(face, f"Common/{name}", (FONT_FOLDER / face).read_bytes())
