"""The built programs, as a user meets them. Takes the build folder."""

import json
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy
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

    def drive(self, script, *flags, env=None):
        return subprocess.run([BUILD / "dunewild-drive", "-", "--seed", "1", *flags], input=script, capture_output=True,
                              text=True, env=env)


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


class Career(ProgramTest):
    def test_the_bot_plays_a_new_career_through_the_menus(self):
        result = subprocess.run([BUILD / "dunewild-career", "--minutes", "5"], capture_output=True, text=True,
                                timeout=20 * PATIENCE_SECONDS)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        for event in ["tutorial finished by holding the throttle", "bought the world amber_dunes", "upgraded jeep",
                      "super cup amber_track1, jeep: place", "distance amber_distance, jeep:", "cup races won:"]:
            self.assertIn(event, result.stdout)


class Autopilot(ProgramTest):
    def autopilot(self, *flags):
        result = subprocess.run([BUILD / "dunewild-autopilot", *flags], capture_output=True, text=True,
                                timeout=5 * PATIENCE_SECONDS)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        return result.stdout

    def test_measures_a_stock_and_an_upgraded_vehicle(self):
        lines = self.autopilot("--level", "amber_track1", "--vehicle", "jeep", "--upgrades", "0", "1", "--distance",
                               "100").splitlines()
        self.assertEqual(len(lines), 2)
        for line, share in zip(lines, ["0%", "100%"]):
            self.assertRegex(line, rf"^amber_track1 +jeep +{share} +(9[5-9]|1[0-9][0-9]) m .* top [0-9.]+ m/s")

    def test_records_every_ghost_of_a_level_that_the_game_ships(self):
        self.autopilot("--record", self.folder, "--level", "amber_track1")
        shipped = BUILD / "assets" / "Common" / "ghosts"
        expected = sorted(str(path.relative_to(shipped)) for path in shipped.rglob("amber_track1*.dat"))
        recorded = sorted(str(path.relative_to(self.folder)) for path in self.folder.rglob("*.dat"))
        self.assertEqual(recorded, expected)
        self.assertTrue(all((self.folder / name).stat().st_size > 0 for name in recorded))

    def test_draws_a_sheet_of_the_vehicles(self):
        self.autopilot("--sheet", self.folder / "sheet.png", "--vehicle", "jeep", "scooter")
        self.assertGreater((self.folder / "sheet.png").stat().st_size, 10_000)


class Screens(ProgramTest):
    def test_each_opens_without_a_content_error_or_a_missing_asset(self):
        names = subprocess.check_output([BUILD / "dunewild-drive", "--list-screens"], text=True).split()
        cases = [(name, size) for name in names for size in ("1024x768", "800x480")]
        with ThreadPoolExecutor(4) as pool:
            results = pool.map(lambda case: self.drive(f"open {case[0]}\n", "--size", case[1]), cases)
            self.assertEqual([(case, result.stderr) for case, result in zip(cases, results) if result.returncode], [])


# From the main menu to a distance run's result: it saves the career, the settings and a best replay.
DISTANCE_RUN = """open main-menu
tap modeDistance
wait 2
tap enduranceButton
wait 1
tap purchaseButton
wait 3
tap enduranceButton
until-scene garage
wait 1
tap forward
until-scene game_scene
wait 1
press right
until-node resultBoard 300
release right
until-node retryButton
"""


def fnv_hash(path):
    value = 14695981039346656037
    for byte in path.read_bytes():
        value = ((value ^ byte) * 1099511628211) % 2**64
    return value


class NothingLost(ProgramTest):
    """For a long run: DUNEWILD_KILLS=200 DUNEWILD_EVERY_FAILURE=1 ./test.sh -R NothingLost"""

    def setUp(self):
        super().setUp()
        self.data = self.folder / "data"
        # No server, or the cloud would bring a lost career back.
        self.flags = ["--data-dir", self.data, "--server", "none", "--size", "320x240"]
        self.player_id = self.start_and_ask_player_id()

    def start_and_ask_player_id(self):
        (self.folder / "state.json").unlink(missing_ok=True)
        result = self.drive(f'wait 2\ndump "{self.folder}/state.json"\n', "--keep-going", *self.flags)
        self.assertGreaterEqual(result.returncode, 0, "it crashed")
        return json.loads((self.folder / "state.json").read_text())["career"]["playerId"]

    def test_a_kill_while_saving_leaves_the_career(self):
        script = self.folder / "saving.drive"
        script.write_text("open main-menu\n" + "background\nforeground\n" * 100_000)
        save = self.data / "gamestatus.dat"
        for _ in range(int(os.environ.get("DUNEWILD_KILLS", 5))):
            saved_at = save.stat().st_mtime_ns
            with subprocess.Popen([BUILD / "dunewild-drive", script, *self.flags]) as game:
                self.wait_until(lambda: save.stat().st_mtime_ns != saved_at)
                time.sleep(random.uniform(0, 0.5))
                game.kill()
            (self.data / "gamestatus.bak").unlink(missing_ok=True)
            self.assertEqual(self.start_and_ask_player_id(), self.player_id)

    def run_on_failing_disk(self, name, fail_at=0, onward=False):
        """Plays the saving journey on a copy of the data folder whose disk fails from the given operation on."""
        data = self.folder / name
        shutil.copytree(self.data, data)
        (data / "lock").unlink(missing_ok=True)
        journal = self.folder / f"{name}.journal"
        environment = {**os.environ, "LD_PRELOAD": str(BUILD / "failing-disk.so"), "FAILING_DISK_FOLDER": str(data),
                       "FAILING_DISK_AT": str(fail_at), "FAILING_DISK_ONWARD": "1" if onward else "0",
                       "FAILING_DISK_JOURNAL": str(journal),
                       # The address sanitizer's runtime wants to be first; this library only passes calls on to it.
                       "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}
        before = {path: fnv_hash(path) for path in data.rglob("*") if path.is_file()}
        state = self.folder / f"{name}.json"
        result = self.drive(f'{DISTANCE_RUN}dump "{state}"\n', "--verbose", "--data-dir", data, "--server", "none",
                            "--size", "320x240", env=environment)
        operations, whole = [], {}
        for line in journal.read_text().splitlines():
            if line.startswith("whole "):
                path, value = line.removeprefix("whole ").rsplit(" ", 1)
                whole[Path(path)] = int(value)
            elif line.startswith("broken "):
                whole[Path(line.removeprefix("broken "))] = None
            else:
                kind, number, outcome, path = line.split(" ", 3)
                operations.append((kind, int(number), outcome, Path(path)))
        return data, result, operations, {**before, **whole}, state

    def test_a_failing_disk_leaves_each_saved_file_whole_and_says_so(self):
        self.maxDiff = None
        _, result, operations, _, _ = self.run_on_failing_disk("counting")
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        saves = [(kind, number, path) for kind, number, _, path in operations if path.name != "analytics.jsonl"]
        saved = {path.name.removesuffix(".tmp") for _, _, path in saves}
        self.assertTrue({"gamestatus.dat", "settings.xml", "amber_distance_jeep.dat"} <= saved, saved)
        # The long run fails each operation in turn; the short one the first of each kind on each file.
        if not os.environ.get("DUNEWILD_EVERY_FAILURE"):
            saves = list({(kind, path): (kind, number, path) for kind, number, path in reversed(saves)}.values())

        def check(case):
            (kind, number, target), onward = case
            name = f"{number}{'-onward' if onward else ''}"
            data, result, operations, expected, state = self.run_on_failing_disk(name, number, onward)
            failures = []
            if result.returncode:
                failures.append(f"ended with {result.returncode}: {result.stderr[-1000:]}")
            for failed, _, outcome, path in operations:
                if outcome == "failed" and not path.is_dir():
                    written = str(path).removesuffix(".tmp")
                    if f"Could not write {written}" not in result.stderr:
                        failures.append(f"no word of the failed {failed} of {written}")
            for path, value in expected.items():
                if path.name in ("lock", "analytics.jsonl"):
                    continue
                if not path.exists() or fnv_hash(path) != value:
                    failures.append(f"{path.name} is not the last one that was written whole")
            failures += [f"{path.name} was left behind" for path in data.rglob("*.tmp")]
            if not failures and "gamestatus.dat" in {path.name for path in expected}:
                player = json.loads(state.read_text())["career"]["playerId"]
                restart = self.drive(f'dump "{state}"\n', "--data-dir", data, "--server", "none", "--size", "320x240")
                if restart.returncode or json.loads(state.read_text())["career"]["playerId"] != player:
                    failures.append("the next start has another career")
            return (kind, number, target.name, onward), failures

        cases = [(save, onward) for save in saves for onward in (False, True)]
        with ThreadPoolExecutor(4) as pool:
            self.assertEqual([(case, failures) for case, failures in pool.map(check, cases) if failures], [])

    def test_no_damaged_file_keeps_the_game_from_starting_with_its_career(self):
        self.start_and_ask_player_id()  # a second start makes the backup
        whole = {path: path.read_bytes() for path in self.data.rglob("*") if path.is_file() and path.stat().st_size}
        damages = {"cut": lambda data: data[:len(data) // 3], "emptied": lambda data: b"",
                   "garbage": lambda data: random.Random(1).randbytes(len(data))}
        for path in whole:
            for name, damage in damages.items():
                with self.subTest(file=path.name, damage=name):
                    for other, data in whole.items():
                        other.write_bytes(damage(data) if other == path else data)
                    self.assertEqual(self.start_and_ask_player_id(), self.player_id)


class Online(ProgramTest):
    def dumped(self, script, *flags):
        """Runs the script and then dumps the game's state, which it returns."""
        state = self.folder / "state.json"
        state.unlink(missing_ok=True)
        result = self.drive(f'{script}dump "{state}"\n', *flags)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(state.read_text())

    def test_a_best_driven_offline_waits_in_the_outbox_for_the_next_start(self):
        flags = ["--data-dir", self.folder / "data"]
        outbox, accepted = self.folder / "data" / "outbox", self.folder / "data" / "replays"
        self.dumped("server stop\n" + DISTANCE_RUN, *flags)
        waiting = [path.name for path in outbox.iterdir()]
        self.assertEqual(len(waiting), 1)

        self.assertTrue(self.dumped("wait 3\n", *flags)["connected"])
        self.assertEqual(list(outbox.iterdir()), [])
        self.assertEqual([path.name for path in accepted.iterdir()], waiting)

    def test_the_game_is_connected_after_any_stay_in_the_background(self):
        stays = {"short": "background\nsleep 1\nforeground\n",
                 "longer than the connection waits": "background\nsleep 9\nforeground\n",
                 "offline": "server stop\nwait 1\nbackground\nforeground\nwait 1\nserver start\nwait 20\n"}
        for name, stay in stays.items():
            with self.subTest(name):
                self.assertTrue(self.dumped("open main-menu\nwait 1\n" + stay + "wait 2\n")["connected"])

    def test_a_shared_challenge_opens_its_race_for_another_player(self):
        server = self.start(BUILD / "dunewild-server", "--port", "0", "--data-dir", self.folder / "server",
                            stdout=subprocess.PIPE)
        address = server.stdout.readline().split()[-1]
        sharer = self.drive(DISTANCE_RUN + "tap shareButton\nwait 2\n", "--server", address, "--verbose",
                            "--data-dir", self.folder / "sharer")
        link = re.search(r"Copied to the clipboard: .* (https://\S+/challenge\?id=\w+)", sharer.stdout + sharer.stderr)
        self.assertIsNotNone(link, sharer.stderr)

        friend = ["--server", address, "--data-dir", self.folder / "friend"]
        self.dumped("open main-menu\n", *friend)
        opened = {"at start-up": self.dumped("until-scene game_scene\n", *friend, link[1]),
                  "from the menu": self.dumped(f"open main-menu\nlink {link[1]}\nuntil-scene game_scene\n", *friend)}
        for way, state in opened.items():
            with self.subTest(way):
                texts = {node["path"]: node["text"] for node in state["nodes"]}
                self.assertEqual(texts.get("raceInfoRoot/subTitle"), "CHALLENGE")
                self.assertEqual(state["career"]["recentChallenges"], [link[1].split("=")[-1]])


class ServerKills(ProgramTest):
    """The real server, killed and started again on its port while the game waits on it."""

    def setUp(self):
        super().setUp()
        self.port = 0
        self.start_server()
        self.data = self.folder / "data"
        self.log = self.folder / "log"
        self.game = self.start(BUILD / "dunewild-drive", "-", "--seed", "1", "--verbose", "--size", "320x240",
                               "--data-dir", self.data, "--server", f"127.0.0.1:{self.port}", stdin=subprocess.PIPE,
                               stderr=self.enterContext(self.log.open("w")))
        self.marks = 0

    def start_server(self):
        self.server = self.start(BUILD / "dunewild-server", "--port", str(self.port), "--data-dir", self.folder / "server",
                                 stdout=subprocess.PIPE)
        self.port = int(self.server.stdout.readline().rsplit(":", 1)[1])

    def kill_server_within(self, seconds):
        time.sleep(random.uniform(0, seconds))
        self.server.kill()
        self.server.wait()
        self.start_server()

    def send(self, script):
        self.game.stdin.write(script)
        self.game.stdin.flush()

    def state(self):
        """Waits for what was sent to be done, and returns the game's state."""
        self.marks += 1
        state = self.folder / f"state{self.marks}.json"
        self.send(f'dump "{state}"\n')
        self.wait_until(lambda: state.exists() or self.game.poll() is not None)
        self.assertIsNone(self.game.poll(), self.log.read_text()[-3000:])
        return json.loads(state.read_text())

    def test_what_it_acknowledged_outlives_it_and_the_outbox_drains(self):
        random.seed(os.environ.get("DUNEWILD_SEED"))
        player = self.state()["career"]["playerId"]
        # Between the races of the cup: a race that loses its server gives up the cup.
        first_race, second_race = (Path(__file__).parent.parent / "journeys/whole_cup.drive").read_text().split("\n\n")
        self.send(first_race + "\n")
        self.state()
        self.kill_server_within(0)
        self.send(second_race)
        self.state()
        self.send(DISTANCE_RUN)
        self.kill_server_within(1)
        self.state()
        self.send("background\n")
        self.kill_server_within(0.1)
        self.send("foreground\n")
        outbox = self.data / "outbox"
        for _ in range(20):
            self.send("wait 10\n")
            self.state()
            if not any(outbox.iterdir()):
                break
        self.assertEqual([path.name for path in outbox.iterdir()], [])
        # Only what the database holds at a kill counts.
        self.server.kill()
        self.server.wait()
        self.game.stdin.close()
        self.assertEqual(self.game.wait(PATIENCE_SECONDS), 0)

        sys.path.insert(0, str(BUILD / "generated/python"))
        import dnw2_messages_pb2 as messages
        database = sqlite3.connect(self.folder / "server/server.sqlite")
        runs = {}
        for run_id, blob in database.execute("SELECT id, replay FROM runs WHERE playerId = ?", (player,)):
            runs[run_id] = messages.Replay.FromString(blob)
        log = self.log.read_text()
        acknowledged = [int(run_id) for run_id in re.findall(r"^OK replay id (\d+),", log, re.MULTILINE)]
        self.assertEqual(len(acknowledged), 2)
        self.assertLessEqual(set(acknowledged), set(runs))
        kept = [(replay.levelId, replay.time) for replay in (messages.Replay.FromString(path.read_bytes()) for path in (self.data / "replays").iterdir())]
        self.assertEqual(len(kept), 3)
        self.assertLessEqual(set(kept), {(replay.levelId, replay.time) for replay in runs.values()})
        self.assertEqual(database.execute("SELECT cupId FROM cups WHERE playerId = ?", (player,)).fetchall(),
                         [("sunrise_cup",)])

        stored = [int(version) for version in re.findall(r"^Cloud save completed, version updated to (\d+)$", log,
                                                         re.MULTILINE)]
        (career,) = database.execute("SELECT career FROM careers WHERE playerId = ?", (player,)).fetchone()
        self.assertGreaterEqual(messages.GameStatus.FromString(career).cloudSaveVersion, max(stored) - 1)


def link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


class Surroundings(ProgramTest):
    """A German locale, an ordinary user, a path with a space, no sound card and no server, all at once."""

    def setUp(self):
        super().setUp()
        # The locale is made for these runs alone, so that the machine's stay as they are.
        locales = self.folder / "locales"
        locales.mkdir()
        made = subprocess.run(["localedef", "-c", "-i", "de_DE", "-f", "UTF-8", locales / "de_DE.UTF-8"],
                              capture_output=True) if shutil.which("localedef") else None
        if not made or not (locales / "de_DE.UTF-8").is_dir():
            self.skipTest("localedef cannot make de_DE.UTF-8: the package locales is missing")
        # As installed by someone else: the programs and their assets in a folder of their own.
        self.programs = self.folder / "Dunewild 2"
        self.programs.mkdir()
        # Linked where the folder shares the build's disk, since a checked build's programs are large.
        for program in ("dunewild", "dunewild-drive"):
            link_or_copy(BUILD / program, self.programs / program)
        # Not the build folder itself, since the user may not enter it, as when it lies in root's home.
        shutil.copytree(BUILD / "assets", self.programs / "assets", copy_function=link_or_copy)
        self.data = self.folder / "my saves"
        self.data.mkdir()
        # No backend, as where there is no sound card.
        self.environment = {**os.environ, "LC_ALL": "de_DE.UTF-8", "LANG": "de_DE.UTF-8", "LOCPATH": str(locales),
                            "ALSOFT_DRIVERS": "none", "SDL_VIDEODRIVER": "offscreen"}
        self.as_user = []
        if os.geteuid() == 0:
            self.folder.chmod(0o755)
            shutil.chown(self.data, "nobody", "nogroup")
            self.as_user = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"]

    def run_as_user(self, program, *flags, **options):
        return subprocess.run([*self.as_user, self.programs / program, *flags, "--data-dir", self.data, "--server",
                               "none"], env=self.environment, capture_output=True, text=True, **options)

    def test_plays_saves_and_starts_again(self):
        state = self.data / "state.json"
        result = self.run_as_user("dunewild-drive", "-", "--seed", "1", "--size", "320x240",
                                  input=f'{DISTANCE_RUN}dump "{state}"\n')
        self.assertEqual(result.returncode, 0, result.stderr)
        career = json.loads(state.read_text())["career"]
        self.assertEqual(list((self.data / "outbox").iterdir()), [self.data / "outbox/amber_distance_jeep.dat"])

        log = self.folder / "log"
        with log.open("w") as output:
            game = subprocess.Popen([*self.as_user, self.programs / "dunewild", "--size", "320x240", "--data-dir",
                                     self.data, "--server", "none"], env=self.environment, stderr=output, text=True)
            self.addCleanup(game.kill)
            self.wait_until(lambda: "to main_menu" in log.read_text() or game.poll() is not None)
            game.terminate()
            self.assertEqual(game.wait(PATIENCE_SECONDS), 0, log.read_text())
        self.assertIn("No sound card", log.read_text())

        result = self.run_as_user("dunewild-drive", "-", "--seed", "1", input=f'open main-menu\ndump "{state}"\n')
        self.assertEqual(result.returncode, 0, result.stderr)
        # What a few seconds at the menu may change: the missions that the run finished, and the time played.
        changing = {"activeDailyMissions", "completedDailyMissions", "completedMissions", "totalTime"}
        again = json.loads(state.read_text())["career"]
        self.assertEqual({key: again.get(key) for key in career.keys() - changing},
                         {key: value for key, value in career.items() if key not in changing})


class RealWindow(ProgramTest):
    def setUp(self):
        super().setUp()
        screen = self.start("Xvfb", "-displayfd", "1", "-screen", "0", "1280x480x24", stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.display = ":" + screen.stdout.readline().strip()
        self.environment = {**os.environ, "DISPLAY": self.display, "SDL_VIDEODRIVER": "x11"}

    def xdotool(self, command):
        return subprocess.check_output(["xdotool", *command.split()], env=self.environment, text=True, timeout=PATIENCE_SECONDS).strip()

    def color_at(self, x, y):
        return ImageGrab.grab((x, y, x + 1, y + 1), xdisplay=self.display).getpixel((0, 0))

    def grab(self, box):
        return numpy.asarray(ImageGrab.grab(box, xdisplay=self.display).convert("L"), dtype=float)

    def test_takes_clicks_the_wheel_and_keys_fills_a_resized_window_and_quits_cleanly(self):
        (self.folder / "settings.xml").write_text('<settings><setting key="welcomeNewPlayerDone" value="true"/></settings>')
        log = self.folder / "log"
        game = self.start(BUILD / "dunewild", "--size", "640x480", "--server", "none", "--data-dir", self.folder,
                          env=self.environment, stderr=self.enterContext(log.open("w")))
        window = self.xdotool("search --sync --name Dunewild").split()[-1]
        self.xdotool(f"windowmove --sync {window} 0 0 windowfocus --sync {window}")

        def repeat_until(command, condition):
            self.wait_until(lambda: self.xdotool(command + " sleep 1") or condition())

        # Two notches down lift the worlds by 128 points, which the grid shows at 8/9 of a point a point at 4:3, and
        # the window shows at 3/4 of a pixel a point.
        self.wait_until(lambda: "to main_menu" in log.read_text())
        self.xdotool("sleep 2 mousemove 156 450 click 1 sleep 2")
        box = (40, 60, 600, 420)
        before = self.grab(box)
        self.xdotool("mousemove 320 240 click --repeat 2 --delay 50 5 sleep 1")
        after = self.grab(box)
        lifted = min(range(200), key=lambda rows: numpy.abs(before[rows:] - after[:len(before) - rows]).mean())
        self.assertAlmostEqual(lifted, 128 * 8 / 9 * 3 / 4, delta=2)

        # A window of another aspect is filled at once, with the shop's tab still near the middle of the bottom.
        self.xdotool(f"windowsize --sync {window} 1280 480 sleep 1")
        self.assertNotIn((0, 0, 0), [self.color_at(x, 240) for x in (310, 970)])
        repeat_until("mousemove 860 455 click 1", lambda: "to shop" in log.read_text())
        top_bar = self.color_at(640, 2)
        repeat_until("key Escape", lambda: self.color_at(640, 2) != top_bar)
        # The quit popup's YES.
        self.xdotool("key KP_Enter")
        self.assertEqual(game.wait(PATIENCE_SECONDS), 0)
        self.assertIn("last_session_end_timestamp", (self.folder / "settings.xml").read_text())
        # What there is to hear is said in one line of ours, whatever the sound library met on the way.
        self.assertNotRegex(log.read_text(), r"ALSA lib|AL lib")

    def test_closing_the_window_quits_cleanly(self):
        (self.folder / "settings.xml").write_text('<settings><setting key="welcomeNewPlayerDone" value="true"/></settings>')
        log = self.folder / "log"
        game = self.start(BUILD / "dunewild", "--size", "640x480", "--server", "none", "--data-dir", self.folder,
                          env=self.environment, stderr=self.enterContext(log.open("w")))
        self.wait_until(lambda: "to main_menu" in log.read_text())
        # SDL makes this the same event as the window's close button.
        game.terminate()
        self.assertEqual(game.wait(PATIENCE_SECONDS), 0)
        self.assertIn("last_session_end_timestamp", (self.folder / "settings.xml").read_text())

    def test_a_new_player_races_the_tutorial_names_a_driver_takes_the_reward_and_comes_back(self):
        server = self.start(BUILD / "dunewild-server", "--port", "0", "--data-dir", self.folder / "server", stdout=subprocess.PIPE)
        address = server.stdout.readline().split()[-1]
        log = self.folder / "log"

        def play():
            game = self.start(BUILD / "dunewild", "--size", "640x480", "--server", address, "--data-dir", self.folder,
                              env=self.environment, stderr=self.enterContext(log.open("w")))
            window = self.xdotool("search --sync --name Dunewild").split()[-1]
            self.xdotool(f"windowmove --sync {window} 0 0 windowfocus --sync {window}")
            return game

        def click_until(x, y, condition):
            self.wait_until(lambda: self.xdotool(f"mousemove {x} {y} click 1 sleep 1") or condition())

        def shows(x, y, colour):
            return all(abs(a - b) < 24 for a, b in zip(self.color_at(x, y), colour))

        game = play()
        self.wait_until(lambda: "READY_TO_RACE" in log.read_text())
        click_until(320, 400, lambda: shows(600, 440, (255, 122, 61)))
        self.xdotool("keydown Right")
        self.wait_until(lambda: "Tutorial finish" in log.read_text())
        self.xdotool("keyup Right")
        # The results, the praise, then the name field of the driver's profile.
        click_until(320, 351, lambda: shows(262, 225, (255, 244, 220)))
        self.xdotool("mousemove 262 219 click 1 sleep 1 type --delay 50 Dusty")
        # Enter gives the name to the field that holds the keyboard, and then presses the profile's main button.
        self.xdotool("key Return sleep 1 key Return")
        # Each tap opens one card of the reward; the last brings the button that leaves it.
        click_until(126, 426, lambda: shows(470, 440, (255, 122, 61)))
        click_until(470, 440, lambda: "to main_menu" in log.read_text())
        self.wait_until(lambda: self.xdotool("key Escape sleep 1 mousemove 413 327 click 1 sleep 1") or game.poll() is not None)
        self.assertEqual(game.wait(PATIENCE_SECONDS), 0)

        play()
        self.wait_until(lambda: "from loading_screen to main_menu" in log.read_text())
        self.assertNotIn("game_scene", log.read_text())


unittest.main()
