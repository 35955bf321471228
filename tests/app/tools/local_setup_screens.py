#!/usr/bin/env python3
"""Sets a local game up in the real window as a new player would, clicking
where the buttons are drawn, and writes the window's pictures:

    local_setup_seats.png    the seat popup: 3 players, green and yellow people, red the computer
    local_setup_avatars.png  the avatar popup with both people's avatars picked
    local_setup_game.png     the game those seats start
    local_setup_back.png     the menu again after "New game"
    local_setup_vs_computer.png  the vs-computer colour choice after "4 Players"

    python3 tests/app/tools/local_setup_screens.py [OUT_DIR]   (default docs/screenshots)

It starts its own Xvfb with a screen the window's size, a fresh store, and
clicks through the X test extension. Each picture is one run of build/ludo
with --screenshot, replaying the clicks up to it.
"""
import ctypes
import math
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
W, H = 540, 1200  # the window's default size: canvas units times 0.5


# The window fits the canvas above the ad banner's band (docs/window.md, Scaling).
BAND = math.ceil(150 * min(W / 1080, H / 2400))
SCALE = min(W / 1080, (H - BAND) / 2400)
LEFT = (W - 1080 * SCALE) / 2
TOP = min((H - 2400 * SCALE) / 2, H - BAND - 2400 * SCALE)


def px(x, y):
    return int(LEFT + (x + 540) * SCALE), int(TOP + (1200 - y) * SCALE)


# (seconds after the previous click, what, canvas x, canvas y)
SEATS = [
    (3.0, "English", -228, 440),
    (1.5, "guest", 0, -170),
    (1.5, "offline", 0, 300),
    (1.0, "IncreaseNumberOfPlayers", 400, 460),
    (1.0, "green_human", -225, -170),
    (0.8, "yellow_human", 225, -170),
    (0.8, "Robo_OnAndOff", 300, -420),
]
AVATARS = SEATS + [
    (1.0, "ok", 0, -650),
    (1.0, "green_av", -225, -240),
    (1.0, "av5", -330, -200),
    (1.0, "yellow_av", 225, -240),
    (1.0, "av7", 110, -200),
]
GAME = AVATARS + [(1.0, "play_game", 0, -650)]
BACK = GAME + [(2.0, "new game", 0, 1130)]
VS_COMPUTER = SEATS[:2] + [(1.5, "computer", 0, -300), (1.0, "ainumberofplayerselection_4", 0, -200)]


class Clicker:
    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise SystemExit("no X display " + display)

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(0.08)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(0.08)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x11.XFlush(self.dpy)


def shoot(display, clicks, out, extra):
    data = tempfile.mkdtemp()
    # Each click takes a moment of its own, and the window a moment to open.
    after = sum(c[0] for c in clicks) + 0.25 * len(clicks) + 1.5 + extra
    env = dict(os.environ, DISPLAY=display, LUDO_DATA_DIR=data)
    # A fixed seed, so the pictures show the same guest and dice each time they are made.
    game = subprocess.Popen([os.path.join(os.environ.get("LUDO_BUILD_DIR", os.path.join(ROOT, "build")), "ludo"), "--seed", "1", "--no-sound", "--size", f"{W}x{H}",
                             "--screenshot", out, "--after", str(after)], env=env)
    clicker = Clicker(display)
    for wait, _, x, y in clicks:
        time.sleep(wait)
        clicker.click(*px(x, y))
    game.wait(timeout=after + 60)
    print("wrote", out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "screenshots")
    os.makedirs(out, exist_ok=True)
    display = ":%d" % (80 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{W}x{H}x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        shoot(display, SEATS, os.path.join(out, "local_setup_seats.png"), 1.0)
        shoot(display, AVATARS, os.path.join(out, "local_setup_avatars.png"), 1.0)
        shoot(display, GAME, os.path.join(out, "local_setup_game.png"), 2.0)
        shoot(display, BACK, os.path.join(out, "local_setup_back.png"), 2.0)
        shoot(display, VS_COMPUTER, os.path.join(out, "local_setup_vs_computer.png"), 1.0)
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
