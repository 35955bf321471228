#!/usr/bin/env python3
"""Writes the local set-up driver scripts beside this file.

Each script enters the menu as a new player, sets a local game up by pressing
the lobby's named buttons, and plays it to the podium and home to the menu: the people's turns tap
the die and then their first pawn that takes a tap, the computer colours play
themselves. The game is exact for a given seed, so the recorded taps replay
the same game; run this again (with build/ludo-driver built) after a change
to the game's rules or timings.

    python3 tests/app/tools/local_setup_scripts.py [build/ludo-driver]
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# The guest's name is drawn from its own queued range, so the games' draws stay as written.
ENTRY = ["today 2026-12-27", "random 850 9999 1000", "load 0", "idle 3", "tap English", "tap guest"]

SCRIPTS = {
    "local_setup_2_players.txt": (
        "Two players from the lobby: red a person with avatar 3, yellow the computer (robot switch).",
        ["tap offline", "tap red_human", "tap Robo_OnAndOff", "tap ok", "tap red_av", "tap av3", "tap play_game"],
        ["red"]),
    "local_setup_3_players.txt": (
        "Three players from the lobby: green and yellow people with avatars 5 and 7, red the computer.",
        ["tap offline", "tap IncreaseNumberOfPlayers", "tap green_human", "tap yellow_human", "tap Robo_OnAndOff",
         "tap ok", "tap green_av", "tap av5", "tap yellow_av", "tap av7", "tap play_game"],
        ["green", "yellow"]),
    "local_setup_4_players.txt": (
        "Four players from the lobby: red and blue people with avatars 1 and 8, green and yellow computers.",
        ["tap offline", "tap IncreaseNumberOfPlayers", "run 0.2", "tap IncreaseNumberOfPlayers", "tap red_human",
         "tap blue_human", "tap Robo_OnAndOff", "tap ok", "tap red_av", "tap av1", "tap blue_av", "tap av8",
         "tap play_game"],
        ["red", "blue"]),
}


class Driver:
    def __init__(self, exe):
        self.p = subprocess.Popen([exe], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def __call__(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if "error" in answer:
            raise SystemExit(f"{line}: {answer}")
        return answer

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def interactable(d, name):
    o = d(f"obj {name}")
    return o.get("active_in_hierarchy") and o.get("interactable")


def write(exe, file, about, setup, people):
    d = Driver(exe)
    lines = list(ENTRY) + list(setup) + ["run 0.1", "# the seats the game scene finds", "store"]
    for line in lines:
        if not line.startswith("#"):
            d(line)
    pawns = [f"{c}{k}" for c in people for k in range(1, 5)]
    for _ in range(20000):
        if d("obj gameover").get("active_in_hierarchy"):
            break
        if d("time")["scene"] != 1:
            raise SystemExit(f"{file}: left the game scene")
        if interactable(d, "dice"):
            step = "tap dice"
        else:
            step = next((f"tap {p}" for p in pawns if interactable(d, p)), "idle 30")
        lines.append(step)
        d(step)
        if step != "idle 30":
            lines.append("idle 30")
            d("idle 30")
    else:
        raise SystemExit(f"{file}: no podium")
    lines += ["# the podium, then home to the menu", "obj gameover", "tap home", "run 0.1", "time", "store"]
    d.close()
    with open(os.path.join(HERE, file), "w") as out:
        out.write(f"# {about}\n# Written by local_setup_scripts.py: the setup presses the lobby's buttons, the\n"
                  "# people tap the die and their first pawn that takes a tap, the computers play themselves.\n")
        out.write("\n".join(lines) + "\n")
    print(f"{file}: {len(lines)} lines")


if __name__ == "__main__":
    exe = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "ludo-driver")
    for file, (about, setup, people) in SCRIPTS.items():
        write(exe, file, about, setup, people)
