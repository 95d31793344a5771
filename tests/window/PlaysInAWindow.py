#!/usr/bin/env python3
"""Starts the real game in a real window under Xvfb, as a new player would, and then kills it at random moments.

    PlaysInAWindow.py <velmora> [seed]

Clicks through the terms and the opening, closes the window and finds the save; then, round after round, kills the game
while it plays or while it saves, and checks that the next start loads that save. A start that is refused shows its
message box, which must end with the game within a second of a TERM or a KILL. A start while a closed copy still
saves waits for it in a window of its own, which closes when asked, and goes on by itself once that copy has ended. Where openbox is installed, a first
start under that window manager must fit the screen with the frame, and the next start open where it was left. Exits
with 77, for a skipped test, when Xvfb is not installed.
"""

import ctypes
import fcntl
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
WIDTH, HEIGHT = 1280, 720
ACCEPT = (640, 465)
# Points on the terms' button, which only a player without a save is shown.
TERMS = [(575, 465), (640, 445), (705, 465)]
KILL_ROUNDS = 8
# Lines that the game writes for an error, a failed assertion or an exception.
FAILURES = ("Error: ", "Assert: ", "Exception: ")
# What a save writes before its files take the place of the old ones.
SAVING = ("Save.staging", "Save.complete")
# Written once the player's saved models have been read.
LOADED = "Primary model data received"
# Shows the log from level Debug on, or nothing tells that a start has loaded.
CONFIGURATION = """{"ActiveBranch": "master", "BuildConfigurations": [{
    "Branch": "master", "DisplayName": "Velmora", "GameCode": "velmora", "ServerVersion": "1.1.1",
    "ServerEndpoint": "localhost", "ServerPort": 443, "OfflineMode": true, "DefaultLogLevel": 1}]}"""


class Failure(Exception):
    pass


class Display:
    """A private X server, reached through libX11 for what xdotool does not do."""

    class _ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class _Event(ctypes.Union):
        pass

    _Event._fields_ = [("message", _ClientMessage), ("pad", ctypes.c_long * 24)]

    def __init__(self, folder, window_manager=None, server_fonts=False):
        read, write = os.pipe()
        # Its own fonts, so that it needs no font package: the game draws its texts itself. A message box needs the
        # server's.
        fonts = [] if server_fonts else ["-fp", "built-ins"]
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp", *fonts],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "xvfb.log"), "w"))
        os.close(write)
        with os.fdopen(read) as number:
            self.name = ":" + number.readline().strip()
        if self.name == ":":
            raise Failure("Xvfb did not start")
        self._x = ctypes.CDLL("libX11.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XInternAtom.restype = ctypes.c_ulong
        self._x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self._x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                       ctypes.POINTER(Display._Event)]
        self._x.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XGetImage.restype = ctypes.c_void_p
        self._x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self._x.XFree.argtypes = [ctypes.c_void_p]
        self._x.XGetSelectionOwner.restype = ctypes.c_ulong
        self._x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self._x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
            [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
        self._x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                                  ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                                  ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
        self._x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                               ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                               ctypes.POINTER(ctypes.c_void_p)]
        self._x.XFlush.argtypes = [ctypes.c_void_p]
        self._x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_ulong)] * 2 + \
            [ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_uint)]
        self._connection = self._x.XOpenDisplay(self.name.encode())
        if not self._connection:
            raise Failure(f"Cannot open the display {self.name}")
        self._manager = None
        if window_manager:
            self._manager = subprocess.Popen([window_manager], env=dict(os.environ, DISPLAY=self.name),
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # It manages the screen once it owns the selection that says so.
            managing = self._x.XInternAtom(self._connection, b"WM_S0", 0)
            deadline = time.monotonic() + 30
            while not self._x.XGetSelectionOwner(self._connection, managing):
                if time.monotonic() > deadline:
                    self.close()
                    raise Failure(f"{window_manager} did not start")
                time.sleep(0.1)

    def close(self):
        if self._manager:
            self._manager.terminate()
            self._manager.wait()
        self._server.terminate()
        self._server.wait()

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=self.name), check=False,
                              capture_output=True, text=True).stdout.split()

    def window(self):
        found = self.xdotool("search", "--name", "^Velmora$")
        return int(found[0]) if found else None

    def top_level_names(self):
        """The names of the windows on the screen itself, which xdotool does not find without a window manager."""
        root, parent, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p(), ctypes.c_uint()
        if not self._x.XQueryTree(self._connection, self._x.XDefaultRootWindow(self._connection), ctypes.byref(root),
                                  ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            return []
        names = []
        for window in ctypes.cast(children, ctypes.POINTER(ctypes.c_ulong))[:count.value]:
            kind, unit, length, remaining, data = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(),
                                                   ctypes.c_void_p())
            # WM_NAME, of any type: SDL gives it as UTF-8.
            if self._x.XGetWindowProperty(self._connection, window, 39, 0, 256, 0, 0, ctypes.byref(kind),
                                          ctypes.byref(unit), ctypes.byref(length), ctypes.byref(remaining),
                                          ctypes.byref(data)) == 0 and data.value:
                names.append(ctypes.string_at(data, length.value).decode(errors="replace"))
                self._x.XFree(data)
        if children.value:
            self._x.XFree(children)
        return names

    def bounds(self, window):
        """The drawing area of a window on the screen, as (x, y, width, height); xdotool counts a frame in twice."""
        root, child = ctypes.c_ulong(), ctypes.c_ulong()
        x, y, in_parent_x, in_parent_y = (ctypes.c_int() for _ in range(4))
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        self._x.XGetGeometry(self._connection, window, ctypes.byref(root), ctypes.byref(in_parent_x),
                             ctypes.byref(in_parent_y), ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                             ctypes.byref(depth))
        self._x.XTranslateCoordinates(self._connection, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                      ctypes.byref(child))
        return (x.value, y.value, width.value, height.value)

    def frame(self, window):
        """What the window manager draws around a window, as (left, right, top, bottom); none before it says."""
        kind, unit, count, remaining, data = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(),
                                              ctypes.c_void_p())
        extents = self._x.XInternAtom(self._connection, b"_NET_FRAME_EXTENTS", 0)
        if self._x.XGetWindowProperty(self._connection, window, extents, 0, 4, 0, 0, ctypes.byref(kind),
                                      ctypes.byref(unit), ctypes.byref(count), ctypes.byref(remaining),
                                      ctypes.byref(data)) != 0 or not data.value:
            return None
        # Items of format 32 come as C longs.
        values = tuple(ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[:count.value])
        self._x.XFree(data)
        return values if len(values) == 4 else None

    def click(self, point):
        self.xdotool("mousemove", str(point[0]), str(point[1]), "click", "1")

    def pixel(self, point):
        """As (red, green, blue)."""
        root = self._x.XDefaultRootWindow(self._connection)
        image = self._x.XGetImage(self._connection, root, point[0], point[1], 1, 1, 0xFFFFFFFF, 2)
        if not image:
            return (0, 0, 0)
        # XImage starts with width, height, xoffset and format, then the pointer to its data.
        data = ctypes.cast(image + 4 * ctypes.sizeof(ctypes.c_int), ctypes.POINTER(ctypes.c_void_p)).contents.value
        blue, green, red = ctypes.string_at(data, 3)
        self._x.XFree(data)
        self._x.XFree(image)
        return (red, green, blue)

    def ask_to_close(self, window):
        """What a window manager sends when the user closes the window."""
        event = Display._Event()
        event.message.type = 33  # ClientMessage
        event.message.window = window
        event.message.message_type = self._x.XInternAtom(self._connection, b"WM_PROTOCOLS", 0)
        event.message.format = 32
        event.message.data[0] = self._x.XInternAtom(self._connection, b"WM_DELETE_WINDOW", 0)
        self._x.XSendEvent(self._connection, window, 0, 0, ctypes.byref(event))
        self._x.XFlush(self._connection)


class Game:
    """One run of the program, on the folders of one player."""

    def __init__(self, program, display, home, number):
        self.display = display
        self.log_path = os.path.join(home, f"run{number}.log")
        self._log = open(self.log_path, "w")
        configuration = os.path.join(home, "configuration.json")
        with open(configuration, "w") as file:
            file.write(CONFIGURATION)
        environment = dict(os.environ, DISPLAY=display.name, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                           XDG_CACHE_HOME=os.path.join(home, "cache"), SDL_AUDIODRIVER="dummy",
                           VELMORA_BUILD_CONFIGURATION=configuration)
        environment.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen([program], env=environment, stdout=self._log, stderr=subprocess.STDOUT)

    def log(self):
        with open(self.log_path, errors="replace") as file:
            return file.read()

    def check(self):
        failures = [line for line in self.log().splitlines() if line.startswith(FAILURES)]
        if failures:
            raise Failure(f"{self.log_path} logged: {failures[0]}")
        if self.process.poll() is not None:
            raise Failure(f"The game ended with {self.process.returncode}; see {self.log_path}")

    def wait_until(self, condition, what, seconds=120):
        deadline = time.monotonic() + seconds
        while not condition():
            self.check()
            if time.monotonic() > deadline:
                raise Failure(f"Waited in vain for {what}; see {self.log_path}")
            time.sleep(0.25)

    def wait_until_loaded(self):
        self.wait_until(lambda: LOADED in self.log() and self.display.window(), "the save to load")
        # Long enough for the terms to come, had the save been lost.
        time.sleep(4)
        self.check()
        if all(is_gold(self.display.pixel(point)) for point in TERMS):
            raise Failure(f"The terms are asked for again, as of a new player; see {self.log_path}")

    def close(self):
        """As the user does, and waits for the end."""
        self.display.ask_to_close(self.display.window())
        try:
            code = self.process.wait(60)
        except subprocess.TimeoutExpired:
            raise Failure("The game did not end when its window was closed")
        self._log.close()
        if code != 0:
            raise Failure(f"The game ended with {code} when its window was closed; see {self.log_path}")

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self._log.close()


def saved_models(home):
    folder = os.path.join(home, "data", "velmora")
    return {name for name in os.listdir(folder) if name.startswith("Model")} if os.path.isdir(folder) else set()


def is_gold(colour):
    red, green, blue = colour
    return red > 170 and green > 120 and blue < 110


def first_start(program, display, home):
    game = Game(program, display, home, 0)
    game.wait_until(lambda: is_gold(display.pixel(ACCEPT)), "the terms")
    display.click(ACCEPT)
    game.wait_until(lambda: not is_gold(display.pixel(ACCEPT)), "the terms to go")
    # The opening: its texts go on at a tap.
    for _ in range(8):
        time.sleep(1.5)
        game.check()
        display.click((WIDTH // 2, HEIGHT // 2))
    game.check()
    game.close()
    if "Model.txt" not in saved_models(home):
        raise Failure(f"Closing the window left no save in {os.path.join(home, 'data', 'velmora')}")
    print(f"First start: saved {len(saved_models(home))} models")


def kill_at_random(program, display, home, seed):
    chance = random.Random(seed)
    saved = saved_models(home)
    for round in range(1, KILL_ROUNDS + 1):
        game = Game(program, display, home, round)
        game.wait_until_loaded()
        if saved_models(home) < saved:
            raise Failure(f"Round {round} lost models: {sorted(saved - saved_models(home))}")
        for _ in range(chance.randrange(0, 6)):
            display.click((chance.randrange(WIDTH), chance.randrange(HEIGHT)))
            time.sleep(chance.uniform(0.1, 1.5))
        game.check()
        # Half of the kills come while the game saves on its way out: as soon as its staging folder appears, or
        # after a random moment when that is too quick to see.
        while_saving = chance.random() < 0.5
        caught = False
        if while_saving:
            display.ask_to_close(display.window())
            deadline = time.monotonic() + chance.uniform(0, 0.5)
            while time.monotonic() < deadline and not caught:
                caught = any(os.path.exists(os.path.join(home, "data", "velmora", name)) for name in SAVING)
        game.kill()
        moment = "while playing" if not while_saving else "in mid-save" if caught else "on its way out"
        print(f"Round {round}: killed {moment}")
    game = Game(program, display, home, KILL_ROUNDS + 1)
    game.wait_until_loaded()
    time.sleep(2)
    game.check()
    game.close()


def fits_under_a_window_manager(program, home):
    """The first window, with the frame that the desktop gives it, as large as the screen and all on it; the next
    start where that one was left."""
    if not shutil.which("openbox"):
        print("Under a window manager: skipped, openbox is not installed")
        return
    os.makedirs(home)
    display = Display(home, "openbox")
    try:
        placed = []
        for number in range(2):
            game = Game(program, display, home, f"-framed{number}")
            game.wait_until(lambda: LOADED in game.log() and display.window(), "the window")
            # Time for the desktop to tell the frame and for the window to be placed again with it.
            time.sleep(3)
            game.check()
            window = display.window()
            placed.append(display.bounds(window))
            frame = display.frame(window)
            if frame is None:
                raise Failure("The window manager told no frame")
            left, right, top, bottom = frame
            x, y, width, height = placed[-1]
            if x - left < 0 or y - top < 0 or x + width + right > WIDTH or y + height + bottom > HEIGHT:
                raise Failure(f"Start {number + 1}: the window at {placed[-1]} with its frame {frame} leaves the "
                              f"{WIDTH}x{HEIGHT} screen")
            if number == 0 and (width + left + right, height + top + bottom) != (WIDTH, HEIGHT):
                raise Failure(f"The first window at {placed[-1]} with its frame {frame} does not fill the screen")
            game.close()
        if placed[1] != placed[0]:
            raise Failure(f"The window left at {placed[0]} opens at {placed[1]}")
        print(f"Under a window manager: placed at {placed[0]} with the frame {frame}, twice")
    finally:
        display.close()


def processes_below(parent):
    """The processes that descend from `parent`, living or not yet reaped."""
    children = {}
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as file:
                # The name, in parentheses, may hold spaces.
                fields = file.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except (ValueError, OSError, IndexError):
            pass
    found, waiting = [], [parent]
    while waiting:
        for child in children.get(waiting.pop(), []):
            found.append(child)
            waiting.append(child)
    return found


def is_running(pid):
    try:
        with open(f"/proc/{pid}/stat") as file:
            return file.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def refusal_box_ends_with_the_game(program, home):
    """A data folder that is a file is refused in a message box, which on X11 runs in processes of its own: a TERM to
    the game ends the game and the box, and a KILL of the game ends the box, each within a second."""
    os.makedirs(home)
    display = Display(home, server_fonts=True)
    try:
        not_a_folder = os.path.join(home, "file")
        open(not_a_folder, "w").close()
        environment = dict(os.environ, DISPLAY=display.name, HOME=home, XDG_DATA_HOME=not_a_folder,
                           SDL_AUDIODRIVER="dummy")
        environment.pop("WAYLAND_DISPLAY", None)
        for sent in (signal.SIGTERM, signal.SIGKILL):
            game = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 30
            shown = lambda: "Velmora" in display.top_level_names()
            while not shown():
                if game.poll() is not None:
                    print("A refusal's message box: skipped, the X server has no font for it")
                    return
                if time.monotonic() > deadline:
                    game.kill()
                    raise Failure("The refusal showed no message box")
                time.sleep(0.1)
            box = processes_below(game.pid)
            game.send_signal(sent)
            deadline = time.monotonic() + 1
            while (game.poll() is None or any(map(is_running, box)) or shown()) and time.monotonic() < deadline:
                time.sleep(0.05)
            left = [pid for pid in box if is_running(pid)]
            for pid in left:
                os.kill(pid, signal.SIGKILL)
            if game.poll() is None:
                game.kill()
                raise Failure(f"The game showing its refusal did not end within a second of {sent.name}")
            if left or shown():
                raise Failure(f"The refusal's message box (processes {left}) outlived the game's {sent.name}")
        print("A refusal's message box: ended with the game at a TERM and at a KILL")
    finally:
        display.close()


class CopyThatSaves:
    """Stands for a copy of the game that was closed and whose last saves wait for the disk: it holds the data folder's
    lock and has bound the name by which such a copy tells so, until it is let go."""

    def __init__(self, folder):
        self._folder = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
        fcntl.flock(self._folder, fcntl.LOCK_EX | fcntl.LOCK_NB)
        status = os.fstat(self._folder)
        identity = f"{os.major(status.st_dev):02x}:{os.minor(status.st_dev):02x}:{status.st_ino}"
        self._saying = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._saying.bind("\0velmora-saving " + identity)

    def end(self):
        self._saying.close()
        os.close(self._folder)


def waits_for_a_copy_that_saves(program, display, home):
    """A start while the copy before it still saves shows that in its own window, without refusing; closed, it ends at
    once; left open, it goes on to the save once that copy has ended."""
    for round_ in ("closed", "waited"):
        saving = CopyThatSaves(os.path.join(home, "data", "velmora"))
        try:
            game = Game(program, display, home, f"-beside-{round_}")
            game.wait_until(display.window, "the window that waits")
            time.sleep(2)
            game.check()
            if LOADED in game.log():
                raise Failure("A start read the save while another copy still saved")
            if round_ == "closed":
                game.close()
                continue
        finally:
            saving.end()
        game.wait_until_loaded()
        game.close()
    print("Beside a copy that saves: a start waits in its own window, closes when asked and goes on by itself")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if not shutil.which("Xvfb"):
        print("Skipped: Xvfb is not installed (packages.txt lists it)")
        return SKIPPED
    if not shutil.which("xdotool"):
        print("Failed: xdotool is not installed (packages.txt lists it)")
        return 1
    program = os.path.abspath(sys.argv[1])
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with tempfile.TemporaryDirectory(prefix="velmora-window-") as home:
        display = None
        try:
            refusal_box_ends_with_the_game(program, os.path.join(home, "refused"))
            fits_under_a_window_manager(program, os.path.join(home, "framed"))
            display = Display(home)
            first_start(program, display, home)
            waits_for_a_copy_that_saves(program, display, home)
            kill_at_random(program, display, home, seed)
        except Failure as failure:
            print(f"Failed: {failure}")
            for folder, _, names in sorted(os.walk(home)):
                for name in sorted(name for name in names if name.endswith(".log")):
                    print(f"--- {name} (end)\n" + "".join(open(os.path.join(folder, name), errors="replace")
                                                          .readlines()[-15:]))
            return 1
        finally:
            if display:
                display.close()
    print("Passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
