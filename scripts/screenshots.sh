#!/usr/bin/env bash
# Plays the first seconds of a local game and a scripted end in a real window
# (under its own Xvfb when DISPLAY is unset) and writes the pictures the window
# showed to docs/screenshots/, or to the folder given:
#   game_start, game_first_roll, game_mid_move, game_capture, game_finished_colour, game_podium (.png).
# The same window test runs in CI, where it checks the pictures it takes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/docs/screenshots}"
bash "$here/scripts/build.sh"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
LUDO_BUILD_DIR="$here/build" LUDO_DATA_DIR="$shots/data" LUDO_KEEP_SCREENSHOTS="$shots" \
  "$here/build/sdl_tests" --gtest_filter='LocalGameScreens.*'
mkdir -p "$out"
for name in game_start game_first_roll game_mid_move game_capture game_finished_colour game_podium; do
  cp "$shots/$name.png" "$out/$name.png"
done
echo "screenshots written to $out"
