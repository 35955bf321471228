#!/usr/bin/env bash
# The CPU an idle game window uses: runs `ludo` on a screen in a real window,
# waits for it to settle, then reads the process's user + system time from
# /proc over a stretch of seconds, and counts the frames the loop ran then.
#
#   bench/idle_cpu.sh [SCREEN] [SECONDS] [LUDO OPTION]...
#
# Options after SECONDS go to `ludo` as they are (`--set probe_url=...` to
# have the menu's probe answered by a server).
# SCREEN: `menu` (the default: the main menu a guest sees after the title,
# the day's bonus closed), `title` (a first start: the language popup over
# the title), `online` (the online table's waiting room, seated with its
# socket open to a game server this script starts on free ports: two
# players, a stake of 500, red), or a scene number (1 the local game, 3 the
# mini-game).
# Uses $LUDO_BUILD_DIR (default: build/) for the program (and ludo-driver,
# which writes the online set-up into the store). Starts its own
# Xvfb when DISPLAY is unset. Sound goes to SDL's dummy driver unless
# SDL_AUDIODRIVER says otherwise.
set -euo pipefail

screen="${1:-menu}"
seconds="${2:-10}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUDO_BUILD_DIR:-$here/build}"
ludo="$build/ludo"
if [[ ! -x "$ludo" ]]; then
    echo "idle_cpu: $ludo is not built" >&2
    exit 2
fi

source "$here/bench/window_env.sh"
work="$(mktemp -d)"
ludo_pid=""
server_pid=""
cleanup() {
    [[ -n "$ludo_pid" ]] && kill "$ludo_pid" 2>/dev/null && wait "$ludo_pid" 2>/dev/null
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    window_env_end
    rm -rf "$work"
}
trap cleanup EXIT
window_env idle_cpu "$work" || exit 2

# Settling: the start-up (sprites drawn, fonts opened) and, for the menu, the
# guest entry with its ad card (closed by itself after a second) and the bonus.
settle=3
args=(--size 540x1200 --store "$work/store.sqlite" --set ads_card_seconds=1)
: >"$work/tour"
case "$screen" in
    menu)
        settle=6
        printf '0.5 tap English\n1.0 tap guest\n3.0 tap DailyBonus close\n' >"$work/tour"
        args+=(--scene 0) ;;
    title) args+=(--scene 0) ;;
    online)
        settle=4
        node "$here/server/game_server.js" --offset auto >"$work/server.log" 2>&1 &
        server_pid=$!
        for _ in $(seq 200); do
            grep -q "^LISTENING" "$work/server.log" 2>/dev/null && break
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.05
        done
        offset="$(awk '/^LISTENING/ {print $2}' "$work/server.log")"
        [[ -n "$offset" ]] || { echo "idle_cpu: the game server did not start:" >&2; cat "$work/server.log" >&2; exit 2; }
        printf 'set-int online_bet_amount 500\nset-int online_number_of_players 2\nset-int selected 1\n' |
            LUDO_DATA_DIR="$work/data" "$build/ludo-driver" --store "$work/store.sqlite" >"$work/driver.log" 2>&1 ||
            { echo "idle_cpu: the online set-up was not stored:" >&2; cat "$work/driver.log" >&2; exit 2; }
        # The probe asks the game server's own address, as players on one network do.
        args+=(--scene 2 --set "game_port_offset=$offset"
               --set "probe_url=http://127.0.0.1:$((10088 + offset))/probe") ;;
    *) args+=(--scene "$screen") ;;
esac
args+=("${@:3}")
# Reports at the start and the end of the measured stretch count its frames.
printf '%s report settled\n%s report idle\n' "$settle" "$((settle + seconds))" >>"$work/tour"
LUDO_DATA_DIR="$work/data" "$ludo" "${args[@]}" --tour "$work/tour" >"$work/ludo.log" 2>&1 &
ludo_pid=$!

cpu_ticks() {
    # Fields after "pid (comm) ": utime and stime are the 12th and 13th.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

for _ in $(seq 600); do
    grep -q "tour: settled" "$work/ludo.log" 2>/dev/null && break
    kill -0 "$ludo_pid" 2>/dev/null || { echo "idle_cpu: ludo exited early:" >&2; cat "$work/ludo.log" >&2; exit 1; }
    sleep 0.05
done
grep -q "tour: settled" "$work/ludo.log" || { echo "idle_cpu: ludo did not settle" >&2; exit 1; }
before="$(cpu_ticks "$ludo_pid")"
start_ns="$(date +%s%N)"
for _ in $(seq $((seconds * 40 + 400))); do
    grep -q "tour: idle" "$work/ludo.log" 2>/dev/null && break
    sleep 0.025
done
after="$(cpu_ticks "$ludo_pid")"
end_ns="$(date +%s%N)"
if [[ "$screen" == online ]] && ! grep -q '"kind":"seated"' "$work/server.log"; then
    echo "idle_cpu: the window never sat at the game server's table" >&2
    exit 1
fi
if [[ "$screen" == online ]] && grep -q '"kind":"\(disconnect\|left\|dissolved\)"' "$work/server.log"; then
    echo "idle_cpu: the window left the table or lost its socket while measured" >&2
    exit 1
fi
if grep -q "unknown\|cannot read\|did not take\|nothing active" "$work/ludo.log"; then
    grep "tour:" "$work/ludo.log" | grep -v "report\|resident" >&2 || true
fi

# An older build's reports have no counts: those figures are then -1.
frames_at() { grep "tour: $1:" "$work/ludo.log" | grep -o '[0-9]* frames, [0-9]* pictures' | awk '{print $1, $3}'; }
read -r f0 p0 <<<"$(frames_at settled)" || true
read -r f1 p1 <<<"$(frames_at idle)" || true
f0="${f0:-0}" p0="${p0:-0}" f1="${f1:--1}" p1="${p1:--1}"
hz="$(getconf CLK_TCK)"
awk -v t=$((after - before)) -v hz="$hz" -v ns=$((end_ns - start_ns)) -v screen="$screen" \
    -v frames=$((f1 - f0)) -v pictures=$((p1 - p0)) 'BEGIN {
    cpu = t / hz; wall = ns / 1e9;
    printf "idle window, %s: %.2f CPU s over %.1f s = %.2f%% of one core; %.1f frames and %.1f pictures a second\n",
        screen, cpu, wall, 100 * cpu / wall, frames / wall, pictures / wall
}'
