#!/usr/bin/env bash
# Resident memory and start-up of the game window, in one run: `ludo` opens
# on a fresh store under Xvfb, shows the language popup, goes through the title
# to the menu, plays a game against the computer for a few seconds, leaves it
# and is back on the menu. The window prints when its first picture came
# (counted from the process's start) and its resident memory at each stop.
#
#   bench/window_memory.sh [WxH]...      (default: 540x1200)
#
# Goals: the first frame within 300 ms; at most 60 MiB resident at the menu
# and in a game, and the game's memory released back on the menu.
# Uses $LUDO_BUILD_DIR (default: build/). Starts its own Xvfb when DISPLAY is
# unset; sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUDO_BUILD_DIR:-$here/build}"
ludo="$build/ludo"
[[ -x "$ludo" ]] || { echo "window_memory: $ludo is not built" >&2; exit 2; }
sizes=("$@")
((${#sizes[@]})) || sizes=(540x1200)

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -z "${DISPLAY:-}" ]]; then
    command -v Xvfb >/dev/null || { echo "window_memory: no DISPLAY and no Xvfb" >&2; exit 2; }
    Xvfb -displayfd 3 -screen 0 2560x2600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        sleep 0.1
    done
    [[ -s "$work/display" ]] || { echo "window_memory: Xvfb did not start" >&2; exit 2; }
    export DISPLAY=":$(head -n1 "$work/display")"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

cat >"$work/tour" <<'TOUR'
1.0 report the language popup
1.0 tap English
2.5 report the title
2.5 tap guest
4.0 report the menu
4.0 tap computer
4.5 tap ainumberofplayerselection_4
5.0 tap aimodeselectedgreen
10.0 report a game
10.0 tap back
10.5 tap leave yes
12.5 report the menu after a game
12.5 quit
TOUR

for size in "${sizes[@]}"; do
    rm -rf "$work/data" && mkdir -p "$work/data"
    echo "window $size:"
    # A fixed seed, so every run plays the same game.
    LUDO_DATA_DIR="$work/data" "$ludo" --seed 1 --size "$size" --tour "$work/tour" 2>"$work/err" |
        sed -n 's/^first frame: /  first frame: /p; s/^tour: /  /p'
    if grep -q "tour:" "$work/err"; then
        grep "tour:" "$work/err" | sed 's/^/  /' >&2
    fi
done
