#!/usr/bin/env bash
# Strength of the computer's move choice: its share of first places against
# uniformly random movers (2 and 4 colours, seats rotated) and in games of
# computer against computer. Usage: bench/strength.sh [GAMES] [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
games="${1:-2000}"
build="${2:-$here/build}"
sim="$build/ludo-sim"
[ -x "$sim" ] || { echo "no $sim: build first (cmake --build build --target ludo-sim)" >&2; exit 1; }

run() {
    echo "== $1"
    shift
    "$sim" --quiet --games "$games" --seed 1 "$@"
    echo
}

run "2 colours, computer against a random mover, seats rotated" \
    --players 2 --movers computer,random --rotate
run "4 colours, one computer against three random movers, seats rotated" \
    --players 4 --movers computer,random,random,random --rotate
run "2 colours, computer against computer" --players 2
run "4 colours, computer against computer" --players 4
run "2 colours, random against random (the baseline for seat order)" \
    --players 2 --movers random,random
