"""The built programs, as a user meets them. Takes the build folder."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from PIL import ImageGrab

BUILD = Path(sys.argv.pop(1)).resolve()
PATIENCE_SECONDS = 120


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="with space ")))

    def start(self, *command, **options):
        process = self.enterContext(subprocess.Popen(command, text=True, **options))
        self.addCleanup(process.terminate)
        return process

    def wait_until(self, condition):
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not condition():
            self.assertLess(time.monotonic(), deadline, "gave up waiting")
            time.sleep(0.2)

    def drive(self, script, *flags):
        return subprocess.run([BUILD / "dunewild-drive", "-", "--seed", "1", *flags], input=script, capture_output=True,
                              text=True)


class CommandLine(ProgramTest):
    def assert_refused(self, words, *flags, program=BUILD / "dunewild", driver="offscreen"):
        result = subprocess.run([program, *flags], capture_output=True, text=True, timeout=PATIENCE_SECONDS,
                                env={**os.environ, "SDL_VIDEODRIVER": driver})
        self.assertGreater(result.returncode, 0)
        self.assertRegex(result.stderr, f"\\Adunewild: .*{words}.*\n\\Z")

    def test_what_cannot_work_ends_with_one_clear_line(self):
        self.assert_refused("--colour", "--colour")
        self.assert_refused("--size", "--size", "wide")
        self.assert_refused("--server", "--server", "nowhere")
        self.assert_refused("cannot write", "--data-dir", "/dev/null/data")
        self.assert_refused("", "--data-dir", self.folder, driver="dummy")
        self.assert_refused("assets are missing", program=shutil.copy(BUILD / "dunewild", self.folder))

        other = self.start(BUILD / "dunewild-drive", "-", "--data-dir", self.folder, "--server", "none", stdin=subprocess.PIPE)
        print(f'shot "{self.folder}/up.png"', file=other.stdin, flush=True)
        self.wait_until((self.folder / "up.png").exists)
        self.assert_refused("another game", "--data-dir", self.folder)
        other.stdin.close()
        self.assertEqual(other.wait(), 0)

    def test_the_driver_names_the_line_that_failed(self):
        result = self.drive("wait 0.1  # fine\n\ntap nothing\nshot never.png\n")
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stderr, r"\A-:3: tap nothing: no node 'nothing'.*\n\Z")


class Screens(ProgramTest):
    def test_each_opens_without_a_content_error_or_a_missing_asset(self):
        names = subprocess.check_output([BUILD / "dunewild-drive", "--list-screens"], text=True).split()
        for name, size in [(name, size) for name in names for size in ("1024x768", "800x480")]:
            with self.subTest(screen=name, size=size):
                result = self.drive(f"open {name}\n", "--size", size)
                self.assertEqual(result.returncode, 0, result.stderr)


class RealWindow(ProgramTest):
    def setUp(self):
        super().setUp()
        screen = self.start("Xvfb", "-displayfd", "1", "-screen", "0", "1280x480x24", stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.display = ":" + screen.stdout.readline().strip()
        self.environment = {**os.environ, "DISPLAY": self.display, "SDL_VIDEODRIVER": "x11"}

    def xdotool(self, command):
        return subprocess.check_output(["xdotool", *command.split()], env=self.environment, text=True, timeout=PATIENCE_SECONDS).strip()

    def shows(self, x, y, color):
        return ImageGrab.grab((x, y, x + 1, y + 1), xdisplay=self.display).getpixel((0, 0)) == color

    def test_takes_clicks_and_keys_keeps_its_aspect_and_quits_cleanly(self):
        (self.folder / "settings.xml").write_text('<settings><setting key="welcomeNewPlayerDone" value="true"/></settings>')
        log = self.folder / "log"
        game = self.start(BUILD / "dunewild", "--size", "640x480", "--server", "none", "--data-dir", self.folder,
                          env=self.environment, stderr=self.enterContext(log.open("w")))
        window = self.xdotool("search --sync --name Dunewild").split()[-1]
        self.xdotool(f"windowmove --sync {window} 0 0 windowsize --sync {window} 1280 480 windowfocus --sync {window}")

        def repeat_until_logged(command, pattern):
            self.wait_until(lambda: re.search(pattern, log.read_text()) or self.xdotool(command + " sleep 1"))

        # The picture now lies between two bars, from 320 to 960.
        repeat_until_logged("mousemove 880 440 click 1", "from main_menu to")
        self.assertTrue(self.shows(310, 240, (0, 0, 0)) and self.shows(970, 240, (0, 0, 0)))
        repeat_until_logged("key Escape", "(?s)from main_menu to.* to main_menu")

        # SDL makes this the same event as the window's close button.
        game.terminate()
        self.assertEqual(game.wait(PATIENCE_SECONDS), 0)
        self.assertIn("last_session_end_timestamp", (self.folder / "settings.xml").read_text())


unittest.main()
