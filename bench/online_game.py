#!/usr/bin/env python3
"""A whole two-player online game between two autoplaying headless clients.

One game server (server/game_server.js in test mode, on free ports, no board
gift, a short countdown) and two ludo-driver programs, each with its own
store and data folder, go through the menu's online set-up (stake 1000 for
two, balances 5000) and play with `net autoplay on` at a high --realtime
until both show the podium. Prints the wall time of the game (from the
start to the podium), the CPU seconds of the server and of each client over
the whole run, and the balances at the end.

    python3 bench/online_game.py [--build build] [--realtime 100] [--seeds 7,8]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system CPU of a live process, from /proc."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


class Driver:
    def __init__(self, build, name, seed, offset, realtime, folder):
        self.name = name
        data = os.path.join(folder, name)
        os.makedirs(data)
        env = dict(os.environ, LUDO_DATA_DIR=data)
        probe = f"http://127.0.0.1:{10089 + offset}/probe"
        self.proc = subprocess.Popen(
            [os.path.join(build, "ludo-driver"), "--store", os.path.join(data, "store.db"), "--seed", str(seed),
             "--realtime", str(realtime), "--set", f"game_port_offset={offset}", "--set", f"probe_url={probe}"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def answer(self):
        reply = json.loads(self.proc.stdout.readline())
        if "error" in reply:
            raise RuntimeError(f"{self.name}: {reply['error']}")
        return reply

    def ask(self, line):
        self.send(line)
        return self.answer()


def enter(d, colour):
    for line in ["set-string LANGUAGE_DEFINED english", "today 2026-12-27", "set-string CurrentDate 2026-12-27",
                 "set-int earned_coins 5000", "load 0", "run 1.5", "tap guest", "idle 2", "run 0.2", "idle 2",
                 "tap online", "tap random plus", "run 0.5", "tap onlinenumberofplayerselection_2",
                 "tap onlineselection" + colour, "tap onlineplay", "run 0.1", "net autoplay on"]:
        d.ask(line)


def over(d):
    c = d.ask("inspect game")["components"]
    return c.get("wincondition", {}).get("game_over", False)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default=os.environ.get("LUDO_BUILD_DIR", os.path.join(ROOT, "build")))
    p.add_argument("--realtime", type=float, default=100)
    p.add_argument("--seeds", default="7,8")
    a = p.parse_args()
    seeds = [int(s) for s in a.seeds.split(",")]
    folder = tempfile.mkdtemp(prefix="online_game_bench_")
    server = subprocess.Popen(
        ["node", os.path.join(ROOT, "server", "game_server.js"), "--test", "--offset", "auto", "--gift-id", "0",
         "--countdown-ms", "300", "--ports", "10089,12062"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    drivers = []
    drain = None
    try:
        offset = None
        for line in server.stdout:
            if line.startswith("LISTENING "):
                offset = int(line.split()[1])
                break
        if offset is None:
            sys.exit("the server did not start")
        # The server's log lines are read and dropped, so its pipe never fills.
        drain = subprocess.Popen(["cat"], stdin=server.stdout, stdout=subprocess.DEVNULL)
        drivers = [Driver(a.build, "red", seeds[0], offset, a.realtime, folder),
                   Driver(a.build, "blue", seeds[1], offset, a.realtime, folder)]
        for d, colour in zip(drivers, ["red", "blue"]):
            enter(d, colour)
        for d in drivers:
            d.send("net wait start_new_game 60")
        for d in drivers:
            d.answer()
        started = time.monotonic()
        batches = 0
        while not all(over(d) for d in drivers):
            for d in drivers:
                d.send("run 20")
            for d in drivers:
                d.answer()
            batches += 1
            if batches > 500:
                sys.exit("the game did not end")
        wall = time.monotonic() - started
        game_time = drivers[0].ask("time")["time"]
        coins = [d.ask("get earned_coins")["value"] for d in drivers]
        print(f"game: {wall:.2f} s wall at --realtime {a.realtime:g}, {game_time:.0f} s of game time on red's clock")
        print(f"balances: red {coins[0]}, blue {coins[1]}")
        print(f"cpu: server {cpu_seconds(server.pid):.2f} s, red {cpu_seconds(drivers[0].proc.pid):.2f} s, "
              f"blue {cpu_seconds(drivers[1].proc.pid):.2f} s (each over its whole run)")
    finally:
        for d in drivers:
            d.proc.stdin.close()
            d.proc.wait(timeout=20)
        server.stdin.close()
        server.wait(timeout=20)
        if drain:
            drain.wait(timeout=20)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
