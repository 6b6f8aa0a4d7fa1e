#!/usr/bin/env python3
"""Starts the real game in a real window, on the display given (ctest wraps this in xvfb-run), holds the mouse button
down on the box and watches the window: the box must give way while the button is still down, stay pressed while it
is held, and count the tap once it comes up. How soon it gives way is printed; a slow machine only takes longer.
Usage: touch_down_test.py GAME RENDER_DRIVER"""

import ctypes
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

GAME, DRIVER = sys.argv[1], sys.argv[2]
CANVAS_HEIGHT = 2560
# Canvas pixels from the canvas centre: the box's middle, and the column above it that its top edge crosses.
BOX_Y, SCAN_FROM, SCAN_TO = -20, -640, -200
# How long the button is held, at the most, for the box to give way; then how much longer it is held.
PATIENCE_SECONDS = 10
HELD_SECONDS = 0.4
# Its gentle bob moves it by a few canvas pixels in that time; giving way moves it by dozens.
MOVED = 15
# Two looks this far apart that differ by less than a bob: the start screen has slid in.
STILL_SECONDS, STILL = 0.25, 5

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2


GAME_RUN = {}


def backtraces(group):
    """Where each process of the game's group stands: the game, and whatever it forked."""
    found = subprocess.run(["pgrep", "-g", str(group)], capture_output=True, text=True, check=False).stdout.split()
    for process in found:
        print(f"--- process {process}", file=sys.stderr)
        traced = subprocess.run(["gdb", "-p", process, "-batch", "-nx", "-ex", "thread apply all bt 30"],
                                capture_output=True, text=True, check=False, timeout=60).stdout
        print("\n".join(line for line in traced.splitlines() if line.startswith(("Thread", "#"))), file=sys.stderr)


def end_group(group):
    try:
        os.killpg(group, signal.SIGKILL)
    except ProcessLookupError:
        pass


def fail(why):
    print("FAILED:", why, file=sys.stderr)
    if "data" in GAME_RUN:
        with open(os.path.join(GAME_RUN["data"], "log"), encoding="utf-8") as log:
            print("--- the game's log", log.read(), sep="\n", file=sys.stderr)
    game = GAME_RUN.get("game")
    if game is not None and game.poll() is None:
        backtraces(game.pid)
        end_group(game.pid)
    sys.exit(1)


def saved(data, key):
    try:
        with open(os.path.join(data, "preferences.json"), encoding="utf-8") as file:
            return json.load(file)["int"].get(key)
    except (OSError, ValueError, KeyError):
        return None


def until(what, why, seconds=60):
    deadline = time.monotonic() + seconds
    while not what():
        if time.monotonic() > deadline:
            fail(why)
        time.sleep(0.05)


class Window:
    def __init__(self, display, window):
        self.display, self.window = display, window
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        x11.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(width),
                         ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
        self.width, self.height = width.value, height.value
        self.scale = min(self.width / 1440, self.height / CANVAS_HEIGHT)
        child = ctypes.c_ulong()
        x11.XTranslateCoordinates(display, window, x11.XDefaultRootWindow(display), 0, 0, ctypes.byref(x),
                                  ctypes.byref(y), ctypes.byref(child))
        self.left, self.top = x.value, y.value

    def row(self, canvas_y):
        return int(self.height / 2 + canvas_y * self.scale)

    def box_top(self):
        """The canvas y of the first dark outline in the column through the box's middle."""
        top, bottom = self.row(SCAN_FROM), self.row(SCAN_TO)
        image = x11.XGetImage(self.display, self.window, self.width // 2, top, 1, bottom - top, ALL_PLANES, Z_PIXMAP)
        if not image:
            fail("the window could not be read")
        try:
            for row in range(bottom - top):
                pixel = x11.XGetPixel(image, 0, row)
                if (pixel >> 16 & 255) + (pixel >> 8 & 255) + (pixel & 255) < 130:
                    return (top + row - self.height / 2) / self.scale
        finally:
            x11.XDestroyImage(image)
        fail("no box in the window")

    def button(self, down):
        xtst.XTestFakeButtonEvent(self.display, 1, down, 0)
        x11.XFlush(self.display)


def wait_still(window):
    """Waits until the start screen has slid in and the box only bobs."""
    before = window.box_top()
    deadline = time.monotonic() + 60
    while True:
        time.sleep(STILL_SECONDS)
        now = window.box_top()
        if abs(now - before) < STILL:
            return
        if time.monotonic() > deadline:
            fail("the box never came to rest")
        before = now


def press_and_watch(window):
    """Holds the button down on the box: seconds from the touch-down to the first sight of the box giving way, or
    None if it did not while held, and whether it still gives way late in the hold. Coins thrown up from the box can
    cross the column above it and only ever read as a higher top, so giving way is the top seen lower than at rest,
    and late in the hold the lowest top seen counts."""
    rest = window.box_top()
    window.button(True)
    pressed_at = time.monotonic()
    answered = None
    while answered is None and time.monotonic() - pressed_at < PATIENCE_SECONDS:
        if window.box_top() - rest >= MOVED:
            answered = time.monotonic() - pressed_at
        time.sleep(0.005)
    late, held_until = [], time.monotonic() + HELD_SECONDS
    while answered is not None and time.monotonic() < held_until:
        if held_until - time.monotonic() < HELD_SECONDS / 2:
            late.append(window.box_top())
        time.sleep(0.005)
    window.button(False)
    if os.environ.get("TOUCH_DEBUG"):
        print(f"answered {answered} rest {rest:.0f} late {late}")
    return answered, bool(late) and max(late) - rest >= MOVED


def main():
    data = tempfile.mkdtemp()
    with open(os.path.join(data, "preferences.json"), "w", encoding="utf-8") as file:
        # A player who has tapped before, so that the box doesn't hop to invite a first tap.
        json.dump({"float": {}, "int": {"checkLanguage": 1, "news22": 1, "all": 1}, "string": {"input2": "Ana"}},
                  file)
    env = dict(os.environ, SDL_RENDER_DRIVER=DRIVER, SDL_AUDIODRIVER="dummy")
    GAME_RUN["data"] = data
    with open(os.path.join(data, "log"), "w", encoding="utf-8") as log:
        # A group of its own, so that whatever it forks is found and ended with it.
        game = subprocess.Popen([GAME, "--data", data], env=env, stderr=log, start_new_session=True)
    GAME_RUN["game"] = game
    try:
        until(lambda: saved(data, "level") is not None, "the game never saved")
        found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Tapmoor$"], capture_output=True,
                               text=True, check=True, timeout=60).stdout.split()
        display = x11.XOpenDisplay(None)
        window = Window(display, int(found[0]))
        xtst.XTestFakeMotionEvent(display, -1, window.left + window.width // 2,
                                  window.top + window.row(BOX_Y), 0)
        x11.XSync(display, 0)
        wait_still(window)

        answered, held = press_and_watch(window)
        if answered is None:
            fail(f"the box did not give way in {PATIENCE_SECONDS} s of the button held down")
        if not held:
            fail("the box did not stay pressed while the button was held")
        until(lambda: (saved(data, "all") or 0) >= 2, "the tap was not counted")
        print(f"the box gave way {answered * 1000:.0f} ms after the touch-down")
    finally:
        game.terminate()
        try:
            game.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("the game did not end when asked to")
        finally:
            end_group(game.pid)
    with open(os.path.join(data, "log"), encoding="utf-8") as log:
        if "[error]" in log.read():
            fail("the game logged an error")


main()
