#!/usr/bin/env bash
# Resident memory of the game window against a web service that answers with
# huge replies: the test web service (tests/servers/web_server.js) answers
# every profile upload with about 15 MB, and then each board with as much.
# `ludo` enters as a guest on a fresh store under Xvfb, saves the profile
# thirty times (thirty uploads, each reply logged) and is reported after; a
# second run opens the menu while both boards answer 15 MB.
#
#   bench/hostile_web_memory.sh          (UPLOADS=N for another count than 30)
#
# Goals: the uploads leave the window within a small multiple of one reply
# above the menu (the replies are not kept), and reading the boards peaks at a
# small multiple of their size.
# Uses $LUDO_BUILD_DIR (default: build/). Starts its own Xvfb when DISPLAY is
# unset; sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUDO_BUILD_DIR:-$here/build}"
ludo="$build/ludo"
[[ -x "$ludo" ]] || { echo "hostile_web_memory: $ludo is not built" >&2; exit 2; }
command -v node >/dev/null || { echo "hostile_web_memory: node is not installed" >&2; exit 2; }

source "$here/bench/window_env.sh"
work="$(mktemp -d)"
server_pid=""
cleanup() {
    # The service ends when its stdin closes; the kill is for a script stopped early.
    exec 4>&- 2>/dev/null || true
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null
    window_env_end
    rm -rf "$work"
}
trap cleanup EXIT
window_env hostile_web_memory "$work" || exit 2

# The service lives while its stdin is open: a pipe held by this script.
mkfifo "$work/server_in"
node "$here/tests/servers/web_server.js" 0 <"$work/server_in" >"$work/server_out" 2>&1 &
server_pid=$!
exec 4>"$work/server_in"
for _ in $(seq 100); do
    grep -q LISTENING "$work/server_out" 2>/dev/null && break
    sleep 0.1
done
port="$(sed -n 's/^LISTENING //p' "$work/server_out")"
[[ -n "$port" ]] || { echo "hostile_web_memory: the web service did not start" >&2; exit 2; }
base="http://127.0.0.1:$port"
control() { curl -s -X POST "$base/$1" -d "$2" >/dev/null; }

run() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    LUDO_DATA_DIR="$work/data" LUDO_WEB_BASE="$base" LUDO_PROBE_URL="$base/probe" LUDO_ADS_FILL=fail \
        "$ludo" --size 540x1200 --no-sound --tour "$1" 2>/dev/null | sed -n 's/^tour: /  /p'
}

# Thirty saves of the profile, each followed by closing the details again.
python3 - "$work/uploads.tour" "${UPLOADS:-30}" <<'EOF'
import sys
lines = ["1.0 tap English", "2.5 tap guest", "4.5 tap DailyBonus close", "5.0 report the menu"]
t = 5.5
for _ in range(int(sys.argv[2]) if len(sys.argv) > 2 else 30):
    for step, wait in (("tap owner avatar", 0.5), ("tap editprof", 0.5), ("tap detailsadded", 1.0), ("tap okkk", 0.6)):
        lines.append(f"{t:.1f} {step}")
        t += wait
lines += [f"{t:.1f} report after the uploads", f"{t + 0.5:.1f} quit"]
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
EOF
cat >"$work/boards.tour" <<'TOUR'
1.0 tap English
4.0 report the menu, both boards read
4.5 quit
TOUR

echo "${UPLOADS:-30} profile saves (and the first entry's upload), each upload answered with 15 MB:"
control __reset ''
control __reply '{"path":"/leaderboard/updateusername","huge":15000000}'
run "$work/uploads.tour"
echo "the menu's start, both boards answering 15 MB:"
control __reset ''
control __reply '{"path":"/leaderboard/data","huge":15000000}'
run "$work/boards.tour"
