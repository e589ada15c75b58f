"""The asset build on a few sources of its own. Takes the folder of the generated message classes."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

BUILD = Path(__file__).resolve().parents[2] / "tools/assets/build.py"
GENERATED = sys.argv.pop(1)
SOURCES = {
    "art/sheet.svg": '<svg folder="things" width="8" height="8">\n<svg name="dot"><circle r="4" fill="red"/></svg>\n</svg>',
    "layouts/screen.layout": "layout screen size=10,10\n  panel box size=5,5\n",
    "sounds/beep.sounds": "sound beep\n  sine A4 len=0.1\n",
    "json/data.json": "{}",
}


class AssetBuild(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, text in SOURCES.items():
            self.write(name, text)

    def write(self, name, text):
        (self.folder / "source" / name).parent.mkdir(parents=True, exist_ok=True)
        (self.folder / "source" / name).write_text(text)

    def build(self, out="out"):
        command = [sys.executable, "-B", BUILD, "--source", "source", "--out", out, "--generated", GENERATED]
        return subprocess.run(command, cwd=self.folder, capture_output=True, text=True)

    def outputs(self, describe, out="out"):
        self.assertEqual(self.build(out).stderr, "")
        files = [path for path in (self.folder / out).rglob("*") if path.is_file()]
        return {str(path.relative_to(self.folder / out)): describe(path) for path in files}

    def test_gives_the_same_bytes_and_redoes_only_what_changed(self):
        self.assertEqual(self.outputs(Path.read_bytes), self.outputs(Path.read_bytes, "again"))

        before = self.outputs(lambda path: path.stat().st_mtime_ns)
        self.write("art/sheet.svg", SOURCES["art/sheet.svg"].replace("red", "teal"))
        (self.folder / "source/json/data.json").unlink()
        after = self.outputs(lambda path: path.stat().st_mtime_ns)
        self.assertEqual({name for name in before if before[name] != after.get(name)},
                         {"HD/things/dot.png", "SD/things/dot.png", "Common/json/data.json"})
        self.assertNotIn("Common/json/data.json", after)

    def test_names_the_file_and_line_of_a_bad_source(self):
        for name, text in [("art/sheet.svg", "<svg>\n<svg name=oops/>\n</svg>"),
                           ("layouts/screen.layout", "layout screen\n  gizmo box\n"),
                           ("json/data.json", "{\n,}")]:
            with self.subTest(name):
                self.write(name, text)
                result = self.build()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(f"{name}:2", result.stderr)
                self.write(name, SOURCES[name])


unittest.main()
