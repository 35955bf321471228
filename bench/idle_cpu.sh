#!/usr/bin/env bash
# The CPU an idle game window uses: runs `ludo` on a scene (the menu by
# default) in a real window, waits for it to settle, then reads the process's
# user + system time from /proc over 10 s.
#
#   bench/idle_cpu.sh [SCENE] [SECONDS]
#
# Uses $LUDO_BUILD_DIR (default: build/) for the program. Starts its own
# Xvfb when DISPLAY is unset. Sound goes to SDL's dummy driver unless
# SDL_AUDIODRIVER says otherwise.
set -euo pipefail

scene="${1:-0}"
seconds="${2:-10}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUDO_BUILD_DIR:-$here/build}"
ludo="$build/ludo"
if [[ ! -x "$ludo" ]]; then
    echo "idle_cpu: $ludo is not built" >&2
    exit 2
fi

work="$(mktemp -d)"
xvfb_pid=""
ludo_pid=""
cleanup() {
    [[ -n "$ludo_pid" ]] && kill "$ludo_pid" 2>/dev/null && wait "$ludo_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -z "${DISPLAY:-}" ]]; then
    if ! command -v Xvfb >/dev/null; then
        echo "idle_cpu: no DISPLAY and no Xvfb" >&2
        exit 2
    fi
    # -displayfd: the server picks a free display and writes its number.
    Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        sleep 0.1
    done
    [[ -s "$work/display" ]] || { echo "idle_cpu: Xvfb did not start" >&2; exit 2; }
    export DISPLAY=":$(head -n1 "$work/display")"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

"$ludo" --scene "$scene" --size 540x1200 --store "$work/store.sqlite" >"$work/ludo.log" 2>&1 &
ludo_pid=$!

cpu_ticks() {
    # Fields after "pid (comm) ": utime and stime are the 12th and 13th.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

sleep 3  # start-up: sprites drawn, fonts opened
kill -0 "$ludo_pid" 2>/dev/null || { echo "idle_cpu: ludo exited early:" >&2; cat "$work/ludo.log" >&2; exit 1; }
renderer="$(grep -o 'renderer [a-z0-9]*' "$work/ludo.log" | head -n1 || true)"
before="$(cpu_ticks "$ludo_pid")"
start_ns="$(date +%s%N)"
sleep "$seconds"
after="$(cpu_ticks "$ludo_pid")"
end_ns="$(date +%s%N)"

hz="$(getconf CLK_TCK)"
awk -v t=$((after - before)) -v hz="$hz" -v ns=$((end_ns - start_ns)) -v scene="$scene" -v r="$renderer" 'BEGIN {
    cpu = t / hz; wall = ns / 1e9;
    printf "idle window, scene %s (%s): %.2f CPU s over %.1f s = %.1f%% of one core\n", scene, r, cpu, wall, 100 * cpu / wall
}'
